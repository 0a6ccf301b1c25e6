# The reader of the simulator's serial frames, which cuts each line's stream
# into EGI and GPS frames and decodes them back to readings, and the chain
# feeder, which serves the cockpit display from those readings.
add_library(frame_reader STATIC frame_decoder.cpp frame_cutter.cpp frame_reader.cpp)
target_include_directories(frame_reader PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# The field table is the simulator's own.
target_link_libraries(frame_reader PUBLIC sim_utils PRIVATE frame_layout)

# The records and the pacing of the data-fusion and health-monitor links.
add_library(frame_feed STATIC frame_records.cpp frame_feed.cpp)
target_include_directories(frame_feed PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(frame_feed PUBLIC frame_reader DF_utils)

find_package(Threads REQUIRED)
add_executable(chain_feeder chain_feeder.cpp)
target_link_libraries(chain_feeder PRIVATE frame_feed navpanel_peers Threads::Threads)

if(BUILD_TESTING)
  foreach(name frame_decoder frame_cutter frame_reader frame_feed frame_records)
    add_executable(${name}_test tests/${name}_test.cpp)
    target_link_libraries(${name}_test PRIVATE frame_feed GTest::gtest_main)
    gtest_discover_tests(${name}_test TEST_PREFIX "frames.")
  endforeach()
  # The decoder is checked against the simulator's own encoder.
  target_link_libraries(frame_decoder_test PRIVATE sensorbench_panels)
  target_link_libraries(frame_reader_test PRIVATE util)

  # The feeder as a process between real pseudo-terminals and real sockets on
  # the fixed ports of the display's links.
  add_executable(chain_feeder_test tests/chain_feeder_test.cpp)
  target_link_libraries(chain_feeder_test PRIVATE DF_utils sensorbench_panels util child_process
                        Threads::Threads GTest::gtest_main)
  target_compile_definitions(chain_feeder_test PRIVATE CHAIN_FEEDER="$<TARGET_FILE:chain_feeder>")
  add_dependencies(chain_feeder_test chain_feeder)
  gtest_discover_tests(chain_feeder_test TEST_PREFIX "frames."
                       PROPERTIES RESOURCE_LOCK navpanel_ports)

  # The demo's manoeuvre on the simulator's flight model.
  add_executable(demo_flight_test tests/demo_flight_test.cpp)
  target_link_libraries(demo_flight_test PRIVATE sensorbench_flight_model GTest::gtest_main)
  gtest_discover_tests(demo_flight_test TEST_PREFIX "frames.")

  # The whole chain: a few seconds of the headless demo on this build's
  # programs under Xvfb, a run whose simulator dies, and one whose feeder
  # cannot have its port.
  foreach(mode flight crash port_taken)
    add_test(NAME frames.demo_${mode}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/demo_test.sh
                     ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${mode})
    set_tests_properties(frames.demo_${mode} PROPERTIES RESOURCE_LOCK navpanel_ports TIMEOUT 120)
  endforeach()
endif()
