/*
 * Gives each key a handle between 1 and last_handle_ when it first appears, counts its further
 * appearances, and frees the handle when the last one is gone. The two maps change together under
 * lock_; by_handle_ points at the keys stored in by_key_.
 */
#include "dds/DCPS/cyclone/InstanceHandleTable.h"

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

InstanceHandleTable::InstanceHandleTable(std::int32_t last_handle) : last_handle_(last_handle) {}

// The caller holds lock_. The search goes on from the last handle given, so a freed one is not
// reused at once. With last_handle_ 3, last_given_ 2 and handles 1 and 3 in use, it tries 3, wraps
// to 1 and returns 2. The size check ensures a gap exists, so the loop ends.
std::int32_t InstanceHandleTable::free_handle() {
  if (by_handle_.size() >= static_cast<std::size_t>(last_handle_)) {
    return 0;
  }
  // Each handle skipped here is passed once per round of the handles, so a
  // new key costs a constant number of steps on average.
  std::int32_t candidate = last_given_ < last_handle_ ? last_given_ + 1 : 1;
  auto used = by_handle_.lower_bound(candidate);
  while (used != by_handle_.end() && used->first == candidate) {
    if (candidate == last_handle_) {
      candidate = 1;
      used = by_handle_.begin();
    } else {
      ++candidate;
      ++used;
    }
  }
  last_given_ = candidate;
  return candidate;
}

void InstanceHandleTable::key_appeared(const Key& key) {
  std::lock_guard<std::mutex> guard(lock_);
  const auto known = by_key_.find(key);
  if (known != by_key_.end()) {
    ++known->second.tables;
    return;
  }
  // With no handle free, the key is still counted but keeps handle 0 until it is gone and appears
  // again.
  const std::int32_t handle = free_handle();
  const auto added = by_key_.emplace(key, Entry{handle, 1}).first;
  if (handle != 0) {
    by_handle_.emplace(handle, &added->first);
  }
}

void InstanceHandleTable::key_gone(const Key& key) {
  std::lock_guard<std::mutex> guard(lock_);
  const auto known = by_key_.find(key);
  if (known != by_key_.end() && --known->second.tables == 0) {
    // Goes first, because it reads the handle from the entry erased next; handle 0 matches nothing
    // here.
    by_handle_.erase(known->second.handle);
    by_key_.erase(known);
  }
}

std::int32_t InstanceHandleTable::handle_of(const Key& key) const {
  std::lock_guard<std::mutex> guard(lock_);
  const auto known = by_key_.find(key);
  return known == by_key_.end() ? 0 : known->second.handle;
}

bool InstanceHandleTable::key_of(std::int32_t handle, Key& key) const {
  std::lock_guard<std::mutex> guard(lock_);
  const auto known = by_handle_.find(handle);
  if (known == by_handle_.end()) {
    return false;
  }
  key = *known->second;
  return true;
}

bool InstanceHandleTable::next_after(std::int32_t handle, std::int32_t& next, Key& key) const {
  std::lock_guard<std::mutex> guard(lock_);
  // The given handle need not still be in use, so a walk survives its removal; starting from 0
  // gives the lowest.
  const auto after = by_handle_.upper_bound(handle);
  if (after == by_handle_.end()) {
    return false;
  }
  next = after->first;
  key = *after->second;
  return true;
}

std::size_t InstanceHandleTable::size() const {
  std::lock_guard<std::mutex> guard(lock_);
  return by_key_.size();
}

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS
