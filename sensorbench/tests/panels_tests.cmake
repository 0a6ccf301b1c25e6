# Tests of the sensor panels and their frames. Each test runs in its own
# scratch directory and on its own pseudo-terminals, so they run in parallel.
add_executable(sensorbench_panels_test
  ${CMAKE_CURRENT_LIST_DIR}/frames_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panels_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_support.cpp)
target_link_libraries(sensorbench_panels_test PRIVATE
  sensorbench_panels sensorbench_qt_test_main GTest::gtest util)
gtest_discover_tests(sensorbench_panels_test
  TEST_PREFIX "sensorbench_panels."
  PROPERTIES ENVIRONMENT "${NAVCHAIN_TEST_ENV}" TIMEOUT 30)
