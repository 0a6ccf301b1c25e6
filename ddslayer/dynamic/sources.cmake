# XTypes dynamic types and dynamic data: the types of the structs built from
# their minimal type objects, and the adapters that present samples in memory.
add_library(ddslayer_dynamic OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/Copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicDataAdapter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicDataBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicIds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicTypeImpl.cpp
)
target_include_directories(ddslayer_dynamic PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(ddslayer_dynamic PUBLIC ddslayer_xtypes ddslayer_reflection ddslayer_typesupport)
