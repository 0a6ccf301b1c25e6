#ifndef DDSLAYER_TAO_BASIC_TYPES_H
#define DDSLAYER_TAO_BASIC_TYPES_H

#include <cstdint>

namespace CORBA {

typedef bool Boolean;
typedef char Char;
typedef uint8_t Octet;
typedef int16_t Short;
typedef uint16_t UShort;
typedef int32_t Long;
typedef uint32_t ULong;
typedef int64_t LongLong;
typedef uint64_t ULongLong;
typedef float Float;
typedef double Double;

}  // namespace CORBA

#endif
