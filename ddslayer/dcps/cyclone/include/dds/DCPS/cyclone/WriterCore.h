#ifndef DDSLAYER_DDS_DCPS_CYCLONE_WRITERCORE_H
#define DDSLAYER_DDS_DCPS_CYCLONE_WRITERCORE_H

#include "dds/DCPS/cyclone/SampleCodec.h"

#include <dds/dds.h>
#include <dds/ddsi/ddsi_guid.h>

#include <cstdint>
#include <mutex>

struct ddsi_sertype;

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// The typed writer's operations on a Cyclone writer of our sertype, with
/// samples of the writer's type behind void pointers. Every operation answers
/// a DDS return code; a handle is the API's 32-bit one (InstanceRegistry), 0
/// for nil. A timestamp of `now` means the time of the call.
class WriterCore {
 public:
  static constexpr dds_time_t now = -1;

  /// `sertype` is the writer's topic's: the one Cyclone kept.
  WriterCore(dds_entity_t writer, const SampleCodec& codec, const ddsi_sertype* sertype);

  std::int32_t register_instance(const void* instance, std::int32_t& handle);
  /// Gives back the reference that Cyclone 0.10.2 leaves in its key map for
  /// an instance its writer history indexed (see HistoryIndexReference.h), so
  /// that a writer that unregisters each instance it wrote stays flat.
  std::int32_t unregister_instance(const void* instance, std::int32_t handle, dds_time_t timestamp);
  std::int32_t write(const void* sample, std::int32_t handle, dds_time_t timestamp);
  std::int32_t dispose(const void* instance, std::int32_t handle, dds_time_t timestamp);
  /// Writes the sample and unregisters its instance (disposing it too when
  /// `dispose`) in one message that carries the whole sample. Readers keep
  /// the sample, and the writer's history never indexes the instance (an
  /// instance it indexed already stays in Cyclone 0.10.2's key map: give
  /// such an instance back with unregister_instance).
  std::int32_t write_and_unregister(const void* sample, bool dispose, dds_time_t timestamp);
  std::int32_t get_key_value(void* key_holder, std::int32_t handle);
  std::int32_t lookup_instance(const void* instance);

 private:
  /// OK when `handle` is nil or the handle of `sample`'s key.
  std::int32_t check_handle(const void* sample, std::int32_t handle) const;

  dds_entity_t writer_;
  const SampleCodec& codec_;
  const ddsi_sertype* sertype_;
  ddsi_guid_t guid_{};        // the writer's, in host order
  bool history_indexed_;      // whether its history indexes instances
  std::mutex unregistering_;  // one unregister at a time asks and releases
};

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
