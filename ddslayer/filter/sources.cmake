# Content filters and query conditions: the DDS filter language compiled
# against each type's reflection, the content-filtered topic and the query
# condition on Cyclone.
add_library(ddslayer_filter OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/ContentFilteredTopicImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DirectMember.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilterEvaluation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilterLiterals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilterParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilterProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueryConditionImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueryFilterPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueryOrder.cpp
)
target_include_directories(ddslayer_filter PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include
                                          PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(ddslayer_filter PUBLIC ddslayer_reflection ddslayer_typesupport ddslayer_cyclone)

if(BUILD_TESTING)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/tests ${CMAKE_CURRENT_BINARY_DIR}/filter_tests)
endif()
