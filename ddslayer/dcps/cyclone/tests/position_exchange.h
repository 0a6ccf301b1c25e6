// Position samples between processes on our sertype, whichever type library
// is linked: both have a Position_EGI and a Position_GPS with a pos.alt,
// under the same names but with different members. Sample n carries n in
// pos.alt. Carried: every sample arrives, in order. Refused: Cyclone finds
// the far side's type not assignable to ours, matches nothing and carries
// nothing, and reports it as an incompatible QoS, policy type consistency.
// The two libraries announce different type identifiers, so each side asks
// the other for its type objects. Once a process knows a type keyed by a
// nested struct (the earlier library's positions, keyed by pos_t which both
// libraries share), Cyclone 0.10.2 may answer such a lookup with nested
// objects whose members it marked as keys: their hashes are wrong, the asking
// side logs "failed to add typeobj", never resolves the type and reports
// nothing, though it matches nothing either. Which side that is depends on
// the order of discovery, so a refusal is required on one side only.
#ifndef DDSLAYER_CYCLONE_TESTS_POSITION_EXCHANGE_H
#define DDSLAYER_CYCLONE_TESTS_POSITION_EXCHANGE_H

#include "sertype_fixtures.h"

#include <dds/dds.h>

#include <cstdint>
#include <string>

template <typename T>
T position_sample(int n) {
  T s{};
  s.pos.alt = n;
  return s;
}

/// The topic both sides of a position exchange use, "Position_TYPE".
inline std::string position_topic(const std::string& type) {
  return "Position_" + type;
}

/// Writes samples 1 to count once a reader has matched; true when all were
/// written and acknowledged.
template <typename T>
bool write_positions(dds_entity_t writer, int count) {
  if (wait_for_match(writer).current_count == 0) {
    return false;
  }
  for (int n = 1; n <= count; ++n) {
    const T s = position_sample<T>(n);
    if (dds_write(writer, &s) != DDS_RETCODE_OK) {
      return false;
    }
  }
  return dds_wait_for_acks(writer, DDS_SECS(30)) == DDS_RETCODE_OK;
}

/// Takes samples until 1 to count have arrived in order (or 30 s have
/// passed); the number of the next one expected.
template <typename T>
int take_positions(dds_entity_t reader, int count) {
  T s{};
  void* samples[1] = {&s};
  int next = 1;
  const dds_time_t deadline = dds_time() + DDS_SECS(30);
  while (next <= count && dds_time() < deadline) {
    dds_sample_info_t info;
    if (dds_take(reader, samples, &info, 1, 1) <= 0) {
      dds_sleepfor(DDS_MSECS(2));
    } else if (info.valid_data) {
      if (s.pos.alt != next) {
        return next;
      }
      ++next;
    }
  }
  return next;
}

/// What an endpoint saw of a far side whose type Cyclone should refuse.
struct Refusal {
  std::uint32_t incompatible = 0;  // offered or requested incompatible QoS, total count
  dds_qos_policy_id_t policy = DDS_INVALID_QOS_POLICY_ID;  // the last policy it named
  std::uint32_t matched = 0;  // publication or subscription matched, total count
  int samples = 0;            // samples taken (readers only)

  bool nothing_crossed() const { return matched == 0 && samples == 0; }
  bool reported() const {
    return incompatible > 0 && policy == DDS_TYPE_CONSISTENCY_ENFORCEMENT_QOS_POLICY_ID;
  }
};

// Both go on for half a second once the incompatibility is reported (for
// 10 s when it is not), so that a sample that would cross has the time to.
constexpr int refusal_rounds = 1000;
constexpr int rounds_after_refusal = 50;

/// Writes a sample every 10 ms until the refusal is reported and a while after.
template <typename T>
Refusal write_while_refused(dds_entity_t writer) {
  dds_offered_incompatible_qos_status_t incompatible{};
  int after = 0;
  for (int n = 1; n < refusal_rounds && after < rounds_after_refusal; ++n) {
    const T s = position_sample<T>(n);
    dds_write(writer, &s);
    dds_sleepfor(DDS_MSECS(10));
    dds_get_offered_incompatible_qos_status(writer, &incompatible);
    after += incompatible.total_count > 0;
  }
  dds_publication_matched_status_t matched{};
  dds_get_publication_matched_status(writer, &matched);
  Refusal seen;
  seen.incompatible = incompatible.total_count;
  seen.policy = static_cast<dds_qos_policy_id_t>(incompatible.last_policy_id);
  seen.matched = matched.total_count;
  return seen;
}

/// Takes every 10 ms until the refusal is reported and a while after.
template <typename T>
Refusal take_while_refused(dds_entity_t reader) {
  dds_requested_incompatible_qos_status_t incompatible{};
  Refusal seen;
  T s{};
  void* samples[1] = {&s};
  int after = 0;
  for (int i = 0; i < refusal_rounds && after < rounds_after_refusal; ++i) {
    dds_sample_info_t info;
    while (dds_take(reader, samples, &info, 1, 1) > 0) {
      ++seen.samples;
    }
    dds_sleepfor(DDS_MSECS(10));
    dds_get_requested_incompatible_qos_status(reader, &incompatible);
    after += incompatible.total_count > 0;
  }
  dds_subscription_matched_status_t matched{};
  dds_get_subscription_matched_status(reader, &matched);
  seen.incompatible = incompatible.total_count;
  seen.policy = static_cast<dds_qos_policy_id_t>(incompatible.last_policy_id);
  seen.matched = matched.total_count;
  return seen;
}

#endif
