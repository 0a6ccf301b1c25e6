// The reflection and the dynamic data the generator writes for every member
// kind of its own IDL: each kind reads as its filter value and through the
// accessor of its type kind.
#include "sampleTypeSupportImpl.h"

#include "everything_sample.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace OpenDDS::DCPS;

TEST(GeneratedSampleReflection, EveryKindGivesItsFilterValueInMemoryAndEncoded) {
  const Sample::Everything s = everything();
  const MetaStruct& meta = getMetaStruct<Sample::Everything>();
  struct Case {
    const char* field;
    Value value;
  };
  // The C++ type of each literal is part of the expectation: byte_value, s16 and u16 are expected
  // as int, while 4294967295 does not fit an int and is expected as long. A char is expected as a
  // string, and a float as a double.
  const Case cases[] = {
      {"flag", Value(true)},
      {"byte_value", Value(0xFE)},
      {"letter", Value("q")},
      {"s16", Value(-32768)},
      {"u16", Value(65535)},
      {"u32", Value(4294967295L)},
      {"s64", Value(std::numeric_limits<long>::min())},
      {"u64", Value(std::numeric_limits<unsigned long>::max())},
      {"f32", Value(-1.25)},
      {"inner.c", Value("i")},
      {"inner.b", Value(true)},
      {"id", Value(-77)},
  };
  // serialized_size adds to the value it is given, so size must start at zero for the buffer to
  // fit the sample.
  size_t size = 0;
  const Encoding xcdr2(Encoding::KIND_XCDR2);
  serialized_size(xcdr2, size, s);
  std::vector<unsigned char> bytes(size);
  Serializer out(bytes.data(), bytes.size(), xcdr2);
  ASSERT_TRUE(out << s);
  for (const Case& c : cases) {
    const Value in_memory = meta.getValue(&s, c.field);
    // Checked apart from equality, so that an equal number held as another kind still fails.
    EXPECT_EQ(in_memory.type(), c.value.type()) << c.field;
    EXPECT_TRUE(in_memory == c.value) << c.field;
    // Each lookup reads on from the stream's position, so each field gets a new reader that starts
    // at the sample's first byte.
    Serializer in(static_cast<const void*>(bytes.data()), bytes.size(), xcdr2);
    const Value encoded = meta.getValue(in, c.field);
    EXPECT_EQ(encoded.type(), c.value.type()) << c.field;
    EXPECT_TRUE(encoded == c.value) << c.field;
  }
  // A key member of a struct type counts each of its leaves, as the traits do.
  EXPECT_EQ(meta.numDcpsKeys(), 4u);
  // key_inner gives three leaves (o, c, b) and id one, which makes 4.
  EXPECT_EQ(meta.numDcpsKeys(), OpenDDS::DCPS::DDSTraits<Sample::Everything>::key_count());
}

TEST(GeneratedSampleReflection, EveryKindThroughItsDynamicDataAccessor) {
  // Not const, and alive for the whole test: the adapter works on s itself, so the setters below
  // change it.
  Sample::Everything s = everything();
  DDS::DynamicType_var type = getDynamicType<Sample::Everything>();
  ASSERT_TRUE(type.in());
  DDS::DynamicData_var data =
      OpenDDS::XTypes::get_dynamic_data_adapter<Sample::Everything, Sample::Everything>(type.in(),
                                                                                        s);
  const auto id = [&](const char* name) { return data->get_member_id_by_name(name); };

  // These start values all differ from the sample's, so an accessor that reports OK without
  // writing its result is caught below.
  CORBA::Boolean flag = false;
  CORBA::Octet byte = 0;
  CORBA::Char letter = 0;
  CORBA::UShort u16 = 0;
  CORBA::ULong u32 = 0;
  CORBA::ULongLong u64 = 0;
  EXPECT_EQ(data->get_boolean_value(flag, id("flag")), DDS::RETCODE_OK);
  EXPECT_EQ(data->get_byte_value(byte, id("byte_value")), DDS::RETCODE_OK);
  EXPECT_EQ(data->get_char8_value(letter, id("letter")), DDS::RETCODE_OK);
  EXPECT_EQ(data->get_uint16_value(u16, id("u16")), DDS::RETCODE_OK);
  EXPECT_EQ(data->get_uint32_value(u32, id("u32")), DDS::RETCODE_OK);
  EXPECT_EQ(data->get_uint64_value(u64, id("u64")), DDS::RETCODE_OK);
  EXPECT_EQ(flag, s.flag);
  EXPECT_EQ(byte, s.byte_value);
  EXPECT_EQ(letter, s.letter);
  EXPECT_EQ(u16, s.u16);
  EXPECT_EQ(u32, s.u32);
  EXPECT_EQ(u64, s.u64);
  // The uint8 accessor stands for another type kind than the octet member.
  CORBA::UInt8 u8 = 0;
  EXPECT_EQ(data->get_uint8_value(u8, id("byte_value")), DDS::RETCODE_BAD_PARAMETER);

  // The setters must reach s: letter goes from 'q' to 'z' and x64 from 2^63 to 5.
  EXPECT_EQ(data->set_char8_value(id("letter"), 'z'), DDS::RETCODE_OK);
  EXPECT_EQ(data->set_uint64_value(id("x64"), 5), DDS::RETCODE_OK);
  EXPECT_EQ(s.letter, 'z');
  EXPECT_EQ(s.x64, 5u);

  DDS::DynamicData_var key_inner;
  ASSERT_EQ(data->get_complex_value(key_inner, id("key_inner")), DDS::RETCODE_OK);
  // Id 2 is b, the third member after o and c. It is false in the sample, so the next check shows
  // that the nested data writes through to s as well.
  EXPECT_EQ(key_inner->set_boolean_value(2, true), DDS::RETCODE_OK);
  EXPECT_TRUE(s.key_inner.b);
  DDS::MemberDescriptor_var descriptor;
  ASSERT_EQ(data->get_descriptor(descriptor, id("key_inner")), DDS::RETCODE_OK);
  EXPECT_TRUE(descriptor->is_key());
}
