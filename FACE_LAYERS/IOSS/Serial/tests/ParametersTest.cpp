// Parameters by identifier, statuses and notification callbacks of an open
// connection on a real pseudo-terminal.
#include <termios.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PortIo.h"
#include "TestSupport.h"

namespace {

using FACE::RETURN_CODE_TYPE;
namespace Serial = FACE::IOSS::Serial;
using Serial::IO_PARAMETER;
using Serial::IO_PARAMETER_TRANSACTION_TYPE;

// The kind decides which member of the value union is written. Only the two 16-bit kinds narrow
// the number; any other kind, such as the 3 used below, fills int64_value. Wrong kinds are built
// on purpose in these tests, so nothing is checked here.
IO_PARAMETER item(std::uint16_t id, std::int32_t kind, std::int64_t value) {
  IO_PARAMETER parameter{};
  parameter.id = id;
  parameter.value.kind = kind;
  switch (kind) {
    case Serial::VALUE_KIND_INT16:
      parameter.value.value.int16_value = static_cast<std::int16_t>(value);
      break;
    case Serial::VALUE_KIND_UINT16:
      parameter.value.value.uint16_value = static_cast<std::uint16_t>(value);
      break;
    default:
      parameter.value.value.int64_value = value;
      break;
  }
  return parameter;
}

IO_PARAMETER_TRANSACTION_TYPE transaction(std::vector<IO_PARAMETER> items) {
  return IO_PARAMETER_TRANSACTION_TYPE{0, std::move(items)};
}

// Two callbacks with different addresses, so that a test can tell an occupied slot from a repeated
// registration of the same function.
void* firstCallback(void*) {
  return nullptr;
}
void* secondCallback(void* argument) {
  return argument;
}

// Opens a fresh connection for each test on its own pseudo-terminal, so stored parameters start
// from the same values: 115200 bit/s, 8 data bits, 1 stop bit, parity 0 and flow control 0. The
// tests below rely on these numbers.
class Parameters : public testing::Test {
 protected:
  void SetUp() override {
    // The configuration names only the device; the other settings are left to the library's
    // defaults.
    config = dir.writeConfig("serial_EGI", "deviceName=" + pty.slavePath() + "\n");
    RETURN_CODE_TYPE rc;
    port.Initialize(config.text, rc);
    ASSERT_EQ(rc, FACE::NO_ERROR);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can take the
    // handle as open.
    ASSERT_EQ(open(), FACE::NO_ERROR);
  }

  void TearDown() override {
    RETURN_CODE_TYPE rc;
    // The result is not checked. A test may close and reopen in its body; handle then holds the
    // newer connection, and that is the one closed here.
    port.Close_Connection(handle, rc);
  }

  // Overwrites the handle member, so a test that reopens goes on with the new handle. What the
  // library prints while opening is kept out of the test log until this returns.
  RETURN_CODE_TYPE open() {
    RETURN_CODE_TYPE rc;
    OutputCapture quiet;
    port.Open_Connection(config.text, -1, handle, rc);
    return rc;
  }

  RETURN_CODE_TYPE configureBus(std::vector<IO_PARAMETER> items, long timeout = 0) {
    RETURN_CODE_TYPE rc;
    port.Configure_Bus_Parameters(handle, timeout, transaction(std::move(items)), rc);
    return rc;
  }

  // Members are destroyed in reverse order: port goes before the terminal it uses and before the
  // directory with its configuration.
  ScratchDir dir;
  PtyPair pty;
  ConnectionName config{};
  PortIo port;
  long long handle = -1;
};

// One transaction and the complete set of stored values expected after it, including those the
// transaction must leave alone.
struct BusCase {
  char const* name;
  std::vector<IO_PARAMETER> items;
  RETURN_CODE_TYPE rc;
  std::int64_t baudRate;
  std::int16_t dataBits, stopBits, parity, flowControl;
};

// GoogleTest finds this overload through the namespace of BusCase, so it must stay beside the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(BusCase const& c, std::ostream* out) {
  *out << c.name;
}

class BusParameters : public Parameters, public testing::WithParamInterface<BusCase> {};

// All five members are compared in each case, so a value that lands in the wrong member fails the
// test even when the return code is right.
TEST_P(BusParameters, StoreTheirOwnMemberOnly) {
  EXPECT_EQ(configureBus(GetParam().items), GetParam().rc);
  EXPECT_EQ(port.getBaudRate(), GetParam().baudRate);
  EXPECT_EQ(port.getDataBits(), GetParam().dataBits);
  EXPECT_EQ(port.getStopBits(), GetParam().stopBits);
  EXPECT_EQ(port.getParity(), GetParam().parity);
  EXPECT_EQ(port.getFlowControl(), GetParam().flowControl);
}

