/*
 * Offers a filtered view of an existing topic by running a compiled filter as a callback on a
 * second Cyclone topic. Creation compiles the expression, binds its parameters, then makes the
 * twin topic and hooks `accepts` to it with the object as argument. The current filter is an
 * immutable object behind a shared pointer, loaded and replaced atomically, so parameters can
 * change while samples are being tested.
 */
#include "dds/DCPS/ContentFilteredTopicImpl.h"

#include "FilterErrors.h"
#include "dds/DCPS/RelatedTopic.h"
#include "dds/DCPS/TypeSupportImpl.h"

#include <atomic>

namespace OpenDDS {
namespace DCPS {

DDS::ContentFilteredTopic_ptr ContentFilteredTopicImpl::create(
    DDS::DomainParticipant_ptr participant, const char* name, DDS::Topic_ptr related,
    const char* expression, const DDS::StringSeq& parameters) {
  // The cast gives null for a null topic or one of another class; `type` is then null too, and the
  // check below stops before `topic` is dereferenced.
  RelatedTopic* topic = dynamic_cast<RelatedTopic*>(related);
  const TypeSupportImpl* type = topic ? topic->related_type() : nullptr;
  if (!name || !*name || !expression || !type || !topic->related_enabled()) {
    report_filter_error("create_contentfilteredtopic",
                        "needs a name, an expression and an enabled topic");
    return nullptr;
  }
  std::shared_ptr<const Filter> filter;
  // Compiling and binding both report by FilterError, and both come before anything is made in
  // Cyclone, so a refusal here leaves nothing to undo.
  try {
    filter = std::make_shared<const Filter>(
        std::make_shared<const FilterExpression>(type->getMetaStructForType(), expression,
                                                 FilterExpression::FILTER),
        parameters);
  } catch (const FilterError& e) {
    report_filter_error("create_contentfilteredtopic", e.what());
    return nullptr;
  }
  // The _var owns the object, so the early return below releases it; `_retn` hands that reference
  // to the caller on success.
  DDS::ContentFilteredTopic_var made =
      new ContentFilteredTopicImpl(participant, name, related, filter);
  ContentFilteredTopicImpl* impl = dynamic_cast<ContentFilteredTopicImpl*>(made.in());
  // A Cyclone topic of its own, so that its filter reaches only the readers made on it.
  impl->cyclone_topic_ = topic->create_twin_topic();
  dds_topic_filter cyclone_filter{};
  cyclone_filter.mode = DDS_TOPIC_FILTER_SAMPLE_ARG;
  cyclone_filter.f.sample_arg = &ContentFilteredTopicImpl::accepts;
  cyclone_filter.arg = impl;
  if (impl->cyclone_topic_ < 0 ||
      dds_set_topic_filter_extended(impl->cyclone_topic_, &cyclone_filter) < 0) {
    report_filter_error("create_contentfilteredtopic", "Cyclone refused the topic");
    return nullptr;
  }
  return made._retn();
}

ContentFilteredTopicImpl::ContentFilteredTopicImpl(DDS::DomainParticipant_ptr participant,
                                                   const std::string& name, DDS::Topic_ptr related,
                                                   std::shared_ptr<const Filter> filter)
    : participant_(participant),
      name_(name),
      related_(DDS::Topic::_duplicate(related)),
      filter_(std::move(filter)) {}

ContentFilteredTopicImpl::~ContentFilteredTopicImpl() {
  remove();
}

bool ContentFilteredTopicImpl::accepts(const void* sample, void* self) {
  // The local shared pointer keeps this filter alive until the match is done, even if
  // set_expression_parameters replaces it meanwhile.
  const std::shared_ptr<const Filter> filter =
      std::atomic_load(&static_cast<const ContentFilteredTopicImpl*>(self)->filter_);
  return filter->matches(sample);
}

DDS::ReturnCode_t ContentFilteredTopicImpl::remove() {
  // Without a positive handle there is nothing to delete, so a repeated call succeeds. When
  // Cyclone refuses the deletion the handle is kept, and the call can be made again.
  if (cyclone_topic_ > 0) {
    if (dds_delete(cyclone_topic_) < 0) {
      return DDS::RETCODE_PRECONDITION_NOT_MET;
    }
    cyclone_topic_ = 0;
  }
  return DDS::RETCODE_OK;
}

char* ContentFilteredTopicImpl::get_type_name() {
  return related_->get_type_name();
}

char* ContentFilteredTopicImpl::get_name() {
  return CORBA::string_dup(name_.c_str());
}

DDS::DomainParticipant_ptr ContentFilteredTopicImpl::get_participant() {
  return DDS::DomainParticipant::_duplicate(participant_);
}

char* ContentFilteredTopicImpl::get_filter_expression() {
  return CORBA::string_dup(std::atomic_load(&filter_)->expression().text().c_str());
}

DDS::ReturnCode_t ContentFilteredTopicImpl::get_expression_parameters(DDS::StringSeq& params) {
  params = std::atomic_load(&filter_)->parameters();
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t ContentFilteredTopicImpl::set_expression_parameters(
    const DDS::StringSeq& expression_parameters) {
  // The compiled expression is reused and only the parameters are bound anew. The new filter is
  // complete before it is stored; if binding throws, the old one stays in force.
  const std::shared_ptr<const Filter> current = std::atomic_load(&filter_);
  try {
    // The next sample Cyclone stores meets the new filter.
    std::atomic_store(&filter_, std::make_shared<const Filter>(current->shared_expression(),
                                                               expression_parameters));
  } catch (const FilterError& e) {
    report_filter_error("set_expression_parameters", e.what());
    return DDS::RETCODE_BAD_PARAMETER;
  }
  return DDS::RETCODE_OK;
}

DDS::Topic_ptr ContentFilteredTopicImpl::get_related_topic() {
  return DDS::Topic::_duplicate(related_.in());
}

}  // namespace DCPS
}  // namespace OpenDDS
