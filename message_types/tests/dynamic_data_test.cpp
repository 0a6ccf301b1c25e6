// Every struct as dynamic data: the dynamic types against the IDL, typed
// reads and writes of every member, nested adapters, the return codes,
// read-only adapters, clone, copy, equality and serialization.
#include "samples.h"

#include "dds/DCPS/Sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace OpenDDS::DCPS;
using namespace OpenDDS::XTypes;
using DD = DDS::DynamicData;

namespace {

// String_var takes over text and frees it on return, after the characters have been copied into
// the std::string. Pass only strings the caller owns, such as the results of get_name() and
// name(), and no null, which std::string cannot be built from.
std::string name_of(char* text) {
  TAO::String_var<char> owned(text);
  return owned.in();
}

// The result is a _var, so type_of<T>().in() is a borrowed pointer that is good only until the end
// of the full expression, when the temporary drops its reference. Store the _var when the type is
// needed for longer, as the tests that compare types do.
template <typename T>
DDS::DynamicType_var type_of() {
  return getDynamicType<T>();
}

// A member read through `get` equals the member, and a write through `set`
// reaches it.
template <typename T, typename Member>
void round_trip(DD* data, DDS::MemberId id, Member& member, T written,
                DDS::ReturnCode_t (DD::*get)(T&, DDS::MemberId),
                DDS::ReturnCode_t (DD::*set)(DDS::MemberId, T)) {
  // T is deduced from written and from both accessor pointers, and the three must agree. That is
  // why callers spell out CORBA::Short(-5) or 271.5f: a plain -5 would deduce int against the
  // Short of the int16 accessors and not compile.
  T read{};
  EXPECT_EQ((data->*get)(read, id), DDS::RETCODE_OK) << "member " << id;
  EXPECT_EQ(read, static_cast<T>(member)) << "member " << id;
  // member must be the field of the very sample the adapter was made over, since the write is
  // checked there and not through get. written should differ from the value the field already
  // holds, or a set that does nothing would pass as well.
  EXPECT_EQ((data->*set)(id, written), DDS::RETCODE_OK) << "member " << id;
  EXPECT_EQ(static_cast<T>(member), written) << "member " << id;
}

// The returned _var owns its own reference to the nested adapter, so the adapter can be kept after
// the parent's _var is set to nil. The clone tests depend on that.
DDS::DynamicData_var nested(DD* data, DDS::MemberId id) {
  DDS::DynamicData_var value;
  EXPECT_EQ(data->get_complex_value(value, id), DDS::RETCODE_OK);
  return value;
}

}  // namespace

