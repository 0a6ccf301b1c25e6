#include "dds/DCPS/DataWriterImpl.h"

#include "EntitySettings.h"
#include "Listeners.h"
#include "QosMapping.h"
#include "StatusConversion.h"
#include "Times.h"
#include "TopicImpl.h"
#include "dds/DCPS/CycloneTypeSupport.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

#include <vector>

namespace OpenDDS {
namespace DCPS {

DataWriterImpl::~DataWriterImpl() {
  // No callback may reach this writer once its derived parts are gone.
  mark_deleted();
}

DataWriterImpl::DataWriterImpl(DDS::Publisher_ptr publisher, DDS::Topic_ptr topic,
                               DDS::DataWriter_ptr front, const DDS::DataWriterQos& qos,
                               DDS::DataWriterListener_ptr listener, DDS::StatusMask mask)
    : publisher_(publisher),
      front_(front),
      topic_(DDS::Topic::_duplicate(topic)),
      qos_(qos),
      listener_(DDS::DataWriterListener::_duplicate(listener)),
      listener_mask_(mask) {}

DDS::InstanceHandle_t DataWriterImpl::register_instance_w_timestamp(const void* instance,
                                                                    const DDS::Time_t& timestamp) {
  DDS::InstanceHandle_t handle = DDS::HANDLE_NIL;
  if (usable() == DDS::RETCODE_OK && valid_time(timestamp)) {
    core_->register_instance(instance, handle);
  }
  return handle;
}

DDS::ReturnCode_t DataWriterImpl::unregister_instance_w_timestamp(const void* instance,
                                                                  DDS::InstanceHandle_t handle,
                                                                  const DDS::Time_t& timestamp) {
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  return valid_time(timestamp)
             ? core_->unregister_instance(instance, handle, to_cyclone_time(timestamp))
             : DDS::RETCODE_BAD_PARAMETER;
}

DDS::ReturnCode_t DataWriterImpl::write_w_timestamp(const void* sample,
                                                    DDS::InstanceHandle_t handle,
                                                    const DDS::Time_t& timestamp) {
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  return valid_time(timestamp) ? core_->write(sample, handle, to_cyclone_time(timestamp))
                               : DDS::RETCODE_BAD_PARAMETER;
}

DDS::ReturnCode_t DataWriterImpl::write_and_unregister_w_timestamp(const void* sample,
                                                                   const DDS::Time_t& timestamp) {
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  if (!valid_time(timestamp)) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  bool dispose;
  {
    std::lock_guard<std::mutex> guard(lock_);
    dispose = qos_.writer_data_lifecycle.autodispose_unregistered_instances;
  }
  return core_->write_and_unregister(sample, dispose, to_cyclone_time(timestamp));
}

DDS::ReturnCode_t DataWriterImpl::dispose_w_timestamp(const void* instance,
                                                      DDS::InstanceHandle_t handle,
                                                      const DDS::Time_t& timestamp) {
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  return valid_time(timestamp) ? core_->dispose(instance, handle, to_cyclone_time(timestamp))
                               : DDS::RETCODE_BAD_PARAMETER;
}

DDS::ReturnCode_t DataWriterImpl::get_key_value(void* key_holder, DDS::InstanceHandle_t handle) {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : core_->get_key_value(key_holder, handle);
}

DDS::InstanceHandle_t DataWriterImpl::lookup_instance(const void* instance) {
  return usable() == DDS::RETCODE_OK ? core_->lookup_instance(instance) : DDS::HANDLE_NIL;
}

dds_entity_t DataWriterImpl::create_cyclone_entity() {
  std::unique_lock<std::mutex> guard(lock_);
  TopicImpl* topic = dynamic_cast<TopicImpl*>(topic_.in());
  EntityImpl* publisher = dynamic_cast<EntityImpl*>(publisher_);
  const CycloneTypeSupport* type =
      topic ? dynamic_cast<const CycloneTypeSupport*>(topic->type_support()) : nullptr;
  if (!publisher || !type) {
    return DDS_RETCODE_PRECONDITION_NOT_MET;
  }
  dds_listener_t* listener = listener_.in() ? make_cyclone_listener(this, listener_mask_) : nullptr;
  const CycloneQos qos = to_cyclone(qos_);
  guard.unlock();  // the listener may be called before dds_create_writer returns
  const dds_entity_t writer =
      dds_create_writer(publisher->cyclone_entity(), topic->cyclone_entity(), qos.get(), listener);
  if (listener) {
    dds_delete_listener(listener);
  }
  if (writer > 0) {
    core_.reset(new Cyclone::WriterCore(writer, type->sample_codec(), topic->sertype()));
  }
  return writer;
}

DDS::ReturnCode_t DataWriterImpl::set_qos(const DDS::DataWriterQos& qos) {
  return check_apply_and_keep_qos(cyclone_entity(), qos, lock_, qos_);
}

DDS::ReturnCode_t DataWriterImpl::get_qos(DDS::DataWriterQos& qos) {
  return copy_kept_qos(lock_, qos_, qos);
}

DDS::ReturnCode_t DataWriterImpl::set_listener(DDS::DataWriterListener_ptr a_listener,
                                               DDS::StatusMask mask) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    listener_ = DDS::DataWriterListener::_duplicate(a_listener);
    listener_mask_ = mask;
  }
  return install_cyclone_listener(this, cyclone_entity(), a_listener != nullptr, mask);
}

