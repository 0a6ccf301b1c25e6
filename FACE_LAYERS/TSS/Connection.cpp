#include "dds/FACE/Connection.h"

#include "dds/FACE/CallbackListener.h"
#include "dds/FACE/FaceTSS.h"

#include <utility>

namespace OpenDDS {
namespace FaceTSS {

Connection::Connection(std::string name, FACE::CONNECTION_ID_TYPE id,
                       FACE::CONNECTION_DIRECTION_TYPE direction,
                       FACE::MESSAGE_SIZE_TYPE max_message_size,
                       FACE::MESSAGE_TYPE_GUID platform_view_guid)
    : name_(std::move(name)),
      id_(id),
      direction_(direction),
      max_message_size_(max_message_size),
      platform_view_guid_(platform_view_guid),
      transaction_ids_(std::make_shared<std::atomic<FACE::TRANSACTION_ID_TYPE>>(0)) {}

Connection::~Connection() {
  close();
}

void Connection::attach_writer(DDS::DataWriter_ptr writer, const DDS::DataWriterQos& qos) {
  writer_ = DDS::DataWriter::_duplicate(writer);
  message_writer_ = dynamic_cast<DCPS::MessageWriter*>(writer);
  reliable_ = qos.reliability.kind == DDS::RELIABLE_RELIABILITY_QOS;
  max_blocking_time_ = qos.reliability.max_blocking_time;
  if (qos.durability.kind >= DDS::TRANSIENT_LOCAL_DURABILITY_QOS) {
    kept_depth_ = qos.history.depth > 0 ? static_cast<std::size_t>(qos.history.depth) : 1;
  }
}

DDS::ReturnCode_t Connection::attach_reader(DDS::DataReader_ptr reader) {
  reader_ = DDS::DataReader::_duplicate(reader);
  message_reader_ = dynamic_cast<DCPS::MessageReader*>(reader);
  unread_ = reader->create_readcondition(DDS::NOT_READ_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                                         DDS::ANY_INSTANCE_STATE);
  if (!unread_) return DDS::RETCODE_ERROR;
  waitset_ = new DDS::WaitSet;
  closed_guard_ = new DDS::GuardCondition;
  DDS::ReturnCode_t result = waitset_->attach_condition(unread_.in());
  if (result == DDS::RETCODE_OK) result = waitset_->attach_condition(closed_guard_.in());
  return result;
}

Connection::Sending::Sending(Connection& connection) {
  // Checked before and after: once closed, no new send takes the lock, so
  // close() is not kept waiting by a stream of sends.
  if (connection.closed()) return;
  lock_ = std::shared_lock<std::shared_mutex>(connection.send_lock_);
  if (connection.closed()) lock_.unlock();
}

FACE::RETURN_CODE_TYPE Connection::wait_for_sample(const Deadline& deadline) {
  if (closed_) return FACE::CONNECTION_CLOSED;
  if (!waitset_) return FACE::INVALID_MODE;
  DDS::ConditionSeq active;
  DDS::ReturnCode_t result;
  do {
    result = waitset_->wait(active, deadline.remaining());
  } while (result == DDS::RETCODE_TIMEOUT && !deadline.passed() && !closed_);
  if (closed_) return FACE::CONNECTION_CLOSED;
  return to_face_code(result);
}

DDS::ReturnCode_t Connection::set_listener(CallbackListenerBase* listener) {
  const DDS::ReturnCode_t result = reader_->set_listener(listener, DDS::DATA_AVAILABLE_STATUS);
  if (result == DDS::RETCODE_OK) {
    listener_ = DDS::DataReaderListener::_duplicate(listener);
    callbacks_ = listener;
  }
  return result;
}

FACE::RETURN_CODE_TYPE Connection::remove_callbacks() {
  DDS::DataReaderListener_var owner;
  CallbackListenerBase* listener;
  {
    const std::lock_guard<std::mutex> guard(callback_lock_);
    if (closed_) return FACE::CONNECTION_CLOSED;
    owner = listener_;
    listener = callbacks_;
  }
  // Without the lock: a callback that runs meanwhile may register again.
  return listener && listener->remove_all() ? FACE::NO_ERROR : FACE::NO_ACTION;
}

void Connection::stop() {
  closed_ = true;
  if (closed_guard_) closed_guard_->set_trigger_value(true);
  DDS::DataReaderListener_var owner;
  CallbackListenerBase* listener;
  {
    const std::lock_guard<std::mutex> guard(callback_lock_);
    owner = listener_;
    listener = callbacks_;
  }
  if (listener) listener->remove_all();
}

void Connection::close() {
  stop();
  std::call_once(deleted_, [this] {
    if (reader_) {
      // None is installed once closed. No lock of the connection is held
      // while the DDS engine waits for a listener call that is running: its
      // callback may call in here.
      bool installed;
      {
        const std::lock_guard<std::mutex> guard(callback_lock_);
        installed = callbacks_ != nullptr;
      }
      if (installed) reader_->set_listener(nullptr, DCPS::NO_STATUS_MASK);
      {
        const ReceiverTurns::Turn no_receiver(receivers_, Deadline(-1));
        if (waitset_) {
          waitset_->detach_condition(unread_.in());
          waitset_->detach_condition(closed_guard_.in());
        }
        if (unread_) reader_->delete_readcondition(unread_.in());
        unread_ = nullptr;
      }
      const DDS::Subscriber_var subscriber = reader_->get_subscriber();
      if (subscriber) subscriber->delete_datareader(reader_.in());
    }
    if (writer_) {
      // Waits for the sends that run; those that come later find the
      // connection closed. Not held while the writer goes: a send from a
      // callback runs while the DDS engine holds locks that deleting takes.
      { const std::unique_lock<std::shared_mutex> no_sender(send_lock_); }
      if (reliable_) writer_->wait_for_acknowledgments(max_blocking_time_);
      {
        const std::lock_guard<std::mutex> guard(kept_lock_);
        if (kept_messages_) kept_messages_->give_back(*message_writer_);
      }
      const DDS::Publisher_var publisher = writer_->get_publisher();
      if (publisher) publisher->delete_datawriter(writer_.in());
    }
  });
}

}  // namespace FaceTSS
}  // namespace OpenDDS
