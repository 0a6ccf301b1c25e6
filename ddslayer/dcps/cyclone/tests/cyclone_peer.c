/* An independent peer for the interop tests, built only on Cyclone DDS and
 * the C types its own idlc makes from FaceMessage.idl.
 *
 *   cyclone_peer DOMAIN TYPE read COUNT   takes COUNT samples with keys 1..COUNT
 *                                         in order, each holding the values of
 *                                         interop_values.h, then sees key 1
 *                                         disposed and key 2 unregistered
 *   cyclone_peer DOMAIN TYPE take COUNT   takes COUNT samples as read does, and
 *                                         nothing more
 *   cyclone_peer DOMAIN TYPE write COUNT  the other way round
 *   cyclone_peer DOMAIN TYPE late 0       a transient-local reader that prints
 *                                         "key K" for each sample it takes,
 *                                         until none comes for two seconds
 *   cyclone_peer DOMAIN Monitor inject [READERS]
 *                                         once READERS readers (1 if not
 *                                         given) have matched, writes five
 *                                         damaged Monitor samples, then one
 *                                         good one with key 77
 *
 * TYPE is Position_EGI, Position_GPS or Monitor; the topic is "Interop_TYPE".
 * Exits 0 when all went as described, 1 (with a message) otherwise. */
#include "FaceMessage.h"
#include "interop_values.h"

/* Must be a string literal, because fail() joins it to its format string at compile time. */
#define PEER_NAME "cyclone_peer"
#include "cyclone_peer_common.h"

#include <dds/dds.h>
#include <dds/ddsi/ddsi_serdata.h>
#include <dds/ddsi/ddsi_sertype.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

INTEROP_DEFINE_VALUES(Position_EGI, Messenger_Position_EGI)
INTEROP_DEFINE_VALUES(Position_GPS, Messenger_Position_GPS)
INTEROP_DEFINE_VALUES(Monitor, Messenger_Monitor)

struct peer_type {
  const char* name;
  const dds_topic_descriptor_t* descriptor;
  size_t size;
  /* Stores the key, then fills the other members. */
  void (*fill)(void* sample, int64_t key);
  int (*holds)(const void* sample);
  int64_t (*key)(const void* sample);
};

/* Makes the adapters with void pointers that the table needs, so that the run functions can handle
   the types alike. The key is stored before interop_fill is called, because that function gets the
   sample alone. */