DDS::DataWriterListener_ptr DataWriterImpl::get_listener() {
  return duplicate_kept_listener<DDS::DataWriterListener>(lock_, listener_);
}

DDS::DataWriterListener_ptr DataWriterImpl::listener_for(DDS::StatusKind kind) {
  return listener_selecting<DDS::DataWriterListener>(lock_, listener_, listener_mask_, kind);
}

DDS::Topic_ptr DataWriterImpl::get_topic() {
  std::lock_guard<std::mutex> guard(lock_);
  return DDS::Topic::_duplicate(topic_.in());
}

DDS::Publisher_ptr DataWriterImpl::get_publisher() {
  std::lock_guard<std::mutex> guard(lock_);
  return DDS::Publisher::_duplicate(publisher_);
}

DDS::ReturnCode_t DataWriterImpl::wait_for_acknowledgments(const DDS::Duration_t& max_wait) {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state
                                  : Cyclone::to_return_code(dds_wait_for_acks(
                                        cyclone_entity(), to_cyclone_duration(max_wait)));
}

DDS::ReturnCode_t DataWriterImpl::get_liveliness_lost_status(DDS::LivelinessLostStatus& status) {
  return get_status(usable(), cyclone_entity(), dds_get_liveliness_lost_status, status);
}

DDS::ReturnCode_t DataWriterImpl::get_offered_deadline_missed_status(
    DDS::OfferedDeadlineMissedStatus& status) {
  return get_status(usable(), cyclone_entity(), dds_get_offered_deadline_missed_status, status);
}

DDS::ReturnCode_t DataWriterImpl::get_offered_incompatible_qos_status(
    DDS::OfferedIncompatibleQosStatus& status) {
  return get_status(usable(), cyclone_entity(), dds_get_offered_incompatible_qos_status, status);
}

DDS::ReturnCode_t DataWriterImpl::get_publication_matched_status(
    DDS::PublicationMatchedStatus& status) {
  return get_status(usable(), cyclone_entity(), dds_get_publication_matched_status, status);
}

DDS::ReturnCode_t DataWriterImpl::assert_liveliness() {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK
             ? state
             : Cyclone::to_return_code(dds_assert_liveliness(cyclone_entity()));
}

DDS::ReturnCode_t DataWriterImpl::get_matched_subscriptions(
    DDS::InstanceHandleSeq& subscription_handles) {
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  std::vector<dds_instance_handle_t> handles(64);
  dds_return_t n;
  while ((n = dds_get_matched_subscriptions(cyclone_entity(), handles.data(), handles.size())) >
             0 &&
         static_cast<size_t>(n) > handles.size()) {
    handles.resize(static_cast<size_t>(n));
  }
  if (n < 0) {
    return Cyclone::to_return_code(n);
  }
  subscription_handles.length(static_cast<CORBA::ULong>(n));
  for (dds_return_t i = 0; i < n; ++i) {
    subscription_handles[static_cast<CORBA::ULong>(i)] =
        Cyclone::EntityHandles::handle_for(handles[static_cast<size_t>(i)]);
  }
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t DataWriterImpl::get_matched_subscription_data(
    DDS::SubscriptionBuiltinTopicData&, DDS::InstanceHandle_t subscription_handle) {
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  // The built-in topic data would need Cyclone's endpoint QoS in the API's
  // form; what a matched reader is, a handle says.
  return Cyclone::EntityHandles::cyclone_handle(subscription_handle) == 0
             ? DDS::RETCODE_BAD_PARAMETER
             : DDS::RETCODE_UNSUPPORTED;
}

}  // namespace DCPS
}  // namespace OpenDDS
