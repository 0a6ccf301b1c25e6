#ifndef DDSLAYER_DDS_DCPS_VALUE_H
#define DDSLAYER_DDS_DCPS_VALUE_H

#include "dds/DCPS/Export.h"
#include <cstdint>
#include <string>

namespace OpenDDS {
namespace DCPS {

/// One value of a content filter: a member read from a sample, a literal or
/// a parameter. Two values of different kinds are compared after `widen`.
class DDSLAYER_EXPORT Value {
 public:
  /// Kinds in the order of widening among the numbers.
  enum Type { VAL_BOOL, VAL_INT, VAL_I64, VAL_UI64, VAL_FLOAT, VAL_STRING };

  // `conversion_preferred` marks a value whose kind is only provisional, such
  // as a filter parameter given as text; the flag is kept for the evaluator.
  // The numbers are built inline: a filter reads one per member it tests.
  Value(bool b, bool conversion_preferred = false)
      : type_(VAL_BOOL), b_(b), conversion_preferred_(conversion_preferred) {}
  Value(int i, bool conversion_preferred = false)
      : type_(VAL_INT), i_(i), conversion_preferred_(conversion_preferred) {}
  Value(long l, bool conversion_preferred = false)
      : type_(VAL_I64), l_(l), conversion_preferred_(conversion_preferred) {}
  Value(long long l, bool conversion_preferred = false)
      : type_(VAL_I64), l_(l), conversion_preferred_(conversion_preferred) {}
  Value(unsigned long u, bool conversion_preferred = false)
      : type_(VAL_UI64), u_(u), conversion_preferred_(conversion_preferred) {}
  Value(unsigned long long u, bool conversion_preferred = false)
      : type_(VAL_UI64), u_(u), conversion_preferred_(conversion_preferred) {}
  Value(double f, bool conversion_preferred = false)
      : type_(VAL_FLOAT), f_(f), conversion_preferred_(conversion_preferred) {}
  Value(const char* s, bool conversion_preferred = false);
  Value(const std::string& s, bool conversion_preferred = false);

  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(Value other) noexcept;
  ~Value() {
    if (type_ == VAL_STRING) {
      delete[] s_;
    }
  }

  Type type() const { return type_; }
  bool conversion_preferred() const { return conversion_preferred_; }

  /// The value as stored; the caller asks for the kind type() gives.
  bool as_bool() const { return b_; }
  int as_int() const { return i_; }
  int64_t as_int64() const { return l_; }
  uint64_t as_uint64() const { return u_; }
  double as_double() const { return f_; }
  const char* as_string() const { return s_; }

  /// Changes the value to kind `to`. Numbers convert among themselves as C++
  /// converts them; text converts to a number when it holds one whole
  /// number of that kind ("true"/"false" for bool), and a number to its text.
  /// A floating-point number outside the 64-bit range (or NaN) does not
  /// convert to an integer. Throws std::runtime_error, leaving the value as
  /// it was, when a conversion is refused.
  void convert(Type to);

  /// Brings two values to one kind: text takes the number's kind, and the
  /// narrower number takes the wider one's (a negative integer and an
  /// unsigned one both become double), so an integer beyond 2^53 met by a
  /// double may round. Throws std::runtime_error when the text holds no
  /// such number.
  static void widen(Value& a, Value& b);

  /// Numbers compare by their exact values, an integer and a double
  /// included (NaN is neither equal to nor less than any); other kinds
  /// compare after `widen`.
  bool operator==(const Value& other) const;
  bool operator<(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }
  bool operator>(const Value& other) const { return other < *this; }
  bool operator<=(const Value& other) const { return !(other < *this); }
  bool operator>=(const Value& other) const { return !(*this < other); }

 private:
  void swap(Value& other) noexcept;
  void set_string(const char* text);

  Type type_;
  union {
    bool b_;
    int i_;
    int64_t l_;
    uint64_t u_;
    double f_;
    char* s_;  // owned, NUL-terminated
  };
  bool conversion_preferred_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
