#include "dds/DCPS/cyclone/ReaderCore.h"

#include "SertypeImpl.h"
#include "dds/DCPS/cyclone/EntityHandles.h"
#include "dds/DCPS/cyclone/InstanceRegistry.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"
#include "dds/DCPS/cyclone/StateMasks.h"

#include <dds/ddsc/dds_internal_api.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

namespace {

using namespace ReturnCode;
constexpr std::uint32_t chunk = 256;

ReceivedInfo received_info(const dds_sample_info_t& si, std::int32_t instance_handle,
                           std::int32_t publication_handle) {
  ReceivedInfo info;
  info.sample_state = sample_state_of(si.sample_state);
  info.view_state = view_state_of(si.view_state);
  info.instance_state = instance_state_of(si.instance_state);
  info.source_timestamp = si.source_timestamp;
  info.instance_handle = instance_handle;
  info.publication_handle = publication_handle;
  info.disposed_generation_count = static_cast<std::int32_t>(si.disposed_generation_count);
  info.no_writers_generation_count = static_cast<std::int32_t>(si.no_writers_generation_count);
  info.sample_rank = static_cast<std::int32_t>(si.sample_rank);
  info.generation_rank = static_cast<std::int32_t>(si.generation_rank);
  info.absolute_generation_rank = static_cast<std::int32_t>(si.absolute_generation_rank);
  info.valid_data = si.valid_data;
  return info;
}

/// Where a thread reads a chunk of Cyclone's serdata and infos: kept from
/// one read to the next (nothing allocated, nothing locked per read), with
/// the API handle of the writer last seen (the shared table never changes
/// a pair, so the samples of one writer ask it once).
struct ChunkScratch {
  void fit(std::uint32_t max) {
    if (data.size() < max) {
      data.resize(max);
      infos.resize(max);
    }
  }
  std::int32_t publication_handle(dds_instance_handle_t cyclone) {
    if (cyclone != last_publication.cyclone) {
      last_publication = {cyclone, EntityHandles::handle_for(cyclone)};
    }
    return last_publication.handle;
  }

  std::vector<ddsi_serdata*> data;
  std::vector<dds_sample_info_t> infos;
  struct {
    dds_instance_handle_t cyclone;
    std::int32_t handle;
  } last_publication{0, 0};
};

/// The instance handle of each sample read: samples of one instance come
/// in a row, and those after the first take its handle without asking the
/// registry.
class InstanceHandles {
 public:
  std::int32_t of(const Serdata& d) {
    if (!last_ || last_->key_size != d.key_size ||
        std::memcmp(last_->key, d.key, d.key_size) != 0) {
      last_ = &d;
      handle_ = InstanceRegistry::handle_of(d.key, d.key_size);
    }
    return handle_;
  }

 private:
  const Serdata* last_ = nullptr;
  std::int32_t handle_ = 0;
};

struct Scratch {
  explicit Scratch(const SampleCodec& codec)
      : memory(std::calloc(1, codec.sample_size()), std::free) {}
  void* get() const { return memory.get(); }
  std::unique_ptr<void, decltype(&std::free)> memory;
};

}  // namespace

bool ReceivedBatch::decode_key(std::size_t i, const SampleCodec& codec, void* sample) const {
  return key_to_sample(codec, serdata_of(data_[i]), sample);
}

void* ReceivedBatch::sample(std::size_t i) const {
  const Serdata* d = serdata_of(data_[i]);
  return d->c.kind == SDK_DATA && d->c.type ? d->sample : nullptr;
}

void ReceivedBatch::clear() {
  for (ddsi_serdata* d : data_) {
    ddsi_serdata_unref(d);
  }
  data_.clear();
  infos_.clear();
}