// A member's position in its table row is also its expected id and index, so the order of the
// rows' members matters: timestamp stands sixth in Position_EGI and must have id 5. The other
// tests use these ids as bare numbers.
TEST(DynamicType, MembersIdsNamesKindsAndKeysOfEveryStruct) {
  struct Member {
    const char* name;
    DDS::TypeKind kind;
    const char* type_name;
    bool is_key;
  };
  // members lists what the struct declares directly. A nested struct appears as one TK_STRUCTURE
  // entry under its qualified type name, and its own members are checked by the row of that
  // struct.
  struct Case {
    DDS::DynamicType_var type;
    const char* name;
    std::vector<Member> members;
  };
  const Case cases[] = {
      {type_of<Messenger::pos_t>(),
       "Messenger::pos_t",
       {{"lat", DDS::TK_FLOAT64, "float64", false},
        {"lon", DDS::TK_FLOAT64, "float64", false},
        {"alt", DDS::TK_INT32, "int32", false}}},
      {type_of<Messenger::att_t>(),
       "Messenger::att_t",
       {{"pitch", DDS::TK_INT16, "int16", false},
        {"roll", DDS::TK_INT16, "int16", false},
        {"yaw", DDS::TK_INT16, "int16", false},
        {"heading", DDS::TK_FLOAT32, "float32", false}}},
      {type_of<Messenger::acc_t>(),
       "Messenger::acc_t",
       {{"X", DDS::TK_FLOAT64, "float64", false},
        {"Y", DDS::TK_FLOAT64, "float64", false},
        {"Z", DDS::TK_FLOAT64, "float64", false}}},
      {type_of<Messenger::speed_t>(),
       "Messenger::speed_t",
       {{"X", DDS::TK_FLOAT64, "float64", false},
        {"Y", DDS::TK_FLOAT64, "float64", false},
        {"Z", DDS::TK_FLOAT64, "float64", false}}},
      {type_of<Messenger::Position_EGI>(),
       "Messenger::Position_EGI",
       {{"pos", DDS::TK_STRUCTURE, "Messenger::pos_t", false},
        {"att", DDS::TK_STRUCTURE, "Messenger::att_t", false},
        {"speed", DDS::TK_FLOAT64, "float64", false},
        {"speed_NED", DDS::TK_STRUCTURE, "Messenger::speed_t", false},
        {"acc_NED", DDS::TK_STRUCTURE, "Messenger::acc_t", false},
        {"timestamp", DDS::TK_INT64, "int64", true}}},
      {type_of<Messenger::Position_GPS>(),
       "Messenger::Position_GPS",
       {{"pos", DDS::TK_STRUCTURE, "Messenger::pos_t", false},
        {"att", DDS::TK_STRUCTURE, "Messenger::att_t", false},
        {"speed", DDS::TK_FLOAT64, "float64", false},
        {"timestamp", DDS::TK_INT64, "int64", true}}},
      {type_of<Messenger::Monitor>(),
       "Messenger::Monitor",
       {{"code", DDS::TK_INT32, "int32", false}, {"timestamp", DDS::TK_INT64, "int64", true}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.type.in()) << c.name;
    EXPECT_EQ(name_of(c.type->get_name()), c.name);
    EXPECT_EQ(c.type->get_kind(), DDS::TK_STRUCTURE);
    // Equal counts make i a valid index on both sides of the loop. This is an ASSERT because the
    // lookups below would otherwise run past a type that has fewer members than expected.
    ASSERT_EQ(c.type->get_member_count(), c.members.size()) << c.name;
    for (CORBA::ULong i = 0; i < c.members.size(); ++i) {
      const Member& expected = c.members[i];
      DDS::DynamicTypeMember_var member;
      ASSERT_EQ(c.type->get_member_by_index(member, i), DDS::RETCODE_OK);
      DDS::MemberDescriptor_var descriptor;
      ASSERT_EQ(member->get_descriptor(descriptor), DDS::RETCODE_OK);
      // type() hands back a reference that the _var releases. The name strings below are likewise
      // owned by the caller, which is why they go through name_of instead of being compared
      // directly.
      DDS::DynamicType_var member_type = descriptor->type();
      EXPECT_EQ(member->get_id(), i);
      EXPECT_EQ(descriptor->id(), i);
      EXPECT_EQ(descriptor->index(), i);
      EXPECT_EQ(name_of(member->get_name()), expected.name);
      EXPECT_EQ(name_of(descriptor->name()), expected.name);
      EXPECT_EQ(member_type->get_kind(), expected.kind) << c.name << "." << expected.name;
      EXPECT_EQ(name_of(member_type->get_name()), expected.type_name);
      EXPECT_EQ(descriptor->is_key(), expected.is_key);

      // The lookups by name and by id must lead to the member already found by index. They are
      // compared with equals, so the test does not demand that the three lookups return the same
      // object.
      DDS::DynamicTypeMember_var by_name, by_id;
      ASSERT_EQ(c.type->get_member_by_name(by_name, expected.name), DDS::RETCODE_OK);
      ASSERT_EQ(c.type->get_member(by_id, i), DDS::RETCODE_OK);
      EXPECT_TRUE(by_name->equals(member.in()));
      EXPECT_TRUE(by_id->equals(member.in()));
    }
    // Ids and indexes start at 0, so the member count is the first value out of range: Monitor has
    // ids 0 and 1, and 2 must be refused. The holder starts as nil and must still be nil after the
    // three failed lookups.
    DDS::DynamicTypeMember_var none;
    EXPECT_EQ(c.type->get_member(none, static_cast<DDS::MemberId>(c.members.size())),
              DDS::RETCODE_BAD_PARAMETER);
    EXPECT_EQ(c.type->get_member_by_index(none, static_cast<CORBA::ULong>(c.members.size())),
              DDS::RETCODE_BAD_PARAMETER);
    EXPECT_EQ(c.type->get_member_by_name(none, "nope"), DDS::RETCODE_BAD_PARAMETER);
    EXPECT_FALSE(none.in());
  }
}

// The type support of each topic type hands out its struct's dynamic type
// and reflection.
TEST(DynamicType, EachTypeSupportGivesItsStructsTypeAndReflection) {
  // ts is a plain pointer holding the one reference that new gave it, which the loop releases by
  // hand. meta is a reference because the test compares addresses: the type support must return
  // the same MetaStruct object as getMetaStruct, not an equal copy.
  struct Case {
    OpenDDS::DCPS::TypeSupportImpl* ts;
    DDS::DynamicType_var expected;
    const MetaStruct& meta;
  };
  const Case cases[] = {
      {new Messenger::Position_EGITypeSupportImpl, type_of<Messenger::Position_EGI>(),
       getMetaStruct<Messenger::Position_EGI>()},
      {new Messenger::Position_GPSTypeSupportImpl, type_of<Messenger::Position_GPS>(),
       getMetaStruct<Messenger::Position_GPS>()},
      {new Messenger::MonitorTypeSupportImpl, type_of<Messenger::Monitor>(),
       getMetaStruct<Messenger::Monitor>()},
  };
  for (const Case& c : cases) {
    DDS::DynamicType_var type = c.ts->get_type();
    EXPECT_EQ(type.in(), c.expected.in());
    EXPECT_EQ(name_of(type->get_name()), c.ts->name());
    EXPECT_EQ(&c.ts->getMetaStructForType(), &c.meta);
    // This balances the new in the table. The checks above are EXPECTs, which do not leave the
    // function, so the release is reached even when one of them fails.
    CORBA::release(c.ts);
  }
}

TEST(DynamicType, BuiltOnceAndEqualOnlyToItsOwnStruct) {
  DDS::DynamicType_var egi = type_of<Messenger::Position_EGI>();
  DDS::DynamicType_var again = type_of<Messenger::Position_EGI>();
  DDS::DynamicType_var acc = type_of<Messenger::acc_t>();
  DDS::DynamicType_var speed = type_of<Messenger::speed_t>();
  // The same pointer from two calls shows that the type is built once and shared. equals is
  // checked separately, since it could hold for two distinct objects too.
  EXPECT_EQ(egi.in(), again.in());
  EXPECT_TRUE(egi->equals(again.in()));
  // acc_t and speed_t both have X, Y and Z as float64 with ids 0 to 2, so comparing members alone
  // would call them equal. The struct's identity has to count as well.
  EXPECT_FALSE(acc->equals(speed.in()));  // one minimal object, two structs
  EXPECT_FALSE(egi->equals(nullptr));
  EXPECT_TRUE(egi->_is_a("IDL:DDS/DynamicType:1.0"));

  // The nested member's type is the nested struct's own type.
  DDS::DynamicTypeMember_var member;
  DDS::MemberDescriptor_var descriptor;
  // Id 3 is speed_NED, a speed_t. Because acc_t has the same members, the test asks both that the
  // type equals speed_t and that it does not equal acc_t.
  ASSERT_EQ(egi->get_member(member, 3), DDS::RETCODE_OK);
  ASSERT_EQ(member->get_descriptor(descriptor), DDS::RETCODE_OK);
  DDS::DynamicType_var speed_ned = descriptor->type();
  EXPECT_TRUE(speed_ned->equals(speed.in()));
  EXPECT_FALSE(speed_ned->equals(acc.in()));
}

TEST(DynamicData, EveryMemberReadAndWrittenThroughItsAccessor) {
  // The sample is not const, which gives a writable adapter working directly on egi. The sample
  // must therefore outlive the adapter, and round_trip can look for written values in the struct
  // itself.
  Messenger::Position_EGI egi = egi_sample();
  DDS::DynamicData_var data =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type_of<Messenger::Position_EGI>().in(), egi);
  ASSERT_TRUE(data.in());
  round_trip(data.in(), 2, egi.speed, 99.5, &DD::get_float64_value, &DD::set_float64_value);
  round_trip(data.in(), 5, egi.timestamp, CORBA::LongLong(-42), &DD::get_int64_value,
             &DD::set_int64_value);

  DDS::DynamicData_var pos = nested(data.in(), 0);
  round_trip(pos.in(), 0, egi.pos.lat, 45.5, &DD::get_float64_value, &DD::set_float64_value);
  round_trip(pos.in(), 1, egi.pos.lon, -9.25, &DD::get_float64_value, &DD::set_float64_value);
  round_trip(pos.in(), 2, egi.pos.alt, CORBA::Long(-1200), &DD::get_int32_value,
             &DD::set_int32_value);
  DDS::DynamicData_var att = nested(data.in(), 1);
  round_trip(att.in(), 0, egi.att.pitch, CORBA::Short(-5), &DD::get_int16_value,
             &DD::set_int16_value);
  // 32767 and -32768 are the ends of the 16-bit range, so a value passed through a narrower or an
  // unsigned type on the way would not come back the same.
  round_trip(att.in(), 1, egi.att.roll, CORBA::Short(32767), &DD::get_int16_value,
             &DD::set_int16_value);
  round_trip(att.in(), 2, egi.att.yaw, CORBA::Short(-32768), &DD::get_int16_value,
             &DD::set_int16_value);
  round_trip(att.in(), 3, egi.att.heading, 271.5f, &DD::get_float32_value, &DD::set_float32_value);
  // Ids 3 and 4 are speed_NED and acc_NED, which have the same layout. Adding the id gives them
  // different values component by component, 4, 5, 6 for id 3 and 5, 6, 7 for id 4, and the
  // references tie each write to the right struct.
  for (DDS::MemberId nested_id : {3u, 4u}) {
    DDS::DynamicData_var vector = nested(data.in(), nested_id);
    double& x = nested_id == 3 ? egi.speed_NED.X : egi.acc_NED.X;
    double& y = nested_id == 3 ? egi.speed_NED.Y : egi.acc_NED.Y;
    double& z = nested_id == 3 ? egi.speed_NED.Z : egi.acc_NED.Z;
    round_trip(vector.in(), 0, x, 1.0 + nested_id, &DD::get_float64_value, &DD::set_float64_value);
    round_trip(vector.in(), 1, y, 2.0 + nested_id, &DD::get_float64_value, &DD::set_float64_value);
    round_trip(vector.in(), 2, z, 3.0 + nested_id, &DD::get_float64_value, &DD::set_float64_value);
  }

  Messenger::Position_GPS gps = gps_sample();
  // Assigning to data releases the Position_EGI adapter. Ids count anew in each struct: 3 was
  // speed_NED there and is timestamp here.
  data = get_dynamic_data_adapter<Messenger::Position_GPS, Messenger::Position_GPS>(
      type_of<Messenger::Position_GPS>().in(), gps);
  round_trip(data.in(), 2, gps.speed, -0.5, &DD::get_float64_value, &DD::set_float64_value);
  // 1 << 62 has only zeros in its low 32 bits, so an accessor that dropped the upper half would
  // give 0 and fail.
  round_trip(data.in(), 3, gps.timestamp, CORBA::LongLong(1) << 62, &DD::get_int64_value,
             &DD::set_int64_value);
  // The temporary _var from nested lives until the round_trip call has returned, so the borrowed
  // pointer stays good for the whole check.
  round_trip(nested(data.in(), 0).in(), 2, gps.pos.alt, CORBA::Long(8), &DD::get_int32_value,
             &DD::set_int32_value);
  round_trip(nested(data.in(), 1).in(), 3, gps.att.heading, -0.25f, &DD::get_float32_value,
             &DD::set_float32_value);

  Messenger::Monitor monitor = monitor_sample();
  data = get_dynamic_data_adapter<Messenger::Monitor, Messenger::Monitor>(
      type_of<Messenger::Monitor>().in(), monitor);
  round_trip(data.in(), 0, monitor.code, CORBA::Long(12), &DD::get_int32_value,
             &DD::set_int32_value);
  round_trip(data.in(), 1, monitor.timestamp, CORBA::LongLong(7), &DD::get_int64_value,
             &DD::set_int64_value);
}

