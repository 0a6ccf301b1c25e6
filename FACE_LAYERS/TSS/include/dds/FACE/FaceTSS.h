// The typed calls of the FACE transport services. The type library's
// FACE::TS::Send_Message, Receive_Message and Register_Callback overloads
// each forward to one of these for their message type.
//
// Each message has an instance of its own (its key is new every time), so
// a sender gives the instance back (in the message that writes it, or once
// a transient-local source keeps it no longer; the writer does not dispose
// it), and receivers take samples of any instance state: the writer and the
// readers then keep no instance per message.
#ifndef FACE_TSS_FACETSS_H
#define FACE_TSS_FACETSS_H

#include "FACE/TS.hpp"
#include "dds/FACE/CallbackListener.h"
#include "dds/FACE/Connection.h"
#include "dds/FACE/Export.h"

#include "dds/DCPS/MessageEntities.h"
#include "dds/DCPS/TypeTraits.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace OpenDDS {
namespace FaceTSS {

// The FACE code of a DDS return code.
FACETSS_EXPORT FACE::RETURN_CODE_TYPE to_face_code(DDS::ReturnCode_t code);

// The connection of the id when it has the direction and a message of
// `size` bytes holds the topic's largest message; otherwise nullptr,
// INVALID_PARAM and the reason printed after the name of the call.
FACETSS_EXPORT std::shared_ptr<Connection> find_connection(
    const char* call, FACE::CONNECTION_ID_TYPE connection_id,
    FACE::CONNECTION_DIRECTION_TYPE direction, FACE::MESSAGE_SIZE_TYPE size,
    FACE::RETURN_CODE_TYPE& return_code);

// INVALID_PARAM, printed: the connection carries another message type.
FACETSS_EXPORT FACE::RETURN_CODE_TYPE wrong_type(const char* call, const Connection& connection,
                                                 const char* type_name);

// INVALID_PARAM, printed after the call's and the connection's names.
FACETSS_EXPORT FACE::RETURN_CODE_TYPE invalid_argument(const char* call,
                                                       const Connection& connection,
                                                       const std::string& why);

// The FACE code of what the DDS layer answered, printed when it is not
// NO_ERROR.
FACETSS_EXPORT FACE::RETURN_CODE_TYPE dds_outcome(const char* call, const Connection& connection,
                                                  DDS::ReturnCode_t code);

// The last messages of a transient-local source, oldest first, and how
// many of them each instance (key) has.
template <typename Msg>
struct KeptMessages : KeptMessagesBase {
  std::deque<Msg> messages;
  std::map<Msg, std::size_t, typename DCPS::DDSTraits<Msg>::LessThan> per_instance;

