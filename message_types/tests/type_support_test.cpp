// The type-support classes: conversions to JSON text and bytes, entity
// creation, what they answer from the traits and the type objects, and the
// registry they register in.
#include "samples.h"

#include "dds/DCPS/TypeRegistry.h"

#include <ace/Malloc_Allocator.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using OpenDDS::DCPS::RepresentationFormat_var;

// Fixture that gives a test one Position_EGI support, the same object seen through the untyped
// interface, and its JSON format. The members are initialised in the order they stand, and the
// second and third are made from the ones above them, so reordering them would read a handle that
// is not set yet.
class TypeSupportObject : public ::testing::Test {
 protected:
  Messenger::Position_EGITypeSupport_var support = new Messenger::Position_EGITypeSupportImpl;
  // Both handles release a reference when the fixture dies. Without the extra count from
  // _duplicate, the single reference made by new would be released twice.
  OpenDDS::DCPS::TypeSupport_var untyped = OpenDDS::DCPS::TypeSupport::_duplicate(support.in());
  RepresentationFormat_var json = untyped->make_format(OpenDDS::DCPS::JSON_DATA_REPRESENTATION);
};

// The exact text expected for egi_sample(), including member order and the form of the numbers:
// 11.0 keeps its decimal, while an integer such as -7 has none. The timestamp needs integer
// handling throughout. It lies between 2^56 and 2^57, where doubles are 16 apart, and it leaves 8
// when divided by 16, so a detour through double would change it.
const char* const egi_json =
    R"({"pos":{"lat":1.5,"lon":-2.25,"alt":-7},"att":{"pitch":1,"roll":-2,"yaw":3,"heading":0.5},)"
    R"("speed":10.125,"speed_NED":{"X":11.0,"Y":12.0,"Z":13.0},"acc_NED":{"X":21.0,"Y":22.0,"Z":23.0},)"
    R"("timestamp":72623859790382856})";

// JSON is the one representation of the five tried here that yields a format object. The others
// give nil, which callers have to test for before they use the result.
TEST_F(TypeSupportObject, FormatsOfEachRepresentation) {
  ASSERT_TRUE(json.in());
  EXPECT_TRUE(json->_is_a("IDL:OpenDDS/DCPS/JsonRepresentationFormat:1.0"));
  for (DDS::DataRepresentationId_t other :
       {DDS::XCDR_DATA_REPRESENTATION, DDS::XCDR2_DATA_REPRESENTATION, DDS::XML_DATA_REPRESENTATION,
        OpenDDS::DCPS::UNALIGNED_CDR_DATA_REPRESENTATION}) {
    RepresentationFormat_var format = untyped->make_format(other);
    EXPECT_EQ(format.in(), nullptr) << other;
  }
}

/// A format of a representation other than JSON.
class OtherFormat : public OpenDDS::DCPS::LocalObject<OpenDDS::DCPS::RepresentationFormat> {};

// A null format and a format of a foreign class are refused in the same way. In both cases the
// output is an empty string, not null.
TEST_F(TypeSupportObject, EncodeToStringOnlyForJson) {
  RepresentationFormat_var other = new OtherFormat;
  struct Case {
    OpenDDS::DCPS::RepresentationFormat* format;
    DDS::ReturnCode_t code;
    const char* text;
  };
  // The rows borrow their format pointers. The owners are the fixture's json and the local other,
  // and both outlive the loop.
  const Case cases[] = {
      {json.in(), DDS::RETCODE_OK, egi_json},
      {nullptr, DDS::RETCODE_UNSUPPORTED, ""},
      {other.in(), DDS::RETCODE_UNSUPPORTED, ""},
  };
  for (const Case& c : cases) {
    CORBA::String_var text;
    EXPECT_EQ(support->encode_to_string(egi_sample(), text.out(), c.format), c.code);
    ASSERT_NE(text.in(), nullptr);
    EXPECT_STREQ(text.in(), c.text);
  }
}

