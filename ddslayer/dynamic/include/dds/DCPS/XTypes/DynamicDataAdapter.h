#ifndef DDSLAYER_DDS_DCPS_XTYPES_DYNAMICDATAADAPTER_H
#define DDSLAYER_DDS_DCPS_XTYPES_DYNAMICDATAADAPTER_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/XTypes/DynamicDataBase.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace OpenDDS {
namespace XTypes {

DDSLAYER_EXPORT DDS::ReturnCode_t copy(DDS::DynamicData_ptr dest, DDS::DynamicData_ptr src);

/// Whether a member of C++ type T holds values of type kind `tk`. An
/// adapter made with a type that does not describe its struct may pass the
/// member check with a kind of another width; this keeps it from copying
/// past the value.
inline bool holds_kind(DDS::TypeKind tk, const bool*) {
  return tk == DDS::TK_BOOLEAN;
}
inline bool holds_kind(DDS::TypeKind tk, const char*) {
  return tk == DDS::TK_CHAR8;
}
inline bool holds_kind(DDS::TypeKind tk, const signed char*) {
  return tk == DDS::TK_INT8;
}
inline bool holds_kind(DDS::TypeKind tk, const unsigned char*) {
  return tk == DDS::TK_BYTE || tk == DDS::TK_UINT8;
}
inline bool holds_kind(DDS::TypeKind tk, const int16_t*) {
  return tk == DDS::TK_INT16;
}
inline bool holds_kind(DDS::TypeKind tk, const uint16_t*) {
  return tk == DDS::TK_UINT16;
}
inline bool holds_kind(DDS::TypeKind tk, const int32_t*) {
  return tk == DDS::TK_INT32;
}
inline bool holds_kind(DDS::TypeKind tk, const uint32_t*) {
  return tk == DDS::TK_UINT32;
}
inline bool holds_kind(DDS::TypeKind tk, const int64_t*) {
  return tk == DDS::TK_INT64;
}
inline bool holds_kind(DDS::TypeKind tk, const uint64_t*) {
  return tk == DDS::TK_UINT64;
}
inline bool holds_kind(DDS::TypeKind tk, const float*) {
  return tk == DDS::TK_FLOAT32;
}
inline bool holds_kind(DDS::TypeKind tk, const double*) {
  return tk == DDS::TK_FLOAT64;
}
inline bool holds_kind(DDS::TypeKind tk, const long double*) {
  return tk == DDS::TK_FLOAT128;
}
inline bool holds_kind(DDS::TypeKind tk, const wchar_t*) {
  return tk == DDS::TK_CHAR16;
}

/// Dynamic data over a sample in memory, borrowed and not copied. Every
/// typed accessor comes down to get_raw_value or set_raw_value, which the
/// struct's own class answers through the checks below. The sample must
/// outlive the adapter, its clones and the adapters of its nested members;
/// a clone of a read-only adapter wraps a copy instead, which it and the
/// adapters made from it keep alive.
class DDSLAYER_EXPORT DynamicDataAdapter : public DynamicDataBase {
 public:
  DynamicDataAdapter(DDS::DynamicType_ptr type, bool read_only);

  bool read_only() const { return read_only_; }

