// The nine typed interfaces: identity, narrowing and reference counts, and
// entities that no publisher or subscriber has enabled.
#include "samples.h"

#include "tao/CDR.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the reference count of a local object. The object must not be null, and the reference form
// of dynamic_cast throws std::bad_cast for an object that is not derived from LocalObjectBase.
CORBA::ULong count_of(CORBA::Object* obj) {
  return dynamic_cast<OpenDDS::DCPS::LocalObjectBase&>(*obj)._refcount_value();
}

const char* const LOCAL = "IDL:omg.org/CORBA/LocalObject:1.0";
const char* const OBJECT = "IDL:omg.org/CORBA/Object:1.0";

/// One object of each interface of a topic type, as the type support makes them.
struct TopicObjects {
  const char* type;
  // The four handles own one reference each, so the objects live as long as the struct that holds
  // them.
  CORBA::Object_var support;
  CORBA::Object_var writer;
  CORBA::Object_var reader;
  CORBA::Object_var multitopic_reader;
};

template <typename Impl>
TopicObjects objects_of(const char* type) {
  // Owns the reference from new until the function returns.
  OpenDDS::DCPS::TypeSupport_var support = new Impl;
  // The struct needs a count of its own for the support, because the local handle releases its
  // count on return. The create calls hand over new references, which the struct's handles take
  // without duplicating. Each object ends up with a count of 1 unless something else refers to it.
  TopicObjects objects{type, OpenDDS::DCPS::TypeSupport::_duplicate(support.in()),
                       support->create_datawriter(), support->create_datareader(),
                       support->create_multitopic_datareader()};
  return objects;
}

// The order is relied on: the narrowing test takes element 0 as Position_EGI and element 1 as
// Position_GPS.
std::vector<TopicObjects> every_topic() {
  std::vector<TopicObjects> topics;
  topics.push_back(objects_of<Messenger::Position_EGITypeSupportImpl>("Position_EGI"));
  topics.push_back(objects_of<Messenger::Position_GPSTypeSupportImpl>("Position_GPS"));
  topics.push_back(objects_of<Messenger::MonitorTypeSupportImpl>("Monitor"));
  return topics;
}

// For "Monitor" and "DataWriter" this gives "IDL:Messenger/MonitorDataWriter:1.0".
std::string own_id(const char* type, const char* kind) {
  return std::string("IDL:Messenger/") + type + kind + ":1.0";
}

// Gives a topic type that differs from the argument: Position_EGI for Position_GPS, and
// Position_GPS for the other two.
const char* other_than(const char* type) {
  return std::string(type) == "Position_GPS" ? "Position_EGI" : "Position_GPS";
}

// Checks each object's own repository id, the ids of its base interfaces, and some near misses it
// must deny.
TEST(TypedInterfaces, RepositoryIdsAndIsAChains) {
  for (const TopicObjects& topic : every_topic()) {
    struct Case {
      CORBA::Object* object;
      std::string own;
      std::vector<std::string> chain;
      std::vector<std::string> not_in_chain;
    };
    const std::string support = own_id(topic.type, "TypeSupport");
    const std::string writer = own_id(topic.type, "DataWriter");
    const std::string reader = own_id(topic.type, "DataReader");
    // The near misses include the right name with a different version. Removing the last three
    // characters takes off "1.0" and leaves the colon, so "2.0" or "1.1" can be appended. The id
    // has to match as a whole, not just by name. The multi-topic reader must report the same id as
    // the ordinary reader of its type.
    const Case cases[] = {
        {topic.support.in(),
         support,
         {"IDL:DDS/TypeSupport:1.0", "IDL:OpenDDS/DCPS/TypeSupport:1.0", support, LOCAL, OBJECT},
         {"IDL:DDS/Entity:1.0", own_id(other_than(topic.type), "TypeSupport"),
          support.substr(0, support.size() - 3) + "2.0", writer}},
        {topic.writer.in(),
         writer,
         {"IDL:DDS/Entity:1.0", "IDL:DDS/DataWriter:1.0", writer, LOCAL, OBJECT},
         {"IDL:DDS/DataReader:1.0", "IDL:OpenDDS/DCPS/DataReaderEx:1.0", reader, support}},
        {topic.reader.in(),
         reader,
         {"IDL:DDS/Entity:1.0", "IDL:DDS/DataReader:1.0", "IDL:OpenDDS/DCPS/DataReaderEx:1.0",
          reader, LOCAL, OBJECT},
         {"IDL:DDS/DataWriter:1.0", writer, reader.substr(0, reader.size() - 3) + "1.1"}},
        {topic.multitopic_reader.in(),
         reader,
         {"IDL:OpenDDS/DCPS/DataReaderEx:1.0", reader},
         {writer}},
    };
    for (const Case& c : cases) {
      // Stops the test here, because the calls below would go through a null pointer if creation
      // had failed.
      ASSERT_NE(c.object, nullptr);
      EXPECT_EQ(c.object->_interface_repository_id(), c.own);
      for (const std::string& id : c.chain) {
        EXPECT_TRUE(c.object->_is_a(id.c_str())) << c.own << " is a " << id;
      }
      for (const std::string& id : c.not_in_chain) {
        EXPECT_FALSE(c.object->_is_a(id.c_str())) << c.own << " is not a " << id;
      }
    }
  }
}

// A narrow that succeeds returns a new reference which the caller must release. One that fails
// returns null and must leave the count alone, or the object would never be freed.
TEST(TypedInterfaces, NarrowCountsOnlyWhatItFinds) {
  // Keeps the objects alive for the whole test, since the table below borrows plain pointers from
  // it.
  const std::vector<TopicObjects> topics = every_topic();
  const TopicObjects& egi = topics[0];
  const TopicObjects& gps = topics[1];
  struct Case {
    const char* what;
    CORBA::Object* object;
    // The narrowing functions return different pointer types, so each is wrapped in a lambda
    // without captures, which converts to this one function type.
    CORBA::Object* (*narrow)(CORBA::Object*);
    bool found;
  };
  const Case cases[] = {
      {"EGI writer as EGI writer", egi.writer.in(),
       [](CORBA::Object* o) -> CORBA::Object* {
         return Messenger::Position_EGIDataWriter::_narrow(o);
       },
       true},
      {"GPS writer as EGI writer", gps.writer.in(),
       [](CORBA::Object* o) -> CORBA::Object* {
         return Messenger::Position_EGIDataWriter::_narrow(o);
       },
       false},
      {"GPS writer as EGI writer, unchecked", gps.writer.in(),
       [](CORBA::Object* o) -> CORBA::Object* {
         // The unchecked form still finds nothing for an object of another type, so it does not
         // return a wrongly typed pointer here.
         return Messenger::Position_EGIDataWriter::_unchecked_narrow(o);
       },
       false},
      {"EGI reader as EGI writer", egi.reader.in(),
       [](CORBA::Object* o) -> CORBA::Object* {
         return Messenger::Position_EGIDataWriter::_narrow(o);
       },
       false},
      {"multi-topic reader as its reader", gps.multitopic_reader.in(),
       [](CORBA::Object* o) -> CORBA::Object* {
         // The multi-topic reader is a different object from the ordinary one but offers the same
         // typed interface, so narrowing finds it.
         return Messenger::Position_GPSDataReader::_narrow(o);
       },
       true},
      {"GPS support as EGI support", gps.support.in(),
       [](CORBA::Object* o) -> CORBA::Object* {
         return Messenger::Position_EGITypeSupport::_narrow(o);
       },
       false},
      {"EGI support through its class", egi.support.in(),
       [](CORBA::Object* o) -> CORBA::Object* {
         return Messenger::Position_EGITypeSupportImpl::_narrow(o);
       },
       true},
      {"EGI support as untyped support", egi.support.in(),
       [](CORBA::Object* o) -> CORBA::Object* { return OpenDDS::DCPS::TypeSupport::_narrow(o); },
       true},
      {"EGI support as writer", egi.support.in(),
       [](CORBA::Object* o) -> CORBA::Object* { return DDS::DataWriter::_narrow(o); }, false},
  };
  for (const Case& c : cases) {
    const CORBA::ULong before = count_of(c.object);
    CORBA::Object* const narrowed = c.narrow(c.object);
    EXPECT_EQ(narrowed != nullptr, c.found) << c.what;
    // A count of 1 must become 2 when the interface is found and stay 1 when it is not.
    EXPECT_EQ(count_of(c.object), before + (c.found ? 1 : 0)) << c.what;
    // Called in both cases, because releasing a null reference does nothing. The count must then
    // be back where it began.
    CORBA::release(narrowed);
    EXPECT_EQ(count_of(c.object), before) << c.what;
  }
}

// The static functions and the traits accept null and pass it through, so callers need no test of
// their own before using them.
TEST(TypedInterfaces, NilAndReferenceTraits) {
  EXPECT_EQ(Messenger::MonitorDataReader::_narrow(nullptr), nullptr);
  EXPECT_EQ(Messenger::MonitorDataReader::_unchecked_narrow(nullptr), nullptr);
  EXPECT_EQ(Messenger::MonitorDataReader::_duplicate(nullptr), nullptr);
  EXPECT_EQ(Messenger::MonitorDataReader::_nil(), nullptr);
  Messenger::MonitorDataReader::_tao_release(nullptr);

  typedef TAO::Objref_Traits<Messenger::MonitorTypeSupport> Traits;
  Messenger::MonitorTypeSupport_var support = new Messenger::MonitorTypeSupportImpl;
  // Duplicating returns the same pointer and raises the count from 1 to 2. The release that
  // follows balances it, which leaves the last reference to the _var.
  EXPECT_EQ(Traits::duplicate(support.in()), support.in());
  EXPECT_EQ(count_of(support.in()), 2u);
  Traits::release(support.in());
  EXPECT_EQ(count_of(support.in()), 1u);
  EXPECT_EQ(Traits::nil(), nullptr);
  Traits::release(nullptr);

  TAO_OutputCDR stream;
  // A local object has no form that could be sent to another process, so marshalling reports
  // failure. The length check at the end shows that nothing was written to the stream before the
  // refusal.
  EXPECT_FALSE(Traits::marshal(support.in(), stream));
  EXPECT_FALSE(Traits::marshal(nullptr, stream));
  EXPECT_FALSE(support->marshal(stream));
  EXPECT_EQ(stream.total_length(), 0u);
}

