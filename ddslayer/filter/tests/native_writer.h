#ifndef DDSLAYER_FILTER_TESTS_NATIVE_WRITER_H
#define DDSLAYER_FILTER_TESTS_NATIVE_WRITER_H

#include <cstdint>

/// The Position_EGI members the filter tests set.
struct EgiFields {
  double lat;
  int32_t alt;
  int16_t pitch;
  float heading;
  double speed;
  int64_t timestamp;
};

/// A writer of Position_EGI built on Cyclone DDS and its own idlc types only,
/// on a participant of its own: reliable, keep-all.
class NativeEgiWriter {
 public:
  NativeEgiWriter(int domain, const char* topic_name);
  ~NativeEgiWriter();
  NativeEgiWriter(const NativeEgiWriter&) = delete;
  NativeEgiWriter& operator=(const NativeEgiWriter&) = delete;

  /// Whether `count` readers matched within a few seconds.
  bool wait_for_readers(int count);
  bool write(const EgiFields& fields);
  /// Whether every reader acknowledged what was written within a few seconds.
  bool wait_for_acks();

 private:
  int participant_;
  int writer_ = 0;
};

#endif
