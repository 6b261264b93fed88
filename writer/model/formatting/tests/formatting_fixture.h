#pragma once

// Stand-ins for what the core supplies to the formatting objects: an
// application that raises errors from the tables, a document with a real
// transaction tool and an option set, and a paragraph source over a list of
// paragraph bags that merges them the way text sources do.

#include <map>
#include <string>
#include <vector>

#include "office/font_table.h"
#include "platform/base/com_ptr.h"
#include "writer/core.h"
#include "writer/formatting.h"
#include "writer/model/formatting/api_errors.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"

namespace vyn::testing {

// Holds one reference of an interface that a creator handed out.
template <typename T>
struct Ref {
  T* p = nullptr;
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() {
    if (p != nullptr) p->Release();
  }
  T* operator->() const { return p; }
  T** operator&() { return &p; }
};

// IUnknown with a plain count that the tests read; never deleted by Release.
template <typename Interface>
class Counted : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ++releases;
    return --refs;
  }
  ULONG refs = 1;
  int releases = 0;
};

class StubDispatch final : public Counted<IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

class TestApplication final : public Counted<IQVynApplication> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch** application) override {
    automation.AddRef();
    *application = &automation;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryAppService(REFIID iid, void** service) override {
    *service = nullptr;
    if (iid != IID_IQFontTable || fonts == nullptr) return E_NOINTERFACE;
    fonts->AddRef();
    *service = fonts;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetComponentList(IQVynComponentList** list) override {
    *list = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Reserved16() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RaiseApiError(QApiErrorRecord* record) override {
    raised.push_back(record->code);
    return raiseApiErrorFromTables(record);
  }
  StubDispatch automation;
  std::vector<LONG> raised;
  IQFontTable* fonts = nullptr;  // not owned
};

// The application's font table as the font object uses it: fonts found by
// name or appended. (The office module's table resolves names through
// fontconfig, which keeps allocations of its own past the test.)
class TestFontTable final : public Counted<IQFontTable> {
 public:
  HRESULT STDMETHODCALLTYPE GetFontCount(LONG* count) override {
    *count = static_cast<LONG>(fonts.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindFont(const FontDescription* description, LONG* index) override {
    if (description == nullptr || index == nullptr) return E_INVALIDARG;
    std::u16string name(description->name);
    for (size_t i = 0; i < fonts.size(); ++i) {
      if (fonts[i] == name) {
        *index = static_cast<LONG>(i);
        return S_OK;
      }
    }
    fonts.push_back(name);
    *index = static_cast<LONG>(fonts.size() - 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFontInfo(LONG index, FontDescription* description) override {
    if (description == nullptr || index < 0 || static_cast<size_t>(index) >= fonts.size()) return E_INVALIDARG;
    *description = FontDescription{};
    fonts[static_cast<size_t>(index)].copy(description->name, 255);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetGraphicsFont(const FontRequest*, QGpFont**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFontMetrics(const FontRequest*, FontMetrics*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFontFace(LONG, LONG, FontFaceRecord**) override { return E_NOTIMPL; }

  std::vector<std::u16string> fonts{u"Times New Roman", u"SimSun"};
};

class TestOptions final : public Counted<IQAttributeSet> {
 public:
  ULONG_PTR STDMETHODCALLTYPE GetValue(DWORD id) override { return values.count(id) ? values[id] : 0; }
  HRESULT STDMETHODCALLTYPE SetValue(DWORD id, ULONG_PTR value) override {
    values[id] = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IQAttributeSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveTo(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadFrom(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetListener(IQOptionListener*, IQOptionListener**) override { return E_NOTIMPL; }
  std::map<DWORD, ULONG_PTR> values;
};

class TestDocument final : public Counted<IQVynDocument> {
 public:
  TestDocument() {
    _qmx_CreateDataLayer(layer.put());
    _qmx_CreateTransactionTool(tool.put(), layer.get(), nullptr);
  }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** document) override {
    *document = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    *service = nullptr;
    if (iid != IID_IQAttributeSet || !withOptions) return E_NOINTERFACE;
    options.AddRef();
    *service = static_cast<IQAttributeSet*>(&options);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** out) override {
    tool->AddRef();
    *out = tool.get();
    return S_OK;
  }

  std::vector<std::u16string> undoNames() {
    std::vector<std::u16string> names;
    DWORD count = tool->GetUndoCount();
    if (count == 0) return names;
    BSTR* list = nullptr;
    DWORD returned = 0;
    tool->GetUndoDescriptions(&list, count, &returned);
    for (DWORD i = 0; i < returned; ++i) {
      names.emplace_back(list[i] != nullptr ? list[i] : u"");
      SysFreeString(list[i]);
    }
    CoTaskMemFree(list);
    return names;
  }

  platform::ComPtr<IQDataLayer> layer;
  platform::ComPtr<IQTransactionTool> tool;
  TestOptions options;
  bool withOptions = true;
};

// The paragraphs (or character runs) of a range: GetAttrs merges their bags (differing values
// marked mixed) and reports the runs' font (attribute 8) when they share one;
// ApplyAttrs drops plain values equal to VYN_UNDEFINED (modes 0 and 2) and
// copies the rest into every paragraph, or in mode 1 removes the bag's
// attributes from them; TransformAttrs hands each run to the callback.
class ParagraphSource final : public Counted<IQAttrSource> {
 public:
  explicit ParagraphSource(int paragraphs = 1, const AttrDefTable* table = GetParaAttrDefs()) {
    for (int i = 0; i < paragraphs; ++i) {
      QAttrBag* bag = nullptr;
      AttrBagCreate(table, &bag);
      bags.push_back(bag);
    }
  }
  ~ParagraphSource() {
    for (QAttrBag* bag : bags) bag->Release();
  }
  HRESULT STDMETHODCALLTYPE GetAttrs(QAttrBag** bag, LONG* pair, LONG, LONG) override {
    ++gets;
    if (failGet) return E_ACCESSDENIED;
    QAttrBag* merged = bags[0];
    merged->AddRef();
    for (size_t i = 1; i < bags.size(); ++i) {
      HRESULT hr = mergeAttrBag(&merged, bags[i]);
      if (FAILED(hr)) {
        merged->Release();
        return hr;
      }
    }
    if (*bag != nullptr) (*bag)->Release();
    *bag = merged;
    if (pair != nullptr) {
      pair[0] = 0;
      pair[1] = plainAttrValue(merged, 0xE0000008);
      if (merged->table->count != GetCharAttrDefs()->count) pair[1] = VYN_UNDEFINED;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ApplyAttrs(QAttrBag* bag, LONG mode) override {
    ++applies;
    if (failApply) return E_ACCESSDENIED;
    if (mode == 1) {
      for (QAttrBag*& target : bags) {
        AttrBagMakeUnique(&target);
        for (DWORD i = 0; i < bag->table->count; ++i) {
          DWORD id = bag->table->entries[i].id;
          if (AttrBagLookup(bag, id) != nullptr) AttrBagRemove(target, id);
        }
      }
      return S_OK;
    }
    QAttrBag* copy = bag;
    copy->AddRef();
    if (mode == 0 || mode == 2) {
      AttrBagMakeUnique(&copy);
      for (DWORD i = 0; i < copy->table->count; ++i) {
        DWORD id = copy->table->entries[i].id;
        AttrValue* slot = AttrBagLookup(copy, id);
        if (slot != nullptr && (id >> 28) >= 0xD && static_cast<LONG>(*slot) == VYN_UNDEFINED)
          AttrBagRemove(copy, id);
      }
    }
    for (QAttrBag*& target : bags) {
      AttrBagMakeUnique(&target);
      AttrBagCopyInto(copy, target);
    }
    copy->Release();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CopyAttrs(const LONG*, const DWORD*, IQAttrSource*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TransformAttrs(DWORD id, LONG steps, IUnknown* callback, LONG) override {
    IQAttrTransform* transform = nullptr;
    if (callback == nullptr ||
        FAILED(callback->QueryInterface(IID_IQAttrTransform, reinterpret_cast<void**>(&transform))))
      return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (QAttrBag*& run : bags) {
      QAttrBag* result = nullptr;
      hr = transform->Transform(id, steps, run, &result);
      if (FAILED(hr)) break;
      run->Release();
      run = result;
    }
    transform->Release();
    return hr;
  }

  void set(size_t paragraph, DWORD id, AttrValue value) {
    AttrBagMakeUnique(&bags[paragraph]);
    AttrBagSet(bags[paragraph], id, value);
  }
  AttrValue read(size_t paragraph, DWORD id) {
    DWORD inherited = 0;
    return AttrBagGetInherited(bags[paragraph], id, &inherited);
  }

  std::vector<QAttrBag*> bags;
  int gets = 0;
  int applies = 0;
  bool failGet = false;
  bool failApply = false;
};

}  // namespace vyn::testing
