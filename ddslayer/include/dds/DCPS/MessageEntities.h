#ifndef DDSLAYER_DDS_DCPS_MESSAGEENTITIES_H
#define DDSLAYER_DDS_DCPS_MESSAGEENTITIES_H

// What a transport built on this layer (the FACE transport services) uses
// of a writer or reader besides the DDS API: one message at a time, passed
// as a pointer to the entity's topic type. Every typed writer and reader of
// this layer is one; until it is enabled each call answers
// RETCODE_NOT_ENABLED (unread_count 0). A user turns the DDS writer or
// reader into one by a dynamic_cast, once, and asks carries() whether its
// messages are of the type at hand.

#include "dds/DCPS/Export.h"
#include "dds/DdsDcpsCoreC.h"

#include <cstring>

namespace OpenDDS {
namespace DCPS {

class DDSLAYER_EXPORT MessageWriter {
 public:
  /// The name of the topic type of the messages, as its traits give it.
  virtual const char* message_type() const = 0;
  bool carries(const char* type_name) const { return std::strcmp(message_type(), type_name) == 0; }
  /// Writes the message; its instance stays registered.
  virtual DDS::ReturnCode_t write_message(const void* message) = 0;
  /// Unregisters the instance of the message.
  virtual DDS::ReturnCode_t unregister_message(const void* message) = 0;
  /// Writes the message and unregisters its instance in one message, so that
  /// neither the writer nor the readers keep the instance once they are done
  /// with the message.
  virtual DDS::ReturnCode_t write_and_unregister(const void* message) = 0;

 protected:
  ~MessageWriter() = default;
};

class DDSLAYER_EXPORT MessageReader {
 public:
  /// The name of the topic type of the messages, as its traits give it.
  virtual const char* message_type() const = 0;
  bool carries(const char* type_name) const { return std::strcmp(message_type(), type_name) == 0; }
  /// Reads the oldest sample not read yet, of any instance state, and marks
  /// it read; `valid` tells whether it carried data (an instance change
  /// carries none), and only then is `message` set. RETCODE_NO_DATA when
  /// there is none. The sample and its instance stay in the reader until
  /// drop_read_samples: a receiver that drops them before it waits for the
  /// next sample gives back each message's instance after the message, not
  /// on the way to it.
  virtual DDS::ReturnCode_t read_next_unread(void* message, bool& valid) = 0;
  /// Takes and drops every sample read already.
  virtual DDS::ReturnCode_t drop_read_samples() = 0;
  /// The samples not read yet (an instance change counts as one), without
  /// marking any read.
  virtual CORBA::Long unread_count() = 0;

 protected:
  ~MessageReader() = default;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
