#ifndef DDSLAYER_DDS_DCPS_CYCLONE_STATEMASKS_H
#define DDSLAYER_DDS_DCPS_CYCLONE_STATEMASKS_H

#include <dds/dds.h>

#include <cstdint>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// One of the API's three state groups (sample, view, instance: the API's
/// states of a group are bits from bit 0) in Cyclone's one mask, where the
/// groups lie side by side.
struct StateGroup {
  std::uint32_t first_bit;
  std::uint32_t states;  ///< every state of the group, as the API's mask

  constexpr std::uint32_t to_cyclone(std::uint32_t api_states) const {
    return (api_states & states) << first_bit;
  }
  constexpr std::uint32_t from_cyclone(std::uint32_t cyclone_states) const {
    return (cyclone_states >> first_bit) & states;
  }
};

constexpr StateGroup sample_state_group{0, 0x3u};  // READ, NOT_READ
constexpr StateGroup view_state_group{2, 0x3u};    // NEW, NOT_NEW
constexpr StateGroup instance_state_group{4,
                                          0x7u};  // ALIVE, NOT_ALIVE_DISPOSED, NOT_ALIVE_NO_WRITERS

static_assert(sample_state_group.to_cyclone(1) == DDS_READ_SAMPLE_STATE &&
                  sample_state_group.to_cyclone(2) == DDS_NOT_READ_SAMPLE_STATE &&
                  sample_state_group.to_cyclone(~0u) == DDS_ANY_SAMPLE_STATE,
              "sample states");
static_assert(view_state_group.to_cyclone(1) == DDS_NEW_VIEW_STATE &&
                  view_state_group.to_cyclone(2) == DDS_NOT_NEW_VIEW_STATE &&
                  view_state_group.to_cyclone(~0u) == DDS_ANY_VIEW_STATE,
              "view states");
static_assert(instance_state_group.to_cyclone(1) == DDS_ALIVE_INSTANCE_STATE &&
                  instance_state_group.to_cyclone(2) == DDS_NOT_ALIVE_DISPOSED_INSTANCE_STATE &&
                  instance_state_group.to_cyclone(4) == DDS_NOT_ALIVE_NO_WRITERS_INSTANCE_STATE &&
                  instance_state_group.to_cyclone(~0u) == DDS_ANY_INSTANCE_STATE,
              "instance states");

/// The three state masks of the API as Cyclone's one mask. Cyclone takes a
/// group of zero bits as "any", the API as "none", so a mask that leaves a
/// group empty matches nothing: that gives false, and the caller answers
/// NO_DATA.
inline bool to_cyclone_mask(std::uint32_t sample_states, std::uint32_t view_states,
                            std::uint32_t instance_states, std::uint32_t& mask) {
  const std::uint32_t samples = sample_state_group.to_cyclone(sample_states);
  const std::uint32_t views = view_state_group.to_cyclone(view_states);
  const std::uint32_t instances = instance_state_group.to_cyclone(instance_states);
  mask = samples | views | instances;
  return samples != 0 && views != 0 && instances != 0;
}

/// The API's sample, view and instance states of one of Cyclone's sample infos.
inline std::uint32_t sample_state_of(std::uint32_t cyclone_state) {
  return sample_state_group.from_cyclone(cyclone_state);
}
inline std::uint32_t view_state_of(std::uint32_t cyclone_state) {
  return view_state_group.from_cyclone(cyclone_state);
}
inline std::uint32_t instance_state_of(std::uint32_t cyclone_state) {
  return instance_state_group.from_cyclone(cyclone_state);
}

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
