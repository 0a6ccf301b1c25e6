// The turns of the receivers of one connection.
#ifndef FACE_TSS_RECEIVER_TURNS_H
#define FACE_TSS_RECEIVER_TURNS_H

#include "dds/FACE/Deadline.h"
#include "dds/FACE/Export.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace OpenDDS {
namespace FaceTSS {

// Lets the receivers of a connection read and wait one at a time, in the
// order they came, and none longer than its own timeout. A receiver keeps
// its turn while it waits for a message; one whose timeout passes before
// its turn comes leaves the line. A plain mutex would do neither: a
// receiver that returns and calls again takes it back before the threads
// woken for it run, so others wait for seconds, and a receiver with a
// timeout would wait as long as one without.
class FACETSS_EXPORT ReceiverTurns {
 public:
  // The caller's turn while it lives, if it came before the deadline.
  class Turn {
   public:
    Turn(ReceiverTurns& turns, const Deadline& deadline);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    explicit operator bool() const { return held_; }

   private:
    ReceiverTurns& turns_;
    bool held_;
  };

 private:
  bool take(const Deadline& deadline);
  void give_back();

  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::uint64_t> waiting_;  // tickets, in the order they came
  std::uint64_t next_ticket_ = 0;
  bool taken_ = false;
};

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
