#pragma once

// Error handling inside the services that change data-layer atoms: a failure
// deep in an operation is thrown with its result, and each interface
// operation turns what was thrown back into that result with guarded().

#include <new>

#include "office/data_layer.h"
#include "office/style_sheet.h"

namespace office {

// Thrown inside a library only; never crosses an interface.
struct AtomFailure {
  HRESULT code;
};

[[noreturn]] inline void fail(HRESULT code) { throw AtomFailure{code}; }

inline void check(HRESULT hr) {
  if (FAILED(hr)) fail(hr);
}

// Runs an operation and turns what it throws into the operation's result;
// QmxAccessDenied is the refusal thrown by the office module's style objects.
template <class F>
HRESULT guarded(F&& operation) {
  try {
    return operation();
  } catch (const AtomFailure& error) {
    return error.code;
  } catch (const QmxAccessDenied& error) {
    return error.code;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

// Asks the office module for write access before an atom changes; a refusal
// ends the operation with E_ACCESSDENIED.
inline void requestWrite(void* atom) {
  if (QmxAtomNeedsBackup(atom) && FAILED(_qmx_ForceModifyAtom(atom))) fail(E_ACCESSDENIED);
}

}  // namespace office
