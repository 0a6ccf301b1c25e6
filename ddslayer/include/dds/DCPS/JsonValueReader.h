#ifndef DDSLAYER_DDS_DCPS_JSONVALUEREADER_H
#define DDSLAYER_DDS_DCPS_JSONVALUEREADER_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/ValueReader.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <cstddef>
#include <cstdint>

namespace OpenDDS {
namespace DCPS {

/// How the text is parsed: iteratively, so that deeply nested input stays
/// off the call stack, with numbers handed over as their text, which
/// JsonNumber converts to the nearest value (RapidJSON's own conversion is
/// inexact by default, and with full precision reads 0e308 as 1.9e289).
constexpr unsigned json_parse_flags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

/// A number as RapidJSON's reader hands it over, converted: an integer (its
/// sign kept apart, so that the whole int64 and uint64 ranges fit) or the
/// nearest double of its text.
struct DDSLAYER_EXPORT JsonNumber {
  enum Kind { INTEGER, REAL };
  Kind kind = INTEGER;
  bool negative = false;
  int64_t negative_value = 0;  // INTEGER and negative
  uint64_t magnitude = 0;      // INTEGER and not negative
  double real = 0;             // REAL

  // Handler of one value: a number is taken, any other value refused.
  bool Null() { return false; }
  bool Bool(bool) { return false; }
  bool Int(int i) { return Int64(i); }
  bool Uint(unsigned u) { return Uint64(u); }
  bool Int64(int64_t i);
  bool Uint64(uint64_t u);
  bool Double(double d);
  bool RawNumber(const char* str, rapidjson::SizeType length, bool);
  bool String(const char*, rapidjson::SizeType, bool) { return false; }
  bool Key(const char*, rapidjson::SizeType, bool) { return false; }
  bool StartObject() { return false; }
  bool EndObject(rapidjson::SizeType) { return false; }
  bool StartArray() { return false; }
  bool EndArray(rapidjson::SizeType) { return false; }
};

/// Converts a number to a member of the given type: integers take only
/// integers within their range; floating-point members take any number
/// that does not round to infinity, rounded once to the nearest value.
DDSLAYER_EXPORT bool from_json_number(const JsonNumber& number, uint8_t& value);
DDSLAYER_EXPORT bool from_json_number(const JsonNumber& number, int16_t& value);
DDSLAYER_EXPORT bool from_json_number(const JsonNumber& number, uint16_t& value);
DDSLAYER_EXPORT bool from_json_number(const JsonNumber& number, int32_t& value);
DDSLAYER_EXPORT bool from_json_number(const JsonNumber& number, uint32_t& value);
DDSLAYER_EXPORT bool from_json_number(const JsonNumber& number, int64_t& value);
DDSLAYER_EXPORT bool from_json_number(const JsonNumber& number, uint64_t& value);
DDSLAYER_EXPORT bool from_json_number(const JsonNumber& number, float& value);
DDSLAYER_EXPORT bool from_json_number(const JsonNumber& number, double& value);

/// The text of one number as RapidJSON's reader parses it in situ, which
/// hands the number over where it stands instead of copying it twice onto
/// its stack. Only values that start as numbers come here, so the reader
/// never writes a string back: Put has nothing to do.
class JsonNumberText {
 public:
  typedef char Ch;

  explicit JsonNumberText(const char* start) : src_(start), start_(start) {}

  /// The first byte after what was parsed.
  const char* position() const { return src_; }

  Ch Peek() const { return *src_; }
  Ch Take() { return *src_++; }
  size_t Tell() const { return static_cast<size_t>(src_ - start_); }
  // The in-situ number's text starts where the stream does; nothing is
  // ever written through the pointer.
  Ch* PutBegin() { return const_cast<Ch*>(start_); }
  void Put(Ch) {}
  size_t PutEnd(Ch*) { return 0; }

 private:
  const char* src_;
  const char* start_;
};

/// Handler of one value that must be a string: a member name, looked up
/// while RapidJSON still holds its text.
class JsonMemberName : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonMemberName> {
 public:
  JsonMemberName(const MemberHelper& helper, XTypes::MemberId& id) : helper_(helper), id_(id) {}

  bool known() const { return known_; }

  bool Default() { return false; }
  bool String(const char* str, rapidjson::SizeType length, bool) {
    known_ = !holds_nul(str, length) && helper_.get_value(id_, str);
    return true;
  }

 private:
  // A name with a NUL inside matches no member, not the part before the
  // NUL. Names are short: a loop beats a call.
  static bool holds_nul(const char* str, size_t length) {
    for (size_t i = 0; i < length; ++i) {
      if (str[i] == '\0') {
        return true;
      }
    }
    return false;
  }

  const MemberHelper& helper_;
  XTypes::MemberId& id_;
  bool known_ = false;
};

/// Handler of one value that must be a boolean, or a string of one char.
struct DDSLAYER_EXPORT JsonScalar
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonScalar> {
  enum Kind { NONE, BOOLEAN, CHAR } kind = NONE;
  bool boolean = false;
  char character = 0;

  bool Default() { return false; }
  bool Bool(bool b);
  bool String(const char* str, rapidjson::SizeType length, bool);
};

/// Reads a sample from JSON text as the generated value walks ask for it: a
/// struct is an object whose members may come in any order, repeated (the
/// last one counts) or missing; members the struct does not know are passed
/// over with their values. The reader follows the punctuation and reads
/// plain member names itself; RapidJSON's reader parses every other name
/// and every value where it stands, so reading stops at the first fault in
/// the text and keeps what it read before. Numbers convert as
/// from_json_number says; there is no NaN or infinity. The text holds the
/// one sample: only white space may follow it. InputStream is RapidJSON's
/// StringStream or one like it, whose position src_ the reader looks ahead
/// from.
template <typename InputStream = rapidjson::StringStream>
class JsonValueReader : public ValueReader {
 public:
  explicit JsonValueReader(InputStream& input) : input_(input) {}

  bool begin_struct(Extensibility) override {
    if (!take('{')) {
      return fail();
    }
    ++depth_;
    first_member_ = true;
    return true;
  }

  bool members_remaining() override {
    if (failed_) {
      return false;
    }
    const char next = skip_white_space();
    if (next == '}') {
      return false;
    }
    if (first_member_) {
      return next == '"' || fail();
    }
    if (next != ',') {
      return fail();
    }
    ++input_.src_;
    return true;
  }

  bool begin_struct_member(XTypes::MemberId& member_id, const MemberHelper& helper) override {
    first_member_ = false;
    for (;;) {
      bool known = false;
      if (!read_member_name(member_id, helper, known) || !take(':')) {
        return fail();
      }
      if (known) {
        return true;
      }
      rapidjson::BaseReaderHandler<> ignore;
      if (!parse<json_parse_flags>(ignore)) {
        return fail();
      }
      if (skip_white_space() == '}') {
        member_id = unknown_member_id;
        return true;
      }
      if (!take(',')) {
        return fail();
      }
    }
  }

  bool end_struct_member() override { return !failed_; }

  bool end_struct() override {
    if (failed_ || !take('}')) {
      return fail();
    }
    first_member_ = false;
    // The outermost object ends the text.
    if (--depth_ != 0) {
      return true;
    }
    return skip_white_space() == '\0' || fail();
  }

  bool read_boolean(bool& value) override {
    JsonScalar scalar;
    if (!parse(scalar) || scalar.kind != JsonScalar::BOOLEAN) {
      return fail();
    }
    value = scalar.boolean;
    return true;
  }

  bool read_char8(char& value) override {
    JsonScalar scalar;
    if (!parse(scalar) || scalar.kind != JsonScalar::CHAR) {
      return fail();
    }
    value = scalar.character;
    return true;
  }

