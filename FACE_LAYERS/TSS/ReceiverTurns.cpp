/*
 * Lets one receiver through at a time, in order of arrival: a caller queues a ticket and waits
 * until it is first and no turn is held.
 */
#include "dds/FACE/ReceiverTurns.h"

#include <algorithm>

namespace OpenDDS {
namespace FaceTSS {

ReceiverTurns::Turn::Turn(ReceiverTurns& turns, const Deadline& deadline)
    : turns_(turns), held_(turns.take(deadline)) {}

ReceiverTurns::Turn::~Turn() {
  if (held_) turns_.give_back();
}

bool ReceiverTurns::take(const Deadline& deadline) {
  std::unique_lock<std::mutex> guard(lock_);
  const std::uint64_t ticket = next_ticket_++;
  waiting_.push_back(ticket);
  const auto mine = [this, ticket] { return !taken_ && waiting_.front() == ticket; };
  if (deadline.infinite()) {
    changed_.wait(guard, mine);
  } else if (!changed_.wait_until(guard, deadline.end(), mine)) {
    // Any place in the queue may time out; a ticket left behind would block all those after it.
    waiting_.erase(std::find(waiting_.begin(), waiting_.end(), ticket));
    guard.unlock();
    // The one behind may now be first.
    changed_.notify_all();
    return false;
  }
  waiting_.pop_front();
  taken_ = true;
  return true;
}

void ReceiverTurns::give_back() {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    taken_ = false;
  }
  // Only the first ticket may go on, and notify_one could wake another.
  changed_.notify_all();
}

}  // namespace FaceTSS
}  // namespace OpenDDS
