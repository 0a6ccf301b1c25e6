#include "dds/DCPS/PoolAllocationBase.h"

#include "dds/DCPS/Allocation.h"

#include <ace/Malloc_Base.h>

namespace OpenDDS {
namespace DCPS {

void* PoolAllocationBase::operator new(std::size_t size) {
  return allocate_from_ace(size);
}

void* PoolAllocationBase::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return ACE_Allocator::instance()->malloc(size);
}

void PoolAllocationBase::operator delete(void* ptr) noexcept {
  free_to_ace(ptr);
}

void PoolAllocationBase::operator delete(void* ptr, const std::nothrow_t&) noexcept {
  free_to_ace(ptr);
}

}  // namespace DCPS
}  // namespace OpenDDS
