// Opening, writing, reading, flushing and closing connections on real
// pseudo-terminals, and the rules of the process-wide handle table.
#include <fcntl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PortIo.h"
#include "TestSupport.h"

namespace {

using FACE::RETURN_CODE_TYPE;
using FACE::IOSS::Serial::READ_PAYLOAD_TYPE;
using FACE::IOSS::Serial::WRITE_PAYLOAD_TYPE;

// Timeouts are in nanoseconds; a negative one waits without limit and 0 does not wait.
constexpr long kNoLimit = -1;
constexpr long kNoWait = 0;

// Nanoseconds on the monotonic clock, which the read test compares with the payload's timestamp.
std::int64_t monotonicNow() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Puts a '1' at every third position, so length 4 gives "1001". A shifted or partly repeated frame
// is then unlikely to compare equal.
std::string frame(std::size_t length) {
  std::string bytes(length, '0');
  for (std::size_t i = 0; i < length; i += 3) bytes[i] = '1';
  return bytes;
}

termios lineAttributes(int descriptor) {
  // Zeroed first, so a failed query yields zeros and not stray bytes.
  termios attributes{};
  tcgetattr(descriptor, &attributes);
  return attributes;
}

// One configured connection on a pty pair.
class Connection : public testing::Test {
 protected:
  // Gives each test a loaded but unopened connection. A test may call initialize again before
  // open, since loading starts from the defaults each time.
  void SetUp() override { initialize("baudRate=9600\n"); }

  void TearDown() override {
    // The handle table outlives the test, so a handle left open would take a slot from the tests
    // that follow. Tests that closed or lost their handle skip this.
    if (!PortIo::isHandleUnknown(handle)) {
      RETURN_CODE_TYPE rc;
      port.Close_Connection(handle, rc);
    }
  }

  // Loads the configuration: deviceName names the pty's slave, then extra.
  void initialize(std::string const& extra) {
    RETURN_CODE_TYPE rc;
    port.Initialize(
        dir.writeConfig("serial_EGI", "deviceName=" + pty.slavePath() + "\n" + extra).text, rc);
    // A fatal failure in a helper leaves the helper alone; the calling test goes on.
    ASSERT_EQ(rc, FACE::NO_ERROR);
  }

  RETURN_CODE_TYPE open(long timeout = kNoLimit) {
    RETURN_CODE_TYPE rc;
    port.Open_Connection(name.text, timeout, handle, rc);
    return rc;
  }

  // The length is passed apart from the string, so that a test can ask for 0 or for more than the
  // limit.
  RETURN_CODE_TYPE write(std::string& bytes, unsigned int length, long timeout = kNoLimit) {
    WRITE_PAYLOAD_TYPE payload{bytes.data()};
    RETURN_CODE_TYPE rc;
    port.Write(handle, timeout, &payload, length, rc);
    return rc;
  }

  RETURN_CODE_TYPE read(READ_PAYLOAD_TYPE& payload, unsigned int length, long timeout) {
    RETURN_CODE_TYPE rc;
    port.Read(handle, timeout, &payload, length, rc);
    return rc;
  }

  // Members are destroyed in reverse order: the port goes before the terminal and the directory it
  // was set up with.
  ScratchDir dir;
  PtyPair pty;
  ConnectionName name{"serial_EGI"};
  PortIo port;
  // No open connection has this value, and the tests expect a refused open to leave it in place.
  long long handle = -1;
};

// A pty keeps the speed and the stop bits it is given but always runs with
// eight bits and no parity, so the character size is checked at its
// conversion below.
TEST_F(Connection, OpenSetsSpeedAndOneStopBitAndPrintsDevice) {
  // The file asks for two stop bits and the line is preset to two. The cleared flag at the end
  // must therefore come from the open itself.
  initialize("baudRate=9600\nstopBits=2\n");
  termios preset = lineAttributes(pty.slave());
  preset.c_cflag |= CSTOPB;
  tcsetattr(pty.slave(), TCSANOW, &preset);

  OutputCapture output;
  RETURN_CODE_TYPE const rc = open();
  output.finish();

  ASSERT_EQ(rc, FACE::NO_ERROR);
  EXPECT_GE(handle, 0);
  EXPECT_FALSE(PortIo::isHandleUnknown(handle));
  EXPECT_EQ(output.err(),
            "(NOERR) DEBUG: Serial port " + pty.slavePath() + " opened at speed_NED 9600\n");
  termios const line = lineAttributes(pty.slave());
  EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B9600));
  EXPECT_EQ(cfgetispeed(&line), static_cast<speed_t>(B9600));
  EXPECT_EQ(line.c_cflag & CSTOPB, 0u) << "one stop bit whatever stopBits says";
}

