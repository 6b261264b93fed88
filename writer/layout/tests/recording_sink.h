#pragma once

// A line sink for the render-iterator tests that writes what it is fed into
// one string: text as it comes, skipped characters as "[S<count>]"; and
// keeps every call.

#include <string>
#include <vector>

#include "writer/layout.h"

namespace vynlayout::test {

class RecordingSink final : public IQContentSink {
 public:
  struct Call {
    std::u16string text;  // AddText
    LONG skipped;         // AddSpan, else -1
    QAttrBag* bag;
  };

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR* text, LONG count, QAttrBag* attributes) override {
    std::u16string piece(reinterpret_cast<const char16_t*>(text), static_cast<size_t>(count));
    seen += piece;
    calls.push_back({piece, -1, attributes});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddSpan(LONG count) override {
    seen += u"[S" + toU16(count) + u"]";
    calls.push_back({u"", count, nullptr});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddPlacedObject(QAttrBag*, IUnknown*, const LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddInlineObject(QAttrBag*, IUnknown*, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddNestedContent(LONG, LONG, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFormatter(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PushStateBits(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PopStateBits(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved(LONG, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }

  void clear() {
    seen.clear();
    calls.clear();
  }

  std::u16string seen;
  std::vector<Call> calls;

 private:
  static std::u16string toU16(LONG value) {
    std::string narrow = std::to_string(value);
    return std::u16string(narrow.begin(), narrow.end());
  }
};

}  // namespace vynlayout::test
