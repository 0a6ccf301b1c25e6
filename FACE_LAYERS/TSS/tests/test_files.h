// What the transport's tests share: a directory for their files, a domain
// of their own, the three message types (interop_samples.h) with their
// connection names.
#ifndef FACE_TSS_TESTS_TEST_FILES_H
#define FACE_TSS_TESTS_TEST_FILES_H

#include "FaceMessage_TS.hpp"
#include "interop_samples.h"

#include <string>

namespace facetss_test {

// A fresh directory, removed with everything in it by the destructor.
class TestDirectory {
 public:
  TestDirectory();
  ~TestDirectory();
  TestDirectory(const TestDirectory&) = delete;
  TestDirectory& operator=(const TestDirectory&) = delete;

  // Writes `text` to the file `name` in the directory; its path.
  std::string write(const std::string& name, const std::string& text) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A domain id for the running test, from its name, so that tests running
// side by side do not meet.
int test_domain();

// The configuration of the two-process tests for message type `type`
// (Position_EGI, ...) on `domain`: the test sends on "test_out" (id 1) and
// receives on "test_in" (id 2); the peer receives on "peer_in" (id 3) and
// sends on "peer_out" (id 4); reliable, and the writers' and readers'
// profiles hold the keys of `writer_keys` and `reader_keys` ("key = value"
// lines; keep-all by default). Topic names carry this process's id, so no
// other test's messages come in.
const char* const kKeepAll = "history.kind = KEEP_ALL\n";
std::string two_way_configuration(const std::string& type, int domain,
                                  const std::string& writer_keys = kKeepAll,
                                  const std::string& reader_keys = kKeepAll);

const FACE::MESSAGE_SIZE_TYPE kMaxMessageSize = 256;

}  // namespace facetss_test

#endif
