// The exported life cycle of compiled number formats: compile, add a
// reference, release.

#include <new>

#include "foundation/allocator.h"
#include "foundation/number_format.h"
#include "foundation/number_format_model.h"

namespace qjv {
namespace {

// Every NumberFormat lives in a block of the module's allocator.
NumberFormat* allocateNumberFormat() {
  void* block = _XFastAllocate(sizeof(NumberFormat));
  return block != nullptr ? new (block) NumberFormat() : nullptr;
}

void freeNumberFormat(NumberFormat* format) {
  format->~NumberFormat();
  _XFastDeallocate(format, sizeof(NumberFormat));
}

HRESULT compile(const WCHAR* text, NumberFormat** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  NumberFormat* format = allocateNumberFormat();
  if (format == nullptr) return E_OUTOFMEMORY;
  try {
    if (!CompileNumberFormat(text, *format)) {
      freeNumberFormat(format);
      return E_INVALIDARG;
    }
  } catch (const std::bad_alloc&) {
    freeNumberFormat(format);
    return E_OUTOFMEMORY;
  } catch (...) {
    freeNumberFormat(format);
    return E_FAIL;
  }
  *out = format;
  return S_OK;
}

}  // namespace
}  // namespace qjv

QZ_EXPORT HRESULT _XNFCompile(const WCHAR* text, NumberFormat** out) { return qjv::compile(text, out); }
QZ_EXPORT HRESULT _XNFCompileForExcel(const WCHAR* text, NumberFormat** out) { return qjv::compile(text, out); }
QZ_EXPORT HRESULT _XNFCompileForWord(const WCHAR* text, NumberFormat** out) { return qjv::compile(text, out); }
QZ_EXPORT HRESULT _XNFCompileForVyn(const WCHAR* text, NumberFormat** out) { return qjv::compile(text, out); }
QZ_EXPORT HRESULT _XNFCompileForNYX(const WCHAR* text, NumberFormat** out) { return qjv::compile(text, out); }

QZ_EXPORT HRESULT _XNFAddRef(NumberFormat* format) {
  if (format != nullptr) ++format->referenceCount;
  return S_OK;
}

QZ_EXPORT HRESULT _XNFRelease(NumberFormat* format) {
  if (format != nullptr && --format->referenceCount == 0) qjv::freeNumberFormat(format);
  return S_OK;
}
