/* The key-map reference that Cyclone 0.10.2's writer history index keeps. */
#include "HistoryIndexReference.h"

#include <dds/dds.h>
#include <dds/ddsi/ddsi_domaingv.h>
#include <dds/ddsi/ddsi_entity.h>
#include <dds/ddsi/ddsi_endpoint.h>
#include <dds/ddsi/ddsi_entity_index.h>
#include <dds/ddsi/ddsi_sertype.h>
#include <dds/ddsi/ddsi_tkmap.h>
#include <dds/ddsi/q_thread.h>
#include <dds/ddsi/q_whc.h>
#include <dds/ddsrt/sync.h>
#include <dds/version.h>

#define INDEX_KEEPS_REFERENCE \
  (DDS_VERSION_MAJOR == 0 && DDS_VERSION_MINOR == 10 && DDS_VERSION_PATCH <= 2)

bool history_index_holds(const struct ddsi_sertype* type, const ddsi_guid_t* writer,
                         const struct ddsi_serdata* key) {
  struct ddsi_domaingv* gv = ddsrt_atomic_ldvoidp(&type->gv);
  if (!INDEX_KEEPS_REFERENCE || gv == NULL) {
    return false;
  }
  /* Awake, a writer found in the index stays valid until this thread sleeps. */
  struct thread_state* thread = lookup_thread_state();
  thread_state_awake(thread, gv);
  bool holds = false;
  struct ddsi_writer* found = entidx_lookup_writer_guid(gv->entity_index, writer);
  if (found != NULL) {
    /* A sample has one borrower at a time: Cyclone borrows under this lock. */
    struct whc_borrowed_sample sample;
    ddsrt_mutex_lock(&found->e.lock);
    if (whc_borrow_sample_key(found->whc, key, &sample)) {
      whc_return_sample(found->whc, &sample, false);
      holds = true;
    }
    ddsrt_mutex_unlock(&found->e.lock);
  }
  thread_state_asleep(thread);
  return holds;
}

void release_history_index_reference(const struct ddsi_sertype* type, struct ddsi_serdata* key) {
  struct ddsi_domaingv* gv = ddsrt_atomic_ldvoidp(&type->gv);
  if (gv == NULL) {
    return;
  }
  struct thread_state* thread = lookup_thread_state();
  thread_state_awake(thread, gv);
  struct ddsi_tkmap_instance* entry = ddsi_tkmap_find(gv->m_tkmap, key, false);
  if (entry != NULL) {
    ddsi_tkmap_instance_unref(gv->m_tkmap, entry); /* the one find took */
    ddsi_tkmap_instance_unref(gv->m_tkmap, entry); /* the one the index left */
  }
  thread_state_asleep(thread);
}