// Objects straight from the type support have no untyped entity behind them yet. Their calls must
// give a defined answer instead of reaching for one.
TEST(TypedInterfaces, EntitiesNotEnabledAnswerNotEnabled) {
  Messenger::Position_EGITypeSupport_var support = new Messenger::Position_EGITypeSupportImpl;
  DDS::DataWriter_var untyped_writer = support->create_datawriter();
  // The narrow adds a reference, which this handle owns, while untyped_writer keeps its own. Both
  // are released at the end of the test.
  Messenger::Position_EGIDataWriter_var writer =
      Messenger::Position_EGIDataWriter::_narrow(untyped_writer);
  ASSERT_TRUE(writer.in());
  const Messenger::Position_EGI sample = egi_sample();
  const DDS::Time_t now = {1, 2};
  DDS::DataWriterQos writer_qos;
  DDS::PublicationMatchedStatus matched;
  // The calls run in order while the array is being filled, and the codes are checked afterwards.
  // Even enable() is refused, so a writer cannot be made usable through its public interface
  // alone.
  const DDS::ReturnCode_t writer_codes[] = {
      writer->enable(),
      writer->write(sample, DDS::HANDLE_NIL),
      writer->write_w_timestamp(sample, DDS::HANDLE_NIL, now),
      writer->unregister_instance(sample, DDS::HANDLE_NIL),
      writer->dispose(sample, DDS::HANDLE_NIL),
      writer->get_qos(writer_qos),
      writer->set_qos(writer_qos),
      writer->get_publication_matched_status(matched),
      writer->assert_liveliness(),
  };
  for (DDS::ReturnCode_t code : writer_codes) {
    EXPECT_EQ(code, DDS::RETCODE_NOT_ENABLED);
  }
  // Functions that do not return a code cannot say NOT_ENABLED. They answer with the empty value
  // of their type: the nil handle, a null pointer or no status bits.
  EXPECT_EQ(writer->register_instance(sample), DDS::HANDLE_NIL);
  EXPECT_EQ(writer->lookup_instance(sample), DDS::HANDLE_NIL);
  EXPECT_EQ(writer->get_instance_handle(), DDS::HANDLE_NIL);
  EXPECT_EQ(writer->get_topic(), nullptr);
  EXPECT_EQ(writer->get_statuscondition(), nullptr);
  EXPECT_EQ(writer->get_status_changes(), 0u);

  DDS::DataReader_var untyped_reader = support->create_datareader();
  Messenger::Position_EGIDataReader_var reader =
      Messenger::Position_EGIDataReader::_narrow(untyped_reader);
  ASSERT_TRUE(reader.in());
  // Has maximum 0, the case in which an enabled reader would lend samples. It must still be empty
  // after the calls below.
  TAO::DCPS::ZeroCopyDataSeq<Messenger::Position_EGI, 20> samples;
  DDS::SampleInfoSeq infos;
  Messenger::Position_EGI one{};
  DDS::SampleInfo info{};
  // Being enabled matters more than the arguments here: the null condition, and a return_loan with
  // nothing lent, get the same code as the ordinary reads.
  const DDS::ReturnCode_t reader_codes[] = {
      reader->enable(),
      reader->read(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                   DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
      reader->take(samples, infos, 1, DDS::NOT_READ_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                   DDS::ALIVE_INSTANCE_STATE),
      reader->take_w_condition(samples, infos, 1, nullptr),
      reader->read_next_sample(one, info),
      reader->take_next_instance(samples, infos, 1, DDS::HANDLE_NIL, DDS::ANY_SAMPLE_STATE,
                                 DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
      reader->return_loan(samples, infos),
      reader->get_key_value(one, 1),
      reader->delete_contained_entities(),
  };
  for (DDS::ReturnCode_t code : reader_codes) {
    EXPECT_EQ(code, DDS::RETCODE_NOT_ENABLED);
  }
  // The refused reads and takes left the caller's sequence as it was, so there is no loan to
  // return when it is destroyed.
  EXPECT_EQ(samples.length(), 0u);
  EXPECT_EQ(reader->lookup_instance(sample), DDS::HANDLE_NIL);
  // Creating a condition fails with a null pointer, which a caller has to check before attaching
  // it to anything.
  EXPECT_EQ(reader->create_readcondition(DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                                         DDS::ANY_INSTANCE_STATE),
            nullptr);
  EXPECT_EQ(reader->get_subscriber(), nullptr);
}

}  // namespace
