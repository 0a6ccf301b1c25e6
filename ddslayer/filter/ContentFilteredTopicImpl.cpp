#include "dds/DCPS/ContentFilteredTopicImpl.h"

#include "FilterErrors.h"
#include "../dcps/entities/src/DomainParticipantImpl.h"
#include "../dcps/entities/src/QosMapping.h"
#include "../dcps/entities/src/TopicImpl.h"
#include "dds/DCPS/CycloneTypeSupport.h"
#include "dds/DCPS/TypeSupportImpl.h"
#include "dds/DCPS/cyclone/Sertype.h"

#include <dds/ddsi/ddsi_sertype.h>

#include <atomic>

namespace OpenDDS {
namespace DCPS {

namespace {

/// A Cyclone topic of `related`'s name and type beside its own, so that a
/// filter set on it reaches only the readers made on it.
dds_entity_t make_cyclone_topic(DomainParticipantImpl* participant, TopicImpl* related)
{
  const CycloneTypeSupport* type = dynamic_cast<const CycloneTypeSupport*>(related->type_support());
  if (!type) {
    return DDS_RETCODE_BAD_PARAMETER;
  }
  ddsi_sertype* sertype = Cyclone::make_sertype(type->sample_codec(), related->name().c_str());
  const CycloneQos qos = to_cyclone(related->qos());
  const dds_entity_t topic = dds_create_topic_sertype(participant->cyclone_entity(), related->name().c_str(),
                                                      &sertype, qos.get(), nullptr, nullptr);
  if (topic < 0) {
    ddsi_sertype_free(sertype);
  }
  return topic;
}

} // namespace

DDS::ContentFilteredTopic_ptr ContentFilteredTopicImpl::create(DomainParticipantImpl* participant, const char* name,
                                                               DDS::Topic_ptr related, const char* expression,
                                                               const DDS::StringSeq& parameters)
{
  TopicImpl* topic = dynamic_cast<TopicImpl*>(related);
  const TypeSupportImpl* type = topic ? dynamic_cast<const TypeSupportImpl*>(topic->type_support()) : nullptr;
  if (!name || !*name || !expression || !type || !topic->is_enabled()) {
    report_filter_error("create_contentfilteredtopic", "needs a name, an expression and an enabled topic");
    return nullptr;
  }
  std::shared_ptr<const Filter> filter;
  try {
    filter = std::make_shared<const Filter>(
      std::make_shared<const FilterExpression>(type->getMetaStructForType(), expression, FilterExpression::FILTER),
      parameters);
  } catch (const FilterError& e) {
    report_filter_error("create_contentfilteredtopic", e.what());
    return nullptr;
  }
  DDS::ContentFilteredTopic_var made = new ContentFilteredTopicImpl(participant, name, topic, filter);
  ContentFilteredTopicImpl* impl = dynamic_cast<ContentFilteredTopicImpl*>(made.in());
  impl->cyclone_topic_ = make_cyclone_topic(participant, topic);
  dds_topic_filter cyclone_filter{};
  cyclone_filter.mode = DDS_TOPIC_FILTER_SAMPLE_ARG;
  cyclone_filter.f.sample_arg = &ContentFilteredTopicImpl::accepts;
  cyclone_filter.arg = impl;
  if (impl->cyclone_topic_ < 0 || dds_set_topic_filter_extended(impl->cyclone_topic_, &cyclone_filter) < 0) {
    report_filter_error("create_contentfilteredtopic", "Cyclone refused the topic");
    return nullptr;
  }
  return made._retn();
}

ContentFilteredTopicImpl::ContentFilteredTopicImpl(DomainParticipantImpl* participant, const std::string& name,
                                                   TopicImpl* related, std::shared_ptr<const Filter> filter)
  : participant_(participant), name_(name), related_(related), related_ref_(DDS::Topic::_duplicate(related))
  , filter_(std::move(filter))
{
}

ContentFilteredTopicImpl::~ContentFilteredTopicImpl()
{
  remove();
}

bool ContentFilteredTopicImpl::accepts(const void* sample, void* self)
{
  const std::shared_ptr<const Filter> filter =
    std::atomic_load(&static_cast<const ContentFilteredTopicImpl*>(self)->filter_);
  return filter->matches(sample);
}

DDS::ReturnCode_t ContentFilteredTopicImpl::remove()
{
  if (cyclone_topic_ > 0) {
    if (dds_delete(cyclone_topic_) < 0) {
      return DDS::RETCODE_PRECONDITION_NOT_MET;
    }
    cyclone_topic_ = 0;
  }
  return DDS::RETCODE_OK;
}

char* ContentFilteredTopicImpl::get_type_name()
{
  return related_->get_type_name();
}

char* ContentFilteredTopicImpl::get_name()
{
  return CORBA::string_dup(name_.c_str());
}

DDS::DomainParticipant_ptr ContentFilteredTopicImpl::get_participant()
{
  return DDS::DomainParticipant::_duplicate(participant_);
}

char* ContentFilteredTopicImpl::get_filter_expression()
{
  return CORBA::string_dup(std::atomic_load(&filter_)->expression().text().c_str());
}

DDS::ReturnCode_t ContentFilteredTopicImpl::get_expression_parameters(DDS::StringSeq& params)
{
  params = std::atomic_load(&filter_)->parameters();
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t ContentFilteredTopicImpl::set_expression_parameters(const DDS::StringSeq& expression_parameters)
{
  const std::shared_ptr<const Filter> current = std::atomic_load(&filter_);
  try {
    // The next sample Cyclone stores meets the new filter.
    std::atomic_store(&filter_, std::make_shared<const Filter>(current->shared_expression(), expression_parameters));
  } catch (const FilterError& e) {
    report_filter_error("set_expression_parameters", e.what());
    return DDS::RETCODE_BAD_PARAMETER;
  }
  return DDS::RETCODE_OK;
}

DDS::Topic_ptr ContentFilteredTopicImpl::get_related_topic()
{
  return DDS::Topic::_duplicate(related_);
}

TopicImpl* topic_behind(DDS::TopicDescription_ptr description)
{
  if (ContentFilteredTopicImpl* filtered = dynamic_cast<ContentFilteredTopicImpl*>(description)) {
    return filtered->related();
  }
  return dynamic_cast<TopicImpl*>(description);
}

dds_entity_t cyclone_topic_of(DDS::TopicDescription_ptr description)
{
  if (ContentFilteredTopicImpl* filtered = dynamic_cast<ContentFilteredTopicImpl*>(description)) {
    return filtered->cyclone_topic();
  }
  TopicImpl* topic = dynamic_cast<TopicImpl*>(description);
  return topic ? topic->cyclone_entity() : 0;
}

} // namespace DCPS
} // namespace OpenDDS
