#ifndef DDSLAYER_DDS_DCPS_METASTRUCT_H
#define DDSLAYER_DDS_DCPS_METASTRUCT_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/Comparator_T.h"
#include "dds/DCPS/Serializer.h"
#include "dds/DCPS/Value.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace OpenDDS {
namespace DCPS {

class TypeSupportImpl;

/// Reflection of one struct type: its members named by text, read from a
/// sample in memory or still encoded, ordered, compared and copied. Content
/// filters, query conditions and joins see a type only through this.
///
/// Every failure throws std::runtime_error; see each type's messages.
class DDSLAYER_EXPORT MetaStruct {
 public:
  virtual ~MetaStruct();

  /// The member `field` of the sample `stru` ("pos.lat" for a nested one).
  virtual Value getValue(const void* stru, const char* field) const = 0;
  /// The member `field` of the encoded sample at `strm`'s read position,
  /// which is left right after that member. The empty name passes over the
  /// whole sample and gives int 0. `ts` is not used.
  virtual Value getValue(Serializer& strm, const char* field,
                         const TypeSupportImpl* ts = nullptr) const = 0;

  /// The ORDER BY link of `field`, followed by `next` (possibly empty).
  virtual ComparatorBase::Ptr create_qc_comparator(const char* field,
                                                   ComparatorBase::Ptr next) const = 0;
  ComparatorBase::Ptr create_qc_comparator(const char* field) const {
    return create_qc_comparator(field, ComparatorBase::Ptr());
  }

  virtual size_t numDcpsKeys() const = 0;

  /// Whether the scalar member `field` of two samples is equal.
  virtual bool compare(const void* lhs, const void* rhs, const char* field) const = 0;

  /// The top-level member names in declaration order, then a null pointer.
  virtual const char** getFieldNames() const = 0;

  /// Copies the member `rhs_field` of `rhs` (a sample of the type `rhs_meta`
  /// describes, the member of the same type) into the member `lhs_field`.
  virtual void assign(void* lhs, const char* lhs_field, const void* rhs, const char* rhs_field,
                      const MetaStruct& rhs_meta) const = 0;

  /// Address of the member `field` (a nested struct as a whole) in `stru`.
  virtual const void* getRawField(const void* stru, const char* field) const = 0;

  /// A new sample, every member zero; give it back through deallocate.
  virtual void* allocate() const = 0;
  /// Frees a sample from allocate; null is ignored.
  virtual void deallocate(void* stru) const = 0;
};

/// The reflection of struct T; the type code specialises it for each struct.
template <typename T>
class MetaStructImpl;

/// The process-wide reflection object of struct T, built on first use.
template <typename T>
const MetaStruct& getMetaStruct();

// --- what the generated reflection of every struct shares ---------------------

/// Throws "Field <field> not found or its type is not supported (in struct
/// ::<scoped_name>)".
[[noreturn]] DDSLAYER_EXPORT void throw_field_not_found(const char* field, const char* scoped_name);

/// Reads the delimiter of an encoded struct under XCDR2; nothing otherwise.
DDSLAYER_EXPORT void read_encoded_delimiter(Serializer& strm);

/// Passes over one encoded scalar member of `width` bytes.
DDSLAYER_EXPORT void skip_encoded_member(Serializer& strm, size_t width, const char* member);

/// Reports a nested member that could not be passed over.
DDSLAYER_EXPORT void check_encoded_skip(bool skipped, const char* member);

/// The end of an encoded walk that found no member named `field`: int 0 for
/// the empty name, otherwise an error.
DDSLAYER_EXPORT Value end_of_encoded_walk(const char* field);

[[noreturn]] DDSLAYER_EXPORT void throw_not_deserialized(const char* member);

/// A field name split at its first '.': the member, and what the member's
/// own struct is asked for (empty without a dot). Nothing is copied.
class FieldPath {
 public:
  explicit FieldPath(const char* field)
      : member_(field),
        dot_(std::strchr(field, '.')),
        length_(dot_ ? static_cast<size_t>(dot_ - field) : std::strlen(field)) {}

  /// Whether the member part is `name`, of `length` characters.
  bool names(const char* name, size_t length) const {
    return length == length_ && std::memcmp(member_, name, length) == 0;
  }
  const char* rest() const { return dot_ ? dot_ + 1 : ""; }

 private:
  const char* member_;
  const char* dot_;
  size_t length_;
};

/// The filter value of a member: integers that fit as int, the wider ones
/// as signed or unsigned 64-bit integers, floating-point numbers as double,
/// a character as a text of one character.
inline Value filter_value(bool v) {
  return Value(v, false);
}
inline Value filter_value(char v) {
  return Value(std::string(1, v), false);
}
inline Value filter_value(uint8_t v) {
  return Value(static_cast<int>(v), false);
}
inline Value filter_value(int16_t v) {
  return Value(static_cast<int>(v), false);
}
inline Value filter_value(uint16_t v) {
  return Value(static_cast<int>(v), false);
}
inline Value filter_value(int32_t v) {
  return Value(static_cast<int>(v), false);
}
inline Value filter_value(uint32_t v) {
  return Value(static_cast<long>(v), false);
}
inline Value filter_value(int64_t v) {
  return Value(static_cast<long>(v), false);
}
inline Value filter_value(uint64_t v) {
  return Value(static_cast<unsigned long>(v), false);
}
inline Value filter_value(float v) {
  return Value(static_cast<double>(v), false);
}
inline Value filter_value(double v) {
  return Value(v, false);
}

/// Reads the encoded scalar member `member` of type T.
template <typename T>
Value read_encoded_member(Serializer& strm, const char* member) {
  T value;
  if (!(strm >> value)) {
    throw_not_deserialized(member);
  }
  return filter_value(value);
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
