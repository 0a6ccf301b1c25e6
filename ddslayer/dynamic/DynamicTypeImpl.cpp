// Dynamic types of structs, built from their minimal type objects and the
// member names the type code keeps beside them.
#include "dds/DCPS/XTypes/DynamicTypeImpl.h"

#include "dds/DCPS/LocalObject.h"

#include <openssl/evp.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace OpenDDS {
namespace XTypes {

/// One member of a struct type as the type keeps it.
struct MemberData {
  std::string name;
  // Lookups compare this id, which need not equal the member's position in the struct.
  DDS::MemberId id;
  DDS::DynamicType_var type;
  // Copied from type->get_kind() when the type is built, so struct_member_kind can answer without
  // a call on the member type.
  DDS::TypeKind kind;
  bool is_key;
};

namespace {

/// Stores `value` in an out-reference, releasing what it held.
template <typename T>
void give(T*& target, T* value) {
  // The new value's reference is taken over, not duplicated, so callers pass an object they have
  // just created.
  CORBA::release(target);
  target = value;
}

class MemberDescriptorImpl : public DCPS::LocalObject<DDS::MemberDescriptor> {
 public:
  // Copies the member, including a reference to its type, so the descriptor stays valid after the
  // struct type is released.
  MemberDescriptorImpl(const MemberData& member, CORBA::ULong index)
      : member_(member), index_(index) {}

  char* name() override { return CORBA::string_dup(member_.name.c_str()); }
  DDS::MemberId id() override { return member_.id; }
  DDS::DynamicType_ptr type() override { return DDS::DynamicType::_duplicate(member_.type.in()); }
  CORBA::ULong index() override { return index_; }
  CORBA::Boolean is_key() override { return member_.is_key; }

 private:
  MemberData member_;
  CORBA::ULong index_;
};

}  // namespace

class DynamicTypeImpl;

namespace {

/// A member of a struct type; it keeps its type alive.
class DynamicTypeMemberImpl : public DCPS::LocalObject<DDS::DynamicTypeMember> {
 public:
  DynamicTypeMemberImpl(DynamicTypeImpl* owner, CORBA::ULong index);

  DDS::ReturnCode_t get_descriptor(DDS::MemberDescriptor_ptr& descriptor) override {
    // The cast gives both arguments the same pointer type; without it T would be deduced in two
    // ways and the call would not compile.
    give(descriptor,
         static_cast<DDS::MemberDescriptor_ptr>(new MemberDescriptorImpl(data(), index_)));
    return DDS::RETCODE_OK;
  }
  char* get_name() override { return CORBA::string_dup(data().name.c_str()); }
  DDS::MemberId get_id() override { return data().id; }
  CORBA::Boolean equals(DDS::DynamicTypeMember_ptr other) override;

  const MemberData& data() const;

 private:
  // The same object as owner_, kept under its concrete type to reach member() without a cast. It
  // holds no reference itself and is valid only while owner_ does.
  const DynamicTypeImpl* impl_;
  DDS::DynamicType_var owner_;
  CORBA::ULong index_;
};

}  // namespace

class DynamicTypeImpl : public DCPS::LocalObject<DDS::DynamicType> {
 public:
  DynamicTypeImpl(std::string name, DDS::TypeKind kind) : name_(std::move(name)), kind_(kind) {}

  // Called only while build assembles the type. Growing the vector later would invalidate the
  // pointers and references that find and member hand out.
  void add_member(MemberData member) { members_.push_back(std::move(member)); }
  // The index is not checked here; get_member_by_index rejects a bad one before a member object
  // that uses it is made.
  const MemberData& member(CORBA::ULong index) const { return members_[index]; }
  const MemberData* find(DDS::MemberId id) const {
    for (const MemberData& m : members_) {
      if (m.id == id) {
        return &m;
      }
    }
    return nullptr;
  }

  char* get_name() override { return CORBA::string_dup(name_.c_str()); }
  DDS::TypeKind get_kind() override { return kind_; }
  CORBA::ULong get_member_count() override { return static_cast<CORBA::ULong>(members_.size()); }

  // Turns the id into a position and leaves the rest to get_member_by_index. With member ids 0 and
  // 5, id 5 yields index 1. On failure the caller's reference is left as it was.
  DDS::ReturnCode_t get_member(DDS::DynamicTypeMember_ptr& member, DDS::MemberId id) override {
    for (CORBA::ULong i = 0; i < members_.size(); ++i) {
      if (members_[i].id == id) {
        return get_member_by_index(member, i);
      }
    }
    return DDS::RETCODE_BAD_PARAMETER;
  }

