// Connection and bus parameters by identifier, and the connection and bus
// status.
#include <cstring>

#include "MyCallback.h"
#include "PortIo.h"

using FACE::IOSS::Serial::IO_PARAMETER;
using FACE::IOSS::Serial::IO_PARAMETER_TRANSACTION_TYPE;
using FACE::IOSS::Serial::IO_PARAMETER_VALUE_TYPE;
namespace Serial = FACE::IOSS::Serial;

namespace {

// Events raised on a connection's notification holder.
constexpr Serial::NOTIFICATION_EVENT_TYPE kConnectionConfigurationChanged = 1;
constexpr Serial::NOTIFICATION_EVENT_TYPE kConnectionStatusChanged = 2;
constexpr Serial::NOTIFICATION_EVENT_TYPE kConnectionStatusReported = 3;
constexpr Serial::NOTIFICATION_EVENT_TYPE kBusStatusChanged = 4;

// The one answer of the connection configuration, for ids 0 and 3.
constexpr std::uint16_t kConnectionAnswer = 10;
// Bus configuration answers: flow control 7..10, serial mode 4..6, parity
// 12..16. A terminal device runs in the first serial mode.
constexpr std::int64_t kFlowControlBase = 7, kFlowControlLast = 10;
constexpr std::int64_t kTerminalSerialMode = 4;
constexpr std::int64_t kParityBase = 12, kParityLast = 16;

// Every parameter request first needs a known handle and a timeout in range.
bool requestRefused(long long handle, long timeout, FACE::RETURN_CODE_TYPE& rc) {
  // An unknown handle settles the answer before the timeout is looked at. When neither test
  // refuses, rc is left alone, so the calling method has to set it on its remaining paths.
  if (!PortIo::isHandleUnknown(handle) && !PortIo::isTimeoutOutsideRange(timeout)) return false;
  rc = FACE::INVALID_PARAM;
  return true;
}

// Both the setter and the getter of the connection use this test, so they accept the same two ids
// and refuse others alike.
bool isConnectionParameter(std::uint16_t id) {
  return id == Serial::PARAMETER_CHANNEL_NUMBER || id == Serial::PARAMETER_SERIAL_MODE;
}

// An answer of kind 3, written through the 64-bit view so that the whole
// value holds it.
void answer(IO_PARAMETER& item, std::int64_t value) {
  // Kind and value are both replaced, whatever the request carried. The id stays, which lets the
  // caller match each answer to its question.
  item.value.kind = Serial::VALUE_KIND_UINT16;
  item.value.value.int64_value = value;
}

bool isZero(Serial::CONNECTION_STATUS_TYPE const& status) {
  // The comparison runs over the raw bytes, so it covers the whole structure without naming its
  // fields.
  Serial::CONNECTION_STATUS_TYPE const zero{};
  return std::memcmp(&status, &zero, sizeof status) == 0;
}

}  // namespace

// Compares the ids position by position; kinds and values play no part. The list {0, 3} matches
// {0, 3} with other values, but not {3, 0}.
bool PortIo::paramsMatch(IO_PARAMETER_TRANSACTION_TYPE first,
                         IO_PARAMETER_TRANSACTION_TYPE second) {
  // Equal sizes are needed before the loop, which indexes the second list by the length of the
  // first.
  if (first.parameters.size() != second.parameters.size()) return false;
  for (std::size_t i = 0; i < first.parameters.size(); ++i)
    if (first.parameters[i].id != second.parameters[i].id) return false;
  return true;
}

int PortIo::setChannelNumber(long long /*handle*/, IO_PARAMETER_VALUE_TYPE /*value*/) {
  return 0;
}

int PortIo::setSerialMode(long long /*handle*/, IO_PARAMETER_VALUE_TYPE /*value*/) {
  return 0;
}

