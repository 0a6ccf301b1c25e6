#ifndef NAVTOPICS_TESTS_REFLECTION_SUPPORT_H
#define NAVTOPICS_TESTS_REFLECTION_SUPPORT_H

// Checks of field reflection shared by the tests of both type libraries.
#include "dds/DCPS/FilterEvaluator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The text of the runtime_error that `action` throws, or "" when it throws none.
template <typename Action>
std::string error_of(Action action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

inline std::string not_found(const std::string& field, const std::string& scoped_name) {
  return "Field " + field + " not found or its type is not supported (in struct ::" + scoped_name +
         ")";
}

inline void expect_value(const OpenDDS::DCPS::Value& actual, const OpenDDS::DCPS::Value& expected,
                         const std::string& context) {
  EXPECT_EQ(actual.type(), expected.type()) << context;
  EXPECT_TRUE(actual == expected) << context;
}

#endif
