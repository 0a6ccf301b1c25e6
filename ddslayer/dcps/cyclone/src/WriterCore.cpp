/*
 * Wraps one Cyclone DDS writer and translates between its calls and integer instance handles and
 * return codes. Handles come from InstanceRegistry, which works on the canonical key the codec
 * makes of a sample, so they are not Cyclone's own instance handles. Calls that take a handle
 * first compare it with the sample's key in check_handle and reach Cyclone only if that passes.
 * The constructor fixes the writer's GUID and whether its history is indexed by instance;
 * unregister_instance uses both to decide whether to release an index reference.
 */
#include "dds/DCPS/cyclone/WriterCore.h"

#include "HistoryIndexReference.h"
#include "dds/DCPS/cyclone/InstanceRegistry.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

#include <dds/ddsi/ddsi_serdata.h>
#include <dds/ddsi/q_bswap.h>
#include <dds/ddsi/q_protocol.h>

#include <cstring>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

using namespace ReturnCode;

namespace {

// Whether Cyclone's history of `writer` keeps an index of its instances: a
// KEEP_LAST history, or a transient-local one whose durability service
// history is KEEP_LAST.
bool history_indexed(dds_entity_t writer) {
  dds_qos_t* const qos = dds_create_qos();
  // Stays false if the QoS or one of its policies cannot be read, so the caller then leaves the
  // history index alone.
  bool indexed = false;
  dds_history_kind_t history = DDS_HISTORY_KEEP_ALL, service = DDS_HISTORY_KEEP_ALL;
  dds_durability_kind_t durability = DDS_DURABILITY_VOLATILE;
  int32_t history_depth = 0, service_depth = 0;
  dds_duration_t delay = 0;
  int32_t samples = 0, instances = 0, per_instance = 0;
  if (dds_get_qos(writer, qos) == DDS_RETCODE_OK &&
      dds_qget_history(qos, &history, &history_depth) && dds_qget_durability(qos, &durability) &&
      dds_qget_durability_service(qos, &delay, &service, &service_depth, &samples, &instances,
                                  &per_instance)) {
    // A volatile writer with KEEP_ALL history gives false even if its durability service says
    // KEEP_LAST; the same writer made transient-local gives true.
    indexed = history == DDS_HISTORY_KEEP_LAST ||
              (durability != DDS_DURABILITY_VOLATILE && service == DDS_HISTORY_KEEP_LAST);
  }
  dds_delete_qos(qos);
  return indexed;
}

}  // namespace

WriterCore::WriterCore(dds_entity_t writer, const SampleCodec& codec, const ddsi_sertype* sertype)
    : writer_(writer), codec_(codec), sertype_(sertype), history_indexed_(history_indexed(writer)) {
  dds_guid_t guid;
  if (dds_get_guid(writer, &guid) != DDS_RETCODE_OK) {
    // Without the GUID the index cannot be searched for this writer's entries, so
    // unregister_instance must not try.
    history_indexed_ = false;
    return;
  }
  ddsi_guid_t network_order;
  std::memcpy(&network_order, guid.v, sizeof network_order);
  // dds_get_guid yields the bytes in network order, while the index lookup is given the GUID in
  // host order.
  guid_ = nn_ntoh_guid(network_order);
}

std::int32_t WriterCore::register_instance(const void* instance, std::int32_t& handle) {
  dds_instance_handle_t cyclone = 0;
  const dds_return_t rc = dds_register_instance(writer_, &cyclone, instance);
  // The handle is 0 whenever Cyclone refuses the registration, so a failed call never hands out a
  // usable one.
  handle = rc < 0 ? 0 : InstanceRegistry::handle_of(codec_.canonical_key(instance));
  return to_return_code(rc);
}

// Handle 0 means none was given and passes unchecked. A handle the registry does not know gives
// bad_parameter; a known one that belongs to another key gives precondition_not_met.
std::int32_t WriterCore::check_handle(const void* sample, std::int32_t handle) const {
  if (handle == 0) {
    return ok;
  }
  InstanceRegistry::Key key;
  if (!InstanceRegistry::key_of(handle, key)) {
    return bad_parameter;
  }
  return key == codec_.canonical_key(sample) ? ok : precondition_not_met;
}

