#ifndef DDSLAYER_DDS_DCPS_ZEROCOPYSEQ_T_H
#define DDSLAYER_DDS_DCPS_ZEROCOPYSEQ_T_H

#include "tao/Basic_Types.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace TAO {
namespace DCPS {

/// Who lent the samples of a zero-copy sequence; gets them back, as the
/// pointers it lent, when the sequence returns its loan or is destroyed
/// with it.
class SampleLoaner {
 public:
  virtual void return_samples(void* const* samples, CORBA::ULong count) = 0;

 protected:
  ~SampleLoaner() = default;
};

/// The sample sequence of a typed reader. It either holds copies of samples
/// (its own storage) or, after a read into a sequence of maximum 0, the
/// reader's own samples on loan until return_loan or its destruction.
/// Copying a sequence always copies the samples. DEF_MAX is the room a
/// loaning sequence expects to need.
template <typename Sample_T, std::size_t DEF_MAX = 20>
class ZeroCopyDataSeq {
 public:
  typedef Sample_T value_type;

  explicit ZeroCopyDataSeq(CORBA::ULong maximum = 0) : maximum_(maximum) {
    samples_.reserve(maximum);
  }
  ZeroCopyDataSeq(const ZeroCopyDataSeq& other) : maximum_(other.maximum_) {
    copy_samples_of(other);
  }
  ZeroCopyDataSeq& operator=(const ZeroCopyDataSeq& other) {
    if (this != &other) {
      return_loan();
      maximum_ = other.maximum_;
      copy_samples_of(other);
    }
    return *this;
  }
  ~ZeroCopyDataSeq() { return_loan(); }

  CORBA::ULong maximum() const { return maximum_; }
  CORBA::ULong length() const {
    return static_cast<CORBA::ULong>(loaner_ ? loaned_.size() : samples_.size());
  }
  /// Sets the number of copied samples (new ones value-initialised); a
  /// loaned sequence returns its loan first.
  void length(CORBA::ULong length) {
    return_loan();
    samples_.resize(length);
    if (length > maximum_) {
      maximum_ = length;
    }
  }

  Sample_T& operator[](CORBA::ULong i) {
    return loaner_ ? *static_cast<Sample_T*>(loaned_[i]) : samples_[i];
  }
  const Sample_T& operator[](CORBA::ULong i) const {
    return loaner_ ? *static_cast<const Sample_T*>(loaned_[i]) : samples_[i];
  }

  /// True when the sequence holds its own copies (not a loan).
  CORBA::Boolean release() const { return loaner_ == nullptr; }
  bool loaned() const { return loaner_ != nullptr; }

  /// Holds count samples of loaner on loan (readers lend only to a
  /// sequence of maximum 0 and copy into the others).
  void loan(SampleLoaner* loaner, Sample_T* const* samples, CORBA::ULong count) {
    loan(loaner, std::vector<void*>(samples, samples + count));
  }
  /// The same, keeping the pointers the reader handed (each to a Sample_T)
  /// without copying them.
  void loan(SampleLoaner* loaner, std::vector<void*>&& samples) {
    return_loan();
    samples_.clear();
    loaner_ = loaner;
    loaned_ = std::move(samples);
  }

  /// Gives loaned samples back to their loaner; nothing for copies.
  void return_loan() {
    if (!loaner_) {
      return;
    }
    SampleLoaner* const loaner = std::exchange(loaner_, nullptr);
    loaner->return_samples(loaned_.data(), static_cast<CORBA::ULong>(loaned_.size()));
    loaned_.clear();
  }

 private:
  void copy_samples_of(const ZeroCopyDataSeq& other) {
    samples_.clear();
    samples_.reserve(other.length());
    for (CORBA::ULong i = 0; i < other.length(); ++i) {
      samples_.push_back(other[i]);
    }
  }

  CORBA::ULong maximum_;
  std::vector<Sample_T> samples_;
  std::vector<void*> loaned_;  // each a Sample_T of the loaner
  SampleLoaner* loaner_ = nullptr;
};

}  // namespace DCPS
}  // namespace TAO

#endif
