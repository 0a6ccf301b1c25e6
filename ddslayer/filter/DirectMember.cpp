// Finds a member's place and type in a type's layout through the reflection
// alone: a zero sample is written byte by byte, or through `assign`, and the
// member is read back with getValue until one place and one type explain
// every value read.
#include "DirectMember.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace OpenDDS {
namespace DCPS {

namespace {

/// Bytes written into a member to tell its type: every candidate type reads
/// a different number from each, and none reads a NaN.
const unsigned char PATTERNS[][8] = {
    {0x01, 0x82, 0x03, 0x84, 0x05, 0x06, 0x07, 0x88},
    {0xFE, 0x7F, 0x00, 0x40, 0x00, 0x00, 0xF0, 0x3F},
};

/// Written around a tested place, so that a member wider than the type
/// tested reads something else than that type would.
const unsigned char BACKGROUND = 0x5A;

/// Whether two filter values are the same number, bit for bit.
bool same_number(const Value& a, const Value& b) {
  if (a.type() != b.type()) {
    return false;
  }
  switch (a.type()) {
    case Value::VAL_INT:
      return a.as_int() == b.as_int();
    case Value::VAL_I64:
      return a.as_int64() == b.as_int64();
    case Value::VAL_UI64:
      return a.as_uint64() == b.as_uint64();
    case Value::VAL_FLOAT: {
      const double x = a.as_double(), y = b.as_double();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Value::VAL_BOOL:
    case Value::VAL_STRING:
      break;
  }
  return false;
}

/// The types whose filter values are of `kind`.
std::vector<DirectType> candidates(Value::Type kind) {
  switch (kind) {
    case Value::VAL_INT:
      return {DirectType::UINT8, DirectType::INT16, DirectType::UINT16, DirectType::INT32};
    case Value::VAL_I64:
      return {DirectType::UINT32, DirectType::INT64};
    case Value::VAL_UI64:
      return {DirectType::UINT64};
    case Value::VAL_FLOAT:
      return {DirectType::FLOAT32, DirectType::FLOAT64};
    case Value::VAL_BOOL:
    case Value::VAL_STRING:
      break;
  }
  return {};
}

std::size_t size_of(DirectType type) {
  return with_direct_type(type, [](auto v) { return sizeof v; });
}

/// The value a member of `type` holding the first bytes of `pattern` gives.
Value value_of(DirectType type, const unsigned char* pattern) {
  return with_direct_type(type, [pattern](auto v) {
    std::memcpy(&v, pattern, sizeof v);
    return filter_value(v);
  });
}

/// A sample of the type from `allocate`, given back when done.
class ScratchSample {
 public:
  explicit ScratchSample(const MetaStruct& meta) : meta_(meta), sample_(meta.allocate()) {}
  ~ScratchSample() { meta_.deallocate(sample_); }
  ScratchSample(const ScratchSample&) = delete;
  ScratchSample& operator=(const ScratchSample&) = delete;

  void* get() const { return sample_; }
  unsigned char* bytes() const { return static_cast<unsigned char*>(sample_); }
  std::size_t offset_of(const char* member) const {
    return static_cast<std::size_t>(
        static_cast<const unsigned char*>(meta_.getRawField(sample_, member)) - bytes());
  }

 private:
  const MetaStruct& meta_;
  void* const sample_;
};

/// The source of `assign` for a top-level member: every field of it is the
/// given bytes, so the member's own type decides how many are copied.
class PatternSource : public MetaStruct {
 public:
  explicit PatternSource(const unsigned char* pattern) {
    std::memcpy(bytes_, pattern, sizeof bytes_);
  }

  const void* getRawField(const void*, const char*) const override { return bytes_; }

  Value getValue(const void*, const char*) const override { throw unused(); }
  Value getValue(Serializer&, const char*, const TypeSupportImpl*) const override {
    throw unused();
  }
  ComparatorBase::Ptr create_qc_comparator(const char*, ComparatorBase::Ptr) const override {
    throw unused();
  }
  size_t numDcpsKeys() const override { throw unused(); }
  bool compare(const void*, const void*, const char*) const override { throw unused(); }
  const char** getFieldNames() const override { throw unused(); }
  void assign(void*, const char*, const void*, const char*, const MetaStruct&) const override {
    throw unused();
  }
  void* allocate() const override { throw unused(); }
  void deallocate(void*) const override {}

 private:
  static std::logic_error unused() {
    return std::logic_error("a pattern source only gives its bytes");
  }

  alignas(8) unsigned char bytes_[8];
};

/// The one type of `kind` whose values are read for every pattern, by
/// `read_with(type, pattern)`; NONE when no type or more than one is.
template <typename ReadWith>
DirectType only_type_read(Value::Type kind, ReadWith read_with) {
  DirectType found = DirectType::NONE;
  for (const DirectType type : candidates(kind)) {
    bool all = true;
    for (const auto& pattern : PATTERNS) {
      Value read(0);
      all = all && read_with(type, pattern, read) && same_number(read, value_of(type, pattern));
    }
    if (all) {
      if (found != DirectType::NONE) {
        return DirectType::NONE;
      }
      found = type;
    }
  }
  return found;
}

/// A top-level member: its address from getRawField, its type from what a
/// pattern copied into it by `assign` reads as.
DirectMember top_level(const MetaStruct& meta, const ScratchSample& sample, const char* name,
                       Value::Type kind) {
  DirectMember member;
  member.offset = sample.offset_of(name);
  member.type = only_type_read(kind, [&](DirectType, const unsigned char* pattern, Value& read) {
    meta.assign(sample.get(), name, nullptr, name, PatternSource(pattern));
    read = meta.getValue(sample.get(), name);
    return true;
  });
  return member;
}

/// The start of the top-level member after the one at `offset`; 0 for the last.
std::size_t next_top_level(const MetaStruct& meta, const ScratchSample& sample,
                           std::size_t offset) {
  std::size_t next = 0;
  for (const char** name = meta.getFieldNames(); *name; ++name) {
    const std::size_t start = sample.offset_of(*name);
    if (start > offset && (next == 0 || start < next)) {
      next = start;
    }
  }
  return next;
}

/// A member inside a nested one, which lies in [begin, end) of the sample:
/// its first byte is the first whose change shows in its value; its type
/// the one that reads each pattern written there over a background.
DirectMember nested(const MetaStruct& meta, const ScratchSample& sample, const char* name,
                    Value::Type kind, std::size_t begin, std::size_t end) {
  unsigned char* const bytes = sample.bytes();
  const std::vector<unsigned char> original(bytes + begin, bytes + end);
  const auto restore = [&] { std::copy(original.begin(), original.end(), bytes + begin); };
  const Value zero = meta.getValue(sample.get(), name);
  std::size_t first = begin;
  for (; first < end; ++first) {
    bytes[first] = 1;
    const bool changed = !same_number(meta.getValue(sample.get(), name), zero);
    restore();
    if (changed) {
      break;
    }
  }
  DirectMember member;
  member.offset = first;
  const std::size_t room = std::min<std::size_t>(end - first, 8);
  member.type =
      only_type_read(kind, [&](DirectType type, const unsigned char* pattern, Value& read) {
        const std::size_t size = size_of(type);
        if (size > room || first % size != 0) {
          return false;
        }
        std::memset(bytes + first, BACKGROUND, room);
        std::memcpy(bytes + first, pattern, size);
        read = meta.getValue(sample.get(), name);
        restore();
        return true;
      });
  return member;
}

}  // namespace

DirectMember find_direct_member(const MetaStruct& meta, const std::string& name) {
  try {
    const ScratchSample sample(meta);
    const Value::Type kind = meta.getValue(sample.get(), name.c_str()).type();
    if (candidates(kind).empty()) {
      return DirectMember();
    }
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) {
      return top_level(meta, sample, name.c_str(), kind);
    }
    const std::size_t begin = sample.offset_of(name.substr(0, dot).c_str());
    const std::size_t end = next_top_level(meta, sample, begin);
    if (end == 0) {
      return DirectMember();  // the last member's end is not known
    }
    return nested(meta, sample, name.c_str(), kind, begin, end);
  } catch (const std::exception&) {
    return DirectMember();
  }
}

}  // namespace DCPS
}  // namespace OpenDDS
