/* The SAMPLE_LOST status of Cyclone's readers, raised by the layer. */
#include "ReaderStatus.h"

#include <dds/dds.h>
#include <dds/ddsi/ddsi_domaingv.h>
#include <dds/ddsi/ddsi_entity.h>
#include <dds/ddsi/ddsi_endpoint.h>
#include <dds/ddsi/ddsi_entity_index.h>
#include <dds/ddsi/ddsi_sertype.h>
#include <dds/ddsi/q_thread.h>

void raise_sample_lost(const struct ddsi_sertype* type, const ddsi_guid_t* readers, size_t count) {
  struct ddsi_domaingv* gv = ddsrt_atomic_ldvoidp(&type->gv);
  if (count == 0 || gv == NULL) {
    return;
  }
  /* Awake, a reader found in the index stays valid until this thread sleeps. */
  struct thread_state* thread = lookup_thread_state();
  thread_state_awake(thread, gv);
  for (size_t i = 0; i < count; ++i) {
    struct ddsi_reader* reader = entidx_lookup_reader_guid(gv->entity_index, &readers[i]);
    if (reader != NULL) {
      const ddsi_status_cb_data_t lost = {.raw_status_id = (int)DDS_SAMPLE_LOST_STATUS_ID,
                                          .add = true};
      reader->status_cb(reader->status_cb_entity, &lost);
    }
  }
  thread_state_asleep(thread);
}
