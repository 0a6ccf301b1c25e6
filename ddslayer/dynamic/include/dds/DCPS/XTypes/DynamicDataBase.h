#ifndef DDSLAYER_DDS_DCPS_XTYPES_DYNAMICDATABASE_H
#define DDSLAYER_DDS_DCPS_XTYPES_DYNAMICDATABASE_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/LocalObject.h"
#include "dds/DCPS/PoolAllocationBase.h"
#include "dds/DCPS/Sample.h"
#include "dds/DCPS/Serializer.h"
#include "dds/DCPS/Value.h"
#include "dds/DdsDynamicDataC.h"

namespace OpenDDS {
namespace XTypes {

/// What every dynamic-data object does through its type alone: the type,
/// member descriptors, equality, the 64-bit reads and the filter value of a
/// member. The forms of serialization are the sample's own. Objects come
/// from the pool allocation (std::bad_alloc when it has no memory).
class DDSLAYER_EXPORT DynamicDataBase : public DCPS::LocalObject<DDS::DynamicData>,
                                        public DCPS::PoolAllocationBase {
 public:
  explicit DynamicDataBase(DDS::DynamicType_ptr type);

  DDS::DynamicType_ptr type() override;
  DDS::ReturnCode_t get_descriptor(DDS::MemberDescriptor_ptr& value, DDS::MemberId id) override;
  /// The members are fixed by the type: RETCODE_UNSUPPORTED.
  DDS::ReturnCode_t set_descriptor(DDS::MemberId id, DDS::MemberDescriptor_ptr value) override;
  CORBA::Boolean equals(DDS::DynamicData_ptr other) override;
  /// Loans are not offered: nil, and RETCODE_UNSUPPORTED for a return.
  DDS::DynamicData_ptr loan_value(DDS::MemberId id) override;
  DDS::ReturnCode_t return_loaned_value(DDS::DynamicData_ptr value) override;
  DDS::ReturnCode_t get_int64_value(CORBA::LongLong& value, DDS::MemberId id) override;
  DDS::ReturnCode_t get_uint64_value(CORBA::ULongLong& value, DDS::MemberId id) override;

  virtual DDS::ReturnCode_t get_int64_value_impl(CORBA::LongLong& value, DDS::MemberId id) = 0;
  virtual DDS::ReturnCode_t get_uint64_value_impl(CORBA::ULongLong& value, DDS::MemberId id) = 0;
  /// A primitive member as a filter value (integers up to 32 bits as int,
  /// 64-bit ones as such, floating-point numbers as double, booleans, text);
  /// RETCODE_UNSUPPORTED for a kind a filter value cannot hold.
  virtual DDS::ReturnCode_t get_simple_value(DCPS::Value& value, DDS::MemberId id);
  /// The size and bytes of the sample in the form `extent`; false for a form
  /// the type does not have.
  virtual bool serialized_size(const DCPS::Encoding& encoding, size_t& size,
                               DCPS::Sample::Extent extent) const = 0;
  virtual bool serialize(DCPS::Serializer& strm, DCPS::Sample::Extent extent) const = 0;

 protected:
  /// The kind of member `id`, TK_NONE when there is none.
  DDS::TypeKind member_kind(DDS::MemberId id) const;
  /// The type of member `id`, nil when there is none.
  DDS::DynamicType_ptr member_type(DDS::MemberId id) const;

  DDS::DynamicType_var type_;

 private:
  const class DynamicTypeImpl* layer_type_;
};

}  // namespace XTypes
}  // namespace OpenDDS

#endif
