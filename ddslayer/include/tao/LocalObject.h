#ifndef DDSLAYER_TAO_LOCALOBJECT_H
#define DDSLAYER_TAO_LOCALOBJECT_H

#include "dds/DCPS/Export.h"
#include "tao/Object.h"

namespace CORBA {

/// The base of objects that live in this process only.
class DDSLAYER_EXPORT LocalObject : public virtual Object {
 protected:
  LocalObject() = default;
};

}  // namespace CORBA

#endif
