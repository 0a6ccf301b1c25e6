# Reflection of the struct types for content filters and query conditions:
# filter values, ORDER BY comparators and the MetaStruct interface.
add_library(ddslayer_reflection OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/MetaStruct.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Value.cpp
)
target_include_directories(ddslayer_reflection PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(ddslayer_reflection PUBLIC ddslayer_base)

if(BUILD_TESTING)
  add_executable(ddslayer_reflection_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/value_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/comparator_test.cpp
  )
  target_link_libraries(ddslayer_reflection_tests PRIVATE ddslayer GTest::gtest_main)
  gtest_discover_tests(ddslayer_reflection_tests)
endif()
