#ifndef DDSLAYER_DDS_DCPS_CYCLONE_ENTITYHANDLES_H
#define DDSLAYER_DDS_DCPS_CYCLONE_ENTITYHANDLES_H

#include <cstdint>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// The API's 32-bit handles of entities (ours and matched remote ones) for
/// Cyclone's 64-bit ones, made on first sight, both ways; 0 is nil. Entities
/// are few, so handles are kept for the life of the process.
namespace EntityHandles {

std::int32_t handle_for(std::uint64_t cyclone_handle);
/// 0 when the handle is unknown.
std::uint64_t cyclone_handle(std::int32_t handle);

}  // namespace EntityHandles

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
