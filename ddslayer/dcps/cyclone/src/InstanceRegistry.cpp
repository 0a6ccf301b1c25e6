/*
 * Shares one InstanceHandleTable across the whole process, so equal key bytes get the same handle
 * wherever they are looked up. The functions add no locking of their own, since the table locks
 * inside each call.
 */
#include "dds/DCPS/cyclone/InstanceRegistry.h"

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {
namespace InstanceRegistry {

namespace {

// Never destroyed: Cyclone may free its key copies while the process exits.
InstanceHandleTable& table() {
  static InstanceHandleTable* instance = new InstanceHandleTable;
  return *instance;
}

Key key_from(const unsigned char* key, std::size_t size) {
  // The explicit size keeps zero bytes, which are common in binary keys.
  return Key(reinterpret_cast<const char*>(key), size);
}

}  // namespace

void key_appeared(const unsigned char* key, std::size_t size) {
  table().key_appeared(key_from(key, size));
}

void key_gone(const unsigned char* key, std::size_t size) {
  table().key_gone(key_from(key, size));
}

std::int32_t handle_of(const unsigned char* key, std::size_t size) {
  return table().handle_of(key_from(key, size));
}

// Finds a key only if its bytes have the same form as those given to key_appeared.
std::int32_t handle_of(const Key& key) {
  return table().handle_of(key);
}

bool key_of(std::int32_t handle, Key& key) {
  return table().key_of(handle, key);
}

bool next_after(std::int32_t handle, std::int32_t& next, Key& key) {
  return table().next_after(handle, next, key);
}

std::size_t size() {
  return table().size();
}

}  // namespace InstanceRegistry
}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS
