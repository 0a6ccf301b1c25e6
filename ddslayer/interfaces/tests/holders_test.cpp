// Reference, string and sequence holders: who owns what after each step.
#include "dds/DCPS/LocalObject.h"
#include "dds/DdsDcpsTypeSupportExtC.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Format : public OpenDDS::DCPS::LocalObject<OpenDDS::DCPS::RepresentationFormat> {};

CORBA::ULong count_of(CORBA::Object* obj) {
  return dynamic_cast<OpenDDS::DCPS::LocalObjectBase&>(*obj)._refcount_value();
}

TEST(Holders, ObjrefVarTakesRawAndDuplicatesCopies) {
  OpenDDS::DCPS::RepresentationFormat_ptr raw = new Format;
  {
    OpenDDS::DCPS::RepresentationFormat_var first = raw;
    EXPECT_EQ(count_of(raw), 1u);
    OpenDDS::DCPS::RepresentationFormat_var second = first;
    EXPECT_EQ(count_of(raw), 2u);
    second = first;
    EXPECT_EQ(count_of(raw), 2u);
    first = first.in();
    EXPECT_EQ(count_of(raw), 2u);
    second.out();
    EXPECT_EQ(second.in(), nullptr);
    EXPECT_EQ(count_of(raw), 1u);
    second = first._retn();
    EXPECT_EQ(first.in(), nullptr);
    EXPECT_EQ(count_of(raw), 1u);
    raw->_add_ref();
  }
  EXPECT_EQ(count_of(raw), 1u);
  CORBA::release(raw);
}

TEST(Holders, StringVarCopiesConstAndTakesMutable) {
  const char* const text = "abc";
  CORBA::String_var copied = text;
  EXPECT_NE(copied.in(), text);
  EXPECT_STREQ(copied.in(), "abc");

  char* owned = CORBA::string_dup("xyz");
  CORBA::String_var taken = owned;
  EXPECT_EQ(taken.in(), owned);

  CORBA::String_var copy = taken;
  EXPECT_NE(copy.in(), taken.in());
  EXPECT_STREQ(copy.in(), "xyz");
  EXPECT_EQ(CORBA::string_dup(nullptr), nullptr);
}

TEST(Holders, StringOutStartsNilAndHandsOverWhatItIsGiven) {
  char* target = CORBA::string_dup("old");
  char* const old = target;
  {
    CORBA::String_out out(target);
    EXPECT_EQ(target, nullptr);
  }
  CORBA::string_free(old);

  CORBA::String_var held = "before";
  {
    CORBA::String_out out(held);
    EXPECT_EQ(held.in(), nullptr);
    out = static_cast<const char*>("after");
  }
  EXPECT_STREQ(held.in(), "after");
}

TEST(Holders, SeqOutStartsNilAndHandsOverTheSequence) {
  DDS::OctetSeq_var bytes = new DDS::OctetSeq;
  bytes->length(3);
  {
    DDS::OctetSeq_out out(bytes);
    EXPECT_EQ(bytes.ptr(), nullptr);
    DDS::OctetSeq* fresh = new DDS::OctetSeq;
    fresh->length(5);
    out = fresh;
  }
  ASSERT_NE(bytes.ptr(), nullptr);
  EXPECT_EQ(bytes->length(), 5u);

  DDS::OctetSeq_var copy = bytes;
  EXPECT_NE(copy.ptr(), bytes.ptr());
  EXPECT_EQ(copy->length(), 5u);
}

}  // namespace
