// Type-object decoding: a type object that decodes must encode to bytes that
// decode to an equal object and encode to the same bytes.
#include "fuzz_check.h"

#include "dds/DCPS/XTypes/TypeObject.h"

#include <cstdint>
#include <vector>

using namespace OpenDDS;

namespace {

std::vector<unsigned char> encode(const XTypes::TypeObject& to) {
  const DCPS::Encoding xcdr2(DCPS::Encoding::KIND_XCDR2, DCPS::ENDIAN_LITTLE);
  std::size_t size = 0;
  DCPS::serialized_size(xcdr2, size, to);
  std::vector<unsigned char> bytes(size);
  DCPS::Serializer strm(static_cast<void*>(bytes.data()), bytes.size(), xcdr2);
  FUZZ_CHECK(strm << to);
  FUZZ_CHECK(strm.wpos() == size);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  XTypes::TypeObject decoded;
  if (!DCPS::to_type_object(data, size, decoded)) return 0;
  const std::vector<unsigned char> first = encode(decoded);
  XTypes::TypeObject again;
  FUZZ_CHECK(DCPS::to_type_object(first.data(), first.size(), again));
  FUZZ_CHECK(again == decoded);
  FUZZ_CHECK(encode(again) == first);
  return 0;
}