  DDS::ReturnCode_t get_member_by_name(DDS::DynamicTypeMember_ptr& member,
                                       const char* name) override {
    // A null name ends the loop before the first comparison, because comparing a std::string with
    // a null pointer is undefined.
    for (CORBA::ULong i = 0; name && i < members_.size(); ++i) {
      if (members_[i].name == name) {
        return get_member_by_index(member, i);
      }
    }
    return DDS::RETCODE_BAD_PARAMETER;
  }

  DDS::ReturnCode_t get_member_by_index(DDS::DynamicTypeMember_ptr& member,
                                        CORBA::ULong index) override {
    if (index >= members_.size()) {
      return DDS::RETCODE_BAD_PARAMETER;
    }
    give(member, static_cast<DDS::DynamicTypeMember_ptr>(new DynamicTypeMemberImpl(this, index)));
    return DDS::RETCODE_OK;
  }

  CORBA::Boolean equals(DDS::DynamicType_ptr other) override {
    // Nil and types of another implementation both give a null cast, so they compare unequal
    // whatever they describe.
    auto* that = dynamic_cast<DynamicTypeImpl*>(other);
    if (!that || kind_ != that->kind_ || name_ != that->name_ ||
        members_.size() != that->members_.size()) {
      return false;
    }
    // Members are compared by position, so the same members in another order make a different
    // type.
    for (size_t i = 0; i < members_.size(); ++i) {
      if (!same(members_[i], that->members_[i])) {
        return false;
      }
    }
    return true;
  }

  static bool same(const MemberData& a, const MemberData& b) {
    // Recurses through nested structs and ends at primitives, which have no members. The kind
    // needs no test here, since equals on the member types covers it.
    return a.name == b.name && a.id == b.id && a.is_key == b.is_key && a.type->equals(b.type.in());
  }

