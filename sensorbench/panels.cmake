# The two sensor panels, their serial lines and the frame encoding: a static
# library shared by the program and the tests.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

# The field table of the two frames: a header without dependencies, shared
# with the frame readers.
add_library(frame_layout INTERFACE)
target_include_directories(frame_layout INTERFACE ${CMAKE_CURRENT_LIST_DIR})

set(SENSORBENCH_PANEL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/numeric_to_binary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sensor_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simscreen_egi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simscreen_gps.cpp)
add_library(sensorbench_panels STATIC ${SENSORBENCH_PANEL_SOURCES})
set_target_properties(sensorbench_panels PROPERTIES AUTOMOC ON)
# The panels' dead reckoning and frame encoding give the frames their bits:
# no fused multiply-adds.
set_source_files_properties(
  ${CMAKE_CURRENT_LIST_DIR}/numeric_to_binary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simscreen_egi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simscreen_gps.cpp
  PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
target_include_directories(sensorbench_panels PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sensorbench_panels PUBLIC
  frame_layout Qt6::Widgets portio sim_utils face_types)
target_compile_definitions(sensorbench_panels PRIVATE
  SENSORBENCH_SERIAL_DIR="${NAVCHAIN_SERIAL_DIR}"
  SENSORBENCH_NOISE_AMPLITUDE=${NAVCHAIN_NOISE_AMPLITUDE})

if(BUILD_TESTING)
  include(${CMAKE_CURRENT_LIST_DIR}/tests/panels_tests.cmake)
endif()
