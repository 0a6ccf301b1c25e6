/*
 * Lets code that holds a topic type's samples only as void pointers create, convert and publish
 * them. The abstract interface names no type; the template behind it casts each pointer back to T
 * and forwards to vread, vwrite or the typed writer. A sample typically comes from new_value, is
 * filled through read, goes to write or a writer helper, and ends in delete_value. Nothing checks
 * the sample pointers, so each must really point to a T; only the writer's type is tested at run
 * time.
 */
#ifndef DDSLAYER_DDS_DCPS_VALUEDISPATCHER_H
#define DDSLAYER_DDS_DCPS_VALUEDISPATCHER_H

#include "dds/DCPS/KeyOnly.h"
#include "dds/DCPS/TypeTraits.h"
#include "dds/DCPS/ValueReader.h"
#include "dds/DCPS/ValueWriter.h"
#include "dds/DdsDcpsPublicationC.h"

namespace OpenDDS {
namespace DCPS {

/// Which members of a sample: all, the keys of a whole sample, or the keys
/// of a struct inside a key-only sample.
enum class SampleExtent { Full, KeyOnly, NestedKeyOnly };

/// A topic type's samples handled through untyped pointers: made, freed,
/// read and written as values, and given to a typed writer.
class ValueDispatcher {
 public:
  virtual ~ValueDispatcher() = default;

  // The caller owns the returned sample and must hand it to delete_value of a dispatcher for the
  // same type.
  virtual void* new_value() const = 0;
  virtual void delete_value(void* data) const = 0;
  virtual bool read(ValueReader& value_reader, void* data, SampleExtent extent) const = 0;
  virtual bool write(ValueWriter& value_writer, const void* data, SampleExtent extent) const = 0;

  virtual DDS::InstanceHandle_t register_instance_helper(DDS::DataWriter* dw,
                                                         const void* data) const = 0;
  virtual DDS::ReturnCode_t write_helper(DDS::DataWriter* dw, const void* data,
                                         DDS::InstanceHandle_t inst) const = 0;
  virtual DDS::ReturnCode_t unregister_instance_helper(DDS::DataWriter* dw, const void* data,
                                                       DDS::InstanceHandle_t inst) const = 0;
  virtual DDS::ReturnCode_t dispose_helper(DDS::DataWriter* dw, const void* data,
                                           DDS::InstanceHandle_t inst) const = 0;
};

/// The dispatcher of topic type T. The writer helpers answer HANDLE_NIL or
/// RETCODE_BAD_PARAMETER for a writer that is not one of T.
template <typename T>
class ValueDispatcher_T : public virtual ValueDispatcher {
 public:
  // DDSTraits has no general definition, so its specialisation for T must be visible before this
  // class is instantiated.
  typedef typename DDSTraits<T>::DataWriterType DataWriterType;

  // The parentheses value-initialise the sample: a plain struct's numeric members start at zero
  // instead of indeterminate.
  void* new_value() const override { return new T(); }
  // The cast is what makes T's destructor run, as deleting a void pointer is undefined. Null is
  // harmless.
  void delete_value(void* data) const override { delete static_cast<T*>(data); }

  bool read(ValueReader& value_reader, void* data, SampleExtent extent) const override {
    T& sample = *static_cast<T*>(data);
    // The wrapper's type, not a flag, selects the vread overload. Full leaves the switch for the
    // plain call below, as would a value outside the enumerators.
    switch (extent) {
      case SampleExtent::KeyOnly:
        return vread(value_reader, KeyOnly<T>(sample));
      case SampleExtent::NestedKeyOnly:
        return vread(value_reader, NestedKeyOnly<T>(sample));
      case SampleExtent::Full:
        break;
    }
    return vread(value_reader, sample);
  }

  bool write(ValueWriter& value_writer, const void* data, SampleExtent extent) const override {
    const T& sample = *static_cast<const T*>(data);
    switch (extent) {
      case SampleExtent::KeyOnly:
        // The wrapper takes const T because the sample is only borrowed for reading here.
        return vwrite(value_writer, KeyOnly<const T>(sample));
      case SampleExtent::NestedKeyOnly:
        return vwrite(value_writer, NestedKeyOnly<const T>(sample));
      case SampleExtent::Full:
        break;
    }
    return vwrite(value_writer, sample);
  }

  DDS::InstanceHandle_t register_instance_helper(DDS::DataWriter* dw,
                                                 const void* data) const override {
    // The cast yields null for a null dw as well as for another type's writer. The sample is
    // dereferenced only once it succeeds, so with a matching writer data must not be null.
    DataWriterType* const writer = dynamic_cast<DataWriterType*>(dw);
    return writer ? writer->register_instance(*static_cast<const T*>(data)) : DDS::HANDLE_NIL;
  }

  DDS::ReturnCode_t write_helper(DDS::DataWriter* dw, const void* data,
                                 DDS::InstanceHandle_t inst) const override {
    DataWriterType* const writer = dynamic_cast<DataWriterType*>(dw);
    // The handle and the writer's own return code pass through unchanged.
    return writer ? writer->write(*static_cast<const T*>(data), inst) : DDS::RETCODE_BAD_PARAMETER;
  }

  DDS::ReturnCode_t unregister_instance_helper(DDS::DataWriter* dw, const void* data,
                                               DDS::InstanceHandle_t inst) const override {
    DataWriterType* const writer = dynamic_cast<DataWriterType*>(dw);
    return writer ? writer->unregister_instance(*static_cast<const T*>(data), inst)
                  : DDS::RETCODE_BAD_PARAMETER;
  }

  DDS::ReturnCode_t dispose_helper(DDS::DataWriter* dw, const void* data,
                                   DDS::InstanceHandle_t inst) const override {
    DataWriterType* const writer = dynamic_cast<DataWriterType*>(dw);
    return writer ? writer->dispose(*static_cast<const T*>(data), inst)
                  : DDS::RETCODE_BAD_PARAMETER;
  }
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
