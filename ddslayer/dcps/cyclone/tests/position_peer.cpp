// One side of a position exchange (position_exchange.h) in a process of its
// own, built once against each type library.
//
//   position_peer DOMAIN TYPE write COUNT | read COUNT | refused-write | refused-read
//
// write and read carry samples 1 to COUNT. refused-write and refused-read
// exit with 0 when nothing crossed and Cyclone reported the refusal here, 2
// when nothing crossed but nothing was reported here, 1 otherwise.
#include "FaceMessageTypeSupportImpl.h"

#include "position_exchange.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int fail(const char* what) {
  std::fprintf(stderr, "position_peer: %s\n", what);
  return 1;
}

int judge(const Refusal& seen) {
  if (!seen.nothing_crossed()) {
    return fail("the far side's type was not refused");
  }
  return seen.reported() ? 0 : 2;
}

template <typename T>
int run(int domain, const std::string& type, const std::string& mode, int count) {
  use_loopback_configuration();
  const dds_entity_t participant = dds_create_participant(domain, nullptr, nullptr);
  ddsi_sertype* sertype =
      OpenDDS::DCPS::Cyclone::make_sertype(codec<T>(), position_topic(type).c_str());
  const dds_entity_t topic = dds_create_topic_sertype(participant, position_topic(type).c_str(),
                                                      &sertype, nullptr, nullptr, nullptr);
  if (participant < 0 || topic < 0) {
    return fail("no participant or topic");
  }
  dds_qos_t* qos = reliable_keep_all();
  const bool writing = mode == "write" || mode == "refused-write";
  const dds_entity_t endpoint = writing ? dds_create_writer(participant, topic, qos, nullptr)
                                        : dds_create_reader(participant, topic, qos, nullptr);
  dds_delete_qos(qos);
  int result = 0;
  if (mode == "write") {
    result =
        write_positions<T>(endpoint, count) ? 0 : fail("samples not written or not acknowledged");
  } else if (mode == "read") {
    result =
        take_positions<T>(endpoint, count) > count ? 0 : fail("a sample missing or out of order");
  } else if (mode == "refused-write") {
    result = judge(write_while_refused<T>(endpoint));
  } else if (mode == "refused-read") {
    result = judge(take_while_refused<T>(endpoint));
  } else {
    result = fail("unknown mode");
  }
  dds_delete(participant);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    return fail("usage: position_peer DOMAIN TYPE write|read COUNT | refused-write | refused-read");
  }
  const int domain = std::atoi(argv[1]);
  const std::string type = argv[2];
  const std::string mode = argv[3];
  const int count = argc > 4 ? std::atoi(argv[4]) : 0;
  if (type == "Position_EGI") return run<Messenger::Position_EGI>(domain, type, mode, count);
  if (type == "Position_GPS") return run<Messenger::Position_GPS>(domain, type, mode, count);
  return fail("unknown type");
}