// JSON has no number for NaN, so writing the value fails although the format is right. The two
// calls leave different results behind: the text becomes null, whereas the bytes become a valid
// sequence of length 0. An unsupported format differs again, since it gives an empty string for
// the text.
TEST_F(TypeSupportObject, ValueWriterFailureGivesErrorAndNoText) {
  Messenger::Position_EGI sample = egi_sample();
  sample.speed = std::numeric_limits<double>::quiet_NaN();
  // Starts with a value so that the null below shows the old string is gone after the failure.
  CORBA::String_var text = "before";
  EXPECT_EQ(support->encode_to_string(sample, text.out(), json.in()), DDS::RETCODE_ERROR);
  EXPECT_EQ(text.in(), nullptr);

  DDS::OctetSeq_var bytes;
  EXPECT_EQ(support->encode_to_bytes(sample, bytes.out(), json.in()), DDS::RETCODE_ERROR);
  ASSERT_NE(bytes.ptr(), nullptr);
  EXPECT_EQ(bytes->length(), 0u);
}

// Encodes to bytes, compares them with the text, and decodes them back to an equal sample.
TEST_F(TypeSupportObject, BytesAreTheTextWithoutNulAndDecodeBack) {
  DDS::OctetSeq_var bytes;
  ASSERT_EQ(support->encode_to_bytes(egi_sample(), bytes.out(), json.in()), DDS::RETCODE_OK);
  // Equality with strlen means no terminating NUL is counted. It is an ASSERT because the memcmp
  // below reads that many bytes from both sides and would run past the end of egi_json if the
  // sequence were longer.
  ASSERT_EQ(bytes->length(), std::strlen(egi_json));
  EXPECT_EQ(std::memcmp(bytes->get_buffer(), egi_json, bytes->length()), 0);

  Messenger::Position_EGI decoded{};
  EXPECT_EQ(support->decode_from_bytes(bytes.in(), decoded, json.in()), DDS::RETCODE_OK);
  EXPECT_TRUE(decoded == egi_sample());

  DDS::OctetSeq_var unsupported;
  EXPECT_EQ(support->encode_to_bytes(egi_sample(), unsupported.out(), nullptr),
            DDS::RETCODE_UNSUPPORTED);
  ASSERT_NE(unsupported.ptr(), nullptr);
  EXPECT_EQ(unsupported->length(), 0u);
}

// A byte sequence carries its own length, but the decoder stops at the first NUL. The word after
// it is not JSON and would make the call fail if it were read.
TEST_F(TypeSupportObject, NulInsideTheBytesEndsTheText) {
  // The NUL is appended as a character of its own, because a std::string built from a literal ends
  // at the first NUL. The result is 24 bytes of JSON, 1 NUL and 7 bytes of garbage, 32 in all.
  const std::string text = std::string(R"({"code":4,"timestamp":9})") + '\0' + "garbage";
  DDS::OctetSeq bytes(static_cast<CORBA::ULong>(text.size()));
  // The constructor argument sets just the maximum. The length is still 0 until this call, and the
  // copied bytes would not count as content without it.
  bytes.length(static_cast<CORBA::ULong>(text.size()));
  std::memcpy(bytes.get_buffer(), text.data(), text.size());
  Messenger::MonitorTypeSupport_var monitor_support = new Messenger::MonitorTypeSupportImpl;
  Messenger::Monitor decoded{};
  EXPECT_EQ(monitor_support->decode_from_bytes(bytes, decoded, json.in()), DDS::RETCODE_OK);
  EXPECT_EQ(decoded.code, 4);
  EXPECT_EQ(decoded.timestamp, 9);
}

// Decoding with no format is refused, yet it still overwrites the caller's sample with zeros. The
// sample starts out filled so that this is visible.
TEST_F(TypeSupportObject, UnsupportedFormatLeavesAnAllZeroSample) {
  const Messenger::Position_EGI zero{};
  Messenger::Position_EGI sample = egi_sample();
  EXPECT_EQ(support->decode_from_string(egi_json, sample, nullptr), DDS::RETCODE_UNSUPPORTED);
  EXPECT_TRUE(sample == zero);

  // Filled again because the first call has already zeroed it, and the second check would
  // otherwise pass without the call doing anything.
  sample = egi_sample();
  DDS::OctetSeq bytes;
  EXPECT_EQ(support->decode_from_bytes(bytes, sample, nullptr), DDS::RETCODE_UNSUPPORTED);
  EXPECT_TRUE(sample == zero);
}

