// Helpers of the libportio tests: a scratch directory for configuration
// files, a real pseudo-terminal pair, and capture of what the library prints.
#ifndef PORTIO_TEST_SUPPORT_H
#define PORTIO_TEST_SUPPORT_H

#include <string>

// A connection name in the array form the service takes.
struct ConnectionName {
  char text[256];
};

// A fresh directory, removed with everything in it at the end of the test.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(ScratchDir const&) = delete;
  ScratchDir& operator=(ScratchDir const&) = delete;

  // Writes <dir>/<connection>_config.cfg with content as given and returns
  // the connection name that selects it.
  ConnectionName writeConfig(std::string const& connection, std::string const& content) const;
  // The name of a connection that has no configuration file.
  ConnectionName missing(std::string const& connection) const;

 private:
  std::string path;
};

// A pseudo-terminal pair. The slave is put in raw mode, so reads on it are
// non-canonical; the test keeps the slave open so that the line stays up.
class PtyPair {
 public:
  PtyPair();
  ~PtyPair();
  PtyPair(PtyPair const&) = delete;
  PtyPair& operator=(PtyPair const&) = delete;

  int master() const { return masterFd; }
  int slave() const { return slaveFd; }
  std::string const& slavePath() const { return path; }

  // Reads exactly count bytes from the master (waits up to two seconds).
  std::string readMaster(std::size_t count) const;
  // Writes all of bytes into the master.
  void writeMaster(std::string const& bytes) const;
  // Waits (up to two seconds) until count bytes wait for a reader of the
  // slave; returns how many wait.
  int waitForSlaveInput(int count) const;
  // Bytes that wait for a reader of the master.
  int masterInput() const;
  // Closes the master: the line hangs up.
  void hangUp();

 private:
  int masterFd = -1;
  int slaveFd = -1;
  std::string path;
};

// The output speed of a terminal in bit/s as the kernel reports it (not the
// B-constant of <termios.h>); -1 when it cannot be read.
long lineSpeedInBaud(int descriptor);

// Everything written to standard output and standard error while it lives
// (until finish()).
class OutputCapture {
 public:
  OutputCapture();
  ~OutputCapture();
  OutputCapture(OutputCapture const&) = delete;
  OutputCapture& operator=(OutputCapture const&) = delete;

  // Stops capturing; safe to call twice.
  void finish();
  std::string const& out() const { return outText; }
  std::string const& err() const { return errText; }

 private:
  int savedOut = -1;
  int savedErr = -1;
  int outFile = -1;
  int errFile = -1;
  std::string outText;
  std::string errText;
};

#endif
