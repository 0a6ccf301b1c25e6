# navchain_cyclone_idlc(<target> <idl>)
#
# Builds a static C library <target> from the types that Cyclone DDS's own
# IDL compiler (idlc, package cyclonedds-tools) generates for <idl>. Tests and
# benchmarks use it as an independent peer: its serializer and its wire bytes
# are Cyclone's, not ours. Include <IDL-name>.h from the target.
find_package(CycloneDDS REQUIRED)
find_program(NAVCHAIN_IDLC idlc REQUIRED)

function(navchain_cyclone_idlc target idl)
  get_filename_component(name ${idl} NAME_WE)
  set(output_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_idlc)
  set(outputs ${output_dir}/${name}.c ${output_dir}/${name}.h)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${NAVCHAIN_IDLC} -o ${output_dir} ${idl}
    DEPENDS ${idl}
    COMMENT "Generating Cyclone DDS's C types of ${name}.idl"
    VERBATIM
  )
  add_library(${target} STATIC ${outputs})
  target_include_directories(${target} PUBLIC ${output_dir})
  target_link_libraries(${target} PUBLIC CycloneDDS::ddsc)
endfunction()
