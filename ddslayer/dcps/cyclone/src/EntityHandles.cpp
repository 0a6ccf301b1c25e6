/*
 * Numbers Cyclone's 64-bit handles with 32-bit ones, counting from 1 in the order they are first
 * seen, and maps them back. One process-wide table under one lock serves both directions. Pairs
 * are never removed, so a handle keeps its meaning and the table grows with each new Cyclone
 * handle.
 */
#include "dds/DCPS/cyclone/EntityHandles.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {
namespace EntityHandles {

namespace {

struct Handles {
  std::mutex lock;
  std::unordered_map<std::uint64_t, std::int32_t> to_handle;
  std::vector<std::uint64_t> to_cyclone;  // handle n at n - 1
};

Handles& handles() {
  static Handles* instance = new Handles;  // outlives Cyclone's last callbacks
  return *instance;
}

}  // namespace

std::int32_t handle_for(std::uint64_t cyclone_handle) {
  if (cyclone_handle == 0) {
    return 0;
  }
  Handles& h = handles();
  std::lock_guard<std::mutex> guard(h.lock);
  const auto known = h.to_handle.find(cyclone_handle);
  if (known != h.to_handle.end()) {
    return known->second;
  }
  // Pushed before the size is read: the first entry lands at index 0 and gets handle 1, leaving 0
  // for nil.
  h.to_cyclone.push_back(cyclone_handle);
  const std::int32_t handle = static_cast<std::int32_t>(h.to_cyclone.size());
  h.to_handle.emplace(cyclone_handle, handle);
  return handle;
}

std::uint64_t cyclone_handle(std::int32_t handle) {
  Handles& h = handles();
  std::lock_guard<std::mutex> guard(h.lock);
  return handle > 0 && static_cast<std::size_t>(handle) <= h.to_cyclone.size()
             ? h.to_cyclone[handle - 1]
             : 0;
}

}  // namespace EntityHandles
}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS
