// The reader on a real pseudo-terminal: the test writes the frames into the
// master side as a simulator's line would deliver them.
#include "frame_reader.h"

#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using frames::FrameReader;

class PtyLine : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[256] = {};
    ASSERT_EQ(::openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    device_ = name;
  }
  void TearDown() override {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  void send(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads until `count` frames have come or `within` has passed.
  static std::vector<std::string> collect(FrameReader& reader, std::size_t count,
                                          std::chrono::milliseconds within = 1000ms) {
    std::vector<std::string> out;
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
      for (auto& f : reader.read_frames(20ms)) out.push_back(f);
    }
    return out;
  }

  int master_ = -1;
  int slave_ = -1;
  std::string device_;
};

TEST_F(PtyLine, ReadsFramesWrittenBackToBack) {
  FrameReader reader(8, 5ms);
  ASSERT_TRUE(reader.open(device_)) << reader.error();
  send("0000000111111110");
  EXPECT_EQ(collect(reader, 2), (std::vector<std::string>{"00000001", "11111110"}));
}

TEST_F(PtyLine, AQuietLineDropsTheFragmentOfAFrame) {
  FrameReader reader(8, 5ms);
  ASSERT_TRUE(reader.open(device_)) << reader.error();
  send("101");  // the tail of a frame written before the reader came
  EXPECT_TRUE(collect(reader, 1, 50ms).empty());
  send("00000011");
  EXPECT_EQ(collect(reader, 1), std::vector<std::string>{"00000011"});
  EXPECT_EQ(reader.bytes_dropped(), 3u);
}

TEST_F(PtyLine, ReportsTheLineClosedWhenTheOtherEndGoes) {
  FrameReader reader(8, 5ms);
  ASSERT_TRUE(reader.open(device_)) << reader.error();
  ::close(slave_);
  slave_ = -1;
  ::close(master_);
  master_ = -1;
  const auto deadline = std::chrono::steady_clock::now() + 1s;
  while (!reader.closed() && std::chrono::steady_clock::now() < deadline) reader.read_frames(20ms);
  EXPECT_TRUE(reader.closed());
  EXPECT_FALSE(reader.error().empty());

  // The next terminal made most likely gets the same number: it is not read.
  ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
  send("00000011");
  EXPECT_TRUE(collect(reader, 1, 100ms).empty());
  EXPECT_TRUE(reader.closed());
}

// The far end goes with its name and a new line comes under the same name,
// as socat's link does when the simulator's line is made again: the reader
// reports the line closed meanwhile, then reads the new line's frames, not
// a fragment of the old line's last one. (The name goes first: the old
// terminal's number may soon name another process's terminal.)
TEST_F(PtyLine, ALineThatEndedIsOpenedAgainByItsName) {
  char scratch[] = "/tmp/frame_reader_XXXXXX";
  ASSERT_NE(::mkdtemp(scratch), nullptr);
  const std::string link = std::string(scratch) + "/egi_reader";
  ASSERT_EQ(::symlink(device_.c_str(), link.c_str()), 0);
  FrameReader reader(8, 5ms);
  ASSERT_TRUE(reader.open(link)) << reader.error();
  send("00000001101");
  EXPECT_EQ(collect(reader, 1), std::vector<std::string>{"00000001"});

  ASSERT_EQ(::unlink(link.c_str()), 0);
  ::close(slave_);
  slave_ = -1;
  ::close(master_);
  master_ = -1;
  const auto deadline = std::chrono::steady_clock::now() + 1s;
  while (!reader.closed() && std::chrono::steady_clock::now() < deadline) reader.read_frames(20ms);
  EXPECT_TRUE(reader.closed());
  EXPECT_TRUE(collect(reader, 1, 100ms).empty()) << "the name leads nowhere yet";
  EXPECT_TRUE(reader.closed());

  char name[256] = {};
  ASSERT_EQ(::openpty(&master_, &slave_, name, nullptr, nullptr), 0);
  ASSERT_EQ(::symlink(name, link.c_str()), 0);
  const auto opened = std::chrono::steady_clock::now() + 1s;
  while (reader.closed() && std::chrono::steady_clock::now() < opened) reader.read_frames(20ms);
  EXPECT_FALSE(reader.closed());
  send("11111110");
  EXPECT_EQ(collect(reader, 1), std::vector<std::string>{"11111110"});
  ::unlink(link.c_str());
  ::rmdir(scratch);
}

TEST(FrameReaderOpen, NamesTheDeviceThatDoesNotOpen) {
  FrameReader reader(8, 5ms);
  EXPECT_FALSE(reader.open("/nonexistent/serial_EGI"));
  EXPECT_NE(reader.error().find("/nonexistent/serial_EGI"), std::string::npos);
  EXPECT_TRUE(reader.closed());
}

}  // namespace
