#include "sensor_line.h"

#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#ifndef SENSORBENCH_SERIAL_DIR
#define SENSORBENCH_SERIAL_DIR ""
#endif

// The serial directory, a "/" and the longest base name fit a connection name.
static_assert(sizeof(SENSORBENCH_SERIAL_DIR) + sizeof("/serial_EGI") <= 256 + 1,
              "NAVCHAIN_SERIAL_DIR is too long for a connection name");

std::string sensorConnectionName(const char* baseName) {
  std::string name = SENSORBENCH_SERIAL_DIR;
  if (!name.empty() && name.back() != '/') name += '/';
  return name + baseName;
}

SensorLine::SensorLine(const std::string& connectionName, unsigned int frameLength)
    : frame_buffer(frameLength, '\0') {
  payload.data = frame_buffer.data();
  if (connectionName.size() >= sizeof connection_name) {
    // A longer name would name another configuration file.
    std::fprintf(stderr, "Connection name too long: %s\n", connectionName.c_str());
  } else {
    std::memcpy(connection_name, connectionName.c_str(), connectionName.size() + 1);
  }

  serial.Initialize(connection_name, serial_rc);
  if (serial_rc != FACE::NO_ERROR) std::perror("No Initialization possible!!\n");
  serial.Open_Connection(connection_name, timeout, handle, serial_rc);
  if (serial_rc != FACE::NO_ERROR) std::perror("No Opening possible!!\n");
}

SensorLine::~SensorLine() {
  serial.Close_Connection(handle, serial_rc);
}

// False only when the open line has no room now: its far end has stopped
// reading. A blocking write would then stall the GUI thread, and with it the
// flight model, until someone reads. Errors and hang-ups count as ready so
// that the write reports them.
static bool lineAcceptsFrame(long long handle) {
  if (handle < 0 || handle > INT_MAX) return true;
  pollfd line = {static_cast<int>(handle), POLLOUT, 0};
  return poll(&line, 1, 0) != 0;
}

void SensorLine::write(const std::string& frame) {
  // PortIo reads a length of 0 as a full 2048-byte payload: never pass one.
  if (frame_buffer.empty()) return;
  // A full line drops this frame whole; the next tick tries the next one.
  if (!lineAcceptsFrame(handle)) return;
  std::memcpy(frame_buffer.data(), frame.data(), std::min(frame.size(), frame_buffer.size()));
  serial.Write(handle, timeout, &payload, static_cast<unsigned int>(frame_buffer.size()),
               serial_rc);
}

void SensorLine::flush() {
  serial.Flush(handle, serial_rc);
}
