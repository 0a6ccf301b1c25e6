// The checks of a position exchange (position_exchange.h) between this test
// process and a position_peer of either type library in another process.
#ifndef DDSLAYER_CYCLONE_TESTS_POSITION_EXCHANGE_TESTS_H
#define DDSLAYER_CYCLONE_TESTS_POSITION_EXCHANGE_TESTS_H

#include "child_process.h"
#include "position_exchange.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

constexpr int position_count = 200;
constexpr auto position_peer_limit = std::chrono::seconds(60);

inline std::vector<std::string> position_peer(const char* path, int domain, const char* type,
                                              const char* mode) {
  return {path, std::to_string(domain), type, mode, std::to_string(position_count)};
}

/// Nothing crossed on either side, and at least one side reported the
/// refusal (see position_exchange.h for why not always both).
inline void expect_refused(const Refusal& here, int peer_status) {
  EXPECT_EQ(here.matched, 0u);
  EXPECT_EQ(here.samples, 0);
  EXPECT_TRUE(peer_status == 0 || peer_status == 2) << "peer status " << peer_status;
  EXPECT_TRUE(here.reported() || peer_status == 0)
      << "incompatible " << here.incompatible << ", policy " << here.policy << ", peer status "
      << peer_status;
}

/// Our writer here, the peer's reader there.
template <typename T>
void expect_our_writer(const char* peer_path, int domain, const char* type, bool refused) {
  OurSide<T> ours(domain, position_topic(type));
  const dds_entity_t writer = dds_create_writer(ours.participant, ours.topic, ours.qos, nullptr);
  ASSERT_GT(writer, 0);
  ChildProcess peer(position_peer(peer_path, domain, type, refused ? "refused-read" : "read"));
  ASSERT_TRUE(peer.started());
  if (refused) {
    expect_refused(write_while_refused<T>(writer), peer.wait(position_peer_limit));
  } else {
    EXPECT_TRUE(write_positions<T>(writer, position_count));
    EXPECT_EQ(peer.wait(position_peer_limit), 0);
  }
}

/// The peer's writer there, our reader here.
template <typename T>
void expect_our_reader(const char* peer_path, int domain, const char* type, bool refused) {
  OurSide<T> ours(domain, position_topic(type));
  const dds_entity_t reader = dds_create_reader(ours.participant, ours.topic, ours.qos, nullptr);
  ASSERT_GT(reader, 0);
  ChildProcess peer(position_peer(peer_path, domain, type, refused ? "refused-write" : "write"));
  ASSERT_TRUE(peer.started());
  if (refused) {
    expect_refused(take_while_refused<T>(reader), peer.wait(position_peer_limit));
  } else {
    EXPECT_EQ(take_positions<T>(reader, position_count), position_count + 1);
    EXPECT_EQ(peer.wait(position_peer_limit), 0);
  }
}

#endif