// Two kinds of refusal differ in how far the transaction gets. A wrong kind skips its own item and
// the rest still apply: id 18 is refused, yet parity becomes 2. An unknown id ends the transaction
// but undoes nothing: the speed is already 9600 when id 5 is met, and id 17 is not reached, so
// data bits stay 8. Both answer INVALID_PARAM.
INSTANTIATE_TEST_SUITE_P(
    Cases, BusParameters,
    testing::Values(
        BusCase{"Empty", {}, FACE::NO_ERROR, 115200, 8, 1, 0, 0},
        BusCase{"DataBits", {item(17, 0, 7)}, FACE::NO_ERROR, 115200, 7, 1, 0, 0},
        BusCase{"DataBitsWrongKind", {item(17, 1, 7)}, FACE::INVALID_PARAM, 115200, 8, 1, 0, 0},
        BusCase{"EveryMember",
                {item(1, 0, 2), item(2, 1, 9600), item(11, 0, 1), item(17, 0, 7), item(18, 0, 2)},
                FACE::NO_ERROR,
                9600,
                7,
                2,
                1,
                2},
        BusCase{"SerialModeStoresNothing", {item(3, 3, 5)}, FACE::NO_ERROR, 115200, 8, 1, 0, 0},
        BusCase{"SerialModeWrongKind", {item(3, 0, 5)}, FACE::INVALID_PARAM, 115200, 8, 1, 0, 0},
        BusCase{"WrongKindSkipsOnlyThatItem",
                {item(18, 3, 2), item(11, 0, 2)},
                FACE::INVALID_PARAM,
                115200,
                8,
                1,
                2,
                0},
        BusCase{"UnknownIdStopsAfterEarlierItems",
                {item(2, 1, 9600), item(5, 0, 1), item(17, 0, 7)},
                FACE::INVALID_PARAM,
                9600,
                8,
                1,
                0,
                0},
        BusCase{"ChannelNumberIsNoBusParameter",
                {item(0, 3, 1)},
                FACE::INVALID_PARAM,
                115200,
                8,
                1,
                0,
                0}),
    [](testing::TestParamInfo<BusCase> const& info) { return std::string(info.param.name); });

// Configuring only stores the values; opening applies them to the terminal. The 4 data bits are
// stored without complaint and are reported on standard error at the open, which still succeeds
// and still sets the speed.
TEST_F(Parameters, StoredSpeedReachesTheLineAtTheNextOpen) {
  ASSERT_EQ(configureBus({item(2, 1, 9600), item(17, 0, 4)}), FACE::NO_ERROR);
  RETURN_CODE_TYPE rc;
  port.Close_Connection(handle, rc);
  OutputCapture output;
  port.Open_Connection(config.text, -1, handle, rc);
  // The captured text is filled in by finish(), so err() would be empty before this call.
  output.finish();
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_NE(output.err().find("Data Bits invalid!!: "), std::string::npos) << output.err();
  // The test's own slave descriptor refers to the same terminal as the port, so it sees the speed
  // the port has set. cfgetospeed returns a speed code, hence the comparison with B9600 and not
  // with 9600.
  termios line{};
  tcgetattr(pty.slave(), &line);
  EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B9600));
}

