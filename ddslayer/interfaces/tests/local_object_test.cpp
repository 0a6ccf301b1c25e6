// References of local objects: identity, narrowing and counting.
#include "dds/DCPS/LocalObject.h"
#include "dds/DdsDcpsSubscriptionC.h"
#include "dds/DdsDcpsTypeSupportExtC.h"
#include "tao/CDR.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

/// A query condition that counts its destructions.
class CountedCondition : public OpenDDS::DCPS::LocalObject<DDS::QueryCondition> {
 public:
  explicit CountedCondition(int& destroyed) : destroyed_(destroyed) {}
  ~CountedCondition() override { ++destroyed_; }

  CORBA::Boolean get_trigger_value() override { return false; }
  DDS::SampleStateMask get_sample_state_mask() override { return 0; }
  DDS::ViewStateMask get_view_state_mask() override { return 0; }
  DDS::InstanceStateMask get_instance_state_mask() override { return 0; }
  DDS::DataReader_ptr get_datareader() override { return nullptr; }
  char* get_query_expression() override { return CORBA::string_dup(""); }
  DDS::ReturnCode_t get_query_parameters(DDS::StringSeq&) override { return DDS::RETCODE_OK; }
  DDS::ReturnCode_t set_query_parameters(const DDS::StringSeq&) override { return DDS::RETCODE_OK; }

 private:
  int& destroyed_;
};

class JsonFormat : public OpenDDS::DCPS::LocalObject<OpenDDS::DCPS::JsonRepresentationFormat> {};

CORBA::ULong count_of(CORBA::Object* obj) {
  return dynamic_cast<OpenDDS::DCPS::LocalObjectBase&>(*obj)._refcount_value();
}

class LocalObject : public ::testing::Test {
 protected:
  int destroyed = 0;
  DDS::QueryCondition_var condition = new CountedCondition(destroyed);
};

TEST_F(LocalObject, IsAComparesTheWholeChain) {
  struct Case {
    const char* id;
    bool expected;
  };
  const Case cases[] = {
      {"IDL:DDS/Condition:1.0", true},        {"IDL:DDS/ReadCondition:1.0", true},
      {"IDL:DDS/QueryCondition:1.0", true},   {"IDL:omg.org/CORBA/LocalObject:1.0", true},
      {"IDL:omg.org/CORBA/Object:1.0", true}, {"IDL:DDS/QueryCondition:1.1", false},
      {"IDL:DDS/QueryCondition", false},      {"IDL:DDS/StatusCondition:1.0", false},
      {"IDL:DDS/Entity:1.0", false},          {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(condition->_is_a(c.id), c.expected) << c.id;
  }
  EXPECT_STREQ(condition->_interface_repository_id(), "IDL:DDS/QueryCondition:1.0");
}

TEST_F(LocalObject, RepositoryIdsOfFormats) {
  OpenDDS::DCPS::RepresentationFormat_var format = new JsonFormat;
  EXPECT_STREQ(format->_interface_repository_id(), "IDL:OpenDDS/DCPS/JsonRepresentationFormat:1.0");
  EXPECT_TRUE(format->_is_a("IDL:OpenDDS/DCPS/RepresentationFormat:1.0"));
  EXPECT_FALSE(format->_is_a("IDL:DDS/TypeSupport:1.0"));
}

TEST_F(LocalObject, NarrowTakesAReferenceOnlyWhenItFindsTheInterface) {
  ASSERT_EQ(count_of(condition), 1u);

  DDS::ReadCondition_var as_read = DDS::ReadCondition::_narrow(condition.in());
  ASSERT_TRUE(as_read.in());
  EXPECT_EQ(count_of(condition), 2u);

  DDS::Condition_var unchecked = DDS::Condition::_unchecked_narrow(condition.in());
  ASSERT_TRUE(unchecked.in());
  EXPECT_EQ(count_of(condition), 3u);

  EXPECT_EQ(DDS::StatusCondition::_narrow(condition.in()), nullptr);
  EXPECT_EQ(DDS::StatusCondition::_unchecked_narrow(condition.in()), nullptr);
  EXPECT_EQ(DDS::Entity::_narrow(condition.in()), nullptr);
  EXPECT_EQ(count_of(condition), 3u);

  as_read = DDS::ReadCondition::_nil();
  unchecked = nullptr;
  EXPECT_EQ(count_of(condition), 1u);
  EXPECT_EQ(destroyed, 0);
}

TEST_F(LocalObject, NilIsPassedThroughAndIgnored) {
  EXPECT_EQ(DDS::ReadCondition::_narrow(nullptr), nullptr);
  EXPECT_EQ(DDS::ReadCondition::_unchecked_narrow(nullptr), nullptr);
  EXPECT_EQ(DDS::ReadCondition::_duplicate(nullptr), nullptr);
  EXPECT_EQ(CORBA::Object::_duplicate(nullptr), nullptr);
  DDS::ReadCondition::_tao_release(nullptr);
  CORBA::release(nullptr);
  EXPECT_TRUE(CORBA::is_nil(nullptr));
  EXPECT_FALSE(CORBA::is_nil(condition.in()));
  EXPECT_EQ(TAO::Objref_Traits<DDS::ReadCondition>::nil(), nullptr);
}

TEST_F(LocalObject, LastReleaseDestroysOnce) {
  DDS::QueryCondition_ptr raw = condition._retn();
  DDS::QueryCondition::_duplicate(raw);
  TAO::Objref_Traits<DDS::QueryCondition>::duplicate(raw);
  EXPECT_EQ(count_of(raw), 3u);

  DDS::QueryCondition::_tao_release(raw);
  TAO::Objref_Traits<DDS::QueryCondition>::release(raw);
  EXPECT_EQ(destroyed, 0);
  CORBA::release(raw);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(LocalObject, MarshalFailsAndWritesNothing) {
  TAO_OutputCDR stream;
  EXPECT_FALSE(condition->marshal(stream));
  EXPECT_FALSE(CORBA::Object::marshal(condition.in(), stream));
  EXPECT_FALSE(TAO::Objref_Traits<DDS::QueryCondition>::marshal(condition.in(), stream));
  EXPECT_FALSE(TAO::Objref_Traits<DDS::QueryCondition>::marshal(nullptr, stream));
  EXPECT_EQ(stream.total_length(), 0u);
}

TEST_F(LocalObject, CountStaysExactUnderConcurrentReferences) {
  const int threads = 8;
  const int rounds = 20000;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([this, rounds] {
      for (int i = 0; i < rounds; ++i) {
        DDS::ReadCondition_var held = DDS::ReadCondition::_narrow(condition.in());
        DDS::QueryCondition::_duplicate(condition.in());
        CORBA::release(condition.in());
      }
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  EXPECT_EQ(count_of(condition), 1u);
  EXPECT_EQ(destroyed, 0);
}

TEST_F(LocalObject, LastOfManyThreadsDestroysOnce) {
  const int threads = 8;
  std::vector<DDS::Condition_ptr> references(threads);
  for (DDS::Condition_ptr& reference : references) {
    reference = DDS::Condition::_duplicate(condition.in());
  }
  condition = nullptr;

  std::vector<std::thread> workers;
  for (DDS::Condition_ptr reference : references) {
    workers.emplace_back([reference] { CORBA::release(reference); });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
