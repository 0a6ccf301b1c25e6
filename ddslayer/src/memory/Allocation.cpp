/*
 * Draws memory from ACE's singleton allocator, turning a null result into std::bad_alloc; blocks
 * go back through free_to_ace.
 */
#include "dds/DCPS/Allocation.h"

#include <ace/Malloc_Base.h>

#include <new>

namespace OpenDDS {
namespace DCPS {

void* allocate_from_ace(size_t size) {
  void* const block = ACE_Allocator::instance()->malloc(size);
  if (!block) {
    throw std::bad_alloc();
  }
  return block;
}

void free_to_ace(void* block) {
  ACE_Allocator::instance()->free(block);
}

}  // namespace DCPS
}  // namespace OpenDDS
