#ifndef DDSLAYER_DDS_DCPS_JSONVALUEREADER_H
#define DDSLAYER_DDS_DCPS_JSONVALUEREADER_H

#include "dds/DCPS/ValueReader.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <cstddef>
#include <string>
#include <vector>

namespace OpenDDS {
namespace DCPS {

/// The JSON text as a list of tokens, filled by RapidJSON's SAX reader. A
/// text that does not parse keeps the tokens before the fault and ends with
/// an error token, so a reader meets the fault where the text has it.
class JsonTokens {
public:
  enum Kind {
    NULL_VALUE, BOOLEAN, INTEGER, DOUBLE, STRING, KEY,
    START_OBJECT, END_OBJECT, START_ARRAY, END_ARRAY, END_OF_TEXT, ERROR
  };

  struct Token {
    Kind kind;
    bool boolean;     // BOOLEAN
    bool negative;    // INTEGER: the value is `negative_value`, else `magnitude`
    int64_t negative_value;
    uint64_t magnitude;
    double real;      // DOUBLE
    size_t text_begin, text_size;  // STRING, KEY: in the text pool
  };

  JsonTokens();

  const Token& at(size_t i) const { return tokens_[i]; }
  size_t size() const { return tokens_.size(); }
  /// The text of a STRING or KEY token, NUL-terminated (it may hold NULs
  /// of its own: its length is text_size).
  const char* text(const Token& token) const { return text_.c_str() + token.text_begin; }

  void finish(bool parsed) { add(parsed ? END_OF_TEXT : ERROR); }

  // RapidJSON handler
  bool Null() { add(NULL_VALUE); return true; }
  bool Bool(bool b);
  bool Int(int i) { return Int64(i); }
  bool Uint(unsigned u) { return Uint64(u); }
  bool Int64(int64_t i);
  bool Uint64(uint64_t u);
  bool Double(double d);
  bool RawNumber(const char* str, rapidjson::SizeType length, bool);
  bool String(const char* str, rapidjson::SizeType length, bool) { add_text(STRING, str, length); return true; }
  bool Key(const char* str, rapidjson::SizeType length, bool) { add_text(KEY, str, length); return true; }
  bool StartObject() { add(START_OBJECT); return true; }
  bool EndObject(rapidjson::SizeType) { add(END_OBJECT); return true; }
  bool StartArray() { add(START_ARRAY); return true; }
  bool EndArray(rapidjson::SizeType) { add(END_ARRAY); return true; }

private:
  Token& add(Kind kind);
  void add_text(Kind kind, const char* str, size_t length);

  std::vector<Token> tokens_;
  std::string text_;
};

/// Reads a sample from JSON: a struct is an object whose members may come in
/// any order, repeated (the last one counts) or missing; members the struct
/// does not know are passed over with their values. Integer members take
/// only integers within their range, floating-point members any number that
/// does not round to infinity, to the nearest value; there is no NaN or
/// infinity. The text holds the one sample: only white space may follow it.
class JsonTokenReader : public ValueReader {
public:
  bool begin_struct(Extensibility extensibility) override;
  bool members_remaining() override;
  bool begin_struct_member(XTypes::MemberId& member_id, const MemberHelper& helper) override;
  bool end_struct_member() override;
  bool end_struct() override;

  bool read_boolean(bool& value) override;
  bool read_byte(uint8_t& value) override;
  bool read_char8(char& value) override;
  bool read_int16(int16_t& value) override;
  bool read_uint16(uint16_t& value) override;
  bool read_int32(int32_t& value) override;
  bool read_uint32(uint32_t& value) override;
  bool read_int64(int64_t& value) override;
  bool read_uint64(uint64_t& value) override;
  bool read_float32(float& value) override;
  bool read_float64(double& value) override;

  /// The member id begin_struct_member gives when only unknown members
  /// were left in the object.
  static const XTypes::MemberId unknown_member_id = 0xFFFFFFFF;

protected:
  JsonTokens tokens_;

private:
  const JsonTokens::Token& peek() const { return tokens_.at(next_); }
  bool take(JsonTokens::Kind kind);
  bool skip_value();
  template <typename T> bool read_integer(T& value);
  template <typename T> bool read_real(T& value);

  size_t next_ = 0;
  size_t depth_ = 0;
};

template <typename InputStream = rapidjson::StringStream>
class JsonValueReader : public JsonTokenReader {
public:
  explicit JsonValueReader(InputStream& input)
  {
    // Iterative parsing keeps deeply nested input off the call stack.
    // Numbers come as their text, converted by JsonTokens::RawNumber.
    rapidjson::Reader reader;
    const bool parsed = !reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(
      input, tokens_).IsError();
    tokens_.finish(parsed);
  }
};

} // namespace DCPS
} // namespace OpenDDS

#endif
