#include "dds/DCPS/ValueReader.h"

#include <cstring>

namespace OpenDDS {
namespace DCPS {

bool ListMemberHelper::get_value(XTypes::MemberId& id, const char* name) const
{
  for (const Pair* pair = pairs_; pair->name; ++pair) {
    if (std::strcmp(pair->name, name) == 0) {
      id = pair->value;
      return true;
    }
  }
  return false;
}

} // namespace DCPS
} // namespace OpenDDS
