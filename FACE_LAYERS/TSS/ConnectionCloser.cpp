/*
 * Runs handed-over work one piece at a time, in order, on a thread that the first hand_over
 * starts.
 */
#include "ConnectionCloser.h"

#include <utility>

namespace OpenDDS {
namespace FaceTSS {

void ConnectionCloser::hand_over(std::function<void()> work) {
  std::lock_guard<std::mutex> guard(lock_);
  pending_.push_back(std::move(work));
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  changed_.notify_one();
}

void ConnectionCloser::finish() {
  std::thread ended;
  {
    std::lock_guard<std::mutex> guard(lock_);
    finishing_ = true;
    changed_.notify_one();
    // Moved out so that the join below holds no lock; run needs the lock to end.
    ended = std::move(thread_);
  }
  if (ended.joinable()) ended.join();
  std::lock_guard<std::mutex> guard(lock_);
  finishing_ = false;
}

void ConnectionCloser::run() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    changed_.wait(guard, [this] { return finishing_ || !pending_.empty(); });
    // Finishing ends the thread only once nothing is pending.
    if (pending_.empty()) return;
    std::function<void()> work = std::move(pending_.front());
    pending_.pop_front();
    // Lets more work be handed over while this piece runs.
    guard.unlock();
    work();
    guard.lock();
  }
}

}  // namespace FaceTSS
}  // namespace OpenDDS
