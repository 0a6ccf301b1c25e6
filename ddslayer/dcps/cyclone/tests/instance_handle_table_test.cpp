// Instance handles given and taken back, on tables with few handles so that
// they wrap.
#include "dds/DCPS/cyclone/InstanceHandleTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using OpenDDS::DCPS::Cyclone::InstanceHandleTable;

/// Every handle in use with its key, in handle order.
std::vector<std::pair<std::int32_t, std::string>> walk(const InstanceHandleTable& table) {
  std::vector<std::pair<std::int32_t, std::string>> visited;
  std::int32_t handle = 0;
  std::string key;
  while (table.next_after(handle, handle, key)) {
    visited.emplace_back(handle, key);
  }
  return visited;
}

TEST(InstanceHandleTable, HandlesGivenBackAreGivenAgainAfterTheLastGivenWrapping) {
  InstanceHandleTable table(5);
  struct Step {
    const char* key;
    bool appears;         // else it is gone
    std::int32_t handle;  // of the key after the step
  };
  const Step steps[] = {
      {"a", true, 1},
      {"b", true, 2},
      {"c", true, 3},
      {"a", false, 0},
      {"d", true, 4},  // not 1: the next free one after the last given
      {"e", true, 5},
      {"f", true, 1},  // wrapped
      {"b", false, 0},
      {"g", true, 2},
      {"h", true, 0},  // all five in use: none
      {"c", false, 0},
      {"i", true, 3},
      {"h", false, 0},  // a key without a handle goes without
                        // trouble
      {"j", true, 0},
  };
  for (const Step& s : steps) {
    if (s.appears) {
      table.key_appeared(s.key);
    } else {
      table.key_gone(s.key);
    }
    EXPECT_EQ(table.handle_of(s.key), s.handle) << s.key << (s.appears ? " appeared" : " gone");
  }
  // Handle order is the handles' values, whatever the order keys came in.
  const std::vector<std::pair<std::int32_t, std::string>> order = {
      {1, "f"}, {2, "g"}, {3, "i"}, {4, "d"}, {5, "e"}};
  EXPECT_EQ(walk(table), order);
  std::string key;
  EXPECT_TRUE(table.key_of(3, key));
  EXPECT_EQ(key, "i");
  EXPECT_FALSE(table.key_of(0, key));
  EXPECT_FALSE(table.key_of(6, key));
}

TEST(InstanceHandleTable, AKeyInSeveralTablesKeepsItsHandleUntilTheLastLetsGo) {
  InstanceHandleTable table(3);
  table.key_appeared("k");
  table.key_appeared("k");
  table.key_gone("k");
  EXPECT_EQ(table.handle_of("k"), 1);
  table.key_gone("k");
  EXPECT_EQ(table.handle_of("k"), 0);
  EXPECT_EQ(table.size(), 0u);
  table.key_gone("k");  // once more: nothing to let go
  EXPECT_EQ(table.size(), 0u);
}

TEST(InstanceHandleTable, AKeyPerMessageGoesRoundTheHandlesForeverAroundLongLivedKeys) {
  constexpr std::int32_t last = 8;
  InstanceHandleTable table(last);
  for (const char* kept : {"kept1", "kept2", "kept3"}) {
    table.key_appeared(kept);
  }
  const std::set<std::int32_t> kept_handles = {table.handle_of("kept1"), table.handle_of("kept2"),
                                               table.handle_of("kept3")};
  std::vector<std::string> live;
  for (int message = 0; message < 2000; ++message) {
    const std::string key = "message" + std::to_string(message);
    table.key_appeared(key);
    live.push_back(key);
    if (live.size() > 3) {  // a few messages in flight at once
      table.key_gone(live.front());
      live.erase(live.begin());
    }
    const std::int32_t handle = table.handle_of(key);
    ASSERT_GE(handle, 1) << message;
    ASSERT_LE(handle, last) << message;
    ASSERT_EQ(kept_handles.count(handle), 0u) << message;
  }
  std::set<std::int32_t> distinct;
  for (const auto& entry : walk(table)) {
    EXPECT_EQ(table.handle_of(entry.second), entry.first);
    distinct.insert(entry.first);
  }
  EXPECT_EQ(distinct.size(), 3u + live.size());
}

TEST(InstanceHandleTable, ThreadsComingAndGoingNeverShareAHandle) {
  InstanceHandleTable table(16);
  std::vector<std::thread> threads;
  std::vector<int> clashes(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&table, &clashes, t] {
      for (int round = 0; round < 5000; ++round) {
        const std::string key = std::to_string(t) + "/" + std::to_string(round);
        table.key_appeared(key);
        const std::int32_t handle = table.handle_of(key);
        std::string owner;
        // Four threads with a key each: there is always a handle, and it is ours.
        if (handle == 0 || !table.key_of(handle, owner) || owner != key) {
          ++clashes[t];
        }
        table.key_gone(key);
      }
    });
  }
  for (std::thread& t : threads) {
    t.join();
  }
  EXPECT_EQ(clashes, std::vector<int>(4, 0));
  EXPECT_EQ(table.size(), 0u);
}

}  // namespace