  DDS::MemberId get_member_id_by_name(const char* name) override;
  DDS::MemberId get_member_id_at_index(CORBA::ULong index) override;
  DDS::ReturnCode_t clear_all_values() override;
  DDS::ReturnCode_t clear_nonkey_values() override;
  DDS::ReturnCode_t clear_value(DDS::MemberId id) override;

#define DDSLAYER_ADAPTER_GET(kind, Type, tk) \
  DDS::ReturnCode_t get_##kind##_value(Type& value, DDS::MemberId id) override;
#define DDSLAYER_ADAPTER_SET(kind, Type, tk) \
  DDS::ReturnCode_t set_##kind##_value(DDS::MemberId id, Type value) override;
  DDSLAYER_DYNAMIC_KINDS_UP_TO_16(DDSLAYER_ADAPTER_GET)
  DDSLAYER_DYNAMIC_KINDS_AFTER_64(DDSLAYER_ADAPTER_GET)
  DDSLAYER_DYNAMIC_SIMPLE_KINDS(DDSLAYER_ADAPTER_SET)
#undef DDSLAYER_ADAPTER_GET
#undef DDSLAYER_ADAPTER_SET
  DDS::ReturnCode_t get_string_value(char*& value, DDS::MemberId id) override;
  DDS::ReturnCode_t set_string_value(DDS::MemberId id, const char* value) override;
  DDS::ReturnCode_t get_wstring_value(CORBA::WChar*& value, DDS::MemberId id) override;
  DDS::ReturnCode_t set_wstring_value(DDS::MemberId id, const CORBA::WChar* value) override;
  DDS::ReturnCode_t get_complex_value(DDS::DynamicData_ptr& value, DDS::MemberId id) override;
  DDS::ReturnCode_t set_complex_value(DDS::MemberId id, DDS::DynamicData_ptr value) override;

#define DDSLAYER_ADAPTER_SEQUENCES(kind, Seq)                                        \
  DDS::ReturnCode_t get_##kind##_values(DDS::Seq& value, DDS::MemberId id) override; \
  DDS::ReturnCode_t set_##kind##_values(DDS::MemberId id, const DDS::Seq& value) override;
  DDSLAYER_DYNAMIC_SEQUENCE_KINDS(DDSLAYER_ADAPTER_SEQUENCES)
#undef DDSLAYER_ADAPTER_SEQUENCES

  DDS::ReturnCode_t get_int64_value_impl(CORBA::LongLong& value, DDS::MemberId id) override;
  DDS::ReturnCode_t get_uint64_value_impl(CORBA::ULongLong& value, DDS::MemberId id) override;

 protected:
  virtual DDS::MemberId get_member_id_at_index_impl(CORBA::ULong index);
  /// Reads member `id` into `dest` as kind `tk` for the operation `method`.
  virtual DDS::ReturnCode_t get_raw_value(const char* method, void* dest, DDS::TypeKind tk,
                                          DDS::MemberId id) = 0;
  /// Writes member `id` from `source`, of kind `tk`.
  virtual DDS::ReturnCode_t set_raw_value(const char* method, DDS::MemberId id, const void* source,
                                          DDS::TypeKind tk) = 0;

  /// RETCODE_ILLEGAL_OPERATION on a read-only adapter.
  DDS::ReturnCode_t assert_mutable(const char* method) const;
  /// RETCODE_BAD_PARAMETER: the struct has no member `id`.
  DDS::ReturnCode_t invalid_id(const char* method, DDS::MemberId id) const;
  /// RETCODE_BAD_PARAMETER: no adapter could be made for member `id`.
  DDS::ReturnCode_t missing_dda(const char* method, DDS::MemberId id) const;
  /// Whether member `id` exists and is of kind `tk`, and the struct's member
  /// holds that kind (`held`): RETCODE_OK, else RETCODE_BAD_PARAMETER.
  DDS::ReturnCode_t check_member(const char* method, DDS::TypeKind tk, DDS::MemberId id,
                                 bool held) const;

  template <typename T>
  DDS::ReturnCode_t get_simple_raw_value(const char* method, void* dest, DDS::TypeKind tk, T source,
                                         DDS::MemberId id) {
    const DDS::ReturnCode_t rc = check_member(method, tk, id, holds_kind(tk, &source));
    if (rc == DDS::RETCODE_OK) {
      std::memcpy(dest, &source, sizeof source);
    }
    return rc;
  }

  template <typename T>
  DDS::ReturnCode_t set_simple_raw_value(const char* method, T& dest, DDS::MemberId id,
                                         const void* source, DDS::TypeKind tk) {
    const DDS::ReturnCode_t rc = check_member(method, tk, id, holds_kind(tk, &dest));
    if (rc == DDS::RETCODE_OK) {
      std::memcpy(&dest, source, sizeof dest);
    }
    return rc;
  }

