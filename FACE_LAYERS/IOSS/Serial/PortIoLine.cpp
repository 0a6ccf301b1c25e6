// Opening, closing, reading, writing and flushing a connection's terminal.
#include <fcntl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "ConnectionTables.h"
#include "PortIo.h"

namespace {

// The largest timeout gives 1,000,000,000 / 100,000,000 = 10 tenths, which keeps VTIME well within
// cc_t.
constexpr long kMaxTimeout = 1000000000L;
constexpr long kNanosecondsPerTenth = 100000000L;
constexpr unsigned int kMaxLength = FACE::IOSS::Serial::MAX_PAYLOAD_LENGTH;
// Four full pieces make exactly 2048 bytes, so the copies in Read never pass that limit.
constexpr unsigned int kReadPiece = 512;

struct RateConstant {
  int rate;
  speed_t constant;
};

constexpr RateConstant kRates[] = {
    {50, B50},       {75, B75},         {110, B110},      {134, B134},     {150, B150},
    {200, B200},     {300, B300},       {600, B600},      {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},    {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}};

// Widens the seconds before multiplying, so the product is computed in 64 bits: 2 s and 5 ns give
// 2000000005. The monotonic clock does not jump when the wall clock is set, but its values only
// compare with each other.
std::int64_t monotonicNanoseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A negative timeout waits without limit: at least one byte, no timer.
void setTimeout(termios& attributes, long timeout) {
  if (timeout < 0) {
    attributes.c_cc[VMIN] = 1;
    attributes.c_cc[VTIME] = 0;
  } else {
    attributes.c_cc[VMIN] = 0;
    // 250,000,000 ns becomes 2 tenths. With VMIN 0, a non-canonical read returns as soon as a byte
    // arrives, or with 0 bytes when the timer runs out.
    attributes.c_cc[VTIME] = static_cast<cc_t>(timeout / kNanosecondsPerTenth);
  }
}

}  // namespace

unsigned int PortIo::convertBaudRate(int rate, FACE::RETURN_CODE_TYPE& rc) {
  for (RateConstant const& entry : kRates) {
    if (entry.rate == rate) {
      rc = FACE::NO_ERROR;
      return entry.constant;
    }
  }
  rc = FACE::INVALID_PARAM;
  return 0;
}

// Callers must look at rc before using the result: -1 has every bit set and would switch on all
// flags if it were merged into c_cflag.
int PortIo::convertDataBit(int bits, FACE::RETURN_CODE_TYPE& rc) {
  rc = FACE::NO_ERROR;
  switch (bits) {
    case 5:
      return CS5;
    case 6:
      return CS6;
    case 7:
      return CS7;
    case 8:
      return CS8;
    default:
      rc = FACE::INVALID_PARAM;
      return -1;
  }
}

bool PortIo::isTimeoutOutsideRange(long timeout) {
  // Negative values pass on purpose, since setTimeout takes them as a wait without limit.
  return timeout > kMaxTimeout;
}

bool PortIo::isHandleUnknown(long long handle) {
  return ConnectionTables::slotOf(handle) < 0;
}

void PortIo::ReleaseHandleResources(long long handle) {
  ConnectionTables::releaseSlot(handle);
}

