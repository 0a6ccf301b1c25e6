/*
 * Prints the calling function's name and the numeric encoding kind to stderr, then aborts the
 * process without returning.
 */
#include "dds/DCPS/TypeTraits.h"

#include <cstdio>
#include <cstdlib>

namespace OpenDDS {
namespace DCPS {

void unknown_encoding_kind(const char* function, Encoding::Kind kind) {
  std::fprintf(stderr, "%s: assertion failed: unknown encoding kind %d\n", function,
               static_cast<int>(kind));
  std::abort();
}

}  // namespace DCPS
}  // namespace OpenDDS
