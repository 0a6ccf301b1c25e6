# navchain_registration_test(<test> <library> <type names>...): loading the
# library registers the types and unloading it unregisters them. The test
# loads the library itself, so it links only the layer.
function(navchain_registration_test test library)
  add_executable(${test} ${PROJECT_SOURCE_DIR}/message_types/tests/registration_test.cpp)
  list(JOIN ARGN " " type_names)
  target_compile_definitions(${test} PRIVATE
    NAVTOPICS_LIBRARY="$<TARGET_FILE:${library}>" NAVTOPICS_TYPE_NAMES="${type_names}")
  target_link_libraries(${test} PRIVATE ddslayer GTest::gtest_main ${CMAKE_DL_LIBS})
  add_dependencies(${test} ${library})
  gtest_discover_tests(${test} TEST_PREFIX ${library}.)
endfunction()
