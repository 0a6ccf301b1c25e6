// PortIo: one serial connection on a POSIX terminal device, offered through
// the FACE I/O services interface for serial lines.
//
// Calling order: PortIo(), Initialize, Open_Connection, any number of Write,
// Read and Flush with the handle, Close_Connection, then the destructor.
//
// Handles. A handle is the terminal's descriptor widened to 64 bits. The
// process keeps one table of 32 open handles shared by every PortIo object;
// a handle is "known" while it stands in that table. -1 is never known.
// Neither this table nor the callback table is locked: use the service from
// one thread.
//
// Timeouts are nanoseconds. Above 1,000,000,000 (one second) a timeout is out
// of range. A negative timeout waits without limit, 0 does not wait, and a
// positive one waits timeout / 100,000,000 tenths of a second (truncated, so
// below 100,000,000 it does not wait). Read and Write leave these VMIN/VTIME
// settings on the terminal after the call.
//
// Results are written through the last argument (FACE::RETURN_CODE_TYPE, the
// numbers are given with the names); no operation throws. Texts quoted below
// are printed exactly as shown ("\n" is a line feed); "perror X" means
// perror(X), i.e. X, ": " and the errno text on standard error.
#ifndef PORTIO_H
#define PORTIO_H

#include <cstdint>
#include <string>

#include "FACE/IOSS/Serial/types.h"
#include "FACE/types.h"

class ConfigFile;
class MyCallback;

class PortIo {
 public:
  // Connection ready for Initialize. No device path is set (an Open_Connection
  // without a "deviceName" in the configuration then fails to open "").
  PortIo();
  // As PortIo(), with the device path preset: its first 63 characters.
  explicit PortIo(std::string devicePath);
  // Releases what the constructors allocated. Does not close the terminal nor
  // touch the handle and callback tables: call Close_Connection first.
  virtual ~PortIo();

  PortIo(PortIo const&) = delete;
  PortIo& operator=(PortIo const&) = delete;

  // Loads the line settings from the file <name>_config.cfg, where name is the
  // NUL-terminated connection name (it may hold a directory; a bare name is
  // found in the working directory). One key=value per line ended by a line
  // feed, nothing trimmed, first line of a key wins, keys: deviceName,
  // baudRate (50..230400), dataBits (7, 8), stopBits (1, 2), parity (0..2),
  // flowControl (0..2), echo, translateLF, translateEchoCR (0, 1). A missing,
  // empty or out-of-rule value leaves the default: 115200 8 1 0 0, flags
  // false, deviceName as it was.
  // Every call also clears the notification callbacks of every connection of
  // the process and forgets this object's descriptor.
  //   NO_ERROR (0): loaded (also when the file holds none of the keys).
  //   ADDR_IN_USE (4): the file does not open. Prints "Opening Error: <errno
  //     text>\n" on standard output and "PortIo failed to open section:
  //     config.cfg. return_code=4\n" on standard error; defaults stay.
  //   ADDR_IN_USE (4): no configuration reader. Prints "Config File null" on
  //     standard output.
  void Initialize(char const (&name)[256], FACE::RETURN_CODE_TYPE& rc);

