#ifndef DDSLAYER_DDS_DDSDYNAMICDATAC_H
#define DDSLAYER_DDS_DDSDYNAMICDATAC_H

// The XTypes dynamic interfaces: types described at run time and samples
// read and written member by member through them.
//
// Out-reference parameters (DynamicType_ptr&, DynamicData_ptr&, ...) release
// the reference they held before storing the new one, so a holder (_var)
// can be passed as it is.
#include "dds/DCPS/LocalInterface.h"
#include "dds/DdsDcpsCoreC.h"
#include "tao/CORBA_String.h"
#include "tao/LocalObject.h"
#include "tao/Unbounded_Value_Sequence_T.h"

#include <cstdint>

namespace CORBA {
typedef int8_t Int8;
typedef uint8_t UInt8;
typedef long double LongDouble;
typedef wchar_t WChar;
}  // namespace CORBA

namespace DDS {

/// The XTypes type kinds.
typedef CORBA::Octet TypeKind;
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
const TypeKind TK_FLOAT128 = 0x0B;
const TypeKind TK_INT8 = 0x0C;
const TypeKind TK_UINT8 = 0x0D;
const TypeKind TK_CHAR8 = 0x10;
const TypeKind TK_CHAR16 = 0x11;
const TypeKind TK_STRING8 = 0x20;
const TypeKind TK_STRING16 = 0x21;
const TypeKind TK_STRUCTURE = 0x51;
const TypeKind TK_SEQUENCE = 0x60;

typedef CORBA::ULong MemberId;
const MemberId MEMBER_ID_INVALID = 0x0FFFFFFF;

typedef TAO::unbounded_value_sequence<CORBA::Long> Int32Seq;
typedef TAO::unbounded_value_sequence<CORBA::ULong> UInt32Seq;
typedef TAO::unbounded_value_sequence<CORBA::Int8> Int8Seq;
typedef TAO::unbounded_value_sequence<CORBA::UInt8> UInt8Seq;
typedef TAO::unbounded_value_sequence<CORBA::Short> Int16Seq;
typedef TAO::unbounded_value_sequence<CORBA::UShort> UInt16Seq;
typedef TAO::unbounded_value_sequence<CORBA::LongLong> Int64Seq;
typedef TAO::unbounded_value_sequence<CORBA::ULongLong> UInt64Seq;
typedef TAO::unbounded_value_sequence<CORBA::Float> Float32Seq;
typedef TAO::unbounded_value_sequence<CORBA::Double> Float64Seq;
typedef TAO::unbounded_value_sequence<CORBA::LongDouble> Float128Seq;
typedef TAO::unbounded_value_sequence<CORBA::Char> CharSeq;
typedef TAO::unbounded_value_sequence<CORBA::WChar> WcharSeq;
typedef OctetSeq ByteSeq;
typedef TAO::unbounded_value_sequence<CORBA::Boolean> BooleanSeq;
typedef TAO::unbounded_value_sequence<CORBA::WChar*> WstringSeq;

class DynamicType;
typedef DynamicType* DynamicType_ptr;
typedef TAO_Objref_Var_T<DynamicType> DynamicType_var;

/// What a member of a structure type is: its name, id, type and position.
class DDSLAYER_EXPORT MemberDescriptor : public virtual CORBA::LocalObject {
 public:
  /// The member's name; the caller frees it (CORBA::String_var).
  virtual char* name() = 0;
  virtual MemberId id() = 0;
  /// The member's type, with a new reference.
  virtual DynamicType_ptr type() = 0;
  /// The member's position in its structure, from 0.
  virtual CORBA::ULong index() = 0;
  virtual CORBA::Boolean is_key() = 0;