// The conversion handles 5 to 8 bits, although the configuration file accepts 7 and 8 alone. Other
// sizes give -1 and INVALID_PARAM.
TEST(LineConversion, CharacterSizes) {
  struct Case {
    int bits;
    int flag;
    RETURN_CODE_TYPE rc;
  };
  for (Case const c : {Case{5, CS5, FACE::NO_ERROR}, Case{6, CS6, FACE::NO_ERROR},
                       Case{7, CS7, FACE::NO_ERROR}, Case{8, CS8, FACE::NO_ERROR},
                       Case{4, -1, FACE::INVALID_PARAM}, Case{9, -1, FACE::INVALID_PARAM}}) {
    // Starts with a code that no case expects, so the call has to set it on success as well.
    RETURN_CODE_TYPE rc = FACE::NO_ACTION;
    EXPECT_EQ(PortIo::convertDataBit(c.bits, rc), c.flag) << c.bits;
    EXPECT_EQ(rc, c.rc) << c.bits;
  }
}

// Every rate the line accepts, checked against the kernel's speed in bit/s,
// so that each entry of the service's rate table is exercised on its own.
class OpenRate : public Connection, public testing::WithParamInterface<long> {};

TEST_P(OpenRate, SetsTheTerminalSpeed) {
  long const rate = GetParam();
  // Replaces the 9600 loaded by SetUp.
  initialize("baudRate=" + std::to_string(rate) + "\n");
  OutputCapture output;
  RETURN_CODE_TYPE const rc = open();
  output.finish();
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(lineSpeedInBaud(pty.slave()), rate);
  // The text before the number and the line feed after it pin it on both sides, so 1200 cannot
  // match as part of 19200 or the like.
  EXPECT_NE(output.err().find("opened at speed_NED " + std::to_string(rate) + "\n"),
            std::string::npos)
      << output.err();
}

INSTANTIATE_TEST_SUITE_P(Rates, OpenRate,
                         testing::Values(50, 75, 110, 134, 150, 200, 300, 600, 1200, 1800, 2400,
                                         4800, 9600, 19200, 38400, 57600, 115200, 230400),
                         [](testing::TestParamInfo<long> const& info) {
                           return std::to_string(info.param);
                         });

TEST_F(Connection, OpenWithoutARateLineRunsAtTheDefault) {
  // A blank line holds no key, so the rate is the 115200 set by Initialize and not the 9600 from
  // SetUp.
  initialize("\n");
  OutputCapture quiet;
  EXPECT_EQ(open(), FACE::NO_ERROR);
  EXPECT_EQ(lineSpeedInBaud(pty.slave()), 115200);
}

// 100000 lies between 50 and 230400, so loading accepts it. The open finds no terminal speed for
// it, prints the message and still succeeds, with the line at speed 0.
TEST_F(Connection, OpenAtANonStandardRateRunsAtZero) {
  initialize("baudRate=100000\n");
  OutputCapture output;
  EXPECT_EQ(open(), FACE::NO_ERROR);
  output.finish();
  EXPECT_EQ(lineSpeedInBaud(pty.slave()), 0);
  EXPECT_NE(output.err().find("Baud Rate invalid!!: "), std::string::npos) << output.err();
}

