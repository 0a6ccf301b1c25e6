// Field reflection and dynamic data of the earlier topic types.
#include "earlier_samples.h"
#include "reflection_support.h"
#include "xcdr_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OpenDDS::DCPS;
using namespace OpenDDS::XTypes;

namespace {

// Walks the name array up to its null end marker and copies each name, so that the tests compare
// text and not pointers.
std::vector<std::string> field_names(const MetaStruct& meta) {
  std::vector<std::string> names;
  for (const char** name = meta.getFieldNames(); *name; ++name) {
    names.push_back(*name);
  }
  return names;
}

// Writer and reader share this one Encoding, which keeps their kind and byte order in agreement.
const Encoding xcdr2(Encoding::KIND_XCDR2);

}  // namespace

TEST(EarlierReflection, FieldNamesAndKeyCounts) {
  EXPECT_EQ(field_names(getMetaStruct<Messenger::Message>()), std::vector<std::string>({"id"}));
  EXPECT_EQ(field_names(getMetaStruct<Messenger::Position_EGI>()),
            std::vector<std::string>({"pos", "att", "speed"}));
  EXPECT_EQ(field_names(getMetaStruct<Messenger::Position_GPS>()),
            std::vector<std::string>({"pos", "att", "speed", "speed_NED", "acc_NED"}));
  // Field names list only direct members, but keys are counted by leaf. Position_EGI has 3 in pos,
  // 4 in att and speed itself, which makes 8; the two vectors of Position_GPS add 3 each, which
  // makes 14.
  EXPECT_EQ(getMetaStruct<Messenger::Message>().numDcpsKeys(), 1u);
  EXPECT_EQ(getMetaStruct<Messenger::Position_EGI>().numDcpsKeys(), 8u);
  EXPECT_EQ(getMetaStruct<Messenger::Position_GPS>().numDcpsKeys(), 14u);
}

TEST(EarlierReflection, ValuesFromMemoryAndFromXcdr2) {
  const Messenger::Message message{-12};
  const MetaStruct& meta = getMetaStruct<Messenger::Message>();
  expect_value(meta.getValue(&message, "id"), Value(-12), "in memory");
  const std::vector<unsigned char> bytes = encode(message, xcdr2);
  // Reading moves the stream position, so every lookup by name starts with a fresh Serializer over
  // the same bytes.
  Serializer by_id(static_cast<const void*>(bytes.data()), bytes.size(), xcdr2);
  expect_value(meta.getValue(by_id, "id"), Value(-12), "encoded");
  Serializer empty_name(static_cast<const void*>(bytes.data()), bytes.size(), xcdr2);
  // The empty name matches no member, so the result is 0 and not the encoded -12. The position
  // check below shows that the bytes of id were still consumed.
  expect_value(meta.getValue(empty_name, ""), Value(0), "the empty name skips id");
  EXPECT_EQ(empty_name.rpos(), bytes.size());

  const Messenger::Position_GPS gps = gps_sample();
  const MetaStruct& gps_meta = getMetaStruct<Messenger::Position_GPS>();
  const std::vector<unsigned char> gps_bytes = encode(gps, xcdr2);
  // The picks cover both early nested structs, a plain member and the very last leaf, so the
  // reader has to pass over everything that precedes each one. The value read from memory serves
  // as the reference.
  for (const char* field : {"pos.lat", "att.heading", "speed", "acc_NED.Z"}) {
    Serializer strm(static_cast<const void*>(gps_bytes.data()), gps_bytes.size(), xcdr2);
    expect_value(gps_meta.getValue(strm, field), gps_meta.getValue(&gps, field), field);
  }
}

