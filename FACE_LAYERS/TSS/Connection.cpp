#include "dds/FACE/Connection.h"

#include "dds/FACE/FaceTSS.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace OpenDDS {
namespace FaceTSS {

namespace {

typedef std::chrono::steady_clock Clock;

// now + timeout, or the clock's last instant when that lies beyond it.
Clock::time_point end_after(FACE::TIMEOUT_TYPE timeout) {
  const Clock::time_point now = Clock::now();
  const auto room = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::time_point::max() - now);
  return std::chrono::nanoseconds(timeout) >= room ? Clock::time_point::max()
                                                   : now + std::chrono::nanoseconds(timeout);
}

}  // namespace

Deadline::Deadline(FACE::TIMEOUT_TYPE timeout)
    : infinite_(timeout < 0), end_(end_after(timeout < 0 ? 0 : timeout)) {}

bool Deadline::passed() const { return !infinite_ && Clock::now() >= end_; }

DDS::Duration_t Deadline::remaining() const {
  if (infinite_) return DDS::DURATION_INFINITE;
  const auto left = end_ - Clock::now();
  if (left <= Clock::duration::zero()) return DDS::Duration_t{0, 0};
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  const std::int64_t longest = std::numeric_limits<CORBA::Long>::max();
  if (nanoseconds / 1000000000 >= longest) return DDS::Duration_t{static_cast<CORBA::Long>(longest), 0};
  return DDS::Duration_t{static_cast<CORBA::Long>(nanoseconds / 1000000000),
                         static_cast<CORBA::ULong>(nanoseconds % 1000000000)};
}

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

Connection::~Connection() { close(); }

void Connection::attach_writer(DDS::DataWriter_ptr writer) {
  writer_ = DDS::DataWriter::_duplicate(writer);
}

DDS::ReturnCode_t Connection::attach_reader(DDS::DataReader_ptr reader) {
  reader_ = DDS::DataReader::_duplicate(reader);
  unread_ = reader->create_readcondition(DDS::NOT_READ_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                                         DDS::ANY_INSTANCE_STATE);
  if (!unread_) return DDS::RETCODE_ERROR;
  waitset_ = new DDS::WaitSet;
  closed_ = new DDS::GuardCondition;
  DDS::ReturnCode_t result = waitset_->attach_condition(unread_.in());
  if (result == DDS::RETCODE_OK) result = waitset_->attach_condition(closed_.in());
  return result;
}

FACE::RETURN_CODE_TYPE Connection::wait_for_sample(const Deadline& deadline) {
  if (!waitset_) return FACE::INVALID_MODE;
  DDS::ConditionSeq active;
  DDS::ReturnCode_t result;
  do {
    result = waitset_->wait(active, deadline.remaining());
  } while (result == DDS::RETCODE_TIMEOUT && !deadline.passed());
  if (closed_->get_trigger_value()) return FACE::CONNECTION_CLOSED;
  return to_face_code(result);
}

DDS::ReturnCode_t Connection::set_listener(DDS::DataReaderListener_ptr listener) {
  const DDS::StatusMask mask = listener ? DDS::DATA_AVAILABLE_STATUS : DCPS::NO_STATUS_MASK;
  const DDS::ReturnCode_t result = reader_ ? reader_->set_listener(listener, mask)
                                           : DDS::RETCODE_PRECONDITION_NOT_MET;
  if (result == DDS::RETCODE_OK) listener_ = DDS::DataReaderListener::_duplicate(listener);
  return result;
}

void Connection::close() {
  if (closed_) closed_->set_trigger_value(true);
  const std::lock_guard<std::mutex> no_receiver(receive_lock_);
  {
    const std::lock_guard<std::mutex> guard(callback_lock_);
    if (listener_) set_listener(nullptr);
  }
  if (reader_) {
    if (waitset_) {
      waitset_->detach_condition(unread_.in());
      waitset_->detach_condition(closed_.in());
    }
    if (unread_) reader_->delete_readcondition(unread_.in());
    unread_ = nullptr;
    const DDS::Subscriber_var subscriber = reader_->get_subscriber();
    if (subscriber) subscriber->delete_datareader(reader_.in());
    reader_ = nullptr;
  }
  if (writer_) {
    const DDS::Publisher_var publisher = writer_->get_publisher();
    if (publisher) publisher->delete_datawriter(writer_.in());
    writer_ = nullptr;
  }
}

}  // namespace FaceTSS
}  // namespace OpenDDS
