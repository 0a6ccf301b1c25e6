#ifndef DDSLAYER_DDS_DCPS_CYCLONE_INSTANCEREGISTRY_H
#define DDSLAYER_DDS_DCPS_CYCLONE_INSTANCEREGISTRY_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/cyclone/InstanceHandleTable.h"

#include <cstddef>
#include <cstdint>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// The API's 32-bit instance handles, one per key value alive in the
/// process's Cyclone instance tables. Our serdata tell it when a key enters
/// a table (Cyclone makes its key-only copy) and when it leaves (Cyclone
/// frees that copy, once no writer or reader holds the instance), so an
/// instance unregistered and taken gives its handle back and the registry
/// does not grow with every key. Handles given back are given again as
/// InstanceHandleTable tells: the next free one after the last given,
/// wrapping, so a process that makes a key per message never runs out.
/// Handle order (read_next_instance) is the order of the handles' values.
/// Like Cyclone's handles, one key value has one handle whatever the topic.
/// Safe from any thread. Exported for the tests: the registry is the
/// library's one copy, so they see the handles the entities give.
namespace InstanceRegistry {

/// A key in its canonical flat form (little endian, -0.0 as +0.0, one NaN;
/// short keys need no allocation).
using Key = InstanceHandleTable::Key;

DDSLAYER_EXPORT void key_appeared(const unsigned char* key, std::size_t size);
DDSLAYER_EXPORT void key_gone(const unsigned char* key, std::size_t size);

/// The handle of a key (its canonical flat form), 0 when it is in no table.
DDSLAYER_EXPORT std::int32_t handle_of(const unsigned char* key, std::size_t size);
DDSLAYER_EXPORT std::int32_t handle_of(const Key& key);

/// The key of a handle; false when the handle is unknown.
DDSLAYER_EXPORT bool key_of(std::int32_t handle, Key& key);

/// The first known handle after `handle`, with its key; false at the end.
DDSLAYER_EXPORT bool next_after(std::int32_t handle, std::int32_t& next, Key& key);

DDSLAYER_EXPORT std::size_t size();

}  // namespace InstanceRegistry

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
