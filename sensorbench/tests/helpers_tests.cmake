# Tests of the bit packing and of the FTP client, against a real FTP server
# (Debian's python3-pyftpdlib, run by /usr/bin/python3 so that another python3
# on the path cannot hide it) and against scripted control peers on loopback.
add_executable(bit_packing_test ${CMAKE_CURRENT_LIST_DIR}/bit_packing_test.cpp)
target_link_libraries(bit_packing_test PRIVATE sensorbench_helpers GTest::gtest_main)
gtest_discover_tests(bit_packing_test TEST_PREFIX "sensorbench.")

add_executable(ftp_client_test
  ${CMAKE_CURRENT_LIST_DIR}/ftp_client_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pasv_reply_test.cpp)
target_link_libraries(ftp_client_test PRIVATE sensorbench_helpers GTest::gtest_main)
target_compile_definitions(ftp_client_test PRIVATE
  FTP_TEST_PYTHON="/usr/bin/python3"
  FTP_TEST_SERVER_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/ftp_server.py")
gtest_discover_tests(ftp_client_test TEST_PREFIX "sensorbench." PROPERTIES TIMEOUT 60)
