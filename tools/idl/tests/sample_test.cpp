// The generator's output for its own IDL (every supported member kind)
// compiles, and its samples go through XCDR and JSON and come back equal.
#include "sampleTypeSupportImpl.h"

#include "everything_sample.h"

#include "dds/DCPS/TypeRegistry.h"

#include "dds/DCPS/JsonValueReader.h"
#include "dds/DCPS/JsonValueWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

// Encodes into a buffer of exactly the computed size and checks that the writer ends there, so a
// mismatch between sizing and writing shows in every test that uses it. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value.
template <typename T>
std::vector<unsigned char> encode(const T& value, const Encoding& encoding) {
  size_t size = 0;
  serialized_size(encoding, size, value);
  std::vector<unsigned char> bytes(size);
  Serializer strm(bytes.data(), bytes.size(), encoding);
  EXPECT_TRUE(strm << value);
  EXPECT_EQ(strm.wpos(), size);
  return bytes;
}

// True only if the read succeeds and uses up every byte. The forwarding reference lets callers
// pass a sample or a temporary KeyOnly or FlatKey wrapper around one.
template <typename T>
bool decode(const std::vector<unsigned char>& bytes, T&& value, const Encoding& encoding) {
  Serializer strm(static_cast<const void*>(bytes.data()), bytes.size(), encoding);
  return (strm >> value) && strm.rpos() == bytes.size();
}

const Encoding::Kind all_kinds[] = {Encoding::KIND_XCDR1, Encoding::KIND_XCDR2,
                                    Encoding::KIND_UNALIGNED_CDR};

}  // namespace

TEST(GeneratedSample, EveryMemberKindRoundTripsUnderEveryEncoding) {
  for (Encoding::Kind kind : all_kinds) {
    for (Endianness order : {ENDIAN_LITTLE, ENDIAN_BIG}) {
      const Encoding encoding(kind, order);
      Sample::Everything back{};
      EXPECT_TRUE(decode(encode(everything(), encoding), back, encoding)) << kind << order;
      EXPECT_EQ(back, everything()) << kind << order;
    }
  }
  // Unaligned: the widths summed, no padding, no delimiter.
  EXPECT_EQ(encode(everything(), Encoding(Encoding::KIND_UNALIGNED_CDR)).size(),
            1u + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 2 + 8 + 4 + 8 + 3 + 3 + 4 + 8 + 8);
  // The widths above add up to 79. No member varies in length, so the bound equals the actual
  // size.
  EXPECT_EQ(MarshalTraits<Sample::Everything>::serialized_size_bound(
                Encoding(Encoding::KIND_UNALIGNED_CDR)),
            SerializedSizeBound(79));
}

// Whole samples go in one block only from a start at the encoding's largest
// alignment; from any other start the size, the padding (zeros, whatever the
// buffer held) and the way back must still be right.
TEST(GeneratedSample, EveryStartOffsetSizesWritesAndReadsAlike) {
  for (Encoding::Kind kind : all_kinds) {
    for (Endianness order : {ENDIAN_LITTLE, ENDIAN_BIG}) {
      const Encoding encoding(kind, order);
      for (size_t start = 0; start <= 8; ++start) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << kind << " order " << order << " start " << start);
        // Sizing counts on from start, because padding depends on the position; end is therefore a
        // position in the buffer, not a length.
        size_t end = start;
        serialized_size(encoding, end, everything());
        // 0xEE marks bytes not yet written, which works only while the encoded sample holds no
        // such byte; keep that in mind when changing its values. The 8 spare bytes give an
        // overlong write room to show up as a wrong wpos.
        std::vector<unsigned char> bytes(end + 8, 0xEE);
        Serializer out(bytes.data(), bytes.size(), encoding);
        ASSERT_TRUE(out.skip(start));
        ASSERT_TRUE(out << everything());
        EXPECT_EQ(out.wpos(), end);
        for (size_t i = start; i < end; ++i) {
          EXPECT_NE(bytes[i], 0xEE) << "byte " << i << " left unwritten";
        }
        // The reader gets end as its limit, without the spare bytes, so reading past the sample
        // fails.
        Serializer in(static_cast<const void*>(bytes.data()), end, encoding);
        Sample::Everything back{};
        // The reader must skip the same distance as the writer, or it would expect the padding in
        // other places.
        ASSERT_TRUE(in.skip(start));
        EXPECT_TRUE(in >> back);
        EXPECT_EQ(in.rpos(), end);
        EXPECT_EQ(back, everything());
      }
    }
  }
}