dds_return_t ReaderCore::read_chunk(ReceivedBatch& out, bool take, std::uint32_t max,
                                    dds_entity_t source, std::uint32_t mask,
                                    dds_instance_handle_t instance) {
  // A read of more than a chunk has room of its own: a thread keeps no more.
  thread_local ChunkScratch kept;
  ChunkScratch own;
  ChunkScratch& scratch = max <= chunk ? kept : own;
  scratch.fit(max);
  ddsi_serdata** data = scratch.data.data();
  dds_sample_info_t* infos = scratch.infos.data();
  dds_return_t n;
  if (instance == 0) {
    n = take ? dds_takecdr(source, data, max, infos, mask)
             : dds_readcdr(source, data, max, infos, mask);
  } else {
    n = take ? dds_takecdr_instance(source, data, max, infos, instance, mask)
             : dds_readcdr_instance(source, data, max, infos, instance, mask);
  }
  InstanceHandles instances;
  for (dds_return_t i = 0; i < n; ++i) {
    out.data_.push_back(data[i]);
    out.infos_.push_back(received_info(infos[i], instances.of(*serdata_of(data[i])),
                                       scratch.publication_handle(infos[i].publication_handle)));
  }
  return n;
}

dds_instance_handle_t ReaderCore::cyclone_instance(std::int32_t handle, void* scratch) const {
  InstanceRegistry::Key key;
  if (!InstanceRegistry::key_of(handle, key) ||
      !codec_.decode_key(reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                         ENDIAN_LITTLE, scratch)) {
    return 0;
  }
  return dds_lookup_instance(reader_, scratch);
}

std::int32_t ReaderCore::read(ReceivedBatch& out, bool take, std::int32_t max, dds_entity_t source,
                              std::uint32_t mask, std::int32_t instance) {
  out.clear();
  dds_instance_handle_t cyclone = 0;
  if (instance != 0) {
    Scratch scratch(codec_);
    cyclone = cyclone_instance(instance, scratch.get());
    if (cyclone == 0) {
      return bad_parameter;
    }
  }
  if (max == 0) {
    return no_data;
  }
  if (max > 0 || !take) {
    const std::uint32_t limit = max > 0 ? static_cast<std::uint32_t>(max) : unlimited_read;
    const dds_return_t n = read_chunk(out, take, limit, source, mask, cyclone);
    return n < 0 ? to_return_code(n) : n == 0 ? no_data : ok;
  }
  // A take without limit goes on until the reader has no more.
  dds_return_t n;
  while ((n = read_chunk(out, take, chunk, source, mask, cyclone)) ==
         static_cast<dds_return_t>(chunk)) {
  }
  if (n < 0 && out.size() == 0) {
    return to_return_code(n);
  }
  return out.size() == 0 ? no_data : ok;
}

std::int32_t ReaderCore::read_next_instance(ReceivedBatch& out, bool take, std::int32_t max,
                                            dds_entity_t source, std::uint32_t mask,
                                            std::int32_t previous) {
  out.clear();
  if (max == 0) {
    return no_data;
  }
  Scratch scratch(codec_);
  std::int32_t handle = previous;
  InstanceRegistry::Key key;
  while (InstanceRegistry::next_after(handle, handle, key)) {
    if (!codec_.decode_key(reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                           ENDIAN_LITTLE, scratch.get())) {
      continue;  // a key of another type
    }
    const dds_instance_handle_t cyclone = dds_lookup_instance(reader_, scratch.get());
    const std::uint32_t limit = max > 0 ? static_cast<std::uint32_t>(max) : unlimited_read;
    if (cyclone != 0 && read_chunk(out, take, limit, source, mask, cyclone) > 0) {
      return ok;
    }
  }
  return no_data;
}

std::int32_t ReaderCore::read_query(std::vector<ReceivedInfo>& infos, bool take,
                                    dds_entity_t condition, const std::vector<void*>& samples) {
  infos.clear();
  std::vector<void*> buffers(samples);
  std::vector<dds_sample_info_t> cyclone_infos(samples.size());
  const std::uint32_t room = static_cast<std::uint32_t>(samples.size());
  const dds_return_t n =
      take ? dds_take(condition, buffers.data(), cyclone_infos.data(), room, room)
           : dds_read(condition, buffers.data(), cyclone_infos.data(), room, room);
  for (dds_return_t i = 0; i < n; ++i) {
    const std::string key = codec_.canonical_key(samples[static_cast<std::size_t>(i)]);
    const dds_sample_info_t& info = cyclone_infos[static_cast<std::size_t>(i)];
    const std::int32_t instance =
        InstanceRegistry::handle_of(reinterpret_cast<const unsigned char*>(key.data()), key.size());
    infos.push_back(
        received_info(info, instance, EntityHandles::handle_for(info.publication_handle)));
  }
  return n < 0 ? to_return_code(n) : n == 0 ? no_data : ok;
}

