// A DDS program written the usual way for this API: it writes COUNT samples
// of TYPE (keys 1..COUNT, the values of interop_values.h) reliably to the
// topic "Exchange_TYPE", giving each instance back after its sample. It
// starts once its writer has matched a reader and the file READY exists: the
// reader makes it when it has matched the writer in turn, since a volatile
// reader that has not yet discovered the writer would miss the first samples.
//
//   dds_exchange DOMAIN TYPE COUNT READY
#include "FaceMessageTypeSupportImpl.h"

#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"

#include "interop_samples.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

int fail(const char* what) {
  std::fprintf(stderr, "dds_exchange: %s\n", what);
  return 1;
}

template <typename T>
int write(DDS::DomainParticipant_ptr participant, const std::string& type, int count,
          const char* ready) {
  using Writer = typename OpenDDS::DCPS::DDSTraits<T>::DataWriterType;
  const std::string topic_name = "Exchange_" + type;
  DDS::Topic_var topic =
      participant->create_topic(topic_name.c_str(), OpenDDS::DCPS::DDSTraits<T>::type_name(),
                                TOPIC_QOS_DEFAULT, nullptr, OpenDDS::DCPS::DEFAULT_STATUS_MASK);
  DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
  if (!topic.in() || !publisher.in()) {
    return fail("no topic or publisher");
  }
  DDS::DataWriterQos qos;
  publisher->get_default_datawriter_qos(qos);
  qos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
  qos.reliability.max_blocking_time = DDS::Duration_t{10, 0};
  qos.writer_data_lifecycle.autodispose_unregistered_instances = false;
  DDS::DataWriter_var dw =
      publisher->create_datawriter(topic.in(), qos, nullptr, OpenDDS::DCPS::DEFAULT_STATUS_MASK);
  TAO_Objref_Var_T<Writer> writer = Writer::_narrow(dw.in());
  if (!writer.in()) {
    return fail("no writer");
  }
  DDS::PublicationMatchedStatus matched{};
  for (int i = 0; i < 600 && matched.current_count == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    writer->get_publication_matched_status(matched);
  }
  if (matched.current_count == 0) {
    return fail("no reader matched");
  }
  for (int i = 0; i < 600 && !std::ifstream(ready); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!std::ifstream(ready)) {
    return fail("the reader never said it was ready");
  }
  for (int key = 1; key <= count; ++key) {
    const T sample = InteropSample<T>::sample(key);
    if (writer->write(sample, DDS::HANDLE_NIL) != DDS::RETCODE_OK ||
        writer->unregister_instance(sample, DDS::HANDLE_NIL) != DDS::RETCODE_OK) {
      return fail("write failed");
    }
  }
  return writer->wait_for_acknowledgments(DDS::Duration_t{60, 0}) == DDS::RETCODE_OK
             ? 0
             : fail("not acknowledged");
}

}  // namespace

int main(int argc, char** argv) {
  DDS::DomainParticipantFactory_var factory = TheParticipantFactoryWithArgs(argc, argv);
  if (argc != 5) {
    return fail("usage: dds_exchange DOMAIN TYPE COUNT READY");
  }
  DDS::DomainParticipant_var participant = factory->create_participant(
      std::atoi(argv[1]), PARTICIPANT_QOS_DEFAULT, nullptr, OpenDDS::DCPS::DEFAULT_STATUS_MASK);
  if (!participant.in()) {
    return fail("no participant");
  }
  const std::string type = argv[2];
  const int count = std::atoi(argv[3]);
  int result = 1;
  if (type == "Position_EGI")
    result = write<Messenger::Position_EGI>(participant.in(), type, count, argv[4]);
  if (type == "Position_GPS")
    result = write<Messenger::Position_GPS>(participant.in(), type, count, argv[4]);
  if (type == "Monitor") result = write<Messenger::Monitor>(participant.in(), type, count, argv[4]);
  participant->delete_contained_entities();
  factory->delete_participant(participant.in());
  TheServiceParticipant->shutdown();
  return result;
}