TEST(DynamicData, ItemCountsAndMemberIds) {
  Messenger::Position_EGI egi = egi_sample();
  Messenger::Position_GPS gps = gps_sample();
  Messenger::Monitor monitor = monitor_sample();
  Messenger::acc_t acc{};
  Messenger::speed_t speed{};
  struct Case {
    DDS::DynamicData_var data;
    CORBA::ULong count;
  };
  // The row order matters: cases[4] is taken below as the Position_EGI adapter, so a row added
  // before it would shift the name lookups onto another struct.
  const Case cases[] = {
      {get_dynamic_data_adapter<Messenger::pos_t, Messenger::pos_t>(
           type_of<Messenger::pos_t>().in(), egi.pos),
       3},
      {get_dynamic_data_adapter<Messenger::att_t, Messenger::att_t>(
           type_of<Messenger::att_t>().in(), egi.att),
       4},
      {get_dynamic_data_adapter<Messenger::acc_t, Messenger::acc_t>(
           type_of<Messenger::acc_t>().in(), acc),
       3},
      {get_dynamic_data_adapter<Messenger::speed_t, Messenger::speed_t>(
           type_of<Messenger::speed_t>().in(), speed),
       3},
      {get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
           type_of<Messenger::Position_EGI>().in(), egi),
       6},
      {get_dynamic_data_adapter<Messenger::Position_GPS, Messenger::Position_GPS>(
           type_of<Messenger::Position_GPS>().in(), gps),
       4},
      {get_dynamic_data_adapter<Messenger::Monitor, Messenger::Monitor>(
           type_of<Messenger::Monitor>().in(), monitor),
       2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.data->get_item_count(), c.count);
    // The last valid index is count - 1 and its id is the same number; the index after it gives
    // the invalid id. For Position_EGI, index 5 gives 5 and index 6 gives MEMBER_ID_INVALID.
    EXPECT_EQ(c.data->get_member_id_at_index(c.count - 1), c.count - 1);
    EXPECT_EQ(c.data->get_member_id_at_index(c.count), DDS::MEMBER_ID_INVALID);
  }
  DD* egi_data = cases[4].data.in();
  EXPECT_EQ(egi_data->get_member_id_by_name("timestamp"), 5u);
  EXPECT_EQ(egi_data->get_member_id_by_name("speed_NED"), 3u);
  // Lookup by name knows only the struct's direct members. A dotted path into a nested struct is
  // not resolved; reaching lat takes the nested adapter of pos.
  EXPECT_EQ(egi_data->get_member_id_by_name("pos.lat"), DDS::MEMBER_ID_INVALID);
  DDS::MemberDescriptor_var descriptor;
  ASSERT_EQ(egi_data->get_descriptor(descriptor, 5), DDS::RETCODE_OK);
  EXPECT_TRUE(descriptor->is_key());
  EXPECT_EQ(egi_data->get_descriptor(descriptor, 6), DDS::RETCODE_BAD_PARAMETER);
  DDS::DynamicType_var type = egi_data->type();
  EXPECT_EQ(type.in(), type_of<Messenger::Position_EGI>().in());
}

