// A created connection: its DDS writer or reader and what the send, receive
// and callback templates need of it.
#ifndef FACE_TSS_CONNECTION_H
#define FACE_TSS_CONNECTION_H

#include "FACE/TS_common.hpp"

#include "dds/DdsDcpsEntitiesC.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace OpenDDS {
namespace FaceTSS {

// When a wait ends: never (timeout -1), now (0) or after the timeout in
// nanoseconds, any up to INT64_MAX (an end beyond the clock's range is its
// last instant).
class Deadline {
 public:
  explicit Deadline(FACE::TIMEOUT_TYPE timeout);
  bool infinite() const { return infinite_; }
  bool passed() const;
  // What is left, zero once it has passed. A DDS duration counts at most
  // INT32_MAX seconds: a longer rest is cut to that, and the wait repeats.
  DDS::Duration_t remaining() const;

 private:
  bool infinite_;
  std::chrono::steady_clock::time_point end_;
};

class Connection {
 public:
  Connection(std::string name, FACE::CONNECTION_ID_TYPE id, FACE::CONNECTION_DIRECTION_TYPE direction,
             FACE::MESSAGE_SIZE_TYPE max_message_size, FACE::MESSAGE_TYPE_GUID platform_view_guid);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& name() const { return name_; }
  FACE::CONNECTION_ID_TYPE id() const { return id_; }
  FACE::CONNECTION_DIRECTION_TYPE direction() const { return direction_; }
  FACE::MESSAGE_SIZE_TYPE max_message_size() const { return max_message_size_; }
  FACE::MESSAGE_TYPE_GUID platform_view_guid() const { return platform_view_guid_; }

  // The connection's writer (a source) or reader (a destination); nil for
  // the other direction. The connection keeps them while it lives.
  DDS::DataWriter_ptr writer() const { return writer_.in(); }
  DDS::DataReader_ptr reader() const { return reader_.in(); }

  // 1 for the first message sent or received, then one more each time.
  FACE::TRANSACTION_ID_TYPE next_transaction_id() { return ++*transaction_ids_; }
  std::shared_ptr<std::atomic<FACE::TRANSACTION_ID_TYPE>> transaction_ids() const {
    return transaction_ids_;
  }

  // Waits until the reader holds a sample not yet taken, or the deadline
  // passes: NO_ERROR or TIMED_OUT (another code if the wait fails).
  // Receivers of one connection wait one after the other.
  FACE::RETURN_CODE_TYPE wait_for_sample(const Deadline& deadline);
  std::mutex& receive_lock() { return receive_lock_; }

  // Counts a caller of Send_Message or Receive_Message while it is inside
  // the call: a receiver waiting for a message, a sender that a full
  // history holds.
  class Caller {
   public:
    explicit Caller(Connection& connection) : callers_(connection.callers_) { ++callers_; }
    ~Caller() { --callers_; }
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;

   private:
    std::atomic<FACE::WAITING_RANGE_TYPE>& callers_;
  };
  FACE::WAITING_RANGE_TYPE callers() const { return callers_; }

  // Whether the last message received was valid.
  void set_last_validity(FACE::VALIDITY_TYPE validity) { last_validity_ = validity; }
  FACE::VALIDITY_TYPE last_validity() const { return last_validity_; }

  // The callbacks' listener, nil when none is registered; setting nil
  // removes it. Guarded by callback_lock().
  DDS::DataReaderListener_ptr listener() const { return listener_.in(); }
  DDS::ReturnCode_t set_listener(DDS::DataReaderListener_ptr listener);
  std::mutex& callback_lock() { return callback_lock_; }

  // Made by the transport when it creates the connection.
  void attach_writer(DDS::DataWriter_ptr writer);
  DDS::ReturnCode_t attach_reader(DDS::DataReader_ptr reader);

  // Ends the connection: a receiver waiting on it returns
  // CONNECTION_CLOSED, the callbacks stop and the writer or reader is
  // deleted.
  void close();

 private:
  const std::string name_;
  const FACE::CONNECTION_ID_TYPE id_;
  const FACE::CONNECTION_DIRECTION_TYPE direction_;
  const FACE::MESSAGE_SIZE_TYPE max_message_size_;
  const FACE::MESSAGE_TYPE_GUID platform_view_guid_;
  std::shared_ptr<std::atomic<FACE::TRANSACTION_ID_TYPE>> transaction_ids_;
  std::atomic<FACE::VALIDITY_TYPE> last_validity_{FACE::INVALID};
  std::atomic<FACE::WAITING_RANGE_TYPE> callers_{0};

  DDS::DataWriter_var writer_;
  DDS::DataReader_var reader_;
  DDS::ReadCondition_var unread_;  // samples not yet taken, of any instance state
  DDS::WaitSet_var waitset_;
  DDS::GuardCondition_var closed_;
  std::mutex receive_lock_;

  DDS::DataReaderListener_var listener_;
  std::mutex callback_lock_;
};

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