// The limit of 1000000000 ns is itself allowed; one nanosecond more is refused and assigns no
// handle.
TEST_F(Connection, OpenTimeoutUpToOneSecond) {
  EXPECT_EQ(open(1000000001L), FACE::INVALID_PARAM);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(open(1000000000L), FACE::NO_ERROR);
  EXPECT_GE(handle, 0);
}

TEST_F(Connection, OpenOfMissingDeviceReportsErrno) {
  RETURN_CODE_TYPE rc;
  // Calls the port directly because the fixture's helper would put the pty's path first in the
  // file, and the first of two lines wins.
  port.Initialize(dir.writeConfig("serial_EGI", "deviceName=/dev/portio-none\n").text, rc);
  OutputCapture output;
  EXPECT_EQ(open(), FACE::ADDR_IN_USE);
  output.finish();
  EXPECT_EQ(output.err(), "PortIo failed to open serial device: /dev/portio-none. errno=2\n");
  EXPECT_EQ(handle, -1);
}

// The null device opens like any file but has no terminal attributes, so the failure comes after a
// descriptor exists.
TEST_F(Connection, OpenOfNonTerminalFailsAndClosesIt) {
  RETURN_CODE_TYPE rc;
  port.Initialize(dir.writeConfig("serial_EGI", "deviceName=/dev/null\n").text, rc);
  OutputCapture output;
  // Taken right before the open, as any descriptor opened in between would get this number.
  int const probe = ::dup(0);  // the lowest free number, the one open() gets
  ::close(probe);
  EXPECT_EQ(open(), FACE::ADDR_IN_USE);
  output.finish();
  EXPECT_NE(output.err().find("Error in reading!!: Inappropriate ioctl for device\n"),
            std::string::npos)
      << output.err();
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(::fcntl(probe, F_GETFD), -1) << "the descriptor was closed again";
}

TEST_F(Connection, WriteSendsTheFrame) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  std::string bytes = frame(308);
  EXPECT_EQ(write(bytes, 308), FACE::NO_ERROR);
  EXPECT_EQ(pty.readMaster(308), bytes);
}

// Length 0 stands for a full 2048 bytes, not for an empty write, so the buffer must hold that
// many.
TEST_F(Connection, WriteOfLengthZeroSends2048Bytes) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  std::string bytes = frame(2048);
  EXPECT_EQ(write(bytes, 0), FACE::NO_ERROR);
  EXPECT_EQ(pty.readMaster(2048), bytes);
}

TEST_F(Connection, WriteAbove2048IsRefusedUnsent) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  std::string bytes = frame(2049);
  EXPECT_EQ(write(bytes, 2049), FACE::DATA_BUFFER_TOO_SMALL);
  // Shows that the frame was refused whole and not cut to the limit.
  EXPECT_EQ(pty.masterInput(), 0);
}

TEST_F(Connection, WriteRefusalsPrintTheirMessage) {
  std::string bytes = frame(16);
  OutputCapture output;
  EXPECT_EQ(write(bytes, 16), FACE::INVALID_PARAM);  // handle -1
  handle = 0;                                        // before any open, 0 is no handle either
  EXPECT_EQ(write(bytes, 16), FACE::INVALID_PARAM);
  // The handle is still unknown here, yet the timeout message is the one expected: Write looks at
  // the timeout first, whereas the parameter requests start with the handle.
  EXPECT_EQ(write(bytes, 16, 1000000001L), FACE::INVALID_PARAM);
  output.finish();
  EXPECT_EQ(output.out(),
            "Error: Unknown Handle (-1)!!\n"
            "Error: Unknown Handle (0)!!\n"
            "Error: Timeout outside range!!\n");
  // Puts back the fixture's value for no connection before TearDown looks at it.
  handle = -1;
}