TEST(DynamicData, UnknownIdsAndWrongKindsAreRefusedAndChangeNothing) {
  Messenger::Position_EGI egi = egi_sample();
  const Messenger::Position_EGI before = egi;
  DDS::DynamicData_var data =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type_of<Messenger::Position_EGI>().in(), egi);
  // This is offered below to speed_NED, whose struct has the same three doubles. It must still be
  // refused, because set_complex_value goes by the struct type and not by the layout.
  Messenger::acc_t acc{};
  DDS::DynamicData_var acc_data = get_dynamic_data_adapter<Messenger::acc_t, Messenger::acc_t>(
      type_of<Messenger::acc_t>().in(), acc);
  // 77 marks the output variables, so that a getter which fails but still writes shows up after
  // the loop. The uint64 row reads into i64 through a cast for the same reason: a wrongly accepted
  // read of equal width would change it.
  CORBA::LongLong i64 = 77;
  CORBA::Long i32 = 77;
  CORBA::Float f32 = 77;
  CORBA::Double f64 = 77;
  char* text = nullptr;
  DDS::Int64Seq values;
  DDS::DynamicData_var complex;
  struct Case {
    const char* what;
    DDS::ReturnCode_t rc;
  };
  // The calls run while the array is being filled, from top to bottom and on one adapter. The loop
  // then only compares the stored codes, and the checks after it cover the side effects of the
  // whole table together.
  const Case cases[] = {
      {"int64 id 6", data->get_int64_value(i64, 6)},
      {"int64 id 99", data->get_int64_value(i64, 99)},
      {"int32 of the int64", data->get_int32_value(i32, 5)},
      {"uint64 of the int64",
       data->get_uint64_value(*reinterpret_cast<CORBA::ULongLong*>(&i64), 5)},
      {"float32 of the float64", data->get_float32_value(f32, 2)},
      {"float64 of a struct", data->get_float64_value(f64, 0)},
      {"string", data->get_string_value(text, 5)},
      {"sequence", data->get_int64_values(values, 5)},
      {"complex of a scalar", data->get_complex_value(complex, 2)},
      {"complex id 6", data->get_complex_value(complex, 6)},
      {"set int32 on the int64", data->set_int32_value(5, 1)},
      {"set float64 id 6", data->set_float64_value(6, 1.0)},
      {"set sequence", data->set_int64_values(5, values)},
      {"set complex of nil", data->set_complex_value(0, nullptr)},
      {"set complex of another struct", data->set_complex_value(3, acc_data.in())},
      {"set complex on a scalar", data->set_complex_value(2, acc_data.in())},
      {"clear id 6", data->clear_value(6)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rc, DDS::RETCODE_BAD_PARAMETER) << c.what;
  }
  EXPECT_EQ(i64, 77);
  EXPECT_EQ(i32, 77);
  EXPECT_EQ(f32, 77);
  EXPECT_EQ(f64, 77);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(complex.in(), nullptr);
  EXPECT_EQ(egi, before);

  // These operations are not offered at all, whatever the id: member 0 exists, yet the answer is
  // UNSUPPORTED and not BAD_PARAMETER. loan_value has no return code and reports the same with a
  // null pointer.
  EXPECT_EQ(data->set_descriptor(0, nullptr), DDS::RETCODE_UNSUPPORTED);
  EXPECT_EQ(data->loan_value(0), nullptr);
  EXPECT_EQ(data->return_loaned_value(nullptr), DDS::RETCODE_UNSUPPORTED);
}

