# The binding to Cyclone DDS: each topic type as a custom sertype whose
# serdata hold the generated XCDR2 bytes.
add_library(ddslayer_cyclone OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/src/Sertype.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Serdata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Domains.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/EntityHandles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/HistoryIndexReference.c
  ${CMAKE_CURRENT_LIST_DIR}/src/InstanceHandleTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/InstanceRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/LostSampleWatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ReaderStatus.c
  ${CMAKE_CURRENT_LIST_DIR}/src/ReaderCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WriterCore.cpp
)
target_include_directories(ddslayer_cyclone PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include
                                           PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src)
target_link_libraries(ddslayer_cyclone PUBLIC ddslayer_base CycloneDDS::ddsc PRIVATE OpenSSL::Crypto)

if(BUILD_TESTING)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/tests ${CMAKE_CURRENT_BINARY_DIR}/dcps_cyclone_tests)
endif()