TEST_F(Connection, WriteOnFullNonBlockingLineReportsNotAvailable) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  // The handle is the descriptor's number, which lets the test change the open file directly.
  // Without the non-blocking flag a full line would stall the write.
  int const line = static_cast<int>(handle);
  ::fcntl(line, F_SETFL, ::fcntl(line, F_GETFL) | O_NONBLOCK);
  std::string bytes = frame(2048);
  RETURN_CODE_TYPE rc = FACE::NO_ERROR;
  // At most 1000 writes of 2048 bytes, about 2 MB. If the line never filled, the loop would end
  // with NO_ERROR and the check would fail instead of hanging.
  for (int i = 0; i < 1000 && rc == FACE::NO_ERROR; ++i) rc = write(bytes, 0);
  EXPECT_EQ(rc, FACE::NOT_AVAILABLE) << "nobody reads the master";
}

// The first write meets the device error and drops the handle; the second is refused as unknown. A
// single line on stderr shows that the second did not reach the device.
TEST_F(Connection, WriteOnHungUpLineReleasesTheHandle) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  pty.hangUp();
  std::string bytes = frame(16);
  OutputCapture output;
  EXPECT_EQ(write(bytes, 16), FACE::ADDR_IN_USE);
  EXPECT_EQ(write(bytes, 16), FACE::INVALID_PARAM);
  output.finish();
  EXPECT_EQ(output.err(), "Error in reading!!: Input/output error\n");
  EXPECT_TRUE(PortIo::isHandleUnknown(handle));
}

// The pair expected on the terminal: VMIN 1 with VTIME 0 waits for a byte, 0 with 0 returns at
// once, and 0 with VTIME n waits up to n tenths of a second.
struct TimeoutCase {
  char const* name;
  long timeout;
  cc_t vmin;
  cc_t vtime;
};

void PrintTo(TimeoutCase const& c, std::ostream* out) {
  *out << c.name;
}

class LineTimeout : public Connection, public testing::WithParamInterface<TimeoutCase> {};

// Write and Read both set the line from their own timeout, so each is checked in turn.
TEST_P(LineTimeout, BecomesVminAndVtime) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  std::string bytes = frame(1);
  ASSERT_EQ(write(bytes, 1, GetParam().timeout), FACE::NO_ERROR);
  termios const afterWrite = lineAttributes(pty.slave());
  EXPECT_EQ(afterWrite.c_cc[VMIN], GetParam().vmin);
  EXPECT_EQ(afterWrite.c_cc[VTIME], GetParam().vtime);

  termios cleared = afterWrite;
  // No case expects a 5, so the check after the read cannot pass on what the write left behind.
  cleared.c_cc[VMIN] = 5;
  cleared.c_cc[VTIME] = 5;
  tcsetattr(pty.slave(), TCSANOW, &cleared);
  pty.writeMaster("x");
  // The byte has to be there before the read: the cases without a wait would otherwise find
  // nothing, and the one without a limit needs a byte to return.
  ASSERT_EQ(pty.waitForSlaveInput(1), 1);
  READ_PAYLOAD_TYPE payload{0, bytes.data()};
  EXPECT_EQ(read(payload, 1, GetParam().timeout), FACE::NO_ERROR);
  termios const afterRead = lineAttributes(pty.slave());
  EXPECT_EQ(afterRead.c_cc[VMIN], GetParam().vmin);
  EXPECT_EQ(afterRead.c_cc[VTIME], GetParam().vtime);
}

