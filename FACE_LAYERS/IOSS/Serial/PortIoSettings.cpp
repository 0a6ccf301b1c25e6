// Construction of a connection and loading of its line settings.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ConfigFile.h"
#include "ConnectionTables.h"
#include "MyCallback.h"
#include "PortIo.h"

// Guards the size alone: members swapped without changing the size would still pass.
static_assert(sizeof(PortIo) == 128, "PortIo's layout is shared with its callers");

namespace {

constexpr char kConfigSuffix[] = "config.cfg";
// The suffix takes 11 bytes with its terminator, so the copy in the constructor fits.
constexpr std::size_t kConfigNameBlock = 16;
constexpr unsigned long kValueCapacity = 129;

// Keeps at most 63 characters, leaving the last byte for the terminator; a path of 100 characters
// is cut to its first 63.
void copyDevicePath(char (&target)[64], char const* path, std::size_t length) {
  if (length > sizeof target - 1) length = sizeof target - 1;
  std::memcpy(target, path, length);
  target[length] = '\0';
}

// Reads the value as atoi does (white space, sign, digits up to the first
// other byte, 0 without digits), but keeps the whole number: atoi's cut to
// int could wrap a huge value into the accepted range.
bool readNumber(char const* text, long min, long max, long& number) {
  // An empty text means no setting. Without this test it would read as 0, which parity, flow
  // control and the flags accept.
  if (text[0] == '\0') return false;
  // strtol sets errno on overflow but does not clear it on success, so an older ERANGE would
  // refuse a good number.
  errno = 0;
  long const parsed = std::strtol(text, nullptr, 10);
  if (errno == ERANGE || parsed < min || parsed > max) return false;
  number = parsed;
  return true;
}

template <typename Member>
void applyNumber(char const* text, long min, long max, Member& member) {
  // A refused text leaves the member alone, which is how the defaults set by Initialize survive.
  // The cast comes after the range check.
  long number;
  if (readNumber(text, min, max, number)) member = static_cast<Member>(number);
}

}  // namespace

PortIo::PortIo()
    : baudRate(0),
      dataBits(0),
      stopBits(0),
      parity(0),
      flowControl(0),
      echo(false),
      translateLF(false),
      translateEchoCR(false),
      deviceName(),
      configName(static_cast<char*>(std::malloc(kConfigNameBlock))),
      fd(-1),
      configFile(new ConfigFile()),
      callback(new MyCallback()) {
  if (configName != nullptr) std::strcpy(configName, kConfigSuffix);
}

PortIo::PortIo(std::string devicePath) : PortIo() {
  copyDevicePath(deviceName, devicePath.c_str(), devicePath.size());
}

PortIo::~PortIo() {
  delete callback;
  delete configFile;
  std::free(configName);
}

// The defaults come first, so they also hold after a failed open. The device path is not reset.
void PortIo::Initialize(char const (&name)[256], FACE::RETURN_CODE_TYPE& rc) {
  baudRate = 115200;
  dataBits = 8;
  stopBits = 1;
  parity = 0;
  flowControl = 0;
  echo = false;
  translateLF = false;
  translateEchoCR = false;
  fd = -1;

  ConnectionTables::clearCallbacks();

  if (configFile == nullptr || configName == nullptr) {
    std::printf("Config File null");
    rc = FACE::ADDR_IN_USE;
    return;
  }

  // The name may fill its 256 bytes without a terminator, hence the bounded length. A name ending
  // in serial_EGI leads to serial_EGI_config.cfg.
  std::string path(name, strnlen(name, sizeof name));
  path += '_';
  path += configName;
  int file = -1;
  configFile->Open(path, file, rc);
  if (rc != FACE::NO_ERROR) {
    std::fprintf(stderr, "PortIo failed to open section: %s. return_code=%d\n", configName,
                 static_cast<int>(rc));
    return;
  }
  readSettings(file);
  configFile->Close(file, rc);
  rc = FACE::NO_ERROR;
}

void PortIo::readSettings(int file) {
  char value[kValueCapacity];
  auto lookUp = [&](char const* key) -> char const* {
    FACE::RETURN_CODE_TYPE rc;
    // Read leaves the buffer alone when a key is missing; without this reset the previous key's
    // value would be applied. The buffer is shared, so use each result before the next lookup.
    value[0] = '\0';
    configFile->Read(file, key, value, sizeof value, rc);
    return value;
  };

  if (char const* path = lookUp("deviceName"); path[0] != '\0')
    copyDevicePath(deviceName, path, std::strlen(path));
  applyNumber(lookUp("baudRate"), 50, 230400, baudRate);
  applyNumber(lookUp("dataBits"), 7, 8, dataBits);
  applyNumber(lookUp("stopBits"), 1, 2, stopBits);
  applyNumber(lookUp("parity"), 0, 2, parity);
  applyNumber(lookUp("flowControl"), 0, 2, flowControl);
  applyNumber(lookUp("echo"), 0, 1, echo);
  applyNumber(lookUp("translateLF"), 0, 1, translateLF);
  applyNumber(lookUp("translateEchoCR"), 0, 1, translateEchoCR);
}
