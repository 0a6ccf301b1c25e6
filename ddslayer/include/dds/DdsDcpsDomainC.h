#ifndef DDSLAYER_DDS_DDSDCPSDOMAINC_H
#define DDSLAYER_DDS_DDSDCPSDOMAINC_H

// The domain participant's listener; the participant and its factory are
// declared by the entities on the DDS engine.

#include "dds/DdsDcpsPublicationC.h"
#include "dds/DdsDcpsSubscriptionC.h"
#include "dds/DdsDcpsTopicC.h"

namespace DDS {

/// Hears what its participant's topics, writers and readers report.
class DDSLAYER_EXPORT DomainParticipantListener : public virtual TopicListener,
                                                  public virtual PublisherListener,
                                                  public virtual SubscriberListener {
 public:
  DDSLAYER_LOCAL_INTERFACE(DomainParticipantListener);

 protected:
  DomainParticipantListener() = default;
  ~DomainParticipantListener() override = default;
};

}  // namespace DDS

#endif
