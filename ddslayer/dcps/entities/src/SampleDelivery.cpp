/*
 * Gives loaned sample blocks back through their own destroy function, holds the process-wide
 * lender, and converts Cyclone's received info to the DDS SampleInfo.
 */
#include "dds/DCPS/SampleDelivery.h"

#include "Times.h"

namespace OpenDDS {
namespace DCPS {

// Only samples[0] is looked at: stepping back samples_offset bytes from it reaches the block. It
// must therefore be the first sample of the loan, not one from its middle. An empty loan has no
// block to give back.
void SampleLender::return_samples(void* const* samples, CORBA::ULong count)
{
  if (count == 0) {
    return;
  }
  // Every loan is one block, its header right before the first sample.
  Block* block = reinterpret_cast<Block*>(static_cast<char*>(samples[0]) - samples_offset);
  block->destroy(block);
}

SampleLender& sample_lender()
{
  static SampleLender* lender = new SampleLender; // loans may come back at exit
  return *lender;
}

DDS::SampleInfo to_sample_info(const Cyclone::ReceivedInfo& info)
{
  DDS::SampleInfo s;
  s.sample_state = info.sample_state;
  s.view_state = info.view_state;
  s.instance_state = info.instance_state;
  // A negative Cyclone time becomes the DDS invalid time.
  s.source_timestamp = to_dds_time(info.source_timestamp);
  s.instance_handle = info.instance_handle;
  s.publication_handle = info.publication_handle;
  s.disposed_generation_count = info.disposed_generation_count;
  s.no_writers_generation_count = info.no_writers_generation_count;
  s.sample_rank = info.sample_rank;
  s.generation_rank = info.generation_rank;
  s.absolute_generation_rank = info.absolute_generation_rank;
  s.valid_data = info.valid_data;
  return s;
}

} // namespace DCPS
} // namespace OpenDDS
