# Tests of the widgets: the bitmap loaders on real files, and the panel, the
# map and the attitude indicator drawn offscreen and checked pixel by pixel.
set(widgets_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)

add_executable(navpanel_widgets_test
  ${widgets_tests}/bitmap_files_test.cpp
  ${widgets_tests}/map_panel_test.cpp
  ${widgets_tests}/attitude_widget_test.cpp
  ${widgets_tests}/position_widget_test.cpp
  ${widgets_tests}/window_test_main.cpp)
target_include_directories(navpanel_widgets_test PRIVATE
  ${widgets_tests} ${CMAKE_CURRENT_SOURCE_DIR}/../tests)
target_compile_definitions(navpanel_widgets_test PRIVATE
  NAVPANEL_DATA_DIR="${NAVCHAIN_DATA_DIR}"
  NAVPANEL_SOURCE_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
  NAVPANEL_BUILD_DIR="${PROJECT_BINARY_DIR}")
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(navpanel_widgets_test PRIVATE navpanel_widgets Qt6::Test GTest::gtest)
gtest_discover_tests(navpanel_widgets_test
  TEST_PREFIX navpanel_widgets.
  PROPERTIES ENVIRONMENT "${NAVCHAIN_TEST_ENV}" TIMEOUT 30
  DISCOVERY_TIMEOUT 30)
