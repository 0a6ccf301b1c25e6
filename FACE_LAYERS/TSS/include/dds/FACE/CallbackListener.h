// The listener of a connection's reader that hands each message it takes
// to the connection's callbacks.
//
// The listener is installed with the first callback and stays until the
// connection is destroyed: removing the callbacks only empties its list,
// so Unregister_Callback never waits in the DDS engine for a listener call
// (which would be the caller itself when a callback unregisters).
#ifndef FACE_TSS_CALLBACKLISTENER_H
#define FACE_TSS_CALLBACKLISTENER_H

#include "FACE/TS_common.hpp"
#include "dds/FACE/Connection.h"
#include "dds/FACE/Export.h"

#include "dds/DCPS/LocalObject.h"
#include "dds/DCPS/MessageEntities.h"
#include "dds/DCPS/TypeTraits.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace OpenDDS {
namespace FaceTSS {

// What Register_Callback takes for messages of type Msg.
template <typename Msg>
using MessageCallback = void (*)(FACE::TRANSACTION_ID_TYPE transaction_id, Msg& message,
                                 FACE::MESSAGE_TYPE_GUID message_type_id,
                                 FACE::MESSAGE_SIZE_TYPE message_size,
                                 const FACE::WAITSET_TYPE waitset,
                                 FACE::RETURN_CODE_TYPE& return_code);

// What does not depend on the message type: the callbacks' bookkeeping.
class FACETSS_EXPORT CallbackListenerBase
    : public virtual DCPS::LocalObject<DDS::DataReaderListener> {
 public:
  // Whether this thread is running a callback of any connection.
  static bool in_callback();

  // Removes every callback; false when there was none. Once it returns no
  // callback starts, and none runs unless this thread is itself in a
  // callback (a callback running elsewhere then may finish).
  bool remove_all();

  void on_requested_deadline_missed(DDS::DataReader_ptr,
                                    const DDS::RequestedDeadlineMissedStatus&) override {}
  void on_requested_incompatible_qos(DDS::DataReader_ptr,
                                     const DDS::RequestedIncompatibleQosStatus&) override {}
  void on_sample_rejected(DDS::DataReader_ptr, const DDS::SampleRejectedStatus&) override {}
  void on_liveliness_changed(DDS::DataReader_ptr, const DDS::LivelinessChangedStatus&) override {}
  void on_subscription_matched(DDS::DataReader_ptr,
                               const DDS::SubscriptionMatchedStatus&) override {}
  void on_sample_lost(DDS::DataReader_ptr, const DDS::SampleLostStatus&) override {}

 protected:
  // Marks one callback call, from its start under lock_ (which it then
  // releases): counted while it runs, and its thread marked as in a
  // callback.
  class Calling {
   public:
    Calling(CallbackListenerBase& listener, std::unique_lock<std::mutex>& held);
    ~Calling();
    Calling(const Calling&) = delete;
    Calling& operator=(const Calling&) = delete;

   private:
    CallbackListenerBase& listener_;
  };

  // Empties the list of callbacks; called with lock_ held.
  virtual void clear_callbacks() = 0;
  virtual bool empty() const = 0;

  // Guards the callbacks and calling_.
  mutable std::mutex lock_;

 private:
  std::condition_variable idle_;
  int calling_ = 0;
};

template <typename Msg>
class CallbackListener : public CallbackListenerBase {
 public:
  typedef MessageCallback<Msg> Callback;

  // The connection's reader carries messages of type Msg.
  explicit CallbackListener(Connection& connection)
      : reader_(*connection.message_reader(DCPS::DDSTraits<Msg>::type_name())),
        transaction_ids_(connection.transaction_ids()),
        platform_view_guid_(connection.platform_view_guid()) {}

  void add(Callback callback, const bool* waitset) {
    const std::lock_guard<std::mutex> guard(lock_);
    callbacks_.emplace_back(callback, waitset);
  }

  // Each message is read, handed to the callbacks and only then taken (with
  // its instance, which Cyclone then frees): an answer that a callback sends
  // goes out before that work is done, as Receive_Message does it.
  void on_data_available(DDS::DataReader_ptr) override {
    Msg message;
    bool valid = false;
    while (has_callbacks() && reader_.read_next_unread(&message, valid) == DDS::RETCODE_OK) {
      if (valid) deliver(message);
      reader_.drop_read_samples();
    }
  }

 private:
  typedef std::pair<Callback, const bool*> Entry;

  bool has_callbacks() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return !callbacks_.empty();
  }
  void clear_callbacks() override { callbacks_.clear(); }
  bool empty() const override { return callbacks_.empty(); }

  // Hands the message to the callbacks in order, as long as they stay
  // registered.
  void deliver(Msg& message) {
    const FACE::TRANSACTION_ID_TYPE transaction_id = ++*transaction_ids_;
    for (std::size_t i = 0;; ++i) {
      std::unique_lock<std::mutex> held(lock_);
      if (i >= callbacks_.size()) break;
      const Entry entry = callbacks_[i];
      const Calling calling(*this, held);
      FACE::RETURN_CODE_TYPE return_code = FACE::NO_ERROR;
      entry.first(transaction_id, message, platform_view_guid_,
                  static_cast<FACE::MESSAGE_SIZE_TYPE>(sizeof(Msg)), entry.second, return_code);
    }
  }

  // The object of the reader this listener is installed on: it lives while
  // the reader can call the listener.
  DCPS::MessageReader& reader_;
  const std::shared_ptr<std::atomic<FACE::TRANSACTION_ID_TYPE>> transaction_ids_;
  const FACE::MESSAGE_TYPE_GUID platform_view_guid_;
  std::vector<Entry> callbacks_;
};

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