  // Opens the configured device (O_RDWR | O_NOCTTY | O_SYNC) and sets its
  // speed and character size, one stop bit and no parity; other modes stay
  // as the device had them. name is not used. On success prints
  // "(NOERR) DEBUG: Serial port <device> opened at speed_NED <baudRate>\n" on
  // standard error, writes the handle and takes a slot of the handle table.
  //   NO_ERROR (0): open. Also when the speed is none of 50, 75, 110, 134,
  //     150, 200, 300, 600, 1200, 1800, 2400, 4800, 9600, 19200, 38400, 57600,
  //     115200, 230400 (perror "Baud Rate invalid!!", speed 0) or dataBits is
  //     not 5..8 (perror "Data Bits invalid!!", 8 bits are used).
  //   INVALID_PARAM (3): timeout out of range; nothing is opened, no text.
  //   ADDR_IN_USE (4): all 32 slots hold open handles. Prints "PortIo has no
  //     free connection slot for <device>\n" on standard error; the device is
  //     not opened.
  //   ADDR_IN_USE (4): the device does not open. Prints "PortIo failed to open
  //     serial device: <device>. errno=<errno>\n" on standard error.
  //   ADDR_IN_USE (4): reading or setting the attributes fails: perror
  //     "Error in reading!!" or "Error in configuration!!"; the device is
  //     closed again.
  // In every failure handle is left as it was.
  void Open_Connection(char const (&name)[256], long timeout, long long& handle,
                       FACE::RETURN_CODE_TYPE& rc);

  // Frees the handle's slot (and its callback) and closes this object's
  // terminal.
  //   NO_ERROR (0): closed.
  //   INVALID_PARAM (3): handle unknown (also on a second close); no text.
  void Close_Connection(long long handle, FACE::RETURN_CODE_TYPE& rc);

  // Reads length bytes (1..2048) into payload->data, or with length 0 reads
  // up to 2048 bytes in pieces of 512 until a shorter piece arrives (the
  // buffer must then hold 2048 bytes). payload must be valid. On success
  // payload->timestamp gets the monotonic clock in nanoseconds. No text
  // except the perror lines below.
  //   NO_ERROR (0): exactly length bytes read; with length 0, at least one
  //     byte read (or 2048 bytes in full pieces).
  //   INVALID_PARAM (3): timeout out of range or handle unknown.
  //   DATA_BUFFER_TOO_SMALL (12): length above 2048.
  //   PERMISSION_DENIED (6): no byte arrived within the timeout.
  //   ADDR_IN_USE (4): fewer than length bytes arrived (they stay in the
  //     buffer, no timestamp), or the read failed.
  //   ADDR_IN_USE (4): setting the timeout failed: perror "Error in
  //     reading!!" or "Error in configuration!!"; the handle is closed and
  //     becomes unknown.
  void Read(long long handle, long timeout, FACE::IOSS::Serial::READ_PAYLOAD_TYPE* payload,
            unsigned int length, FACE::RETURN_CODE_TYPE& rc);

  // Writes length bytes (1..2048) of payload->data, or 2048 bytes when length
  // is 0, then syncs the device. payload and payload->data must be valid;
  // the bytes are only read during the call.
  //   NO_ERROR (0): at least one byte went out (also when fewer than asked).
  //   INVALID_PARAM (3): timeout out of range: prints "Error: Timeout outside
  //     range!!\n" on standard output.
  //   INVALID_PARAM (3): handle unknown: prints "Error: Unknown Handle
  //     (<handle>)!!\n" on standard output.
  //   DATA_BUFFER_TOO_SMALL (12): length above 2048; no text.
  //   NOT_AVAILABLE (2): the device would block (EAGAIN).
  //   ADDR_IN_USE (4): the write failed: perror "Serial write".
  //   ADDR_IN_USE (4): setting the timeout failed: perror "Error in
  //     reading!!" or "Error in configuration!!"; the handle is closed and
  //     becomes unknown.
  void Write(long long handle, long timeout, FACE::IOSS::Serial::WRITE_PAYLOAD_TYPE* payload,
             unsigned int length, FACE::RETURN_CODE_TYPE& rc);

  // Discards the bytes received but not read and written but not sent.
  //   NO_ERROR (0): flushed.
  //   INVALID_PARAM (3): handle unknown; no text, nothing flushed.
  //   ADDR_IN_USE (4): the flush failed: perror "tcflush error...\n".
  void Flush(long long handle, FACE::RETURN_CODE_TYPE& rc);

