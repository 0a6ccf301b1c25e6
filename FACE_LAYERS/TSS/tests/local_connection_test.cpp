// A source and a destination of one topic in this process: waiting with
// every timeout, the status of a connection, and the reasons printed for
// refused arguments. Each test runs in a process of its own.
#include "test_files.h"

#include "dds/FACE/CallbackListener.h"
#include "dds/FACE/Connection.h"

#include "loopback_configuration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using facetss_test::TestDirectory;
using OpenDDS::FaceTSS::Deadline;
typedef Messenger::Monitor Msg;

const FACE::CONNECTION_ID_TYPE kSource = 5;
const FACE::CONNECTION_ID_TYPE kDestination = 6;
const FACE::MESSAGE_SIZE_TYPE kSize = 64;
const FACE::TIMEOUT_TYPE kMillisecond = 1000000;
const FACE::TIMEOUT_TYPE kLongest = std::numeric_limits<FACE::TIMEOUT_TYPE>::max();

TEST(Deadline, AnyTimeoutUpToTheLargestWaitsThatLong) {
  const std::int32_t longest_seconds = std::numeric_limits<std::int32_t>::max();
  const struct {
    FACE::TIMEOUT_TYPE timeout;
    std::int32_t least_seconds;  // of what remains right after
    std::int32_t most_seconds;
  } cases[] = {
      {0, 0, 0},
      {1, 0, 0},
      {5000000000, 4, 5},
      {3000000000000000000, longest_seconds, longest_seconds},  // 95 years: cut to 68
      {kLongest - 1, longest_seconds, longest_seconds},
      {kLongest, longest_seconds, longest_seconds},
  };
  for (const auto& c : cases) {
    const Deadline deadline(c.timeout);
    EXPECT_FALSE(deadline.infinite()) << c.timeout;
    EXPECT_EQ(deadline.passed(), c.timeout <= 1) << c.timeout;
    const DDS::Duration_t left = deadline.remaining();
    EXPECT_GE(left.sec, c.least_seconds) << c.timeout;
    EXPECT_LE(left.sec, c.most_seconds) << c.timeout;
    EXPECT_LT(left.nanosec, 1000000000u) << c.timeout;
  }
  const Deadline never(-1);
  EXPECT_TRUE(never.infinite());
  EXPECT_FALSE(never.passed());
  EXPECT_EQ(never.remaining().sec, DDS::DURATION_INFINITE.sec);
  EXPECT_EQ(never.remaining().nanosec, DDS::DURATION_INFINITE.nanosec);
}

class LocalConnections : public ::testing::Test {
 protected:
  // The source "c" and the destination "d" of topic "t"; the destination
  // takes the reader profile `reader_keys` (none: the DDS defaults).
  void SetUp() override { use_loopback_configuration(); }

  void create(const std::string& reader_keys = "") {
    const std::string domain = std::to_string(facetss_test::test_domain());
    const std::string path = directory_.write(
        "transport.ini",
        "[connection/c]\nid = 5\ndomain = " + domain +
            "\ndirection = source\ntopic = t\n"
            "datawriterqos = w\n"
            "[connection/d]\nid = 6\ndomain = " +
            domain + "\ndirection = destination\ntopic = t\n" +
            (reader_keys.empty() ? "" : "datareaderqos = r\n[datareaderqos/r]\n" + reader_keys) +
            "[datawriterqos/w]\nreliability.kind = RELIABLE\nhistory.kind = KEEP_ALL\n"
            "[topic/t]\ntype_name = Messenger::Monitor\nmax_message_size = 64\n");
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Initialize(path.c_str(), rc);
    ASSERT_EQ(rc, FACE::NO_ERROR);
    for (const char* name : {"c", "d"}) {
      FACE::CONNECTION_ID_TYPE id;
      FACE::CONNECTION_DIRECTION_TYPE direction;
      FACE::MESSAGE_SIZE_TYPE size;
      FACE::TS::Create_Connection(name, FACE::PUB_SUB, id, direction, size, 0, rc);
      ASSERT_EQ(rc, FACE::NO_ERROR) << name;
    }
  }

  FACE::RETURN_CODE_TYPE send(long long timestamp) {
    Msg message = InteropSample<Msg>::sample(timestamp);
    FACE::MESSAGE_SIZE_TYPE size = kSize;
    FACE::TRANSACTION_ID_TYPE transaction;
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Send_Message(kSource, 0, transaction, message, size, rc);
    return rc;
  }

  FACE::RETURN_CODE_TYPE receive(FACE::TIMEOUT_TYPE timeout, Msg& message) {
    FACE::TRANSACTION_ID_TYPE transaction;
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Receive_Message(kDestination, timeout, transaction, message, kSize, rc);
    return rc;
  }

