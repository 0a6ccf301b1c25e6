# The reader of the simulator's serial frames: cuts each line's stream into
# EGI and GPS frames and decodes them back to readings.
add_library(frame_reader STATIC frame_decoder.cpp frame_cutter.cpp frame_reader.cpp)
target_include_directories(frame_reader PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(frame_reader PUBLIC sim_utils)

if(BUILD_TESTING)
  foreach(name frame_decoder frame_cutter frame_reader)
    add_executable(${name}_test tests/${name}_test.cpp)
    target_link_libraries(${name}_test PRIVATE frame_reader GTest::gtest_main)
    gtest_discover_tests(${name}_test)
  endforeach()
  target_link_libraries(frame_reader_test PRIVATE util)
endif()
