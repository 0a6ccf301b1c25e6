# Helpers of the simulator that nothing in it calls: bit packing and a
# passive-mode FTP client, as a static library the program and the tests link.
add_library(sensorbench_helpers STATIC
  ${CMAKE_CURRENT_LIST_DIR}/bit_packing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ftp_client.cpp)
target_include_directories(sensorbench_helpers PUBLIC ${CMAKE_CURRENT_LIST_DIR})

if(BUILD_TESTING)
  include(${CMAKE_CURRENT_LIST_DIR}/tests/helpers_tests.cmake)
endif()
