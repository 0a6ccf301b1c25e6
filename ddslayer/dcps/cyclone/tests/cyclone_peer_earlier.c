/* The independent peer for the earlier types, built only on Cyclone DDS and
 * the C types its own idlc makes from the earlier FaceMessage.idl. Samples
 * carry the values of earlier_values.h; the topic is "Earlier_TYPE".
 *
 *   cyclone_peer_earlier DOMAIN TYPE write COUNT
 *     writes samples 1..COUNT, sample 1 again, for a position type the zero
 *     sample with speed -0.0 and then +0.0, and disposes sample 2
 *   cyclone_peer_earlier DOMAIN TYPE read COUNT
 *     expects samples 1..COUNT, sample 1 twice as one instance, for a
 *     position type the zero sample with speed -0.0 once and its instance
 *     disposed (and no +0.0 instance), and sample 2 disposed
 *
 * TYPE is Message, Position_EGI or Position_GPS. Exits 0 when all went as
 * described, 1 (with a message) otherwise. */
#include "FaceMessage.h"
#include "earlier_values.h"

#define PEER_NAME "cyclone_peer_earlier"
#include "cyclone_peer_common.h"

#include <dds/dds.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

EARLIER_DEFINE_VALUES(Message, Messenger_Message, id)
EARLIER_DEFINE_VALUES(Position_EGI, Messenger_Position_EGI, pos.alt)
EARLIER_DEFINE_VALUES(Position_GPS, Messenger_Position_GPS, pos.alt)

struct peer_type {
  const char* name;
  const dds_topic_descriptor_t* descriptor;
  size_t size;
  void (*fill)(void* sample, int32_t n);
  int32_t (*number)(const void* sample);
  int (*holds)(const void* sample);
  double* (*speed)(void* sample); /* NULL for a type without one */
};

#define PEER_TYPE(Type)                         \
  static void fill_##Type(void* s, int32_t n) { \
    earlier_fill_##Type(s, n);                  \
  }                                             \
  static int32_t number_##Type(const void* s) { \
    return earlier_number_##Type(s);            \
  }                                             \
  static int holds_##Type(const void* s) {      \
    return earlier_holds_##Type(s);             \
  }

PEER_TYPE(Message)
PEER_TYPE(Position_EGI)
PEER_TYPE(Position_GPS)
static double* speed_Position_EGI(void* s) {
  return &((Messenger_Position_EGI*)s)->speed;
}
static double* speed_Position_GPS(void* s) {
  return &((Messenger_Position_GPS*)s)->speed;
}

#define PEER_TYPE_ENTRY(Type, speed)                                                       \
  {                                                                                        \
#Type, &Messenger_##Type##_desc, sizeof(Messenger_##Type), fill_##Type, number_##Type, \
        holds_##Type, speed                                                                \
  }

static const struct peer_type peer_types[] = {
    PEER_TYPE_ENTRY(Message, NULL),
    PEER_TYPE_ENTRY(Position_EGI, speed_Position_EGI),
    PEER_TYPE_ENTRY(Position_GPS, speed_Position_GPS),
};

/* The zero sample: number count + 1, speed +0.0 or -0.0. */
static void fill_zero(const struct peer_type* type, void* sample, int count, double zero) {
  type->fill(sample, count + 1);
  *type->speed(sample) = zero;
}

static int run_write(dds_entity_t participant, const struct peer_type* type, dds_entity_t topic,
                     int count) {
  const dds_entity_t writer = matched_writer(participant, topic);
  if (writer == 0) {
    return fail("no reader matched the writer");
  }
  void* sample = calloc(1, type->size);
  int ok = 1;
  for (int n = 1; n <= count + 1 && ok; ++n) {
    type->fill(sample, n <= count ? n : 1);
    ok = dds_write(writer, sample) == DDS_RETCODE_OK;
  }
  if (type->speed) {
    fill_zero(type, sample, count, -0.0);
    ok = ok && dds_write(writer, sample) == DDS_RETCODE_OK;
    fill_zero(type, sample, count, +0.0);
    ok = ok && dds_write(writer, sample) == DDS_RETCODE_OK;
  }
  type->fill(sample, 2);
  ok = ok && dds_dispose(writer, sample) == DDS_RETCODE_OK;
  free(sample);
  if (!ok) {
    return fail("write or dispose failed");
  }
  return dds_wait_for_acks(writer, give_up_after) == DDS_RETCODE_OK
             ? 0
             : fail("samples not acknowledged");
}

