#include "native_writer.h"

#include "FaceMessage.h"

#include <dds/dds.h>

#include <chrono>
#include <thread>

NativeEgiWriter::NativeEgiWriter(int domain, const char* topic_name)
    : participant_(dds_create_participant(static_cast<dds_domainid_t>(domain), nullptr, nullptr)) {
  const dds_entity_t topic =
      dds_create_topic(participant_, &Messenger_Position_EGI_desc, topic_name, nullptr, nullptr);
  dds_qos_t* qos = dds_create_qos();
  dds_qset_reliability(qos, DDS_RELIABILITY_RELIABLE, DDS_SECS(10));
  dds_qset_history(qos, DDS_HISTORY_KEEP_ALL, 0);
  writer_ = dds_create_writer(participant_, topic, qos, nullptr);
  dds_delete_qos(qos);
}

NativeEgiWriter::~NativeEgiWriter() {
  dds_delete(participant_);
}

bool NativeEgiWriter::wait_for_readers(int count) {
  for (int tries = 0; tries < 500; ++tries) {
    dds_publication_matched_status_t status;
    if (dds_get_publication_matched_status(writer_, &status) == DDS_RETCODE_OK &&
        status.current_count >= static_cast<uint32_t>(count)) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool NativeEgiWriter::write(const EgiFields& fields) {
  Messenger_Position_EGI sample{};
  sample.pos.lat = fields.lat;
  sample.pos.alt = fields.alt;
  sample.att.pitch = fields.pitch;
  sample.att.heading = fields.heading;
  sample.speed = fields.speed;
  sample.timestamp = fields.timestamp;
  return dds_write(writer_, &sample) == DDS_RETCODE_OK;
}

bool NativeEgiWriter::wait_for_acks() {
  return dds_wait_for_acks(writer_, DDS_SECS(5)) == DDS_RETCODE_OK;
}