  DDSLAYER_LOCAL_INTERFACE(MemberDescriptor);
};
typedef MemberDescriptor* MemberDescriptor_ptr;
typedef TAO_Objref_Var_T<MemberDescriptor> MemberDescriptor_var;

/// One member of a structure type.
class DDSLAYER_EXPORT DynamicTypeMember : public virtual CORBA::LocalObject {
 public:
  virtual ReturnCode_t get_descriptor(MemberDescriptor_ptr& descriptor) = 0;
  /// The member's name; the caller frees it.
  virtual char* get_name() = 0;
  virtual MemberId get_id() = 0;
  virtual CORBA::Boolean equals(DynamicTypeMember* other) = 0;

  DDSLAYER_LOCAL_INTERFACE(DynamicTypeMember);
};
typedef DynamicTypeMember* DynamicTypeMember_ptr;
typedef TAO_Objref_Var_T<DynamicTypeMember> DynamicTypeMember_var;

/// A type described at run time: a primitive kind, or a structure with its
/// members. Member lookups give RETCODE_BAD_PARAMETER when there is none.
class DDSLAYER_EXPORT DynamicType : public virtual CORBA::LocalObject {
 public:
  /// The scoped name ("Messenger::pos_t", or the primitive's IDL name); the
  /// caller frees it.
  virtual char* get_name() = 0;
  virtual TypeKind get_kind() = 0;
  virtual CORBA::ULong get_member_count() = 0;
  virtual ReturnCode_t get_member(DynamicTypeMember_ptr& member, MemberId id) = 0;
  virtual ReturnCode_t get_member_by_name(DynamicTypeMember_ptr& member, const char* name) = 0;
  virtual ReturnCode_t get_member_by_index(DynamicTypeMember_ptr& member, CORBA::ULong index) = 0;
  /// Same kind, name and members (names, ids, keys and types).
  virtual CORBA::Boolean equals(DynamicType_ptr other) = 0;

