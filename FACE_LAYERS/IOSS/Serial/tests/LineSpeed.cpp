// The kernel's own record of a line's speed in bit/s. Its header clashes
// with <termios.h>, so it has a unit of its own.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include "TestSupport.h"

long lineSpeedInBaud(int descriptor) {
  struct termios2 line {};
  if (::ioctl(descriptor, TCGETS2, &line) != 0) return -1;
  return static_cast<long>(line.c_ospeed);
}
