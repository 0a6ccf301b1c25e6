// The twin of cyclone_peer on our side: the same commands, with the
// samples carried by our sertype and the generated serializers.
//
//   sertype_peer DOMAIN TYPE read COUNT | write COUNT
#include "FaceMessageTypeSupportImpl.h"

#include "interop_samples.h"
#include "sertype_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Exchanges the interop samples with a peer process and reports the outcome as an exit status.
// main turns the type's name into a template argument, and run puts a topic "Interop_TYPE" on our
// sertype and hands it to write or read. The writer sends keys 1 to COUNT, then disposes key 1 and
// unregisters key 2; the reader accepts just that sequence. A failure goes through fail, which
// names it on stderr and gives status 1.
int fail(const char* what) {
  std::fprintf(stderr, "sertype_peer: %s\n", what);
  return 1;
}

template <typename T>
int write(dds_entity_t participant, dds_entity_t topic, int count) {
  dds_qos_t* qos = reliable_keep_all();
  const dds_entity_t writer = dds_create_writer(participant, topic, qos, nullptr);
  dds_delete_qos(qos);
  // The QoS leaves durability volatile, so samples written before a reader has matched would not
  // reach it.
  if (wait_for_match(writer).current_count == 0) {
    return fail("no reader matched the writer");
  }
  for (int key = 1; key <= count; ++key) {
    const T sample = InteropSample<T>::sample(key);
    if (dds_write(writer, &sample) != DDS_RETCODE_OK) {
      return fail("write failed");
    }
  }
  const T first = InteropSample<T>::sample(1);
  const T second = InteropSample<T>::sample(2);
  // The two ends of an instance must look different to the reader. reliable_keep_all turns
  // autodispose off, so key 2 ends as "no writers" and not as disposed. Both keys were written
  // only if count is at least 2.
  const dds_return_t disposed = dds_dispose(writer, &first);
  const dds_return_t unregistered = dds_unregister_instance(writer, &second);
  if (disposed != DDS_RETCODE_OK || unregistered != DDS_RETCODE_OK) {
    return fail("dispose or unregister failed");
  }
  // run deletes the participant right after this, and samples not yet acknowledged would be lost
  // with it.
  return dds_wait_for_acks(writer, DDS_SECS(30)) == DDS_RETCODE_OK
             ? 0
             : fail("samples not acknowledged");
}

template <typename T>
int read(dds_entity_t participant, dds_entity_t topic, int count) {
  dds_qos_t* qos = reliable_keep_all();
  const dds_entity_t reader = dds_create_reader(participant, topic, qos, nullptr);
  dds_delete_qos(qos);
  T sample{};
  void* samples[1] = {&sample};
  int next_key = 1;
  bool disposed = false, unregistered = false;
  const dds_time_t deadline = dds_time() + DDS_SECS(30);
  while ((next_key <= count || !disposed || !unregistered) && dds_time() < deadline) {
    dds_sample_info_t info;
    // Zero (nothing there yet) and a negative error are treated alike: sleep and poll again until
    // the deadline.
    if (dds_take(reader, samples, &info, 1, 1) <= 0) {
      dds_sleepfor(DDS_MSECS(2));
      continue;
    }
    if (info.valid_data) {
      // The key doubles as the sequence number: key 3 straight after key 1 meets next_key 2 and
      // fails, as would a repeated key.
      if (sample.timestamp != next_key) {
        return fail("a sample out of order or missing");
      }
      if (!InteropSample<T>::holds(sample)) {
        return fail("a sample whose members differ");
      }
      ++next_key;
    }
    // Checked for samples without valid data too, since a change of state may come alone; such a
    // sample still carries its key, the timestamp.
    disposed |= sample.timestamp == 1 && info.instance_state == DDS_IST_NOT_ALIVE_DISPOSED;
    unregistered |= sample.timestamp == 2 && info.instance_state == DDS_IST_NOT_ALIVE_NO_WRITERS;
  }
  if (next_key <= count) {
    return fail("too few samples");
  }
  return disposed && unregistered ? 0 : fail("dispose or unregister not seen");
}

template <typename T>
int run(int domain, const std::string& type, bool writing, int count) {
  const dds_entity_t participant = dds_create_participant(domain, nullptr, nullptr);
  const std::string name = "Interop_" + type;
  ddsi_sertype* sertype = OpenDDS::DCPS::Cyclone::make_sertype(codec<T>(), name.c_str());
  const dds_entity_t topic =
      dds_create_topic_sertype(participant, name.c_str(), &sertype, nullptr, nullptr, nullptr);
  // One check does for both, as a topic cannot be created on a failed participant.
  if (participant < 0 || topic < 0) {
    return fail("no participant or topic");
  }
  const int result =
      writing ? write<T>(participant, topic, count) : read<T>(participant, topic, count);
  // Takes the topic and the writer or reader with it.
  dds_delete(participant);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    return fail("usage: sertype_peer DOMAIN TYPE read|write COUNT");
  }
  const int domain = std::atoi(argv[1]);
  const std::string type = argv[2];
  const bool writing = std::strcmp(argv[3], "write") == 0;
  const int count = std::atoi(argv[4]);
  if (type == "Position_EGI") return run<Messenger::Position_EGI>(domain, type, writing, count);
  if (type == "Position_GPS") return run<Messenger::Position_GPS>(domain, type, writing, count);
  if (type == "Monitor") return run<Messenger::Monitor>(domain, type, writing, count);
  return fail("unknown type");
}
