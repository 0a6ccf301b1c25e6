#include "dds/DCPS/XTypes/TypeObject.h"

#include <openssl/evp.h>

#include <algorithm>
#include <vector>

namespace OpenDDS {
namespace XTypes {

TypeIdentifier makeTypeIdentifier(const TypeObject& type_object) {
  const DCPS::Encoding xcdr2(DCPS::Encoding::KIND_XCDR2, DCPS::ENDIAN_LITTLE);
  size_t size = 0;
  DCPS::serialized_size(xcdr2, size, type_object);
  std::vector<unsigned char> bytes(size);
  DCPS::Serializer strm(static_cast<void*>(bytes.data()), bytes.size(), xcdr2);
  if (!(strm << type_object)) {
    return TypeIdentifier();
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &digest_length, EVP_md5(), nullptr)) {
    return TypeIdentifier();
  }
  EquivalenceHashWrapper hash;
  std::copy(digest, digest + EQUIVALENCE_HASH_LENGTH, hash.hash.begin());
  return TypeIdentifier(EK_MINIMAL, hash);
}

}  // namespace XTypes
}  // namespace OpenDDS
