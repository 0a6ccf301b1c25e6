# The local-object model (references, holders, strings) and the untyped DDS
# interfaces: their repository ids and what every local object answers.
add_library(ddslayer_interfaces OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/CorbaObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CorbaString.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceIds.cpp
)
target_link_libraries(ddslayer_interfaces PUBLIC ddslayer_base)

if(BUILD_TESTING)
  add_executable(ddslayer_interfaces_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/local_object_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/holders_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/zero_copy_seq_test.cpp
  )
  target_link_libraries(ddslayer_interfaces_tests PRIVATE ddslayer GTest::gtest_main)
  gtest_discover_tests(ddslayer_interfaces_tests PROPERTIES LABELS concurrency)
endif()
