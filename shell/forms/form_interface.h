#pragma once

// The reference count of counted forms, and the interface helpers of
// shell/views/interface_helpers.h under the forms' own namespace.

#include <atomic>
#include <stdexcept>

#include "platform/base/unknown.h"
#include "platform/com/variant.h"
#include "shell/forms/shell_form.h"
#include "shell/views/interface_helpers.h"

namespace shell::forms_detail {

using shell::guarded;
using shell::readBool;
using shell::readReference;
using shell::replaceReference;

// The value a counted form's count takes while it is freed.
inline constexpr LONG kFreedCount = 0x3FFFFFFF;

// The count of a counted form: 1 while it is built, dropped by one when
// construction has finished; at 0 it becomes kFreedCount and the form is
// released the deferred way, so that references taken and dropped while it
// is freed free nothing.
class FormCount {
 public:
  ULONG add() { return static_cast<ULONG>(++m_count); }
  // The end of construction drops the count by one without freeing.
  void finishConstruction() { --m_count; }
  ULONG release(ShellForm& form) {
    const LONG count = --m_count;
    if (count == 0) {
      m_count = kFreedCount;
      form.ReleaseForm();
    }
    return static_cast<ULONG>(count);
  }
  // A form freed while references are out raises the invalid-pointer error.
  void checkBeforeDestruction() {
    const LONG count = m_count;
    if (count != 0 && count != kFreedCount) throw std::runtime_error("Invalid pointer operation");
    m_count = kFreedCount;
  }
  LONG value() const { return m_count; }
  void abandon() { m_count = kFreedCount; }

 private:
  std::atomic<LONG> m_count{1};
};

}  // namespace shell::forms_detail