// The timeout is cut to whole tenths of a second. 250000000 ns gives 2, 99999999 ns gives 0 and so
// behaves like no wait, and 1000000000 ns gives 10. Negative values all mean no limit.
INSTANTIATE_TEST_SUITE_P(Timeouts, LineTimeout,
                         testing::Values(TimeoutCase{"NoLimit", kNoLimit, 1, 0},
                                         TimeoutCase{"OtherNegative", -5, 1, 0},
                                         TimeoutCase{"NoWait", kNoWait, 0, 0},
                                         TimeoutCase{"BelowATenth", 99999999L, 0, 0},
                                         TimeoutCase{"QuarterSecond", 250000000L, 0, 2},
                                         TimeoutCase{"OneSecond", 1000000000L, 0, 10}),
                         [](testing::TestParamInfo<TimeoutCase> const& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Connection, ReadOfExactLengthStampsTheTime) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  pty.writeMaster("0123456789abcdef");
  ASSERT_EQ(pty.waitForSlaveInput(16), 16);
  char buffer[16];
  // The timestamp starts at a value the clock cannot give, which shows whether the read wrote it.
  READ_PAYLOAD_TYPE payload{-7, buffer};
  std::int64_t const before = monotonicNow();
  EXPECT_EQ(read(payload, 16, kNoWait), FACE::NO_ERROR);
  EXPECT_EQ(std::string(buffer, 16), "0123456789abcdef");
  EXPECT_GE(payload.timestamp, before);
  EXPECT_LE(payload.timestamp, monotonicNow());
}

// Ten bytes arrive where 16 were asked for. The call reports an error and leaves the timestamp
// alone, but the ten bytes are in the buffer.
TEST_F(Connection, ShortReadKeepsBytesWithoutTimestamp) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  pty.writeMaster("0123456789");
  ASSERT_EQ(pty.waitForSlaveInput(10), 10);
  char buffer[16] = {};
  READ_PAYLOAD_TYPE payload{-7, buffer};
  EXPECT_EQ(read(payload, 16, kNoWait), FACE::ADDR_IN_USE);
  EXPECT_EQ(std::string(buffer, 10), "0123456789");
  EXPECT_EQ(payload.timestamp, -7);
}

// PERMISSION_DENIED is the answer when no byte came, with a given length, with length 0 and after
// a wait of one tenth.
TEST_F(Connection, ReadWithNothingWaiting) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  char buffer[2048];
  READ_PAYLOAD_TYPE payload{-7, buffer};
  EXPECT_EQ(read(payload, 16, kNoWait), FACE::PERMISSION_DENIED);
  EXPECT_EQ(read(payload, 0, kNoWait), FACE::PERMISSION_DENIED);
  EXPECT_EQ(read(payload, 16, 100000000L), FACE::PERMISSION_DENIED) << "after a tenth";
  EXPECT_EQ(payload.timestamp, -7);
}

// With length 0 the read has no exact count to meet, so 700 bytes are a success and get a
// timestamp, unlike the short read above.
TEST_F(Connection, ReadOfLengthZeroTakesWhatWaits) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  std::string const sent = frame(700);
  pty.writeMaster(sent);
  ASSERT_EQ(pty.waitForSlaveInput(700), 700);
  char buffer[2048];
  READ_PAYLOAD_TYPE payload{-7, buffer};
  EXPECT_EQ(read(payload, 0, kNoWait), FACE::NO_ERROR);
  EXPECT_EQ(std::string(buffer, 700), sent);
  EXPECT_NE(payload.timestamp, -7);
}

TEST_F(Connection, ReadOfLengthZeroStopsAt2048Bytes) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  std::string const sent = frame(2048) + "tail";
  pty.writeMaster(sent);
  ASSERT_EQ(pty.waitForSlaveInput(2052), 2052);
  // The 64 spare bytes catch a read that stores more than 2048 of the 2052 waiting.
  std::vector<char> buffer(2048 + 64, 'x');
  READ_PAYLOAD_TYPE payload{-7, buffer.data()};
  EXPECT_EQ(read(payload, 0, kNoWait), FACE::NO_ERROR);
  EXPECT_EQ(std::string(buffer.data(), 2048), sent.substr(0, 2048));
  EXPECT_EQ(buffer[2048], 'x') << "nothing beyond 2048 bytes is stored";
  EXPECT_EQ(pty.waitForSlaveInput(4), 4) << "the rest still waits";
}

