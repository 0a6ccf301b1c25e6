# The cockpit display's widgets: the position and data panel, the 2-D map,
# the attitude indicator and the bitmap loaders, as one static library that
# the main window and the tests link.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(navpanel_widgets STATIC
  left_screen.cpp left_screen.h
  right_screen.cpp right_screen.h
  map_panel.cpp map_panel.h
  bitmap_files.cpp bitmap_files.h
  truncation.h)
set_target_properties(navpanel_widgets PROPERTIES AUTOMOC ON)
target_include_directories(navpanel_widgets PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(navpanel_widgets PUBLIC Qt6::Widgets DF_utils sim_utils)
# The bitmap files are looked up in the installed data directory first; a
# program run from the build tree falls back on the source tree's copy.
target_compile_definitions(navpanel_widgets PRIVATE
  NAVPANEL_DATA_DIR="${NAVCHAIN_DATA_DIR}"
  NAVPANEL_SOURCE_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
  NAVPANEL_BUILD_DIR="${PROJECT_BINARY_DIR}")

install(FILES data/plane_model.csv data/rosa_dei_venti.csv
        DESTINATION ${CMAKE_INSTALL_DATADIR}/navpanel)

# The drawing arithmetic is float32 in a fixed order, so that the pixels are
# the same on every build: no fused multiply-adds.
set_source_files_properties(left_screen.cpp right_screen.cpp map_panel.cpp
  PROPERTIES COMPILE_OPTIONS -ffp-contract=off)

if(BUILD_TESTING)
  include(tests/widgets_tests.cmake)
endif()
