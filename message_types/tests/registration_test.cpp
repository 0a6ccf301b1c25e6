// Loading a type library (NAVTOPICS_LIBRARY) registers its types
// (NAVTOPICS_TYPE_NAMES, separated by spaces) for the nil participant
// without any call; unloading it unregisters them.
#include "dds/DCPS/TypeRegistry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits on whitespace, so repeated spaces give no empty names.
const std::vector<std::string> TYPE_NAMES = [] {
  std::istringstream names(NAVTOPICS_TYPE_NAMES);
  std::vector<std::string> split;
  for (std::string name; names >> name;) {
    split.push_back(name);
  }
  return split;
}();

// The _var releases its reference on return, so no type support object is kept alive across the
// unload.
bool registered(const std::string& type_name) {
  OpenDDS::DCPS::TypeSupport_var found =
      OpenDDS::DCPS::TypeRegistry::instance().lookup(nullptr, type_name.c_str());
  return found.in() != nullptr;
}

TEST(Registration, LoadRegistersAndUnloadUnregisters) {
  ASSERT_FALSE(TYPE_NAMES.empty());
  // The names must be unknown beforehand; otherwise the check after loading would prove nothing.
  for (const std::string& name : TYPE_NAMES) {
    ASSERT_FALSE(registered(name)) << name;
  }

  // RTLD_NOW resolves the symbols here, so a missing one fails at this call and not later.
  void* const library = dlopen(NAVTOPICS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const std::string& name : TYPE_NAMES) {
    EXPECT_TRUE(registered(name)) << name;
  }

  ASSERT_EQ(dlclose(library), 0) << dlerror();
  // RTLD_NOLOAD loads nothing: it returns a handle only if the library is still resident.
  EXPECT_EQ(dlopen(NAVTOPICS_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr)
      << "the library stayed loaded";
  for (const std::string& name : TYPE_NAMES) {
    EXPECT_FALSE(registered(name)) << name;
  }
}

}  // namespace
