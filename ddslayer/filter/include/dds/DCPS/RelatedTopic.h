#ifndef DDSLAYER_DDS_DCPS_RELATEDTOPIC_H
#define DDSLAYER_DDS_DCPS_RELATEDTOPIC_H

#include <dds/dds.h>

namespace OpenDDS {
namespace DCPS {

class TypeSupportImpl;

/// What a content-filtered topic needs of the topic it filters, which every
/// topic of the entities gives.
class RelatedTopic {
 public:
  /// The type support of the topic's type, null for one that is not ours.
  virtual const TypeSupportImpl* related_type() const = 0;
  virtual bool related_enabled() const = 0;
  /// A new Cyclone topic of the topic's name, type and QoS in its
  /// participant's, beside the topic's own; Cyclone's code on failure.
  virtual dds_entity_t create_twin_topic() = 0;

 protected:
  ~RelatedTopic() = default;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
