// Field reflection of every struct: names, keys, values read from memory and
// from every encoding, comparators, comparisons, copies and allocation.
#include "samples.h"
#include "reflection_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

// Relies on the null pointer that ends the array from getFieldNames; without it the loop would run
// past the end. The copies into std::string make later comparisons go by text, not by pointer.
std::vector<std::string> field_names(const MetaStruct& meta) {
  std::vector<std::string> names;
  for (const char** name = meta.getFieldNames(); *name; ++name) {
    names.push_back(*name);
  }
  return names;
}

// Wraps the gen_skip_over overload for T behind one signature, so that structs of different types
// can share a table.
template <typename T>
std::function<bool(Serializer&)> skipper() {
  // The null pointer only carries the type that selects the overload; there is no sample behind
  // it.
  return [](Serializer& strm) { return gen_skip_over(strm, static_cast<T*>(nullptr)); };
}

// Looks at the dynamic type of the first link only. A nil pointer gives false, since dynamic_cast
// of null is null. The argument may be a temporary, which lives until the calling expression ends.
template <typename Link>
bool is_link(const ComparatorBase::Ptr& link) {
  return dynamic_cast<const Link*>(link.in()) != nullptr;
}

// The tests loop over the addresses of these three objects and recognise XCDR1 by comparing with
// &xcdr1, so they have to stay separate named objects.
const Encoding xcdr2(Encoding::KIND_XCDR2);
// Has the layout of xcdr2 with the bytes of each number reversed, so reads have to swap them while
// the offsets stay the same.
const Encoding xcdr2_swapped(Encoding::KIND_XCDR2, ENDIAN_NONNATIVE);
const Encoding xcdr1(Encoding::KIND_XCDR1);

}  // namespace

