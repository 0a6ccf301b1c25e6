#ifndef DDSLAYER_DDS_DCPS_UNTYPEDENTITIES_H
#define DDSLAYER_DDS_DCPS_UNTYPEDENTITIES_H

// The untyped writer and reader on the DDS engine that a typed writer or
// reader forwards to once its publisher or subscriber has enabled it.
// Samples pass as pointers to the entity's topic type.

#include "dds/DCPS/ZeroCopySeq_T.h"
#include "dds/DdsDcpsPublicationC.h"
#include "dds/DdsDcpsSubscriptionExtC.h"

#include <vector>

namespace OpenDDS {
namespace DCPS {

DDSLAYER_FORWARD_INTERFACE(UntypedDataWriter);
DDSLAYER_FORWARD_INTERFACE(UntypedDataReader);

/// The time a sample written without a timestamp carries: now.
DDSLAYER_EXPORT DDS::Time_t current_time();

class DDSLAYER_EXPORT UntypedDataWriter : public virtual DDS::DataWriter {
 public:
  virtual DDS::InstanceHandle_t register_instance_w_timestamp(const void* instance,
                                                              const DDS::Time_t& timestamp) = 0;
  virtual DDS::ReturnCode_t unregister_instance_w_timestamp(const void* instance,
                                                            DDS::InstanceHandle_t handle,
                                                            const DDS::Time_t& timestamp) = 0;
  virtual DDS::ReturnCode_t write_w_timestamp(const void* sample, DDS::InstanceHandle_t handle,
                                              const DDS::Time_t& timestamp) = 0;
  /// The write of the sample and the unregister of its instance, as one
  /// message where the engine allows it.
  virtual DDS::ReturnCode_t write_and_unregister_w_timestamp(const void* sample,
                                                             const DDS::Time_t& timestamp) {
    const DDS::ReturnCode_t written = write_w_timestamp(sample, DDS::HANDLE_NIL, timestamp);
    return written == DDS::RETCODE_OK
               ? unregister_instance_w_timestamp(sample, DDS::HANDLE_NIL, timestamp)
               : written;
  }
  virtual DDS::ReturnCode_t dispose_w_timestamp(const void* instance, DDS::InstanceHandle_t handle,
                                                const DDS::Time_t& timestamp) = 0;
  virtual DDS::ReturnCode_t get_key_value(void* key_holder, DDS::InstanceHandle_t handle) = 0;
  virtual DDS::InstanceHandle_t lookup_instance(const void* instance) = 0;

  DDSLAYER_LOCAL_INTERFACE(UntypedDataWriter);

 protected:
  UntypedDataWriter() = default;
  ~UntypedDataWriter() override = default;
};

/// What a read or take asks for.
struct SampleSelection {
  enum Instances { ANY_INSTANCE, THIS_INSTANCE, NEXT_INSTANCE };

  bool take;
  CORBA::Long max_samples;
  DDS::SampleStateMask sample_states;
  DDS::ViewStateMask view_states;
  DDS::InstanceStateMask instance_states;
  /// When not nil, its masks (and query) select instead of the three above.
  DDS::ReadCondition_ptr condition;
  Instances instances;
  /// The instance (THIS_INSTANCE) or the one before those wanted (NEXT_INSTANCE).
  DDS::InstanceHandle_t handle;
};

/// Lends the samples it reads: they stay valid until given back through
/// return_samples.
class DDSLAYER_EXPORT UntypedDataReader : public virtual DataReaderEx,
                                          public TAO::DCPS::SampleLoaner {
 public:
  /// Fills samples with the selected samples and infos with their infos;
  /// RETCODE_NO_DATA when there are none.
  virtual DDS::ReturnCode_t read_samples(const SampleSelection& selection,
                                         std::vector<void*>& samples,
                                         DDS::SampleInfoSeq& infos) = 0;
  /// Reads the oldest sample not read yet, of any instance state, and marks
  /// it read; `valid` tells whether it carried data (an instance change
  /// carries none), and only then is `sample` set. RETCODE_NO_DATA when
  /// there is none.
  virtual DDS::ReturnCode_t read_next_unread(void* sample, bool& valid) = 0;
  /// Takes and drops every sample read already.
  virtual DDS::ReturnCode_t drop_read_samples() = 0;
  virtual DDS::ReturnCode_t get_key_value(void* key_holder, DDS::InstanceHandle_t handle) = 0;
  virtual DDS::InstanceHandle_t lookup_instance(const void* instance) = 0;
  /// The samples not read yet (an instance change counts as one), without
  /// marking any read; 0 when the reader is not usable.
  virtual CORBA::Long unread_count() = 0;

  DDSLAYER_LOCAL_INTERFACE(UntypedDataReader);

 protected:
  UntypedDataReader() = default;
  ~UntypedDataReader() override = default;
};

/// What a publisher or subscriber calls on a typed writer or reader it
/// has made, whatever its type: hand it the untyped entity.
class DDSLAYER_EXPORT TypedWriterFront {
 public:
  virtual void enable_with(UntypedDataWriter_ptr untyped) = 0;

 protected:
  ~TypedWriterFront() = default;
};

class DDSLAYER_EXPORT TypedReaderFront {
 public:
  virtual void enable_with(UntypedDataReader_ptr untyped) = 0;

 protected:
  ~TypedReaderFront() = default;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
