// Memory over participant cycles: each cycle makes a participant, registers
// a type under it, makes a topic and a writer and deletes it all, through
// our layer (its DCPS entities, and a FACE source connection made and
// destroyed) and through plain Cyclone C with idlc's types of the same IDL,
// each in a child process of this run, one cycle a millisecond. Prints each side's heap in
// use and resident memory after the first cycle and after the last (each
// once Cyclone has freed what it frees later), and the ratios.
//
//   participant_cycles [CYCLES]           every side (4000 cycles by default)
//   participant_cycles dcps|face|c CYCLES one side (the children)
#include "FaceMessageTypeSupportImpl.h"
#include "FaceMessage_TS.hpp"

#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"
#include "dds/DCPS/cyclone/Domains.h"

#include <dds/dds.h>

#include "FaceMessage.h"  // Cyclone idlc's C types of the same IDL

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <thread>

namespace {

constexpr int domain = 219;

struct Memory {
  long heap_kb;
  long resident_kb;
};

/// Heap in use (every arena) and resident memory, once Cyclone's deferred
/// deletions have run.
Memory settled_memory() {
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const struct mallinfo2 heap = mallinfo2();
  Memory m{static_cast<long>((heap.uordblks + heap.hblkhd) / 1024), 0};
  FILE* f = std::fopen("/proc/self/status", "r");
  char line[256];
  while (f && std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) {
      m.resident_kb = std::atol(line + 6);
    }
  }
  if (f) std::fclose(f);
  return m;
}

void dcps_cycle() {
  DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
  DDS::DomainParticipant_var participant =
      factory->create_participant(domain, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  OpenDDS::DCPS::TypeSupport_var type = new Messenger::Position_EGITypeSupportImpl;
  type->register_type(participant.in(), "Cycled");
  DDS::Topic_var topic =
      participant->create_topic("Cycled", "Cycled", TOPIC_QOS_DEFAULT, nullptr, 0);
  DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
  DDS::DataWriter_var writer =
      publisher->create_datawriter(topic.in(), DATAWRITER_QOS_DEFAULT, nullptr, 0);
  participant->delete_contained_entities();
  factory->delete_participant(participant.in());
}

const char* const face_configuration = "/tmp/participant_cycles.ini";

/// The only connection of its participant: destroying it deletes the participant.
void write_face_configuration() {
  FILE* f = std::fopen(face_configuration, "w");
  std::fprintf(f,
               "[connection/cycled]\nid = 1\ndomain = %d\ndirection = source\ntopic = Cycled\n"
               "[topic/Cycled]\ntype_name = Messenger::Position_EGI\nmax_message_size = 256\n",
               domain);
  std::fclose(f);
}

void face_cycle() {
  FACE::CONNECTION_ID_TYPE id = 0;
  FACE::CONNECTION_DIRECTION_TYPE direction;
  FACE::MESSAGE_SIZE_TYPE size;
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Create_Connection("cycled", FACE::PUB_SUB, id, direction, size, 0, rc);
  FACE::TS::Destroy_Connection(id, rc);
}

void c_cycle() {
  const dds_entity_t participant = dds_create_participant(domain, nullptr, nullptr);
  const dds_entity_t topic =
      dds_create_topic(participant, &Messenger_Position_EGI_desc, "Cycled", nullptr, nullptr);
  dds_create_writer(participant, topic, nullptr, nullptr);
  dds_delete(participant);
}

/// One side: prints the heap and resident kB after the first cycle, then
/// after the last.
int run_side(const std::string& which, int cycles) {
  const bool ours = which != "c";
  void (*const cycle)() = which == "dcps" ? dcps_cycle : which == "face" ? face_cycle : c_cycle;
  if (which == "face") {
    write_face_configuration();
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Initialize(face_configuration, rc);
  }
  // Both sides keep one domain with the same configuration throughout, as
  // the layer does for a domain it makes.
  const dds_entity_t kept_domain =
      ours ? 0 : dds_create_domain(domain, OpenDDS::DCPS::Cyclone::loopback_configuration);
  Memory first{};
  for (int i = 0; i < cycles; ++i) {
    cycle();
    if (i == 0) first = settled_memory();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const Memory last = settled_memory();
  std::printf("%ld %ld %ld %ld\n", first.heap_kb, first.resident_kb, last.heap_kb,
              last.resident_kb);
  if (ours) {
    TheServiceParticipant->shutdown();
  } else {
    dds_delete(kept_domain);
  }
  return 0;
}

/// Runs one side as a child and reads its figures.
bool side(const char* self, const char* which, int cycles, Memory& first, Memory& last) {
  const std::string command = std::string(self) + " " + which + " " + std::to_string(cycles);
  FILE* child = popen(command.c_str(), "r");
  const bool read = child && std::fscanf(child, "%ld %ld %ld %ld", &first.heap_kb,
                                         &first.resident_kb, &last.heap_kb, &last.resident_kb) == 4;
  if (child) pclose(child);
  return read;
}

void report(const char* what, const char* side, long first, long last, long c_last) {
  std::printf("%-9s %-5s %6.2f -> %6.2f MB (+%5.2f)  /C at the end %.2f\n", what, side,
              first / 1024.0, last / 1024.0, (last - first) / 1024.0,
              c_last > 0 ? double(last) / c_last : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  unsetenv("CYCLONEDDS_URI");
  if (argc == 3) {
    return run_side(argv[1], std::atoi(argv[2]));
  }
  const int cycles = argc == 2 ? std::atoi(argv[1]) : 4000;
  const char* const sides[] = {"dcps", "face", "c"};
  Memory first[3], last[3];
  for (int i = 0; i < 3; ++i) {
    if (!side(argv[0], sides[i], cycles, first[i], last[i])) {
      std::fprintf(stderr, "side %s did not report\n", sides[i]);
      return 1;
    }
  }
  std::printf("%d participant cycles, after the first and after the last:\n", cycles);
  for (int i = 0; i < 3; ++i) {
    report("heap", sides[i], first[i].heap_kb, last[i].heap_kb, last[2].heap_kb);
  }
  for (int i = 0; i < 3; ++i) {
    report("resident", sides[i], first[i].resident_kb, last[i].resident_kb, last[2].resident_kb);
  }
  return 0;
}
