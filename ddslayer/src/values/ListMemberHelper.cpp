#include "dds/DCPS/ValueReader.h"

namespace OpenDDS {
namespace DCPS {

namespace {

// Byte by byte: names are short, and a reader has often just written the
// name byte by byte, which a wide load of strcmp would wait for.
bool same_name(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

}  // namespace

bool ListMemberHelper::get_value(XTypes::MemberId& id, const char* name) const {
  for (const Pair* pair = pairs_; pair->name; ++pair) {
    if (same_name(pair->name, name)) {
      id = pair->value;
      return true;
    }
  }
  return false;
}

}  // namespace DCPS
}  // namespace OpenDDS
