// XCDR2 encoding of the minimal structure type objects. TypeObject,
// MinimalStructHeader and MinimalStructMember are appendable and carry a
// DHEADER; the member sequence carries one as a sequence of non-primitives;
// every other type is final and its fields follow one another.

#include "dds/DCPS/XTypes/TypeObject.h"

namespace OpenDDS {
namespace DCPS {

using namespace XTypes;

namespace {

const size_t DELIMITER_SIZE = 4;
const size_t SMALLEST_MEMBER_SIZE = DELIMITER_SIZE;

// The body of a delimited type being read. Members that start at or after
// its end keep their defaults; a member that runs past the end is damage.
class DelimitedBody {
 public:
  explicit DelimitedBody(Serializer& strm) : strm_(strm), end_(0) {}

  bool open() {
    size_t size = 0;
    if (!strm_.read_delimiter(size) || size > strm_.remaining()) {
      return false;
    }
    end_ = strm_.rpos() + size;
    return true;
  }

  bool has_more() const { return strm_.rpos() < end_; }
  size_t remaining() const { return has_more() ? end_ - strm_.rpos() : 0; }

  // Skips what later versions of the type may have added.
  bool close() { return strm_.rpos() <= end_ && strm_.skip(end_ - strm_.rpos()); }
  bool close_exactly() const { return strm_.rpos() == end_; }

