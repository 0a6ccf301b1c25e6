// Damaged samples told to the readers of their topic as lost samples.
#include "dds/DCPS/cyclone/LostSampleWatch.h"

#include "LostSamples.h"
#include "ReaderStatus.h"

#include <dds/ddsi/q_bswap.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

namespace {

struct Watched {
  const ddsi_sertype* type;
  ddsi_guid_t reader;
};

bool same_reader(const ddsi_guid_t& a, const ddsi_guid_t& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

/// Readers by GUID, not by pointer: Cyclone may delete one (with its
/// subscriber or participant) at any time, and a GUID that Cyclone's entity
/// index no longer knows is simply passed over.
struct Watchers {
  std::mutex lock;
  std::vector<Watched> readers;

  std::vector<ddsi_guid_t> of(const ddsi_sertype* type) {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<ddsi_guid_t> found;
    for (const Watched& w : readers) {
      if (w.type == type) {
        found.push_back(w.reader);
      }
    }
    return found;
  }
};

// Never destroyed: a sample may arrive damaged while the process exits.
Watchers& watchers() {
  static Watchers* instance = new Watchers;
  return *instance;
}

}  // namespace

LostSampleWatch::LostSampleWatch(const ddsi_sertype* type, dds_entity_t reader)
    : type_(type), reader_{} {
  dds_guid_t guid;
  if (dds_get_guid(reader, &guid) != DDS_RETCODE_OK) {
    type_ = nullptr;  // no reader to tell
    return;
  }
  ddsi_guid_t network_order;
  std::memcpy(&network_order, guid.v, sizeof network_order);
  reader_ = nn_ntoh_guid(network_order);
  Watchers& w = watchers();
  std::lock_guard<std::mutex> guard(w.lock);
  w.readers.push_back(Watched{type_, reader_});
}

LostSampleWatch::~LostSampleWatch() {
  Watchers& w = watchers();
  std::lock_guard<std::mutex> guard(w.lock);
  const auto found =
      std::find_if(w.readers.begin(), w.readers.end(), [this](const Watched& watched) {
        return watched.type == type_ && same_reader(watched.reader, reader_);
      });
  if (found != w.readers.end()) {
    w.readers.erase(found);
  }
}

// Cyclone calls the listener from here, so the watchers' lock is not held:
// the listener may make or delete a reader.
void report_lost_sample(const ddsi_sertype* type) {
  const std::vector<ddsi_guid_t> readers = watchers().of(type);
  raise_sample_lost(type, readers.data(), readers.size());
}

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS
