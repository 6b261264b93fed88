#pragma once

// Stand-ins for the page objects' tests: a document that adds the character
// unit service and an automation document with the grid properties to the
// formatting tests' document, and section sources over section bags.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/base/com_ptr.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/components.h"
#include "writer/pages.h"
#include "text/store.h"
#include "writer/ranges.h"

namespace vyn::testing {

// The grid properties of the automation document, by name.
class GridDocument final : public Counted<IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    for (UINT i = 0; i < count; ++i) {
      auto found = kNames.find(names[i]);
      if (found == kNames.end()) return DISP_E_UNKNOWNNAME;
      ids[i] = found->second;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    std::u16string name;
    for (const auto& entry : kNames)
      if (entry.second == id) name = entry.first;
    if (flags == DISPATCH_PROPERTYPUT) {
      VARIANT value;
      VariantInit(&value);
      VariantChangeType(&value, &params->rgvarg[0], 0, VT_R8);
      values[name] = value.dblVal;
      ++puts;
      return S_OK;
    }
    result->vt = VT_I4;
    result->lVal = static_cast<LONG>(values[name]);
    return S_OK;
  }
  std::map<std::u16string, double> values;
  int puts = 0;

 private:
  inline static const std::map<std::u16string, DISPID> kNames = {
      {u"GridDistanceHorizontal", 1},
      {u"GridDistanceVertical", 2},
      {u"GridSpaceBetweenHorizontalLines", 3},
      {u"GridSpaceBetweenVerticalLines", 4},
  };
};

class CharUnits final : public Counted<IQCharUnitConverter> {
 public:
  LONG STDMETHODCALLTYPE CharsToTwips(float characters) override { return static_cast<LONG>(base * characters); }
  LONG base = 210;
};

// Ranges recorded by their span.
class RangeFactory final : public Counted<IQVynApiFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateRange(IDispatch*, IQVynApplication*, IQVynDocument*, LONG start, LONG end,
                                        IDispatch** range) override {
    spans.emplace_back(start, end);
    made.AddRef();
    *range = &made;
    return S_OK;
  }
  std::vector<std::pair<LONG, LONG>> spans;
  StubDispatch made;
};

// The component list with the API factory only.
class Components final : public Counted<IQVynComponentList> {
 public:
  HRESULT STDMETHODCALLTYPE SetComponent(LONG, REFIID, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetComponent(LONG index, REFIID, void** component) override {
    if (index != VYN_COMPONENT_API_FACTORY) return E_NOINTERFACE;
    factory.AddRef();
    *component = static_cast<IQVynApiFactory*>(&factory);
    return S_OK;
  }
  RangeFactory factory;
};

// An application that answers its component list.
class ComponentApplication final : public Counted<IQVynApplication> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch** application) override {
    *application = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryAppService(REFIID, void** service) override {
    *service = nullptr;
    return E_NOINTERFACE;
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
  HRESULT STDMETHODCALLTYPE RaiseApiError(QApiErrorRecord* record) override {
    return raiseApiErrorFromTables(record);
  }
  Components components;
};

// A text stream's listener that ignores every change.
class QuietSink final : public Counted<IQTextEditListener> {
 public:
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }
};

// The formatting tests' document (its transaction tool) plus the page
// services.
class PageDocument final : public Counted<IQVynDocument> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** document) override {
    automation.AddRef();
    *document = &automation;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    *service = nullptr;
    if (iid == IID_IQTextStream && textStream != nullptr) {
      textStream->AddRef();
      *service = textStream;
      return S_OK;
    }
    if (iid == IID_IQVynSubDocuments && stories != nullptr) {
      stories->AddRef();
      *service = stories;
      return S_OK;
    }
    if (iid == IID_IQVynSections && sectionList != nullptr) {
      sectionList->AddRef();
      *service = sectionList;
      return S_OK;
    }
    if (iid != IID_IQCharUnitConverter || !withUnits) return E_NOINTERFACE;
    units.AddRef();
    *service = static_cast<IQCharUnitConverter*>(&units);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** out) override {
    return base.GetTransactionTool(out);
  }
  std::vector<std::u16string> undoNames() { return base.undoNames(); }

  TestDocument base;
  GridDocument automation;
  CharUnits units;
  bool withUnits = true;
  IQVynSections* sectionList = nullptr;
  IUnknown* textStream = nullptr;
  IQVynSubDocuments* stories = nullptr;
};

// A page setup over n sections; sections start as the set's defaults.
class PagesFixture : public ::testing::Test {
 protected:
  explicit PagesFixture(int sections = 1) : sections(sections, GetSectAttrDefs()) {}

  platform::ComPtr<PageSetup> makeSetup() {
    IDispatch* made = nullptr;
    EXPECT_EQ(CreateApiPageSetup(&parent, &application, &document, &sections, &made), S_OK);
    platform::ComPtr<PageSetup> setup;
    if (made != nullptr) made->QueryInterface(IID_PageSetup, reinterpret_cast<void**>(setup.put()));
    if (made != nullptr) made->Release();
    return setup;
  }
  void setSect(size_t section, DWORD index, LONG value) {
    sections.set(section, plainId(index), static_cast<AttrValue>(static_cast<DWORD>(value)));
  }
  LONG sectValue(size_t section, DWORD index) {
    return static_cast<LONG>(static_cast<DWORD>(sections.read(section, plainId(index))));
  }
  size_t undoCount() { return document.undoNames().size(); }

  StubDispatch parent;
  TestApplication application;
  PageDocument document;
  ParagraphSource sections;
};

inline constexpr HRESULT kRaised1002 = static_cast<HRESULT>(0x800A03EA);
inline constexpr HRESULT kRaised1003 = static_cast<HRESULT>(0x800A03EB);
inline constexpr HRESULT kRaised3000 = static_cast<HRESULT>(0x800A0BB8);
inline constexpr HRESULT kRaised3002 = static_cast<HRESULT>(0x800A0BBA);
inline constexpr HRESULT kRaised3003 = static_cast<HRESULT>(0x800A0BBB);

}  // namespace vyn::testing
