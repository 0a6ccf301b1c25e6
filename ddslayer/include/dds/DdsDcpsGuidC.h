#ifndef DDSLAYER_DDS_DDSDCPSGUIDC_H
#define DDSLAYER_DDS_DDSDCPSGUIDC_H

#include "tao/Basic_Types.h"

namespace OpenDDS {
namespace DCPS {

typedef CORBA::Octet GuidPrefix_t[12];
typedef CORBA::Octet EntityKey_t[3];

struct EntityId_t {
  EntityKey_t entityKey;
  CORBA::Octet entityKind;
};

/// The RTPS identity of an entity.
struct GUID_t {
  GuidPrefix_t guidPrefix;
  EntityId_t entityId;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
