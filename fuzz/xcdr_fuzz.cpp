// XCDR readers of every struct in every form, encoding and byte order.
//
// Input: one byte picks the struct and form (sample_forms.h), one byte the
// encoding (bits 0-1: XCDR1, XCDR2, unaligned CDR; bit 2: big endian), the
// rest is the serialized sample. A sample that decodes must re-encode to
// bytes of its serialized size that decode and re-encode to the same bytes.
#include "fuzz_check.h"
#include "sample_forms.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

using Bytes = std::vector<unsigned char>;

Encoding encoding_of(std::uint8_t selector) {
  static const Encoding::Kind kinds[] = {Encoding::KIND_XCDR1, Encoding::KIND_XCDR2,
                                         Encoding::KIND_UNALIGNED_CDR};
  return Encoding(kinds[(selector & 3) % 3], (selector & 4) ? ENDIAN_BIG : ENDIAN_LITTLE);
}

// The body size an XCDR2 sample starts with.
std::uint32_t delimiter(const unsigned char* data, const Encoding& encoding) {
  std::uint32_t size = 0;
  Serializer strm(static_cast<const void*>(data), 4, encoding);
  strm >> size;
  return size;
}

template <typename Form>
bool decode(const unsigned char* data, std::size_t size, const Encoding& encoding,
            typename Form::Type& value, std::size_t& consumed) {
  Serializer strm(static_cast<const void*>(data), size, encoding);
  const bool ok = strm >> Form::reading(value);
  consumed = strm.rpos();
  return ok;
}

template <typename Form>
Bytes encode(const typename Form::Type& value, const Encoding& encoding) {
  std::size_t size = 0;
  serialized_size(encoding, size, Form::writing(value));
  Bytes bytes(size);
  Serializer strm(bytes.data(), bytes.size(), encoding);
  FUZZ_CHECK(strm << Form::writing(value));
  FUZZ_CHECK(strm.wpos() == size);
  return bytes;
}

template <typename Form>
void check(const unsigned char* data, std::size_t size, const Encoding& encoding) {
  typename Form::Type value{};
  std::size_t consumed = 0;
  if (!decode<Form>(data, size, encoding, value, consumed)) return;
  FUZZ_CHECK(consumed <= size);
  // A delimited sample is read to the end of its body and no further.
  if (encoding.xcdr_version() == Encoding::XCDR_VERSION_2) {
    FUZZ_CHECK(consumed == 4 + std::size_t{delimiter(data, encoding)});
  }

  const Bytes first = encode<Form>(value, encoding);
  typename Form::Type again{};
  FUZZ_CHECK(decode<Form>(first.data(), first.size(), encoding, again, consumed));
  FUZZ_CHECK(consumed == first.size());
  FUZZ_CHECK(encode<Form>(again, encoding) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Encoding encoding = encoding_of(data[1]);
  // libFuzzer hands over exactly size bytes: a read past them is caught.
  sample_forms::AllForms::visit(
      data[0], [&](auto form) { check<decltype(form)>(data + 2, size - 2, encoding); });
  return 0;
}