 private:
  std::string name_;
  DDS::TypeKind kind_;
  std::vector<MemberData> members_;
};

namespace {

DynamicTypeMemberImpl::DynamicTypeMemberImpl(DynamicTypeImpl* owner, CORBA::ULong index)
    : impl_(owner), owner_(DDS::DynamicType::_duplicate(owner)), index_(index) {}

const MemberData& DynamicTypeMemberImpl::data() const {
  return impl_->member(index_);
}

CORBA::Boolean DynamicTypeMemberImpl::equals(DDS::DynamicTypeMember_ptr other) {
  // Neither the position nor the owning struct is compared, so members of two different structs
  // can be equal.
  auto* that = dynamic_cast<DynamicTypeMemberImpl*>(other);
  return that && DynamicTypeImpl::same(data(), that->data());
}

// A null result for any other kind makes build_member_type fail, and with it the whole struct.
const char* primitive_name(TypeKind kind) {
  switch (kind) {
    case TK_BOOLEAN:
      return "boolean";
    case TK_BYTE:
      return "octet";
    case TK_INT16:
      return "int16";
    case TK_INT32:
      return "int32";
    case TK_INT64:
      return "int64";
    case TK_UINT16:
      return "uint16";
    case TK_UINT32:
      return "uint32";
    case TK_UINT64:
      return "uint64";
    case TK_FLOAT32:
      return "float32";
    case TK_FLOAT64:
      return "float64";
    case TK_CHAR8:
      return "char8";
    default:
      return nullptr;
  }
}

// Compares only the leading hash.size() bytes of the name's MD5 digest, as the type object stores
// a shortened hash. A failed digest counts as a mismatch.
bool hash_matches(const char* name, const NameHash& hash) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  return EVP_Digest(name, std::strlen(name), digest, &length, EVP_md5(), nullptr) &&
         std::memcmp(digest, hash.data(), hash.size()) == 0;
}

// Declared ahead because build and build_member_type call each other for nested structs.
DynamicTypeImpl* build(const TypeIdentifier& ti, const TypeMap& type_map, const StructNames& names);

// The identifier and the names must agree: a hashed identifier needs names for its struct, a
// primitive must have none. Either mismatch gives null.
DynamicTypeImpl* build_member_type(const TypeIdentifier& ti, const TypeMap& type_map,
                                   const StructNames* names) {
  if (ti.is_hashed()) {
    return names ? build(ti, type_map, *names) : nullptr;
  }
  const char* name = primitive_name(ti.kind());
  return name && !names ? new DynamicTypeImpl(name, ti.kind()) : nullptr;
}

DynamicTypeImpl* build(const TypeIdentifier& ti, const TypeMap& type_map,
                       const StructNames& names) {
  const auto found = type_map.find(ti);
  if (found == type_map.end() || found->second.kind != EK_MINIMAL ||
      found->second.minimal.kind != TK_STRUCTURE) {
    return nullptr;
  }
  const MinimalStructMemberSeq& members = found->second.minimal.struct_type.member_seq;
  // Must come before the loop, which uses the same index for the member sequence, member_names and
  // nested.
  if (members.size() != names.member_count) {
    return nullptr;
  }
  auto* impl = new DynamicTypeImpl(names.type_name, DDS::TK_STRUCTURE);
  // Owns the new object from here on, so each early return below releases it with the members
  // added so far; impl stays usable for add_member.
  DDS::DynamicType_var type = impl;
  for (size_t i = 0; i < members.size(); ++i) {
    const MinimalStructMember& member = members[i];
    // Pairs names with members by position, so a swapped or renamed entry in the names table is
    // caught here.
    if (!hash_matches(names.member_names[i], member.detail.name_hash)) {
      return nullptr;
    }
    DDS::DynamicType_var member_type =
        build_member_type(member.common.member_type_id, type_map, names.nested[i]);
    if (!member_type.in()) {
      return nullptr;
    }
    // The member data takes its own reference to member_type, whose holder drops the original at
    // the end of each pass.
    impl->add_member(MemberData{names.member_names[i], member.common.member_id, member_type,
                                member_type->get_kind(),
                                (member.common.member_flags & IS_KEY) != 0});
  }
  // Gives up the holder's reference without releasing it, so the caller receives it; otherwise
  // impl would be destroyed on return.
  type._retn();
  return impl;
}

/// The member's type through the interface, for types made elsewhere.
DDS::DynamicType_ptr member_type_by_interface(DDS::DynamicType_ptr type, DDS::MemberId id) {
  DDS::DynamicTypeMember_var member;
  DDS::MemberDescriptor_var descriptor;
  // The order matters: member is set only once get_member has succeeded, and only then can it be
  // asked for its descriptor.
  if (!type || type->get_member(member, id) != DDS::RETCODE_OK ||
      member->get_descriptor(descriptor) != DDS::RETCODE_OK) {
    return nullptr;
  }
  return descriptor->type();
}

}  // namespace

// Adds no reference, so the result is valid only as long as the type itself is held.
const DynamicTypeImpl* layer_type(DDS::DynamicType_ptr type) {
  return dynamic_cast<const DynamicTypeImpl*>(type);
}

DDS::TypeKind struct_member_kind(const DynamicTypeImpl* impl, DDS::DynamicType_ptr type,
                                 DDS::MemberId id) {
  // The layer's own types answer without making member objects: this runs
  // on every access of an adapter.
  if (impl) {
    const MemberData* member = impl->find(id);
    return member ? member->kind : DDS::TK_NONE;
  }
  // The lookup returns a new reference that is needed only for its kind, so a holder releases it.
  DDS::DynamicType_var member = member_type_by_interface(type, id);
  return member.in() ? member->get_kind() : DDS::TK_NONE;
}

DDS::TypeKind struct_member_kind(DDS::DynamicType_ptr type, DDS::MemberId id) {
  return struct_member_kind(layer_type(type), type, id);
}

DDS::DynamicType_ptr struct_member_type(const DynamicTypeImpl* impl, DDS::DynamicType_ptr type,
                                        DDS::MemberId id) {
  if (impl) {
    const MemberData* member = impl->find(id);
    // Duplicates the stored reference so that both paths hand the caller one to release.
    return member ? DDS::DynamicType::_duplicate(member->type.in()) : nullptr;
  }
  return member_type_by_interface(type, id);
}

DDS::DynamicType_ptr make_dynamic_type(const TypeIdentifier& ti, const TypeMap& type_map,
                                       const StructNames& names) {
  return build(ti, type_map, names);
}

}  // namespace XTypes
}  // namespace OpenDDS
