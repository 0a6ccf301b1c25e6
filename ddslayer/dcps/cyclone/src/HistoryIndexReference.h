#ifndef DDSLAYER_DCPS_CYCLONE_HISTORYINDEXREFERENCE_H
#define DDSLAYER_DCPS_CYCLONE_HISTORYINDEXREFERENCE_H

#include <dds/ddsi/ddsi_guid.h>

#include <stdbool.h>

struct ddsi_serdata;
struct ddsi_sertype;

#if defined(__cplusplus)
extern "C" {
#endif

/* Cyclone DDS 0.10.2 (and older) takes a reference to the domain's key-map
 * entry of an instance when a writer's history starts indexing it (the first
 * sample of the instance in a KEEP_LAST or transient-local KEEP_LAST writer),
 * and does not give it back when the index entry goes with an unregister: the
 * entry, about 300 bytes with its key, stays until the domain is deleted
 * (fixed upstream by eclipse-cyclonedds pull request 1494, which adds the
 * missing release). These two functions let an unregister give it back:
 * ask before the unregister whether the index holds the instance, and after
 * a successful one release the reference. On a Cyclone with the fix, the
 * first answers false. Written in C: Cyclone's domain header is not C++. */

/* Whether the history of `writer` (GUID in host order) of a registered
 * sertype `type` indexes the instance of `key`. */
bool history_index_holds(const struct ddsi_sertype* type, const ddsi_guid_t* writer,
                         const struct ddsi_serdata* key);

/* Gives back the reference the index entry of the instance of `key` left
 * behind when it went. Only after history_index_holds answered true and the
 * unregister of that instance succeeded, once. */
void release_history_index_reference(const struct ddsi_sertype* type, struct ddsi_serdata* key);

#if defined(__cplusplus)
}
#endif

#endif
