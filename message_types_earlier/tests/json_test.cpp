// The JSON texts of the earlier topic types.
#include "earlier_samples.h"
#include "json_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace OpenDDS::DCPS;

namespace {

const char* const kEgiJson =
    R"({"pos":{"lat":1.5,"lon":-2.25,"alt":-7},"att":{"pitch":1,"roll":-2,"yaw":3,"heading":0.5},)"
    R"("speed":10.125})";

}  // namespace

TEST(EarlierJson, TextsOfEveryForm) {
  EXPECT_EQ(to_json(Messenger::Message{7}), R"({"id":7})");
  EXPECT_EQ(to_json(KeyOnly<const Messenger::Message>(Messenger::Message{7})), R"({"id":7})");
  EXPECT_EQ(to_json(egi_sample()), kEgiJson);
  EXPECT_EQ(to_json(KeyOnly<const Messenger::Position_EGI>(egi_sample())), kEgiJson);
  EXPECT_EQ(
      to_json(NestedKeyOnly<const Messenger::Position_GPS>(gps_sample())),
      std::string(kEgiJson, std::string(kEgiJson).size() - 1) +
          R"(,"speed_NED":{"X":11.0,"Y":12.0,"Z":13.0},"acc_NED":{"X":21.0,"Y":22.0,"Z":23.0}})");
}

TEST(EarlierJson, ReadsBackEveryMemberInAnyOrder) {
  Messenger::Position_GPS gps{};
  ASSERT_TRUE(from_json(to_json(gps_sample()), gps));
  EXPECT_EQ(gps, gps_sample());

  Messenger::Position_EGI egi{};
  ASSERT_TRUE(from_json(R"({"speed":10.125,"att":{"pitch":1,"roll":-2,"yaw":3,"heading":0.5},)"
                        R"("pos":{"lat":1.5,"lon":-2.25,"alt":-7}})",
                        KeyOnly<Messenger::Position_EGI>(egi)));
  EXPECT_EQ(egi, egi_sample());

  Messenger::Message message{5};
  ASSERT_TRUE(from_json(R"({"code":3})", message));
  EXPECT_EQ(message.id, 5) << "a member of another type is skipped";
}
