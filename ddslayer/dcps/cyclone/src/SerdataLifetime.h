#ifndef DDSLAYER_DCPS_CYCLONE_SERDATALIFETIME_H
#define DDSLAYER_DCPS_CYCLONE_SERDATALIFETIME_H

#include <dds/ddsi/ddsi_serdata.h>

// Cyclone frees a serdata when its reference count drops to zero, often on
// a thread of its own and through atomics built without ThreadSanitizer, so
// the tool cannot see that every use of the serdata came before its free.
// These tell it what the count guarantees: a use releases on the count's
// address, the free acquires there. Outside ThreadSanitizer they are empty.

#if defined(__SANITIZE_THREAD__)
#define DDSLAYER_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DDSLAYER_THREAD_SANITIZER 1
#endif
#endif

#ifdef DDSLAYER_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// At the end of each serdata operation that reads `d` for Cyclone, which
/// holds the reference and drops it later in its own code.
inline void used_before_free([[maybe_unused]] const ddsi_serdata* d) {
#ifdef DDSLAYER_THREAD_SANITIZER
  __tsan_release(const_cast<ddsrt_atomic_uint32_t*>(&d->refc));
#endif
}

/// At the free of `d`: after every use, whichever thread dropped the last
/// reference (our decrements are atomics the tool sees, on the same address).
inline void freed_after_use([[maybe_unused]] ddsi_serdata* d) {
#ifdef DDSLAYER_THREAD_SANITIZER
  __tsan_acquire(&d->refc);
#endif
}

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
