/*
 * Turns a relative timeout in nanoseconds into a fixed end on the steady clock, so a caller that
 * waits in several rounds can ask for what remains.
 */
#include "dds/FACE/Deadline.h"

#include <cstdint>
#include <limits>

namespace OpenDDS {
namespace FaceTSS {

namespace {

typedef std::chrono::steady_clock Clock;

// now + timeout, or the clock's last instant when that lies beyond it.
Clock::time_point end_after(FACE::TIMEOUT_TYPE timeout) {
  const Clock::time_point now = Clock::now();
  // Comparing with the room left avoids adding first, which would overflow for a very long
  // timeout.
  const auto room =
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::time_point::max() - now);
  return std::chrono::nanoseconds(timeout) >= room ? Clock::time_point::max()
                                                   : now + std::chrono::nanoseconds(timeout);
}

}  // namespace

// Any negative timeout means no end; passed and remaining then ignore end_.
Deadline::Deadline(FACE::TIMEOUT_TYPE timeout)
    : infinite_(timeout < 0), end_(end_after(timeout < 0 ? 0 : timeout)) {}

bool Deadline::passed() const {
  return !infinite_ && Clock::now() >= end_;
}

DDS::Duration_t Deadline::remaining() const {
  if (infinite_) return DDS::DURATION_INFINITE;
  const auto left = end_ - Clock::now();
  if (left <= Clock::duration::zero()) return DDS::Duration_t{0, 0};
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  const std::int64_t longest = std::numeric_limits<CORBA::Long>::max();
  // A wait beyond what sec can hold is cut to the longest; below that, 1500000000 ns gives 1 s and
  // 500000000 ns.
  if (nanoseconds / 1000000000 >= longest)
    return DDS::Duration_t{static_cast<CORBA::Long>(longest), 0};
  return DDS::Duration_t{static_cast<CORBA::Long>(nanoseconds / 1000000000),
                         static_cast<CORBA::ULong>(nanoseconds % 1000000000)};
}

}  // namespace FaceTSS
}  // namespace OpenDDS
