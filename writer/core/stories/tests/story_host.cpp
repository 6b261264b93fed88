#include "writer/core/stories/tests/story_host.h"

#include <algorithm>

#include "writer/common/attr_sets.h"

namespace storytest {

HRESULT RecordingDispatcher::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown || iid == IID_IQVynTextEditSink) {
    *object = this;
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT RecordingHub::FireInserted(GCP g, CCP c, DWORD f) {
  HRESULT hr = S_OK;
  for (const Entry& e : listeners)
    if (e.mask & 0x2) hr = e.listener->OnTextInserted(g, c, f);
  return hr;
}
HRESULT RecordingHub::FireDeleted(GCP g, CCP c, DWORD f) {
  HRESULT hr = S_OK;
  for (const Entry& e : listeners)
    if (e.mask & 0x1) hr = e.listener->OnTextDeleted(g, c, f);
  return hr;
}
HRESULT RecordingHub::FireChanged(GCP g, CCP c, DWORD f) {
  HRESULT hr = S_OK;
  for (const Entry& e : listeners)
    if (e.mask & 0x4) hr = e.listener->OnTextEdited(g, c, f);
  return hr;
}
HRESULT RecordingHub::FireState(DWORD flags) {
  HRESULT hr = S_OK;
  for (const Entry& e : listeners)
    if (e.mask & 0x8) hr = e.listener->OnEditState(flags);
  return hr;
}
HRESULT RecordingHub::AddListener(DWORD mask, void*, IQTextEditListener* listener) {
  listeners.push_back({mask, listener});
  return S_OK;
}
HRESULT RecordingHub::RemoveListener(IQTextEditListener* listener) {
  auto it = std::find_if(listeners.begin(), listeners.end(), [&](const Entry& e) { return e.listener == listener; });
  if (it == listeners.end()) return E_FAIL;
  listeners.erase(it);
  return S_OK;
}

namespace {

IQStyle* addStyle(IQStyleSheet* sheet, DWORD id, const char16_t* name, const AttrDefTable* table) {
  IQStyle* style = nullptr;
  EXPECT_EQ(sheet->AddStyle(id, name, 1, 0, &style), S_OK);
  QAttrBag* bag = nullptr;
  EXPECT_EQ(AttrBagCreate(table, &bag), S_OK);
  EXPECT_GE(_qmx_BeforeModifyAtom(style), 0);
  QSheetStyleLayoutOf(style)->bag = bag;
  style->Release();  // the sheet keeps it
  return style;
}

}  // namespace

StoryHost::StoryHost() {
  // The document store: layer, stream, range classes, transaction tool.
  EXPECT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
  EXPECT_EQ(_TxCreateTextStream(layer, static_cast<IQTextEditListener*>(this), &stream), S_OK);
  EXPECT_EQ(_TxCreateRangeClassMgr(layer, &classes, &classListener), S_OK);
  EXPECT_EQ(_qmx_CreateTransactionTool(&tool, layer, nullptr), S_OK);
  // The stories, 0 to 7 in order.
  EXPECT_EQ(_TxCreateSubdocMgr(this, &stories), S_OK);
  for (LONG i = 0; i < VYN_STORY_COUNT; ++i) {
    TxSpan span{};
    EXPECT_EQ(stories->EnsureSubDoc(i, &span), S_OK);
  }
  // The style sheet: the base style's characters, the header and footer styles.
  EXPECT_EQ(_qmx_CreateStyleSheet(layer, &sheet), S_OK);
  baseStyle = addStyle(sheet, 0, u"Normal", vyn::GetCharAttrDefs());
  headerStyle = addStyle(sheet, 31, u"Header", vyn::GetParaAttrDefs());
  footerStyle = addStyle(sheet, 32, u"Footer", vyn::GetParaAttrDefs());
  EXPECT_EQ(CreateDocumentSections(this, &sections), S_OK);
  // What loading ends with: one committed transaction that clears the history.
  tool->BeginTransaction();
  tool->EndTransaction(nullptr, QMX_END_FORGET_HISTORY);
  dispatcher.calls.clear();
}

StoryHost::~StoryHost() {
  if (sections) sections->Release();
  if (stories) stories->Release();
  if (sheet) sheet->Release();
  if (tool) tool->Release();
  if (classListener) classListener->Release();
  if (classes) classes->Release();
  if (stream) stream->Release();
  if (layer) {
    layer->CommitStep(QMX_COMMIT_FORGET);
    layer->Release();
  }
}

HRESULT StoryHost::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown) {
    *object = static_cast<IQVynDocument*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT StoryHost::QueryDocumentService(REFIID iid, void** service) {
  *service = nullptr;
  for (const IID& id : withheld)
    if (id == iid) return E_NOINTERFACE;
  IUnknown* found = nullptr;
  if (iid == IID_IQTextStream) found = stream;
  if (iid == IID_IQRangeClassMgr) found = classes;
  if (iid == IID_IQDataLayer) found = layer;
  if (iid == IID_IQVynSubDocuments) found = stories;
  if (iid == IID_IQVynSections) found = sections;
  if (iid == IID_IQDocStyleSheet) found = sheet;
  if (iid == IID_IQVynTextEditSink) found = &dispatcher;
  if (!found) return E_NOINTERFACE;
  found->AddRef();
  *service = found;
  return S_OK;
}

HRESULT StoryHost::GetTransactionTool(IQTransactionTool** out) {
  tool->AddRef();
  *out = tool;
  return S_OK;
}

HRESULT StoryHost::OnTextInserted(GCP g, CCP c, DWORD f) {
  HRESULT hr = classListener ? classListener->OnTextInserted(g, c, f) : S_OK;
  if (SUCCEEDED(hr) && FAILED(failNextInsert)) {
    hr = failNextInsert;
    failNextInsert = S_OK;
  }
  return hr;
}

HRESULT StoryHost::OnTextDeleted(GCP g, CCP c, DWORD f) {
  return classListener ? classListener->OnTextDeleted(g, c, f) : S_OK;
}

HRESULT StoryHost::type(GCP at, const std::u16string& text) {
  begin();
  HRESULT hr = stream->ReplaceText(at, 0, reinterpret_cast<const WCHAR*>(text.data()),
                                   static_cast<LONG>(text.size()), nullptr);
  end();
  return hr;
}

HRESULT StoryHost::erase(GCP at, CCP count) {
  begin();
  TxSpan span{at, count};
  HRESULT hr = stream->DeleteSpans(&span, 1);
  end();
  return hr;
}

HRESULT StoryHost::undo() { return tool->Undo(1); }

std::u16string StoryHost::text(GCP at, CCP count) {
  std::u16string out(static_cast<size_t>(count), u'\0');
  TxSpan span{at, count};
  IQTextReader* reader = nullptr;
  LONG copied = 0;
  if (SUCCEEDED(stream->CreateReader(&span, &reader))) {
    reader->Seek(at);
    reader->ReadText(reinterpret_cast<WCHAR*>(out.data()), count, &copied);
    reader->Release();
  }
  out.resize(static_cast<size_t>(std::max<LONG>(0, copied)));
  return out;
}

DWORD sectAttr(DWORD index) { return vyn::GetSectAttrDefs()->entries[index].id; }

void setBaseCharacter(StoryHost& host, DWORD index, AttrValue value) {
  QSheetStyleLayout* layout = QSheetStyleLayoutOf(host.baseStyle);
  EXPECT_GE(_qmx_BeforeModifyAtom(host.baseStyle), 0);
  EXPECT_EQ(AttrBagMakeUnique(&layout->bag), S_OK);
  EXPECT_EQ(AttrBagSet(layout->bag, vyn::GetCharAttrDefs()->entries[index].id, value), S_OK);
}

}  // namespace storytest