TEST(GeneratedSample, NestedKeyMemberContributesAllItsMembers) {
  EXPECT_EQ(DDSTraits<Sample::Everything>::key_count(), 4u);
  for (const char* key : {"key_inner.o", "key_inner.c", "key_inner.b", "id"}) {
    EXPECT_TRUE(DDSTraits<Sample::Everything>::is_key(key)) << key;
  }
  // Only leaves count as keys, not the struct member that holds them; inner.o has the same type as
  // key_inner.o but belongs to a member that is no key.
  EXPECT_FALSE(DDSTraits<Sample::Everything>::is_key("key_inner"));
  EXPECT_FALSE(DDSTraits<Sample::Everything>::is_key("inner.o"));

  const Encoding xcdr2(Encoding::KIND_XCDR2, ENDIAN_BIG);
  const std::vector<unsigned char> key =
      encode(KeyOnly<const Sample::Everything>(everything()), xcdr2);
  // DHEADER 12, key_inner's DHEADER 3 and its three bytes, padding, id.
  const std::vector<unsigned char> expected = {0, 0,   0, 12, 0,    0,    0,    3,
                                               9, 'k', 0, 0,  0xFF, 0xFF, 0xFF, 0xB3};
  // The outer length 12 covers what follows it: 4 for the inner DHEADER, 3 for its bytes, 1 of
  // padding and 4 for id. 0xFFFFFFB3 is -77 in big-endian order.
  EXPECT_EQ(key, expected);
  Sample::Everything back{};
  ASSERT_TRUE(decode(key, KeyOnly<Sample::Everything>(back), xcdr2));
  EXPECT_EQ(back.key_inner, everything().key_inner);
  EXPECT_EQ(back.id, -77);
  // flag is true in the sample, so false here shows that the key carried no other member along.
  EXPECT_FALSE(back.flag);

  // The flat key: the same leaves without any DHEADER.
  const std::vector<unsigned char> flat =
      encode(FlatKey<const Sample::Everything>(everything()), xcdr2);
  EXPECT_EQ(flat, (std::vector<unsigned char>{9, 'k', 0, 0, 0xFF, 0xFF, 0xFF, 0xB3}));
  // Cleared so that values left by the first decode cannot satisfy the checks on the second.
  back = Sample::Everything{};
  ASSERT_TRUE(decode(flat, FlatKey<Sample::Everything>(back), xcdr2));
  EXPECT_EQ(back.key_inner, everything().key_inner);
  EXPECT_EQ(back.id, -77);
  // The key leaves are an octet, a char, a boolean and an integer; the sample's floating members
  // lie outside the key.
  EXPECT_FALSE(FlatKeyTraits<Sample::Everything>::has_floating_leaves);

  Sample::Everything_OpenDDS_KeyLessThan less;
  Sample::Everything a = everything(), b = everything();
  b.key_inner.c = 'l';
  b.id = -100;
  // The two changes pull in opposite directions: 'l' after 'k' makes b the larger, -100 below -77
  // would make it the smaller. The result is true only if key_inner decides first.
  EXPECT_TRUE(less(a, b)) << "key_inner comes before id";
  b = a;
  b.flag = false;
  EXPECT_FALSE(less(a, b));
  // Neither is less than the other, so samples that differ only in flag count as the same key.
  EXPECT_FALSE(less(b, a)) << "non-key members do not order";
}

TEST(GeneratedSample, JsonRoundTripOfEveryKind) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  JsonValueWriter<> value_writer(writer);
  ASSERT_TRUE(vwrite(value_writer, everything()));
  const std::string text = buffer.GetString();
  // An octet is written as a number and a char as a string; the search text also fixes the member
  // order and the absence of spaces.
  EXPECT_NE(text.find(R"("flag":true,"byte_value":254,"letter":"q")"), std::string::npos) << text;
  // 2^64 - 1 has more digits than a double can hold exactly, so it must be written as an integer.
  EXPECT_NE(text.find(R"("u64":18446744073709551615)"), std::string::npos) << text;

  rapidjson::StringStream stream(text.c_str());
  JsonValueReader<> value_reader(stream);
  Sample::Everything back{};
  ASSERT_TRUE(vread(value_reader, back));
  EXPECT_EQ(back, everything());
}

TEST(GeneratedSample, NestedModulesAndScopedNames) {
  EXPECT_STREQ(DDSTraits<Sample::Deeper::Leaf>::type_name(), "Sample::Deeper::Leaf");
  const Sample::Deeper::Leaf leaf{5, {1, 'x', true}};
  const Encoding xcdr1(Encoding::KIND_XCDR1);
  Sample::Deeper::Leaf back{};
  ASSERT_TRUE(decode(encode(leaf, xcdr1), back, xcdr1));
  EXPECT_EQ(back, leaf);
}

TEST(GeneratedSample, TypedInterfacesAndRegistrationOfEveryModule) {
  struct Case {
    const char* type_name;
    const char* support_id;
  };
  const Case cases[] = {
      {"Sample::Everything", "IDL:Sample/EverythingTypeSupport:1.0"},
      {"Sample::Deeper::Leaf", "IDL:Sample/Deeper/LeafTypeSupport:1.0"},
  };
  for (const Case& c : cases) {
    // The test registers nothing itself, so the lookup succeeds only if the generated code has
    // already registered both types, the nested module's included.
    OpenDDS::DCPS::TypeSupport_var support = TypeRegistry::instance().lookup(nullptr, c.type_name);
    ASSERT_NE(support.in(), nullptr) << c.type_name;
    EXPECT_STREQ(support->_interface_repository_id(), c.support_id);
    CORBA::String_var name = support->get_type_name();
    EXPECT_STREQ(name.in(), c.type_name);
  }

  Sample::Deeper::LeafTypeSupport_var leaf = new Sample::Deeper::LeafTypeSupportImpl;
  DDS::DataReader_var reader = leaf->create_datareader();
  // The reader is held through the general DataReader interface, yet must report the id of its
  // typed one.
  EXPECT_STREQ(reader->_interface_repository_id(), "IDL:Sample/Deeper/LeafDataReader:1.0");
  // Narrowing to another type's reader gives null, which leaves no reference to release. The
  // successful narrow below returns a reference of its own, which the _var releases.
  EXPECT_EQ(Sample::EverythingDataReader::_narrow(reader.in()), nullptr);
  Sample::Deeper::LeafDataReader_var typed = Sample::Deeper::LeafDataReader::_narrow(reader.in());
  EXPECT_NE(typed.in(), nullptr);
}
