#include "dds/DCPS/cyclone/InstanceRegistry.h"

#include <limits>
#include <map>
#include <unordered_map>
#include <mutex>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {
namespace InstanceRegistry {

namespace {

struct Entry {
  std::int32_t handle;
  std::size_t tables; // how many Cyclone tables hold the key
};

struct Registry {
  std::mutex lock;
  std::int32_t last = 0;
  std::unordered_map<Key, Entry> by_key;
  std::map<std::int32_t, Key> by_handle;
};

// Never destroyed: Cyclone may free its key copies while the process exits.
Registry& registry()
{
  static Registry* instance = new Registry;
  return *instance;
}

} // namespace

void key_appeared(const unsigned char* key, std::size_t size)
{
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  Key k(reinterpret_cast<const char*>(key), size);
  const auto known = r.by_key.find(k);
  if (known != r.by_key.end()) {
    ++known->second.tables;
    return;
  }
  if (r.last == std::numeric_limits<std::int32_t>::max()) {
    return; // out of handles: the key stays without one
  }
  const std::int32_t handle = ++r.last;
  r.by_handle.emplace(handle, k);
  r.by_key.emplace(std::move(k), Entry{handle, 1});
}

void key_gone(const unsigned char* key, std::size_t size)
{
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  const auto known = r.by_key.find(Key(reinterpret_cast<const char*>(key), size));
  if (known != r.by_key.end() && --known->second.tables == 0) {
    r.by_handle.erase(known->second.handle);
    r.by_key.erase(known);
  }
}

std::int32_t handle_of(const unsigned char* key, std::size_t size)
{
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  const auto known = r.by_key.find(Key(reinterpret_cast<const char*>(key), size));
  return known == r.by_key.end() ? 0 : known->second.handle;
}

bool key_of(std::int32_t handle, Key& key)
{
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  const auto known = r.by_handle.find(handle);
  if (known == r.by_handle.end()) {
    return false;
  }
  key = known->second;
  return true;
}

bool next_after(std::int32_t handle, std::int32_t& next, Key& key)
{
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  const auto after = r.by_handle.upper_bound(handle);
  if (after == r.by_handle.end()) {
    return false;
  }
  next = after->first;
  key = after->second;
  return true;
}

std::size_t size()
{
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.by_key.size();
}

} // namespace InstanceRegistry
} // namespace Cyclone
} // namespace DCPS
} // namespace OpenDDS