// A type that does not describe the struct lets no accessor copy a value of
// another width into or out of the sample.
TEST(DynamicData, AdapterOverTheWrongTypeMovesNoBytes) {
  Messenger::Position_EGI egi = egi_sample();
  DDS::DynamicData_var data =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type_of<Messenger::Monitor>().in(), egi);
  CORBA::Long code = 5;
  CORBA::LongLong timestamp = 5;
  // Monitor's type calls member 0 an int32 and member 1 an int64, so by the type alone these calls
  // would be allowed. The refusal must come from the struct's real members, which are pos and att
  // at those ids.
  EXPECT_EQ(data->get_int32_value(code, 0), DDS::RETCODE_BAD_PARAMETER);  // pos in the struct
  EXPECT_EQ(data->set_int32_value(0, 1), DDS::RETCODE_BAD_PARAMETER);
  EXPECT_EQ(data->get_int64_value(timestamp, 1), DDS::RETCODE_BAD_PARAMETER);  // att
  EXPECT_EQ(code, 5);
  EXPECT_EQ(timestamp, 5);
  EXPECT_EQ(egi, egi_sample());
}

TEST(DynamicData, ReadOnlyAdaptersRefuseEveryWrite) {
  const Messenger::Position_EGI egi = egi_sample();
  // The template arguments are the same as for a writable adapter. Only the const of egi makes
  // this one read-only, so removing it would turn the test around.
  DDS::DynamicData_var data =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type_of<Messenger::Position_EGI>().in(), egi);
  Messenger::att_t att{};
  DDS::DynamicData_var att_data = get_dynamic_data_adapter<Messenger::att_t, Messenger::att_t>(
      type_of<Messenger::att_t>().in(), att);
  DDS::Float64Seq values;
  // The ids cover a struct member, a double, the int64 key and an id that does not exist. Id 99
  // must also give ILLEGAL_OPERATION, where a writable adapter gives BAD_PARAMETER: the read-only
  // refusal comes before any look at id or kind.
  for (DDS::MemberId id : {0u, 2u, 5u, 99u}) {
    const DDS::ReturnCode_t codes[] = {
        data->set_int32_value(id, 1),         data->set_uint32_value(id, 1),
        data->set_int8_value(id, 1),          data->set_uint8_value(id, 1),
        data->set_int16_value(id, 1),         data->set_uint16_value(id, 1),
        data->set_int64_value(id, 1),         data->set_uint64_value(id, 1),
        data->set_float32_value(id, 1),       data->set_float64_value(id, 1),
        data->set_float128_value(id, 1),      data->set_char8_value(id, 'x'),
        data->set_char16_value(id, L'x'),     data->set_byte_value(id, 1),
        data->set_boolean_value(id, true),    data->set_string_value(id, "x"),
        data->set_wstring_value(id, L"x"),    data->set_complex_value(id, att_data.in()),
        data->set_float64_values(id, values), data->clear_value(id),
    };
    for (DDS::ReturnCode_t rc : codes) {
      EXPECT_EQ(rc, DDS::RETCODE_ILLEGAL_OPERATION) << "member " << id;
    }
  }
  EXPECT_EQ(data->clear_all_values(), DDS::RETCODE_ILLEGAL_OPERATION);
  EXPECT_EQ(data->clear_nonkey_values(), DDS::RETCODE_ILLEGAL_OPERATION);
  EXPECT_EQ(egi, egi_sample());

  // Reads go on; a nested adapter keeps the read-only mode.
  CORBA::LongLong timestamp = 0;
  EXPECT_EQ(data->get_int64_value(timestamp, 5), DDS::RETCODE_OK);
  EXPECT_EQ(timestamp, egi.timestamp);
  DDS::DynamicData_var pos = nested(data.in(), 0);
  EXPECT_EQ(pos->set_float64_value(0, 3.0), DDS::RETCODE_ILLEGAL_OPERATION);
  EXPECT_EQ(pos->clear_all_values(), DDS::RETCODE_ILLEGAL_OPERATION);
  EXPECT_EQ(egi, egi_sample());
}