// Decoding clears the sample first and then stores members as it meets them in the text. Here
// speed is stored as 4.5, then the string given for timestamp is rejected. The members that the
// text never mentions are zero instead of keeping their earlier values, so after RETCODE_ERROR the
// sample is neither the old one nor a complete new one.
TEST_F(TypeSupportObject, RejectedTextKeepsWhatWasReadBeforeIt) {
  Messenger::Position_EGI sample = egi_sample();
  EXPECT_EQ(support->decode_from_string(R"({"speed":4.5,"timestamp":"late"})", sample, json.in()),
            DDS::RETCODE_ERROR);
  EXPECT_EQ(sample.speed, 4.5);
  EXPECT_EQ(sample.timestamp, 0);
  EXPECT_EQ(sample.pos.lat, 0.0);
  EXPECT_EQ(sample.acc_NED.Z, 0.0);
}

/// An ACE allocator that has no memory, to see entity creation fail.
class EmptyAllocator : public ACE_New_Allocator {
 public:
  // Returning null is how an ACE allocator reports that memory ran out.
  void* malloc(size_t) override { return nullptr; }
};

// Entity creation takes its memory from the ACE allocator singleton and reports failure as a nil
// reference with errno set to ENOMEM, not as an exception.
TEST_F(TypeSupportObject, CreateWithoutMemoryGivesNilAndEnomem) {
  EmptyAllocator empty;
  // Swaps the allocator for the whole process and returns the one in use before. No check stands
  // between here and the restoring call, because an ASSERT that returned early would leave the
  // singleton pointing at a dead stack object.
  ACE_Allocator* const previous = ACE_Allocator::instance(&empty);
  // errno is cleared before each creation, so that an earlier ENOMEM cannot pass for a new one,
  // and saved right after it, before another call can change it.
  errno = 0;
  DDS::DataWriter_ptr writer = untyped->create_datawriter();
  const int writer_errno = errno;
  errno = 0;
  DDS::DataReader_ptr reader = untyped->create_datareader();
  const int reader_errno = errno;
  errno = 0;
  DDS::DataReader_ptr multitopic = untyped->create_multitopic_datareader();
  const int multitopic_errno = errno;
  ACE_Allocator::instance(previous);

  EXPECT_EQ(writer, nullptr);
  EXPECT_EQ(writer_errno, ENOMEM);
  EXPECT_EQ(reader, nullptr);
  EXPECT_EQ(reader_errno, ENOMEM);
  EXPECT_EQ(multitopic, nullptr);
  EXPECT_EQ(multitopic_errno, ENOMEM);

  // With the previous allocator back in place, the same support can create a writer again.
  DDS::DataWriter_var made = untyped->create_datawriter();
  EXPECT_NE(made.in(), nullptr);
}

