// The FTP client against a real FTP server (pyftpdlib) on 127.0.0.1: login
// through send_command and read_response, a listing of several chunks,
// transfers byte for byte in both directions, and local files that cannot
// be made or read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "ftp_client.h"
#include "ftp_test_support.h"

namespace {

using namespace ftp_test;
namespace fs = std::filesystem;

// Starts the server script on a free port of 127.0.0.1, serving root. The
// pipe that brings the port stays open while the server runs, so a late
// write of the server never meets a closed pipe.
struct FtpServer {
  pid_t pid = -1;
  int port = 0;
  int port_pipe = -1;

  explicit FtpServer(const fs::path& root) {
    int out[2];
    if (pipe(out) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(FTP_TEST_PYTHON, FTP_TEST_PYTHON, FTP_TEST_SERVER_SCRIPT, root.c_str(), "tester",
            "secret", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    port_pipe = out[0];
    std::string line;
    char c = 0;
    while (pid > 0 && line.size() < 16 && readable(port_pipe, 20000) &&
           read(port_pipe, &c, 1) == 1 && c != '\n')
      line += c;
    port = atoi(line.c_str());
  }
  ~FtpServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (port_pipe >= 0) close(port_pipe);
  }
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;
};

// What an operation printed after "PASV response: <reply>" and
// "Response PORT: <port>", the port checked against the reply's last two
// numbers; "" when that head is not there.
std::string after_data_port(const std::string& printed) {
  int p1 = 0;
  int p2 = 0;
  if (sscanf(printed.c_str(), "PASV response: 227 %*[^(](%*d,%*d,%*d,%*d,%d,%d)", &p1, &p2) != 2)
    return {};
  const std::string head =
      printed.substr(0, printed.find('\n') + 1) + "Response PORT: " + std::to_string(p1 * 256 + p2);
  return printed.compare(0, head.size(), head) == 0 ? printed.substr(head.size()) : std::string{};
}

// True when text begins with a preliminary reply ("125 ...", "150 ...").
bool begins_with_preliminary_reply(const std::string& text) {
  return std::regex_search(text, std::regex("^1[0-9][0-9] "));
}

// A logged-in binary-mode session with a server root and a local working
// directory, both empty.
class FtpSession : public testing::Test {
 protected:
  ScratchDir scratch;
  fs::path root = scratch.path / "server";
  fs::path local = scratch.path / "local";
  std::optional<FtpServer> server;
  std::optional<WorkingDirectory> in_local;
  int control = -1;

  void SetUp() override {
    fs::create_directory(root);
    fs::create_directory(local);
    server.emplace(root);
    ASSERT_GT(server->port, 0) << "the FTP server did not start (python3-pyftpdlib missing?)";
    in_local.emplace(local);
    control = connect_to_server("127.0.0.1", server->port);
    ASSERT_EQ(final_reply_code(read_final_reply(control)), "220");
    for (const auto& [command, code] : {std::pair<const char*, const char*>{"USER tester", "331"},
                                        {"PASS secret", "230"},
                                        {"TYPE I", "200"}}) {
      send_command(control, command);
      ASSERT_EQ(final_reply_code(read_final_reply(control)), code) << command;
    }
  }
  void TearDown() override {
    if (control >= 0) close(control);
  }

  // The code of the reply that ends a transfer: in what the transfer printed
  // when it came with the first reply, else read now.
  std::string transfer_end(const std::string& printed) {
    const std::string code = final_reply_code(printed);
    return code.empty() ? final_reply_code(read_final_reply(control)) : code;
  }
};

TEST_F(FtpSession, ListingLongerThanOneBufferIsPrintedWholeAfterTheReplies) {
  std::set<std::string> names;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "entry_" + std::to_string(i) + "_" + std::string(40, 'n');
    write_file(root / name, "x");
    names.insert(name);
  }

  testing::internal::CaptureStdout();
  list_files(control);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(transfer_end(printed), "226");

  // After the data port come the control replies (1xx, perhaps 226) and the
  // listing; a chunk boundary must leave every listing line whole.
  const std::string rest = after_data_port(printed);
  ASSERT_TRUE(begins_with_preliminary_reply(rest)) << printed;
  std::set<std::string> listed;
  std::size_t listing_bytes = 0;
  for (std::size_t start = 0, end; (end = rest.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    const std::string line = rest.substr(start, end - start);
    if (line.size() > 3 && std::isdigit(static_cast<unsigned char>(line[0])) && line[3] == ' ')
      continue;
    const std::string name = line.substr(line.rfind(' ') + 1);
    EXPECT_TRUE(names.count(name) == 1 && listed.insert(name).second) << "line: " << line;
    listing_bytes += line.size() + 2;
  }
  EXPECT_EQ(listed, names);
  EXPECT_GT(listing_bytes, 1023u);
}

class FtpTransfer : public FtpSession, public testing::WithParamInterface<std::size_t> {
 protected:
  // Puts the file into `from`, moves it with `transfer` and checks the
  // replies printed and the copy in `to`.
  void expect_copied(void (*transfer)(int, const char*), const fs::path& from, const fs::path& to) {
    write_file(from / name, bytes);
    testing::internal::CaptureStdout();
    transfer(control, name.c_str());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(begins_with_preliminary_reply(after_data_port(printed))) << printed;
    EXPECT_EQ(transfer_end(printed), "226");
    const std::string got = read_file(to / name);
    EXPECT_EQ(got.size(), bytes.size());
    EXPECT_TRUE(got == bytes);
  }

