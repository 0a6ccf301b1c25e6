#ifndef DDSLAYER_DDS_DDSDCPSTYPESUPPORTEXTC_H
#define DDSLAYER_DDS_DDSDCPSTYPESUPPORTEXTC_H

// The untyped type support that every topic type's type support derives
// from, and the representation formats of its conversions.

#include "dds/DdsDcpsPublicationC.h"
#include "dds/DdsDcpsSubscriptionC.h"

namespace DDS {

/// The dynamic type of a registered type (declared with dynamic data).
class DynamicType;
typedef DynamicType* DynamicType_ptr;

/// A type that participants can register under a name.
class DDSLAYER_EXPORT TypeSupport : public virtual CORBA::Object {
 public:
  virtual ReturnCode_t register_type(DomainParticipant_ptr participant, const char* type_name) = 0;
  virtual char* get_type_name() = 0;
  virtual DynamicType_ptr get_type() = 0;

  DDSLAYER_LOCAL_INTERFACE(TypeSupport);

 protected:
  TypeSupport() = default;
  ~TypeSupport() override = default;
};

}  // namespace DDS

namespace OpenDDS {
namespace DCPS {

DDSLAYER_FORWARD_INTERFACE(RepresentationFormat);
DDSLAYER_FORWARD_INTERFACE(JsonRepresentationFormat);
DDSLAYER_FORWARD_INTERFACE(TypeSupport);

/// A data representation that samples can be converted to and from.
class DDSLAYER_EXPORT RepresentationFormat : public virtual CORBA::Object {
 public:
  DDSLAYER_LOCAL_INTERFACE(RepresentationFormat);

 protected:
  RepresentationFormat() = default;
  ~RepresentationFormat() override = default;
};

/// Samples as JSON text.
class DDSLAYER_EXPORT JsonRepresentationFormat : public virtual RepresentationFormat {
 public:
  DDSLAYER_LOCAL_INTERFACE(JsonRepresentationFormat);

 protected:
  JsonRepresentationFormat() = default;
  ~JsonRepresentationFormat() override = default;
};

/// What DDS asks of a registered type: its entities, its key and the
/// representations and formats it allows.
class DDSLAYER_EXPORT TypeSupport : public virtual DDS::TypeSupport {
 public:
  virtual DDS::DataWriter_ptr create_datawriter() = 0;
  virtual DDS::DataReader_ptr create_datareader() = 0;
  virtual DDS::DataReader_ptr create_multitopic_datareader() = 0;
  virtual CORBA::Boolean has_dcps_key() = 0;
  virtual DDS::ReturnCode_t unregister_type(DDS::DomainParticipant_ptr participant,
                                            const char* type_name) = 0;
  virtual void representations_allowed_by_type(
      DDS::DataRepresentationIdSeq& type_allowed_reprs) = 0;
  virtual RepresentationFormat_ptr make_format(DDS::DataRepresentationId_t representation) = 0;

  DDSLAYER_LOCAL_INTERFACE(TypeSupport);

 protected:
  TypeSupport() = default;
  ~TypeSupport() override = default;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