  // Parameters by identifier (FACE::IOSS::Serial::IO_PARAMETER_ID). Items are
  // processed in order. value kinds: 0 reads int16_value, 1 int64_value, 3
  // uint16_value. Each of the four first reports INVALID_PARAM (3) and does
  // nothing when the handle is unknown or the timeout out of range. An empty
  // transaction reports NO_ERROR (0). None prints anything.

  // Accepts channel number (id 0) and serial mode (id 3), both kind 3; they
  // change nothing on the line. Raises event 1 on the connection's holder.
  //   NO_ERROR (0): every item accepted.
  //   INVALID_PARAM (3): an item of another id: nothing applied, no event.
  //   INVALID_PARAM (3): an item of id 0 or 3 with another kind: that item
  //     is skipped, the others are applied.
  void Configure_Connection_Parameters(
      long long handle, long timeout,
      FACE::IOSS::Serial::IO_PARAMETER_TRANSACTION_TYPE& transaction, FACE::RETURN_CODE_TYPE& rc);

  // Answers ids 0 and 3 with kind 3, value 10.
  //   NO_ERROR (0): every item answered.
  //   INVALID_PARAM (3): an item of another id; the items before it are
  //     answered, the rest untouched.
  void Get_Connection_Configuration(long long handle, long timeout,
                                    FACE::IOSS::Serial::IO_PARAMETER_TRANSACTION_TYPE& transaction,
                                    FACE::RETURN_CODE_TYPE& rc);

  // Stores flow control (id 1, kind 0), baud rate (id 2, kind 1), parity
  // (id 11, kind 0), data bits (id 17, kind 0) and stop bits (id 18, kind 0)
  // as given; serial mode (id 3, kind 3) is accepted and stored nowhere.
  // Baud rate and data bits reach the line at the next Open_Connection.
  //   NO_ERROR (0): every item stored.
  //   INVALID_PARAM (3): an item of another id: the items before it stay
  //     stored, the rest are not looked at, no event.
  //   INVALID_PARAM (3): an item with the wrong kind: that item is skipped,
  //     the others are stored.
  // Events to the connection's holder: 3 when the connection status before
  // the change was not zero, 4 when the bus status changed, 1 when the
  // connection configuration's items changed, 2 when the connection status
  // changed. With the statuses always zero and the connection configuration
  // fixed, none arises.
  void Configure_Bus_Parameters(
      long long handle, long timeout,
      FACE::IOSS::Serial::IO_PARAMETER_TRANSACTION_TYPE const& transaction,
      FACE::RETURN_CODE_TYPE& rc);

  // Answers with kind 3: flow control (id 1) as 7 + flowControl (7 none,
  // 8, 9), serial mode (id 3) as 4 (a terminal device), parity (id 11) as
  // 12 + parity (12 none, 13, 14).
  //   NO_ERROR (0): every item answered.
  //   INVALID_PARAM (3): an item of another id, or a stored flow control or
  //     parity whose answer would fall outside 7..10 or 12..16; the items
  //     before it are answered.
  void Get_Bus_Configuration(long long handle, long timeout,
                             FACE::IOSS::Serial::IO_PARAMETER_TRANSACTION_TYPE& transaction,
                             FACE::RETURN_CODE_TYPE& rc);

  // The service queries no device status: both statuses are all zero.
  //   NO_ERROR (0): status filled.
  //   INVALID_PARAM (3): handle unknown; status untouched.
  void Get_Connection_Status(long long handle, FACE::IOSS::Serial::CONNECTION_STATUS_TYPE& status,
                             FACE::RETURN_CODE_TYPE& rc);
  void Get_Bus_Status(long long handle, unsigned short& status, FACE::RETURN_CODE_TYPE& rc);