#define PEER_TYPE(Type)                                  \
  static void fill_##Type(void* sample, int64_t key) {   \
    Messenger_##Type* s = sample;                        \
    s->timestamp = key;                                  \
    interop_fill_##Type(s);                              \
  }                                                      \
  static int holds_##Type(const void* sample) {          \
    return interop_holds_##Type(sample);                 \
  }                                                      \
  static int64_t key_##Type(const void* sample) {        \
    return ((const Messenger_##Type*)sample)->timestamp; \
  }

PEER_TYPE(Position_EGI)
PEER_TYPE(Position_GPS)
PEER_TYPE(Monitor)

#define PEER_TYPE_ENTRY(Type)                                                             \
  {                                                                                       \
#Type, &Messenger_##Type##_desc, sizeof(Messenger_##Type), fill_##Type, holds_##Type, \
        key_##Type                                                                        \
  }

static const struct peer_type peer_types[] = {
    PEER_TYPE_ENTRY(Position_EGI),
    PEER_TYPE_ENTRY(Position_GPS),
    PEER_TYPE_ENTRY(Monitor),
};

static int run_write(dds_entity_t participant, const struct peer_type* type, dds_entity_t topic,
                     int count) {
  /* The writer is volatile, so samples written before a reader matched would never reach it. */
  const dds_entity_t writer = matched_writer(participant, topic);
  if (writer == 0) {
    return fail("no reader matched the writer");
  }
  void* sample = calloc(1, type->size);
  for (int key = 1; key <= count; ++key) {
    type->fill(sample, key);
    if (dds_write(writer, sample) != DDS_RETCODE_OK) {
      free(sample);
      return fail("write failed");
    }
  }
  /* Both calls find the instance by the key in the sample, so refilling the buffer with key 1 or 2
     is enough to choose it. */
  type->fill(sample, 1);
  dds_return_t disposed = dds_dispose(writer, sample);
  type->fill(sample, 2);
  /* Shows up as "no writers" rather than "disposed" only because reliable_keep_all turns off
     automatic disposal on unregister. */
  dds_return_t unregistered = dds_unregister_instance(writer, sample);
  free(sample);
  if (disposed != DDS_RETCODE_OK || unregistered != DDS_RETCODE_OK) {
    return fail("dispose or unregister failed");
  }
  /* main deletes the participant on return, which would drop samples still waiting to be resent. */
  return dds_wait_for_acks(writer, give_up_after) == DDS_RETCODE_OK
             ? 0
             : fail("samples not acknowledged");
}

/* Takes one sample at a time and checks it against the next expected key. With expect_lifecycle 0
   the dispose and unregister count as seen from the start, so the loop ends with the last sample. */
static int run_read(dds_entity_t participant, const struct peer_type* type, dds_entity_t topic,
                    int count, int expect_lifecycle) {
  const dds_entity_t reader = reliable_reader(participant, topic);
  if (reader < 0) {
    return fail("no reader");
  }
  dds_entity_t waitset = dds_create_waitset(participant);
  dds_entity_t readcond = dds_create_readcondition(reader, DDS_ANY_STATE);
  dds_waitset_attach(waitset, readcond, 0);
  void* buffer = calloc(1, type->size);
  void* samples[1] = {buffer};
  int next_key = 1, disposed = !expect_lifecycle, unregistered = !expect_lifecycle, result = 0;
  dds_time_t deadline = dds_time() + give_up_after;
  /* With COUNT 3, next_key is 4 after the third valid sample; from then on only the two lifecycle
     flags keep the loop going. */
  while ((next_key <= count || !disposed || !unregistered) && dds_time() < deadline &&
         result == 0) {
    dds_sample_info_t info;
    if (dds_take(reader, samples, &info, 1, 1) <= 0) {
      /* Waits in slices of 100 ms, so that the deadline is looked at again even if nothing
         arrives. */
      dds_waitset_wait_until(waitset, NULL, 0, dds_time() + DDS_MSECS(100));
      continue;
    }
    const int64_t key = type->key(buffer);
    /* A sample without valid data carries just its key and a state change, so it must neither be
       compared nor advance next_key. */
    if (info.valid_data) {
      if (key != next_key) {
        result = fail("a sample out of order or missing");
      } else if (!type->holds(buffer)) {
        result = fail("a sample whose members differ");
      }
      ++next_key;
    }
    /* The state is that of the instance at the time of the take, so it may come with a data sample
       or with one that has no valid data. The flags accumulate, which lets the two events arrive
       in either order. */
    disposed |= key == 1 && info.instance_state == DDS_IST_NOT_ALIVE_DISPOSED;
    unregistered |= key == 2 && info.instance_state == DDS_IST_NOT_ALIVE_NO_WRITERS;
  }
  free(buffer);
  if (result == 0 && next_key <= count) {
    result = fail("too few samples");
  } else if (result == 0 && (!disposed || !unregistered)) {
    result = fail("dispose or unregister not seen");
  }
  return result;
}

/* Succeeds even if no sample comes; judging the printed keys is left to whoever reads the output. */
static int run_late(dds_entity_t participant, const struct peer_type* type, dds_entity_t topic) {
  dds_qos_t* qos = reliable_keep_all();
  /* Asks the writer for samples written before this reader existed; a volatile reader would get
     only later ones. */
  dds_qset_durability(qos, DDS_DURABILITY_TRANSIENT_LOCAL);
  const dds_entity_t reader = dds_create_reader(participant, topic, qos, NULL);
  dds_delete_qos(qos);
  if (reader < 0) {
    return fail("no reader");
  }
  void* buffer = calloc(1, type->size);
  void* samples[1] = {buffer};
  dds_time_t idle_until = dds_time() + DDS_SECS(2);
  while (dds_time() < idle_until) {
    dds_sample_info_t info;
    if (dds_take(reader, samples, &info, 1, 1) <= 0) {
      dds_sleepfor(DDS_MSECS(10));
    } else if (info.valid_data) {
      printf("key %lld\n", (long long)type->key(buffer));
      /* Makes each key visible at once when stdout is a pipe, which is otherwise buffered in
         blocks. */
      fflush(stdout);
      /* Only valid samples extend the wait, so state changes alone cannot keep the reader alive. */
      idle_until = dds_time() + DDS_SECS(2);
    }
  }
  free(buffer);
  return 0;
}

/* A sertype that puts given bytes on the wire as they are, so that a damaged
 * sample reaches the reader under test: Cyclone's own serdata would check it
 * first. Every sample is the same instance. */
struct raw_serdata {
  /* Must stay the first member: the callbacks cast between ddsi_serdata and raw_serdata pointers,
     and raw_free frees through the former. */
  struct ddsi_serdata c;
  size_t size;
  unsigned char bytes[];
};

static void raw_free_sertype(struct ddsi_sertype* type) {
  ddsi_sertype_fini(type);
  free(type);
}
static void raw_zero_samples(const struct ddsi_sertype* t, void* s, size_t n) {
  (void)t;
  (void)s;
  (void)n;
}
static void raw_realloc_samples(void** p, const struct ddsi_sertype* t, void* o, size_t oc,
                                size_t c) {
  (void)p;
  (void)t;
  (void)o;
  (void)oc;
  (void)c;
  abort(); /* never asked for: only dds_writecdr writes */
}
static void raw_free_samples(const struct ddsi_sertype* t, void** p, size_t n, dds_free_op_t op) {
  (void)t;
  (void)p;
  (void)n;
  (void)op;
}
static bool raw_equal(const struct ddsi_sertype* a, const struct ddsi_sertype* b) {
  /* Identity suffices, since run_inject makes a single sertype; the constant raw_hash agrees with
     this for equal types. */
  return a == b;
}
static uint32_t raw_hash(const struct ddsi_sertype* t) {
  (void)t;
  return 0;
}

static bool raw_eqkey(const struct ddsi_serdata* a, const struct ddsi_serdata* b) {
  (void)a;
  (void)b;
  /* Equal keys for all samples is what makes them one instance, and spares parsing bytes that are
     damaged on purpose. */
  return true;
}
static uint32_t raw_get_size(const struct ddsi_serdata* d) {
  /* Counts the four header bytes too, as the stored bytes begin with the encapsulation header. */
  return (uint32_t)((const struct raw_serdata*)d)->size;
}
static void raw_free(struct ddsi_serdata* d) {
  free(d);
}
static void raw_to_ser(const struct ddsi_serdata* d, size_t off, size_t sz, void* buf) {
  memcpy(buf, ((const struct raw_serdata*)d)->bytes + off, sz);
}
/* Lends out the stored bytes instead of copying them. The added reference keeps them alive until
   raw_to_ser_unref drops it, so the two must stay paired. */
static struct ddsi_serdata* raw_to_ser_ref(const struct ddsi_serdata* d, size_t off, size_t sz,
                                           ddsrt_iovec_t* ref) {
  ref->iov_base = (unsigned char*)((const struct raw_serdata*)d)->bytes + off;
  ref->iov_len = (ddsrt_iov_len_t)sz;
  return ddsi_serdata_ref(d);
}
static void raw_to_ser_unref(struct ddsi_serdata* d, const ddsrt_iovec_t* ref) {
  (void)ref;
  ddsi_serdata_unref(d);
}
/* Copies the bytes into a new serdata, which starts with one reference owned by the caller. The
   size is kept as given, even when it is shorter than what the bytes claim. */
static struct ddsi_serdata* raw_make(const struct ddsi_sertype* type, const unsigned char* bytes,
                                     size_t size) {
  struct raw_serdata* d = calloc(1, sizeof *d + size + 4);
  ddsi_serdata_init(&d->c, type, SDK_DATA);
  memcpy(d->bytes, bytes, size);
  d->size = size;
  return &d->c;
}
static struct ddsi_serdata* raw_to_untyped(const struct ddsi_serdata* d) {
  /* Copies no bytes: with a single instance there is no key to carry over. The type is needed for
     the initialisation and cleared afterwards, as an untyped serdata has none. */
  struct ddsi_serdata* u = raw_make(d->type, ((const struct raw_serdata*)d)->bytes, 0);
  u->kind = SDK_KEY;
  u->type = NULL;
  return u;
}
static size_t raw_print(const struct ddsi_sertype* t, const struct ddsi_serdata* d, char* buf,
                        size_t size) {
  (void)t;
  (void)d;
  return (size_t)snprintf(buf, size, "raw");
}
static void raw_get_keyhash(const struct ddsi_serdata* d, struct ddsi_keyhash* buf,
                            bool force_md5) {
  (void)d;
  (void)force_md5;
  /* The same key hash for every sample, in line with raw_eqkey. */
  memset(buf->value, 0, sizeof buf->value);
}

/* Static because the sertype and its serdata keep pointers to these tables. Operations that
   make_raw_sertype does not set stay null. */
static struct ddsi_sertype_ops raw_sertype_ops;
static struct ddsi_serdata_ops raw_serdata_ops;

static struct ddsi_sertype* make_raw_sertype(const char* type_name) {
  raw_sertype_ops.version = ddsi_sertype_v0;
  raw_sertype_ops.free = raw_free_sertype;
  raw_sertype_ops.zero_samples = raw_zero_samples;
  raw_sertype_ops.realloc_samples = raw_realloc_samples;
  raw_sertype_ops.free_samples = raw_free_samples;
  raw_sertype_ops.equal = raw_equal;
  raw_sertype_ops.hash = raw_hash;
  raw_serdata_ops.eqkey = raw_eqkey;
  raw_serdata_ops.get_size = raw_get_size;
  raw_serdata_ops.to_ser = raw_to_ser;
  raw_serdata_ops.to_ser_ref = raw_to_ser_ref;
  raw_serdata_ops.to_ser_unref = raw_to_ser_unref;
  raw_serdata_ops.to_untyped = raw_to_untyped;
  raw_serdata_ops.free = raw_free;
  raw_serdata_ops.print = raw_print;
  raw_serdata_ops.get_keyhash = raw_get_keyhash;
  struct ddsi_sertype* type = calloc(1, sizeof *type);
  /* The final false declares a topic with a key, as Monitor has one. */
  ddsi_sertype_init(type, type_name, &raw_sertype_ops, &raw_serdata_ops, false);
  /* Set after ddsi_sertype_init, which puts its own default there. The writer thus offers XCDR2,
     whatever the headers of the single samples say. */
  type->allowed_data_representation = DDS_DATA_REPRESENTATION_FLAG_XCDR2;
  return type;
}

/* Copies in host byte order, which agrees with the little-endian header on a little-endian
   machine. memcpy also allows any alignment of the target. */
static void put_u32(unsigned char* at, uint32_t v) {
  memcpy(at, &v, 4);
}
static void put_i64(unsigned char* at, int64_t v) {
  memcpy(at, &v, 8);
}

/* Writes the samples through a topic of the raw sertype, so nothing on this side parses them.
   Success means that they were sent and acknowledged; whether the reader rejected the damaged ones
   is for the reader's side to tell. */
static int run_inject(dds_entity_t participant, const char* topic_name, uint32_t readers) {
  /* Has to equal the type name the reader uses, or the two would not match. */
  struct ddsi_sertype* type = make_raw_sertype("Messenger::Monitor");
  dds_qos_t* qos = reliable_keep_all();
  /* Takes the sertype by address because Cyclone may put another pointer there; the samples below
     must be made with the one the topic ended up with. */
  dds_entity_t topic = dds_create_topic_sertype(participant, topic_name, &type, qos, NULL, NULL);
  dds_entity_t writer = dds_create_writer(participant, topic, qos, NULL);
  dds_delete_qos(qos);
  /* Waits for all the readers before the first write, since a volatile writer does not repeat
     earlier samples to one that matches later. */
  if (topic < 0 || writer < 0 || !wait_for_readers(writer, readers)) {
    return fail("too few readers matched the injecting writer");
  }
  /* A good Monitor: header, DHEADER 12, code, timestamp (little endian). */
  unsigned char good[20] = {0x00, 0x09, 0x00, 0x00};
  /* 12 is the 4 bytes of the code plus the 8 of the timestamp; with 4 bytes each for header and
     DHEADER that makes the 20 of the array. */
  put_u32(good + 4, 12);
  put_u32(good + 8, (uint32_t)interop_i32(77, 0));
  /* The timestamp is the key, and the code above is derived from the same 77, so the reader can
     check this sample like any other. */
  put_i64(good + 12, 77);
  unsigned char beyond[20], xcdr1[20], plain_cdr2[20];
  memcpy(beyond, good, sizeof good);
  /* Claims 40 bytes where only 12 follow. */
  put_u32(beyond + 4, 40);
  memcpy(xcdr1, good, sizeof good);
  /* Only the encoding identifier changes here and in plain_cdr2; the other bytes stay those of the
     good sample, so the identifier alone is at fault. */
  xcdr1[1] = 0x01;
  memcpy(plain_cdr2, good, sizeof good);
  plain_cdr2[1] = 0x07;
  struct {
    const unsigned char* bytes;
    size_t size;
  } samples[] = {
      {good, 4},        /* the header alone */
      {good, 12},       /* short: the timestamp missing */
      {beyond, 20},     /* a DHEADER beyond the data */
      {xcdr1, 20},      /* XCDR1 encapsulation */
      {plain_cdr2, 20}, /* XCDR2 without delimiters */
      {good, 20},       /* the good one, last */
  };
  for (size_t i = 0; i < sizeof samples / sizeof samples[0]; ++i) {
    /* The write takes over the reference from raw_make, so nothing is released here. */
    if (dds_writecdr(writer, raw_make(type, samples[i].bytes, samples[i].size)) != DDS_RETCODE_OK) {
      return fail("writecdr failed");
    }
  }
  return dds_wait_for_acks(writer, give_up_after) == DDS_RETCODE_OK
             ? 0
             : fail("samples not acknowledged");
}

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    return fail(
        "usage: cyclone_peer DOMAIN TYPE read|take|write|late COUNT | cyclone_peer DOMAIN Monitor "
        "inject [READERS]");
  }
  /* Stays null if no name in the table equals the argument; the comparison is exact, including
     case. */
  const struct peer_type* type = NULL;
  for (size_t i = 0; i < sizeof peer_types / sizeof peer_types[0]; ++i) {
    if (strcmp(argv[2], peer_types[i].name) == 0) {
      type = &peer_types[i];
    }
  }
  if (!type) {
    return fail("unknown type");
  }
  char topic_name[64];
  /* The topic name comes from the type alone, so both sides must be started with the same TYPE and
     DOMAIN to meet. */
  snprintf(topic_name, sizeof topic_name, "Interop_%s", type->name);
  dds_entity_t participant = dds_create_participant((dds_domainid_t)atoi(argv[1]), NULL, NULL);
  if (participant < 0) {
    return fail("no participant");
  }
  int result;
  if (strcmp(argv[3], "inject") == 0) {
    /* Makes its own topic, because it needs the raw sertype under this name instead of the one
       from the descriptor. */
    result = run_inject(participant, topic_name, argc == 5 ? (uint32_t)atoi(argv[4]) : 1);
  } else {
    dds_entity_t topic = dds_create_topic(participant, type->descriptor, topic_name, NULL, NULL);
    /* Without COUNT this is 0, which suits late, where the number is not used. */
    const int count = argc == 5 ? atoi(argv[4]) : 0;
    if (strcmp(argv[3], "late") == 0) {
      result = run_late(participant, type, topic);
    } else if (strcmp(argv[3], "read") == 0 || strcmp(argv[3], "take") == 0) {
      /* read and take share run_read and differ just in whether the dispose and unregister are
         awaited. */
      result = run_read(participant, type, topic, count, strcmp(argv[3], "read") == 0);
    } else {
      result = run_write(participant, type, topic, count);
    }
  }
  /* Deletes the topics, readers and writers along with the participant, which is why the run
     functions leave them open. */
  dds_delete(participant);
  return result;
}