  /// `dest` points to a DynamicData_ptr, which is released and replaced by
  /// an adapter over the nested member, of this adapter's mode: one made
  /// from a read-only adapter writes no more than its parent does.
  template <typename T>
  DDS::ReturnCode_t get_complex_raw_value(const char* method, void* dest, DDS::TypeKind tk,
                                          const T& member, DDS::MemberId id) {
    const DDS::ReturnCode_t rc = check_member(method, tk, id, tk == DDS::TK_STRUCTURE);
    if (rc != DDS::RETCODE_OK) {
      return rc;
    }
    DDS::DynamicType_var type = member_type(id);
    // A writable adapter was given its sample as non-const, so the member is.
    DDS::DynamicData_ptr nested =
        read_only_ ? get_dynamic_data_adapter<T, T>(type.in(), member)
                   : get_dynamic_data_adapter<T, T>(type.in(), const_cast<T&>(member));
    if (!nested) {
      return missing_dda(method, id);
    }
    dynamic_cast<DynamicDataAdapter&>(*nested).storage_ = storage_;
    DDS::DynamicData_ptr& target = *static_cast<DDS::DynamicData_ptr*>(dest);
    CORBA::release(target);
    target = nested;
    return DDS::RETCODE_OK;
  }

  /// `source` points to a DynamicData_ptr whose content goes into the member:
  /// assigned when it is an adapter of T, copied member by member otherwise.
  template <typename T>
  DDS::ReturnCode_t set_direct_complex_raw_value(const char* method, T& member, DDS::MemberId id,
                                                 const void* source, DDS::TypeKind tk) {
    const DDS::ReturnCode_t rc = check_member(method, tk, id, tk == DDS::TK_STRUCTURE);
    if (rc != DDS::RETCODE_OK) {
      return rc;
    }
    const DDS::DynamicData_ptr from = *static_cast<const DDS::DynamicData_ptr*>(source);
    if (const T* sample = get_dynamic_data_adapter_value<T, T>(from)) {
      if (sample != &member) {
        member = *sample;
      }
      return DDS::RETCODE_OK;
    }
    DDS::DynamicType_var type = member_type(id);
    DDS::DynamicData_var nested = get_dynamic_data_adapter<T, T>(type.in(), member);
    if (!nested.in()) {
      return missing_dda(method, id);
    }
    return copy(nested.in(), from);
  }

  /// The owner of the sample when it is a copy that adapters share; empty
  /// when the sample is the caller's.
  std::shared_ptr<const void> storage_;

 private:
  DDS::ReturnCode_t clear_member(DDS::MemberId id);

  bool read_only_;
};

/// An adapter over a sample of T.
template <typename T>
class DynamicDataAdapter_T : public DynamicDataAdapter {
 public:
  DynamicDataAdapter_T(DDS::DynamicType_ptr type, const T& value)
      : DynamicDataAdapter(type, true), value_(&value), mutable_value_(nullptr) {}
  DynamicDataAdapter_T(DDS::DynamicType_ptr type, T& value)
      : DynamicDataAdapter(type, false), value_(&value), mutable_value_(&value) {}

  const T& wrapped() const { return *value_; }

 protected:
  /// The sample to write; only after assert_mutable succeeded.
  T& value() { return *mutable_value_; }

  /// A writable adapter of the struct's class `Impl`: over this sample when
  /// this adapter may write it, else over a copy of it.
  template <typename Impl>
  DDS::DynamicData_ptr writable_clone() {
    if (!read_only()) {
      Impl* clone = new Impl(type_.in(), value());
      clone->storage_ = storage_;
      return clone;
    }
    const std::shared_ptr<T> copy = std::make_shared<T>(wrapped());
    Impl* clone = new Impl(type_.in(), *copy);
    clone->storage_ = copy;
    return clone;
  }

 private:
  const T* value_;
  T* mutable_value_;
};

/// The adapter class of struct T; the type code specialises it per struct.
template <typename T, typename Tag>
class DynamicDataAdapterImpl;

/// The factories and the unwrapping of one struct's adapter class.
template <typename T>
DDS::DynamicData_ptr make_dynamic_data_adapter(DDS::DynamicType_ptr type, const T& value) {
  return type ? new DynamicDataAdapterImpl<T, T>(type, value) : nullptr;
}

template <typename T>
DDS::DynamicData_ptr make_dynamic_data_adapter(DDS::DynamicType_ptr type, T& value) {
  return type ? new DynamicDataAdapterImpl<T, T>(type, value) : nullptr;
}

template <typename T>
const T* dynamic_data_adapter_value(DDS::DynamicData_ptr value) {
  const auto* adapter = dynamic_cast<const DynamicDataAdapterImpl<T, T>*>(value);
  return adapter ? &adapter->wrapped() : nullptr;
}

}  // namespace XTypes
}  // namespace OpenDDS

#endif