  void give_back(DCPS::MessageWriter& writer) override {
    for (const auto& instance : per_instance) writer.unregister_message(&instance.first);
    per_instance.clear();
    messages.clear();
  }
};

// Writes a message of a transient-local source: its instance stays in the
// writer, which hands it to readers that join later, until kept_depth()
// newer messages are written; then it is given back, so the writer keeps no
// more than that.
template <typename Msg>
DDS::ReturnCode_t write_kept(Connection& connection, DCPS::MessageWriter& writer,
                             const Msg& message) {
  const std::lock_guard<std::mutex> guard(connection.kept_lock());
  std::unique_ptr<KeptMessagesBase>& base = connection.kept_messages();
  if (!base) base.reset(new KeptMessages<Msg>);
  KeptMessages<Msg>& kept = static_cast<KeptMessages<Msg>&>(*base);
  const DDS::ReturnCode_t written = writer.write_message(&message);
  if (written != DDS::RETCODE_OK) return written;
  kept.messages.push_back(message);
  ++kept.per_instance[message];
  if (kept.messages.size() > connection.kept_depth()) {
    const auto oldest = kept.per_instance.find(kept.messages.front());
    if (--oldest->second == 0) {
      writer.unregister_message(&kept.messages.front());
      kept.per_instance.erase(oldest);
    }
    kept.messages.pop_front();
  }
  return DDS::RETCODE_OK;
}

// Writes the message. A volatile source gives its instance back in the
// same DDS message; a transient-local one keeps the last messages (see
// write_kept). The transaction id is that of the message sent. The
// timeout is not used: a write blocks for at most the writer's
// reliability.max_blocking_time. A send that meets a Destroy_Connection
// answers CONNECTION_CLOSED.
template <typename Msg>
void send_message(FACE::CONNECTION_ID_TYPE connection_id, FACE::TIMEOUT_TYPE /*timeout*/,
                  FACE::TRANSACTION_ID_TYPE& transaction_id, const Msg& message,
                  FACE::MESSAGE_SIZE_TYPE message_size, FACE::RETURN_CODE_TYPE& return_code) {
  const std::shared_ptr<Connection> connection =
      find_connection("Send_Message", connection_id, FACE::SOURCE, message_size, return_code);
  if (!connection) return;
  const Connection::Caller caller(*connection);
  DCPS::MessageWriter* const writer = connection->message_writer(DCPS::DDSTraits<Msg>::type_name());
  if (!writer) {
    return_code = wrong_type("Send_Message", *connection, DCPS::DDSTraits<Msg>::type_name());
    return;
  }
  const Connection::Sending sending(*connection);
  if (!sending) {
    return_code = FACE::CONNECTION_CLOSED;
    return;
  }
  return_code = dds_outcome("Send_Message", *connection,
                            connection->kept_depth() > 0 ? write_kept(*connection, *writer, message)
                                                         : writer->write_and_unregister(&message));
  if (return_code == FACE::NO_ERROR) transaction_id = connection->next_transaction_id();
}

// Takes the next message, waiting for it until the timeout (-1 without
// limit, 0 not at all): NO_ERROR and the message with its transaction id,
// or TIMED_OUT when none came. A reader also sees the instance changes that
// follow the messages (the sender gives each instance back, another writer
// may dispose one); they carry no message and are passed on the way.
//
// The message is read, and taken (with its instance, which Cyclone then
// frees) at the start of the next call: the work of freeing it is done
// after the caller has handled the message rather than between its arrival
// and its delivery.
template <typename Msg>
void receive_message(FACE::CONNECTION_ID_TYPE connection_id, FACE::TIMEOUT_TYPE timeout,
                     FACE::TRANSACTION_ID_TYPE& transaction_id, Msg& message,
                     FACE::MESSAGE_SIZE_TYPE message_size, FACE::RETURN_CODE_TYPE& return_code) {
  const std::shared_ptr<Connection> connection = find_connection(
      "Receive_Message", connection_id, FACE::DESTINATION, message_size, return_code);
  if (!connection) return;
  const Connection::Caller caller(*connection);
  DCPS::MessageReader* const reader = connection->message_reader(DCPS::DDSTraits<Msg>::type_name());
  if (!reader) {
    return_code = wrong_type("Receive_Message", *connection, DCPS::DDSTraits<Msg>::type_name());
    return;
  }
  if (timeout < -1) {
    return_code = invalid_argument("Receive_Message", *connection,
                                   "a timeout of " + std::to_string(timeout) + " ns is below -1");
    return;
  }
  const Deadline deadline(timeout);
  const ReceiverTurns::Turn turn(connection->receivers(), deadline);
  if (!turn && !connection->closed()) {
    return_code = FACE::TIMED_OUT;
    return;
  }
  if (connection->closed()) {
    return_code = FACE::CONNECTION_CLOSED;
    return;
  }
  DDS::ReturnCode_t result = reader->drop_read_samples();
  while (result == DDS::RETCODE_OK) {
    bool valid = false;
    result = reader->read_next_unread(&message, valid);
    if (result == DDS::RETCODE_OK && valid) {
      transaction_id = connection->next_transaction_id();
      connection->set_last_validity(FACE::VALID);
      return_code = FACE::NO_ERROR;
      return;
    }
    if (result == DDS::RETCODE_NO_DATA) {
      return_code = connection->wait_for_sample(deadline);
      if (return_code != FACE::NO_ERROR) return;
      result = DDS::RETCODE_OK;
    }
  }
  return_code = connection->closed() ? FACE::CONNECTION_CLOSED
                                     : dds_outcome("Receive_Message", *connection, result);
}

// Adds a callback to the connection: each message the reader takes from
// then on goes to every callback, in the order they were registered, with
// its transaction id, the topic's platform_view_guid, sizeof(Msg) and the
// wait set given here. The callbacks run on the DDS engine's thread (or on
// the sending thread, for a sender in the same process); they may call any
// FACE::TS function, Unregister_Callback and Destroy_Connection of their own
// connection too.
template <typename Msg>
void register_callback(FACE::CONNECTION_ID_TYPE connection_id, const FACE::WAITSET_TYPE waitset,
                       MessageCallback<Msg> callback, FACE::MESSAGE_SIZE_TYPE max_message_size,
                       FACE::RETURN_CODE_TYPE& return_code) {
  const std::shared_ptr<Connection> connection = find_connection(
      "Register_Callback", connection_id, FACE::DESTINATION, max_message_size, return_code);
  if (!connection) return;
  if (!connection->message_reader(DCPS::DDSTraits<Msg>::type_name())) {
    return_code = wrong_type("Register_Callback", *connection, DCPS::DDSTraits<Msg>::type_name());
    return;
  }
  if (!callback) {
    return_code =
        invalid_argument("Register_Callback", *connection, "the callback is a null pointer");
    return;
  }
  const std::lock_guard<std::mutex> guard(connection->callback_lock());
  if (connection->closed()) {
    return_code = FACE::CONNECTION_CLOSED;
    return;
  }
  if (auto* listener = dynamic_cast<CallbackListener<Msg>*>(connection->listener())) {
    listener->add(callback, waitset);
    return_code = FACE::NO_ERROR;
    return;
  }
  CallbackListener<Msg>* const listener = new CallbackListener<Msg>(*connection);
  const DDS::DataReaderListener_var owner = listener;
  listener->add(callback, waitset);
  return_code = dds_outcome("Register_Callback", *connection, connection->set_listener(listener));
}

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