std::int32_t WriterCore::unregister_instance(const void* instance, std::int32_t handle,
                                             dds_time_t timestamp) {
  const std::int32_t checked = check_handle(instance, handle);
  if (checked != ok) {
    return checked;
  }
  // Looking in the index, unregistering and releasing must be one step: otherwise two threads
  // unregistering the same instance could both find it held and both release it.
  const std::lock_guard<std::mutex> guard(unregistering_);
  ddsi_serdata* const key =
      history_indexed_ ? ddsi_serdata_from_sample(sertype_, SDK_KEY, instance) : nullptr;
  // Asked before the unregister, since that call may change what the index holds.
  const bool indexed = key && history_index_holds(sertype_, &guid_, key);
  const dds_return_t rc = timestamp == now
                              ? dds_unregister_instance(writer_, instance)
                              : dds_unregister_instance_ts(writer_, instance, timestamp);
  if (indexed && rc == DDS_RETCODE_OK) {
    release_history_index_reference(sertype_, key);
  }
  if (key) {
    ddsi_serdata_unref(key);
  }
  return to_return_code(rc);
}

std::int32_t WriterCore::write(const void* sample, std::int32_t handle, dds_time_t timestamp) {
  const std::int32_t checked = check_handle(sample, handle);
  if (checked != ok) {
    return checked;
  }
  // The value `now` selects the call without a timestamp, where Cyclone stamps the sample itself.
  return to_return_code(timestamp == now ? dds_write(writer_, sample)
                                         : dds_write_ts(writer_, sample, timestamp));
}

std::int32_t WriterCore::dispose(const void* instance, std::int32_t handle, dds_time_t timestamp) {
  const std::int32_t checked = check_handle(instance, handle);
  if (checked != ok) {
    return checked;
  }
  return to_return_code(timestamp == now ? dds_dispose(writer_, instance)
                                         : dds_dispose_ts(writer_, instance, timestamp));
}

// Sends the last value and the end of the instance in a single message, by setting the status bits
// on a data serdata instead of making two calls.
std::int32_t WriterCore::write_and_unregister(const void* sample, bool dispose,
                                              dds_time_t timestamp) {
  ddsi_serdata* const data = ddsi_serdata_from_sample(sertype_, SDK_DATA, sample);
  if (!data) {
    return bad_parameter;
  }
  data->statusinfo = NN_STATUSINFO_UNREGISTER | (dispose ? NN_STATUSINFO_DISPOSE : 0u);
  data->timestamp.v = timestamp == now ? dds_time() : timestamp;
  // dds_forwardcdr keeps the status bits and timestamp set above; dds_writecdr would replace them.
  const dds_return_t rc = dds_forwardcdr(writer_, data);
  // The write consumes the serdata, unless the writer could not be found.
  if (rc == DDS_RETCODE_BAD_PARAMETER || rc == DDS_RETCODE_ILLEGAL_OPERATION ||
      rc == DDS_RETCODE_ALREADY_DELETED) {
    ddsi_serdata_unref(data);
  }
  return to_return_code(rc);
}

// The order of the tests matters: the key is decoded into key_holder, which the lookup then reads.
// The lookup rejects a handle that the registry knows but whose instance this writer does not, and
// key_holder has been filled by then.
std::int32_t WriterCore::get_key_value(void* key_holder, std::int32_t handle) {
  InstanceRegistry::Key key;
  if (!InstanceRegistry::key_of(handle, key) ||
      !codec_.decode_key(reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                         ENDIAN_LITTLE, key_holder) ||
      dds_lookup_instance(writer_, key_holder) == 0) {
    return bad_parameter;
  }
  return ok;
}

std::int32_t WriterCore::lookup_instance(const void* instance) {
  // Cyclone is asked first, so an instance unknown to this writer yields 0 without the registry
  // being consulted.
  return dds_lookup_instance(writer_, instance) == 0
             ? 0
             : InstanceRegistry::handle_of(codec_.canonical_key(instance));
}

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS
