// Entities that several connections use, each kept while one of them does.
#ifndef FACE_TSS_SHARED_ENTITIES_H
#define FACE_TSS_SHARED_ENTITIES_H

#include "tao/Objref_VarOut_T.h"

#include <map>
#include <utility>

namespace OpenDDS {
namespace FaceTSS {

template <typename Key, typename Interface>
class SharedEntities {
 public:
  typedef Interface* Pointer;
  typedef TAO_Objref_Var_T<Interface> Var;

  // The entity of the key, made by make() (a new reference, nil when it
  // fails) when there is none yet; one more user either way. Nil when
  // make() fails.
  template <typename Make>
  Pointer acquire(const Key& key, Make make) {
    auto entry = entries_.find(key);
    if (entry == entries_.end()) {
      Var made(make());
      if (!made) return nullptr;
      entry = entries_.emplace(key, Entry{std::move(made), 0}).first;
    }
    ++entry->second.users;
    return entry->second.entity.in();
  }

  // One user less; the last one hands the entity to destroy().
  template <typename Destroy>
  void release(const Key& key, Destroy destroy) {
    const auto entry = entries_.find(key);
    if (entry == entries_.end() || --entry->second.users > 0) return;
    const Var entity = entry->second.entity;
    entries_.erase(entry);
    destroy(entity.in());
  }

  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    Var entity;
    int users;
  };
  std::map<Key, Entry> entries_;
};

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
