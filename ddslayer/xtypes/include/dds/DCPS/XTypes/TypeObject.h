#ifndef DDSLAYER_XTYPES_TYPEOBJECT_H
#define DDSLAYER_XTYPES_TYPEOBJECT_H

// XTypes type identifiers and the minimal type objects of structures: the
// part of the XTypes type system that generated type code stores and hands
// to the middleware.

#include "dds/DCPS/Export.h"
#include "dds/DCPS/Serializer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace OpenDDS {
namespace XTypes {

typedef std::uint8_t TypeKind;
typedef std::uint8_t EquivalenceKind;

const TypeKind TK_NONE = 0x00;
const TypeKind TK_BOOLEAN = 0x01;
const TypeKind TK_BYTE = 0x02;
const TypeKind TK_INT16 = 0x03;
const TypeKind TK_INT32 = 0x04;
const TypeKind TK_INT64 = 0x05;
const TypeKind TK_UINT16 = 0x06;
const TypeKind TK_UINT32 = 0x07;
const TypeKind TK_UINT64 = 0x08;
const TypeKind TK_FLOAT32 = 0x09;
const TypeKind TK_FLOAT64 = 0x0A;
const TypeKind TK_CHAR8 = 0x10;
const TypeKind TK_STRUCTURE = 0x51;

const EquivalenceKind EK_MINIMAL = 0xF1;
const EquivalenceKind EK_COMPLETE = 0xF2;

typedef std::uint16_t StructTypeFlag;
const StructTypeFlag IS_FINAL = 1 << 0;
const StructTypeFlag IS_APPENDABLE = 1 << 1;
const StructTypeFlag IS_MUTABLE = 1 << 2;
const StructTypeFlag IS_NESTED = 1 << 3;
const StructTypeFlag IS_AUTOID_HASH = 1 << 4;

typedef std::uint16_t StructMemberFlag;
const StructMemberFlag TRY_CONSTRUCT1 = 1 << 0;
const StructMemberFlag TRY_CONSTRUCT2 = 1 << 1;
const StructMemberFlag IS_EXTERNAL = 1 << 2;
const StructMemberFlag IS_OPTIONAL = 1 << 3;
const StructMemberFlag IS_MUST_UNDERSTAND = 1 << 4;
const StructMemberFlag IS_KEY = 1 << 5;

typedef std::uint32_t MemberId;

const std::size_t EQUIVALENCE_HASH_LENGTH = 14;
typedef std::array<std::uint8_t, EQUIVALENCE_HASH_LENGTH> EquivalenceHash;

typedef std::array<std::uint8_t, 4> NameHash;

// True for the type kinds that a type identifier carries without payload.
bool is_primitive_kind(TypeKind kind);

// The first 14 bytes of the MD5 digest of a type object, spelled out.
struct EquivalenceHashWrapper {
  constexpr EquivalenceHashWrapper() : hash{} {}
  constexpr EquivalenceHashWrapper(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                   std::uint8_t b3, std::uint8_t b4, std::uint8_t b5,
                                   std::uint8_t b6, std::uint8_t b7, std::uint8_t b8,
                                   std::uint8_t b9, std::uint8_t b10, std::uint8_t b11,
                                   std::uint8_t b12, std::uint8_t b13)
      : hash{{b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13}} {}

  EquivalenceHash hash;
};

// Names a type: a primitive by its kind alone, a structure by EK_MINIMAL
// (or EK_COMPLETE) and the hash of its type object. TK_NONE names no type.
class DDSLAYER_EXPORT TypeIdentifier {
 public:
  TypeIdentifier(TypeKind kind = TK_NONE);
  TypeIdentifier(EquivalenceKind kind, const EquivalenceHashWrapper& hash);

  TypeKind kind() const { return kind_; }
  bool is_hashed() const { return kind_ == EK_MINIMAL || kind_ == EK_COMPLETE; }
  // All zero unless is_hashed().
  const EquivalenceHash& equivalence_hash() const { return hash_; }

