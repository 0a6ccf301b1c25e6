# Tests of the flight model, the operator's input widgets, the main window and
# the whole program.
add_library(sensorbench_qt_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/qt_test_main.cpp)
target_link_libraries(sensorbench_qt_test_main PUBLIC Qt6::Widgets GTest::gtest)

add_executable(flight_model_test ${CMAKE_CURRENT_LIST_DIR}/flight_model_test.cpp)
target_link_libraries(flight_model_test PRIVATE sensorbench_flight_model GTest::gtest_main)
gtest_discover_tests(flight_model_test TEST_PREFIX "sensorbench.")

add_executable(input_widgets_test ${CMAKE_CURRENT_LIST_DIR}/input_widgets_test.cpp)
target_link_libraries(input_widgets_test PRIVATE
  sensorbench_input_widgets sensorbench_qt_test_main Qt6::Test)
gtest_discover_tests(input_widgets_test
  TEST_PREFIX "sensorbench." PROPERTIES ENVIRONMENT "${NAVCHAIN_TEST_ENV}")

add_executable(main_window_test ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp)
target_link_libraries(main_window_test PRIVATE
  sensorbench_window sensorbench_qt_test_main Qt6::Test util)
gtest_discover_tests(main_window_test
  TEST_PREFIX "sensorbench." PROPERTIES ENVIRONMENT "${NAVCHAIN_TEST_ENV}" TIMEOUT 30)

add_executable(sensorbench_end_to_end_test ${CMAKE_CURRENT_LIST_DIR}/end_to_end_test.cpp)
target_link_libraries(sensorbench_end_to_end_test PRIVATE
  sensorbench_panels frame_reader GTest::gtest_main util)
target_compile_definitions(sensorbench_end_to_end_test PRIVATE
  SENSORBENCH_PROGRAM="$<TARGET_FILE:sensorbench>")
add_dependencies(sensorbench_end_to_end_test sensorbench)
gtest_discover_tests(sensorbench_end_to_end_test
  TEST_PREFIX "sensorbench." PROPERTIES ENVIRONMENT "${NAVCHAIN_TEST_ENV}" TIMEOUT 60)

# The window and its panels once more, built with noise, for the test that
# pins a noisy flight: only noise tells some float32/float64 steps apart.
add_library(sensorbench_noisy_window STATIC
  ${SENSORBENCH_PANEL_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/../mainwindow.cpp)
set_target_properties(sensorbench_noisy_window PROPERTIES AUTOMOC ON)
target_include_directories(sensorbench_noisy_window PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(sensorbench_noisy_window PUBLIC
  sensorbench_flight_model sensorbench_input_widgets frame_layout Qt6::Widgets portio sim_utils
  face_types)
target_compile_definitions(sensorbench_noisy_window PRIVATE
  SENSORBENCH_SERIAL_DIR="${NAVCHAIN_SERIAL_DIR}" SENSORBENCH_NOISE_AMPLITUDE=0.5)

add_executable(noisy_flight_test ${CMAKE_CURRENT_LIST_DIR}/noisy_flight_test.cpp)
target_link_libraries(noisy_flight_test PRIVATE
  sensorbench_noisy_window sensorbench_qt_test_main Qt6::Test util)
gtest_discover_tests(noisy_flight_test
  TEST_PREFIX "sensorbench." PROPERTIES ENVIRONMENT "${NAVCHAIN_TEST_ENV}" TIMEOUT 30)

# A long run whose line passes through a socat relay read by readers that
# come and go; left out of the sanitizer build, whose quarantine makes the
# resident memory grow by design. Label "soak": ctest -LE soak leaves it out.
if(NOT NAVCHAIN_SANITIZE)
  add_executable(sensorbench_soak_test ${CMAKE_CURRENT_LIST_DIR}/soak_test.cpp)
  target_link_libraries(sensorbench_soak_test PRIVATE
    sensorbench_panels process_status child_process GTest::gtest_main util)
  target_compile_definitions(sensorbench_soak_test PRIVATE
    SENSORBENCH_PROGRAM="$<TARGET_FILE:sensorbench>")
  add_dependencies(sensorbench_soak_test sensorbench)
  gtest_discover_tests(sensorbench_soak_test
    TEST_PREFIX "sensorbench." PROPERTIES ENVIRONMENT "${NAVCHAIN_TEST_ENV}" LABELS soak TIMEOUT 240)
endif()
