// Loading the type library registers its three types for the nil
// participant without any call; unloading it unregisters them.
#include "dds/DCPS/TypeRegistry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

const char* const TYPE_NAMES[] = {"Messenger::Position_EGI", "Messenger::Position_GPS", "Messenger::Monitor"};

bool registered(const char* type_name)
{
  OpenDDS::DCPS::TypeSupport_var found = OpenDDS::DCPS::TypeRegistry::instance().lookup(nullptr, type_name);
  return found.in() != nullptr;
}

TEST(Registration, LoadRegistersAndUnloadUnregisters)
{
  for (const char* name : TYPE_NAMES) {
    ASSERT_FALSE(registered(name)) << name;
  }

  void* const library = dlopen(NAVTOPICS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const char* name : TYPE_NAMES) {
    EXPECT_TRUE(registered(name)) << name;
  }

  ASSERT_EQ(dlclose(library), 0) << dlerror();
  EXPECT_EQ(dlopen(NAVTOPICS_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stayed loaded";
  for (const char* name : TYPE_NAMES) {
    EXPECT_FALSE(registered(name)) << name;
  }
}

} // namespace