  // Ordered by kind, then by hash.
  bool operator<(const TypeIdentifier& other) const;
  bool operator==(const TypeIdentifier& other) const;
  bool operator!=(const TypeIdentifier& other) const { return !(*this == other); }

 private:
  TypeKind kind_;
  EquivalenceHash hash_;
};

struct MinimalMemberDetail {
  NameHash name_hash{};
};

struct CommonStructMember {
  MemberId member_id = 0;
  StructMemberFlag member_flags = 0;
  TypeIdentifier member_type_id;
};

struct MinimalStructMember {
  CommonStructMember common;
  MinimalMemberDetail detail;
};

typedef std::vector<MinimalStructMember> MinimalStructMemberSeq;

// Empty in the minimal form: annotations are not carried.
struct MinimalTypeDetail {};

struct MinimalStructHeader {
  TypeIdentifier base_type;
  MinimalTypeDetail detail;
};

struct MinimalStructType {
  StructTypeFlag struct_flags = 0;
  MinimalStructHeader header;
  MinimalStructMemberSeq member_seq;
};

// Union on kind; only TK_STRUCTURE carries a value.
struct MinimalTypeObject {
  TypeKind kind = TK_NONE;
  MinimalStructType struct_type;
};

// Complete type information is not kept; this is the empty alternative.
struct CompleteTypeObject {
  TypeKind kind = TK_NONE;
};

// Union on kind: EK_MINIMAL selects minimal, EK_COMPLETE complete.
struct TypeObject {
  EquivalenceKind kind = TK_NONE;
  CompleteTypeObject complete;
  MinimalTypeObject minimal;
};

DDSLAYER_EXPORT bool operator==(const MinimalStructMember& a, const MinimalStructMember& b);
DDSLAYER_EXPORT bool operator==(const MinimalTypeObject& a, const MinimalTypeObject& b);
DDSLAYER_EXPORT bool operator==(const TypeObject& a, const TypeObject& b);
inline bool operator!=(const TypeObject& a, const TypeObject& b) {
  return !(a == b);
}

typedef std::map<TypeIdentifier, TypeObject> TypeMap;

// The identifier of a minimal type object: EK_MINIMAL and the first 14
// bytes of the MD5 digest of its XCDR2 little-endian encoding. TK_NONE for
// an object that is not a minimal structure.
DDSLAYER_EXPORT TypeIdentifier makeTypeIdentifier(const TypeObject& type_object);

}  // namespace XTypes

namespace DCPS {

// Specialised by generated code, one per struct, selected by its tag type.
template <typename XTag>
const XTypes::TypeIdentifier& getMinimalTypeIdentifier();
template <typename XTag>
const XTypes::TypeMap& getMinimalTypeMap();

// XCDR2 encoding of type identifiers and minimal structure type objects.
// Writing a type object of another kind fails; reading follows the
// appendable rules and fails on anything but a minimal structure.
DDSLAYER_EXPORT void serialized_size(const Encoding& encoding, size_t& size,
                                     const XTypes::TypeIdentifier& ti);
DDSLAYER_EXPORT bool operator<<(Serializer& strm, const XTypes::TypeIdentifier& ti);
bool operator>>(Serializer& strm, XTypes::TypeIdentifier& ti);
DDSLAYER_EXPORT void serialized_size(const Encoding& encoding, size_t& size,
                                     const XTypes::TypeObject& to);
DDSLAYER_EXPORT bool operator<<(Serializer& strm, const XTypes::TypeObject& to);
bool operator>>(Serializer& strm, XTypes::TypeObject& to);

// Decodes an XCDR2 little-endian TypeObject of exactly size bytes, without
// encapsulation header. Only minimal structure objects decode; anything else,
// and bytes that are short, damaged or followed by more, give false.
DDSLAYER_EXPORT bool to_type_object(const unsigned char* buffer, std::size_t size,
                                    XTypes::TypeObject& to);

}  // namespace DCPS
}  // namespace OpenDDS

#endif
