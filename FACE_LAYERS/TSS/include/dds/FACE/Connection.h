// A created connection: its DDS writer or reader and what the send, receive
// and callback templates need of it.
#ifndef FACE_TSS_CONNECTION_H
#define FACE_TSS_CONNECTION_H

#include "FACE/TS_common.hpp"
#include "dds/FACE/Deadline.h"
#include "dds/FACE/Export.h"
#include "dds/FACE/ReceiverTurns.h"

#include "dds/DCPS/MessageEntities.h"
#include "dds/DdsDcpsEntitiesC.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace OpenDDS {
namespace FaceTSS {

class CallbackListenerBase;

// The messages a transient-local source keeps for readers that join late;
// made by the send template of the connection's message type.
class KeptMessagesBase {
 public:
  virtual ~KeptMessagesBase() = default;
  // Gives back the instances of the messages kept, before the writer goes:
  // the DDS engine would keep an entry for each (Cyclone 0.10.2).
  virtual void give_back(DCPS::MessageWriter& writer) = 0;
};

// A connection may be destroyed while other threads use it: each call holds
// the connection (a shared pointer) and so its writer or reader object, and
// uses the DDS entity under the lock of its kind (sending, receiving,
// callbacks) after checking closed(); close() sets closed() first and then
// takes each lock before it deletes the entities, so no call uses an
// entity once it is deleted.
class FACETSS_EXPORT Connection {
 public:
  Connection(std::string name, FACE::CONNECTION_ID_TYPE id,
             FACE::CONNECTION_DIRECTION_TYPE direction, FACE::MESSAGE_SIZE_TYPE max_message_size,
             FACE::MESSAGE_TYPE_GUID platform_view_guid);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& name() const { return name_; }
  FACE::CONNECTION_ID_TYPE id() const { return id_; }
  FACE::CONNECTION_DIRECTION_TYPE direction() const { return direction_; }
  FACE::MESSAGE_SIZE_TYPE max_message_size() const { return max_message_size_; }
  FACE::MESSAGE_TYPE_GUID platform_view_guid() const { return platform_view_guid_; }

  // The connection's writer (a source) or reader (a destination); nil for
  // the other direction. Set before the connection is used and kept while
  // it lives; their entities are deleted by close().
  DDS::DataWriter_ptr writer() const { return writer_.in(); }
  DDS::DataReader_ptr reader() const { return reader_.in(); }

  // The messages of the writer or reader when they are of the named topic
  // type; nullptr otherwise (another type, or the other direction).
  DCPS::MessageWriter* message_writer(const char* type_name) const {
    return message_writer_ && message_writer_->carries(type_name) ? message_writer_ : nullptr;
  }
  DCPS::MessageReader* message_reader(const char* type_name) const {
    return message_reader_ && message_reader_->carries(type_name) ? message_reader_ : nullptr;
  }

  // Once true, every call answers CONNECTION_CLOSED.
  bool closed() const { return closed_; }

  // 1 for the first message sent or received, then one more each time.
  FACE::TRANSACTION_ID_TYPE next_transaction_id() { return ++*transaction_ids_; }
  std::shared_ptr<std::atomic<FACE::TRANSACTION_ID_TYPE>> transaction_ids() const {
    return transaction_ids_;
  }

  // Held (shared) by each send while it writes; false when the connection
  // is closed, and nothing may be written.
  class Sending {
   public:
    explicit Sending(Connection& connection);
    explicit operator bool() const { return lock_.owns_lock(); }

   private:
    std::shared_lock<std::shared_mutex> lock_;
  };

  // How many messages a transient-local source keeps for late readers (0:
  // none, a volatile source), and those messages, guarded by kept_lock().
  std::size_t kept_depth() const { return kept_depth_; }
  std::unique_ptr<KeptMessagesBase>& kept_messages() { return kept_messages_; }
  std::mutex& kept_lock() { return kept_lock_; }

  // Waits until the reader holds a sample not yet taken, or the deadline
  // passes: NO_ERROR or TIMED_OUT (CONNECTION_CLOSED once closed). Called
  // in a turn of receivers(): receivers of one connection read and wait
  // one after the other.
  FACE::RETURN_CODE_TYPE wait_for_sample(const Deadline& deadline);
  ReceiverTurns& receivers() { return receivers_; }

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

  // The callbacks' listener, nil before the first callback; installed on
  // the reader by set_listener, for the connection's life. Guarded by
  // callback_lock().
  CallbackListenerBase* listener() const { return callbacks_; }
  DDS::ReturnCode_t set_listener(CallbackListenerBase* listener);
  std::mutex& callback_lock() { return callback_lock_; }

  // Unregister_Callback: NO_ERROR, NO_ACTION when there was no callback,
  // CONNECTION_CLOSED.
  FACE::RETURN_CODE_TYPE remove_callbacks();

  // Made by the transport when it creates the connection.
  void attach_writer(DDS::DataWriter_ptr writer, const DDS::DataWriterQos& qos);
  DDS::ReturnCode_t attach_reader(DDS::DataReader_ptr reader);

  // What Destroy_Connection does at once, without waiting in the DDS
  // engine: calls answer CONNECTION_CLOSED from now on, waiting receivers
  // return, and no callback starts any more.
  void stop();

  // stop(), then the rest: the callbacks that run elsewhere end, a reliable
  // source waits for its messages to be acknowledged by the matched
  // readers (at most its reliability.max_blocking_time), and the writer or
  // reader is deleted. Must not be called from a callback.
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
  std::atomic<bool> closed_{false};
  std::once_flag deleted_;

  DDS::DataWriter_var writer_;
  DCPS::MessageWriter* message_writer_ = nullptr;  // writer_'s object
  bool reliable_ = false;
  DDS::Duration_t max_blocking_time_{0, 0};
  std::shared_mutex send_lock_;
  std::size_t kept_depth_ = 0;
  std::unique_ptr<KeptMessagesBase> kept_messages_;
  std::mutex kept_lock_;

  DDS::DataReader_var reader_;
  DCPS::MessageReader* message_reader_ = nullptr;  // reader_'s object
  DDS::ReadCondition_var unread_;                  // samples not yet taken, of any instance state
  DDS::WaitSet_var waitset_;
  DDS::GuardCondition_var closed_guard_;
  ReceiverTurns receivers_;

  DDS::DataReaderListener_var listener_;
  CallbackListenerBase* callbacks_ = nullptr;  // listener_'s object
  std::mutex callback_lock_;
};

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
