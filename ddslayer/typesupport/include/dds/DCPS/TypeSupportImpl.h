#ifndef DDSLAYER_DDS_DCPS_TYPESUPPORTIMPL_H
#define DDSLAYER_DDS_DCPS_TYPESUPPORTIMPL_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/CycloneTypeSupport.h"
#include "dds/DCPS/LocalObject.h"
#include "dds/DCPS/PoolAllocationBase.h"
#include "dds/DCPS/TypeTraits.h"
#include "dds/DCPS/XTypes/TypeObject.h"
#include "dds/DdsDcpsTypeSupportExtC.h"

#include <stdexcept>

namespace OpenDDS {

namespace XTypes {
class TypeInformation;
}

namespace DCPS {

/// The reflection of a struct's members for content filters (declared with
/// the filter evaluation).
class MetaStruct;

/// The single reflection object of struct T. The field reflection of each
/// struct specialises it; a struct without one has none to give.
template <typename T>
const MetaStruct& getMetaStruct() {
  throw std::runtime_error("no field reflection for this type");
}

/// What every type support does whatever its type: registration under the
/// type's name, the key, representation formats; and what each type must
/// answer about itself.
class DDSLAYER_EXPORT TypeSupportImpl : public virtual LocalObject<TypeSupport>,
                                        public PoolAllocationBase {
 public:
  /// An empty or nil name registers the type under its own name.
  DDS::ReturnCode_t register_type(DDS::DomainParticipant_ptr participant,
                                  const char* type_name) override;
  char* get_type_name() override;
  /// The dynamic type of the type, with a new reference: that of its struct
  /// (TypeSupportImpl_T), nil for a type support without one.
  DDS::DynamicType_ptr get_type() override;
  CORBA::Boolean has_dcps_key() override;
  DDS::ReturnCode_t unregister_type(DDS::DomainParticipant_ptr participant,
                                    const char* type_name) override;
  /// A JSON format for JSON_DATA_REPRESENTATION, nil for any other.
  RepresentationFormat_ptr make_format(DDS::DataRepresentationId_t representation) override;

  virtual const char* name() const = 0;
  virtual size_t key_count() const = 0;
  virtual bool is_dcps_key(const char* field) const = 0;
  virtual SerializedSizeBound serialized_size_bound(const Encoding& encoding) const = 0;
  virtual SerializedSizeBound key_only_serialized_size_bound(const Encoding& encoding) const = 0;
  virtual Extensibility base_extensibility() const = 0;
  virtual Extensibility max_extensibility() const = 0;
  /// Type information given ahead of discovery: none.
  virtual const XTypes::TypeInformation* preset_type_info() const { return nullptr; }

  virtual const MetaStruct& getMetaStructForType() const = 0;
  virtual const XTypes::TypeIdentifier& getMinimalTypeIdentifier() const = 0;
  virtual const XTypes::TypeMap& getMinimalTypeMap() const = 0;
  virtual const XTypes::TypeIdentifier& getCompleteTypeIdentifier() const = 0;
  virtual const XTypes::TypeMap& getCompleteTypeMap() const = 0;
};

/// The dynamic type of struct T (declared with the dynamic types).
template <typename T>
DDS::DynamicType_ptr getDynamicType();

/// The answers of TypeSupportImpl for topic type T, from its traits; and the
/// codec through which the entities on Cyclone carry its samples.
template <typename T>
class TypeSupportImpl_T : public virtual TypeSupportImpl, public virtual CycloneTypeSupport {
 public:
  typedef DDSTraits<T> TraitsType;
  typedef MarshalTraits<T> MarshalTraitsType;

  const char* name() const override { return TraitsType::type_name(); }
  DDS::DynamicType_ptr get_type() override { return getDynamicType<T>(); }
  size_t key_count() const override { return TraitsType::key_count(); }
  bool is_dcps_key(const char* field) const override { return TraitsType::is_key(field); }
  SerializedSizeBound serialized_size_bound(const Encoding& encoding) const override {
    return MarshalTraitsType::serialized_size_bound(encoding);
  }
  SerializedSizeBound key_only_serialized_size_bound(const Encoding& encoding) const override {
    return MarshalTraitsType::key_only_serialized_size_bound(encoding);
  }
  Extensibility base_extensibility() const override { return MarshalTraitsType::extensibility(); }
  Extensibility max_extensibility() const override {
    return MarshalTraitsType::max_extensibility_level();
  }
  void representations_allowed_by_type(DDS::DataRepresentationIdSeq& seq) override {
    MarshalTraitsType::representations_allowed_by_type(seq);
  }
  const Cyclone::SampleCodec& sample_codec() const override { return codec_; }

 private:
  Cyclone::SampleCodecFor<T> codec_;
};

/// Registers a new type support of class Impl for the nil participant under
/// the type's name while it lives. A type library keeps one per type as a
/// static object, so loading it registers its types and unloading it
/// unregisters them. Return codes are not looked at.
template <typename Impl>
class TypeSupportInitializer {
 public:
  TypeSupportInitializer() : ts_(new Impl) { ts_->register_type(nullptr, ""); }

  ~TypeSupportInitializer() {
    Impl* const impl = dynamic_cast<Impl*>(ts_.in());
    ts_->unregister_type(nullptr, impl ? impl->name() : nullptr);
  }

  TypeSupportInitializer(const TypeSupportInitializer&) = delete;
  TypeSupportInitializer& operator=(const TypeSupportInitializer&) = delete;

 private:
  TAO_Objref_Var_T<typename Impl::TypeSupportType> ts_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
