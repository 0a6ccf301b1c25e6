// The receives of the cockpit display's TCP links over a connected socket
// pair: recv_msg (DF records), recv_HM_msg (health records) and
// recv_kill_msg (kill requests). Whatever bytes the peer sends, each receive
// gives the next record of the stream or reports how much of one arrived.
//
// Input: byte 0 picks the receive (0-2, modulo 3) and whether the peer
// closes its end after sending (bit 2); the rest is what the peer sends.
#include "fuzz_check.h"

#include "DF_utils.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

struct SocketPair {
  int ends[2] = {-1, -1};
  SocketPair() { FUZZ_CHECK(socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0); }
  ~SocketPair() {
    close(ends[0]);
    if (ends[1] >= 0) close(ends[1]);
  }
  int receiver() const { return ends[0]; }
  void send_and_maybe_close(const std::uint8_t* data, std::size_t size, bool close_after) {
    FUZZ_CHECK(write(ends[1], data, size) == static_cast<ssize_t>(size));
    if (close_after) {
      close(ends[1]);
      ends[1] = -1;
    }
  }
};

// Blocking whole-record receive: only offered a closed stream, since it
// would wait for the rest of a record forever.
void check_df(const std::uint8_t* data, std::size_t size) {
  SocketPair pair;
  pair.send_and_maybe_close(data, size, true);
  using Record = FACE::DF2navpanel_message_s;
  for (std::size_t at = 0;; at += sizeof(Record)) {
    Record record;
    std::memset(&record, 0xA5, sizeof record);
    FACE::RETURN_CODE_TYPE rc = FACE::NO_ERROR;
    FACE::recv_msg(pair.receiver(), &record, rc);
    const std::size_t left = size - at;
    if (left >= sizeof(Record)) {
      FUZZ_CHECK(rc == FACE::NO_ERROR);
      FUZZ_CHECK(std::memcmp(&record, data + at, sizeof record) == 0);
      continue;
    }
    if (left == 0) {
      FUZZ_CHECK(rc == FACE::ADDR_IN_USE);
      Record untouched;
      std::memset(&untouched, 0xA5, sizeof untouched);
      FUZZ_CHECK(std::memcmp(&record, &untouched, sizeof record) == 0);
    } else {
      FUZZ_CHECK(rc == FACE::DATA_BUFFER_TOO_SMALL);
      FUZZ_CHECK(std::memcmp(&record, data + at, left) == 0);
    }
    return;
  }
}

// Non-blocking single receives: each takes at most one record's bytes.
template <typename Record, void (*receive)(std::int32_t, Record*, FACE::RETURN_CODE_TYPE&)>
void check_nonblocking(const std::uint8_t* data, std::size_t size, bool closed) {
  SocketPair pair;
  pair.send_and_maybe_close(data, size, closed);
  for (std::size_t at = 0;;) {
    Record record;
    std::memset(&record, 0xA5, sizeof record);
    FACE::RETURN_CODE_TYPE rc = FACE::NO_ERROR;
    receive(pair.receiver(), &record, rc);
    const std::size_t left = size - at;
    if (left >= sizeof(Record)) {
      FUZZ_CHECK(rc == FACE::NO_ERROR);
      FUZZ_CHECK(std::memcmp(&record, data + at, sizeof record) == 0);
      at += sizeof(Record);
      continue;
    }
    if (left > 0) {
      FUZZ_CHECK(rc == FACE::DATA_BUFFER_TOO_SMALL);
      FUZZ_CHECK(std::memcmp(&record, data + at, left) == 0);
      at = size;  // the next receive finds the end of the stream
      continue;
    }
    FUZZ_CHECK(rc == (closed ? FACE::ADDR_IN_USE : FACE::PERMISSION_DENIED));
    return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // What one write puts into the pair's buffer at once.
  if (size < 1 || size > 64 * 1024) return 0;
  const bool closed = data[0] & 4;
  switch (data[0] % 3) {
    case 0:
      check_df(data + 1, size - 1);
      break;
    case 1:
      check_nonblocking<FACE::HM_APP_s, FACE::recv_HM_msg>(data + 1, size - 1, closed);
      break;
    default:
      check_nonblocking<FACE::HM_KILL_s, FACE::recv_kill_msg>(data + 1, size - 1, closed);
      break;
  }
  return 0;
}
