#ifndef DDSLAYER_DDS_DCPS_CYCLONE_READERCORE_H
#define DDSLAYER_DDS_DCPS_CYCLONE_READERCORE_H

#include "dds/DCPS/cyclone/SampleCodec.h"

#include <dds/dds.h>

#include <cstdint>
#include <mutex>
#include <vector>

struct ddsi_serdata;

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// The API's sample info of one sample: its three states, the handles in
/// the API's 32-bit form, the generation counts and ranks.
struct ReceivedInfo {
  std::uint32_t sample_state;
  std::uint32_t view_state;
  std::uint32_t instance_state;
  dds_time_t source_timestamp;
  std::int32_t instance_handle;
  std::int32_t publication_handle;
  std::int32_t disposed_generation_count;
  std::int32_t no_writers_generation_count;
  std::int32_t sample_rank;
  std::int32_t generation_rank;
  std::int32_t absolute_generation_rank;
  bool valid_data;
};

/// Samples read or taken in one call, still in Cyclone's serdata, which
/// keep them while the batch lives: sample gives a data sample as its
/// serdata holds it, decode_key the key of one handed as a key alone.
class ReceivedBatch {
 public:
  ReceivedBatch() = default;
  ~ReceivedBatch() { clear(); }
  ReceivedBatch(const ReceivedBatch&) = delete;
  ReceivedBatch& operator=(const ReceivedBatch&) = delete;

  std::size_t size() const { return data_.size(); }
  const ReceivedInfo& info(std::size_t i) const { return infos_[i]; }
  /// The sample the serdata holds; null for an invalid one, which Cyclone
  /// hands as the key alone, without a type.
  void* sample(std::size_t i) const;
  /// Sets the key members of `sample` from such a key, the others to their defaults.
  bool decode_key(std::size_t i, const SampleCodec& codec, void* sample) const;
  void clear();

 private:
  friend class ReaderCore;
  std::vector<ddsi_serdata*> data_;
  std::vector<ReceivedInfo> infos_;
};

/// The typed reader's operations on a Cyclone reader of our sertype. `source`
/// is the reader or one of its read conditions (whose mask then applies);
/// `mask` is Cyclone's (StateMasks.h), 0 for any. Every operation answers a
/// DDS return code: NO_DATA when nothing matched.
class ReaderCore {
 public:
  /// The most samples one read without limit returns: a read cannot go on
  /// where it stopped without seeing the same samples again.
  static constexpr std::uint32_t unlimited_read = 4096;

  ReaderCore(dds_entity_t reader, const SampleCodec& codec) : reader_(reader), codec_(codec) {}

  const SampleCodec& codec() const { return codec_; }

  /// `max` of -1: without limit. `instance` 0: every instance.
  std::int32_t read(ReceivedBatch& out, bool take, std::int32_t max, dds_entity_t source,
                    std::uint32_t mask, std::int32_t instance);
  /// The samples of the first instance after `previous` in handle order that has any.
  std::int32_t read_next_instance(ReceivedBatch& out, bool take, std::int32_t max,
                                  dds_entity_t source, std::uint32_t mask, std::int32_t previous);

  /// Reads or takes through a query condition into `samples` (as many as
  /// there is room for, each of the codec's size): Cyclone applies a query
  /// condition's filter only when it hands out samples, never serdata.
  std::int32_t read_query(std::vector<ReceivedInfo>& infos, bool take, dds_entity_t condition,
                          const std::vector<void*>& samples);

  /// The reader's oldest sample not read yet, of any instance state, marked
  /// read: decoded into `sample` when it carries data (`valid`); an instance
  /// change carries none.
  std::int32_t read_next_unread(void* sample, bool& valid);
  /// Takes and drops the samples read_next_unread read. It looks in their
  /// instances only, and takes as many as were read from each: a take by
  /// state alone walks every instance the reader holds, and one without
  /// that bound every sample of the instance, which a backlog of messages
  /// with keys of their own, or all on one key, makes long.
  std::int32_t drop_read();

  std::int32_t get_key_value(void* key_holder, std::int32_t handle);
  std::int32_t lookup_instance(const void* instance);
  /// The samples not read yet, valid or not, marking none read.
  std::int32_t unread_count();

 private:
  /// Cyclone's handle of an API handle in this reader, 0 when it has none.
  dds_instance_handle_t cyclone_instance(std::int32_t handle, void* scratch) const;
  dds_return_t read_chunk(ReceivedBatch& out, bool take, std::uint32_t max, dds_entity_t source,
                          std::uint32_t mask, dds_instance_handle_t instance);

  dds_entity_t reader_;
  const SampleCodec& codec_;
  /// Samples read_next_unread read in a row from one instance.
  struct ReadSamples {
    dds_instance_handle_t instance;
    std::uint32_t samples;
  };
  std::mutex read_lock_;
  std::vector<ReadSamples> read_instances_;
};

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