TEST(EarlierReflection, MembersTheOperationsRefuseNameTheirStruct) {
  const Messenger::Position_EGI egi = egi_sample();
  const Messenger::Position_GPS gps = gps_sample();
  const MetaStruct& egi_meta = getMetaStruct<Messenger::Position_EGI>();
  // compare accepts the direct member speed but refuses the nested path pos.lat, although getValue
  // above reads such paths.
  EXPECT_TRUE(egi_meta.compare(&egi, &egi, "speed"));
  EXPECT_EQ(error_of([&] { egi_meta.compare(&egi, &egi, "pos.lat"); }),
            not_found("pos.lat", "Messenger::Position_EGI"));
  EXPECT_EQ(error_of([&] { egi_meta.getValue(&egi, "timestamp"); }),
            not_found("timestamp", "Messenger::Position_EGI"));
  // speed_NED.X is a real leaf of Position_GPS, so this shows that the lookup is made per struct.
  EXPECT_EQ(error_of([&] { egi_meta.getValue(&egi, "speed_NED.X"); }),
            not_found("speed_NED.X", "Messenger::Position_EGI"));
  EXPECT_EQ(error_of([&] { getMetaStruct<Messenger::Position_GPS>().getRawField(&gps, "code"); }),
            not_found("code", "Messenger::Position_GPS"));
  // The sample passed here is a Position_GPS, but the error names Messenger::Message: the name
  // comes from the MetaStruct and not from the object behind the pointer.
  EXPECT_EQ(error_of([&] { getMetaStruct<Messenger::Message>().getValue(&gps, "timestamp"); }),
            not_found("timestamp", "Messenger::Message"));
}

TEST(EarlierDynamicData, ItemCountsAndMembers) {
  // These samples are not const because an adapter works on the caller's object and can write to
  // it. They are declared before the adapters so that they outlive them.
  Messenger::Message message{5};
  Messenger::Position_EGI egi = egi_sample();
  Messenger::Position_GPS gps = gps_sample();
  const DDS::DynamicType_var message_type = getDynamicType<Messenger::Message>();
  const DDS::DynamicType_var egi_type = getDynamicType<Messenger::Position_EGI>();
  const DDS::DynamicType_var gps_type = getDynamicType<Messenger::Position_GPS>();
  DDS::DynamicData_var message_data =
      get_dynamic_data_adapter<Messenger::Message, Messenger::Message>(message_type.in(), message);
  DDS::DynamicData_var egi_data =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(egi_type.in(),
                                                                                 egi);
  DDS::DynamicData_var gps_data =
      get_dynamic_data_adapter<Messenger::Position_GPS, Messenger::Position_GPS>(gps_type.in(),
                                                                                 gps);
  // Items are direct members, so Position_GPS counts 5 here against its 14 key leaves.
  EXPECT_EQ(message_data->get_item_count(), 1u);
  EXPECT_EQ(egi_data->get_item_count(), 3u);
  EXPECT_EQ(gps_data->get_item_count(), 5u);

  CORBA::Long id = 0;
  // Member ids start at 0 in declaration order. The getter takes the output first and the id
  // second, while the setter takes the id first.
  EXPECT_EQ(message_data->get_int32_value(id, 0), DDS::RETCODE_OK);
  EXPECT_EQ(id, 5);
  EXPECT_EQ(message_data->set_int32_value(0, 8), DDS::RETCODE_OK);
  // The write went through to the sample itself, which changed from 5 to 8.
  EXPECT_EQ(message.id, 8);
  // Message has only id 0, so 1 is the first id past the end.
  EXPECT_EQ(message_data->get_int32_value(id, 1), DDS::RETCODE_BAD_PARAMETER);

  CORBA::Double speed = 0;
  EXPECT_EQ(egi_data->get_float64_value(speed, 2), DDS::RETCODE_OK);
  EXPECT_EQ(speed, egi.speed);
  EXPECT_EQ(egi_data->get_float64_value(speed, 3), DDS::RETCODE_BAD_PARAMETER);
  DDS::DynamicData_var acc;
  // Id 4 is acc_NED. The nested adapter numbers its own members from 0 again, so Z is id 2 there.
  EXPECT_EQ(gps_data->get_complex_value(acc.out(), 4), DDS::RETCODE_OK);
  CORBA::Double z = 0;
  EXPECT_EQ(acc->get_float64_value(z, 2), DDS::RETCODE_OK);
  EXPECT_EQ(z, gps.acc_NED.Z);
}