// Works in two passes. The first checks the ids, so an unknown one refuses the request before any
// setter has run. A wrong kind is merely noted there: the second pass skips that item and still
// applies the others. With a channel number of kind UINT16 and a serial mode of another kind, the
// channel number is set, the event is raised and the result is INVALID_PARAM.
void PortIo::Configure_Connection_Parameters(long long handle, long timeout,
                                             IO_PARAMETER_TRANSACTION_TYPE& transaction,
                                             FACE::RETURN_CODE_TYPE& rc) {
  if (requestRefused(handle, timeout, rc)) return;
  // An empty request succeeds without raising the event.
  if (transaction.parameters.empty()) {
    rc = FACE::NO_ERROR;
    return;
  }
  bool wrongKind = false;
  for (IO_PARAMETER const& item : transaction.parameters) {
    if (!isConnectionParameter(item.id)) {
      rc = FACE::INVALID_PARAM;
      return;
    }
    if (item.value.kind != Serial::VALUE_KIND_UINT16) wrongKind = true;
  }
  for (IO_PARAMETER const& item : transaction.parameters) {
    if (item.value.kind != Serial::VALUE_KIND_UINT16) continue;
    if (item.id == Serial::PARAMETER_CHANNEL_NUMBER)
      setChannelNumber(handle, item.value);
    else
      setSerialMode(handle, item.value);
  }
  // Raised once for the request, however many items it held, and also when some were skipped for
  // their kind.
  callback->Process_Notification_Event(handle, kConnectionConfigurationChanged);
  rc = wrongKind ? FACE::INVALID_PARAM : FACE::NO_ERROR;
}

// Answers in place and stops at the first unknown id. For the ids 0, 9, 3 the first item holds 10,
// the other two stay as they came and the result is INVALID_PARAM. An empty list gives NO_ERROR.
void PortIo::Get_Connection_Configuration(long long handle, long timeout,
                                          IO_PARAMETER_TRANSACTION_TYPE& transaction,
                                          FACE::RETURN_CODE_TYPE& rc) {
  if (requestRefused(handle, timeout, rc)) return;
  for (IO_PARAMETER& item : transaction.parameters) {
    if (!isConnectionParameter(item.id)) {
      rc = FACE::INVALID_PARAM;
      return;
    }
    answer(item, kConnectionAnswer);
  }
  rc = FACE::NO_ERROR;
}

// Unlike the connection's setter this runs in one pass: a value is stored as soon as its item is
// reached. An unknown id therefore ends the request with the earlier items already stored and no
// event raised.
void PortIo::Configure_Bus_Parameters(long long handle, long timeout,
                                      IO_PARAMETER_TRANSACTION_TYPE const& transaction,
                                      FACE::RETURN_CODE_TYPE& rc) {
  if (requestRefused(handle, timeout, rc)) return;
  if (transaction.parameters.empty()) {
    rc = FACE::NO_ERROR;
    return;
  }

  // The state the events compare; the queries cannot fail on a known handle.
  struct Snapshot {
    // The ids have to be filled in beforehand, because the query answers the items it is given and
    // adds none.
    IO_PARAMETER_TRANSACTION_TYPE configuration{0,
                                                {IO_PARAMETER{Serial::PARAMETER_CHANNEL_NUMBER, {}},
                                                 IO_PARAMETER{Serial::PARAMETER_SERIAL_MODE, {}}}};
    unsigned short busStatus = 0;
    Serial::CONNECTION_STATUS_TYPE connectionStatus{};
  };
  auto snapshot = [&] {
    Snapshot state;
    // The queries write their codes here, so that they do not disturb the caller's rc.
    FACE::RETURN_CODE_TYPE ignored;
    Get_Connection_Configuration(handle, timeout, state.configuration, ignored);
    Get_Bus_Status(handle, state.busStatus, ignored);
    Get_Connection_Status(handle, state.connectionStatus, ignored);
    return state;
  };
  // Taken before the loop, which writes the members; the second snapshot follows once the last
  // item is done.
  Snapshot const before = snapshot();

  bool wrongKind = false;
  for (IO_PARAMETER const& item : transaction.parameters) {
    // Assigns when the item has the kind its member needs. Otherwise the member keeps its value
    // and the loop goes on, with the flag deciding the final code. A baud rate of kind INT64
    // followed by a parity of kind UINT16 stores the rate, leaves the parity and ends in
    // INVALID_PARAM.
    auto store = [&](std::int32_t kind, auto& member, auto value) {
      if (item.value.kind == kind)
        member = value;
      else
        wrongKind = true;
    };
    std::int16_t const small = item.value.value.int16_value;
    switch (item.id) {
      case Serial::PARAMETER_FLOW_CONTROL:
        store(Serial::VALUE_KIND_INT16, flowControl, small);
        break;
      case Serial::PARAMETER_BAUD_RATE:
        store(Serial::VALUE_KIND_INT64, baudRate, item.value.value.int64_value);
        break;
      // The kind is checked but nothing is stored; Get_Bus_Configuration answers this id with a
      // constant.
      case Serial::PARAMETER_SERIAL_MODE:
        if (item.value.kind != Serial::VALUE_KIND_UINT16) wrongKind = true;
        break;
      case Serial::PARAMETER_PARITY:
        store(Serial::VALUE_KIND_INT16, parity, small);
        break;
      case Serial::PARAMETER_DATA_BITS:
        store(Serial::VALUE_KIND_INT16, dataBits, small);
        break;
      case Serial::PARAMETER_STOP_BITS:
        store(Serial::VALUE_KIND_INT16, stopBits, small);
        break;
      // The channel number lands here too, as it is a parameter of the connection and not of the
      // bus.
      default:
        rc = FACE::INVALID_PARAM;
        return;
    }
  }

  Snapshot const after = snapshot();
  if (!isZero(before.connectionStatus))
    callback->Process_Notification_Event(handle, kConnectionStatusReported);
  if (before.busStatus != after.busStatus)
    callback->Process_Notification_Event(handle, kBusStatusChanged);
  if (!paramsMatch(before.configuration, after.configuration))
    callback->Process_Notification_Event(handle, kConnectionConfigurationChanged);
  if (std::memcmp(&before.connectionStatus, &after.connectionStatus,
                  sizeof before.connectionStatus) != 0)
    callback->Process_Notification_Event(handle, kConnectionStatusChanged);
  rc = wrongKind ? FACE::INVALID_PARAM : FACE::NO_ERROR;
}

