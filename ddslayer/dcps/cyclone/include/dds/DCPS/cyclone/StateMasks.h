#ifndef DDSLAYER_DDS_DCPS_CYCLONE_STATEMASKS_H
#define DDSLAYER_DDS_DCPS_CYCLONE_STATEMASKS_H

#include <cstdint>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// The three state masks of the API as Cyclone's one mask: sample states in
/// bits 0-1, view states in 2-3, instance states in 4-6. Cyclone takes a group
/// of zero bits as "any", the API as "none", so a mask that leaves a group
/// empty matches nothing: that gives false, and the caller answers NO_DATA.
inline bool to_cyclone_mask(std::uint32_t sample_states, std::uint32_t view_states,
                            std::uint32_t instance_states, std::uint32_t& mask)
{
  const std::uint32_t samples = sample_states & 0x3u;
  const std::uint32_t views = view_states & 0x3u;
  const std::uint32_t instances = instance_states & 0x7u;
  mask = samples | views << 2 | instances << 4;
  return samples != 0 && views != 0 && instances != 0;
}

/// The API's sample, view and instance states of one of Cyclone's sample infos.
inline std::uint32_t sample_state_of(std::uint32_t cyclone_state) { return cyclone_state & 0x3u; }
inline std::uint32_t view_state_of(std::uint32_t cyclone_state) { return (cyclone_state >> 2) & 0x3u; }
inline std::uint32_t instance_state_of(std::uint32_t cyclone_state) { return (cyclone_state >> 4) & 0x7u; }

} // namespace Cyclone
} // namespace DCPS
} // namespace OpenDDS

#endif
