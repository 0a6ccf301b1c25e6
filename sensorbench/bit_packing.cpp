/*
 * Converts eight '0'/'1' characters to one byte and back. Both directions use the same bit order,
 * so "10000000" becomes 1 and returns unchanged.
 */
#include "bit_packing.h"

namespace {
constexpr int kBitsPerByte = 8;
}

void compress(char* out, const char* in, int n) {
  for (int i = 0; i < n; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < kBitsPerByte; ++k)
      if (in[kBitsPerByte * i + k] == '1') byte |= 1u << k;
    out[i] = static_cast<char>(byte);
  }
}

void uncompress(char* out, char* in, int n) {
  for (int i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(in[i]);
    for (int k = 0; k < kBitsPerByte; ++k)
      out[kBitsPerByte * i + k] = ((byte >> k) & 1u) != 0 ? '1' : '0';
  }
}
