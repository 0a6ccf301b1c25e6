/*
 * Builds the four key tables that translate the text of a QoS section into DDS policy fields. Most
 * setters come from ConfigValues.h; three are made here for what those do not express: one part of
 * a duration, a limit with a gap at zero, and a list of partitions. Writer and reader tables come
 * from one template, publisher and subscriber tables from another. A setter checks only its own
 * value, so combinations of policies are not compared here.
 */
#include "QosKeys.h"

#include <limits>

namespace OpenDDS {
namespace FaceTSS {
namespace {

template <typename Kind>
using Words = std::vector<std::pair<std::string, Kind>>;

// These lists are filled at static initialisation and copied into the setters when a table is
// built, so a table must not be asked for by another file's static initialiser, which may run
// earlier.
const Words<DDS::ReliabilityQosPolicyKind> kReliability = {
    {"RELIABLE", DDS::RELIABLE_RELIABILITY_QOS}, {"BEST_EFFORT", DDS::BEST_EFFORT_RELIABILITY_QOS}};
const Words<DDS::DurabilityQosPolicyKind> kDurability = {
    {"VOLATILE", DDS::VOLATILE_DURABILITY_QOS},
    {"TRANSIENT_LOCAL", DDS::TRANSIENT_LOCAL_DURABILITY_QOS},
    {"TRANSIENT", DDS::TRANSIENT_DURABILITY_QOS},
    {"PERSISTENT", DDS::PERSISTENT_DURABILITY_QOS}};
const Words<DDS::HistoryQosPolicyKind> kHistory = {{"KEEP_LAST", DDS::KEEP_LAST_HISTORY_QOS},
                                                   {"KEEP_ALL", DDS::KEEP_ALL_HISTORY_QOS}};
const Words<DDS::LivelinessQosPolicyKind> kLiveliness = {
    {"AUTOMATIC", DDS::AUTOMATIC_LIVELINESS_QOS},
    {"MANUAL_BY_PARTICIPANT", DDS::MANUAL_BY_PARTICIPANT_LIVELINESS_QOS},
    {"MANUAL_BY_TOPIC", DDS::MANUAL_BY_TOPIC_LIVELINESS_QOS}};
const Words<DDS::OwnershipQosPolicyKind> kOwnership = {{"SHARED", DDS::SHARED_OWNERSHIP_QOS},
                                                       {"EXCLUSIVE", DDS::EXCLUSIVE_OWNERSHIP_QOS}};
const Words<DDS::PresentationQosPolicyAccessScopeKind> kAccessScope = {
    {"INSTANCE", DDS::INSTANCE_PRESENTATION_QOS},
    {"TOPIC", DDS::TOPIC_PRESENTATION_QOS},
    {"GROUP", DDS::GROUP_PRESENTATION_QOS}};

const long long kMaxLong = std::numeric_limits<CORBA::Long>::max();

// One part of a duration. A duration that was infinite keeps no infinite
// part once either part is given, so "period.sec = 5" means 5 s.
template <typename Qos, typename Access>
KeySetter<Qos> duration_part(Access duration, bool seconds) {
  return [duration, seconds](Qos& qos, const std::string& value, std::string& why) {
    long long number = 0;
    // Nanoseconds stop below one second; whole seconds belong in the sec key.
    if (!read_integer(value, 0, seconds ? kMaxLong : 999999999, number, why)) return false;
    DDS::Duration_t& d = duration(qos);
    // Either order of the two keys works: from infinite, sec = 5 gives {5, 0}, then nanosec =
    // 500000000 gives 5.5 s. A finite duration is not reset, so {0, 100000000} with sec = 2
    // becomes 2.1 s.
    if (d.sec == DDS::DURATION_INFINITE_SEC && d.nanosec == DDS::DURATION_INFINITE_NSEC) d = {0, 0};
    if (seconds) {
      d.sec = static_cast<CORBA::Long>(number);
    } else {
      d.nanosec = static_cast<CORBA::ULong>(number);
    }
    return true;
  };
}

// A resource limit: LENGTH_UNLIMITED (-1) or at least 1.
template <typename Qos, typename Access>
KeySetter<Qos> limit(Access field) {
  return [field](Qos& qos, const std::string& value, std::string& why) {
    long long number = 0;
    if (!read_integer(value, -1, kMaxLong, number, why)) return false;
    // The range check lets 0 through, as it lies between -1 and the counts, so it is refused
    // separately, before the field is written.
    if (number == 0) {
      why = "'0' is neither -1 (unlimited) nor a count";
      return false;
    }
    field(qos) = static_cast<CORBA::Long>(number);
    return true;
  };
}

// The policies that data writers and data readers share.
template <typename Qos>
KeyTable<Qos> endpoint_keys() {
  // This body is compiled for both QoS types, so a key belongs here only if writer and reader have
  // the policy under the same name; one that only writers have would go into datawriter_qos_keys.
  // The last argument of duration_part picks seconds (true) or nanoseconds (false).
  return {
      {"reliability.kind", word_key<Qos>(
                               [](Qos & q) -> auto& { return q.reliability.kind; }, kReliability)},
      {"reliability.max_blocking_time.sec",
       duration_part<Qos>(
           [](Qos & q) -> auto& { return q.reliability.max_blocking_time; }, true)},
      {"reliability.max_blocking_time.nanosec",
       duration_part<Qos>(
           [](Qos & q) -> auto& { return q.reliability.max_blocking_time; }, false)},
      {"durability.kind", word_key<Qos>(
                              [](Qos & q) -> auto& { return q.durability.kind; }, kDurability)},
      {"history.kind", word_key<Qos>(
                           [](Qos & q) -> auto& { return q.history.kind; }, kHistory)},
      {"history.depth", integer_key<Qos>(
                            [](Qos & q) -> auto& { return q.history.depth; }, 1)},
      {"resource_limits.max_samples",
       limit<Qos>([](Qos & q) -> auto& { return q.resource_limits.max_samples; })},
      {"resource_limits.max_instances",
       limit<Qos>([](Qos & q) -> auto& { return q.resource_limits.max_instances; })},
      {"resource_limits.max_samples_per_instance",
       limit<Qos>([](Qos & q) -> auto& { return q.resource_limits.max_samples_per_instance; })},
      {"deadline.period.sec", duration_part<Qos>(
                                  [](Qos & q) -> auto& { return q.deadline.period; }, true)},
      {"deadline.period.nanosec", duration_part<Qos>(
                                      [](Qos & q) -> auto& { return q.deadline.period; }, false)},
      {"liveliness.kind", word_key<Qos>(
                              [](Qos & q) -> auto& { return q.liveliness.kind; }, kLiveliness)},
      {"liveliness.lease_duration.sec",
       duration_part<Qos>(
           [](Qos & q) -> auto& { return q.liveliness.lease_duration; }, true)},
      {"liveliness.lease_duration.nanosec",
       duration_part<Qos>(
           [](Qos & q) -> auto& { return q.liveliness.lease_duration; }, false)},
      {"ownership.kind", word_key<Qos>(
                             [](Qos & q) -> auto& { return q.ownership.kind; }, kOwnership)},
  };
}

// A comma-separated list of partition names, none empty.
template <typename Qos>
bool set_partitions(Qos& qos, const std::string& value, std::string& why) {
  // All names are gathered before qos is touched, so a refused list leaves the profile as it was.
  std::vector<std::string> names;
  // "A,B" gives "A" from 0, then "B" from 2, where no comma is left and the loop ends. "A," starts
  // its second name at the end of the text, gets an empty one and is refused. Blanks are kept: "A,
  // B" names " B".
  for (std::size_t start = 0;;) {
    const std::size_t comma = value.find(',', start);
    names.push_back(
        value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (names.back().empty()) {
      why = "'" + value + "' holds an empty partition name";
      return false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The sequence needs its length before its elements can be assigned. Assigning a const char*
  // copies the text, so `names` may go afterwards.
  qos.partition.name.length(static_cast<CORBA::ULong>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i)
    qos.partition.name[static_cast<CORBA::ULong>(i)] = names[i].c_str();
  return true;
}

// The policies that publishers and subscribers share.
template <typename Qos>
KeyTable<Qos> group_keys() {
  // set_partitions already has the signature of a KeySetter and serves as one directly.
  return {
      {"partition.name", &set_partitions<Qos>},
      {"presentation.access_scope",
       word_key<Qos>(
           [](Qos & q) -> auto& { return q.presentation.access_scope; }, kAccessScope)},
      {"presentation.coherent_access",
       boolean_key<Qos>([](Qos & q) -> auto& { return q.presentation.coherent_access; })},
      {"presentation.ordered_access",
       boolean_key<Qos>([](Qos & q) -> auto& { return q.presentation.ordered_access; })},
  };
}

}  // namespace

const KeyTable<DDS::DataWriterQos>& datawriter_qos_keys() {
  // Built once, on the first call; SectionsOf keeps a reference to the table, which a static local
  // keeps valid.
  static const KeyTable<DDS::DataWriterQos> keys = endpoint_keys<DDS::DataWriterQos>();
  return keys;
}

const KeyTable<DDS::DataReaderQos>& datareader_qos_keys() {
  static const KeyTable<DDS::DataReaderQos> keys = endpoint_keys<DDS::DataReaderQos>();
  return keys;
}

const KeyTable<DDS::PublisherQos>& publisher_qos_keys() {
  static const KeyTable<DDS::PublisherQos> keys = group_keys<DDS::PublisherQos>();
  return keys;
}

const KeyTable<DDS::SubscriberQos>& subscriber_qos_keys() {
  static const KeyTable<DDS::SubscriberQos> keys = group_keys<DDS::SubscriberQos>();
  return keys;
}

}  // namespace FaceTSS
}  // namespace OpenDDS
