#include "tao/CORBA_String.h"

#include <cstring>

namespace CORBA {

char* string_alloc(ULong len) {
  char* const str = new char[len + 1];
  str[0] = '\0';
  return str;
}

char* string_dup(const char* str) {
  if (!str) {
    return nullptr;
  }
  const size_t len = std::strlen(str);
  char* const copy = new char[len + 1];
  std::memcpy(copy, str, len + 1);
  return copy;
}

void string_free(char* str) {
  delete[] str;
}

}  // namespace CORBA
