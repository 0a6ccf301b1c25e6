#include "QueryFilterPool.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

namespace OpenDDS {
namespace DCPS {
namespace QueryFilterPool {

namespace {

std::array<std::atomic<const Filter*>, SLOTS> installed{};
std::array<bool, SLOTS> taken{};
std::mutex taken_lock;

template <std::size_t Slot>
bool run_slot(const void* sample)
{
  const Filter* filter = installed[Slot].load(std::memory_order_acquire);
  return filter && filter->matches(sample);
}

template <std::size_t... Slots>
constexpr std::array<dds_querycondition_filter_fn, SLOTS> slot_functions(std::index_sequence<Slots...>)
{
  return {{&run_slot<Slots>...}};
}

constexpr std::array<dds_querycondition_filter_fn, SLOTS> functions = slot_functions(std::make_index_sequence<SLOTS>());

} // namespace

std::size_t acquire()
{
  std::lock_guard<std::mutex> guard(taken_lock);
  for (std::size_t slot = 0; slot < SLOTS; ++slot) {
    if (!taken[slot]) {
      taken[slot] = true;
      return slot;
    }
  }
  return SLOTS;
}

void release(std::size_t slot)
{
  installed[slot].store(nullptr, std::memory_order_release);
  std::lock_guard<std::mutex> guard(taken_lock);
  taken[slot] = false;
}

void install(std::size_t slot, const Filter* filter)
{
  installed[slot].store(filter, std::memory_order_release);
}

dds_querycondition_filter_fn function(std::size_t slot)
{
  return functions[slot];
}

} // namespace QueryFilterPool
} // namespace DCPS
} // namespace OpenDDS