  bool read_byte(uint8_t& value) override { return read_number(value); }
  bool read_int16(int16_t& value) override { return read_number(value); }
  bool read_uint16(uint16_t& value) override { return read_number(value); }
  bool read_int32(int32_t& value) override { return read_number(value); }
  bool read_uint32(uint32_t& value) override { return read_number(value); }
  bool read_int64(int64_t& value) override { return read_number(value); }
  bool read_uint64(uint64_t& value) override { return read_number(value); }
  bool read_float32(float& value) override { return read_number(value); }
  bool read_float64(double& value) override { return read_number(value); }

  /// The member id begin_struct_member gives when only unknown members
  /// were left in the object.
  static constexpr XTypes::MemberId unknown_member_id = 0xFFFFFFFF;

 private:
  /// The longest member name looked up without RapidJSON.
  static constexpr size_t plain_name_capacity = 64;

  bool fail() {
    failed_ = true;
    return false;
  }

  /// Skips white space and gives the byte that follows, left in place.
  char skip_white_space() {
    const char* p = input_.src_;
    while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
      ++p;
    }
    input_.src_ = p;
    return *p;
  }

  /// Skips white space and takes `c` when it comes next.
  bool take(char c) {
    if (failed_ || skip_white_space() != c) {
      return false;
    }
    ++input_.src_;
    return true;
  }

  /// A member name and whether `helper` knows it (then `member_id` is set).
  /// A string of plain characters, as most names are, is read here; one with
  /// an escape, a control character or more than the capacity goes to
  /// RapidJSON from its opening quote, which reads it the same way.
  bool read_member_name(XTypes::MemberId& member_id, const MemberHelper& helper, bool& known) {
    if (failed_) {
      return false;
    }
    if (skip_white_space() == '"') {
      char name[plain_name_capacity + 1];
      size_t length = 0;
      const char* p = input_.src_ + 1;
      for (; length < plain_name_capacity && is_plain(*p); ++p) {
        name[length++] = *p;
      }
      if (*p == '"') {
        name[length] = '\0';
        input_.src_ = p + 1;
        known = helper.get_value(member_id, name);
        return true;
      }
    }
    JsonMemberName name(helper, member_id);
    if (!parse(name)) {
      return false;
    }
    known = name.known();
    return true;
  }

  /// A byte a JSON string holds as it is: not its end, an escape or a
  /// control character.
  static bool is_plain(char c) {
    return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
  }

  /// One JSON value, from the next one in the text to its end, into
  /// `handler`. The handlers of members' values refuse an object or array
  /// as it opens, so they never nest and need no iterative parse; a value
  /// passed over may nest as deep as it likes and is parsed iteratively.
  template <unsigned Flags = rapidjson::kParseNumbersAsStringsFlag, typename Handler>
  bool parse(Handler& handler) {
    static_assert((Flags & rapidjson::kParseNumbersAsStringsFlag) != 0,
                  "JsonNumber converts the numbers");
    return !failed_ &&
           !reader_.Parse<Flags | rapidjson::kParseStopWhenDoneFlag>(input_, handler).IsError();
  }

  /// A number, parsed in situ: any value that does not start as one is
  /// refused as JsonNumber would refuse it, before RapidJSON sees it.
  bool parse_number(JsonNumber& number) {
    if (failed_) {
      return false;
    }
    const char first = skip_white_space();
    if (first != '-' && (first < '0' || first > '9')) {
      return false;
    }
    constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag |
                               rapidjson::kParseStopWhenDoneFlag;
    JsonNumberText text(input_.src_);
    if (reader_.Parse<flags>(text, number).IsError()) {
      return false;
    }
    input_.src_ = text.position();
    return true;
  }

  template <typename T>
  bool read_number(T& value) {
    JsonNumber number;
    return (parse_number(number) && from_json_number(number, value)) || fail();
  }

  InputStream& input_;
  rapidjson::Reader reader_;
  size_t depth_ = 0;
  bool first_member_ = false;
  bool failed_ = false;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
