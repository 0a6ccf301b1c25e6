# Type support: the process-wide type registry, the base classes and
# templates every topic type's type support and entities are made of, and
# their class allocation.
add_library(ddslayer_typesupport OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/CurrentTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntityForwarders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolAllocationBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypeRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypeSupportGetType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypeSupportImpl.cpp
)
target_include_directories(ddslayer_typesupport PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
# The type support names the XTypes types.
target_link_libraries(ddslayer_typesupport PUBLIC ddslayer_xtypes)