// Ids 0 and 3 are both answered with 10, and the answer replaces the kind as well: the items go in
// with kind 0 and come back as VALUE_KIND_UINT16.
TEST_F(Parameters, ConnectionConfigurationAnswersTen) {
  IO_PARAMETER_TRANSACTION_TYPE both = transaction({item(0, 0, 0), item(3, 0, 0)});
  RETURN_CODE_TYPE rc;
  port.Get_Connection_Configuration(handle, 0, both, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  for (IO_PARAMETER const& answered : both.parameters) {
    EXPECT_EQ(answered.value.kind, Serial::VALUE_KIND_UINT16);
    EXPECT_EQ(answered.value.value.uint16_value, 10);
  }

  // Id 1 is a bus parameter and has no answer here. The call fails as a whole, but the item before
  // it has already been answered.
  IO_PARAMETER_TRANSACTION_TYPE partly = transaction({item(0, 0, 0), item(1, 0, 0)});
  port.Get_Connection_Configuration(handle, 0, partly, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  EXPECT_EQ(partly.parameters[0].value.value.uint16_value, 10);
  EXPECT_EQ(partly.parameters[1].value.kind, Serial::VALUE_KIND_INT16) << "left as given";
}

// Ids 0 and 3 are accepted with kind 3. Kind 1 for id 3 is refused, and so is id 2, which belongs
// to the bus parameters.
TEST_F(Parameters, ConfigureConnectionAcceptsChannelAndMode) {
  struct Case {
    std::vector<IO_PARAMETER> items;
    RETURN_CODE_TYPE rc;
  };
  for (Case const& c :
       {Case{{}, FACE::NO_ERROR}, Case{{item(0, 3, 2), item(3, 3, 4)}, FACE::NO_ERROR},
        Case{{item(0, 3, 2), item(3, 1, 4)}, FACE::INVALID_PARAM},
        Case{{item(0, 3, 2), item(2, 1, 9600)}, FACE::INVALID_PARAM}}) {
    IO_PARAMETER_TRANSACTION_TYPE request = transaction(c.items);
    RETURN_CODE_TYPE rc;
    port.Configure_Connection_Parameters(handle, 0, request, rc);
    EXPECT_EQ(rc, c.rc) << c.items.size();
  }
  // The last case carried 9600 for id 2; the refused request must not have reached the stored
  // speed.
  EXPECT_EQ(port.getBaudRate(), 115200);
}

// Answers are codes and not the stored numbers. Parity is offset by 12, so 0 reads as 12 and 2 as
// 14; id 1 reads as 7 at first and as 9 once 2 is stored. Id 3 reads as 4 here, although the
// connection configuration answers 10 for it.
TEST_F(Parameters, BusConfigurationMapsStoredCodes) {
  IO_PARAMETER_TRANSACTION_TYPE request =
      transaction({item(1, 0, 0), item(3, 0, 0), item(11, 0, 0)});
  RETURN_CODE_TYPE rc;
  port.Get_Bus_Configuration(handle, 0, request, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(request.parameters[0].value.value.uint16_value, 7);
  EXPECT_EQ(request.parameters[1].value.value.uint16_value, 4);
  EXPECT_EQ(request.parameters[2].value.value.uint16_value, 12);
  for (IO_PARAMETER const& answered : request.parameters)
    EXPECT_EQ(answered.value.kind, Serial::VALUE_KIND_UINT16);

  ASSERT_EQ(configureBus({item(1, 0, 2), item(11, 0, 2)}), FACE::NO_ERROR);
  // The request still holds the earlier answers with their changed kinds. Only its ids matter to
  // the query, so it can be used again and its values are overwritten.
  port.Get_Bus_Configuration(handle, 0, request, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(request.parameters[0].value.value.uint16_value, 9);
  EXPECT_EQ(request.parameters[2].value.value.uint16_value, 14);

  ASSERT_EQ(configureBus({item(11, 0, 5)}), FACE::NO_ERROR);  // stored as given
  port.Get_Bus_Configuration(handle, 0, request, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM) << "parity 5 has no answer in 12..16";

  // The speed can be set through the bus parameters but is not among the values this query
  // answers.
  IO_PARAMETER_TRANSACTION_TYPE speed = transaction({item(2, 0, 0)});
  port.Get_Bus_Configuration(handle, 0, speed, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
}

// Each of the four calls must refuse a bad handle and, for a good handle, a timeout of 1000000001.
TEST_F(Parameters, UnknownHandleOrTimeoutOutOfRangeChangesNothing) {
  struct Target {
    long long handle;
    long timeout;
  };
  for (Target const t : {Target{-1, 0}, Target{handle + 1000, 0}, Target{handle, 1000000001L}}) {
    IO_PARAMETER_TRANSACTION_TYPE request = transaction({item(17, 0, 7)});
    RETURN_CODE_TYPE rc = FACE::NO_ERROR;
    port.Configure_Bus_Parameters(t.handle, t.timeout, request, rc);
    EXPECT_EQ(rc, FACE::INVALID_PARAM);
    port.Configure_Connection_Parameters(t.handle, t.timeout, request, rc);
    EXPECT_EQ(rc, FACE::INVALID_PARAM);
    port.Get_Bus_Configuration(t.handle, t.timeout, request, rc);
    EXPECT_EQ(rc, FACE::INVALID_PARAM);
    port.Get_Connection_Configuration(t.handle, t.timeout, request, rc);
    EXPECT_EQ(rc, FACE::INVALID_PARAM);
    // An answered item would carry VALUE_KIND_UINT16, so the original kind shows that neither
    // query wrote to the request.
    EXPECT_EQ(request.parameters[0].value.kind, Serial::VALUE_KIND_INT16);
  }
  // The refused requests asked for 7 data bits.
  EXPECT_EQ(port.getDataBits(), 8);
}

TEST_F(Parameters, StatusesAreZeroForKnownHandles) {
  Serial::CONNECTION_STATUS_TYPE status;
  // A non-zero pattern makes both outcomes visible: a refused call must leave it in place, and a
  // successful one must replace it with zeros.
  std::memset(&status, 0xAB, sizeof status);
  unsigned short bus = 0xABCD;
  RETURN_CODE_TYPE rc;
  port.Get_Connection_Status(-1, status, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  EXPECT_EQ(status.bytes[0], 0xAB);
  port.Get_Bus_Status(-1, bus, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  EXPECT_EQ(bus, 0xABCD);

  port.Get_Connection_Status(handle, status, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  // The explicit length of 16 makes the comparison cover the zero bytes, which would otherwise end
  // the string at once.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(status.bytes), 16), std::string(16, '\0'));
  port.Get_Bus_Status(handle, bus, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(bus, 0);
}

// Kinds and values may differ, but the ids must come in the same order: 1, 3 does not match 3, 1.
TEST(ParameterMatch, ComparesCountAndIdsOnly) {
  auto const a = transaction({item(1, 0, 1), item(3, 3, 4)});
  EXPECT_TRUE(PortIo::paramsMatch(a, transaction({item(1, 1, 99), item(3, 0, 0)})));
  EXPECT_FALSE(PortIo::paramsMatch(a, transaction({item(3, 3, 4), item(1, 0, 1)})));
  EXPECT_FALSE(PortIo::paramsMatch(a, transaction({item(1, 0, 1)})));
}

using Notifications = Parameters;

TEST_F(Notifications, FirstCallbackIsKept) {
  void* (*callback)(void*) = firstCallback;
  void* (*other)(void*) = secondCallback;
  RETURN_CODE_TYPE rc;
  FACE::IO_Service_PortIo::Register_Notification_Event(handle, callback, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  FACE::IO_Service_PortIo::Register_Notification_Event(handle, other, rc);
  EXPECT_EQ(rc, FACE::ADDR_IN_USE);
  // The direct call reports an occupied slot as 1. Further down, 0 stands for a slot that was
  // clear and -1 for an unknown handle.
  EXPECT_EQ(PortIo::AssociateCallbackToHandle(handle, other), 1);

  FACE::IO_Service_PortIo::Unregister_Notification_Event(handle, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  FACE::IO_Service_PortIo::Unregister_Notification_Event(handle, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR) << "a clear slot stays clear";
  FACE::IO_Service_PortIo::Register_Notification_Event(handle, other, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
}

TEST_F(Notifications, UnknownHandleIsRefused) {
  void* (*callback)(void*) = firstCallback;
  RETURN_CODE_TYPE rc;
  FACE::IO_Service_PortIo::Register_Notification_Event(-1, callback, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  FACE::IO_Service_PortIo::Unregister_Notification_Event(-1, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  EXPECT_EQ(PortIo::AssociateCallbackToHandle(-1, callback), -1);
  EXPECT_EQ(PortIo::DisassociateCallbackFromHandle(-1), -1);
}

// If the reopened connection is given the same handle value, a callback left over from before the
// close would make the last registration answer ADDR_IN_USE.
TEST_F(Notifications, CloseClearsTheHandlesCallback) {
  void* (*callback)(void*) = firstCallback;
  RETURN_CODE_TYPE rc;
  FACE::IO_Service_PortIo::Register_Notification_Event(handle, callback, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  port.Close_Connection(handle, rc);
  FACE::IO_Service_PortIo::Register_Notification_Event(handle, callback, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM) << "closed handles are unknown";
  ASSERT_EQ(open(), FACE::NO_ERROR);
  FACE::IO_Service_PortIo::Register_Notification_Event(handle, callback, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
}

// The callback slots are shared by all PortIo objects: initializing a second one empties the slot
// of a connection that the first still holds open. The handle itself stays known, or the result
// would be -1.
TEST_F(Notifications, AnyInitializeClearsEveryCallback) {
  void* (*callback)(void*) = firstCallback;
  RETURN_CODE_TYPE rc;
  FACE::IO_Service_PortIo::Register_Notification_Event(handle, callback, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  PortIo another;
  another.Initialize(dir.writeConfig("serial_GPS", "").text, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(PortIo::AssociateCallbackToHandle(handle, callback), 0) << "slot was clear";
}

}  // namespace
