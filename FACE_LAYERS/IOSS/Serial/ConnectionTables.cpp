/*
 * Ties a handle to its callback by array index: every lookup goes through a linear search of the
 * handles, and releasing a slot clears both entries so that the next handle there starts without a
 * callback.
 */
#include "ConnectionTables.h"

namespace ConnectionTables {

namespace {

constexpr std::array<long long, kSlots> allFree() {
  std::array<long long, kSlots> slots{};
  for (long long& slot : slots) slot = kFreeSlot;
  return slots;
}

}  // namespace

// Constant-initialised, so every slot is free before any code of the process
// runs.
std::array<long long, kSlots> valid_handles = allFree();
long long conn_idx = 0;
std::array<Callback, kSlots> callback_vector = {};

int slotOf(long long handle) {
  // Without this test, -1 would match the first free slot.
  if (handle == kFreeSlot) return -1;
  for (int i = 0; i < kSlots; ++i)
    if (valid_handles[i] == handle) return i;
  return -1;
}

bool hasFreeSlot() {
  for (long long slot : valid_handles)
    if (slot == kFreeSlot) return true;
  return false;
}

bool claimSlot(long long handle) {
  for (int step = 0; step < kSlots; ++step) {
    // Wraps at the end of the table: with conn_idx 31, step 1 looks at slot 0.
    int const i = static_cast<int>((conn_idx + step) % kSlots);
    if (valid_handles[i] == kFreeSlot) {
      valid_handles[i] = handle;
      conn_idx = (i + 1) % kSlots;
      return true;
    }
  }
  return false;
}

void releaseSlot(long long handle) {
  int const i = slotOf(handle);
  if (i < 0) return;
  valid_handles[i] = kFreeSlot;
  callback_vector[i] = nullptr;
}

void clearCallbacks() {
  callback_vector.fill(nullptr);
}

}  // namespace ConnectionTables
