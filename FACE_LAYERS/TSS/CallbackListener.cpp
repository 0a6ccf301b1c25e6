#include "dds/FACE/CallbackListener.h"

namespace OpenDDS {
namespace FaceTSS {
namespace {

// How many callback calls this thread is in (callbacks may nest, when one
// sends to a reader of the same process).
thread_local int callbacks_on_this_thread = 0;

}  // namespace

bool CallbackListenerBase::in_callback() {
  return callbacks_on_this_thread > 0;
}

bool CallbackListenerBase::remove_all() {
  std::unique_lock<std::mutex> guard(lock_);
  const bool had = !empty();
  clear_callbacks();
  // A callback of this thread waiting for itself would never return.
  if (!in_callback()) idle_.wait(guard, [this] { return calling_ == 0; });
  return had;
}

CallbackListenerBase::Calling::Calling(CallbackListenerBase& listener,
                                       std::unique_lock<std::mutex>& held)
    : listener_(listener) {
  ++listener_.calling_;
  ++callbacks_on_this_thread;
  held.unlock();
}

CallbackListenerBase::Calling::~Calling() {
  --callbacks_on_this_thread;
  const std::lock_guard<std::mutex> guard(listener_.lock_);
  if (--listener_.calling_ == 0) listener_.idle_.notify_all();
}

}  // namespace FaceTSS
}  // namespace OpenDDS
