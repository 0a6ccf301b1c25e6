// MyCallback: the notification holder of one connection. It keeps one
// callback pointer and receives every event the serial service raises; it
// acts on none of them and never calls the callback.
#ifndef MY_CALLBACK_H
#define MY_CALLBACK_H

#include "FACE/IOSS/Serial/types.h"

class MyCallback {
 public:
  using Callback = void* (*)(void*);

  explicit MyCallback(Callback callback = nullptr);
  ~MyCallback();

  void Process_Notification_Event(long long handle,
                                  FACE::IOSS::Serial::NOTIFICATION_EVENT_TYPE event);

 private:
  [[maybe_unused]] Callback callback;  // kept, never called
};

#endif
