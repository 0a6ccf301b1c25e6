#ifndef DDSLAYER_DDS_DCPS_CYCLONE_INSTANCEHANDLETABLE_H
#define DDSLAYER_DDS_DCPS_CYCLONE_INSTANCEHANDLETABLE_H

#include "dds/DCPS/Export.h"
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// Instance handles 1 to `last_handle` for key values, counted by the
/// tables that hold each key. A key gets a handle when it first appears and
/// gives it back when the last table lets go of it. Handles are recycled as
/// process ids are: a new key gets the first free handle after the one given
/// last, wrapping to 1 after `last_handle`, so a handle given back is taken
/// again as late as possible. With every handle in use a new key has none
/// (handle 0) for as long as it lives. Safe from any thread.
/// Exported for the tests, which drive a table of their own.
class DDSLAYER_EXPORT InstanceHandleTable {
 public:
  /// A key in its canonical flat form.
  using Key = std::string;

  explicit InstanceHandleTable(std::int32_t last_handle = std::numeric_limits<std::int32_t>::max());

  void key_appeared(const Key& key);
  void key_gone(const Key& key);
  /// 0 when the key has no handle.
  std::int32_t handle_of(const Key& key) const;
  /// False when no key has the handle.
  bool key_of(std::int32_t handle, Key& key) const;
  /// The smallest handle in use above `handle`, with its key; false when none is.
  bool next_after(std::int32_t handle, std::int32_t& next, Key& key) const;
  /// The keys held by some table.
  std::size_t size() const;

 private:
  struct Entry {
    std::int32_t handle;  // 0: none was free when the key appeared
    std::size_t tables;   // how many tables hold the key
  };

  /// The first free handle after the last one given, 0 when all are in use.
  std::int32_t free_handle();

  const std::int32_t last_handle_;
  mutable std::mutex lock_;
  std::int32_t last_given_ = 0;
  std::unordered_map<Key, Entry> by_key_;
  std::map<std::int32_t, const Key*> by_handle_;  // keys owned by by_key_
};

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
