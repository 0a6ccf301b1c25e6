# The data-fusion and health-monitor peers of navpanel. Their serving logic
# is a library so that other stand-ins can serve records of their own.
add_library(navpanel_peers STATIC
  link_servers.cpp health_reports.cpp scripted_flight.cpp record_file.cpp peer_options.cpp)
target_include_directories(navpanel_peers PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(navpanel_peers PUBLIC DF_utils)

add_executable(df_peer df_peer.cpp)
target_link_libraries(df_peer PRIVATE navpanel_peers)
add_executable(hm_peer hm_peer.cpp)
target_link_libraries(hm_peer PRIVATE navpanel_peers)

if(BUILD_TESTING)
  add_executable(navpanel_peers_test tests/link_servers_test.cpp tests/peer_data_test.cpp)
  target_link_libraries(navpanel_peers_test PRIVATE navpanel_peers GTest::gtest_main)
  gtest_discover_tests(navpanel_peers_test TEST_PREFIX "navpanel_peers.")

  # The programs as processes; the DF peer in a network namespace of its own.
  add_executable(peer_programs_test tests/peer_programs_test.cpp)
  target_link_libraries(peer_programs_test PRIVATE DF_utils GTest::gtest_main)
  target_compile_definitions(peer_programs_test PRIVATE
    DF_PEER="$<TARGET_FILE:df_peer>" HM_PEER="$<TARGET_FILE:hm_peer>")
  add_dependencies(peer_programs_test df_peer hm_peer)
  gtest_discover_tests(peer_programs_test TEST_PREFIX "navpanel_peers.")
endif()
