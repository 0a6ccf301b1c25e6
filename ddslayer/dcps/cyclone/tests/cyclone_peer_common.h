/* What the two C peers share: how long they wait for the other side, how
 * they fail, their QoS and how they make their writers and readers.
 * PEER_NAME, defined before the include, names the program in messages. */
#ifndef DDSLAYER_CYCLONE_TESTS_CYCLONE_PEER_COMMON_H
#define DDSLAYER_CYCLONE_TESTS_CYCLONE_PEER_COMMON_H

#include <dds/dds.h>

#include <stdio.h>

static const dds_duration_t give_up_after = DDS_SECS(30);

static inline int fail(const char* what) {
  fprintf(stderr, PEER_NAME ": %s\n", what);
  return 1;
}

static inline dds_qos_t* reliable_keep_all(void) {
  dds_qos_t* qos = dds_create_qos();
  dds_qset_reliability(qos, DDS_RELIABILITY_RELIABLE, DDS_SECS(10));
  dds_qset_history(qos, DDS_HISTORY_KEEP_ALL, 0);
  dds_qset_writer_data_lifecycle(qos, false);
  return qos;
}

/* Waits until `count` readers have matched the writer, or gives up. */
static inline int wait_for_readers(dds_entity_t writer, uint32_t count) {
  const dds_time_t deadline = dds_time() + give_up_after;
  dds_publication_matched_status_t st = {0};
  while (st.current_count < count && dds_time() < deadline) {
    dds_sleepfor(DDS_MSECS(20));
    dds_get_publication_matched_status(writer, &st);
  }
  return st.current_count >= count;
}

/* A reliable keep-all writer of the topic once a reader has matched it;
 * 0 when it cannot be made or no reader matched it in time. */
static inline dds_entity_t matched_writer(dds_entity_t participant, dds_entity_t topic) {
  dds_qos_t* qos = reliable_keep_all();
  const dds_entity_t writer = dds_create_writer(participant, topic, qos, NULL);
  dds_delete_qos(qos);
  return writer > 0 && wait_for_readers(writer, 1) ? writer : 0;
}

/* A reliable keep-all reader of the topic; negative when it cannot be made. */
static inline dds_entity_t reliable_reader(dds_entity_t participant, dds_entity_t topic) {
  dds_qos_t* qos = reliable_keep_all();
  const dds_entity_t reader = dds_create_reader(participant, topic, qos, NULL);
  dds_delete_qos(qos);
  return reader;
}

#endif
