#ifndef DDSLAYER_FILTER_FILTERERRORS_H
#define DDSLAYER_FILTER_FILTERERRORS_H

#include <cstdio>

namespace OpenDDS {
namespace DCPS {

/// Tells why `operation` refused an expression or its parameters: the
/// operation itself answers only nil or a code.
inline void report_filter_error(const char* operation, const char* message) {
  std::fprintf(stderr, "ERROR: %s: %s\n", operation, message);
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