TEST(DynamicData, ACloneOfAReadOnlyAdapterWritesItsOwnCopy) {
  const Messenger::Position_EGI egi = egi_sample();
  DDS::DynamicData_var data =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type_of<Messenger::Position_EGI>().in(), egi);
  // Cloning a read-only adapter copies the sample, and the clone may be written. Cloning a
  // writable adapter makes no copy and shares the sample, as
  // CloneAndNestedAdaptersWorkOnTheSameSample shows.
  DDS::DynamicData_var clone = data->clone();
  ASSERT_TRUE(clone.in());
  EXPECT_TRUE(clone->equals(data.in()));
  EXPECT_EQ(clone->set_int64_value(5, 1234), DDS::RETCODE_OK);
  CORBA::LongLong read = 0;
  EXPECT_EQ(clone->get_int64_value(read, 5), DDS::RETCODE_OK);
  EXPECT_EQ(read, 1234);
  EXPECT_EQ(data->get_int64_value(read, 5), DDS::RETCODE_OK);
  EXPECT_EQ(read, egi_sample().timestamp);
  EXPECT_EQ(egi, egi_sample());
  const Messenger::Position_EGI* copy =
      get_dynamic_data_adapter_value<Messenger::Position_EGI, Messenger::Position_EGI>(clone.in());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, &egi);

  // The copy lives as long as any adapter over it: the clone's clone shares
  // it, and a nested adapter reaches it after both are gone.
  DDS::DynamicData_var again = clone->clone();
  // The extra parentheses are needed: the preprocessor would otherwise split the macro's arguments
  // at the comma between the template arguments.
  EXPECT_EQ((get_dynamic_data_adapter_value<Messenger::Position_EGI, Messenger::Position_EGI>(
                again.in())),
            copy);
  DDS::DynamicData_var pos = nested(again.in(), 0);
  // After these two lines pos is the only adapter left over the copied sample, so the write and
  // read below work only if a nested adapter keeps the whole copy alive.
  clone = DDS::DynamicData::_nil();
  again = DDS::DynamicData::_nil();
  EXPECT_EQ(pos->set_float64_value(0, -1.0), DDS::RETCODE_OK);
  double lat = 0;
  EXPECT_EQ(pos->get_float64_value(lat, 0), DDS::RETCODE_OK);
  EXPECT_EQ(lat, -1.0);
  EXPECT_EQ(egi, egi_sample());
}

TEST(DynamicData, CloneAndNestedAdaptersWorkOnTheSameSample) {
  Messenger::Position_EGI egi = egi_sample();
  DDS::DynamicData_var data =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type_of<Messenger::Position_EGI>().in(), egi);
  DDS::DynamicData_var clone = data->clone();
  ASSERT_TRUE(clone.in());
  EXPECT_NE(clone.in(), data.in());
  EXPECT_EQ(clone->set_int64_value(5, 1234), DDS::RETCODE_OK);
  CORBA::LongLong read = 0;
  // The write went through the clone and is read back through the first adapter and then in egi
  // itself, which shows that the three share one sample although clone and data are different
  // objects.
  EXPECT_EQ(data->get_int64_value(read, 5), DDS::RETCODE_OK);
  EXPECT_EQ(read, 1234);
  EXPECT_EQ(egi.timestamp, 1234);
  EXPECT_EQ((get_dynamic_data_adapter_value<Messenger::Position_EGI, Messenger::Position_EGI>(
                clone.in())),
            &egi);

  // A nested adapter lives on after its parent and still reaches the member.
  DDS::DynamicData_var pos = nested(data.in(), 0);
  // Dropping the adapters does not end the sample, since egi is a local of this test. What is
  // checked is that pos needs neither its parent nor the clone to reach egi.pos.
  data = DDS::DynamicData::_nil();
  clone = DDS::DynamicData::_nil();
  EXPECT_EQ(pos->set_float64_value(0, -1.0), DDS::RETCODE_OK);
  EXPECT_EQ(egi.pos.lat, -1.0);
  // get_complex_value releases what the holder held before.
  DDS::DynamicData_var parent =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type_of<Messenger::Position_EGI>().in(), egi);
  EXPECT_EQ(parent->get_complex_value(pos, 1), DDS::RETCODE_OK);
  EXPECT_EQ((get_dynamic_data_adapter_value<Messenger::att_t, Messenger::att_t>(pos.in())),
            &egi.att);
}

TEST(DynamicData, SetComplexValueAssignsCopiesOrLeavesTheMember) {
  Messenger::Position_GPS gps = gps_sample();
  DDS::DynamicData_var data =
      get_dynamic_data_adapter<Messenger::Position_GPS, Messenger::Position_GPS>(
          type_of<Messenger::Position_GPS>().in(), gps);
  // A const source gives a read-only adapter, which is enough here: set_complex_value only reads
  // its argument, and the writable side is data.
  const Messenger::att_t other{9, 8, 7, 6.5f};
  DDS::DynamicData_var other_data = get_dynamic_data_adapter<Messenger::att_t, Messenger::att_t>(
      type_of<Messenger::att_t>().in(), other);
  EXPECT_EQ(data->set_complex_value(1, other_data.in()), DDS::RETCODE_OK);
  EXPECT_EQ(gps.att, other);

  // own is an adapter over gps.att itself, so this assigns the member to itself. It must succeed
  // and leave the value as it was, and pos beside it must not change.
  DDS::DynamicData_var own = nested(data.in(), 1);
  EXPECT_EQ(data->set_complex_value(1, own.in()), DDS::RETCODE_OK);
  EXPECT_EQ(gps.att, other);
  EXPECT_EQ(gps.pos, gps_sample().pos);
}

