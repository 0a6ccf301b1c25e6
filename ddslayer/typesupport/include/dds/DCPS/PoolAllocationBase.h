#ifndef DDSLAYER_DDS_DCPS_POOLALLOCATIONBASE_H
#define DDSLAYER_DDS_DCPS_POOLALLOCATIONBASE_H

#include "dds/DCPS/Export.h"
#include <cstddef>
#include <new>

namespace OpenDDS {
namespace DCPS {

/// Class allocation of the layer's objects from ACE_Allocator::instance():
/// the ordinary form throws std::bad_alloc when it has no memory, the
/// std::nothrow form gives nil.
class DDSLAYER_EXPORT PoolAllocationBase {
 public:
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* ptr) noexcept;
  static void operator delete(void* ptr, const std::nothrow_t&) noexcept;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
