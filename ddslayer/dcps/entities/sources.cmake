# The DDS entities on Cyclone DDS: the process-wide service, the participant
# factory, participants, topics, publishers, subscribers, the untyped halves
# of writers and readers, conditions and wait sets.
add_library(ddslayer_entities OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/src/DataReaderImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DataWriterImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DomainParticipantFactoryImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/DomainParticipantImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/EntityIds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/EntityImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Listeners.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/Marked_Default_Qos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/PublisherImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/QosMapping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ServiceParticipant.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/StatusConditionImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/SubscriberImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/TopicImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/TypeLookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/WaitSet.cpp
)
target_include_directories(ddslayer_entities PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include
                                            PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src)
target_link_libraries(ddslayer_entities PUBLIC ddslayer_typesupport ddslayer_cyclone ddslayer_filter
                                        PRIVATE ddslayer_dynamic)

if(BUILD_TESTING)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/tests ${CMAKE_CURRENT_BINARY_DIR}/dcps_entities_tests)
endif()
