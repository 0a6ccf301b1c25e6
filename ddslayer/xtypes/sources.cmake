# XTypes type identifiers and minimal type objects, their XCDR2 encoding and
# hash.
add_library(ddslayer_xtypes OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/MakeTypeIdentifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypeObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypeObjectSerialization.cpp
)
target_include_directories(ddslayer_xtypes PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(ddslayer_xtypes PUBLIC ddslayer_base PRIVATE OpenSSL::Crypto)

if(BUILD_TESTING)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(idl_dir ${PROJECT_SOURCE_DIR}/tools/idl)

  # The generator's type-object code for a small IDL, as generated and damaged.
  set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/typeobjects_probe)
  set(probe_script ${idl_dir}/tests/test_typeobjects_probe.py)
  add_custom_command(
    OUTPUT ${probe_dir}/ProbeTypeObjects.h ${probe_dir}/ProbeTypeObjects.cpp
           ${probe_dir}/BrokenTypeObjects.h ${probe_dir}/BrokenTypeObjects.cpp
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
            $<TARGET_FILE:Python3::Interpreter> ${probe_script} ${probe_dir} Probe
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
            $<TARGET_FILE:Python3::Interpreter> ${probe_script} ${probe_dir} Broken --damage 1
    DEPENDS ${probe_script} ${idl_dir}/typeobjects.py ${idl_dir}/idl_parser.py ${idl_dir}/idl_model.py
    COMMENT "Generating the type objects of the probe IDL"
    VERBATIM
  )

  add_executable(ddslayer_xtypes_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/type_identifier_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/type_object_decoding_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/generated_type_objects_test.cpp
    ${probe_dir}/ProbeTypeObjects.cpp
    ${probe_dir}/BrokenTypeObjects.cpp
  )
  target_include_directories(ddslayer_xtypes_tests PRIVATE ${probe_dir})
  target_link_libraries(ddslayer_xtypes_tests PRIVATE ddslayer GTest::gtest_main)
  gtest_discover_tests(ddslayer_xtypes_tests)
endif()
