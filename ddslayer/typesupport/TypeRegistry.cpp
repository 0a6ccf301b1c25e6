#include "dds/DCPS/TypeRegistry.h"

#include <typeinfo>

namespace OpenDDS {
namespace DCPS {

namespace {

bool is_empty(const char* type_name) {
  return !type_name || !*type_name;
}

}  // namespace

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

DDS::ReturnCode_t TypeRegistry::register_type(DDS::DomainParticipant_ptr participant,
                                              const char* type_name, TypeSupport_ptr type_support) {
  if (is_empty(type_name) || !type_support) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  std::map<std::string, TypeSupport_var>& names = types_[participant];
  const auto found = names.find(type_name);
  if (found == names.end()) {
    names.emplace(type_name, TypeSupport::_duplicate(type_support));
    return DDS::RETCODE_OK;
  }
  const TypeSupport& registered = *found->second.in();
  return typeid(registered) == typeid(*type_support) ? DDS::RETCODE_OK : DDS::RETCODE_ERROR;
}

DDS::ReturnCode_t TypeRegistry::unregister_type(DDS::DomainParticipant_ptr participant,
                                                const char* type_name) {
  if (is_empty(type_name)) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  TypeSupport_var removed;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto names = types_.find(participant);
  if (names == types_.end()) {
    return DDS::RETCODE_ERROR;
  }
  const auto found = names->second.find(type_name);
  if (found == names->second.end()) {
    return DDS::RETCODE_ERROR;
  }
  removed = found->second._retn();
  names->second.erase(found);
  if (names->second.empty()) {
    types_.erase(names);
  }
  return DDS::RETCODE_OK;
}

void TypeRegistry::unregister_participant(DDS::DomainParticipant_ptr participant) {
  std::map<std::string, TypeSupport_var> removed;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto names = types_.find(participant);
  if (names != types_.end()) {
    removed.swap(names->second);
    types_.erase(names);
  }
}

TypeSupport_ptr TypeRegistry::lookup(DDS::DomainParticipant_ptr participant,
                                     const char* type_name) const {
  if (is_empty(type_name)) {
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  TypeSupport_ptr found = find(participant, type_name);
  if (!found && participant) {
    found = find(nullptr, type_name);
  }
  return TypeSupport::_duplicate(found);
}

TypeSupport_ptr TypeRegistry::find(DDS::DomainParticipant_ptr participant,
                                   const std::string& type_name) const {
  const auto names = types_.find(participant);
  if (names == types_.end()) {
    return nullptr;
  }
  const auto found = names->second.find(type_name);
  return found == names->second.end() ? nullptr : found->second.in();
}

}  // namespace DCPS
}  // namespace OpenDDS
