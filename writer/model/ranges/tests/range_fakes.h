#pragma once

// Recording stand-ins for the application, its component list, the
// components and automation objects that the Range members reach.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "office/segmentation.h"
#include "writer/components.h"
#include "writer/model/ranges/tests/range_fixture.h"

namespace vyn::testing {

// Owns one BSTR.
class BStr {
 public:
  explicit BStr(const OLECHAR* text) : m_text(SysAllocString(text)) {}
  ~BStr() { SysFreeString(m_text); }
  BStr(const BStr&) = delete;
  BStr& operator=(const BStr&) = delete;
  BSTR get() const { return m_text; }

 private:
  BSTR m_text;
};

// An automation object whose members are handlers by name.
class ScriptedDispatch final : public Fixed<IDispatch> {
 public:
  using Handler = std::function<HRESULT(DISPPARAMS* params, VARIANT* result)>;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    for (auto& [faceIid, face] : faces)
      if (iid == faceIid) {
        face->AddRef();
        *object = face;
        return S_OK;
      }
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != alsoAnswers) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    for (UINT i = 0; i < count; ++i) {
      auto it = std::find(m_names.begin(), m_names.end(), std::u16string(names[i]));
      if (it == m_names.end()) return DISP_E_UNKNOWNNAME;
      ids[i] = static_cast<DISPID>(it - m_names.begin()) + 1;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    if (id < 1 || static_cast<size_t>(id) > m_handlers.size()) return DISP_E_MEMBERNOTFOUND;
    calls.push_back(m_names[static_cast<size_t>(id) - 1]);
    return m_handlers[static_cast<size_t>(id) - 1](params, result);
  }

  void on(std::u16string name, Handler handler) {
    m_names.push_back(std::move(name));
    m_handlers.push_back(std::move(handler));
  }
  // A property that answers an object (with a reference) or a text or a number.
  void object(std::u16string name, IDispatch* value) {
    on(std::move(name), [value](DISPPARAMS*, VARIANT* result) {
      value->AddRef();
      result->vt = VT_DISPATCH;
      result->pdispVal = value;
      return S_OK;
    });
  }
  void text(std::u16string name, std::u16string value) {
    on(std::move(name), [value](DISPPARAMS*, VARIANT* result) {
      result->vt = VT_BSTR;
      result->bstrVal = SysAllocString(value.c_str());
      return S_OK;
    });
  }
  void number(std::u16string name, LONG value) {
    on(std::move(name), [value](DISPPARAMS*, VARIANT* result) {
      result->vt = VT_I4;
      result->lVal = value;
      return S_OK;
    });
  }

  std::vector<std::u16string> calls;
  // One more interface id answered with the dispatch face (an automation
  // interface whose members the test reaches by name only).
  IID alsoAnswers = IID_IUnknown;
  // Further faces of the object (its class-name cast, an internal face).
  std::vector<std::pair<IID, IUnknown*>> faces;

 private:
  std::vector<std::u16string> m_names;
  std::vector<Handler> m_handlers;
};

// A collection with Count and Item(1-based) over named objects.
class NamedCollection {
 public:
  explicit NamedCollection(std::vector<std::u16string> names) {
    items.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) items[i].text(u"Name", names[i]);
    collection.number(u"Count", static_cast<LONG>(names.size()));
    collection.on(u"Item", [this](DISPPARAMS* params, VARIANT* result) {
      if (params->cArgs < 1 || params->rgvarg[0].vt != VT_I4) return E_INVALIDARG;
      LONG index = params->rgvarg[0].lVal;
      if (index < 1 || static_cast<size_t>(index) > items.size()) return E_INVALIDARG;
      items[static_cast<size_t>(index) - 1].AddRef();
      result->vt = VT_DISPATCH;
      result->pdispVal = &items[static_cast<size_t>(index) - 1];
      return S_OK;
    });
  }
  ScriptedDispatch collection;
  std::vector<ScriptedDispatch> items;
};

class TestComponents final : public Fixed<IQVynComponentList> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE SetComponent(LONG index, REFIID iid, IUnknown* component) override {
    slots[index] = {iid, component};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetComponent(LONG index, REFIID iid, void** out) override {
    *out = nullptr;
    if (index < 0 || index > 9) return E_INVALIDARG;
    auto it = slots.find(index);
    if (it == slots.end()) return E_NOINTERFACE;
    if (it->second.first != iid) return E_ACCESSDENIED;
    it->second.second->AddRef();
    *out = it->second.second;
    return S_OK;
  }
  std::map<LONG, std::pair<IID, IUnknown*>> slots;
};

