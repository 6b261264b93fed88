#pragma once

// A document over a real style sheet of the office module, with a change
// sink and a data layer, for the Style and Styles tests.

#include <gtest/gtest.h>

#include <string>

#include "office/style_sheet.h"
#include "writer/common/attr_sets.h"
#include "writer/formatting.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/model/styles/style_internal.h"
#include "writer/ranges.h"

namespace vyn {
namespace styletest {

using testing::Counted;
using testing::Ref;
using testing::StubDispatch;
using testing::TestApplication;

constexpr DWORD kParagraph = 1, kCharacter = 2, kTable = 3;

class Sink final : public Counted<IQDocChangeSink> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Changed(DWORD) override {
    ++changes;
    return S_OK;
  }
  int changes = 0;
};

// A document whose services are its data layer's style sheet and a change sink.
class SheetDocument final : public Counted<IQVynDocument> {
 public:
  SheetDocument() {
    _qmx_CreateDataLayer(layer.put());
    _qmx_CreateTransactionTool(tool.put(), layer.get(), nullptr);
    EXPECT_EQ(_qmx_CreateStyleSheet(layer.get(), &sheet), S_OK);
  }
  ~SheetDocument() {
    sheet->Release();
    layer->CommitStep(QMX_COMMIT_FORGET);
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
    if (iid == IID_IQDocStyleSheet && withSheet) {
      sheet->AddRef();
      *service = sheet;
      return S_OK;
    }
    if (iid == IID_IQDataLayer) {
      layer->AddRef();
      *service = layer.get();
      return S_OK;
    }
    if (iid == IID_IQEventHub && hub != nullptr) {
      hub->AddRef();
      *service = hub;
      return S_OK;
    }
    if (iid == IID_IQDocChangeSink) {
      sink.AddRef();
      *service = static_cast<IQDocChangeSink*>(&sink);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** out) override {
    tool->AddRef();
    *out = tool.get();
    return S_OK;
  }

  platform::ComPtr<IQDataLayer> layer;
  platform::ComPtr<IQTransactionTool> tool;
  IQStyleSheet* sheet = nullptr;
  Sink sink;
  IQEventHub* hub = nullptr;
  bool withSheet = true;
};

struct StyleFixture : ::testing::Test {
  TestApplication app;
  SheetDocument doc;
  StubDispatch parent;

  IQStyle* add(DWORD id, const char16_t* name, DWORD type) {
    IQStyle* style = nullptr;
    EXPECT_EQ(doc.sheet->AddStyle(id, name, type, 0, &style), S_OK);
    style->Release();  // the sheet keeps it
    return style;
  }
  Style* make(IQStyle* style) {
    IDispatch* object = nullptr;
    EXPECT_EQ(CreateApiStyle(&parent, &app, &doc, style, &object), S_OK);
    return static_cast<Style*>(object);
  }
  // Gives the style an empty own bag of its kind's set, based on base.
  IQStyle* withBag(IQStyle* style, IQStyle* base = nullptr) {
    const AttrDefTable* set = style->GetType() == kParagraph ? GetParaAttrDefs() : GetCharAttrDefs();
    QAttrBag* bag = nullptr;
    EXPECT_EQ(AttrBagCreate(set, &bag), S_OK);
    if (base != nullptr) EXPECT_EQ(AttrBagSetBase(bag, style, base), S_OK);
    QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
    if (layout->bag != nullptr) layout->bag->Release();
    layout->bag = bag;
    return style;
  }
  IQStyle* find(const char16_t* name) {
    IQStyle* style = nullptr;
    if (FAILED(doc.sheet->GetStyleByName(name, &style)) || style == nullptr) return nullptr;
    style->Release();
    return style;
  }
  static std::u16string name(Style* style) {
    BSTR text = nullptr;
    EXPECT_EQ(style->get_NameLocal(&text), S_OK);
    std::u16string result = text != nullptr ? text : u"";
    SysFreeString(text);
    return result;
  }
};


}  // namespace styletest
}  // namespace vyn