struct seen {
  int valid;                      /* valid samples */
  dds_instance_handle_t instance; /* of the first valid sample */
  int disposed;
};

static int run_read(dds_entity_t participant, const struct peer_type* type, dds_entity_t topic,
                    int count) {
  const dds_entity_t reader = reliable_reader(participant, topic);
  if (reader < 0) {
    return fail("no reader");
  }
  struct seen* seen = calloc((size_t)count + 2, sizeof *seen);
  void* buffer = calloc(1, type->size);
  void* samples[1] = {buffer};
  const int zero = count + 1;
  int result = 0, done = 0;
  const dds_time_t deadline = dds_time() + give_up_after;
  while (!done && result == 0 && dds_time() < deadline) {
    dds_sample_info_t info;
    if (dds_take(reader, samples, &info, 1, 1) <= 0) {
      dds_sleepfor(DDS_MSECS(5));
      continue;
    }
    const int32_t n = type->number(buffer);
    if (n < 1 || n > (type->speed ? zero : count)) {
      result = fail("a sample of no number written");
      break;
    }
    struct seen* s = &seen[n];
    if (info.valid_data) {
      if (n == zero && (*type->speed(buffer) != 0.0 || !signbit(*type->speed(buffer)))) {
        result = fail("the zero sample without its -0.0");
      } else if (n == zero) {
        *type->speed(buffer) = interop_f64(n, 7);
      }
      if (result == 0 && !type->holds(buffer)) {
        result = fail("a sample whose members differ");
      } else if (s->valid++ == 0) {
        s->instance = info.instance_handle;
      } else if (s->instance != info.instance_handle) {
        result = fail("the same sample twice made two instances");
      }
    }
    if (info.instance_state == DDS_IST_NOT_ALIVE_DISPOSED) {
      s->disposed = s->instance == info.instance_handle;
    }
    done = seen[2].disposed && seen[1].valid == 2 &&
           (!type->speed || (seen[zero].valid == 1 && seen[zero].disposed));
    for (int i = 2; i <= count && done; ++i) {
      done = seen[i].valid == 1;
    }
  }
  if (result == 0 && !done) {
    result = fail("samples, the second sample 1 or a dispose missing");
  }
  free(buffer);
  free(seen);
  return result;
}

int main(int argc, char** argv) {
  if (argc != 5) {
    return fail("usage: cyclone_peer_earlier DOMAIN TYPE read|write COUNT");
  }
  const struct peer_type* type = NULL;
  for (size_t i = 0; i < sizeof peer_types / sizeof peer_types[0]; ++i) {
    if (strcmp(argv[2], peer_types[i].name) == 0) {
      type = &peer_types[i];
    }
  }
  const int count = atoi(argv[4]);
  if (!type || count < 2) {
    return fail("unknown type or fewer than two samples");
  }
  char topic_name[64];
  snprintf(topic_name, sizeof topic_name, "Earlier_%s", type->name);
  dds_entity_t participant = dds_create_participant((dds_domainid_t)atoi(argv[1]), NULL, NULL);
  if (participant < 0) {
    return fail("no participant");
  }
  dds_entity_t topic = dds_create_topic(participant, type->descriptor, topic_name, NULL, NULL);
  const int result = strcmp(argv[3], "read") == 0 ? run_read(participant, type, topic, count)
                                                  : run_write(participant, type, topic, count);
  dds_delete(participant);
  return result;
}
