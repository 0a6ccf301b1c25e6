#ifndef DDSLAYER_DDS_DCPS_TYPEREGISTRY_H
#define DDSLAYER_DDS_DCPS_TYPEREGISTRY_H

#include "dds/DCPS/Export.h"
#include "dds/DdsDcpsTypeSupportExtC.h"

#include <map>
#include <mutex>
#include <string>

namespace OpenDDS {
namespace DCPS {

/// The process-wide registry of data types: for each participant (the nil
/// participant is a key of its own) the type supports registered under
/// each type name. It holds one reference to each registered object.
class DDSLAYER_EXPORT TypeRegistry {
 public:
  static TypeRegistry& instance();

  /// The same name again with an object of the same class: OK, the first
  /// one stays. An object of another class under a taken name: ERROR. An
  /// empty name or a nil type support: BAD_PARAMETER.
  DDS::ReturnCode_t register_type(DDS::DomainParticipant_ptr participant, const char* type_name,
                                  TypeSupport_ptr type_support);
  /// An empty name: BAD_PARAMETER; a name not registered for the
  /// participant: ERROR.
  DDS::ReturnCode_t unregister_type(DDS::DomainParticipant_ptr participant, const char* type_name);
  /// Drops every registration of a participant that is going away.
  void unregister_participant(DDS::DomainParticipant_ptr participant);
  /// A new reference to the type support of the name under the participant
  /// or else under the nil participant; nil when neither has it.
  TypeSupport_ptr lookup(DDS::DomainParticipant_ptr participant, const char* type_name) const;

  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

 private:
  TypeRegistry() = default;

  TypeSupport_ptr find(DDS::DomainParticipant_ptr participant, const std::string& type_name) const;

  mutable std::mutex mutex_;
  std::map<DDS::DomainParticipant_ptr, std::map<std::string, TypeSupport_var>> types_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
