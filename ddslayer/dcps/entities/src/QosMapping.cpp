/*
 * Translates DDS QoS structures into Cyclone QoS objects and checks history against resource
 * limits. Each to_cyclone creates a fresh dds_qos_t, passes it through one apply overload per
 * policy and returns it as an owning CycloneQos; the type of the policy picks the setter. The
 * check_consistency overloads are separate: to_cyclone does not call them, so a caller that wants
 * contradictions rejected must ask for the check itself. No state is shared between calls.
 */
#include "QosMapping.h"

#include "Times.h"

#include <vector>

namespace OpenDDS {
namespace DCPS {

namespace {

// Cyclone copies the bytes, so the DDS sequence need not outlive the call; a length of zero sets
// empty user data.
void apply(dds_qos_t* q, const DDS::UserDataQosPolicy& p) {
  dds_qset_userdata(q, p.value.get_buffer(), p.value.length());
}
void apply(dds_qos_t* q, const DDS::TopicDataQosPolicy& p) {
  dds_qset_topicdata(q, p.value.get_buffer(), p.value.length());
}
void apply(dds_qos_t* q, const DDS::GroupDataQosPolicy& p) {
  dds_qset_groupdata(q, p.value.get_buffer(), p.value.length());
}
void apply(dds_qos_t* q, const DDS::TransportPriorityQosPolicy& p) {
  dds_qset_transport_priority(q, p.value);
}
void apply(dds_qos_t* q, const DDS::LifespanQosPolicy& p) {
  dds_qset_lifespan(q, to_cyclone_duration(p.duration));
}
void apply(dds_qos_t* q, const DDS::DeadlineQosPolicy& p) {
  dds_qset_deadline(q, to_cyclone_duration(p.period));
}
void apply(dds_qos_t* q, const DDS::OwnershipStrengthQosPolicy& p) {
  dds_qset_ownership_strength(q, p.value);
}

// The cast holds because both enumerations list the durability kinds in the same order, from
// volatile to persistent; the other kind casts in these overloads rest on the same agreement.
void apply(dds_qos_t* q, const DDS::DurabilityQosPolicy& p) {
  dds_qset_durability(q, static_cast<dds_durability_kind_t>(p.kind));
}

void apply(dds_qos_t* q, const DDS::DurabilityServiceQosPolicy& p) {
  dds_qset_durability_service(q, to_cyclone_duration(p.service_cleanup_delay),
                              static_cast<dds_history_kind_t>(p.history_kind), p.history_depth,
                              p.max_samples, p.max_instances, p.max_samples_per_instance);
}

void apply(dds_qos_t* q, const DDS::LatencyBudgetQosPolicy& p) {
  dds_qset_latency_budget(q, to_cyclone_duration(p.duration));
}

void apply(dds_qos_t* q, const DDS::LivelinessQosPolicy& p) {
  dds_qset_liveliness(q, static_cast<dds_liveliness_kind_t>(p.kind),
                      to_cyclone_duration(p.lease_duration));
}

// The kind is chosen by name and not cast, so whatever is not RELIABLE becomes best effort. The
// blocking time is passed for both kinds.
void apply(dds_qos_t* q, const DDS::ReliabilityQosPolicy& p) {
  dds_qset_reliability(q,
                       p.kind == DDS::RELIABLE_RELIABILITY_QOS ? DDS_RELIABILITY_RELIABLE
                                                               : DDS_RELIABILITY_BEST_EFFORT,
                       to_cyclone_duration(p.max_blocking_time));
}

void apply(dds_qos_t* q, const DDS::DestinationOrderQosPolicy& p) {
  dds_qset_destination_order(q, static_cast<dds_destination_order_kind_t>(p.kind));
}

void apply(dds_qos_t* q, const DDS::HistoryQosPolicy& p) {
  dds_qset_history(q, static_cast<dds_history_kind_t>(p.kind), p.depth);
}

// LENGTH_UNLIMITED is -1 in both APIs, so unlimited values go through unchanged.
void apply(dds_qos_t* q, const DDS::ResourceLimitsQosPolicy& p) {
  dds_qset_resource_limits(q, p.max_samples, p.max_instances, p.max_samples_per_instance);
}

void apply(dds_qos_t* q, const DDS::OwnershipQosPolicy& p) {
  dds_qset_ownership(q, static_cast<dds_ownership_kind_t>(p.kind));
}

void apply(dds_qos_t* q, const DDS::TimeBasedFilterQosPolicy& p) {
  dds_qset_time_based_filter(q, to_cyclone_duration(p.minimum_separation));
}

void apply(dds_qos_t* q, const DDS::WriterDataLifecycleQosPolicy& p) {
  dds_qset_writer_data_lifecycle(q, p.autodispose_unregistered_instances);
}

void apply(dds_qos_t* q, const DDS::ReaderDataLifecycleQosPolicy& p) {
  dds_qset_reader_data_lifecycle(q, to_cyclone_duration(p.autopurge_nowriter_samples_delay),
                                 to_cyclone_duration(p.autopurge_disposed_samples_delay));
}

void apply(dds_qos_t* q, const DDS::PresentationQosPolicy& p) {
  dds_qset_presentation(q, static_cast<dds_presentation_access_scope_kind_t>(p.access_scope),
                        p.coherent_access, p.ordered_access);
}

void apply(dds_qos_t* q, const DDS::PartitionQosPolicy& p) {
  // Borrowed pointers into the DDS strings, gathered because Cyclone wants a plain array of C
  // strings. It copies them, so the vector may go when the function returns. No names gives a
  // count of zero, which stands for the default partition.
  std::vector<const char*> names;
  for (CORBA::ULong i = 0; i < p.name.length(); ++i) {
    names.push_back(p.name[i].in());
  }
  dds_qset_partition(q, static_cast<uint32_t>(names.size()), names.data());
}

// Sets a list holding just XCDR2, whatever representation the DDS QoS names; the id is copied, so
// a local is enough.
void apply_xcdr2(dds_qos_t* q) {
  const dds_data_representation_id_t xcdr2 = DDS_DATA_REPRESENTATION_XCDR2;
  dds_qset_data_representation(q, 1, &xcdr2);
}

CycloneQos make() {
  return CycloneQos(dds_create_qos());
}

// True when a KEEP_LAST history cannot work within its limits: depth 10 with
// max_samples_per_instance 5 gives true, and so does depth 0 under any limits. KEEP_ALL gives
// false because its depth has no meaning.
bool keeps_more_than_it_may(const DDS::HistoryQosPolicy& history,
                            const DDS::ResourceLimitsQosPolicy& limits) {
  // LENGTH_UNLIMITED is negative, so without this test each positive depth would count as above
  // the limit.
  const bool limited = limits.max_samples_per_instance != DDS::LENGTH_UNLIMITED;
  return history.kind == DDS::KEEP_LAST_HISTORY_QOS &&
         (history.depth <= 0 || (limited && history.depth > limits.max_samples_per_instance));
}

// Compares the two only when both are finite: max_samples 10 with max_samples_per_instance 20
// contradicts, as one instance could never reach its allowance; 20 with 20 is accepted.
bool limits_contradict(const DDS::ResourceLimitsQosPolicy& limits) {
  return limits.max_samples != DDS::LENGTH_UNLIMITED &&
         limits.max_samples_per_instance != DDS::LENGTH_UNLIMITED &&
         limits.max_samples < limits.max_samples_per_instance;
}

// Works for writer, reader and topic QoS alike, since each has history and resource_limits fields;
// the first contradiction found settles the result.
template <typename Qos>
DDS::ReturnCode_t check_history_and_limits(const Qos& qos) {
  return keeps_more_than_it_may(qos.history, qos.resource_limits) ||
                 limits_contradict(qos.resource_limits)
             ? DDS::RETCODE_INCONSISTENT_POLICY
             : DDS::RETCODE_OK;
}

/// The policies topics, writers and readers all carry (each sets its own
/// field of the Cyclone QoS, so the order does not matter).
template <typename Qos>
void apply_data_policies(dds_qos_t* c, const Qos& qos) {
  apply(c, qos.durability);
  apply(c, qos.deadline);
  apply(c, qos.latency_budget);
  apply(c, qos.liveliness);
  apply(c, qos.reliability);
  apply(c, qos.destination_order);
  apply(c, qos.history);
  apply(c, qos.resource_limits);
  apply(c, qos.ownership);
}

/// The policies topics and writers carry and readers do not.
template <typename Qos>
void apply_offered_policies(dds_qos_t* c, const Qos& qos) {
  apply(c, qos.durability_service);
  apply(c, qos.transport_priority);
  apply(c, qos.lifespan);
}

/// Publishers and subscribers carry the same three policies.
template <typename GroupQos>
CycloneQos group_to_cyclone(const GroupQos& qos) {
  CycloneQos q = make();
  apply(q.get(), qos.presentation);
  apply(q.get(), qos.partition);
  apply(q.get(), qos.group_data);
  return q;
}

}  // namespace

CycloneQos to_cyclone(const DDS::DomainParticipantQos& qos) {
  CycloneQos q = make();
  apply(q.get(), qos.user_data);
  return q;
}

CycloneQos to_cyclone(const DDS::TopicQos& qos) {
  CycloneQos q = make();
  dds_qos_t* c = q.get();
  apply(c, qos.topic_data);
  apply_data_policies(c, qos);
  apply_offered_policies(c, qos);
  apply_xcdr2(c);
  return q;
}

CycloneQos to_cyclone(const DDS::PublisherQos& qos) {
  return group_to_cyclone(qos);
}

CycloneQos to_cyclone(const DDS::SubscriberQos& qos) {
  return group_to_cyclone(qos);
}

CycloneQos to_cyclone(const DDS::DataWriterQos& qos) {
  CycloneQos q = make();
  dds_qos_t* c = q.get();
  apply_data_policies(c, qos);
  apply_offered_policies(c, qos);
  apply(c, qos.user_data);
  apply(c, qos.ownership_strength);
  apply(c, qos.writer_data_lifecycle);
  apply_xcdr2(c);
  return q;
}

// Leaves out the offered policies, such as lifespan and transport priority, because a DDS reader
// QoS has no such fields.
CycloneQos to_cyclone(const DDS::DataReaderQos& qos) {
  CycloneQos q = make();
  dds_qos_t* c = q.get();
  apply_data_policies(c, qos);
  apply(c, qos.user_data);
  apply(c, qos.time_based_filter);
  apply(c, qos.reader_data_lifecycle);
  apply_xcdr2(c);
  return q;
}

DDS::ReturnCode_t check_consistency(const DDS::DataWriterQos& qos) {
  return check_history_and_limits(qos);
}
DDS::ReturnCode_t check_consistency(const DDS::DataReaderQos& qos) {
  return check_history_and_limits(qos);
}
DDS::ReturnCode_t check_consistency(const DDS::TopicQos& qos) {
  return check_history_and_limits(qos);
}

}  // namespace DCPS
}  // namespace OpenDDS
