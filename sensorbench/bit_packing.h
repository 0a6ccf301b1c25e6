// Packing of '0'/'1' texts into bytes and back. The first character of each
// group of eight is the least significant bit of its byte.
#ifndef SENSORBENCH_BIT_PACKING_H
#define SENSORBENCH_BIT_PACKING_H

// Packs the 8 * n characters of in into the n bytes of out: bit k of out[i]
// is set exactly when in[8 * i + k] is '1' (any other character counts as 0).
// n of 0 or less writes nothing.
void compress(char* out, const char* in, int n);

// Unpacks the n bytes of in into the 8 * n characters of out ('1' for a set
// bit, '0' otherwise). No terminator is added; n of 0 or less writes nothing.
void uncompress(char* out, char* in, int n);

#endif