// The word segmenter of the tests: a word is a run of letters or digits with
// the spaces after it; every other character stands alone.
class SpaceSegmenter final : public Fixed<IQSegmentation> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Segment(LPCWSTR text, LONG length, LONG* count, LONG** lengths) override {
    ++calls;
    std::vector<LONG> words;
    auto letter = [](WCHAR c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); };
    for (LONG i = 0; i < length;) {
      LONG j = i + 1;
      if (pairIdeographs && text[i] >= 0x4E00 && text[i] <= 0x9FFF && j < length && text[j] >= 0x4E00 &&
          text[j] <= 0x9FFF)
        ++j;
      else if (letter(text[i]))
        while (j < length && letter(text[j])) ++j;
      if (text[i] != u' ')
        while (j < length && text[j] == u' ') ++j;
      words.push_back(j - i);
      i = j;
    }
    *count = static_cast<LONG>(words.size());
    *lengths = static_cast<LONG*>(CoTaskMemAlloc(sizeof(LONG) * (words.size() + 1)));
    std::copy(words.begin(), words.end(), *lengths);
    return S_OK;
  }
  void STDMETHODCALLTYPE Destroy() override {}
  int calls = 0;
  bool pairIdeographs = false;  // two ideographs make one word
};

class TestApp final : public Fixed<IQVynApplication> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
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
    if (iid != IID_IQSegmentation) return E_NOINTERFACE;
    segmenter.AddRef();
    *service = static_cast<IQSegmentation*>(&segmenter);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetComponentList(IQVynComponentList** list) override {
    components.AddRef();
    *list = &components;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved16() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RaiseApiError(QApiErrorRecord*) override { return E_NOTIMPL; }

  ScriptedDispatch automation;
  TestComponents components;
  SpaceSegmenter segmenter;
};

// Component 0: the bookmarks of a range are the bookmarks that start at its
// Start, from a table the test fills.
class TestBookmarks final : public Fixed<IQVynBookmarks> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE CreateBookmarks(IQVynDocument*, IDispatch* range, IDispatch** out) override {
    LONG start = -1;
    platform::Variant v;
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(u"Start");
    if (SUCCEEDED(range->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id))) {
      DISPPARAMS none{nullptr, nullptr, 0, 0};
      if (SUCCEEDED(range->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, v.get(), nullptr, nullptr)))
        start = v->lVal;
    }
    starts.push_back(start);
    auto it = atStart.find(start);
    if (it == atStart.end()) {
      empty.collection.AddRef();
      *out = &empty.collection;
      return S_OK;
    }
    it->second->collection.AddRef();
    *out = &it->second->collection;
    return S_OK;
  }
  std::map<LONG, NamedCollection*> atStart;
  NamedCollection empty{{}};
  std::vector<LONG> starts;
};

// Component 5: records the spans it is asked for.
class TestFields final : public Fixed<IQVynFields> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE CreateFields(IDispatch*, IQVynDocument*, const TxSpan* span, IDispatch** out) override {
    spans.push_back(*span);
    result.AddRef();
    *out = &result;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateHyperlinks(IDispatch*, IQVynDocument*, const TxSpan* span,
                                             IDispatch** out) override {
    spans.push_back(*span);
    result.AddRef();
    *out = &result;
    return S_OK;
  }
  std::vector<TxSpan> spans;
  ScriptedDispatch result;
};

// Component 4: records what it is asked to make.
class TestTables final : public Fixed<IQVynTableModel> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE CreateTables(IDispatch*, IQVynDocument*, IDispatch*, IDispatch**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateRows(IDispatch* parent, IQVynDocument*, IDispatch* range, IDispatch** out) override {
    calls.push_back({u"Rows", parent, range, 1});
    result.AddRef();
    *out = &result;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateCells(IDispatch*, IQVynDocument*, IDispatch* const*, LONG, IDispatch**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateColumns(IDispatch* parent, IQVynDocument*, IDispatch* const* ranges, LONG count,
                                          IDispatch** out) override {
    calls.push_back({u"Columns", parent, ranges[0], count});
    result.AddRef();
    *out = &result;
    return S_OK;
  }
  struct Call {
    std::u16string what;
    IDispatch* parent;
    IDispatch* range;
    LONG count;
  };
  std::vector<Call> calls;
  ScriptedDispatch result;
};

// Sets the left indent of every paragraph it is given to 720.
class IndentTransform final : public Fixed<IQAttrTransform> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (iid != IID_IQAttrTransform) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IQAttrTransform*>(this);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Transform(DWORD, LONG, QAttrBag*, QAttrBag** result) override {
    ++calls;
    HRESULT hr = AttrBagCreate(GetParaAttrDefs(), result);
    if (SUCCEEDED(hr)) hr = AttrBagSet(*result, para::kLeftIndent, 720);
    return hr;
  }
  int calls = 0;
};

// Automation arguments: a number, and an optional one left out.
inline VARIANT longArg(LONG value) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

inline VARIANT missingArg() {
  VARIANT v;
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

}  // namespace vyn::testing