// Turns stored members into answer codes by adding a base: flow control 2 is answered as 9, parity
// 1 as 13. Baud rate, data bits and stop bits are refused here, although Configure_Bus_Parameters
// accepts them.
void PortIo::Get_Bus_Configuration(long long handle, long timeout,
                                   IO_PARAMETER_TRANSACTION_TYPE& transaction,
                                   FACE::RETURN_CODE_TYPE& rc) {
  if (requestRefused(handle, timeout, rc)) return;
  for (IO_PARAMETER& item : transaction.parameters) {
    std::int64_t value;
    bool inRange;
    switch (item.id) {
      case Serial::PARAMETER_FLOW_CONTROL:
        value = kFlowControlBase + flowControl;
        // Configure_Bus_Parameters stores numbers without a range check, so the sum is checked
        // here. Flow control 4 would give 11, which is no code, and -1 would give 6, which belongs
        // to the serial modes.
        inRange = value >= kFlowControlBase && value <= kFlowControlLast;
        break;
      case Serial::PARAMETER_SERIAL_MODE:
        value = kTerminalSerialMode;
        inRange = true;
        break;
      case Serial::PARAMETER_PARITY:
        value = kParityBase + parity;
        inRange = value >= kParityBase && value <= kParityLast;
        break;
      default:
        inRange = false;
        value = 0;
        break;
    }
    // Items before the refused one keep the answers already written.
    if (!inRange) {
      rc = FACE::INVALID_PARAM;
      return;
    }
    answer(item, value);
  }
  rc = FACE::NO_ERROR;
}

// No timeout is involved, so the handle is the one thing checked. After a refusal the caller's
// status is unchanged.
void PortIo::Get_Connection_Status(long long handle, Serial::CONNECTION_STATUS_TYPE& status,
                                   FACE::RETURN_CODE_TYPE& rc) {
  if (isHandleUnknown(handle)) {
    rc = FACE::INVALID_PARAM;
    return;
  }
  status = Serial::CONNECTION_STATUS_TYPE{};
  rc = FACE::NO_ERROR;
}

void PortIo::Get_Bus_Status(long long handle, unsigned short& status, FACE::RETURN_CODE_TYPE& rc) {
  if (isHandleUnknown(handle)) {
    rc = FACE::INVALID_PARAM;
    return;
  }
  status = 0;
  rc = FACE::NO_ERROR;
}