TEST(DynamicData, UnwrappingKnowsExactlyItsOwnClass) {
  Messenger::acc_t acc{1, 2, 3};
  DDS::DynamicData_var acc_data = get_dynamic_data_adapter<Messenger::acc_t, Messenger::acc_t>(
      type_of<Messenger::acc_t>().in(), acc);
  EXPECT_EQ((get_dynamic_data_adapter_value<Messenger::acc_t, Messenger::acc_t>(acc_data.in())),
            &acc);
  // speed_t has the same layout as acc_t, yet unwrapping as speed_t gives null. A caller can
  // therefore use the result to tell whether an adapter is over the struct it expects, and has to
  // check for null.
  EXPECT_EQ((get_dynamic_data_adapter_value<Messenger::speed_t, Messenger::speed_t>(acc_data.in())),
            nullptr);
  EXPECT_EQ((get_dynamic_data_adapter_value<Messenger::acc_t, Messenger::acc_t>(nullptr)), nullptr);

  // Without a type there is no adapter. The const monitor and the writable acc take the read-only
  // and the writable way of making one, and both must return null.
  const Messenger::Monitor monitor{};
  EXPECT_EQ((get_dynamic_data_adapter<Messenger::Monitor, Messenger::Monitor>(nullptr, monitor)),
            nullptr);
  EXPECT_EQ((get_dynamic_data_adapter<Messenger::acc_t, Messenger::acc_t>(nullptr, acc)), nullptr);
}

TEST(DynamicData, CopyAndEqualsGoMemberByMember) {
  const Messenger::Position_EGI source = egi_sample();
  Messenger::Position_EGI target{};
  DDS::DynamicType_var type = type_of<Messenger::Position_EGI>();
  DDS::DynamicData_var from =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(type.in(), source);
  DDS::DynamicData_var to =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(type.in(), target);
  // target starts zeroed while source is filled, so the adapters must differ here; otherwise the
  // equality after the copy would prove nothing. copy takes the destination first.
  EXPECT_FALSE(to->equals(from.in()));
  EXPECT_EQ(copy(to.in(), from.in()), DDS::RETCODE_OK);
  EXPECT_EQ(target, source);
  EXPECT_TRUE(to->equals(from.in()));
  EXPECT_TRUE(from->equals(to.in()));

  // NaN compares unequal to every value, so one changed member of a nested struct is enough to
  // make the two samples differ.
  target.att.heading = std::nanf("");
  EXPECT_FALSE(to->equals(from.in()));
  EXPECT_EQ(copy(from.in(), to.in()), DDS::RETCODE_ILLEGAL_OPERATION);  // into a read-only one

  Messenger::Monitor monitor{};
  DDS::DynamicData_var other = get_dynamic_data_adapter<Messenger::Monitor, Messenger::Monitor>(
      type_of<Messenger::Monitor>().in(), monitor);
  // Here the destination is writable, so the refusal comes from the two struct types being
  // different. A null on either side gives the same code.
  EXPECT_EQ(copy(other.in(), from.in()), DDS::RETCODE_BAD_PARAMETER);
  EXPECT_FALSE(other->equals(from.in()));
  EXPECT_EQ(copy(nullptr, from.in()), DDS::RETCODE_BAD_PARAMETER);
  EXPECT_EQ(copy(to.in(), nullptr), DDS::RETCODE_BAD_PARAMETER);
}

TEST(DynamicData, ClearingSetsMembersToZero) {
  Messenger::Position_EGI egi = egi_sample();
  DDS::DynamicData_var data =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type_of<Messenger::Position_EGI>().in(), egi);
  // timestamp is the struct's only key, so it alone keeps its value and the other five members
  // become zero, the nested structs included.
  EXPECT_EQ(data->clear_nonkey_values(), DDS::RETCODE_OK);
  Messenger::Position_EGI expected{};
  expected.timestamp = egi_sample().timestamp;
  EXPECT_EQ(egi, expected);
  // clear_value on a single id does clear the key, unlike clear_nonkey_values, and after it
  // nothing of the sample is left.
  EXPECT_EQ(data->clear_value(5), DDS::RETCODE_OK);
  EXPECT_EQ(egi, Messenger::Position_EGI{});
  // The sample is filled again because it is all zero by now, and clear_all_values would otherwise
  // pass without doing anything.
  egi = egi_sample();
  EXPECT_EQ(data->clear_all_values(), DDS::RETCODE_OK);
  EXPECT_EQ(egi, Messenger::Position_EGI{});
}

TEST(DynamicData, SimpleValuesAsFilterValues) {
  Messenger::Position_EGI egi = egi_sample();
  DDS::DynamicData_var data =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type_of<Messenger::Position_EGI>().in(), egi);
  // get_simple_value is called through DynamicDataBase and not through the DDS::DynamicData
  // interface, hence the cast. The ASSERT stops the test before a null base is used.
  auto* base = dynamic_cast<DynamicDataBase*>(data.in());
  ASSERT_TRUE(base);
  Value value(0);
  EXPECT_EQ(base->get_simple_value(value, 5), DDS::RETCODE_OK);
  EXPECT_EQ(value.type(), Value::VAL_I64);
  EXPECT_EQ(value.as_int64(), egi.timestamp);
  EXPECT_EQ(base->get_simple_value(value, 2), DDS::RETCODE_OK);
  EXPECT_EQ(value.as_double(), egi.speed);
  // Two failures are kept apart: member 0 exists but is a struct, which a filter value cannot
  // hold, while id 6 does not exist.
  EXPECT_EQ(base->get_simple_value(value, 0), DDS::RETCODE_UNSUPPORTED);
  EXPECT_EQ(base->get_simple_value(value, 6), DDS::RETCODE_BAD_PARAMETER);
  DDS::DynamicData_var att = nested(data.in(), 1);
  EXPECT_EQ(dynamic_cast<DynamicDataBase*>(att.in())->get_simple_value(value, 0), DDS::RETCODE_OK);
  // The 16-bit pitch comes back widened to VAL_INT, so code that switches on the value's type must
  // not expect a separate 16-bit kind.
  EXPECT_EQ(value.type(), Value::VAL_INT);
  EXPECT_EQ(value.as_int(), 1);
}