// The first read comes before the open to meet an unknown handle. Read refuses silently, where
// Write prints a message for the same causes.
TEST_F(Connection, ReadRefusals) {
  char buffer[16];
  READ_PAYLOAD_TYPE payload{-7, buffer};
  OutputCapture output;
  EXPECT_EQ(read(payload, 16, kNoWait), FACE::INVALID_PARAM);  // handle -1
  ASSERT_EQ(open(), FACE::NO_ERROR);
  EXPECT_EQ(read(payload, 16, 1000000001L), FACE::INVALID_PARAM);
  EXPECT_EQ(read(payload, 2049, kNoWait), FACE::DATA_BUFFER_TOO_SMALL);
  output.finish();
  EXPECT_EQ(output.out(), "");
}

TEST_F(Connection, FlushDiscardsPendingInput) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  pty.writeMaster("stale");
  ASSERT_EQ(pty.waitForSlaveInput(5), 5);
  RETURN_CODE_TYPE rc;
  port.Flush(handle, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(pty.waitForSlaveInput(0), 0);
}

// The slave is a real terminal on which a flush would work, so the bytes still waiting prove that
// the handle table was asked first.
TEST_F(Connection, FlushOfUnknownHandleTouchesNothing) {
  pty.writeMaster("keep");
  ASSERT_EQ(pty.waitForSlaveInput(4), 4);
  RETURN_CODE_TYPE rc;
  port.Flush(pty.slave(), rc);  // a terminal, but no handle of the service
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  port.Flush(-1, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  EXPECT_EQ(pty.waitForSlaveInput(4), 4);
}

TEST_F(Connection, CloseFreesTheHandleOnce) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  long long const closed = handle;
  RETURN_CODE_TYPE rc;
  // The first close removes the handle from the table as well as closing the descriptor, so the
  // second finds nothing to act on.
  port.Close_Connection(closed, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_TRUE(PortIo::isHandleUnknown(closed));
  EXPECT_EQ(::fcntl(static_cast<int>(closed), F_GETFD), -1) << "descriptor closed";
  port.Close_Connection(closed, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  port.Close_Connection(-1, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  EXPECT_TRUE(PortIo::isHandleUnknown(-1));
}

// A handle whose line can no longer be set up is closed and forgotten, so
// that no later call acts on a number the process may have given to another
// file.
TEST_F(Connection, FailedLineSetupReleasesTheHandle) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::dup2(pipeEnds[1], static_cast<int>(handle));  // the handle is no terminal now

  std::string bytes = frame(8);
  OutputCapture output;
  EXPECT_EQ(write(bytes, 8), FACE::ADDR_IN_USE);
  output.finish();
  EXPECT_NE(output.err().find("Error in reading!!: Inappropriate ioctl for device\n"),
            std::string::npos)
      << output.err();
  // The failed write has also closed the descriptor, which frees the number for the step below.
  EXPECT_TRUE(PortIo::isHandleUnknown(handle));

  // The number is reused by another file; closing the object must not touch it.
  ::dup2(pipeEnds[1], static_cast<int>(handle));
  PortIo other;
  RETURN_CODE_TYPE rc;
  other.Initialize(dir.writeConfig("serial_GPS", "deviceName=" + pty.slavePath() + "\n").text, rc);
  long long otherHandle = -1;
  other.Open_Connection(name.text, kNoLimit, otherHandle, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  // The port closes a handle that another object opened. It must act on the number it is given and
  // not on the one it held before.
  port.Close_Connection(otherHandle, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_NE(::fcntl(static_cast<int>(handle), F_GETFD), -1) << "the reused number stays open";

  ::close(static_cast<int>(handle));
  ::close(static_cast<int>(otherHandle));
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

TEST_F(Connection, ReadAfterFailedLineSetupReportsUnknownHandle) {
  ASSERT_EQ(open(), FACE::NO_ERROR);
  // Puts the null device under the handle's number: the table still knows the handle, but setting
  // the line fails. The first read therefore reports ADDR_IN_USE and drops the handle, and the
  // second finds it unknown.
  int const nonTerminal = ::open("/dev/null", O_RDWR);
  ::dup2(nonTerminal, static_cast<int>(handle));
  ::close(nonTerminal);
  char buffer[4];
  READ_PAYLOAD_TYPE payload{0, buffer};
  OutputCapture output;
  EXPECT_EQ(read(payload, 4, kNoWait), FACE::ADDR_IN_USE);
  EXPECT_EQ(read(payload, 4, kNoWait), FACE::INVALID_PARAM);
  output.finish();
}

// Serves as a function of the type that registration takes.
void* anyCallback(void* argument) {
  return argument;
}

// The table holds 32 open handles; a full table refuses an open instead of
// overwriting a live handle's slot, and a closed handle's slot is taken again
// (the only free one, so the reopened handle lands exactly there).
TEST(HandleTable, HoldsThirtyTwoLiveHandles) {
  ScratchDir dir;
  PtyPair pty;
  ConnectionName const config =
      dir.writeConfig("serial_EGI", "deviceName=" + pty.slavePath() + "\n");
  ConnectionName const broken = dir.writeConfig("serial_GPS", "deviceName=/dev/portio-none\n");
  RETURN_CODE_TYPE rc;
  OutputCapture output;

  // Runs before the table is filled: had the failed open kept a slot, 31 would remain and the open
  // with index 31 would fail.
  PortIo failing;
  failing.Initialize(broken.text, rc);
  long long none = -1;
  failing.Open_Connection(broken.text, kNoLimit, none, rc);
  EXPECT_EQ(rc, FACE::ADDR_IN_USE) << "a failed open takes no slot";

  std::vector<std::unique_ptr<PortIo>> ports;
  std::vector<long long> handles;
  // Indices 0 to 31 fill the table and index 32 meets it full, so its entry in the list of handles
  // stays -1.
  for (int i = 0; i < 33; ++i) {
    ports.push_back(std::make_unique<PortIo>());
    ports.back()->Initialize(config.text, rc);
    long long handle = -1;
    ports.back()->Open_Connection(config.text, kNoLimit, handle, rc);
    if (i < 32) {
      ASSERT_EQ(rc, FACE::NO_ERROR) << "open " << i;
    } else {
      EXPECT_EQ(rc, FACE::ADDR_IN_USE);
      EXPECT_EQ(handle, -1);
    }
    handles.push_back(handle);
  }
  for (int i = 0; i < 32; ++i)
    EXPECT_FALSE(PortIo::isHandleUnknown(handles[i])) << "handle " << i << " stays known";

  // Registered after the last Initialize, since each Initialize calls
  // ConnectionTables::clearCallbacks.
  void* (*callback)(void*) = anyCallback;
  FACE::IO_Service_PortIo::Register_Notification_Event(handles[5], callback, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  ports[5]->Close_Connection(handles[5], rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  // This port was already initialized in the loop, so after the refused open it can try again
  // without loading its settings anew.
  ports[32]->Open_Connection(config.text, kNoLimit, handles[32], rc);
  EXPECT_EQ(rc, FACE::NO_ERROR) << "the freed slot is taken again";
  FACE::IO_Service_PortIo::Register_Notification_Event(handles[32], callback, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR) << "the slot comes without its former handle's callback";
  output.finish();
  EXPECT_NE(output.err().find("PortIo has no free connection slot for " + pty.slavePath() + "\n"),
            std::string::npos);

  // Number 5 was closed above. The open that followed may have received the same descriptor
  // number, so closing it again here could hit the connection of port 32.
  for (int i = 0; i < 33; ++i)
    if (i != 5) ports[i]->Close_Connection(handles[i], rc);
  // Covers the reused slot too, and leaves no handle of this test in the process-wide table.
  for (long long handle : handles) EXPECT_TRUE(PortIo::isHandleUnknown(handle));
}

}  // namespace
