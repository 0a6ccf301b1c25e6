#ifndef DDSLAYER_FILTER_QUERYFILTERPOOL_H
#define DDSLAYER_FILTER_QUERYFILTERPOOL_H

#include "dds/DCPS/FilterExpression.h"

#include <dds/dds.h>

#include <cstddef>

namespace OpenDDS {
namespace DCPS {

/// Cyclone calls a query condition's filter with the sample alone, so each
/// condition gets one slot of a fixed pool: slot i's function runs the filter
/// installed in slot i. The pool serves every reader of the process, at most
/// 32 conditions each: Cyclone aborts the process on the 33rd.
namespace QueryFilterPool {

constexpr std::size_t SLOTS = 512;
constexpr std::size_t PER_READER = 32;

/// A free slot for a condition of the Cyclone reader `reader`, or SLOTS when
/// every slot is taken or the reader has PER_READER already.
std::size_t acquire(dds_entity_t reader);
/// Frees a slot; its function then passes nothing.
void release(std::size_t slot);
/// Puts `filter` (kept alive by the caller) in a slot while no Cyclone
/// condition runs its function.
void install(std::size_t slot, const Filter* filter);
/// The function Cyclone is given for a slot.
dds_querycondition_filter_fn function(std::size_t slot);

}  // namespace QueryFilterPool

}  // namespace DCPS
}  // namespace OpenDDS

#endif