std::int32_t ReaderCore::read_next_unread(void* sample, bool& valid) {
  ddsi_serdata* data = nullptr;
  dds_sample_info_t info;
  const dds_return_t n = dds_readcdr(reader_, &data, 1, &info, DDS_NOT_READ_SAMPLE_STATE);
  if (n <= 0) {
    return n < 0 ? to_return_code(n) : no_data;
  }
  {
    std::lock_guard<std::mutex> guard(read_lock_);
    if (!read_instances_.empty() && read_instances_.back().instance == info.instance_handle) {
      ++read_instances_.back().samples;
    } else {
      read_instances_.push_back({info.instance_handle, 1});
    }
  }
  valid = info.valid_data;
  const bool decoded = !valid || ddsi_serdata_to_sample(data, sample, nullptr, nullptr);
  ddsi_serdata_unref(data);
  return decoded ? ok : error;
}

std::int32_t ReaderCore::drop_read() {
  std::vector<ReadSamples> instances;
  {
    std::lock_guard<std::mutex> guard(read_lock_);
    instances.swap(read_instances_);
  }
  constexpr std::uint32_t batch = 16;
  ddsi_serdata* data[batch];
  dds_sample_info_t infos[batch];
  for (const ReadSamples& read : instances) {
    // The samples read are the oldest of their instance: a take of exactly
    // that many stops there instead of walking the samples behind them.
    std::uint32_t left = read.samples;
    while (left > 0) {
      const dds_return_t n = dds_takecdr_instance(reader_, data, std::min(left, batch), infos,
                                                  read.instance, DDS_READ_SAMPLE_STATE);
      if (n <= 0) {
        // An instance met again after its last sample was taken is gone.
        if (n < 0 && n != DDS_RETCODE_PRECONDITION_NOT_MET) {
          return to_return_code(n);
        }
        break;
      }
      for (dds_return_t i = 0; i < n; ++i) {
        ddsi_serdata_unref(data[i]);
      }
      left -= static_cast<std::uint32_t>(n);
    }
  }
  return ok;
}

std::int32_t ReaderCore::get_key_value(void* key_holder, std::int32_t handle) {
  return cyclone_instance(handle, key_holder) == 0 ? bad_parameter : ok;
}

std::int32_t ReaderCore::lookup_instance(const void* instance) {
  return dds_lookup_instance(reader_, instance) == 0
             ? 0
             : InstanceRegistry::handle_of(codec_.canonical_key(instance));
}

std::int32_t ReaderCore::unread_count() {
  // Cyclone counts the samples of a reader's cache only while it holds the
  // cache locked, and the next read made without locking releases it. That
  // read asks for the samples read already (reading them again changes no
  // state) and takes them off the count. Readers of this layer keep few of
  // those: a receiver drops what it read before it reads more.
  // The read is of serdata: a read of samples into a loan would take the
  // reader's lock with the cache locked, the reverse of the order in which
  // Cyclone makes a read condition.
  const std::uint32_t total = dds_reader_lock_samples(reader_);
  if (total == 0) {
    return 0;
  }
  constexpr std::uint32_t most_read = 100;  // what a read without locking gives at most
  ddsi_serdata* data[most_read];
  dds_sample_info_t infos[most_read];
  const dds_return_t read =
      dds_readcdr(reader_, data, DDS_READ_WITHOUT_LOCK, infos, DDS_READ_SAMPLE_STATE);
  for (dds_return_t i = 0; i < read; ++i) {
    ddsi_serdata_unref(data[i]);
  }
  const std::uint32_t already_read = read > 0 ? static_cast<std::uint32_t>(read) : 0;
  return static_cast<std::int32_t>(std::min<std::uint32_t>(total - already_read, INT32_MAX));
}

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS
