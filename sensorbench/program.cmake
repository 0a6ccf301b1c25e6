# The simulator program: the flight model (no Qt), the operator's input
# widgets and the main window, as libraries the tests link too, and the
# executable around them.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_library(sensorbench_flight_model STATIC ${CMAKE_CURRENT_LIST_DIR}/flight_model.cpp)
target_include_directories(sensorbench_flight_model PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sensorbench_flight_model PUBLIC sim_utils)
# The frames carry the model's bits: no fused multiply-adds.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/flight_model.cpp
  PROPERTIES COMPILE_OPTIONS -ffp-contract=off)

add_library(sensorbench_input_widgets STATIC
  ${CMAKE_CURRENT_LIST_DIR}/arrow_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/int_range_validator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_screen.cpp)
set_target_properties(sensorbench_input_widgets PROPERTIES AUTOMOC ON)
target_include_directories(sensorbench_input_widgets PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sensorbench_input_widgets PUBLIC Qt6::Widgets)

add_library(sensorbench_window STATIC ${CMAKE_CURRENT_LIST_DIR}/mainwindow.cpp)
set_target_properties(sensorbench_window PROPERTIES AUTOMOC ON)
target_include_directories(sensorbench_window PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sensorbench_window PUBLIC
  sensorbench_flight_model sensorbench_input_widgets sensorbench_panels Qt6::Widgets)
target_compile_definitions(sensorbench_window PRIVATE
  SENSORBENCH_NOISE_AMPLITUDE=${NAVCHAIN_NOISE_AMPLITUDE})

add_executable(sensorbench ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(sensorbench PRIVATE sensorbench_window sensorbench_helpers Qt6::Widgets)
install(TARGETS sensorbench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(BUILD_TESTING)
  include(${CMAKE_CURRENT_LIST_DIR}/tests/program_tests.cmake)
endif()
