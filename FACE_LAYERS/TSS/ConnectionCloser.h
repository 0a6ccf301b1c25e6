// Finishes, on a thread of its own, the connections destroyed from inside
// a callback: deleting a reader waits for its listener call to return,
// which a callback cannot wait for.
#ifndef FACE_TSS_CONNECTIONCLOSER_H
#define FACE_TSS_CONNECTIONCLOSER_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace OpenDDS {
namespace FaceTSS {

class ConnectionCloser {
 public:
  ConnectionCloser() = default;
  ~ConnectionCloser() { finish(); }
  ConnectionCloser(const ConnectionCloser&) = delete;
  ConnectionCloser& operator=(const ConnectionCloser&) = delete;

  // Runs the work after the work handed over before, starting the thread
  // when it is not running.
  void hand_over(std::function<void()> work);

  // Returns once the work handed over so far is done, and the thread has
  // ended.
  void finish();

 private:
  void run();

  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> pending_;
  bool finishing_ = false;
  std::thread thread_;
};

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
