#include "test_support.h"

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

ScratchDirectory::ScratchDirectory() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) != nullptr) previous = cwd;
  std::string pattern = ::testing::TempDir() + "sensorbench_XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  dir = pattern;
  if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "chdir " << dir;
}

ScratchDirectory::~ScratchDirectory() {
  if (!previous.empty() && chdir(previous.c_str()) != 0) ADD_FAILURE() << "chdir back";
  std::system(("rm -rf '" + dir + "'").c_str());
}

void ScratchDirectory::writeConfig(const std::string& connection, const std::string& device,
                                   int baudRate) const {
  std::ofstream(dir + "/" + connection + "_config.cfg")
      << "deviceName=" << device << "\nbaudRate=" << baudRate << "\ndataBits=8\n";
}

PtyPair::PtyPair() {
  char slavePath[256] = {};
  if (openpty(&master, &slave, slavePath, nullptr, nullptr) != 0) {
    ADD_FAILURE() << "openpty failed";
    return;
  }
  // Raw mode: what the panel writes reaches the master unchanged.
  termios mode;
  tcgetattr(slave, &mode);
  cfmakeraw(&mode);
  tcsetattr(slave, TCSANOW, &mode);
  name = slavePath;
}

PtyPair::~PtyPair() {
  if (slave >= 0) close(slave);
  if (master >= 0) close(master);
}

std::string PtyPair::readAvailable(int quietMs) const {
  std::string received;
  pollfd end = {master, POLLIN, 0};
  while (poll(&end, 1, quietMs) > 0 && (end.revents & POLLIN)) {
    char chunk[4096];
    const ssize_t n = read(master, chunk, sizeof chunk);
    if (n <= 0) break;
    received.append(chunk, static_cast<std::size_t>(n));
  }
  return received;
}

