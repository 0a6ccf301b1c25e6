// The listener of a connection's reader that hands each message it takes
// to the connection's callbacks.
#ifndef FACE_TSS_CALLBACKLISTENER_H
#define FACE_TSS_CALLBACKLISTENER_H

#include "FACE/TS_common.hpp"
#include "dds/FACE/Connection.h"

#include "dds/DCPS/DataReaderImpl_T.h"
#include "dds/DCPS/LocalObject.h"
#include "dds/DCPS/TypeTraits.h"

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

template <typename Msg>
class CallbackListener : public virtual DCPS::LocalObject<DDS::DataReaderListener> {
 public:
  typedef MessageCallback<Msg> Callback;

  explicit CallbackListener(Connection& connection)
      : transaction_ids_(connection.transaction_ids()),
        platform_view_guid_(connection.platform_view_guid()) {}

  void add(Callback callback, const bool* waitset) {
    const std::lock_guard<std::mutex> guard(lock_);
    callbacks_.emplace_back(callback, waitset);
  }

  // Each message is read, handed to the callbacks and only then taken (with
  // its instance, which Cyclone then frees): an answer that a callback sends
  // goes out before that work is done, as Receive_Message does it.
  void on_data_available(DDS::DataReader_ptr untyped) override {
    auto* const reader = dynamic_cast<DCPS::DataReaderImpl_T<Msg>*>(untyped);
    if (!reader) return;
    Msg message;
    bool valid = false;
    while (reader->read_next_unread(message, valid) == DDS::RETCODE_OK) {
      if (valid) deliver(message);
      reader->drop_read_samples();
    }
  }

  void on_requested_deadline_missed(DDS::DataReader_ptr,
                                    const DDS::RequestedDeadlineMissedStatus&) override {}
  void on_requested_incompatible_qos(DDS::DataReader_ptr,
                                     const DDS::RequestedIncompatibleQosStatus&) override {}
  void on_sample_rejected(DDS::DataReader_ptr, const DDS::SampleRejectedStatus&) override {}
  void on_liveliness_changed(DDS::DataReader_ptr, const DDS::LivelinessChangedStatus&) override {}
  void on_subscription_matched(DDS::DataReader_ptr, const DDS::SubscriptionMatchedStatus&) override {}
  void on_sample_lost(DDS::DataReader_ptr, const DDS::SampleLostStatus&) override {}

 private:
  void deliver(Msg& message) {
    const FACE::TRANSACTION_ID_TYPE transaction_id = ++*transaction_ids_;
    std::vector<std::pair<Callback, const bool*>> callbacks;
    {
      const std::lock_guard<std::mutex> guard(lock_);
      callbacks = callbacks_;
    }
    for (const auto& callback : callbacks) {
      FACE::RETURN_CODE_TYPE return_code = FACE::NO_ERROR;
      callback.first(transaction_id, message, platform_view_guid_,
                     static_cast<FACE::MESSAGE_SIZE_TYPE>(sizeof(Msg)), callback.second, return_code);
    }
  }

  const std::shared_ptr<std::atomic<FACE::TRANSACTION_ID_TYPE>> transaction_ids_;
  const FACE::MESSAGE_TYPE_GUID platform_view_guid_;
  std::mutex lock_;
  std::vector<std::pair<Callback, const bool*>> callbacks_;
};

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
