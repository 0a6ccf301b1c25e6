#include "dds/DCPS/EntityForwarders.h"

namespace OpenDDS {
namespace DCPS {

void DataWriterForwarder::enable_with(UntypedDataWriter_ptr untyped) {
  untyped_ = UntypedDataWriter::_duplicate(untyped);
}

DDS::ReturnCode_t DataWriterForwarder::enable() {
  return untyped_ ? untyped_->enable() : DDS::RETCODE_NOT_ENABLED;
}

DDS::StatusCondition_ptr DataWriterForwarder::get_statuscondition() {
  return untyped_ ? untyped_->get_statuscondition() : nullptr;
}

DDS::StatusMask DataWriterForwarder::get_status_changes() {
  return untyped_ ? untyped_->get_status_changes() : 0;
}

DDS::InstanceHandle_t DataWriterForwarder::get_instance_handle() {
  return untyped_ ? untyped_->get_instance_handle() : DDS::HANDLE_NIL;
}

DDS::ReturnCode_t DataWriterForwarder::set_qos(const DDS::DataWriterQos& qos) {
  return untyped_ ? untyped_->set_qos(qos) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::get_qos(DDS::DataWriterQos& qos) {
  return untyped_ ? untyped_->get_qos(qos) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::set_listener(DDS::DataWriterListener_ptr a_listener,
                                                    DDS::StatusMask mask) {
  return untyped_ ? untyped_->set_listener(a_listener, mask) : DDS::RETCODE_NOT_ENABLED;
}

DDS::DataWriterListener_ptr DataWriterForwarder::get_listener() {
  return untyped_ ? untyped_->get_listener() : nullptr;
}

DDS::Topic_ptr DataWriterForwarder::get_topic() {
  return untyped_ ? untyped_->get_topic() : nullptr;
}

DDS::Publisher_ptr DataWriterForwarder::get_publisher() {
  return untyped_ ? untyped_->get_publisher() : nullptr;
}

DDS::ReturnCode_t DataWriterForwarder::wait_for_acknowledgments(const DDS::Duration_t& max_wait) {
  return untyped_ ? untyped_->wait_for_acknowledgments(max_wait) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::get_liveliness_lost_status(
    DDS::LivelinessLostStatus& status) {
  return untyped_ ? untyped_->get_liveliness_lost_status(status) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::get_offered_deadline_missed_status(
    DDS::OfferedDeadlineMissedStatus& status) {
  return untyped_ ? untyped_->get_offered_deadline_missed_status(status) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::get_offered_incompatible_qos_status(
    DDS::OfferedIncompatibleQosStatus& status) {
  return untyped_ ? untyped_->get_offered_incompatible_qos_status(status)
                  : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::get_publication_matched_status(
    DDS::PublicationMatchedStatus& status) {
  return untyped_ ? untyped_->get_publication_matched_status(status) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::assert_liveliness() {
  return untyped_ ? untyped_->assert_liveliness() : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::get_matched_subscriptions(
    DDS::InstanceHandleSeq& subscription_handles) {
  return untyped_ ? untyped_->get_matched_subscriptions(subscription_handles)
                  : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::get_matched_subscription_data(
    DDS::SubscriptionBuiltinTopicData& subscription_data,
    DDS::InstanceHandle_t subscription_handle) {
  return untyped_ ? untyped_->get_matched_subscription_data(subscription_data, subscription_handle)
                  : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::write_message(const void* message) {
  return untyped_ ? untyped_->write_w_timestamp(message, DDS::HANDLE_NIL, current_time())
                  : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::unregister_message(const void* message) {
  return untyped_
             ? untyped_->unregister_instance_w_timestamp(message, DDS::HANDLE_NIL, current_time())
             : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataWriterForwarder::write_and_unregister(const void* message) {
  return untyped_ ? untyped_->write_and_unregister_w_timestamp(message, current_time())
                  : DDS::RETCODE_NOT_ENABLED;
}

void DataReaderForwarder::enable_with(UntypedDataReader_ptr untyped) {
  untyped_ = UntypedDataReader::_duplicate(untyped);
}

DDS::ReturnCode_t DataReaderForwarder::enable() {
  return untyped_ ? untyped_->enable() : DDS::RETCODE_NOT_ENABLED;
}

DDS::StatusCondition_ptr DataReaderForwarder::get_statuscondition() {
  return untyped_ ? untyped_->get_statuscondition() : nullptr;
}

DDS::StatusMask DataReaderForwarder::get_status_changes() {
  return untyped_ ? untyped_->get_status_changes() : 0;
}

DDS::InstanceHandle_t DataReaderForwarder::get_instance_handle() {
  return untyped_ ? untyped_->get_instance_handle() : DDS::HANDLE_NIL;
}

DDS::ReadCondition_ptr DataReaderForwarder::create_readcondition(
    DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
    DDS::InstanceStateMask instance_states) {
  return untyped_ ? untyped_->create_readcondition(sample_states, view_states, instance_states)
                  : nullptr;
}

DDS::QueryCondition_ptr DataReaderForwarder::create_querycondition(
    DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
    DDS::InstanceStateMask instance_states, const char* query_expression,
    const DDS::StringSeq& query_parameters) {
  return untyped_ ? untyped_->create_querycondition(sample_states, view_states, instance_states,
                                                    query_expression, query_parameters)
                  : nullptr;
}

DDS::ReturnCode_t DataReaderForwarder::delete_readcondition(DDS::ReadCondition_ptr a_condition) {
  return untyped_ ? untyped_->delete_readcondition(a_condition) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::delete_contained_entities() {
  return untyped_ ? untyped_->delete_contained_entities() : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::set_qos(const DDS::DataReaderQos& qos) {
  return untyped_ ? untyped_->set_qos(qos) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::get_qos(DDS::DataReaderQos& qos) {
  return untyped_ ? untyped_->get_qos(qos) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::set_listener(DDS::DataReaderListener_ptr a_listener,
                                                    DDS::StatusMask mask) {
  return untyped_ ? untyped_->set_listener(a_listener, mask) : DDS::RETCODE_NOT_ENABLED;
}

DDS::DataReaderListener_ptr DataReaderForwarder::get_listener() {
  return untyped_ ? untyped_->get_listener() : nullptr;
}

DDS::TopicDescription_ptr DataReaderForwarder::get_topicdescription() {
  return untyped_ ? untyped_->get_topicdescription() : nullptr;
}

DDS::Subscriber_ptr DataReaderForwarder::get_subscriber() {
  return untyped_ ? untyped_->get_subscriber() : nullptr;
}

DDS::ReturnCode_t DataReaderForwarder::get_sample_rejected_status(
    DDS::SampleRejectedStatus& status) {
  return untyped_ ? untyped_->get_sample_rejected_status(status) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::get_liveliness_changed_status(
    DDS::LivelinessChangedStatus& status) {
  return untyped_ ? untyped_->get_liveliness_changed_status(status) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::get_requested_deadline_missed_status(
    DDS::RequestedDeadlineMissedStatus& status) {
  return untyped_ ? untyped_->get_requested_deadline_missed_status(status)
                  : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::get_requested_incompatible_qos_status(
    DDS::RequestedIncompatibleQosStatus& status) {
  return untyped_ ? untyped_->get_requested_incompatible_qos_status(status)
                  : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::get_subscription_matched_status(
    DDS::SubscriptionMatchedStatus& status) {
  return untyped_ ? untyped_->get_subscription_matched_status(status) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::get_sample_lost_status(DDS::SampleLostStatus& status) {
  return untyped_ ? untyped_->get_sample_lost_status(status) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::wait_for_historical_data(const DDS::Duration_t& max_wait) {
  return untyped_ ? untyped_->wait_for_historical_data(max_wait) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::get_matched_publications(
    DDS::InstanceHandleSeq& publication_handles) {
  return untyped_ ? untyped_->get_matched_publications(publication_handles)
                  : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::get_matched_publication_data(
    DDS::PublicationBuiltinTopicData& publication_data, DDS::InstanceHandle_t publication_handle) {
  return untyped_ ? untyped_->get_matched_publication_data(publication_data, publication_handle)
                  : DDS::RETCODE_NOT_ENABLED;
}

CORBA::Boolean DataReaderForwarder::statistics_enabled() {
  return untyped_ ? untyped_->statistics_enabled() : false;
}

DDS::ReturnCode_t DataReaderForwarder::read_next_unread(void* message, bool& valid) {
  return untyped_ ? untyped_->read_next_unread(message, valid) : DDS::RETCODE_NOT_ENABLED;
}

DDS::ReturnCode_t DataReaderForwarder::drop_read_samples() {
  return untyped_ ? untyped_->drop_read_samples() : DDS::RETCODE_NOT_ENABLED;
}

CORBA::Long DataReaderForwarder::unread_count() {
  return untyped_ ? untyped_->unread_count() : 0;
}

void DataReaderForwarder::get_latency_stats(LatencyStatisticsSeq& stats) {
  if (untyped_) {
    untyped_->get_latency_stats(stats);
  } else {
    stats.length(0);
  }
}

void DataReaderForwarder::reset_latency_stats() {
  if (untyped_) {
    untyped_->reset_latency_stats();
  }
}

void DataReaderForwarder::statistics_enabled(CORBA::Boolean statistics_enabled) {
  if (untyped_) {
    untyped_->statistics_enabled(statistics_enabled);
  }
}

DDS::ReturnCode_t DataReaderForwarder::read_selected(SampleSelection selection, CORBA::Long room,
                                                     std::vector<void*>& samples,
                                                     DDS::SampleInfoSeq& info_seq) {
  if (!untyped_) {
    return DDS::RETCODE_NOT_ENABLED;
  }
  if (room > 0 &&
      (selection.max_samples == DDS::LENGTH_UNLIMITED || selection.max_samples > room)) {
    selection.max_samples = room;
  }
  return untyped_->read_samples(selection, samples, info_seq);
}

}  // namespace DCPS
}  // namespace OpenDDS
