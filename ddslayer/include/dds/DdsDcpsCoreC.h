#ifndef DDSLAYER_DDS_DDSDCPSCOREC_H
#define DDSLAYER_DDS_DDSDCPSCOREC_H

// The plain DDS types: times, handles, return codes, state masks, the QoS
// policies with their DDS defaults, statuses, sample infos and the data of
// the built-in topics.

#include "dds/DCPS/DataRepresentation.h"
#include "tao/Basic_Types.h"
#include "tao/CORBA_String.h"
#include "tao/Seq_Out_T.h"
#include "tao/Unbounded_Value_Sequence_T.h"

namespace DDS {

typedef CORBA::Long DomainId_t;
typedef CORBA::Long InstanceHandle_t;
typedef CORBA::Long ReturnCode_t;
typedef CORBA::Long QosPolicyId_t;

const InstanceHandle_t HANDLE_NIL = 0;
const CORBA::Long LENGTH_UNLIMITED = -1;

const ReturnCode_t RETCODE_OK = 0;
const ReturnCode_t RETCODE_ERROR = 1;
const ReturnCode_t RETCODE_UNSUPPORTED = 2;
const ReturnCode_t RETCODE_BAD_PARAMETER = 3;
const ReturnCode_t RETCODE_PRECONDITION_NOT_MET = 4;
const ReturnCode_t RETCODE_OUT_OF_RESOURCES = 5;
const ReturnCode_t RETCODE_NOT_ENABLED = 6;
const ReturnCode_t RETCODE_IMMUTABLE_POLICY = 7;
const ReturnCode_t RETCODE_INCONSISTENT_POLICY = 8;
const ReturnCode_t RETCODE_ALREADY_DELETED = 9;
const ReturnCode_t RETCODE_TIMEOUT = 10;
const ReturnCode_t RETCODE_NO_DATA = 11;
const ReturnCode_t RETCODE_ILLEGAL_OPERATION = 12;

struct Duration_t {
  CORBA::Long sec;
  CORBA::ULong nanosec;
};

struct Time_t {
  CORBA::Long sec;
  CORBA::ULong nanosec;
};

const CORBA::Long DURATION_INFINITE_SEC = 0x7fffffff;
const CORBA::ULong DURATION_INFINITE_NSEC = 0x7fffffff;
const CORBA::Long DURATION_ZERO_SEC = 0;
const CORBA::ULong DURATION_ZERO_NSEC = 0;
const CORBA::Long TIME_INVALID_SEC = -1;
const CORBA::ULong TIME_INVALID_NSEC = 0xffffffff;

typedef TAO::unbounded_value_sequence<CORBA::Octet> OctetSeq;
typedef TAO_Seq_Var_T<OctetSeq> OctetSeq_var;
typedef TAO_Seq_Out_T<OctetSeq> OctetSeq_out;
typedef TAO::unbounded_value_sequence<CORBA::String_var> StringSeq;
typedef TAO::unbounded_value_sequence<InstanceHandle_t> InstanceHandleSeq;

// Statuses, one bit each.
typedef CORBA::ULong StatusKind;
typedef CORBA::ULong StatusMask;
const StatusKind INCONSISTENT_TOPIC_STATUS = 0x0001 << 0;
const StatusKind OFFERED_DEADLINE_MISSED_STATUS = 0x0001 << 1;
const StatusKind REQUESTED_DEADLINE_MISSED_STATUS = 0x0001 << 2;
const StatusKind OFFERED_INCOMPATIBLE_QOS_STATUS = 0x0001 << 5;
const StatusKind REQUESTED_INCOMPATIBLE_QOS_STATUS = 0x0001 << 6;
const StatusKind SAMPLE_LOST_STATUS = 0x0001 << 7;
const StatusKind SAMPLE_REJECTED_STATUS = 0x0001 << 8;
const StatusKind DATA_ON_READERS_STATUS = 0x0001 << 9;
const StatusKind DATA_AVAILABLE_STATUS = 0x0001 << 10;
const StatusKind LIVELINESS_LOST_STATUS = 0x0001 << 11;
const StatusKind LIVELINESS_CHANGED_STATUS = 0x0001 << 12;
const StatusKind PUBLICATION_MATCHED_STATUS = 0x0001 << 13;
const StatusKind SUBSCRIPTION_MATCHED_STATUS = 0x0001 << 14;

// Sample, view and instance states.
typedef CORBA::ULong SampleStateKind;
typedef CORBA::ULong SampleStateMask;
const SampleStateKind READ_SAMPLE_STATE = 0x0001 << 0;
const SampleStateKind NOT_READ_SAMPLE_STATE = 0x0001 << 1;
const SampleStateMask ANY_SAMPLE_STATE = 0xffff;

typedef CORBA::ULong ViewStateKind;
typedef CORBA::ULong ViewStateMask;
const ViewStateKind NEW_VIEW_STATE = 0x0001 << 0;
const ViewStateKind NOT_NEW_VIEW_STATE = 0x0001 << 1;
const ViewStateMask ANY_VIEW_STATE = 0xffff;

typedef CORBA::ULong InstanceStateKind;
typedef CORBA::ULong InstanceStateMask;
const InstanceStateKind ALIVE_INSTANCE_STATE = 0x0001 << 0;
const InstanceStateKind NOT_ALIVE_DISPOSED_INSTANCE_STATE = 0x0001 << 1;
const InstanceStateKind NOT_ALIVE_NO_WRITERS_INSTANCE_STATE = 0x0001 << 2;
const InstanceStateMask NOT_ALIVE_INSTANCE_STATE = 0x006;
const InstanceStateMask ANY_INSTANCE_STATE = 0xffff;

struct SampleInfo {
  SampleStateKind sample_state;
  ViewStateKind view_state;
  InstanceStateKind instance_state;
  Time_t source_timestamp;
  InstanceHandle_t instance_handle;
  InstanceHandle_t publication_handle;
  CORBA::Long disposed_generation_count;
  CORBA::Long no_writers_generation_count;
  CORBA::Long sample_rank;
  CORBA::Long generation_rank;
  CORBA::Long absolute_generation_rank;
  CORBA::Boolean valid_data;
};
typedef TAO::unbounded_value_sequence<SampleInfo> SampleInfoSeq;

// QoS policy ids, as statuses and incompatibility reports name them.
const QosPolicyId_t INVALID_QOS_POLICY_ID = 0;
const QosPolicyId_t USERDATA_QOS_POLICY_ID = 1;
const QosPolicyId_t DURABILITY_QOS_POLICY_ID = 2;
const QosPolicyId_t PRESENTATION_QOS_POLICY_ID = 3;
const QosPolicyId_t DEADLINE_QOS_POLICY_ID = 4;
const QosPolicyId_t LATENCYBUDGET_QOS_POLICY_ID = 5;
const QosPolicyId_t OWNERSHIP_QOS_POLICY_ID = 6;
const QosPolicyId_t OWNERSHIPSTRENGTH_QOS_POLICY_ID = 7;
const QosPolicyId_t LIVELINESS_QOS_POLICY_ID = 8;
const QosPolicyId_t TIMEBASEDFILTER_QOS_POLICY_ID = 9;
const QosPolicyId_t PARTITION_QOS_POLICY_ID = 10;
const QosPolicyId_t RELIABILITY_QOS_POLICY_ID = 11;
const QosPolicyId_t DESTINATIONORDER_QOS_POLICY_ID = 12;
const QosPolicyId_t HISTORY_QOS_POLICY_ID = 13;
const QosPolicyId_t RESOURCELIMITS_QOS_POLICY_ID = 14;
const QosPolicyId_t ENTITYFACTORY_QOS_POLICY_ID = 15;
const QosPolicyId_t WRITERDATALIFECYCLE_QOS_POLICY_ID = 16;
const QosPolicyId_t READERDATALIFECYCLE_QOS_POLICY_ID = 17;
const QosPolicyId_t TOPICDATA_QOS_POLICY_ID = 18;
const QosPolicyId_t GROUPDATA_QOS_POLICY_ID = 19;
const QosPolicyId_t TRANSPORTPRIORITY_QOS_POLICY_ID = 20;
const QosPolicyId_t LIFESPAN_QOS_POLICY_ID = 21;
const QosPolicyId_t DURABILITYSERVICE_QOS_POLICY_ID = 22;
const QosPolicyId_t DATA_REPRESENTATION_QOS_POLICY_ID = 23;
const QosPolicyId_t TYPE_CONSISTENCY_ENFORCEMENT_QOS_POLICY_ID = 24;

// QoS policies; each member starts at its DDS default.
const Duration_t DURATION_INFINITE = {DURATION_INFINITE_SEC, DURATION_INFINITE_NSEC};
const Duration_t DURATION_ZERO = {DURATION_ZERO_SEC, DURATION_ZERO_NSEC};

struct UserDataQosPolicy {
  OctetSeq value;
};

struct TopicDataQosPolicy {
  OctetSeq value;
};

struct GroupDataQosPolicy {
  OctetSeq value;
};

struct TransportPriorityQosPolicy {
  CORBA::Long value = 0;
};

struct LifespanQosPolicy {
  Duration_t duration = DURATION_INFINITE;
};

enum DurabilityQosPolicyKind {
  VOLATILE_DURABILITY_QOS,
  TRANSIENT_LOCAL_DURABILITY_QOS,
  TRANSIENT_DURABILITY_QOS,
  PERSISTENT_DURABILITY_QOS
};

struct DurabilityQosPolicy {
  DurabilityQosPolicyKind kind = VOLATILE_DURABILITY_QOS;
};

enum PresentationQosPolicyAccessScopeKind {
  INSTANCE_PRESENTATION_QOS,
  TOPIC_PRESENTATION_QOS,
  GROUP_PRESENTATION_QOS
};

struct PresentationQosPolicy {
  PresentationQosPolicyAccessScopeKind access_scope = INSTANCE_PRESENTATION_QOS;
  CORBA::Boolean coherent_access = false;
  CORBA::Boolean ordered_access = false;
};

struct DeadlineQosPolicy {
  Duration_t period = DURATION_INFINITE;
};

struct LatencyBudgetQosPolicy {
  Duration_t duration = DURATION_ZERO;
};

enum OwnershipQosPolicyKind { SHARED_OWNERSHIP_QOS, EXCLUSIVE_OWNERSHIP_QOS };

struct OwnershipQosPolicy {
  OwnershipQosPolicyKind kind = SHARED_OWNERSHIP_QOS;
};

struct OwnershipStrengthQosPolicy {
  CORBA::Long value = 0;
};

enum LivelinessQosPolicyKind {
  AUTOMATIC_LIVELINESS_QOS,
  MANUAL_BY_PARTICIPANT_LIVELINESS_QOS,
  MANUAL_BY_TOPIC_LIVELINESS_QOS
};

struct LivelinessQosPolicy {
  LivelinessQosPolicyKind kind = AUTOMATIC_LIVELINESS_QOS;
  Duration_t lease_duration = DURATION_INFINITE;
};

struct TimeBasedFilterQosPolicy {
  Duration_t minimum_separation = DURATION_ZERO;
};

struct PartitionQosPolicy {
  StringSeq name;
};

enum ReliabilityQosPolicyKind { BEST_EFFORT_RELIABILITY_QOS, RELIABLE_RELIABILITY_QOS };

/// Readers and topics default to best effort; writers to reliable (their
/// QoS says so). A blocked reliable write waits at most max_blocking_time.
struct ReliabilityQosPolicy {
  ReliabilityQosPolicyKind kind = BEST_EFFORT_RELIABILITY_QOS;
  Duration_t max_blocking_time = {0, 100000000};
};

enum DestinationOrderQosPolicyKind {
  BY_RECEPTION_TIMESTAMP_DESTINATIONORDER_QOS,
  BY_SOURCE_TIMESTAMP_DESTINATIONORDER_QOS
};

struct DestinationOrderQosPolicy {
  DestinationOrderQosPolicyKind kind = BY_RECEPTION_TIMESTAMP_DESTINATIONORDER_QOS;
};

enum HistoryQosPolicyKind { KEEP_LAST_HISTORY_QOS, KEEP_ALL_HISTORY_QOS };

struct HistoryQosPolicy {
  HistoryQosPolicyKind kind = KEEP_LAST_HISTORY_QOS;
  CORBA::Long depth = 1;
};

struct ResourceLimitsQosPolicy {
  CORBA::Long max_samples = LENGTH_UNLIMITED;
  CORBA::Long max_instances = LENGTH_UNLIMITED;
  CORBA::Long max_samples_per_instance = LENGTH_UNLIMITED;
};

struct DurabilityServiceQosPolicy {
  Duration_t service_cleanup_delay = DURATION_ZERO;
  HistoryQosPolicyKind history_kind = KEEP_LAST_HISTORY_QOS;
  CORBA::Long history_depth = 1;
  CORBA::Long max_samples = LENGTH_UNLIMITED;
  CORBA::Long max_instances = LENGTH_UNLIMITED;
  CORBA::Long max_samples_per_instance = LENGTH_UNLIMITED;
};

struct EntityFactoryQosPolicy {
  CORBA::Boolean autoenable_created_entities = true;
};

struct WriterDataLifecycleQosPolicy {
  CORBA::Boolean autodispose_unregistered_instances = true;
};

struct ReaderDataLifecycleQosPolicy {
  Duration_t autopurge_nowriter_samples_delay = DURATION_INFINITE;
  Duration_t autopurge_disposed_samples_delay = DURATION_INFINITE;
};

/// The representations an endpoint offers or accepts, preferred first;
/// empty means XCDR.
struct DataRepresentationQosPolicy {
  DataRepresentationIdSeq value;
};

enum TypeConsistencyKind { DISALLOW_TYPE_COERCION, ALLOW_TYPE_COERCION };

struct TypeConsistencyEnforcementQosPolicy {
  TypeConsistencyKind kind = ALLOW_TYPE_COERCION;
  CORBA::Boolean ignore_sequence_bounds = true;
  CORBA::Boolean ignore_string_bounds = true;
  CORBA::Boolean ignore_member_names = false;
  CORBA::Boolean prevent_type_widening = false;
  CORBA::Boolean force_type_validation = false;
};

// QoS of each entity kind.
struct DomainParticipantFactoryQos {
  EntityFactoryQosPolicy entity_factory;
};

struct DomainParticipantQos {
  UserDataQosPolicy user_data;
  EntityFactoryQosPolicy entity_factory;
};

struct TopicQos {
  TopicDataQosPolicy topic_data;
  DurabilityQosPolicy durability;
  DurabilityServiceQosPolicy durability_service;
  DeadlineQosPolicy deadline;
  LatencyBudgetQosPolicy latency_budget;
  LivelinessQosPolicy liveliness;
  ReliabilityQosPolicy reliability;
  DestinationOrderQosPolicy destination_order;
  HistoryQosPolicy history;
  ResourceLimitsQosPolicy resource_limits;
  TransportPriorityQosPolicy transport_priority;
  LifespanQosPolicy lifespan;
  OwnershipQosPolicy ownership;
  DataRepresentationQosPolicy representation;
};

struct DataWriterQos {
  DurabilityQosPolicy durability;
  DurabilityServiceQosPolicy durability_service;
  DeadlineQosPolicy deadline;
  LatencyBudgetQosPolicy latency_budget;
  LivelinessQosPolicy liveliness;
  ReliabilityQosPolicy reliability = {RELIABLE_RELIABILITY_QOS, {0, 100000000}};
  DestinationOrderQosPolicy destination_order;
  HistoryQosPolicy history;
  ResourceLimitsQosPolicy resource_limits;
  TransportPriorityQosPolicy transport_priority;
  LifespanQosPolicy lifespan;
  UserDataQosPolicy user_data;
  OwnershipQosPolicy ownership;
  OwnershipStrengthQosPolicy ownership_strength;
  WriterDataLifecycleQosPolicy writer_data_lifecycle;
  DataRepresentationQosPolicy representation;
};

struct PublisherQos {
  PresentationQosPolicy presentation;
  PartitionQosPolicy partition;
  GroupDataQosPolicy group_data;
  EntityFactoryQosPolicy entity_factory;
};

struct DataReaderQos {
  DurabilityQosPolicy durability;
  DeadlineQosPolicy deadline;
  LatencyBudgetQosPolicy latency_budget;
  LivelinessQosPolicy liveliness;
  ReliabilityQosPolicy reliability;
  DestinationOrderQosPolicy destination_order;
  HistoryQosPolicy history;
  ResourceLimitsQosPolicy resource_limits;
  UserDataQosPolicy user_data;
  OwnershipQosPolicy ownership;
  TimeBasedFilterQosPolicy time_based_filter;
  ReaderDataLifecycleQosPolicy reader_data_lifecycle;
  DataRepresentationQosPolicy representation;
  TypeConsistencyEnforcementQosPolicy type_consistency;
};

struct SubscriberQos {
  PresentationQosPolicy presentation;
  PartitionQosPolicy partition;
  GroupDataQosPolicy group_data;
  EntityFactoryQosPolicy entity_factory;
};

// Communication statuses.
struct InconsistentTopicStatus {
  CORBA::Long total_count;
  CORBA::Long total_count_change;
};

struct SampleLostStatus {
  CORBA::Long total_count;
  CORBA::Long total_count_change;
};

enum SampleRejectedStatusKind {
  NOT_REJECTED,
  REJECTED_BY_INSTANCES_LIMIT,
  REJECTED_BY_SAMPLES_LIMIT,
  REJECTED_BY_SAMPLES_PER_INSTANCE_LIMIT
};

struct SampleRejectedStatus {
  CORBA::Long total_count;
  CORBA::Long total_count_change;
  SampleRejectedStatusKind last_reason;
  InstanceHandle_t last_instance_handle;
};

struct LivelinessLostStatus {
  CORBA::Long total_count;
  CORBA::Long total_count_change;
};

struct LivelinessChangedStatus {
  CORBA::Long alive_count;
  CORBA::Long not_alive_count;
  CORBA::Long alive_count_change;
  CORBA::Long not_alive_count_change;
  InstanceHandle_t last_publication_handle;
};

struct OfferedDeadlineMissedStatus {
  CORBA::Long total_count;
  CORBA::Long total_count_change;
  InstanceHandle_t last_instance_handle;
};

struct RequestedDeadlineMissedStatus {
  CORBA::Long total_count;
  CORBA::Long total_count_change;
  InstanceHandle_t last_instance_handle;
};

struct QosPolicyCount {
  QosPolicyId_t policy_id;
  CORBA::Long count;
};
typedef TAO::unbounded_value_sequence<QosPolicyCount> QosPolicyCountSeq;

struct OfferedIncompatibleQosStatus {
  CORBA::Long total_count;
  CORBA::Long total_count_change;
  QosPolicyId_t last_policy_id;
  QosPolicyCountSeq policies;
};

struct RequestedIncompatibleQosStatus {
  CORBA::Long total_count;
  CORBA::Long total_count_change;
  QosPolicyId_t last_policy_id;
  QosPolicyCountSeq policies;
};

struct PublicationMatchedStatus {
  CORBA::Long total_count;
  CORBA::Long total_count_change;
  CORBA::Long current_count;
  CORBA::Long current_count_change;
  InstanceHandle_t last_subscription_handle;
};

struct SubscriptionMatchedStatus {
  CORBA::Long total_count;
  CORBA::Long total_count_change;
  CORBA::Long current_count;
  CORBA::Long current_count_change;
  InstanceHandle_t last_publication_handle;
};

// Data of the built-in topics that describe matched endpoints.
struct BuiltinTopicKey_t {
  CORBA::Octet value[16];
};

struct PublicationBuiltinTopicData {
  BuiltinTopicKey_t key;
  BuiltinTopicKey_t participant_key;
  CORBA::String_var topic_name;
  CORBA::String_var type_name;
  DurabilityQosPolicy durability;
  DurabilityServiceQosPolicy durability_service;
  DeadlineQosPolicy deadline;
  LatencyBudgetQosPolicy latency_budget;
  LivelinessQosPolicy liveliness;
  ReliabilityQosPolicy reliability;
  LifespanQosPolicy lifespan;
  UserDataQosPolicy user_data;
  OwnershipQosPolicy ownership;
  OwnershipStrengthQosPolicy ownership_strength;
  DestinationOrderQosPolicy destination_order;
  PresentationQosPolicy presentation;
  PartitionQosPolicy partition;
  TopicDataQosPolicy topic_data;
  GroupDataQosPolicy group_data;
  DataRepresentationQosPolicy representation;
};

struct SubscriptionBuiltinTopicData {
  BuiltinTopicKey_t key;
  BuiltinTopicKey_t participant_key;
  CORBA::String_var topic_name;
  CORBA::String_var type_name;
  DurabilityQosPolicy durability;
  DeadlineQosPolicy deadline;
  LatencyBudgetQosPolicy latency_budget;
  LivelinessQosPolicy liveliness;
  ReliabilityQosPolicy reliability;
  OwnershipQosPolicy ownership;
  DestinationOrderQosPolicy destination_order;
  UserDataQosPolicy user_data;
  TimeBasedFilterQosPolicy time_based_filter;
  PresentationQosPolicy presentation;
  PartitionQosPolicy partition;
  TopicDataQosPolicy topic_data;
  GroupDataQosPolicy group_data;
  DataRepresentationQosPolicy representation;
  TypeConsistencyEnforcementQosPolicy type_consistency;
};

}  // namespace DDS

#endif
