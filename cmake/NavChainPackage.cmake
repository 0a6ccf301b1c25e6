# The installed package: `cmake --install` puts the libraries, their public
# headers and NavChainConfig.cmake under the prefix, so that a program
# outside the tree uses them with find_package(NavChain) and the imported
# targets NavChain::<target>. The install component navchain_sdk is the
# package alone.
include(CMakePackageConfigHelpers)

# Makes each target's include directories of the source and build trees
# build-only, installs the headers found in them, and adds the installed
# include directory; then installs the target into the package's export.
# A target with the property NAVCHAIN_INCLUDE_SUBDIR has its headers in that
# folder under the installed include directory.
function(navchain_export_targets)
  foreach(target IN LISTS ARGN)
    get_target_property(subdir ${target} NAVCHAIN_INCLUDE_SUBDIR)
    if(subdir)
      set(include_dir ${CMAKE_INSTALL_INCLUDEDIR}/${subdir})
    else()
      set(include_dir ${CMAKE_INSTALL_INCLUDEDIR})
    endif()
    foreach(property INTERFACE_INCLUDE_DIRECTORIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES)
      get_target_property(directories ${target} ${property})
      if(NOT directories)
        continue()
      endif()
      set(exported "")
      foreach(directory IN LISTS directories)
        if(directory MATCHES "^\\$<")
          list(APPEND exported "${directory}")
        elseif(directory MATCHES "^(${PROJECT_SOURCE_DIR}|${PROJECT_BINARY_DIR})/")
          list(APPEND exported "$<BUILD_INTERFACE:${directory}>")
          install(DIRECTORY ${directory}/ DESTINATION ${include_dir}
                  COMPONENT navchain_sdk FILES_MATCHING PATTERN "*.h" PATTERN "*.hpp" PATTERN "tests" EXCLUDE)
        else()
          list(APPEND exported "${directory}")
        endif()
      endforeach()
      if(property STREQUAL "INTERFACE_INCLUDE_DIRECTORIES")
        list(APPEND exported "$<INSTALL_INTERFACE:${include_dir}>")
      endif()
      list(REMOVE_DUPLICATES exported)
      set_property(TARGET ${target} PROPERTY ${property} "${exported}")
    endforeach()
    # Public headers named relative to the target's own directory.
    get_target_property(headers ${target} PUBLIC_HEADER)
    if(headers)
      get_target_property(source_dir ${target} SOURCE_DIR)
      list(TRANSFORM headers PREPEND ${source_dir}/ REGEX "^[^/]")
      set_target_properties(${target} PROPERTIES PUBLIC_HEADER "${headers}")
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    endif()
    install(TARGETS ${target} EXPORT NavChainTargets COMPONENT navchain_sdk
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    # Each in-tree user names the targets as a user of the package does.
    add_library(NavChain::${target} ALIAS ${target})
  endforeach()

  install(EXPORT NavChainTargets NAMESPACE NavChain:: COMPONENT navchain_sdk
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/NavChain)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/NavChainConfig.cmake.in
    ${PROJECT_BINARY_DIR}/NavChainConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/NavChain)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/NavChainConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/NavChainConfig.cmake
                ${PROJECT_BINARY_DIR}/NavChainConfigVersion.cmake
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/NavChain COMPONENT navchain_sdk)
endfunction()
