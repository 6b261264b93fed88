#pragma once

// Small pieces shared by the shell forms' interface operations: exceptions
// become E_UNEXPECTED, interface fields are replaced and read with their
// references, and the reference count of counted forms.

#include <atomic>
#include <stdexcept>

#include "platform/base/unknown.h"
#include "platform/com/variant.h"
#include "shell/forms/shell_form.h"

namespace shell::forms_detail {

template <typename F>
HRESULT guarded(F&& operation) {
  try {
    return operation();
  } catch (...) {
    return E_UNEXPECTED;
  }
}

template <typename T>
void replaceReference(T*& slot, T* value) {
  if (value) value->AddRef();
  T* old = slot;
  slot = value;
  if (old) old->Release();
}

template <typename T>
HRESULT readReference(T* value, T** out) {
  if (!out) return E_POINTER;
  *out = value;
  if (value) value->AddRef();
  return S_OK;
}

inline HRESULT readBool(bool value, VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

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