// serialize and serialized_size give exactly the generated serializers'
// bytes for each form; nested structs have no key-only form.
TEST(DynamicData, SerializeGivesTheGeneratedSerializersBytes) {
  const Messenger::Position_EGI egi = egi_sample();
  const Messenger::Monitor monitor = monitor_sample();
  DDS::DynamicData_var egi_data =
      get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type_of<Messenger::Position_EGI>().in(), egi);
  DDS::DynamicData_var monitor_data =
      get_dynamic_data_adapter<Messenger::Monitor, Messenger::Monitor>(
          type_of<Messenger::Monitor>().in(), monitor);
  DDS::DynamicData_var pos_data = get_dynamic_data_adapter<Messenger::pos_t, Messenger::pos_t>(
      type_of<Messenger::pos_t>().in(), egi.pos);
  // data is borrowed from the _vars above, which must stay in scope while the table is used.
  // expected is a function because the right bytes depend on the encoding, which is only chosen in
  // the loop.
  struct Case {
    DynamicDataBase* data;
    Sample::Extent extent;
    std::function<std::vector<unsigned char>(const Encoding&)> expected;
  };
  auto* egi_base = dynamic_cast<DynamicDataBase*>(egi_data.in());
  auto* monitor_base = dynamic_cast<DynamicDataBase*>(monitor_data.in());
  auto* pos_base = dynamic_cast<DynamicDataBase*>(pos_data.in());
  const Case cases[] = {
      {egi_base, Sample::Full, [&](const Encoding& e) { return encode(egi, e); }},
      {egi_base, Sample::KeyOnly,
       [&](const Encoding& e) { return encode(KeyOnly<const Messenger::Position_EGI>(egi), e); }},
      {egi_base, Sample::NestedKeyOnly,
       [&](const Encoding& e) {
         return encode(NestedKeyOnly<const Messenger::Position_EGI>(egi), e);
       }},
      {monitor_base, Sample::Full, [&](const Encoding& e) { return encode(monitor, e); }},
      {monitor_base, Sample::KeyOnly,
       [&](const Encoding& e) { return encode(KeyOnly<const Messenger::Monitor>(monitor), e); }},
      {pos_base, Sample::Full, [&](const Encoding& e) { return encode(egi.pos, e); }},
      {pos_base, Sample::NestedKeyOnly,
       [&](const Encoding& e) {
         return encode(NestedKeyOnly<const Messenger::pos_t>(egi.pos), e);
       }},
  };
  // The second encoding uses the byte order that is not the machine's own, so the swapping path is
  // compared too and not just a plain copy.
  for (const Encoding& encoding :
       {Encoding(Encoding::KIND_XCDR2), Encoding(Encoding::KIND_XCDR1, ENDIAN_NONNATIVE),
        Encoding(Encoding::KIND_UNALIGNED_CDR)}) {
    for (const Case& c : cases) {
      const std::vector<unsigned char> expected = c.expected(encoding);
      ASSERT_FALSE(expected.empty());
      // serialized_size adds to the size it is given. 8 is a multiple of the largest alignment, so
      // the padding is the same as from 0 and the result is exactly 8 more than the encoded
      // length; a start such as 3 could change the padding.
      size_t size = 8;  // a running size, aligned for every encoding
      EXPECT_TRUE(c.data->serialized_size(encoding, size, c.extent));
      EXPECT_EQ(size, 8 + expected.size());
      std::vector<unsigned char> bytes(expected.size());
      Serializer strm(bytes.data(), bytes.size(), encoding);
      EXPECT_TRUE(c.data->serialize(strm, c.extent));
      EXPECT_EQ(bytes, expected) << c.extent;
    }
    // For the refused form the odd size 3 and the one-byte buffer serve as markers: size must stay
    // 3 and the write position 0, so a refusal comes before anything is counted or written.
    size_t size = 3;
    unsigned char byte = 0;
    Serializer strm(&byte, 1, encoding);
    EXPECT_FALSE(pos_base->serialized_size(encoding, size, Sample::KeyOnly));
    EXPECT_FALSE(pos_base->serialize(strm, Sample::KeyOnly));
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(strm.wpos(), 0u);
  }
}

TEST(DynamicData, SamplesGiveAdaptersOfTheirMode) {
  Messenger::Monitor monitor = monitor_sample();
  // fixed is the same object as monitor, seen as const. That alone decides the mode: both Sample_T
  // objects are const themselves, yet the one built from monitor still hands out a writable
  // adapter.
  const Messenger::Monitor& fixed = monitor;
  DDS::DynamicType_var type = type_of<Messenger::Monitor>();
  const Sample_T<Messenger::Monitor> read_only(fixed);
  const Sample_T<Messenger::Monitor> writable(monitor);
  EXPECT_TRUE(read_only.read_only());
  EXPECT_FALSE(writable.read_only());

  DDS::DynamicData_var refused = read_only.get_dynamic_data(type.in());
  EXPECT_EQ(refused->set_int32_value(0, 5), DDS::RETCODE_ILLEGAL_OPERATION);
  DDS::DynamicData_var accepted = writable.get_dynamic_data(type.in());
  EXPECT_EQ(accepted->set_int32_value(0, 5), DDS::RETCODE_OK);
  EXPECT_EQ(monitor.code, 5);
  // A null type gives a null adapter here as well, in line with get_dynamic_data_adapter.
  EXPECT_EQ(writable.get_dynamic_data(nullptr), nullptr);
}