  DDSLAYER_LOCAL_INTERFACE(DynamicType);
};

class DynamicData;
typedef DynamicData* DynamicData_ptr;
typedef TAO_Objref_Var_T<DynamicData> DynamicData_var;

// One line per group of kinds, as the accessors list them.
// clang-format off
// The single-value kinds, in the order of their accessors: name, C++ type,
// type kind.
#define DDSLAYER_DYNAMIC_KINDS_UP_TO_16(X) \
  X(int32, CORBA::Long, TK_INT32) X(uint32, CORBA::ULong, TK_UINT32) X(int8, CORBA::Int8, TK_INT8) \
  X(uint8, CORBA::UInt8, TK_UINT8) X(int16, CORBA::Short, TK_INT16) X(uint16, CORBA::UShort, TK_UINT16)
#define DDSLAYER_DYNAMIC_KINDS_64(X) X(int64, CORBA::LongLong, TK_INT64) X(uint64, CORBA::ULongLong, TK_UINT64)
#define DDSLAYER_DYNAMIC_KINDS_AFTER_64(X) \
  X(float32, CORBA::Float, TK_FLOAT32) X(float64, CORBA::Double, TK_FLOAT64) \
  X(float128, CORBA::LongDouble, TK_FLOAT128) X(char8, CORBA::Char, TK_CHAR8) \
  X(char16, CORBA::WChar, TK_CHAR16) X(byte, CORBA::Octet, TK_BYTE) X(boolean, CORBA::Boolean, TK_BOOLEAN)
#define DDSLAYER_DYNAMIC_SIMPLE_KINDS(X) \
  DDSLAYER_DYNAMIC_KINDS_UP_TO_16(X) DDSLAYER_DYNAMIC_KINDS_64(X) DDSLAYER_DYNAMIC_KINDS_AFTER_64(X)

// The sequence kinds, in the order of their accessors: name, sequence type.
#define DDSLAYER_DYNAMIC_SEQUENCE_KINDS(X) \
  X(int32, Int32Seq) X(uint32, UInt32Seq) X(int8, Int8Seq) X(uint8, UInt8Seq) X(int16, Int16Seq) \
  X(uint16, UInt16Seq) X(int64, Int64Seq) X(uint64, UInt64Seq) X(float32, Float32Seq) \
  X(float64, Float64Seq) X(float128, Float128Seq) X(char8, CharSeq) X(char16, WcharSeq) \
  X(byte, ByteSeq) X(boolean, BooleanSeq) X(string, StringSeq) X(wstring, WstringSeq)
// clang-format on

/// One sample seen through its dynamic type: members read and written by
/// member id. Accessors return RETCODE_OK, or RETCODE_BAD_PARAMETER for an
/// unknown id or a kind that is not the member's, or RETCODE_ILLEGAL_OPERATION
/// for a write on a read-only sample.
class DDSLAYER_EXPORT DynamicData : public virtual CORBA::LocalObject {
 public:
  /// The sample's type, with a new reference.
  virtual DynamicType_ptr type() = 0;
  virtual ReturnCode_t get_descriptor(MemberDescriptor_ptr& value, MemberId id) = 0;
  virtual ReturnCode_t set_descriptor(MemberId id, MemberDescriptor_ptr value) = 0;
  /// Same type and equal members.
  virtual CORBA::Boolean equals(DynamicData_ptr other) = 0;
  /// MEMBER_ID_INVALID when there is no such member.
  virtual MemberId get_member_id_by_name(const char* name) = 0;
  virtual MemberId get_member_id_at_index(CORBA::ULong index) = 0;
  virtual CORBA::ULong get_item_count() = 0;
  /// Sets every member (every member but the keys, one member) to zero.
  virtual ReturnCode_t clear_all_values() = 0;
  virtual ReturnCode_t clear_nonkey_values() = 0;
  virtual ReturnCode_t clear_value(MemberId id) = 0;
  virtual DynamicData_ptr loan_value(MemberId id) = 0;
  virtual ReturnCode_t return_loaned_value(DynamicData_ptr value) = 0;
  /// A new object over the same sample, with a new reference.
  virtual DynamicData_ptr clone() = 0;

#define DDSLAYER_DECLARE_SIMPLE_ACCESSORS(kind, Type, tk)                \
  virtual ReturnCode_t get_##kind##_value(Type& value, MemberId id) = 0; \
  virtual ReturnCode_t set_##kind##_value(MemberId id, Type value) = 0;
  DDSLAYER_DYNAMIC_SIMPLE_KINDS(DDSLAYER_DECLARE_SIMPLE_ACCESSORS)
#undef DDSLAYER_DECLARE_SIMPLE_ACCESSORS
  /// Strings come back as copies the caller frees.
  virtual ReturnCode_t get_string_value(char*& value, MemberId id) = 0;
  virtual ReturnCode_t set_string_value(MemberId id, const char* value) = 0;
  virtual ReturnCode_t get_wstring_value(CORBA::WChar*& value, MemberId id) = 0;
  virtual ReturnCode_t set_wstring_value(MemberId id, const CORBA::WChar* value) = 0;
  /// A nested structure as an object of its own over the member in place.
  virtual ReturnCode_t get_complex_value(DynamicData_ptr& value, MemberId id) = 0;
  virtual ReturnCode_t set_complex_value(MemberId id, DynamicData_ptr value) = 0;

#define DDSLAYER_DECLARE_SEQUENCE_ACCESSORS(kind, Seq)                   \
  virtual ReturnCode_t get_##kind##_values(Seq& value, MemberId id) = 0; \
  virtual ReturnCode_t set_##kind##_values(MemberId id, const Seq& value) = 0;
  DDSLAYER_DYNAMIC_SEQUENCE_KINDS(DDSLAYER_DECLARE_SEQUENCE_ACCESSORS)
#undef DDSLAYER_DECLARE_SEQUENCE_ACCESSORS

  DDSLAYER_LOCAL_INTERFACE(DynamicData);
};

}  // namespace DDS

#endif
