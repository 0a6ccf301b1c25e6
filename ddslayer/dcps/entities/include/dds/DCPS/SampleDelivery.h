#ifndef DDSLAYER_DDS_DCPS_SAMPLEDELIVERY_H
#define DDSLAYER_DDS_DCPS_SAMPLEDELIVERY_H

#include "dds/DCPS/ZeroCopySeq_T.h"
#include "dds/DCPS/cyclone/ReaderCore.h"
#include "dds/DdsDcpsCoreC.h"

#include <cstddef>
#include <new>

namespace OpenDDS {
namespace DCPS {

/// Lends blocks of samples to zero-copy sequences and takes them back. One
/// lender serves every reader, so a loan outlives the reader that made it.
class SampleLender : public TAO::DCPS::SampleLoaner {
public:
  /// How a block is laid out: this header, then the samples.
  struct Block {
    void (*destroy)(Block* block);
    std::size_t count;
  };

  void return_samples(void* const* samples, CORBA::ULong count) override;

  /// A block of `count` value-initialised samples of T.
  template <typename T>
  static T* lend(std::size_t count);

private:
  template <typename T>
  static void destroy(Block* block);

  /// Where the samples start in a block, the same for every type.
  static constexpr std::size_t samples_offset =
    (sizeof(Block) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
};

SampleLender& sample_lender();

template <typename T>
T* SampleLender::lend(std::size_t count)
{
  static_assert(alignof(T) <= alignof(std::max_align_t), "samples are aligned as malloc aligns");
  char* memory = static_cast<char*>(::operator new(samples_offset + count * sizeof(T)));
  new (memory) Block{&SampleLender::destroy<T>, count};
  T* samples = reinterpret_cast<T*>(memory + samples_offset);
  for (std::size_t i = 0; i < count; ++i) {
    new (samples + i) T();
  }
  return samples;
}

template <typename T>
void SampleLender::destroy(Block* block)
{
  T* samples = reinterpret_cast<T*>(reinterpret_cast<char*>(block) + samples_offset);
  for (std::size_t i = 0; i < block->count; ++i) {
    samples[i].~T();
  }
  block->~Block();
  ::operator delete(block);
}

/// The API's sample info of one received sample.
DDS::SampleInfo to_sample_info(const Cyclone::ReceivedInfo& info);

/// The room a read may fill: max_samples against the sequence's maximum (a
/// maximum of 0 asks for a loan, which takes what max_samples allows).
/// PRECONDITION_NOT_MET for a sequence that still holds a loan or has less
/// room than asked for, BAD_PARAMETER for a negative count.
template <typename Seq>
DDS::ReturnCode_t read_limit(const Seq& samples, CORBA::Long max_samples, CORBA::Long& limit)
{
  if (samples.loaned()) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  if (max_samples < 0 && max_samples != DDS::LENGTH_UNLIMITED) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  if (samples.maximum() == 0) {
    limit = max_samples;
    return DDS::RETCODE_OK;
  }
  const CORBA::Long room = static_cast<CORBA::Long>(samples.maximum());
  if (max_samples > room) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  limit = max_samples == DDS::LENGTH_UNLIMITED ? room : max_samples;
  return DDS::RETCODE_OK;
}

/// Puts the batch into the sequences: on loan when their maximum is 0, as
/// copies otherwise. ERROR if a sample cannot be decoded.
template <typename T, typename Seq>
DDS::ReturnCode_t deliver(const Cyclone::ReceivedBatch& batch, Seq& samples, DDS::SampleInfoSeq& infos)
{
  const CORBA::ULong n = static_cast<CORBA::ULong>(batch.size());
  infos.length(n);
  bool decoded = true;
  if (samples.maximum() == 0 && n > 0) {
    T* lent = SampleLender::lend<T>(n);
    std::vector<T*> pointers(n);
    for (CORBA::ULong i = 0; i < n; ++i) {
      decoded = batch.decode(i, &lent[i]) && decoded;
      pointers[i] = &lent[i];
    }
    samples.loan(&sample_lender(), pointers.data(), n);
  } else {
    samples.length(n);
    for (CORBA::ULong i = 0; i < n; ++i) {
      decoded = batch.decode(i, &samples[i]) && decoded;
    }
  }
  for (CORBA::ULong i = 0; i < n; ++i) {
    infos[i] = to_sample_info(batch.info(i));
  }
  return decoded ? DDS::RETCODE_OK : DDS::RETCODE_ERROR;
}

/// Gives a loan back; PRECONDITION_NOT_MET when the sequences hold none.
template <typename Seq>
DDS::ReturnCode_t return_loan(Seq& samples, DDS::SampleInfoSeq& infos)
{
  if (!samples.loaned()) {
    return samples.length() == 0 ? DDS::RETCODE_OK : DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  samples.return_loan();
  infos.length(0);
  return DDS::RETCODE_OK;
}

} // namespace DCPS
} // namespace OpenDDS

#endif
