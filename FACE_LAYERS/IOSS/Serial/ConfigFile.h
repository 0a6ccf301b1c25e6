// ConfigFile: the minimal key=value reader behind PortIo::Initialize. It keeps
// no state: the descriptor of the open file belongs to the caller and is
// passed to every call.
//
// Format: lines ended by a line feed; the key is every byte before the first
// '=', the value every byte after it. Nothing is trimmed (spaces, tabs and a
// carriage return belong to key or value), keys compare case-sensitively,
// and text after the last line feed is never examined. A line longer than 63
// bytes, or one without '=', is skipped.
#ifndef CONFIG_FILE_H
#define CONFIG_FILE_H

#include <string>

#include "FACE/types.h"

class ConfigFile {
 public:
  ConfigFile();
  virtual ~ConfigFile();

  // Nothing to set up: rc NO_ERROR (0).
  void Initialize(char* unused, FACE::RETURN_CODE_TYPE& rc);

  // Opens path read-only; fd gets the descriptor, -1 on failure.
  //   NO_ERROR (0): open.
  //   ADDR_IN_USE (4): not opened; prints "Opening Error: <errno text>\n" on
  //     standard output.
  void Open(std::string path, int& fd, FACE::RETURN_CODE_TYPE& rc);

  // Scans the file from its first byte for the first line whose key is key
  // and copies its value, NUL-terminated, into value (capacity bytes, the
  // NUL included; a longer value is cut). A key no line holds leaves value
  // untouched; a read error ends the scan like the end of the file.
  //   NO_ERROR (0): scanned, whether the key was found or not.
  //   DATA_BUFFER_TOO_SMALL (12): key longer than capacity; nothing read.
  //   ADDR_IN_USE (4): fd is -1.
  void Read(int fd, std::string key, void* value, unsigned long capacity,
            FACE::RETURN_CODE_TYPE& rc);

  // Closes fd.
  //   NO_ERROR (0): closed.
  //   ADDR_IN_USE (4): fd is -1, or close failed.
  void Close(int fd, FACE::RETURN_CODE_TYPE& rc);
};

#endif
