/*
 * Stores a callback pointer at construction and ignores every event passed to its handler.
 */
#include "MyCallback.h"

MyCallback::MyCallback(Callback callback) : callback(callback) {}

MyCallback::~MyCallback() = default;

void MyCallback::Process_Notification_Event(long long /*handle*/,
                                            FACE::IOSS::Serial::NOTIFICATION_EVENT_TYPE /*event*/) {
}
