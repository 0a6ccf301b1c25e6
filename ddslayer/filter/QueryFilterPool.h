#ifndef DDSLAYER_FILTER_QUERYFILTERPOOL_H
#define DDSLAYER_FILTER_QUERYFILTERPOOL_H

#include "dds/DCPS/FilterExpression.h"

#include <dds/dds.h>

#include <cstddef>

namespace OpenDDS {
namespace DCPS {

/// Cyclone calls a query condition's filter with the sample alone, so each
/// condition gets one slot of a fixed pool: slot i's function runs the filter
/// installed in slot i. Cyclone takes at most 32 conditions per reader; the
/// pool serves every reader of the process.
namespace QueryFilterPool {

constexpr std::size_t SLOTS = 512;

/// A free slot, or SLOTS when every slot is taken.
std::size_t acquire();
/// Frees a slot; its function then passes nothing.
void release(std::size_t slot);
/// Puts `filter` (kept alive by the caller) in a slot while no Cyclone
/// condition runs its function.
void install(std::size_t slot, const Filter* filter);
/// The function Cyclone is given for a slot.
dds_querycondition_filter_fn function(std::size_t slot);

} // namespace QueryFilterPool

} // namespace DCPS
} // namespace OpenDDS

#endif
