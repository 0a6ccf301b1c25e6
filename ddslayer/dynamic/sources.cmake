# XTypes dynamic types and dynamic data: the types of the structs built from
# their minimal type objects, and the adapters that present samples in memory.
target_sources(ddslayer PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicDataAdapter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicDataBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicIds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DynamicTypeImpl.cpp
)
target_include_directories(ddslayer PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
