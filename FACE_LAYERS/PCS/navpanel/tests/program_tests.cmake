# Tests of the main window in-process and of the program against the peers.
# Both serve or use the fixed ports 51100/51101, hence the shared lock.
set(navpanel_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)

add_executable(mainwindow_test ${navpanel_tests}/mainwindow_test.cpp
                               ${navpanel_tests}/window_test_main.cpp)
target_link_libraries(mainwindow_test PRIVATE navpanel_window Qt6::Test GTest::gtest)
gtest_discover_tests(mainwindow_test TEST_PREFIX "navpanel."
  PROPERTIES RESOURCE_LOCK navpanel_ports ENVIRONMENT "${NAVCHAIN_TEST_ENV}" TIMEOUT 30
  DISCOVERY_TIMEOUT 30)

add_executable(navpanel_e2e_test ${navpanel_tests}/navpanel_e2e_test.cpp
                                 ${navpanel_tests}/window_test_main.cpp)
target_compile_definitions(navpanel_e2e_test PRIVATE
  NAVPANEL_EXE="$<TARGET_FILE:navpanel>"
  DF_PEER_EXE="$<TARGET_FILE:df_peer>"
  HM_PEER_EXE="$<TARGET_FILE:hm_peer>")
target_link_libraries(navpanel_e2e_test PRIVATE navpanel_window child_process Qt6::Test GTest::gtest)
add_dependencies(navpanel_e2e_test navpanel df_peer hm_peer)
gtest_discover_tests(navpanel_e2e_test TEST_PREFIX "navpanel_e2e."
  PROPERTIES RESOURCE_LOCK navpanel_ports ENVIRONMENT "${NAVCHAIN_TEST_ENV}" TIMEOUT 60)

# Long runs against peers killed and restarted; left out of the sanitizer
# build, whose quarantine makes the resident memory grow by design. Label
# "soak": ctest -LE soak leaves them out.
if(NOT NAVCHAIN_SANITIZE)
  add_executable(navpanel_soak_test ${navpanel_tests}/navpanel_soak_test.cpp)
  target_compile_definitions(navpanel_soak_test PRIVATE
    NAVPANEL_EXE="$<TARGET_FILE:navpanel>"
    DF_PEER_EXE="$<TARGET_FILE:df_peer>"
    HM_PEER_EXE="$<TARGET_FILE:hm_peer>")
  target_link_libraries(navpanel_soak_test PRIVATE process_status child_process GTest::gtest_main)
  add_dependencies(navpanel_soak_test navpanel df_peer hm_peer)
  gtest_discover_tests(navpanel_soak_test TEST_PREFIX "navpanel."
    PROPERTIES RESOURCE_LOCK navpanel_ports LABELS soak TIMEOUT 240)
endif()
