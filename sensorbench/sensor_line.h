// The serial line of one simulated sensor: its connection name, its PortIo
// connection and the frame buffer lent to every write.
#ifndef SENSORBENCH_SENSOR_LINE_H
#define SENSORBENCH_SENSOR_LINE_H

#include <string>
#include <vector>

#include "FACE/IOSS/Serial/types.h"
#include "FACE/types.h"
#include "PortIo.h"

// The connection name of a sensor: the built-in serial directory, then
// baseName ("serial_EGI", "serial_GPS"). PortIo reads <name>_config.cfg.
std::string sensorConnectionName(const char* baseName);

class SensorLine {
 public:
  // Initializes and opens the connection; a failure prints "No
  // Initialization possible!!" or "No Opening possible!!" (perror) and the
  // line stays usable: later writes and flushes fail quietly.
  SensorLine(const std::string& connectionName, unsigned int frameLength);
  ~SensorLine();  // closes the connection

  SensorLine(const SensorLine&) = delete;
  SensorLine& operator=(const SensorLine&) = delete;

  // Copies frame (frameLength characters) into the buffer and writes it.
  // While the line has no room (nobody reads its far end) the frame is
  // dropped whole instead of blocking.
  void write(const std::string& frame);
  // Discards what is pending on the line (the sensor is switched off).
  void flush();

  long long connectionHandle() const { return handle; }

 private:
  PortIo serial;
  std::vector<char> frame_buffer;
  FACE::IOSS::Serial::WRITE_PAYLOAD_TYPE payload;
  FACE::RETURN_CODE_TYPE serial_rc = FACE::NO_ERROR;
  char connection_name[256] = {};
  long timeout = -1;
  long long handle = -1;
};

#endif
