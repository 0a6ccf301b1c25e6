// The process-wide tables of the serial service, shared by every PortIo
// object: the open handles, and the notification callback of each. Slot i
// of callback_vector belongs to slot i of valid_handles. No locks: the
// service is used from one thread.
#ifndef CONNECTION_TABLES_H
#define CONNECTION_TABLES_H

#include <array>

namespace ConnectionTables {

constexpr int kSlots = 32;
constexpr long long kFreeSlot = -1;

using Callback = void* (*)(void*);

// Open handles; kFreeSlot marks a free slot. All free at load.
extern std::array<long long, kSlots> valid_handles;
// Where the search for a free slot starts at the next open.
extern long long conn_idx;
// Callback of each handle slot; null when none.
extern std::array<Callback, kSlots> callback_vector;

// Index of the first slot holding handle, or -1 (kFreeSlot never matches).
int slotOf(long long handle);

// True while some slot is free.
bool hasFreeSlot();

// Stores handle in the first free slot from conn_idx on, in turn, and moves
// conn_idx past it. False when all slots hold open handles.
bool claimSlot(long long handle);

// Frees the first slot holding handle and clears its callback.
void releaseSlot(long long handle);

// Empties every callback slot.
void clearCallbacks();

}  // namespace ConnectionTables

#endif