TEST(TypeSupportAnswers, NamesKeysRepresentationsAndTypeObjects) {
  struct Case {
    OpenDDS::DCPS::TypeSupportImpl* support;
    const char* name;
    const OpenDDS::XTypes::TypeIdentifier& minimal;
  };
  const Case cases[] = {
      {new Messenger::Position_EGITypeSupportImpl, "Messenger::Position_EGI",
       OpenDDS::DCPS::getMinimalTypeIdentifier<OpenDDS::DCPS::Messenger_Position_EGI_xtag>()},
      {new Messenger::Position_GPSTypeSupportImpl, "Messenger::Position_GPS",
       OpenDDS::DCPS::getMinimalTypeIdentifier<OpenDDS::DCPS::Messenger_Position_GPS_xtag>()},
      {new Messenger::MonitorTypeSupportImpl, "Messenger::Monitor",
       OpenDDS::DCPS::getMinimalTypeIdentifier<OpenDDS::DCPS::Messenger_Monitor_xtag>()},
  };
  for (const Case& c : cases) {
    // Takes over the reference made by new in the table, so the object is released at the end of
    // this pass. The raw c.support must not be used after that.
    OpenDDS::DCPS::TypeSupport_var held = c.support;
    // The caller owns this string, hence the String_var. The result of name() below is used
    // without being freed.
    CORBA::String_var name = c.support->get_type_name();
    EXPECT_STREQ(name.in(), c.name);
    EXPECT_STREQ(c.support->name(), c.name);
    EXPECT_TRUE(c.support->has_dcps_key());
    EXPECT_EQ(c.support->key_count(), 1u);
    EXPECT_TRUE(c.support->is_dcps_key("timestamp"));
    EXPECT_FALSE(c.support->is_dcps_key("pos"));
    EXPECT_EQ(c.support->base_extensibility(), OpenDDS::DCPS::APPENDABLE);
    EXPECT_EQ(c.support->max_extensibility(), OpenDDS::DCPS::APPENDABLE);
    EXPECT_EQ(c.support->preset_type_info(), nullptr);

    DDS::DataRepresentationIdSeq representations;
    c.support->representations_allowed_by_type(representations);
    ASSERT_EQ(representations.length(), 4u);
    // The order is part of the answer: 2 comes before 1, so a comparison as a set would miss a
    // change.
    EXPECT_EQ(representations[0], 0);
    EXPECT_EQ(representations[1], 2);
    EXPECT_EQ(representations[2], 1);
    EXPECT_EQ(representations[3], -12140);

    EXPECT_TRUE(c.support->getMinimalTypeIdentifier() == c.minimal);
    EXPECT_EQ(c.support->getMinimalTypeMap().count(c.minimal), 1u);
    // These types have a minimal type object but no complete one, which shows as TK_NONE and an
    // empty map. The address checks below establish that repeated calls return a reference to the
    // same object, not to a new one.
    const OpenDDS::XTypes::TypeIdentifier& complete = c.support->getCompleteTypeIdentifier();
    EXPECT_EQ(complete.kind(), OpenDDS::XTypes::TK_NONE);
    EXPECT_EQ(&c.support->getCompleteTypeIdentifier(), &complete);
    EXPECT_TRUE(c.support->getCompleteTypeMap().empty());
    EXPECT_EQ(&c.support->getCompleteTypeMap(), &c.support->getCompleteTypeMap());
  }
}

// Fixture for tests on the process-wide registry, with two supports of one type and one of another
// to tell "same object" from "same type".
class TypeRegistryRules : public ::testing::Test {
 protected:
  // A participant is only a key of the registry, never used.
  int participant_object = 0;
  DDS::DomainParticipant_ptr participant =
      reinterpret_cast<DDS::DomainParticipant_ptr>(&participant_object);
  OpenDDS::DCPS::TypeRegistry& registry = OpenDDS::DCPS::TypeRegistry::instance();
  OpenDDS::DCPS::TypeSupport_var egi = new Messenger::Position_EGITypeSupportImpl;
  OpenDDS::DCPS::TypeSupport_var other_egi = new Messenger::Position_EGITypeSupportImpl;
  OpenDDS::DCPS::TypeSupport_var gps = new Messenger::Position_GPSTypeSupportImpl;

  // The registry outlives the test. Entries left behind would stay under the address of a dead
  // member, and a later fixture at that address would find them.
  void TearDown() override { registry.unregister_participant(participant); }
};