void PortIo::Open_Connection(char const (&/*name*/)[256], long timeout, long long& handle,
                             FACE::RETURN_CODE_TYPE& rc) {
  if (isTimeoutOutsideRange(timeout)) {
    rc = FACE::INVALID_PARAM;
    return;
  }
  // A full table refuses the open rather than overwrite a live handle.
  if (!ConnectionTables::hasFreeSlot()) {
    std::fprintf(stderr, "PortIo has no free connection slot for %s\n", deviceName);
    rc = FACE::ADDR_IN_USE;
    return;
  }
  // O_NOCTTY keeps the device from becoming the controlling terminal of the process.
  fd = ::open(deviceName, O_RDWR | O_NOCTTY | O_SYNC);
  if (fd == -1) {
    std::fprintf(stderr, "PortIo failed to open serial device: %s. errno=%d\n", deviceName, errno);
    rc = FACE::ADDR_IN_USE;
    return;
  }
  std::fprintf(stderr, "(NOERR) DEBUG: Serial port %s opened at speed_NED %lld\n", deviceName,
               static_cast<long long>(baudRate));

  termios attributes;
  // Starting from the device's present attributes is what keeps the modes not changed below as
  // they were.
  if (tcgetattr(fd, &attributes) != 0) {
    std::perror("Error in reading!!");
    closeDescriptor();
    rc = FACE::ADDR_IN_USE;
    return;
  }

  FACE::RETURN_CODE_TYPE conversion;
  // The rate is stored in 64 bits, and a plain cast could turn a wrong value into a valid one:
  // 4294976896 would typically become 9600. Anything outside int becomes -1, which the table does
  // not hold.
  int const rate = (baudRate >= 0 && baudRate <= INT_MAX) ? static_cast<int>(baudRate) : -1;
  speed_t const speed = convertBaudRate(rate, conversion);
  if (conversion != FACE::NO_ERROR) std::perror("Baud Rate invalid!!");
  cfsetispeed(&attributes, speed);
  cfsetospeed(&attributes, speed);

  // The character size is a field of several bits, so the old size must be cleared before the new
  // one is merged in. Clearing CSTOPB and PARENB gives one stop bit and no parity.
  attributes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB);
  int characterSize = convertDataBit(dataBits, conversion);
  if (conversion != FACE::NO_ERROR) {
    std::perror("Data Bits invalid!!");
    characterSize = CS8;
  }
  attributes.c_cflag |= static_cast<tcflag_t>(characterSize);

  if (tcsetattr(fd, TCSANOW, &attributes) != 0) {
    std::perror("Error in configuration!!");
    closeDescriptor();
    rc = FACE::ADDR_IN_USE;
    return;
  }

  // Written only once the line is set up, so a failed open never hands out a handle.
  handle = fd;
  // The result needs no check: a free slot was seen above, and nothing in between takes one.
  ConnectionTables::claimSlot(handle);
  std::fflush(stdout);
  rc = FACE::NO_ERROR;
}

void PortIo::Close_Connection(long long handle, FACE::RETURN_CODE_TYPE& rc) {
  if (isHandleUnknown(handle)) {
    rc = FACE::INVALID_PARAM;
    return;
  }
  // The number must leave the table, because the system may give the same descriptor to the next
  // file opened.
  ReleaseHandleResources(handle);
  rc = FACE::NO_ERROR;
  closeDescriptor();
}

// Works on the handle passed in, not on this object's descriptor. After a failure the handle is
// already closed, so callers must return without touching the line.
void PortIo::applyLineTimeout(long long handle, long timeout, FACE::RETURN_CODE_TYPE& rc) {
  int const line = static_cast<int>(handle);
  termios attributes;
  if (tcgetattr(line, &attributes) != 0) {
    std::perror("Error in reading!!");
    closeHandle(handle);
    rc = FACE::ADDR_IN_USE;
    return;
  }
  // Saved before setTimeout overwrites them. Timeouts of 200,000,000 and 250,000,000 ns both give
  // 2 tenths, so switching between them needs no tcsetattr.
  cc_t const vmin = attributes.c_cc[VMIN];
  cc_t const vtime = attributes.c_cc[VTIME];
  setTimeout(attributes, timeout);
  // Every frame of a connection uses the same timeout: skip the call that
  // would set what the line holds already.
  bool const unchanged = attributes.c_cc[VMIN] == vmin && attributes.c_cc[VTIME] == vtime;
  if (!unchanged && tcsetattr(line, TCSANOW, &attributes) != 0) {
    std::perror("Error in configuration!!");
    closeHandle(handle);
    rc = FACE::ADDR_IN_USE;
    return;
  }
  rc = FACE::NO_ERROR;
}

void PortIo::Write(long long handle, long timeout, FACE::IOSS::Serial::WRITE_PAYLOAD_TYPE* payload,
                   unsigned int length, FACE::RETURN_CODE_TYPE& rc) {
  rc = FACE::NO_ERROR;
  if (isTimeoutOutsideRange(timeout)) {
    rc = FACE::INVALID_PARAM;
    std::printf("Error: Timeout outside range!!\n");
    return;
  }
  if (isHandleUnknown(handle)) {
    rc = FACE::INVALID_PARAM;
    std::printf("Error: Unknown Handle (%lld)!!\n", handle);
    return;
  }
  if (length > kMaxLength) {
    rc = FACE::DATA_BUFFER_TOO_SMALL;
    return;
  }
  applyLineTimeout(handle, timeout, rc);
  if (rc != FACE::NO_ERROR) return;

  int const line = static_cast<int>(handle);
  std::size_t const count = length == 0 ? kMaxLength : length;
  // Cleared so that a write returning 0 is not judged by an EAGAIN left from an earlier call.
  errno = 0;
  ssize_t const written = ::write(line, payload->data, count);
  // Saved at once, because fsync may change errno before the result is examined.
  int const writeError = errno;
  ::fsync(line);
  if (written > 0) {
    rc = FACE::NO_ERROR;
  } else if (writeError == EAGAIN) {
    rc = FACE::NOT_AVAILABLE;
  } else {
    // Restored so that perror prints the reason of the write, not that of the sync.
    errno = writeError;
    std::perror("Serial write");
    rc = FACE::ADDR_IN_USE;
  }
}

