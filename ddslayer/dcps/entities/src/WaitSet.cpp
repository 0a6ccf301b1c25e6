// The wait set and the guard condition, on Cyclone's own.
#include "dds/DdsDcpsEntitiesC.h"

#include "Times.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

#include <algorithm>
#include <cstdint>

namespace OpenDDS {
namespace DCPS {

// Cyclone hands `arg` back from dds_waitset_wait when this condition triggers, so it must identify
// the condition to the caller.
int CycloneCondition::attach_to(int waitset, std::intptr_t arg) {
  return dds_waitset_attach(waitset, cyclone_entity(), arg);
}

int CycloneCondition::detach_from(int waitset) {
  return dds_waitset_detach(waitset, cyclone_entity());
}

}  // namespace DCPS
}  // namespace OpenDDS

namespace DDS {

// Both belong to no participant, so that one wait set can wait on
// conditions of any domain.
GuardCondition::GuardCondition() : entity_(dds_create_guardcondition(DDS_CYCLONEDDS_HANDLE)) {}

GuardCondition::~GuardCondition() {
  // Cyclone reports a failed creation as a negative code in place of a handle, so only a positive
  // value is deleted.
  if (entity_ > 0) {
    dds_delete(entity_);
  }
}

CORBA::Boolean GuardCondition::get_trigger_value() {
  // Starts as false, so a read that fails reports an untriggered condition.
  bool triggered = false;
  dds_read_guardcondition(entity_, &triggered);
  return triggered;
}

ReturnCode_t GuardCondition::set_trigger_value(CORBA::Boolean value) {
  return OpenDDS::DCPS::Cyclone::to_return_code(dds_set_guardcondition(entity_, value));
}

WaitSet::WaitSet() : entity_(dds_create_waitset(DDS_CYCLONEDDS_HANDLE)) {}

WaitSet::~WaitSet() {
  if (entity_ > 0) {
    dds_delete(entity_);
  }
}

// A null condition fails the cast and gets the same RETCODE_BAD_PARAMETER as one without a Cyclone
// entity. Attaching a condition twice succeeds without a second entry, so one detach is enough to
// remove it.
ReturnCode_t WaitSet::attach_condition(Condition_ptr cond) {
  OpenDDS::DCPS::CycloneCondition* cyclone = dynamic_cast<OpenDDS::DCPS::CycloneCondition*>(cond);
  if (!cyclone || cyclone->cyclone_entity() <= 0) {
    return RETCODE_BAD_PARAMETER;
  }
  std::lock_guard<std::mutex> guard(lock_);
  for (const Condition_var& attached : attached_) {
    if (attached.in() == cond) {
      return RETCODE_OK;
    }
  }
  // The condition's own address is the attach argument; wait() turns it back into a pointer to
  // tell which conditions triggered.
  const dds_return_t rc = cyclone->attach_to(
      entity_, static_cast<dds_attach_t>(reinterpret_cast<std::uintptr_t>(cond)));
  if (rc < 0) {
    return OpenDDS::DCPS::Cyclone::to_return_code(rc);
  }
  // Reached only once Cyclone has accepted the condition, so a failed attach leaves the list
  // unchanged. The reference held here keeps the condition alive while it is attached.
  attached_.push_back(Condition::_duplicate(cond));
  return RETCODE_OK;
}

ReturnCode_t WaitSet::detach_condition(Condition_ptr cond) {
  std::lock_guard<std::mutex> guard(lock_);
  const auto found = std::find_if(attached_.begin(), attached_.end(),
                                  [cond](const Condition_var& c) { return c.in() == cond; });
  if (found == attached_.end()) {
    return RETCODE_PRECONDITION_NOT_MET;
  }
  // The cast cannot give null here: attach_condition lists a condition only after the same cast
  // has succeeded.
  OpenDDS::DCPS::CycloneCondition* cyclone = dynamic_cast<OpenDDS::DCPS::CycloneCondition*>(cond);
  cyclone->detach_from(entity_);
  attached_.erase(found);
  return RETCODE_OK;
}

ReturnCode_t WaitSet::get_conditions(ConditionSeq& attached_conditions) {
  std::lock_guard<std::mutex> guard(lock_);
  attached_conditions.length(static_cast<CORBA::ULong>(attached_.size()));
  for (CORBA::ULong i = 0; i < attached_.size(); ++i) {
    attached_conditions[i] = Condition::_duplicate(attached_[i].in());
  }
  return RETCODE_OK;
}

ReturnCode_t WaitSet::wait(ConditionSeq& active_conditions, const Duration_t& timeout) {
  std::vector<dds_attach_t> triggered;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // One slot more than the attached conditions, so the array is not empty even when nothing is
    // attached. The lock is dropped before the blocking call, so other threads can attach and
    // detach meanwhile.
    triggered.resize(attached_.size() + 1);
  }
  const dds_return_t n = dds_waitset_wait(entity_, triggered.data(), triggered.size(),
                                          OpenDDS::DCPS::to_cyclone_duration(timeout));
  if (n < 0) {
    return OpenDDS::DCPS::Cyclone::to_return_code(n);
  }
  std::lock_guard<std::mutex> guard(lock_);
  active_conditions.length(0);
  // Cyclone's count can exceed the array when conditions were attached during the wait, so the
  // loop is bounded by both.
  for (dds_return_t i = 0; i < n && static_cast<size_t>(i) < triggered.size(); ++i) {
    Condition_ptr cond = reinterpret_cast<Condition_ptr>(static_cast<std::uintptr_t>(triggered[i]));
    // A condition detached during the wait may already be gone. Its address is therefore only
    // compared with the listed ones, and is used as an object only if it is still among them.
    const bool still_attached =
        std::any_of(attached_.begin(), attached_.end(),
                    [cond](const Condition_var& c) { return c.in() == cond; });
    if (still_attached) {
      const CORBA::ULong at = active_conditions.length();
      active_conditions.length(at + 1);
      active_conditions[at] = Condition::_duplicate(cond);
    }
  }
  // Zero means that the time ran out; active_conditions has been emptied by then. An error returns
  // earlier and leaves the caller's sequence as it was.
  return n == 0 ? RETCODE_TIMEOUT : RETCODE_OK;
}

}  // namespace DDS
