/*
 * Gives each filter a plain function of its own by stamping out one template instance per slot,
 * each reading its own entry of a shared array. Slots are claimed and freed under a mutex, while
 * the installed filters are atomics that the functions read without it.
 */
#include "QueryFilterPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <utility>

namespace OpenDDS {
namespace DCPS {
namespace QueryFilterPool {

namespace {

std::array<std::atomic<const Filter*>, SLOTS> installed{};
std::array<dds_entity_t, SLOTS> reader_of{};  // 0: the slot is free
std::mutex taken_lock;

template <std::size_t Slot>
bool run_slot(const void* sample) {
  // The acquire load pairs with the release store in install, so the filter is seen fully built.
  const Filter* filter = installed[Slot].load(std::memory_order_acquire);
  return filter && filter->matches(sample);
}

template <std::size_t... Slots>
constexpr std::array<dds_querycondition_filter_fn, SLOTS> slot_functions(
    std::index_sequence<Slots...>) {
  return {{&run_slot<Slots>...}};
}

constexpr std::array<dds_querycondition_filter_fn, SLOTS> functions =
    slot_functions(std::make_index_sequence<SLOTS>());

}  // namespace

std::size_t acquire(dds_entity_t reader) {
  std::lock_guard<std::mutex> guard(taken_lock);
  if (static_cast<std::size_t>(std::count(reader_of.begin(), reader_of.end(), reader)) >=
      PER_READER) {
    return SLOTS;
  }
  // The lowest free slot is taken; its index also selects its function.
  const auto free = std::find(reader_of.begin(), reader_of.end(), 0);
  if (free == reader_of.end()) {
    return SLOTS;
  }
  *free = reader;
  return static_cast<std::size_t>(free - reader_of.begin());
}

void release(std::size_t slot) {
  // Cleared before the slot is freed, or this store could wipe out the next owner's filter.
  installed[slot].store(nullptr, std::memory_order_release);
  std::lock_guard<std::mutex> guard(taken_lock);
  reader_of[slot] = 0;
}

void install(std::size_t slot, const Filter* filter) {
  installed[slot].store(filter, std::memory_order_release);
}

dds_querycondition_filter_fn function(std::size_t slot) {
  return functions[slot];
}

}  // namespace QueryFilterPool
}  // namespace DCPS
}  // namespace OpenDDS
