#include "dds/DCPS/cyclone/WriterCore.h"

#include "dds/DCPS/cyclone/InstanceRegistry.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

#include <dds/ddsi/ddsi_serdata.h>
#include <dds/ddsi/q_protocol.h>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

using namespace ReturnCode;

std::int32_t WriterCore::register_instance(const void* instance, std::int32_t& handle) {
  dds_instance_handle_t cyclone = 0;
  const dds_return_t rc = dds_register_instance(writer_, &cyclone, instance);
  handle = rc < 0 ? 0 : InstanceRegistry::handle_of(codec_.canonical_key(instance));
  return to_return_code(rc);
}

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
  return to_return_code(timestamp == now
                            ? dds_unregister_instance(writer_, instance)
                            : dds_unregister_instance_ts(writer_, instance, timestamp));
}

std::int32_t WriterCore::write(const void* sample, std::int32_t handle, dds_time_t timestamp) {
  const std::int32_t checked = check_handle(sample, handle);
  if (checked != ok) {
    return checked;
  }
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

std::int32_t WriterCore::write_and_unregister(const void* sample, bool dispose,
                                              dds_time_t timestamp) {
  ddsi_serdata* const data = ddsi_serdata_from_sample(sertype_, SDK_DATA, sample);
  if (!data) {
    return bad_parameter;
  }
  data->statusinfo = NN_STATUSINFO_UNREGISTER | (dispose ? NN_STATUSINFO_DISPOSE : 0u);
  data->timestamp.v = timestamp == now ? dds_time() : timestamp;
  const dds_return_t rc = dds_forwardcdr(writer_, data);
  // The write consumes the serdata, unless the writer could not be found.
  if (rc == DDS_RETCODE_BAD_PARAMETER || rc == DDS_RETCODE_ILLEGAL_OPERATION ||
      rc == DDS_RETCODE_ALREADY_DELETED) {
    ddsi_serdata_unref(data);
  }
  return to_return_code(rc);
}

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
  return dds_lookup_instance(writer_, instance) == 0
             ? 0
             : InstanceRegistry::handle_of(codec_.canonical_key(instance));
}

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS
