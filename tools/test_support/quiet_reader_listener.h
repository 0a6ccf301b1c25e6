/*
 * Supplies an empty body for each callback of the OpenDDS data reader listener interface, so a
 * derived class can be instantiated after overriding just some of them. LocalObject makes it an
 * object implemented within this process, with the reference counting that listeners need.
 */
#ifndef TEST_SUPPORT_QUIET_READER_LISTENER_H
#define TEST_SUPPORT_QUIET_READER_LISTENER_H

#include "dds/DCPS/LocalObject.h"
#include "dds/DdsDcpsSubscriptionC.h"

/// A data reader listener that does nothing on any status: a test or a
/// benchmark overrides the ones it watches.
class QuietReaderListener : public OpenDDS::DCPS::LocalObject<DDS::DataReaderListener> {
 public:
  void on_requested_deadline_missed(DDS::DataReader_ptr,
                                    const DDS::RequestedDeadlineMissedStatus&) override {}
  void on_requested_incompatible_qos(DDS::DataReader_ptr,
                                     const DDS::RequestedIncompatibleQosStatus&) override {}
  void on_sample_rejected(DDS::DataReader_ptr, const DDS::SampleRejectedStatus&) override {}
  void on_liveliness_changed(DDS::DataReader_ptr, const DDS::LivelinessChangedStatus&) override {}
  // Takes nothing from the reader: an override has to fetch the samples itself.
  void on_data_available(DDS::DataReader_ptr) override {}
  void on_subscription_matched(DDS::DataReader_ptr,
                               const DDS::SubscriptionMatchedStatus&) override {}
  void on_sample_lost(DDS::DataReader_ptr, const DDS::SampleLostStatus&) override {}
};

#endif
