#ifndef DDSLAYER_DDS_DCPS_CONTENTFILTEREDTOPICIMPL_H
#define DDSLAYER_DDS_DCPS_CONTENTFILTEREDTOPICIMPL_H

#include "dds/DCPS/FilterExpression.h"
#include "dds/DCPS/LocalObject.h"
#include "dds/DdsDcpsEntitiesC.h"

#include <dds/dds.h>

#include <memory>
#include <mutex>
#include <string>

namespace OpenDDS {
namespace DCPS {

/// A topic whose readers see only the samples that pass its filter. It has a
/// Cyclone topic of its own, of the related topic's name and type, whose
/// filter function Cyclone calls with each deserialized sample.
class ContentFilteredTopicImpl : public virtual LocalObject<DDS::ContentFilteredTopic> {
 public:
  /// A new filtered topic over `related` (an enabled topic of `participant`),
  /// or nil, with the reason on standard error, for a malformed expression,
  /// a member the type lacks, a kind mismatch or bad parameters.
  static DDS::ContentFilteredTopic_ptr create(DDS::DomainParticipant_ptr participant,
                                              const char* name, DDS::Topic_ptr related,
                                              const char* expression,
                                              const DDS::StringSeq& parameters);

  char* get_type_name() override;
  char* get_name() override;
  DDS::DomainParticipant_ptr get_participant() override;
  char* get_filter_expression() override;
  DDS::ReturnCode_t get_expression_parameters(DDS::StringSeq& params) override;
  /// BAD_PARAMETER, the filter unchanged, for parameters the expression cannot use.
  DDS::ReturnCode_t set_expression_parameters(const DDS::StringSeq& expression_parameters) override;
  DDS::Topic_ptr get_related_topic() override;

  /// The related topic, no new reference.
  DDS::Topic_ptr related() const { return related_.in(); }
  dds_entity_t cyclone_topic() const { return cyclone_topic_; }
  const std::string& name() const { return name_; }
  /// Deletes the Cyclone topic; PRECONDITION_NOT_MET while readers use it.
  DDS::ReturnCode_t remove();

 protected:
  ~ContentFilteredTopicImpl() override;

 private:
  ContentFilteredTopicImpl(DDS::DomainParticipant_ptr participant, const std::string& name,
                           DDS::Topic_ptr related, std::shared_ptr<const Filter> filter);
  /// Cyclone's filter function; `self` is the filtered topic.
  static bool accepts(const void* sample, void* self);

  DDS::DomainParticipant_ptr participant_;  // owns this topic
  const std::string name_;
  DDS::Topic_var related_;
  dds_entity_t cyclone_topic_ = 0;
  // Cyclone's threads read the filter while set_expression_parameters replaces it.
  std::shared_ptr<const Filter> filter_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
