/*
 * Gives the tests temporary files, a terminal pair and redirected output streams, each held by an
 * object that releases it in its destructor. Failing to create one of them throws, so a test does
 * not run on a half-built helper. Bytes travel between the two ends of the terminal with some
 * delay, so the waiting calls poll against a two-second deadline and return what they have when it
 * passes.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

// The zeroed array keeps the name terminated: 255 characters fit, and 256 throw instead of being
// cut short.
ConnectionName toName(std::string const& text) {
  ConnectionName name{};
  if (text.size() >= sizeof name.text) throw std::length_error("connection name");
  std::memcpy(name.text, text.data(), text.size());
  return name;
}

// The redirected stream shares its file offset with this descriptor, so the offset stands at the
// end of the output; without the rewind nothing would be read.
std::string readAll(int file) {
  std::string text;
  char buffer[4096];
  ::lseek(file, 0, SEEK_SET);
  ssize_t got;
  while ((got = ::read(file, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

// The name is removed at once; the file itself lives until its last descriptor is closed, so even
// a crashed test leaves nothing behind.
int scratchFile() {
  char name[] = "/tmp/portio-output-XXXXXX";
  int const file = ::mkstemp(name);
  if (file == -1) throw std::runtime_error("mkstemp");
  ::unlink(name);
  return file;
}

}  // namespace

ScratchDir::ScratchDir() {
  char name[] = "/tmp/portio-test-XXXXXX";
  if (::mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp");
  path = name;
}

ScratchDir::~ScratchDir() {
  std::filesystem::remove_all(path);
}

ConnectionName ScratchDir::writeConfig(std::string const& connection,
                                       std::string const& content) const {
  // The temporary stream is closed at the end of this statement, so the content is on file before
  // the name is returned.
  std::ofstream(path + "/" + connection + "_config.cfg", std::ios::binary) << content;
  return toName(path + "/" + connection);
}

ConnectionName ScratchDir::missing(std::string const& connection) const {
  return toName(path + "/" + connection);
}

PtyPair::PtyPair() {
  char name[256];
  if (::openpty(&masterFd, &slaveFd, name, nullptr, nullptr) != 0)
    throw std::runtime_error("openpty");
  path = name;
  // Raw mode also turns off echo and newline translation, so bytes cross the pair unchanged and
  // input does not come back to the master.
  termios raw;
  ::tcgetattr(slaveFd, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slaveFd, TCSANOW, &raw);
}

PtyPair::~PtyPair() {
  ::close(slaveFd);
  hangUp();
}

void PtyPair::hangUp() {
  if (masterFd != -1) ::close(masterFd);
  masterFd = -1;
}

std::string PtyPair::readMaster(std::size_t count) const {
  std::string bytes;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{masterFd, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    char buffer[4096];
    // Never takes more than was asked for; later bytes stay queued for the next call.
    std::size_t const wanted = std::min(sizeof buffer, count - bytes.size());
    ssize_t const got = ::read(masterFd, buffer, wanted);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

void PtyPair::writeMaster(std::string const& bytes) const {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t const put = ::write(masterFd, bytes.data() + sent, bytes.size() - sent);
    if (put <= 0) throw std::runtime_error("write to master");
    sent += static_cast<std::size_t>(put);
  }
}

// The result can be below count after the deadline, or above it when more has arrived.
int PtyPair::waitForSlaveInput(int count) const {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int waiting = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    ::ioctl(slaveFd, FIONREAD, &waiting);
    if (waiting >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return waiting;
}

int PtyPair::masterInput() const {
  int waiting = 0;
  ::ioctl(masterFd, FIONREAD, &waiting);
  return waiting;
}

OutputCapture::OutputCapture() {
  // Text buffered earlier must leave now, or it would end up in the capture.
  std::fflush(stdout);
  std::fflush(stderr);
  outFile = scratchFile();
  errFile = scratchFile();
  savedOut = ::dup(STDOUT_FILENO);
  savedErr = ::dup(STDERR_FILENO);
  ::dup2(outFile, STDOUT_FILENO);
  ::dup2(errFile, STDERR_FILENO);
}

OutputCapture::~OutputCapture() {
  finish();
}

void OutputCapture::finish() {
  if (savedOut == -1) return;
  // Flushed while the streams still point at the scratch files; after the switch back the rest
  // would go to the real output.
  std::fflush(stdout);
  std::fflush(stderr);
  ::dup2(savedOut, STDOUT_FILENO);
  ::dup2(savedErr, STDERR_FILENO);
  ::close(savedOut);
  ::close(savedErr);
  // Marks the capture as finished, so the destructor does not close the descriptors again.
  savedOut = savedErr = -1;
  outText = readAll(outFile);
  errText = readAll(errFile);
  ::close(outFile);
  ::close(errFile);
}