  FACE::TRANSPORT_CONNECTION_STATUS_TYPE status(FACE::CONNECTION_ID_TYPE id) {
    FACE::CONNECTION_NAME_TYPE name = {};
    FACE::TRANSPORT_CONNECTION_STATUS_TYPE status{};
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Get_Connection_Parameters(name, id, status, rc);
    EXPECT_EQ(rc, FACE::NO_ERROR);
    return status;
  }

  // Polls the destination's status until `done` holds of it, for at most 20 s.
  template <typename Done>
  bool eventually(Done done) {
    for (int i = 0; i < 400; ++i) {
      if (done(status(kDestination))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  TestDirectory directory_;
};

// A timeout too long to end was cut to 32 bits and answered INVALID_PARAM
// at once; the largest one overflowed the end time.
TEST_F(LocalConnections, ReceiveWithTheLongestTimeoutsWaitsForTheMessage) {
  create();
  const FACE::TIMEOUT_TYPE timeouts[] = {3000000000000000000, kLongest - 1, kLongest};
  for (long long round = 1; round <= 3; ++round) {
    const FACE::TIMEOUT_TYPE timeout = timeouts[round - 1];
    std::atomic<bool> received{false};
    std::thread sender([&] {
      // Until the destination has it: the first may come before the match.
      for (int i = 0; i < 400 && !received; ++i) {
        EXPECT_EQ(send(round), FACE::NO_ERROR);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
    Msg message;
    EXPECT_EQ(receive(timeout, message), FACE::NO_ERROR) << timeout;
    EXPECT_EQ(message.timestamp, round);
    received = true;
    sender.join();
    while (receive(0, message) == FACE::NO_ERROR) {
    }
  }
}

TEST_F(LocalConnections, StatusCountsWaitingMessagesAndWaitingReceivers) {
  create();
  const FACE::TRANSPORT_CONNECTION_STATUS_TYPE before = status(kDestination);
  EXPECT_EQ(before.MESSAGE, 0);
  EXPECT_EQ(before.WAITING_PROCESSES_OR_MESSAGES, 0);

  std::thread receiver([&] {
    Msg message;
    EXPECT_EQ(receive(-1, message), FACE::NO_ERROR);
  });
  EXPECT_TRUE(eventually([](const auto& s) { return s.WAITING_PROCESSES_OR_MESSAGES == 1; }));
  // Until the waiting receiver has one (the first may come before the match).
  for (long long t = 1; status(kDestination).WAITING_PROCESSES_OR_MESSAGES == 1 && t < 400; ++t) {
    ASSERT_EQ(send(t), FACE::NO_ERROR);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  receiver.join();
  Msg message;
  while (receive(0, message) == FACE::NO_ERROR) {
  }
  EXPECT_EQ(status(kDestination).WAITING_PROCESSES_OR_MESSAGES, 0);
  EXPECT_EQ(status(kDestination).MESSAGE, 0);

  for (long long t = 1000; t < 1003; ++t) ASSERT_EQ(send(t), FACE::NO_ERROR);
  EXPECT_TRUE(eventually([](const auto& s) { return s.MESSAGE == 3; }));
  ASSERT_EQ(receive(0, message), FACE::NO_ERROR);
  EXPECT_EQ(status(kDestination).MESSAGE, 2) << "the message received is not waiting";
  ASSERT_EQ(receive(0, message), FACE::NO_ERROR);
  ASSERT_EQ(receive(0, message), FACE::NO_ERROR);
  EXPECT_EQ(status(kDestination).MESSAGE, 0);
  EXPECT_EQ(status(kSource).MESSAGE, 0);
  EXPECT_EQ(status(kSource).MAX_MESSAGE, -1) << "keep-all without a limit";
}

// A receiver without a timeout kept its turn while it waited, and every
// other receiver waited for it as long, whatever its own timeout.
TEST_F(LocalConnections, AWaitingReceiverKeepsNoOtherPastItsTimeout) {
  create();
  std::thread waiting([&] {
    Msg message;
    EXPECT_EQ(receive(-1, message), FACE::NO_ERROR);
  });
  ASSERT_TRUE(eventually([](const auto& s) { return s.WAITING_PROCESSES_OR_MESSAGES == 1; }));
  std::vector<std::future<FACE::RETURN_CODE_TYPE>> others;
  for (const FACE::TIMEOUT_TYPE timeout : {FACE::TIMEOUT_TYPE{0}, 10 * kMillisecond}) {
    others.push_back(std::async(std::launch::async, [&, timeout] {
      Msg message;
      return receive(timeout, message);
    }));
    if (others.back().wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "a receiver with a timeout of " << timeout << " ns still waits";
      break;
    }
    EXPECT_EQ(others.back().get(), FACE::TIMED_OUT) << timeout;
  }
  // Until the waiting receiver has one (the first may come before the match).
  for (long long t = 1; status(kDestination).WAITING_PROCESSES_OR_MESSAGES > 0 && t < 400; ++t) {
    ASSERT_EQ(send(t), FACE::NO_ERROR);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  waiting.join();
}

// A receiver that returned and called again took the turn back before the
// receiver woken for it ran: with one receiver calling in a loop, another
// waited for seconds on a flow of messages.
TEST_F(LocalConnections, ReceiversTakeTurnsInTheOrderTheyCame) {
  create();
  std::atomic<int> first_got{0};
  std::thread first([&] {
    Msg message;
    while (receive(-1, message) == FACE::NO_ERROR) ++first_got;
  });
  std::atomic<bool> second_got{false};
  long long timestamp = 0;
  // Sends one message and waits until it is taken: false when it is not
  // (one sent before the match is lost).
  const auto send_one = [&] {
    const int before = first_got + (second_got ? 1 : 0);
    EXPECT_EQ(send(++timestamp), FACE::NO_ERROR);
    for (int i = 0; i < 200; ++i) {
      if (first_got + (second_got ? 1 : 0) > before) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };
  for (int i = 0; i < 10 && !send_one(); ++i) {
  }
  ASSERT_EQ(first_got, 1);
  ASSERT_TRUE(eventually([](const auto& s) { return s.WAITING_PROCESSES_OR_MESSAGES == 1; }));
  std::thread second([&] {
    Msg message;
    EXPECT_EQ(receive(-1, message), FACE::NO_ERROR);
    second_got = true;
  });
  ASSERT_TRUE(eventually([](const auto& s) { return s.WAITING_PROCESSES_OR_MESSAGES == 2; }));
  // The first receiver has the turn and takes the next message; the second
  // is in line before the first calls again, and takes the one after.
  int sent = 0;
  while (sent < 20 && !second_got) {
    ASSERT_TRUE(send_one());
    ++sent;
  }
  EXPECT_EQ(sent, 2) << "the first receiver took " << first_got - 1 << " before the second";
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Destroy_Connection(kDestination, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  first.join();
  second.join();
}

struct ReaderProfile {
  const char* what;
  const char* keys;
  FACE::MESSAGE_RANGE_TYPE max_message;
  FACE::SYSTEM_TIME_TYPE refresh_period;
};

class StatusOfProfile : public LocalConnections,
                        public ::testing::WithParamInterface<ReaderProfile> {};

TEST_P(StatusOfProfile, ReportsItsLimitAndDeadline) {
  create(GetParam().keys);
  const FACE::TRANSPORT_CONNECTION_STATUS_TYPE s = status(kDestination);
  EXPECT_EQ(s.MAX_MESSAGE, GetParam().max_message);
  EXPECT_EQ(s.REFRESH_PERIOD, GetParam().refresh_period);
  EXPECT_EQ(s.MAX_MESSAGE_SIZE, kSize);
  EXPECT_EQ(s.CONNECTION_DIRECTION, FACE::DESTINATION);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusOfProfile,
    ::testing::Values(
        ReaderProfile{"defaults", "", -1, 0},
        ReaderProfile{"keep_all_bounded",
                      "history.kind = KEEP_ALL\nresource_limits.max_samples = 50\n", 50, 0},
        ReaderProfile{"keep_last_of_few_instances",
                      "history.depth = 4\nresource_limits.max_instances = 3\n", 12, 0},
        ReaderProfile{"samples_below_depth_times_instances",
                      "history.depth = 4\nresource_limits.max_instances = "
                      "3\nresource_limits.max_samples = 10\n",
                      10, 0},
        ReaderProfile{"deadline", "deadline.period.sec = 2\ndeadline.period.nanosec = 500000000\n",
                      -1, 2500000000}),
    [](const auto& info) { return info.param.what; });

TEST_F(LocalConnections, RefusedArgumentsPrintTheirReason) {
  create();
  Msg message;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(receive(-2, message), FACE::INVALID_PARAM);
  FACE::RETURN_CODE_TYPE rc;
  const FACE::WAITSET_TYPE waitset = {};
  const OpenDDS::FaceTSS::MessageCallback<Msg> no_callback = nullptr;
  FACE::TS::Register_Callback(kDestination, waitset, no_callback, kSize, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "FACE::TS::Receive_Message: d: a timeout of -2 ns is below -1\n"
            "FACE::TS::Register_Callback: d: the callback is a null pointer\n");
}

}  // namespace
