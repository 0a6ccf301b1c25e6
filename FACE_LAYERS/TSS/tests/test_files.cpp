/*
 * Gives the tests a temporary directory, a domain id and the text of a transport configuration. A
 * test writes that text into its directory and hands the path to both processes, so they agree on
 * topics and ids. The four connections cross over two topics: test_out feeds peer_in, and peer_out
 * feeds test_in.
 */
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace facetss_test {

TestDirectory::TestDirectory() {
  // mkdtemp replaces the X's in place, so this must be a writable array; on failure path_ stays
  // empty and the destructor removes nothing.
  char pattern[] = "/tmp/facetss_test_XXXXXX";
  if (mkdtemp(pattern)) path_ = pattern;
}

TestDirectory::~TestDirectory() {
  if (!path_.empty()) std::filesystem::remove_all(path_);
}

std::string TestDirectory::write(const std::string& name, const std::string& text) const {
  const std::string file = path_ + "/" + name;
  // The temporary stream is closed at the end of this statement, so the text is on file before the
  // path is returned.
  std::ofstream(file) << text;
  return file;
}

int test_domain() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "";
  // Gives 100 to 229: a hash of 1000 leaves 90, hence domain 190. Two names can share a domain,
  // and the process id in the topic names then keeps them apart.
  return 100 + static_cast<int>(std::hash<std::string>()(name) % 130);
}

std::string two_way_configuration(const std::string& type, int domain,
                                  const std::string& writer_keys, const std::string& reader_keys) {
  const std::string pid = std::to_string(getpid());
  const std::string d = std::to_string(domain);
  const std::string to_peer = "to_peer_" + type + "_" + pid;
  const std::string from_peer = "from_peer_" + type + "_" + pid;
  auto connection = [&](const char* name, int id, const char* direction, const std::string& topic) {
    const bool source = std::string(direction) == "source";
    return std::string("[connection/") + name + "]\nid = " + std::to_string(id) +
           "\ndomain = " + d + "\ndirection = " + direction + "\ntopic = " + topic + "\n" +
           (source ? "datawriterqos = reliable\n" : "datareaderqos = reliable\n");
  };
  auto topic = [&](const std::string& name) {
    return "[topic/" + name + "]\ntype_name = Messenger::" + type +
           "\nmax_message_size = " + std::to_string(kMaxMessageSize) +
           "\nplatform_view_guid = 4242\n";
  };
  return connection("test_out", 1, "source", to_peer) +
         connection("test_in", 2, "destination", from_peer) +
         connection("peer_in", 3, "destination", to_peer) +
         connection("peer_out", 4, "source", from_peer) + topic(to_peer) + topic(from_peer) +
         "[datawriterqos/reliable]\nreliability.kind = RELIABLE\n" + writer_keys +
         "[datareaderqos/reliable]\nreliability.kind = RELIABLE\n" + reader_keys;
}

}  // namespace facetss_test
