#include "Listeners.h"

#include "StatusConversion.h"
#include "dds/DCPS/DataReaderImpl.h"
#include "dds/DCPS/DataWriterImpl.h"

namespace OpenDDS {
namespace DCPS {

namespace {

// Each callback runs on a Cyclone thread: it takes its own reference to
// the program's listener, so that set_listener may replace it meanwhile.
DataWriterImpl* writer_of(void* arg) {
  return static_cast<DataWriterImpl*>(arg);
}
DataReaderImpl* reader_of(void* arg) {
  return static_cast<DataReaderImpl*>(arg);
}

void on_publication_matched(dds_entity_t, const dds_publication_matched_status_t s, void* arg) {
  DDS::DataWriterListener_var l = writer_of(arg)->listener_for(DDS::PUBLICATION_MATCHED_STATUS);
  if (l.in()) l->on_publication_matched(writer_of(arg)->front(), to_dds(s));
}

void on_offered_incompatible_qos(dds_entity_t, const dds_offered_incompatible_qos_status_t s,
                                 void* arg) {
  DDS::DataWriterListener_var l =
      writer_of(arg)->listener_for(DDS::OFFERED_INCOMPATIBLE_QOS_STATUS);
  if (l.in()) l->on_offered_incompatible_qos(writer_of(arg)->front(), to_dds(s));
}

void on_offered_deadline_missed(dds_entity_t, const dds_offered_deadline_missed_status_t s,
                                void* arg) {
  DDS::DataWriterListener_var l = writer_of(arg)->listener_for(DDS::OFFERED_DEADLINE_MISSED_STATUS);
  if (l.in()) l->on_offered_deadline_missed(writer_of(arg)->front(), to_dds(s));
}

void on_liveliness_lost(dds_entity_t, const dds_liveliness_lost_status_t s, void* arg) {
  DDS::DataWriterListener_var l = writer_of(arg)->listener_for(DDS::LIVELINESS_LOST_STATUS);
  if (l.in()) l->on_liveliness_lost(writer_of(arg)->front(), to_dds(s));
}

void on_data_available(dds_entity_t, void* arg) {
  DDS::DataReaderListener_var l = reader_of(arg)->listener_for(DDS::DATA_AVAILABLE_STATUS);
  if (l.in()) l->on_data_available(reader_of(arg)->front());
}

void on_subscription_matched(dds_entity_t, const dds_subscription_matched_status_t s, void* arg) {
  DDS::DataReaderListener_var l = reader_of(arg)->listener_for(DDS::SUBSCRIPTION_MATCHED_STATUS);
  if (l.in()) l->on_subscription_matched(reader_of(arg)->front(), to_dds(s));
}

void on_requested_incompatible_qos(dds_entity_t, const dds_requested_incompatible_qos_status_t s,
                                   void* arg) {
  DDS::DataReaderListener_var l =
      reader_of(arg)->listener_for(DDS::REQUESTED_INCOMPATIBLE_QOS_STATUS);
  if (l.in()) l->on_requested_incompatible_qos(reader_of(arg)->front(), to_dds(s));
}

void on_requested_deadline_missed(dds_entity_t, const dds_requested_deadline_missed_status_t s,
                                  void* arg) {
  DDS::DataReaderListener_var l =
      reader_of(arg)->listener_for(DDS::REQUESTED_DEADLINE_MISSED_STATUS);
  if (l.in()) l->on_requested_deadline_missed(reader_of(arg)->front(), to_dds(s));
}

void on_liveliness_changed(dds_entity_t, const dds_liveliness_changed_status_t s, void* arg) {
  DDS::DataReaderListener_var l = reader_of(arg)->listener_for(DDS::LIVELINESS_CHANGED_STATUS);
  if (l.in()) l->on_liveliness_changed(reader_of(arg)->front(), to_dds(s));
}

void on_sample_lost(dds_entity_t, const dds_sample_lost_status_t s, void* arg) {
  DDS::DataReaderListener_var l = reader_of(arg)->listener_for(DDS::SAMPLE_LOST_STATUS);
  if (l.in()) l->on_sample_lost(reader_of(arg)->front(), to_dds(s));
}

void on_sample_rejected(dds_entity_t, const dds_sample_rejected_status_t s, void* arg) {
  DDS::DataReaderListener_var l = reader_of(arg)->listener_for(DDS::SAMPLE_REJECTED_STATUS);
  if (l.in()) l->on_sample_rejected(reader_of(arg)->front(), to_dds(s));
}

}  // namespace

dds_listener_t* make_cyclone_listener(DataWriterImpl* writer, DDS::StatusMask mask) {
  dds_listener_t* l = dds_create_listener(writer);
  if (mask & DDS::PUBLICATION_MATCHED_STATUS)
    dds_lset_publication_matched(l, on_publication_matched);
  if (mask & DDS::OFFERED_INCOMPATIBLE_QOS_STATUS)
    dds_lset_offered_incompatible_qos(l, on_offered_incompatible_qos);
  if (mask & DDS::OFFERED_DEADLINE_MISSED_STATUS)
    dds_lset_offered_deadline_missed(l, on_offered_deadline_missed);
  if (mask & DDS::LIVELINESS_LOST_STATUS) dds_lset_liveliness_lost(l, on_liveliness_lost);
  return l;
}

dds_listener_t* make_cyclone_listener(DataReaderImpl* reader, DDS::StatusMask mask) {
  dds_listener_t* l = dds_create_listener(reader);
  if (mask & DDS::DATA_AVAILABLE_STATUS) dds_lset_data_available(l, on_data_available);
  if (mask & DDS::SUBSCRIPTION_MATCHED_STATUS)
    dds_lset_subscription_matched(l, on_subscription_matched);
  if (mask & DDS::REQUESTED_INCOMPATIBLE_QOS_STATUS)
    dds_lset_requested_incompatible_qos(l, on_requested_incompatible_qos);
  if (mask & DDS::REQUESTED_DEADLINE_MISSED_STATUS)
    dds_lset_requested_deadline_missed(l, on_requested_deadline_missed);
  if (mask & DDS::LIVELINESS_CHANGED_STATUS) dds_lset_liveliness_changed(l, on_liveliness_changed);
  if (mask & DDS::SAMPLE_LOST_STATUS) dds_lset_sample_lost(l, on_sample_lost);
  if (mask & DDS::SAMPLE_REJECTED_STATUS) dds_lset_sample_rejected(l, on_sample_rejected);
  return l;
}

}  // namespace DCPS
}  // namespace OpenDDS
