// Notification callbacks per handle, kept in the process-wide callback table.
#include "ConnectionTables.h"
#include "PortIo.h"

int PortIo::AssociateCallbackToHandle(long long handle, void* (*&callback)(void*)) {
  int const slot = ConnectionTables::slotOf(handle);
  if (slot < 0) return -1;
  // Tells an occupied slot apart from an unknown handle; Register_Notification_Event turns this 1
  // into ADDR_IN_USE.
  if (ConnectionTables::callback_vector[slot] != nullptr) return 1;
  // Storing a null callback also returns 0 but leaves the slot empty, so a later registration
  // still succeeds.
  ConnectionTables::callback_vector[slot] = callback;
  return 0;
}

int PortIo::DisassociateCallbackFromHandle(long long handle) {
  int const slot = ConnectionTables::slotOf(handle);
  if (slot < 0) return -1;
  ConnectionTables::callback_vector[slot] = nullptr;
  return 1;
}

namespace FACE {
namespace IO_Service_PortIo {

void Register_Notification_Event(long long handle, void* (*&callback)(void*),
                                 FACE::RETURN_CODE_TYPE& rc) {
  if (PortIo::isHandleUnknown(handle)) {
    rc = FACE::INVALID_PARAM;
    return;
  }
  // The handle was found just above, so the only other result here is 1, a callback already in
  // place.
  rc =
      PortIo::AssociateCallbackToHandle(handle, callback) == 0 ? FACE::NO_ERROR : FACE::ADDR_IN_USE;
}

void Unregister_Notification_Event(long long handle, FACE::RETURN_CODE_TYPE& rc) {
  if (PortIo::isHandleUnknown(handle)) {
    rc = FACE::INVALID_PARAM;
    return;
  }
  // The result can be ignored: the handle is known, and clearing an empty slot counts as success.
  PortIo::DisassociateCallbackFromHandle(handle);
  rc = FACE::NO_ERROR;
}

}  // namespace IO_Service_PortIo
}  // namespace FACE
