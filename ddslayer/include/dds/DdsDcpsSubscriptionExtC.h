#ifndef DDSLAYER_DDS_DDSDCPSSUBSCRIPTIONEXTC_H
#define DDSLAYER_DDS_DDSDCPSSUBSCRIPTIONEXTC_H

// The reader with latency statistics that typed readers derive from.

#include "dds/DdsDcpsGuidC.h"
#include "dds/DdsDcpsSubscriptionC.h"

namespace OpenDDS {
namespace DCPS {

/// Latency of the samples from one writer.
struct LatencyStatistics {
  GUID_t publication;
  CORBA::ULong n;
  CORBA::Double maximum;
  CORBA::Double minimum;
  CORBA::Double mean;
  CORBA::Double variance;
};
typedef TAO::unbounded_value_sequence<LatencyStatistics> LatencyStatisticsSeq;

DDSLAYER_FORWARD_INTERFACE(DataReaderEx);

class DDSLAYER_EXPORT DataReaderEx : public virtual DDS::DataReader {
 public:
  virtual void get_latency_stats(LatencyStatisticsSeq& stats) = 0;
  virtual void reset_latency_stats() = 0;
  virtual CORBA::Boolean statistics_enabled() = 0;
  virtual void statistics_enabled(CORBA::Boolean statistics_enabled) = 0;

  DDSLAYER_LOCAL_INTERFACE(DataReaderEx);

 protected:
  DataReaderEx() = default;
  ~DataReaderEx() override = default;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
