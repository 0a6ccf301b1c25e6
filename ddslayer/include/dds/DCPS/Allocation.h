#ifndef DDSLAYER_DDS_DCPS_ALLOCATION_H
#define DDSLAYER_DDS_DCPS_ALLOCATION_H

#include "dds/DCPS/Export.h"
#include <cstddef>

namespace OpenDDS {
namespace DCPS {

/// A block of `size` bytes from ACE_Allocator::instance(); throws
/// std::bad_alloc when the allocator has none.
DDSLAYER_EXPORT void* allocate_from_ace(size_t size);
/// Gives a block from allocate_from_ace back to the same allocator.
DDSLAYER_EXPORT void free_to_ace(void* block);

}  // namespace DCPS
}  // namespace OpenDDS

#endif