 private:
  Serializer& strm_;
  size_t end_;
};

void add_size(const Encoding& encoding, size_t& size, const MinimalStructMember& member);
void add_size(const Encoding& encoding, size_t& size, const MinimalStructMemberSeq& seq);
void add_size(const Encoding& encoding, size_t& size, const MinimalStructHeader& header);

// Writes the DHEADER of a delimited value whose size, DHEADER included, is known.
template <typename T>
bool write_delimiter_of(Serializer& strm, const T& value) {
  size_t size = 0;
  add_size(strm.encoding(), size, value);
  return strm.write_delimiter(size - DELIMITER_SIZE);
}

bool read_member_type(Serializer& strm, TypeIdentifier& ti) {
  return strm >> ti && (is_primitive_kind(ti.kind()) || ti.kind() == EK_MINIMAL);
}

bool read_base_type(Serializer& strm, TypeIdentifier& ti) {
  return strm >> ti && (ti.kind() == TK_NONE || ti.kind() == EK_MINIMAL);
}

// MinimalStructMember

void add_size(const Encoding& encoding, size_t& size, const MinimalStructMember& member) {
  serialized_size_delimiter(encoding, size);
  primitive_serialized_size(encoding, size, member.common.member_id);
  primitive_serialized_size(encoding, size, member.common.member_flags);
  serialized_size(encoding, size, member.common.member_type_id);
  size += member.detail.name_hash.size();
}

bool write(Serializer& strm, const MinimalStructMember& member) {
  return write_delimiter_of(strm, member) && strm << member.common.member_id &&
         strm << member.common.member_flags && strm << member.common.member_type_id &&
         strm.write_bytes(member.detail.name_hash.data(), member.detail.name_hash.size());
}

bool read(Serializer& strm, MinimalStructMember& member) {
  DelimitedBody body(strm);
  if (!body.open()) {
    return false;
  }
  // The common part is one final struct, and it names the member's type: a
  // record without it would leave a member of no type.
  if (!body.has_more() || !(strm >> member.common.member_id && strm >> member.common.member_flags &&
                            read_member_type(strm, member.common.member_type_id))) {
    return false;
  }
  if (body.has_more() &&
      !strm.read_bytes(member.detail.name_hash.data(), member.detail.name_hash.size())) {
    return false;
  }
  return body.close();
}

// MinimalStructMemberSeq

void add_size(const Encoding& encoding, size_t& size, const MinimalStructMemberSeq& seq) {
  serialized_size_delimiter(encoding, size);
  primitive_serialized_size(encoding, size, uint32_t());
  for (const MinimalStructMember& member : seq) {
    add_size(encoding, size, member);
  }
}

bool write(Serializer& strm, const MinimalStructMemberSeq& seq) {
  if (seq.size() > UINT32_MAX || !write_delimiter_of(strm, seq) ||
      !(strm << static_cast<uint32_t>(seq.size()))) {
    return false;
  }
  for (const MinimalStructMember& member : seq) {
    if (!write(strm, member)) {
      return false;
    }
  }
  return true;
}

bool read(Serializer& strm, MinimalStructMemberSeq& seq) {
  DelimitedBody body(strm);
  uint32_t count = 0;
  if (!body.open() || !(strm >> count)) {
    return false;
  }
  // Every member takes at least its DHEADER: a larger count is damage, and
  // refusing it here keeps a bad count from sizing the sequence.
  if (count > body.remaining() / SMALLEST_MEMBER_SIZE) {
    return false;
  }
  seq.assign(count, MinimalStructMember());
  for (MinimalStructMember& member : seq) {
    if (!read(strm, member)) {
      return false;
    }
  }
  return body.close_exactly();
}

// MinimalStructHeader

void add_size(const Encoding& encoding, size_t& size, const MinimalStructHeader& header) {
  serialized_size_delimiter(encoding, size);
  serialized_size(encoding, size, header.base_type);
}

bool write(Serializer& strm, const MinimalStructHeader& header) {
  return write_delimiter_of(strm, header) && strm << header.base_type;
}

bool read(Serializer& strm, MinimalStructHeader& header) {
  DelimitedBody body(strm);
  if (!body.open()) {
    return false;
  }
  if (body.has_more() && !read_base_type(strm, header.base_type)) {
    return false;
  }
  return body.close();
}

// MinimalStructType

void add_size(const Encoding& encoding, size_t& size, const MinimalStructType& type) {
  primitive_serialized_size(encoding, size, type.struct_flags);
  add_size(encoding, size, type.header);
  add_size(encoding, size, type.member_seq);
}

bool write(Serializer& strm, const MinimalStructType& type) {
  return strm << type.struct_flags && write(strm, type.header) && write(strm, type.member_seq);
}

bool read(Serializer& strm, MinimalStructType& type) {
  return strm >> type.struct_flags && read(strm, type.header) && read(strm, type.member_seq);
}

bool is_minimal_structure(const TypeObject& to) {
  return to.kind == EK_MINIMAL && to.minimal.kind == TK_STRUCTURE;
}

}  // namespace

// TypeIdentifier: a final union, the kind and for hashed kinds the hash.

void serialized_size(const Encoding& encoding, size_t& size, const TypeIdentifier& ti) {
  primitive_serialized_size(encoding, size, ti.kind());
  if (ti.is_hashed()) {
    size += EQUIVALENCE_HASH_LENGTH;
  }
}

bool operator<<(Serializer& strm, const TypeIdentifier& ti) {
  if (!(strm << ti.kind())) {
    return false;
  }
  return !ti.is_hashed() ||
         strm.write_bytes(ti.equivalence_hash().data(), ti.equivalence_hash().size());
}

bool operator>>(Serializer& strm, TypeIdentifier& ti) {
  TypeKind kind = TK_NONE;
  if (!(strm >> kind)) {
    return false;
  }
  if (kind == EK_MINIMAL || kind == EK_COMPLETE) {
    EquivalenceHashWrapper hash;
    if (!strm.read_bytes(hash.hash.data(), hash.hash.size())) {
      return false;
    }
    ti = TypeIdentifier(kind, hash);
    return true;
  }
  if (kind != TK_NONE && !is_primitive_kind(kind)) {
    return false;
  }
  ti = TypeIdentifier(kind);
  return true;
}

// TypeObject: an appendable union of the complete and minimal forms, whose
// minimal form is a final union on the type kind.

void serialized_size(const Encoding& encoding, size_t& size, const TypeObject& to) {
  serialized_size_delimiter(encoding, size);
  primitive_serialized_size(encoding, size, to.kind);
  if (is_minimal_structure(to)) {
    primitive_serialized_size(encoding, size, to.minimal.kind);
    add_size(encoding, size, to.minimal.struct_type);
  }
}

bool operator<<(Serializer& strm, const TypeObject& to) {
  if (!is_minimal_structure(to)) {
    return false;
  }
  size_t size = 0;
  serialized_size(strm.encoding(), size, to);
  return strm.write_delimiter(size - DELIMITER_SIZE) && strm << to.kind &&
         strm << to.minimal.kind && write(strm, to.minimal.struct_type);
}

bool operator>>(Serializer& strm, TypeObject& to) {
  DelimitedBody body(strm);
  if (!body.open()) {
    return false;
  }
  to = TypeObject();
  if (!body.has_more() || !(strm >> to.kind) || to.kind != EK_MINIMAL) {
    return false;
  }
  if (!body.has_more() || !(strm >> to.minimal.kind) || to.minimal.kind != TK_STRUCTURE) {
    return false;
  }
  return read(strm, to.minimal.struct_type) && body.close();
}

bool to_type_object(const unsigned char* buffer, size_t size, TypeObject& to) {
  if (!buffer) {
    return false;
  }
  Serializer strm(static_cast<const void*>(buffer), size,
                  Encoding(Encoding::KIND_XCDR2, ENDIAN_LITTLE));
  TypeObject decoded;
  if (!(strm >> decoded) || strm.rpos() != size) {
    return false;
  }
  to = decoded;
  return true;
}

}  // namespace DCPS
}  // namespace OpenDDS
