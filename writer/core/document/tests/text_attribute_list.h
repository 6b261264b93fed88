#pragma once

// The element stream's one-attribute list that the transfer doubles and the
// clipboard tests pass: attribute 0x01000001 holding a text (the office test
// filter's document text). Lives on the stack; its count does nothing.

#include <string>

#include "platform/com/variant.h"
#include "transfer/element_stream.h"

namespace doctest {

inline constexpr DWORD kDocumentTextAttribute = 0x01000001;

class TextAttributeList final : public IQAttrList {
 public:
  explicit TextAttributeList(const std::u16string& text) {
    VariantInit(&m_value);
    m_value.vt = VT_BSTR;
    m_value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  }
  ~TextAttributeList() { VariantClear(&m_value); }
  TextAttributeList(const TextAttributeList&) = delete;
  TextAttributeList& operator=(const TextAttributeList&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQAttrList) return E_NOINTERFACE;
    *object = static_cast<IQAttrList*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG STDMETHODCALLTYPE GetCount() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetAt(ULONG index, LONG* id, VARIANT** value) override {
    if (index >= 1) return E_INVALIDARG;
    if (id != nullptr) *id = static_cast<LONG>(kDocumentTextAttribute);
    if (value != nullptr) *value = &m_value;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE Find(DWORD id, VARIANT** value) override {
    if (id != kDocumentTextAttribute) return -1;
    if (value != nullptr) *value = &m_value;
    return 0;
  }

  // The text a list carries, when it carries one.
  static bool textOf(IQAttrList* list, std::u16string* text) {
    VARIANT* value = nullptr;
    if (list == nullptr || list->Find(kDocumentTextAttribute, &value) < 0 || value == nullptr ||
        value->vt != VT_BSTR)
      return false;
    text->assign(value->bstrVal != nullptr ? value->bstrVal : u"");
    return true;
  }

 private:
  VARIANT m_value;
};

}  // namespace doctest
