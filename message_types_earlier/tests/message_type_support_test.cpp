// Message's typed interfaces and type support: its ids, narrows and JSON
// conversions, and the fully keyed positions' type support.
#include "earlier_samples.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using OpenDDS::DCPS::RepresentationFormat_var;

// The objects are created as plain implementations and then queried through their interfaces, so
// repository ids, inheritance and narrowing are all checked without a domain participant.
TEST(EarlierTypeSupport, MessageInterfacesAnswerTheirIds) {
  Messenger::MessageTypeSupport_var support = new Messenger::MessageTypeSupportImpl;
  EXPECT_STREQ(support->_interface_repository_id(), "IDL:Messenger/MessageTypeSupport:1.0");
  const CORBA::String_var type_name = support->get_type_name();
  EXPECT_STREQ(type_name.in(), "Messenger::Message");
  EXPECT_TRUE(support->has_dcps_key());
  // _is_a has to accept the typed interface and its bases up to the CORBA root. The check further
  // down shows that the type support of a sibling topic type is refused.
  for (const char* id : {"IDL:DDS/TypeSupport:1.0", "IDL:OpenDDS/DCPS/TypeSupport:1.0",
                         "IDL:Messenger/MessageTypeSupport:1.0",
                         "IDL:omg.org/CORBA/LocalObject:1.0", "IDL:omg.org/CORBA/Object:1.0"}) {
    EXPECT_TRUE(support->_is_a(id)) << id;
  }
  EXPECT_FALSE(support->_is_a("IDL:Messenger/MonitorTypeSupport:1.0"));

  DDS::DataWriter_var writer = support->create_datawriter();
  DDS::DataReader_var reader = support->create_datareader();
  EXPECT_STREQ(writer->_interface_repository_id(), "IDL:Messenger/MessageDataWriter:1.0");
  EXPECT_STREQ(reader->_interface_repository_id(), "IDL:Messenger/MessageDataReader:1.0");
  Messenger::MessageDataWriter_var typed = Messenger::MessageDataWriter::_narrow(writer.in());
  EXPECT_NE(typed.in(), nullptr);
  // Narrowing to another topic type's writer gives a nil reference and not an error, so callers
  // have to test the result before using it.
  Messenger::Position_EGIDataWriter_var other =
      Messenger::Position_EGIDataWriter::_narrow(writer.in());
  EXPECT_EQ(other.in(), nullptr);
}

TEST(EarlierTypeSupport, MessageJsonAndTheNilFormat) {
  Messenger::MessageTypeSupport_var support = new Messenger::MessageTypeSupportImpl;
  RepresentationFormat_var json = support->make_format(OpenDDS::DCPS::JSON_DATA_REPRESENTATION);
  CORBA::String_var text;
  ASSERT_EQ(support->encode_to_string(Messenger::Message{7}, text.out(), json.in()),
            DDS::RETCODE_OK);
  EXPECT_STREQ(text.in(), R"({"id":7})");

  // The 3 is a marker: a decoder that left absent members alone would return it unchanged, while
  // this one yields 0.
  Messenger::Message read{3};
  EXPECT_EQ(support->decode_from_string("{}", read, json.in()), DDS::RETCODE_OK);
  EXPECT_EQ(read.id, 0) << "the default is set before reading";

  DDS::OctetSeq bytes;
  // The length is set first because &bytes[0] needs an existing element. The text {"id":9} is
  // exactly 8 characters, so the terminator is not copied.
  bytes.length(8);
  std::memcpy(&bytes[0], R"({"id":9})", 8);
  EXPECT_EQ(support->decode_from_bytes(bytes, read, json.in()), DDS::RETCODE_OK);
  EXPECT_EQ(read.id, 9);
  // A nil format fails, yet the sample is still reset: read goes from 9 to 0. Callers cannot count
  // on their old value surviving a failed decode.
  EXPECT_EQ(support->decode_from_bytes(bytes, read, nullptr), DDS::RETCODE_UNSUPPORTED);
  EXPECT_EQ(read.id, 0);
}

TEST(EarlierTypeSupport, KeyedPositionsRoundTripThroughJsonBytes) {
  Messenger::Position_GPSTypeSupport_var support = new Messenger::Position_GPSTypeSupportImpl;
  RepresentationFormat_var json = support->make_format(OpenDDS::DCPS::JSON_DATA_REPRESENTATION);
  // The _var takes ownership of the sequence handed back through out() and releases it at the end
  // of the test.
  DDS::OctetSeq_var bytes;
  ASSERT_EQ(support->encode_to_bytes(gps_sample(), bytes.out(), json.in()), DDS::RETCODE_OK);
  Messenger::Position_GPS back{};
  ASSERT_EQ(support->decode_from_bytes(bytes.in(), back, json.in()), DDS::RETCODE_OK);
  EXPECT_EQ(back, gps_sample());
  // back equals gps_sample() before this call, so the comparison below proves that the refusal
  // itself reset every member.
  EXPECT_EQ(support->decode_from_bytes(bytes.in(), back, nullptr), DDS::RETCODE_UNSUPPORTED);
  EXPECT_EQ(back, Messenger::Position_GPS{});
}

}  // namespace
