#ifndef DDSLAYER_DCPS_ENTITIES_TIMES_H
#define DDSLAYER_DCPS_ENTITIES_TIMES_H

#include "dds/DdsDcpsCoreC.h"

#include <dds/dds.h>

namespace OpenDDS {
namespace DCPS {

/// Cyclone's duration of a DDS one; the infinite duration is DDS_INFINITY.
inline dds_duration_t to_cyclone_duration(const DDS::Duration_t& d) {
  if (d.sec == DDS::DURATION_INFINITE_SEC && d.nanosec == DDS::DURATION_INFINITE_NSEC) {
    return DDS_INFINITY;
  }
  return DDS_SECS(static_cast<dds_duration_t>(d.sec)) + static_cast<dds_duration_t>(d.nanosec);
}

inline dds_time_t to_cyclone_time(const DDS::Time_t& t) {
  return DDS_SECS(static_cast<dds_time_t>(t.sec)) + static_cast<dds_time_t>(t.nanosec);
}

inline DDS::Time_t to_dds_time(dds_time_t t) {
  if (t < 0) {
    return DDS::Time_t{DDS::TIME_INVALID_SEC, DDS::TIME_INVALID_NSEC};
  }
  return DDS::Time_t{static_cast<CORBA::Long>(t / DDS_NSECS_IN_SEC),
                     static_cast<CORBA::ULong>(t % DDS_NSECS_IN_SEC)};
}

/// A time the API may pass: nanoseconds below a second, not negative.
inline bool valid_time(const DDS::Time_t& t) {
  return t.sec >= 0 && t.nanosec < 1000000000u;
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
