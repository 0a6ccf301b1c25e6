# The navpanel program: its main window (a library, so that the tests and the
# benchmark can drive a real window in-process) and the entry point.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_library(navpanel_window STATIC mainwindow.cpp mainwindow.h mainwindow.ui)
set_target_properties(navpanel_window PROPERTIES AUTOMOC ON AUTOUIC ON)
target_include_directories(navpanel_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(navpanel_window PUBLIC navpanel_widgets DF_utils Qt6::Widgets)

add_executable(navpanel main.cpp)
target_link_libraries(navpanel PRIVATE navpanel_window)
install(TARGETS navpanel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(BUILD_TESTING)
  include(tests/program_tests.cmake)
endif()