void PortIo::Read(long long handle, long timeout, FACE::IOSS::Serial::READ_PAYLOAD_TYPE* payload,
                  unsigned int length, FACE::RETURN_CODE_TYPE& rc) {
  rc = FACE::NO_ERROR;
  if (isTimeoutOutsideRange(timeout) || isHandleUnknown(handle)) {
    rc = FACE::INVALID_PARAM;
    return;
  }
  if (length > kMaxLength) {
    rc = FACE::DATA_BUFFER_TOO_SMALL;
    return;
  }
  applyLineTimeout(handle, timeout, rc);
  if (rc != FACE::NO_ERROR) return;

  int const line = static_cast<int>(handle);
  if (length > 0) {
    // A single read with no retry: if 10 bytes are asked for and 3 arrive, the call ends with
    // ADDR_IN_USE.
    ssize_t const got = ::read(line, payload->data, length);
    if (got == static_cast<ssize_t>(length)) {
      payload->timestamp = monotonicNanoseconds();
      rc = FACE::NO_ERROR;
    } else {
      // Only a count of 0 means that nothing came in time; a short count and -1 share the other
      // code.
      rc = got == 0 ? FACE::PERMISSION_DENIED : FACE::ADDR_IN_USE;
    }
    return;
  }

  // Length 0: pieces of 512 bytes until a shorter one, at most 2048 in all.
  char piece[kReadPiece];
  unsigned int offset = 0;
  while (offset < kMaxLength) {
    ssize_t const got = ::read(line, piece, sizeof piece);
    // Must come before the copy, where -1 cast to size_t would be a huge length. Pieces copied
    // earlier stay in the buffer, without a timestamp.
    if (got < 0) {
      rc = FACE::ADDR_IN_USE;
      return;
    }
    // Zero bytes count as a timeout only at the start. After a full piece they just end the data:
    // 512 and then 0 is a success with 512 bytes.
    if (got == 0 && offset == 0) {
      rc = FACE::PERMISSION_DENIED;
      return;
    }
    std::memcpy(payload->data + offset, piece, static_cast<std::size_t>(got));
    offset += static_cast<unsigned int>(got);
    // A short piece means the line has run dry: 700 waiting bytes typically arrive as 512 and 188,
    // and the loop stops at offset 700.
    if (got < static_cast<ssize_t>(sizeof piece)) break;
  }
  payload->timestamp = monotonicNanoseconds();
  rc = FACE::NO_ERROR;
}

void PortIo::Flush(long long handle, FACE::RETURN_CODE_TYPE& rc) {
  // Only a known handle: a stale number may belong to another file by now.
  if (isHandleUnknown(handle)) {
    rc = FACE::INVALID_PARAM;
    return;
  }
  // TCIOFLUSH drops both the input and the output queue.
  if (tcflush(static_cast<int>(handle), TCIOFLUSH) != 0) {
    std::perror("tcflush error...\n");
    rc = FACE::ADDR_IN_USE;
    return;
  }
  rc = FACE::NO_ERROR;
}

void PortIo::closeDescriptor() {
  if (fd != -1) ::close(fd);
  // Forgetting the number makes a repeated call harmless, as it could otherwise close an unrelated
  // file that was given the same descriptor.
  fd = -1;
}

void PortIo::closeHandle(long long handle) {
  ::close(static_cast<int>(handle));
  ReleaseHandleResources(handle);
  // The handle may belong to another PortIo object: with fd 5 and handle 7, descriptor 7 is closed
  // and this object keeps its own terminal.
  if (fd == handle) fd = -1;
}