  // Stores callback in the callback slot of the first slot holding the
  // handle: 0; a callback already there is kept: 1; handle in no slot: -1.
  static int AssociateCallbackToHandle(long long handle, void* (*&callback)(void*));
  // Clears the handle's callback slot: 1; handle in no slot: -1.
  static int DisassociateCallbackFromHandle(long long handle);
  // Same number of items with the same id at every position (values are
  // not compared).
  static bool paramsMatch(FACE::IOSS::Serial::IO_PARAMETER_TRANSACTION_TYPE first,
                          FACE::IOSS::Serial::IO_PARAMETER_TRANSACTION_TYPE second);
  // Accept the value and change nothing: 0.
  static int setChannelNumber(long long handle, FACE::IOSS::Serial::IO_PARAMETER_VALUE_TYPE value);
  static int setSerialMode(long long handle, FACE::IOSS::Serial::IO_PARAMETER_VALUE_TYPE value);

  // Settings loaded by Initialize (or set by Configure_Bus_Parameters).
  std::int64_t getBaudRate() const { return baudRate; }
  std::int16_t getDataBits() const { return dataBits; }
  std::int16_t getStopBits() const { return stopBits; }
  std::int16_t getParity() const { return parity; }
  std::int16_t getFlowControl() const { return flowControl; }
  bool isEcho() const { return echo; }
  bool isTranslateLf() const { return translateLF; }
  bool isTranslateEchoCr() const { return translateEchoCR; }
  // Valid for the life of the object.
  char const* getDeviceName() const { return deviceName; }

  // The terminal speed constant of one of the 18 rates listed at
  // Open_Connection, rc NO_ERROR (0); any other rate: 0, rc INVALID_PARAM (3).
  static unsigned int convertBaudRate(int rate, FACE::RETURN_CODE_TYPE& rc);
  // CS5..CS8 for 5..8 bits, rc NO_ERROR (0); any other value: -1,
  // rc INVALID_PARAM (3).
  static int convertDataBit(int bits, FACE::RETURN_CODE_TYPE& rc);
  // True above 1,000,000,000 ns.
  static bool isTimeoutOutsideRange(long timeout);
  // True for -1 and for a handle that no slot holds.
  static bool isHandleUnknown(long long handle);
  // Frees the first slot holding the handle and clears its callback.
  static void ReleaseHandleResources(long long handle);

 private:
  // Sets VMIN/VTIME for the timeout on an open handle; on failure closes the
  // handle and frees its slot. rc NO_ERROR (0) or ADDR_IN_USE (4).
  void applyLineTimeout(long long handle, long timeout, FACE::RETURN_CODE_TYPE& rc);
  // Closes this object's terminal and forgets it.
  void closeDescriptor();
  // Closes a handle whose line can no longer be set up, frees its slot and,
  // when it is this object's terminal, forgets it: the number may be reused.
  void closeHandle(long long handle);
  void readSettings(int file);

  // Programs hold PortIo by value: the order and widths of these members are
  // part of the interface.
  std::int64_t baudRate;
  std::int16_t dataBits;
  std::int16_t stopBits;
  std::int16_t parity;
  std::int16_t flowControl;
  bool echo;
  bool translateLF;
  bool translateEchoCR;
  char deviceName[64];
  char* configName;
  std::int32_t fd;
  ConfigFile* configFile;
  MyCallback* callback;
};

namespace FACE {
namespace IO_Service_PortIo {

// Keeps callback for the handle in the process-wide callback table. The
// service never calls it; Close_Connection and every Initialize clear it.
//   NO_ERROR (0): stored.
//   ADDR_IN_USE (4): the handle has a callback already; the first is kept.
//   INVALID_PARAM (3): handle unknown.
void Register_Notification_Event(long long handle, void* (*&callback)(void*),
                                 FACE::RETURN_CODE_TYPE& rc);

// Clears the handle's callback.
//   NO_ERROR (0): clear (also when there was none).
//   INVALID_PARAM (3): handle unknown.
void Unregister_Notification_Event(long long handle, FACE::RETURN_CODE_TYPE& rc);

}  // namespace IO_Service_PortIo
}  // namespace FACE

#endif
