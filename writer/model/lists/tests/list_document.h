#pragma once

// A word-processing document for the list object tests, made of the core's
// own parts: data layer, transaction tool, text stream, range classes, the
// sub-document manager with its main story, the style sheet and the list
// template service (the section list is the range tests' stand-in). Its text-edit sink tells the range classes first and
// then turns paragraph property changes into list membership, as the core's
// document does. The application serves a font table and the galleries.
//
// Text: the main story holds the given paragraphs, each with its mark.

#include <string>
#include <vector>

#include "office/style_sheet.h"
#include "platform/base/com_ptr.h"
#include "writer/common/attr_sets.h"
#include "writer/list_levels.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/model/ranges/tests/range_fixture.h"
#include "writer/ranges.h"

namespace vyn::liststest {

using vyn::testing::Ref;
using vyn::testing::StubDispatch;
using vyn::testing::TestFontTable;

inline void must(HRESULT hr) {
  if (FAILED(hr)) throw std::runtime_error("list document call failed");
}

// The application: its font table and its list galleries.
class ListApp final : public vyn::testing::Counted<IQVynApplication> {
 public:
  ListApp() { must(CreateApiListGalleries(&automation, this, &galleries)); }
  ~ListApp() {
    if (galleries != nullptr) galleries->Release();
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
    IUnknown* found = nullptr;
    if (iid == IID_IQFontTable) found = &fonts;
    if (iid == IID_ListGalleries) found = galleries;
    if (found == nullptr) return E_NOINTERFACE;
    found->AddRef();
    *service = found;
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
  HRESULT STDMETHODCALLTYPE RaiseApiError(QApiErrorRecord*) override { return E_FAIL; }

  // The custom gallery's templates (a new reference).
  ListTemplates* custom() {
    Ref<ListGallery> gallery;
    galleries->Item(vynCustomGallery, &gallery.p);
    ListTemplates* templates = nullptr;
    gallery->get_ListTemplates(&templates);
    return templates;
  }

  TestFontTable fonts;
  StubDispatch automation;
  ListGalleries* galleries = nullptr;
};

class ListDocument final : public IQVynDocument, public IQTextEditListener {
 public:
  explicit ListDocument(const std::vector<std::u16string>& paragraphs) {
    must(_qmx_CreateDataLayer(layer.put()));
    must(_qmx_CreateTransactionTool(tool.put(), layer.get(), nullptr));
    must(_TxCreateTextStream(layer.get(), static_cast<IQTextEditListener*>(this), stream.put()));
    must(_TxCreateRangeClassMgr(layer.get(), classes.put(), classSink.put()));
    must(_qmx_CreateStyleSheet(layer.get(), sheet.put()));
    must(_TxCreateSubdocMgr(this, subdocs.put()));
    TxSpan story{};
    if (FAILED(subdocs->EnsureSubDoc(0, &story))) throw std::runtime_error("no main story");
    must(CreateListTemplateService(classes.get(), this, lists.put()));
    sections.stream = stream.get();
    GCP at = 0;
    for (const std::u16string& text : paragraphs) {
      if (!text.empty()) {
        must(stream->ReplaceText(at, 0, text.data(), static_cast<LONG>(text.size()), nullptr));
      }
      at += static_cast<GCP>(text.size());
      QAttrBag* chp = nullptr;
      QAttrBag* pap = nullptr;
      AttrBagCreate(GetCharAttrDefs(), &chp);
      AttrBagCreate(GetParaAttrDefs(), &pap);
      must(stream->InsertParagraphEnd(at, 13, chp, pap, FALSE));
      chp->Release();
      pap->Release();
      starts.push_back(at - static_cast<GCP>(text.size()));
      ++at;
    }
    must(layer->CommitStep(QMX_COMMIT_FORGET));
  }
  ~ListDocument() {
    lists = nullptr;
    subdocs = nullptr;
    stream = nullptr;
    classSink = nullptr;
    classes = nullptr;
    sheet = nullptr;
    tool = nullptr;
    if (layer) layer->CommitStep(QMX_COMMIT_FORGET);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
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
    IUnknown* found = nullptr;
    if (iid == IID_IQVynDocEventHub && !withoutHub) found = &hub;
    if (iid == IID_IQTextStream) found = stream.get();
    if (iid == IID_IQRangeClassMgr) found = classes.get();
    if (iid == IID_IQDataLayer) found = layer.get();
    if (iid == IID_IQVynSubDocuments) found = subdocs.get();
    if (iid == IID_IQDocStyleSheet) found = sheet.get();
    if (iid == IID_IQVynListTemplates) found = lists.get();
    if (iid == IID_IQVynSections) found = &sections;
    if (found == nullptr) return E_NOINTERFACE;
    found->AddRef();
    *service = found;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** out) override {
    tool->AddRef();
    *out = tool.get();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP g, CCP c, DWORD f) override {
    if (classSink) classSink->OnTextInserted(g, c, f);
    TxChangeRecord r{g, c, f};
    return hub.FireInsert(&r);
  }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP g, CCP c, DWORD f) override {
    if (classSink) classSink->OnTextDeleted(g, c, f);
    TxChangeRecord r{g, c, f};
    return hub.FireDelete(&r);
  }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP g, CCP c, DWORD, QAttrBag* before, QAttrBag* after) override {
    return ApplyListMembership(before, after, g + c - 1);
  }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }

  // The span of paragraph i (with its mark).
  TxSpan paragraph(size_t i) {
    platform::ComPtr<IQTextReader> reader;
    TxSpan at{start(i), 0};
    stream->CreateReader(&at, reader.put());
    TxSpan span{};
    reader->GetCurrentSpan(&span, TX_READ_PARAGRAPH, FALSE);
    return span;
  }
  // Paragraph starts move with inserted text; read them from the text.
  GCP start(size_t i) {
    platform::ComPtr<IQTextReader> reader;
    TxSpan all{0, stream->GetLength()};
    stream->CreateReader(&all, reader.put());
    reader->Seek(0);
    for (size_t k = 0; k < i; ++k) reader->Next(TX_READ_PARAGRAPH);
    TxSpan span{};
    reader->GetCurrentSpan(&span, TX_READ_PARAGRAPH, FALSE);
    return span.gcp;
  }
  platform::ComPtr<QAttrBag> props(size_t i) {
    platform::ComPtr<IQTextReader> reader;
    TxSpan at{start(i), 0};
    stream->CreateReader(&at, reader.put());
    platform::ComPtr<QAttrBag> bag;
    reader->GetProps(bag.put(), TX_READ_PARAGRAPH, FALSE);
    return bag;
  }
  IQVynListTemplate* listOf(size_t i) {
    DWORD inherited = 0;
    return reinterpret_cast<IQVynListTemplate*>(AttrBagGetInherited(props(i).get(), para::kList, &inherited));
  }
  LONG levelOf(size_t i) {
    DWORD inherited = 0;
    return static_cast<LONG>(static_cast<DWORD>(AttrBagGetInherited(props(i).get(), para::kListLevel, &inherited)));
  }
  std::u16string text(size_t i) {
    TxSpan span = paragraph(i);
    std::u16string out(static_cast<size_t>(span.ccp), u'\0');
    platform::ComPtr<IQTextReader> reader;
    stream->CreateReader(&span, reader.put());
    LONG read = 0;
    reader->ReadText(out.data(), span.ccp, &read);
    out.resize(static_cast<size_t>(std::max<LONG>(read - 1, 0)));  // without the mark
    return out;
  }
  // Puts paragraph i into list at level through the stream.
  void number(size_t i, IQVynListTemplate* list, LONG level) {
    platform::ComPtr<QAttrBag> bag;
    must(AttrBagCreate(GetParaAttrDefs(), bag.put()));
    AttrBagSet(bag.get(), para::kList, reinterpret_cast<AttrValue>(list));
    AttrBagSet(bag.get(), para::kListLevel, static_cast<DWORD>(level));
    TxSpan span = paragraph(i);
    must(stream->ApplyParaProps(&span, 1, bag.get(), TX_PROPS_MERGE));
  }
  // A new document list over records.
  platform::ComPtr<IQVynListTemplate> create(const ListLevelRecord* records, UINT count) {
    platform::ComPtr<IQVynListTemplate> list;
    must(lists->CreateTemplate(records, count, 0, nullptr, list.put()));
    return list;
  }
  // A Range over paragraphs first..last (inclusive; last's mark excluded
  // when trimMark).
  Range* range(size_t first, size_t last, IDispatch* parent, IQVynApplication* app) {
    TxSpan end = paragraph(last);
    Range* made = nullptr;
    must(CreateApiRange(parent, app, this, start(first), end.gcp + end.ccp - 1, &made));
    return made;
  }

  platform::ComPtr<IQDataLayer> layer;
  platform::ComPtr<IQTransactionTool> tool;
  platform::ComPtr<IQTextStream> stream;
  platform::ComPtr<IQRangeClassMgr> classes;
  platform::ComPtr<IQTextEditListener> classSink;
  platform::ComPtr<IQStyleSheet> sheet;
  platform::ComPtr<IQVynSubDocuments> subdocs;
  platform::ComPtr<IQVynListTemplates> lists;
  vyn::testing::TestHub hub;
  vyn::testing::TestSections sections;  // ranges ask for it; the list objects do not use sections
  std::vector<GCP> starts;
  bool withoutHub = false;  // text selections cannot be made while set
  ULONG refs = 1;
};

}  // namespace vyn::liststest