TEST_F(TypeRegistryRules, RulesOfRegistering) {
  struct Case {
    const char* what;
    const char* name;
    OpenDDS::DCPS::TypeSupport* support;
    DDS::ReturnCode_t code;
  };
  // The rows build on each other and must stay in this order: the first one takes the name "egi",
  // which the next three then meet as taken.
  const Case cases[] = {
      {"a new name", "egi", egi.in(), DDS::RETCODE_OK},
      {"the same object again", "egi", egi.in(), DDS::RETCODE_OK},
      {"another object of the same type", "egi", other_egi.in(), DDS::RETCODE_OK},
      {"another type under a taken name", "egi", gps.in(), DDS::RETCODE_ERROR},
      {"another type under its own name", "gps", gps.in(), DDS::RETCODE_OK},
      {"an empty name", "", gps.in(), DDS::RETCODE_BAD_PARAMETER},
      {"no name", nullptr, gps.in(), DDS::RETCODE_BAD_PARAMETER},
      {"no type support", "none", nullptr, DDS::RETCODE_BAD_PARAMETER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(registry.register_type(participant, c.name, c.support), c.code) << c.what;
  }
  // RETCODE_OK does not mean that the object passed in was stored. After other_egi was accepted
  // under the same name, lookup still returns the first object.
  OpenDDS::DCPS::TypeSupport_var kept = registry.lookup(participant, "egi");
  EXPECT_EQ(kept.in(), egi.in());
}

TEST_F(TypeRegistryRules, RulesOfUnregistering) {
  // An empty name here stands for the type's own name, as the successful unregistering under
  // "Messenger::Position_GPS" below confirms. Unregistering has no such default and rejects an
  // empty name. The registry's own register_type rejects it as well.
  ASSERT_EQ(gps->register_type(participant, ""), DDS::RETCODE_OK);
  EXPECT_EQ(gps->unregister_type(participant, ""), DDS::RETCODE_BAD_PARAMETER);
  EXPECT_EQ(gps->unregister_type(participant, nullptr), DDS::RETCODE_BAD_PARAMETER);
  EXPECT_EQ(gps->unregister_type(participant, "Messenger::Unknown"), DDS::RETCODE_ERROR);
  EXPECT_EQ(gps->unregister_type(participant, "Messenger::Position_GPS"), DDS::RETCODE_OK);
  // The entry is gone after the first success, so the same call now fails just as it does for an
  // unknown name.
  EXPECT_EQ(gps->unregister_type(participant, "Messenger::Position_GPS"), DDS::RETCODE_ERROR);
}

TEST_F(TypeRegistryRules, LookupTriesTheParticipantThenTheNilParticipant) {
  // This type name is also registered for the nil participant, so the lookup below has two
  // candidates and must prefer the participant's own.
  ASSERT_EQ(registry.register_type(participant, "Messenger::Position_EGI", other_egi.in()),
            DDS::RETCODE_OK);
  OpenDDS::DCPS::TypeSupport_var own = registry.lookup(participant, "Messenger::Position_EGI");
  EXPECT_EQ(own.in(), other_egi.in());

  // The library registered its types for the nil participant when it was loaded.
  OpenDDS::DCPS::TypeSupport_var fallback = registry.lookup(participant, "Messenger::Monitor");
  ASSERT_NE(fallback.in(), nullptr);
  EXPECT_TRUE(fallback->_is_a("IDL:Messenger/MonitorTypeSupport:1.0"));
  OpenDDS::DCPS::TypeSupport_var nil_participant = registry.lookup(nullptr, "Messenger::Monitor");
  EXPECT_EQ(nil_participant.in(), fallback.in());

  OpenDDS::DCPS::TypeSupport_var none = registry.lookup(participant, "Messenger::Unknown");
  EXPECT_EQ(none.in(), nullptr);

  // The count is taken while other_egi, own and the registry all hold the object. Comparing the
  // difference keeps the check independent of how many holders there are. The cast is needed to
  // reach the counter, which belongs to the base class of local objects.
  const CORBA::ULong before =
      dynamic_cast<OpenDDS::DCPS::LocalObjectBase&>(*other_egi)._refcount_value();
  // Drops the registry's reference along with the entry. TearDown makes the same call again, so it
  // has to accept a participant with nothing registered.
  registry.unregister_participant(participant);
  EXPECT_EQ(dynamic_cast<OpenDDS::DCPS::LocalObjectBase&>(*other_egi)._refcount_value(),
            before - 1);
}

}  // namespace