TEST(Reflection, FieldNamesAndKeyCountsOfEveryStruct) {
  struct Case {
    const MetaStruct& meta;
    std::vector<std::string> names;
    size_t keys;
  };
  // The names are the direct members only: pos appears, pos.lat does not. Comparing vectors makes
  // order and count matter as well. The topic structs have one key, the structs nested in them
  // none.
  const Case cases[] = {
      {getMetaStruct<Messenger::pos_t>(), {"lat", "lon", "alt"}, 0},
      {getMetaStruct<Messenger::att_t>(), {"pitch", "roll", "yaw", "heading"}, 0},
      {getMetaStruct<Messenger::acc_t>(), {"X", "Y", "Z"}, 0},
      {getMetaStruct<Messenger::speed_t>(), {"X", "Y", "Z"}, 0},
      {getMetaStruct<Messenger::Position_EGI>(),
       {"pos", "att", "speed", "speed_NED", "acc_NED", "timestamp"},
       1},
      {getMetaStruct<Messenger::Position_GPS>(), {"pos", "att", "speed", "timestamp"}, 1},
      {getMetaStruct<Messenger::Monitor>(), {"code", "timestamp"}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(field_names(c.meta), c.names);
    EXPECT_EQ(c.meta.numDcpsKeys(), c.keys);
  }
  // Repeated calls hand out the same object. acc_t and speed_t list the same names and still have
  // separate objects.
  EXPECT_EQ(&getMetaStruct<Messenger::Monitor>(), &getMetaStruct<Messenger::Monitor>());
  EXPECT_NE(static_cast<const void*>(&getMetaStruct<Messenger::acc_t>()),
            static_cast<const void*>(&getMetaStruct<Messenger::speed_t>()));
}

// Each member of a Position_EGI, from memory and from its encodings, with
// where the encoded read leaves the serializer (XCDR2, XCDR1).
TEST(Reflection, PositionEgiValuesFromMemoryAndEveryEncoding) {
  const Messenger::Position_EGI egi = egi_sample();
  const MetaStruct& meta = getMetaStruct<Messenger::Position_EGI>();
  struct Case {
    const char* field;
    Value value;
    // Read position just behind the value, counted from the start of the buffer.
    size_t after_xcdr2, after_xcdr1;
  };
  // XCDR2 puts a 4-byte delimiter before each of these structs and aligns doubles to 4; XCDR1 has
  // no delimiter here and aligns them to 8. So pos.lat ends at 4 + 4 + 8 = 16, or at 8. att.yaw
  // ends at 38, heading is padded to 40 and ends at 44; in XCDR1 it goes from 26 over 28 to 32.
  const Case cases[] = {
      {"pos.lat", Value(1.5), 16, 8},
      {"pos.lon", Value(-2.25), 24, 16},
      {"pos.alt", Value(-7), 28, 20},
      {"att.pitch", Value(1), 34, 22},
      {"att.roll", Value(-2), 36, 24},
      {"att.yaw", Value(3), 38, 26},
      {"att.heading", Value(0.5), 44, 32},
      {"speed", Value(10.125), 52, 40},
      {"speed_NED.X", Value(11.0), 64, 48},
      {"speed_NED.Y", Value(12.0), 72, 56},
      {"speed_NED.Z", Value(13.0), 80, 64},
      {"acc_NED.X", Value(21.0), 92, 72},
      {"acc_NED.Y", Value(22.0), 100, 80},
      {"acc_NED.Z", Value(23.0), 108, 88},
      {"timestamp", Value(0x0102030405060708L), 116, 96},
  };
  for (const Case& c : cases) {
    expect_value(meta.getValue(&egi, c.field), c.value, c.field);
    for (const Encoding* encoding : {&xcdr2, &xcdr2_swapped, &xcdr1}) {
      const std::vector<unsigned char> bytes = encode(egi, *encoding);
      // A new serializer for each field, because a read walks the sample from its start and leaves
      // the position behind the value.
      Serializer strm(bytes.data(), bytes.size(), *encoding);
      expect_value(meta.getValue(strm, c.field), c.value, c.field);
      // The swapped encoding shares the XCDR2 offsets, since byte order changes no sizes.
      EXPECT_EQ(strm.rpos(), encoding == &xcdr1 ? c.after_xcdr1 : c.after_xcdr2) << c.field;
    }
  }
}

// An encoded read treats names more loosely than a read from memory, where "speed.x", "pos" and
// the empty name are errors. Code that switches between the two cannot count on the same failures.
TEST(Reflection, EncodedNamesThatEndTheWalkEarlyOrPassOverTheSample) {
  const std::vector<unsigned char> bytes = encode(egi_sample(), xcdr2);
  const MetaStruct& meta = getMetaStruct<Messenger::Position_EGI>();
  struct Case {
    const char* field;
    Value value;
    size_t after;
  };
  // "pos" ends at 28: two delimiters of 4 bytes, two doubles and an int32. There is no scalar to
  // return for it, so the value is int 0, as for the empty name.
  const Case cases[] = {
      {"", Value(0), 116},             // the whole sample, and int 0
      {"pos", Value(0), 28},           // a nested member without sub-field is consumed
      {"speed.x", Value(10.125), 52},  // a sub-field of a scalar is ignored
      {"timestamp.", Value(0x0102030405060708L), 116},
  };
  for (const Case& c : cases) {
    Serializer strm(bytes.data(), bytes.size(), xcdr2);
    expect_value(meta.getValue(strm, c.field), c.value, c.field);
    EXPECT_EQ(strm.rpos(), c.after) << c.field;
  }
  // Wrong case, a longer word that starts like a member, and a miss inside a nested struct all
  // give the same text, which names neither the field nor the struct.
  for (const char* field : {"nope", ".", "pos_x", "Speed", "pos.nope"}) {
    Serializer strm(bytes.data(), bytes.size(), xcdr2);
    EXPECT_EQ(error_of([&] { meta.getValue(strm, field); }), "Did not find field in getValue")
        << field;
  }
}

TEST(Reflection, OtherStructsReadTheirOwnKinds) {
  const Messenger::Position_GPS gps = gps_sample();
  const Messenger::Monitor monitor = monitor_sample();
  // 300 needs more than one byte and -32768 is the lowest int16_t, so a wrong width or a lost sign
  // changes the result. 1.5 is exact in float and therefore equals the double it is compared with.
  const Messenger::att_t att{-5, 300, -32768, 1.5f};
  struct Case {
    const MetaStruct& meta;
    // Untyped, so each row has to pair it with the meta object of the sample's real type.
    const void* sample;
    std::function<std::vector<unsigned char>(const Encoding&)> encoded;
    const char* field;
    Value value;
  };
  // The inner lambda keeps a reference to the sample, so the samples have to outlive the table;
  // they do, as locals declared before it.
  const auto of = [](const auto& sample) {
    return [&sample](const Encoding& encoding) { return encode(sample, encoding); };
  };
  const Case cases[] = {
      {getMetaStruct<Messenger::Position_GPS>(), &gps, of(gps), "timestamp",
       Value(0x0102030405060708L)},
      {getMetaStruct<Messenger::Position_GPS>(), &gps, of(gps), "att.roll", Value(-2)},
      {getMetaStruct<Messenger::Monitor>(), &monitor, of(monitor), "code", Value(-3)},
      {getMetaStruct<Messenger::Monitor>(), &monitor, of(monitor), "timestamp",
       Value(0x0102030405060708L)},
      {getMetaStruct<Messenger::att_t>(), &att, of(att), "pitch", Value(-5)},
      {getMetaStruct<Messenger::att_t>(), &att, of(att), "roll", Value(300)},
      {getMetaStruct<Messenger::att_t>(), &att, of(att), "yaw", Value(-32768)},
      {getMetaStruct<Messenger::att_t>(), &att, of(att), "heading", Value(1.5)},
  };
  for (const Case& c : cases) {
    expect_value(c.meta.getValue(c.sample, c.field), c.value, c.field);
    for (const Encoding* encoding : {&xcdr2, &xcdr2_swapped, &xcdr1}) {
      const std::vector<unsigned char> bytes = c.encoded(*encoding);
      Serializer strm(bytes.data(), bytes.size(), *encoding);
      expect_value(c.meta.getValue(strm, c.field), c.value, c.field);
    }
  }
}

// gen_skip_over and the empty name pass over exactly one sample, so the next
// one can be read behind it.
TEST(Reflection, SkippingPassesOverExactlyOneSample) {
  const Messenger::Position_EGI egi = egi_sample();
  const Messenger::Position_GPS gps = gps_sample();
  const Messenger::Monitor monitor = monitor_sample();
  // The nested members are copied out so that their structs are also encoded as samples of their
  // own, with their own delimiter in XCDR2.
  const Messenger::pos_t pos = egi.pos;
  const Messenger::att_t att = egi.att;
  const Messenger::acc_t acc = egi.acc_NED;
  const Messenger::speed_t speed = egi.speed_NED;
  struct Case {
    std::function<std::vector<unsigned char>(const Encoding&)> encoded;
    std::function<bool(Serializer&)> skip;
    const MetaStruct& meta;
  };
  const auto of = [](const auto& sample) {
    return [&sample](const Encoding& encoding) { return encode(sample, encoding); };
  };
  const Case cases[] = {
      {of(pos), skipper<Messenger::pos_t>(), getMetaStruct<Messenger::pos_t>()},
      {of(att), skipper<Messenger::att_t>(), getMetaStruct<Messenger::att_t>()},
      {of(acc), skipper<Messenger::acc_t>(), getMetaStruct<Messenger::acc_t>()},
      {of(speed), skipper<Messenger::speed_t>(), getMetaStruct<Messenger::speed_t>()},
      {of(egi), skipper<Messenger::Position_EGI>(), getMetaStruct<Messenger::Position_EGI>()},
      {of(gps), skipper<Messenger::Position_GPS>(), getMetaStruct<Messenger::Position_GPS>()},
      {of(monitor), skipper<Messenger::Monitor>(), getMetaStruct<Messenger::Monitor>()},
  };
  for (const Encoding* encoding : {&xcdr2, &xcdr2_swapped, &xcdr1}) {
    for (const Case& c : cases) {
      // Two samples back to back, the second started on an 8-byte boundary.
      std::vector<unsigned char> bytes = c.encoded(*encoding);
      // Length without the padding added next; both ways of skipping have to stop exactly here.
      const size_t one = bytes.size();
      // Rounds up to a multiple of 8: the 116 bytes of an XCDR2 Position_EGI become 120, its 96
      // bytes in XCDR1 stay 96. Alignment inside the second sample then matches that of a sample
      // encoded at offset 0.
      bytes.resize((one + 7) / 8 * 8);
      const size_t second = bytes.size();
      const std::vector<unsigned char> again = c.encoded(*encoding);
      bytes.insert(bytes.end(), again.begin(), again.end());

      Serializer by_skip(bytes.data(), bytes.size(), *encoding);
      EXPECT_TRUE(c.skip(by_skip));
      EXPECT_EQ(by_skip.rpos(), one);
      // Needs its own serializer, as by_skip already stands behind the first sample.
      Serializer by_name(bytes.data(), bytes.size(), *encoding);
      expect_value(c.meta.getValue(by_name, ""), Value(0), "empty name");
      EXPECT_EQ(by_name.rpos(), one);

      Serializer next(bytes.data(), bytes.size(), *encoding);
      // Goes to the padded start, not to the end of the first sample. It is an assert because a
      // read from any other position would prove nothing.
      ASSERT_TRUE(next.skip(second));
      const std::string last = field_names(c.meta).back();
      // The structs with a key end in timestamp, which holds the same value in the three samples.
      // Reading this last member walks through the whole second sample. The nested structs have no
      // such common value, so for them only the skip is checked.
      if (c.meta.numDcpsKeys() == 1) {
        expect_value(c.meta.getValue(next, last.c_str()), Value(0x0102030405060708L), last);
      }
    }
  }
}

TEST(Reflection, EveryOperationNamesTheStructThatLacksTheField) {
  const Messenger::Position_EGI egi = egi_sample();
  // Starts zeroed, so that the comparison at the end shows that the failed assign wrote nothing.
  Messenger::Position_EGI target{};
  const MetaStruct& meta = getMetaStruct<Messenger::Position_EGI>();
  const char* const egi_name = "Messenger::Position_EGI";
  struct Case {
    std::function<void()> action;
    std::string error;
  };
  // In memory, the part before the first dot selects the nested struct and the rest is looked up
  // there, so the error carries the rest and the nested struct: "pos.lat.x" is reported as "lat.x"
  // in Messenger::pos_t. compare and getRawField do not split the name and report "pos.lat" whole
  // against Position_EGI.
  const Case cases[] = {
      {[&] { meta.getValue(&egi, "pos"); }, not_found("pos", egi_name)},
      {[&] { meta.getValue(&egi, "pos.lat.x"); }, not_found("lat.x", "Messenger::pos_t")},
      {[&] { meta.getValue(&egi, "speed.x"); }, not_found("speed.x", egi_name)},
      {[&] { meta.getValue(&egi, ""); }, not_found("", egi_name)},
      {[&] { meta.getValue(&egi, "acc_NED.W"); }, not_found("W", "Messenger::acc_t")},
      {[&] { meta.getValue(&egi, "speed_NED."); }, not_found("", "Messenger::speed_t")},
      {[&] { meta.create_qc_comparator("pos"); }, not_found("pos", egi_name)},
      {[&] { meta.create_qc_comparator("att.pitchx"); }, not_found("pitchx", "Messenger::att_t")},
      {[&] { meta.compare(&egi, &egi, "pos"); }, not_found("pos", egi_name)},
      {[&] { meta.compare(&egi, &egi, "pos.lat"); }, not_found("pos.lat", egi_name)},
      {[&] { meta.getRawField(&egi, "pos.lat"); }, not_found("pos.lat", egi_name)},
      {[&] { meta.assign(&target, "code", &egi, "speed", meta); }, not_found("code", egi_name)},
      {[&] { getMetaStruct<Messenger::Monitor>().getValue(&egi, "speed"); },
       not_found("speed", "Messenger::Monitor")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_of(c.action), c.error);
  }
  EXPECT_EQ(target, Messenger::Position_EGI{});
}

TEST(Reflection, AssignCopiesMembersAcrossTypes) {
  const Messenger::Position_EGI egi = egi_sample();
  // -99 differs from the timestamp in egi, so the result shows which sample it was taken from.
  const Messenger::Monitor monitor{4, -99};
  Messenger::Position_GPS gps{};
  const MetaStruct& gps_meta = getMetaStruct<Messenger::Position_GPS>();
  // The meta object that is called describes the destination; the one passed last describes the
  // source and finds the source member.
  gps_meta.assign(&gps, "att", &egi, "att", getMetaStruct<Messenger::Position_EGI>());
  gps_meta.assign(&gps, "pos", &egi, "pos", getMetaStruct<Messenger::Position_EGI>());
  gps_meta.assign(&gps, "speed", &egi, "speed", getMetaStruct<Messenger::Position_EGI>());
  gps_meta.assign(&gps, "timestamp", &monitor, "timestamp", getMetaStruct<Messenger::Monitor>());
  EXPECT_EQ(gps.att, egi.att);
  EXPECT_EQ(gps.pos, egi.pos);
  EXPECT_EQ(gps.speed, egi.speed);
  EXPECT_EQ(gps.timestamp, -99);

  Messenger::acc_t acc{};
  // The two member names and structs may differ; both members are doubles. speed_NED.Z, 13, lands
  // in acc.Y.
  getMetaStruct<Messenger::acc_t>().assign(&acc, "Y", &egi.speed_NED, "Z",
                                           getMetaStruct<Messenger::speed_t>());
  EXPECT_EQ(acc.Y, 13);

  // The source type's own error when it lacks the field.
  EXPECT_EQ(error_of([&] {
              gps_meta.assign(&gps, "speed", &monitor, "speed",
                              getMetaStruct<Messenger::Monitor>());
            }),
            not_found("speed", "Messenger::Monitor"));
  // The failed lookup leaves the 10.125 copied earlier in place.
  EXPECT_EQ(gps.speed, egi.speed);
}

TEST(Reflection, RawFieldsAreTheMembersInPlace) {
  const Messenger::Position_EGI egi = egi_sample();
  const MetaStruct& meta = getMetaStruct<Messenger::Position_EGI>();
  // Addresses are compared, so a copy of the member would fail even with equal content.
  EXPECT_EQ(meta.getRawField(&egi, "pos"), &egi.pos);
  EXPECT_EQ(meta.getRawField(&egi, "att"), &egi.att);
  EXPECT_EQ(meta.getRawField(&egi, "speed"), &egi.speed);
  EXPECT_EQ(meta.getRawField(&egi, "speed_NED"), &egi.speed_NED);
  EXPECT_EQ(meta.getRawField(&egi, "acc_NED"), &egi.acc_NED);
  EXPECT_EQ(meta.getRawField(&egi, "timestamp"), &egi.timestamp);
  // getRawField takes no dotted path; a nested member is reached through the nested struct's own
  // meta object and address.
  const Messenger::att_t& att = egi.att;
  EXPECT_EQ(getMetaStruct<Messenger::att_t>().getRawField(&att, "heading"), &att.heading);
}

TEST(Reflection, CompareScalarsAtTheirOwnWidth) {
  const MetaStruct& egi_meta = getMetaStruct<Messenger::Position_EGI>();
  const MetaStruct& att_meta = getMetaStruct<Messenger::att_t>();
  Messenger::Position_EGI a = egi_sample(), b = egi_sample();
  EXPECT_TRUE(egi_meta.compare(&a, &b, "speed"));
  EXPECT_TRUE(egi_meta.compare(&a, &b, "timestamp"));
  b.timestamp += 1;
  EXPECT_FALSE(egi_meta.compare(&a, &b, "timestamp"));
  // The two zeros differ in their sign bit but are equal as numbers, so a bytewise comparison
  // would fail here.
  a.speed = 0.0;
  b.speed = -0.0;
  EXPECT_TRUE(egi_meta.compare(&a, &b, "speed"));
  a.speed = b.speed = std::nan("");
  // Compares the sample with itself: NaN is unequal to NaN, so a shortcut for equal addresses
  // would give the wrong answer.
  EXPECT_FALSE(egi_meta.compare(&a, &a, "speed"));

  Messenger::att_t x{1, 2, 3, 1.0f}, y = x;
  EXPECT_TRUE(att_meta.compare(&x, &y, "heading"));
  y.heading = std::nextafter(1.0f, 2.0f);  // one float step apart
  EXPECT_FALSE(att_meta.compare(&x, &y, "heading"));
  y.pitch = -1;
  EXPECT_FALSE(att_meta.compare(&x, &y, "pitch"));
  // Heading and pitch differ by now, yet yaw still compares equal: only the named member counts.
  EXPECT_TRUE(att_meta.compare(&x, &y, "yaw"));
}

TEST(Reflection, ComparatorsAreFieldAndStructLinksInChainOrder) {
  const MetaStruct& meta = getMetaStruct<Messenger::Position_EGI>();

  // A dotted name gives a StructComparator for the outer struct, whose inner link compares the
  // field within the nested struct. next() leads to the following sort criterion and is empty when
  // no second argument was given.
  const ComparatorBase::Ptr lat = meta.create_qc_comparator("pos.lat");
  const auto* pos_link =
      dynamic_cast<const StructComparator<Messenger::Position_EGI, Messenger::pos_t>*>(lat.in());
  ASSERT_TRUE(pos_link);
  EXPECT_FALSE(pos_link->next());
  // The extra parentheses keep the comma between the template arguments from splitting the macro
  // argument.
  EXPECT_TRUE((is_link<FieldComparator<Messenger::pos_t, double> >(pos_link->inner())));
  EXPECT_FALSE(pos_link->inner()->next());

  using EGI = Messenger::Position_EGI;
  // A scalar of the struct itself needs no StructComparator around it; the second template
  // argument is the member's own C++ type.
  EXPECT_TRUE((is_link<FieldComparator<EGI, double> >(meta.create_qc_comparator("speed"))));
  EXPECT_TRUE((is_link<FieldComparator<EGI, int64_t> >(meta.create_qc_comparator("timestamp"))));
  EXPECT_TRUE((
      is_link<StructComparator<EGI, Messenger::att_t> >(meta.create_qc_comparator("att.heading"))));
  EXPECT_TRUE((is_link<StructComparator<EGI, Messenger::speed_t> >(
      meta.create_qc_comparator("speed_NED.X"))));
  EXPECT_TRUE(
      (is_link<StructComparator<EGI, Messenger::acc_t> >(meta.create_qc_comparator("acc_NED.Z"))));
  EXPECT_TRUE((is_link<FieldComparator<Messenger::att_t, int16_t> >(
      getMetaStruct<Messenger::att_t>().create_qc_comparator("yaw"))));
  EXPECT_TRUE((is_link<FieldComparator<Messenger::att_t, float> >(
      getMetaStruct<Messenger::att_t>().create_qc_comparator("heading"))));

  // ORDER BY att.heading, acc_NED.Z, timestamp: built from the last entry on.
  ComparatorBase::Ptr chain = meta.create_qc_comparator("timestamp");
  // The chain so far becomes the tail of the new link, so the criterion added last is compared
  // first. Building in reading order would reverse the priorities.
  chain = meta.create_qc_comparator("acc_NED.Z", chain);
  chain = meta.create_qc_comparator("att.heading", chain);
  EXPECT_TRUE(chain->next());
  std::vector<Messenger::Position_EGI> samples;
  // Repeated headings and Z values produce ties, which force the comparison on to the next link.
  const float headings[] = {2.0f, 1.0f, 2.0f, 1.0f, 2.0f};
  const double zs[] = {5, 5, -1, 5, -1};
  for (int i = 0; i < 5; ++i) {
    Messenger::Position_EGI s = egi_sample();
    s.att.heading = headings[i];
    s.acc_NED.Z = zs[i];
    // Runs from 10 down to 6 and so identifies each sample in the sorted result.
    s.timestamp = 10 - i;
    samples.push_back(s);
  }
  // less has to be a strict weak ordering for std::sort, so it must give false both ways for
  // samples that tie on the whole chain.
  std::sort(samples.begin(), samples.end(),
            [&](const auto& l, const auto& r) { return chain->less(&l, &r); });
  std::vector<int64_t> order;
  for (const auto& s : samples) {
    order.push_back(s.timestamp);
  }
  // Heading 1 comes first with timestamps 9 and 7; both have Z 5, so timestamp decides: 7, 9. Of
  // heading 2, Z -1 gives 6, 8 and Z 5 gives 10 last.
  EXPECT_EQ(order, (std::vector<int64_t>{7, 9, 6, 8, 10}));
}

TEST(Reflection, AllocateGivesZeroedSamplesThatDeallocateFrees) {
  const MetaStruct& meta = getMetaStruct<Messenger::Monitor>();
  // allocate returns an untyped pointer: the caller casts it to the struct of the meta object and
  // gives it back to the same meta object.
  auto* monitor = static_cast<Messenger::Monitor*>(meta.allocate());
  ASSERT_TRUE(monitor);
  EXPECT_EQ(monitor->code, 0);
  EXPECT_EQ(monitor->timestamp, 0);
  meta.deallocate(monitor);
  // A null pointer has to be accepted, as with delete.
  meta.deallocate(nullptr);

  const MetaStruct& egi_meta = getMetaStruct<Messenger::Position_EGI>();
  auto* egi = static_cast<Messenger::Position_EGI*>(egi_meta.allocate());
  EXPECT_EQ(*egi, Messenger::Position_EGI{});
  egi_meta.deallocate(egi);
}

// An encoded sample cut at every length: each read either succeeds on what
// is there or throws, and never reads past the buffer (the copy is exactly
// as long as the cut, so the address sanitizer sees any overrun).
TEST(Reflection, TruncatedSamplesFailCleanlyAtEveryLength) {
  const MetaStruct& meta = getMetaStruct<Messenger::Position_EGI>();
  // Covers the whole-sample skip, nested members at the start, middle and end, plain scalars, and
  // a name that is never found.
  const char* const fields[] = {"",          "pos.lat",   "att.heading", "speed",
                                "acc_NED.Z", "timestamp", "nope"};
  for (const Encoding* encoding : {&xcdr2, &xcdr1}) {
    const std::vector<unsigned char> whole = encode(egi_sample(), *encoding);
    for (size_t length = 0; length < whole.size(); ++length) {
      for (const char* field : fields) {
        const std::vector<unsigned char> cut(whole.begin(), whole.begin() + length);
        Serializer strm(cut.data(), cut.size(), *encoding);
        // Both outcomes are allowed: "pos.lat" needs just the first 16 bytes in XCDR2, so a cut
        // sample can still give a value. An exception of another type would escape and fail the
        // test.
        try {
          meta.getValue(strm, field);
        } catch (const std::runtime_error&) {
        }
        // Has to hold after a failed read too.
        EXPECT_LE(strm.rpos(), length);
      }
    }
  }

  struct Case {
    size_t length;
    const char* field;
    std::string error;
  };
  // The error depends on where the cut falls in the XCDR2 layout. At 6 it splits the delimiter of
  // pos, at bytes 4 to 8. At 10 it splits lat, at 8 to 16, which is reported as deserialized when
  // asked for and as skipped when alt is wanted. At 30 it splits the delimiter of att, at 28 to
  // 32, and at 95 it splits acc_NED.Y, at 92 to 100.
  const Case cases[] = {
      {0, "timestamp", "Unable to reader delimiter in getValue"},
      {6, "pos.lat", "Unable to reader delimiter in getValue"},
      {10, "pos.lat", "Field 'lat' could not be deserialized"},
      {10, "pos.alt", "Field 'lat' could not be skipped"},
      {30, "att.heading", "Unable to reader delimiter in getValue"},
      {95, "timestamp", "Field 'Y' could not be skipped"},  // ends inside acc_NED
      {112, "timestamp", "Field 'timestamp' could not be deserialized"},
      {115, "", "Field 'timestamp' could not be skipped"},
  };
  const std::vector<unsigned char> whole = encode(egi_sample(), xcdr2);
  for (const Case& c : cases) {
    const std::vector<unsigned char> cut(whole.begin(), whole.begin() + c.length);
    Serializer strm(cut.data(), cut.size(), xcdr2);
    EXPECT_EQ(error_of([&] { meta.getValue(strm, c.field); }), c.error)
        << c.length << " " << c.field;
  }
  // 60 bytes end inside speed_NED.X, which takes bytes 56 to 64. The error gives the nested
  // member's name without its path.
  const std::vector<unsigned char> cut(whole.begin(), whole.begin() + 60);
  Serializer strm(cut.data(), cut.size(), xcdr2);
  EXPECT_EQ(error_of([&] { gen_skip_over(strm, static_cast<Messenger::Position_EGI*>(nullptr)); }),
            "Field 'X' could not be skipped");
}
