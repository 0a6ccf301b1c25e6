# navchain_generate_idl(<idl> <output_dir> FILE_TAG <tag> [EXPORT_MACRO <macro>] OUTPUTS <var>)
#
# Runs the IDL generator on <idl> at build time and sets <var> to the
# generated sources and headers. <macro> marks what the generated code
# exports (default <IDL>_EXPORT). Editing the IDL or any part of the
# generator regenerates them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(NAVCHAIN_IDL_GENERATOR_DIR ${CMAKE_CURRENT_LIST_DIR})

function(navchain_generate_idl idl output_dir)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "FILE_TAG;EXPORT_MACRO;OUTPUTS" "")
  get_filename_component(name ${idl} NAME_WE)
  string(TOUPPER "${name}_EXPORT" export_macro)
  if(ARG_EXPORT_MACRO)
    set(export_macro ${ARG_EXPORT_MACRO})
  endif()
  # The units in the order the library initialises them: the type-support
  # unit registers the types first, the FACE transport unit second.
  set(outputs
    ${output_dir}/${name}Export.h
    ${output_dir}/${name}C.h
    ${output_dir}/${name}TypeSupportC.h
    ${output_dir}/${name}TypeSupportC.cpp
    ${output_dir}/${name}TypeSupportImpl.h
    ${output_dir}/${name}TypeSupportImpl.cpp
    ${output_dir}/${name}_TS.hpp
    ${output_dir}/${name}_TS.cpp
  )
  file(GLOB generator_sources CONFIGURE_DEPENDS
    ${NAVCHAIN_IDL_GENERATOR_DIR}/*.py
    ${NAVCHAIN_IDL_GENERATOR_DIR}/templates/*.py
  )
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter -B ${NAVCHAIN_IDL_GENERATOR_DIR}/generate.py
            ${idl} ${output_dir} --file-tag "${ARG_FILE_TAG}" --export-macro ${export_macro}
    DEPENDS ${idl} ${generator_sources}
    COMMENT "Generating the type code of ${name}.idl"
    VERBATIM
  )
  set(${ARG_OUTPUTS} ${outputs} PARENT_SCOPE)
endfunction()

# navchain_type_library(<target> <idl> FILE_TAG <tag>)
#
# A shared type library built from the units generated for <idl>; its FACE
# transport unit calls the transport's templates. Built with hidden
# visibility, it exports what its headers declare, marked <TARGET>_EXPORT
# (<IDL>Export.h); the instantiations of the DDS and FACE templates and the
# units' private functions stay inside.
function(navchain_type_library target idl)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "FILE_TAG" "")
  set(generated_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  string(TOUPPER "${target}_EXPORT" export_macro)
  navchain_generate_idl(${idl} ${generated_dir} FILE_TAG ${ARG_FILE_TAG} EXPORT_MACRO ${export_macro}
                        OUTPUTS generated)
  add_library(${target} SHARED ${generated})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # Calls between the library's own functions (nested structs' serializers and
  # value walks) go straight to them rather than through the PLT.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  target_include_directories(${target} PUBLIC ${generated_dir})
  # Installed, each type library's headers have a folder of their own: the
  # libraries of one IDL in two versions define the same names.
  set_target_properties(${target} PROPERTIES NAVCHAIN_INCLUDE_SUBDIR ${target})
  target_link_libraries(${target} PUBLIC ddslayer facetss)
  # A program that calls none of the library's functions (it only creates
  # FACE connections of its types) still needs it loaded, for the types it
  # registers: a linker that drops unused libraries (--as-needed) keeps it.
  # (An installed copy is the imported target NavChain::<target>.)
  target_link_options(${target} INTERFACE "LINKER:--push-state,--no-as-needed"
    "$<BUILD_INTERFACE:$<TARGET_LINKER_FILE:${target}>>"
    "$<INSTALL_INTERFACE:$<TARGET_LINKER_FILE:NavChain::${target}>>" "LINKER:--pop-state")
  # Function-local statics of inline code (RapidJSON's tables) would otherwise
  # be unique symbols, and a library holding one is never unloaded: its types
  # would stay registered after dlclose. (GCC's flag: clang makes no such symbols.)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
endfunction()
