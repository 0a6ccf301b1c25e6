#ifndef DDSLAYER_DCPS_CYCLONE_READERSTATUS_H
#define DDSLAYER_DCPS_CYCLONE_READERSTATUS_H

#include <dds/ddsi/ddsi_guid.h>

#include <stddef.h>

struct ddsi_sertype;

#if defined(__cplusplus)
extern "C" {
#endif

/* Raises SAMPLE_LOST once on each of the `count` readers (GUIDs in host
 * order) that Cyclone still knows in the domain of `type`, a registered
 * sertype, as Cyclone raises it itself: the count, the listener, the status
 * conditions. Written in C: Cyclone's domain header is not C++. */
void raise_sample_lost(const struct ddsi_sertype* type, const ddsi_guid_t* readers, size_t count);

#if defined(__cplusplus)
}
#endif

#endif