  std::string name = "file_" + std::to_string(GetParam()) + ".bin";
  std::string bytes = random_bytes(GetParam(), static_cast<unsigned>(GetParam()));
};

TEST_P(FtpTransfer, RetrieveCopiesTheFileByteForByte) {
  expect_copied(retrieve_file, root, local);
}

TEST_P(FtpTransfer, StoreCopiesTheFileByteForByte) {
  expect_copied(store_file, local, root);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FtpTransfer, testing::Values(0, 1, 1023, 1024, 1 << 20),
                         [](const testing::TestParamInfo<std::size_t>& size) {
                           return std::to_string(size.param) + "_bytes";
                         });

// A local file that cannot be made (its directory does not exist here)
// is reported; the data connection is closed and the session goes on.
TEST_F(FtpSession, RetrieveIntoAFileThatCannotBeMadeIsReportedAndTheSessionGoesOn) {
  const char* const name = "absent_dir/data.bin";
  fs::create_directory(root / "absent_dir");
  write_file(root / name, random_bytes(5000, 1));
  write_file(root / "after.bin", "after");
  const int descriptors = open_descriptor_count();

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  retrieve_file(control, name);
  const std::string errors = testing::internal::GetCapturedStderr();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(errors, "ERROR opening file: No such file or directory\n");
  EXPECT_EQ(open_descriptor_count(), descriptors);
  EXPECT_FALSE(fs::exists(local / "absent_dir"));
  EXPECT_NE(transfer_end(printed), "");

  testing::internal::CaptureStdout();
  retrieve_file(control, "after.bin");
  EXPECT_EQ(transfer_end(testing::internal::GetCapturedStdout()), "226");
  EXPECT_EQ(read_file(local / "after.bin"), "after");
}

// A local file that cannot be read is reported before anything is sent: the
// server's file of that name keeps its bytes, none is made where there was
// none, and the session goes on.
TEST_F(FtpSession, StoreOfALocalFileThatCannotBeReadLeavesTheServersFileAlone) {
  struct Case {
    const char* name;
    bool on_server;
    const char* error;
  };
  fs::create_directory(local / "a_directory");
  write_file(root / "after.bin", "after");
  for (const Case& c : {Case{"missing.bin", true, "No such file or directory"},
                        Case{"nowhere.bin", false, "No such file or directory"},
                        Case{"a_directory", true, "Is a directory"}}) {
    SCOPED_TRACE(c.name);
    const std::string kept = random_bytes(5000, 2);
    if (c.on_server) write_file(root / c.name, kept);
    const int descriptors = open_descriptor_count();

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    store_file(control, c.name);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a command went out";
    EXPECT_EQ(errors, std::string("ERROR opening file: ") + c.error + "\n");
    EXPECT_EQ(open_descriptor_count(), descriptors);
    if (c.on_server)
      EXPECT_TRUE(read_file(root / c.name) == kept);
    else
      EXPECT_FALSE(fs::exists(root / c.name));

    testing::internal::CaptureStdout();
    retrieve_file(control, "after.bin");
    EXPECT_EQ(transfer_end(testing::internal::GetCapturedStdout()), "226");
    EXPECT_EQ(read_file(local / "after.bin"), "after");
  }
}

// A transfer the server refuses ends with its reply printed: nothing waits
// on the data connection, which is closed, and the local file is untouched.
TEST_F(FtpSession, RefusedTransferReturnsAndLeavesTheLocalFileAlone) {
  fs::create_directory(local / "local_only");
  write_file(local / "local_only/kept.bin", "kept");
  write_file(root / "after.bin", "after");

  for (const auto& [label, transfer] :
       {std::pair{"retrieve", &retrieve_file}, std::pair{"store", &store_file}}) {
    SCOPED_TRACE(label);
    const int descriptors = open_descriptor_count();
    testing::internal::CaptureStdout();
    transfer(control, "local_only/kept.bin");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(final_reply_code(after_data_port(printed)), "550") << printed;
    EXPECT_EQ(open_descriptor_count(), descriptors);
    EXPECT_EQ(read_file(local / "local_only/kept.bin"), "kept");
    EXPECT_FALSE(fs::exists(root / "local_only"));

    testing::internal::CaptureStdout();
    retrieve_file(control, "after.bin");
    EXPECT_EQ(transfer_end(testing::internal::GetCapturedStdout()), "226");
    EXPECT_EQ(read_file(local / "after.bin"), "after");
  }
}

}  // namespace
