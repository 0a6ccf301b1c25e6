// When a FACE call stops waiting.
#ifndef FACE_TSS_DEADLINE_H
#define FACE_TSS_DEADLINE_H

#include "FACE/TS_common.hpp"
#include "dds/FACE/Export.h"

#include "dds/DdsDcpsCoreC.h"

#include <chrono>

namespace OpenDDS {
namespace FaceTSS {

// When a wait ends: never (timeout -1), now (0) or after the timeout in
// nanoseconds, any up to INT64_MAX (an end beyond the clock's range is its
// last instant).
class FACETSS_EXPORT Deadline {
 public:
  explicit Deadline(FACE::TIMEOUT_TYPE timeout);
  bool infinite() const { return infinite_; }
  bool passed() const;
  // The end, for a deadline that is not infinite.
  std::chrono::steady_clock::time_point end() const { return end_; }
  // What is left, zero once it has passed. A DDS duration counts at most
  // INT32_MAX seconds: a longer rest is cut to that, and the wait repeats.
  DDS::Duration_t remaining() const;

 private:
  bool infinite_;
  std::chrono::steady_clock::time_point end_;
};

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
