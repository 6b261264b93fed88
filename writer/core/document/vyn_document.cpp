#include "writer/core/document/vyn_document.h"

#include <strings.h>

#include <algorithm>
#include <new>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "writer/components.h"
#include "writer/core/document/document_init.h"
#include "writer/model/selection/selection.h"
#include "writer/ranges.h"

namespace vyn::document {

namespace {

std::atomic<LONG> g_liveDocuments{0};

template <typename T>
void releasePart(T*& part) {
  if (T* p = part) {
    part = nullptr;
    p->Release();
  }
}

HRESULT answer(IUnknown* part, REFIID iid, void** out) {
  if (part == nullptr) return E_NOINTERFACE;
  part->AddRef();
  *out = part;
  (void)iid;
  return S_OK;
}

}  // namespace

LONG liveDocumentCount() { return g_liveDocuments.load(); }

QVynDocument* QVynDocument::create() { return new (std::nothrow) QVynDocument(); }

QVynDocument::QVynDocument() {
  m_identity.doc = m_main.doc = m_listenerFace.doc = m_sinkFace.doc = this;
  m_propertyFace.doc = m_lookupFace.doc = m_hlinkFace.doc = m_chainFace.doc = m_containerFace.doc = this;
  m_persistFace.doc = this;
  platform::createConnectionPoint(&m_containerFace, IID_DocumentEvents, &m_eventsPoint);
  filters.setCaptionSink([this] {
    if (windows != nullptr) windows->Refresh();
  });
  ++g_liveDocuments;
}

QVynDocument::~QVynDocument() {
  // A document released without Terminate still frees what it holds.
  terminate();
  if (IConnectionPoint* point = m_eventsPoint) {
    m_eventsPoint = nullptr;
    platform::detachConnectionPoint(point);
    point->Release();
  }
  --g_liveDocuments;
}

ULONG QVynDocument::release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT QVynDocument::queryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  IUnknown* face = nullptr;
  if (iid == IID_IUnknown)
    face = &m_identity;
  else if (iid == IID_IConnectionPointContainer)
    face = &m_containerFace;
  else if (iid == IID_IQVynDocProperty)
    face = &m_propertyFace;
  else if (iid == IID_IQDocument || iid == IID_IQVynDocument)
    face = &m_main;
  else if (iid == IID_IPersistFile)
    face = &m_persistFace;
  else if (iid == IID_IQClassNameLookup)
    face = &m_lookupFace;
  else if (iid == IID_IHlinkTarget)
    face = &m_hlinkFace;
  else if (iid == IID_IQVynEditHandlerChain || iid == IID_IQVynEditHandlerChain2)
    face = &m_chainFace;
  else if ((iid == IID__Document || iid == IID_IDispatch) && automation)
    face = automation->face();
  if (face == nullptr) return E_NOINTERFACE;
  addRef();
  *object = face;
  return S_OK;
}

HRESULT QVynDocument::queryDocumentService(REFIID iid, void** service) {
  if (service == nullptr) return E_POINTER;
  *service = nullptr;
  if (iid == IID_IQTextStream) return answer(stream, iid, service);
  if (iid == IID_IQRangeClassMgr) return answer(classes, iid, service);
  if (iid == IID_IQDocStyleSheet) return answer(styleSheet, iid, service);
  if (iid == IID_IQDataLayer) return answer(layer, iid, service);
  if (iid == IID_IQVynSections) return answer(sections, iid, service);
  if (iid == IID_IQVynSubDocuments) return answer(stories, iid, service);
  if (iid == IID_IQFontTable) return answer(fonts, iid, service);
  if (iid == IID_IQTextEditListener) return answer(&m_listenerFace, iid, service);
  if (iid == IID_IQVynTextEditSink) return answer(&m_sinkFace, iid, service);
  if (iid == IID_IQEventHub) return answer(&eventHub, iid, service);
  if (iid == IID_IQVynListTemplates) return answer(lists, iid, service);
  if (iid == IID_IQAttributeSet) return answer(attributes, iid, service);
  if (iid == IID_IQImportRegister) return answer(filterIo.importRegister(), iid, service);
  if (iid == IID_IQExportRegister) return answer(filterIo.exportRegister(), iid, service);
  if (iid == IID_IQVynStyleWatch) return answer(styleWatch, iid, service);
  if (iid == IID_IQVynDocEventHub) return answer(&docEventHub, iid, service);
  if (iid == IID_IQVynComponentNotifier) return answer(&notifier, iid, service);
  if (iid == IID_IQCryptDocument) return answer(crypt, iid, service);
  if (iid == IID_IQDocumentPropertiesInner) return answer(customProperties, iid, service);
  if (iid == IID_IQDocumentPropertiesInner2) return answer(builtinProperties, iid, service);
  if (iid == IID_ExtraColors) return answer(drawingPart(iid, extraColors), iid, service);
  if (iid == IID_IQMX_DrawUtils) return answer(drawingPart(iid, drawUtils), iid, service);
  return E_NOINTERFACE;
}

IUnknown* QVynDocument::drawingPart(REFIID iid, IUnknown*& part) {
  // Made once by the drawing service for this document, then kept.
  if (part != nullptr || application == nullptr) return part;
  platform::ComPtr<IQVynServiceTable> slots;
  if (FAILED(application->GetServiceSlots(slots.put())) || !slots) return nullptr;
  platform::ComPtr<IUnknown> drawing;
  if (FAILED(slots->GetComponent(VYN_COMPONENT_SHAPES, IID_IQVynShapesService, drawing.putVoid())) || !drawing)
    return nullptr;
  platform::ComPtr<IQVynDrawingDocumentParts> maker;
  if (FAILED(drawing->QueryInterface(IID_IQVynDrawingDocumentParts, maker.putVoid())) || !maker) return nullptr;
  IUnknown* made = nullptr;
  if (SUCCEEDED(maker->CreateDocumentPart(iid, document(), &made))) part = made;
  return part;
}

HRESULT QVynDocument::terminate() {
  // Step 2: the components hear that the document goes.
  HRESULT result = S_OK;
  if (application != nullptr) {
    platform::ComPtr<IQAppEvents> events;
    if (SUCCEEDED(application->QueryInterface(IID_IQAppEvents, events.putVoid())) && events)
      result = events->NotifyDocumentClosing(identity());
  }
  if (QWindows* w = windows) {
    windows = nullptr;
    w->CloseAll();
    w->Release();
  }
  filterIo.release();
  UnlinkDocumentMacroProject(this);
  for (IQVynEditHandler*& handler : handlers) releasePart(handler);
  handlers.clear();
  releasePart(drawUtils);
  releasePart(extraColors);
  releasePart(fonts);
  releasePart(stories);
  releasePart(sections);
  releasePart(stream);
  releasePart(classes);
  releasePart(styleSheet);
  releasePart(lists);
  releasePart(attributes);
  releasePart(styleWatch);
  if (changeRecorder != nullptr) docEventHub.RemoveListener(changeRecorder);
  releasePart(changeRecorder);
  releasePart(tool);
  if (layer != nullptr) layer->CommitStep(QMX_COMMIT_FORGET);
  releasePart(layer);
  releasePart(builtinProperties);
  releasePart(customProperties);
  eventHub.clear();
  docEventHub.clear();
  notifier.clear();
  releasePart(componentListener);
  releasePart(crypt);
  application = nullptr;
  owner = nullptr;
  return result;
}

HRESULT QVynDocument::close(const VARIANT& saveChanges) {
  if (closeHandler) return closeHandler(saveChanges);
  return terminate();
}

// ---- Edit-notification fan-out (invariant 3) ---------------------------------

HRESULT QVynDocument::onInserted(GCP g, CCP c, DWORD f) {
  setModified(true);
  eventHub.FireInserted(g, c, f);
  notifier.FireInserted(&g, &c, &f);
  TxChangeRecord record{g, c, f};
  return docEventHub.FireInsert(&record);
}

HRESULT QVynDocument::onDeleted(GCP g, CCP c, DWORD f) {
  setModified(true);
  eventHub.FireDeleted(g, c, f);
  notifier.FireDeleted(&g, &c, &f);
  TxChangeRecord record{g, c, f};
  return docEventHub.FireDelete(&record);
}

HRESULT QVynDocument::onEdited(GCP g, CCP c, DWORD f) {
  setModified(true);
  eventHub.FireChanged(g, c, f);
  TxChangeRecord record{g, c, f};
  return docEventHub.FireChange(&record);
}

HRESULT QVynDocument::onEditState(DWORD f) {
  if ((f & 0x2) == 0) setModified(true);
  eventHub.FireState(f);
  return docEventHub.FireFormatChange(f);
}

HRESULT QVynDocument::onParaProps(GCP g, CCP c, DWORD f, QAttrBag* b, QAttrBag* a) {
  setModified(true);
  eventHub.FireChanged(g, c, f);
  notifier.FireParaProps(g, c, f, b, a);
  TxChangeRecord record{g, c, f};
  return docEventHub.FireChange(&record);
}

HRESULT QVynDocument::onPropsReplaced(GCP g, CCP c, DWORD f, QAttrBag* b, QAttrBag* a) {
  setModified(true);
  eventHub.FireChanged(g, c, f);
  notifier.FirePropsReplaced(g, c, f, b, a);
  TxChangeRecord record{g, c, f};
  return docEventHub.FireChange(&record);
}

// ---- Selection record ----------------------------------------------------------

namespace {

// The selection behind a window's first pane, or null while the pane has no
// view.
QSelection* selectionOf(QWindow* window) {
  Panes* panes = window != nullptr ? window->panes() : nullptr;
  QPane* pane = panes != nullptr ? panes->pane() : nullptr;
  IUnknown* selection = pane != nullptr ? pane->selection() : nullptr;
  if (selection == nullptr) return nullptr;
  platform::ComPtr<IQClassNameLookup> lookup;
  if (FAILED(selection->QueryInterface(IID_IQClassNameLookup, lookup.putVoid())) || !lookup) return nullptr;
  return static_cast<QSelection*>(lookup->LookupClass("QSelection"));
}

}  // namespace

// The active view is the active window's; without a view there is nothing
// to record (invariant of the undo manager: S_FALSE, no record).
HRESULT QVynDocument::SaveSelectionState(void* record, DWORD* size) {
  QSelection* selection = selectionOf(windows != nullptr ? windows->activeWindow() : nullptr);
  if (selection == nullptr) {
    if (size != nullptr) *size = 0;
    return S_FALSE;
  }
  return selection->SaveSelectionState(record, size);
}

BOOL QVynDocument::SelectionStateMatches(const void* record, DWORD size) {
  QSelection* selection = selectionOf(windows != nullptr ? windows->activeWindow() : nullptr);
  return selection != nullptr && record != nullptr ? selection->SelectionStateMatches(record, size) : FALSE;
}

// Every window's selection takes the record; the first failure is answered
// after all have been tried.
HRESULT QVynDocument::RestoreSelectionState(const void* record, DWORD size) {
  if (record == nullptr) return E_INVALIDARG;
  HRESULT result = S_OK;
  for (LONG index = 1; windows != nullptr && index <= windows->count(); ++index) {
    QSelection* selection = selectionOf(windows->item(index));
    if (selection == nullptr) continue;
    const HRESULT hr = selection->RestoreSelectionState(record, size);
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  return result;
}

// ---- Main face -------------------------------------------------------------------

HRESULT QVynDocument::queryApplication(IUnknown** application) {
  if (application == nullptr) return E_POINTER;
  *application = this->application;
  if (*application == nullptr) return E_FAIL;
  (*application)->AddRef();
  return S_OK;
}

HRESULT QVynDocument::getShell(IUnknown** shell) {
  if (shell == nullptr) return E_POINTER;
  *shell = nullptr;
  return application ? application->GetShell(shell) : E_FAIL;
}

HRESULT QVynDocument::queryAppAutomation(IDispatch** automation) {
  if (automation == nullptr) return E_POINTER;
  *automation = nullptr;
  return application ? application->QueryAppAutomation(automation) : E_FAIL;
}

HRESULT QVynDocument::getAutomation(IDispatch** automation) {
  if (automation == nullptr) return E_POINTER;
  *automation = nullptr;
  if (!this->automation) return E_NOTIMPL;
  *automation = this->automation->face();
  addRef();
  return S_OK;
}

HRESULT QVynDocument::Main::GetTransactionTool(IQTransactionTool** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (self()->tool == nullptr) return E_FAIL;
  return self()->tool->QueryInterface(IID_IQTransactionTool, reinterpret_cast<void**>(out));
}

// The mode flag picks the clipboard: 0 the system clipboard, otherwise the
// private one.
HRESULT QVynDocument::Main::ExportSpans(const TxSpan* spans, LONG count, IUnknown*, BOOL mode) {
  if ((spans == nullptr && count != 0) || count < 0) return E_INVALIDARG;
  std::vector<QExportSpan> list;
  list.reserve(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) list.push_back(QExportSpan{spans[i].gcp, spans[i].ccp});
  QExportSpanGroup group{static_cast<ULONG>(count), list.data()};
  DocumentFilterIo& io = self()->filterIo;
  return mode ? io.ExportToPrivateClipboard(&group, 1) : io.ExportThroughIo(&group, 1);
}

HRESULT QVynDocument::Main::ExportSpan(GCP gcp, CCP ccp, IUnknown* target, BOOL mode) {
  TxSpan span{gcp, ccp};
  return ExportSpans(&span, 1, target, mode);
}

// A source given is a dropped data object; otherwise the mode flag picks the
// clipboard as for the exports.
HRESULT QVynDocument::Main::ImportAtPosition(GCP gcp, IUnknown* source, BOOL mode) {
  if (gcp == -1) return E_INVALIDARG;
  DocumentFilterIo& io = self()->filterIo;
  if (source != nullptr) return io.ImportDroppedData(source, gcp);
  return mode ? io.ImportFromPrivateClipboard(gcp) : io.ImportThroughIo(gcp);
}

// ---- Text-edit sink faces ------------------------------------------------------

HRESULT QVynDocument::ListenerFace::QueryInterface(REFIID iid, void** o) {
  if (o == nullptr) return E_POINTER;
  if (iid == IID_IQTextEditListener) return answer(this, iid, o);
  if (iid == IID_IQVynTextEditSink) return answer(&self()->m_sinkFace, iid, o);
  return self()->queryInterface(iid, o);
}

HRESULT QVynDocument::SinkFace::QueryInterface(REFIID iid, void** o) {
  if (o == nullptr) return E_POINTER;
  if (iid == IID_IQVynTextEditSink) return answer(this, iid, o);
  if (iid == IID_IQTextEditListener) return answer(&self()->m_listenerFace, iid, o);
  return self()->queryInterface(iid, o);
}

// ---- Text property -----------------------------------------------------------------

HRESULT QVynDocument::PropertyFace::GetValue(LONG id, VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  VariantInit(value);
  if (id != 1) return E_FAIL;
  QVynDocument* d = self();
  BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(d->m_text.data()),
                                static_cast<UINT>(d->m_text.size()));
  if (text == nullptr) return E_OUTOFMEMORY;
  value->vt = VT_BSTR;
  value->bstrVal = text;
  return S_OK;
}

HRESULT QVynDocument::PropertyFace::SetValue(LONG id, const VARIANT* value) {
  if (id != 1 || value == nullptr || value->vt != (VT_BYREF | VT_UI2) || value->puiVal == nullptr) return E_FAIL;
  const auto* text = reinterpret_cast<const char16_t*>(value->puiVal);
  self()->m_text.assign(text);
  self()->m_hasText = true;
  return S_OK;
}

// ---- Class lookup, hyperlink target, edit-handler chain ----------------------------

void* QVynDocument::LookupFace::LookupClass(const char* className) {
  if (className == nullptr || strcasecmp(className, "QVynDocument") != 0) return nullptr;
  return static_cast<VynDocumentSelectionState*>(self());
}

HRESULT QVynDocument::HlinkFace::GetBrowseContext(IUnknown** context) {
  if (context != nullptr) *context = nullptr;
  return E_NOTIMPL;
}

HRESULT QVynDocument::HlinkFace::GetMoniker(LPCOLESTR, DWORD, IUnknown** moniker) {
  if (moniker != nullptr) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT QVynDocument::HlinkFace::GetFriendlyName(LPCOLESTR, LPOLESTR* name) {
  if (name != nullptr) *name = nullptr;
  return E_NOTIMPL;
}

// ---- Persistence ----------------------------------------------------------------

HRESULT QVynDocument::PersistFace::GetClassID(CLSID* classId) {
  if (classId == nullptr) return E_POINTER;
  *classId = CLSID_VynDocument;
  return S_OK;
}

// A copy of the full name (the file's path, or the title without a file),
// which the caller frees with CoTaskMemFree.
HRESULT QVynDocument::PersistFace::GetCurFile(LPOLESTR* fileName) {
  if (fileName == nullptr) return E_POINTER;
  *fileName = nullptr;
  const DocumentFilters& filters = self()->filters;
  const std::u16string& name = filters.hasFile() ? filters.fullPath() : filters.title();
  auto* copy = static_cast<OLECHAR*>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
  if (copy == nullptr) return E_OUTOFMEMORY;
  std::copy(name.begin(), name.end(), copy);
  copy[name.size()] = 0;
  *fileName = copy;
  return S_OK;
}

HRESULT QVynDocument::loadInPlace(const OLECHAR* fileName) {
  if (fileName == nullptr) return E_INVALIDARG;
  if (!openHandler) return E_FAIL;
  QVynDocument* opened = nullptr;
  HRESULT hr = openHandler(fileName, &opened);
  if (FAILED(hr)) return hr;
  // Keep this document alive through its own close.
  addRef();
  VARIANT noSave;
  VariantInit(&noSave);
  noSave.vt = VT_BOOL;
  noSave.boolVal = VARIANT_FALSE;
  // TODO: activate this document's window first, once windows can be
  // activated (that needs the views).
  close(noSave);
  release();
  if (opened != nullptr) opened->release();
  return hr;
}

LONG QVynDocument::ChainFace::Filter(const TxSpan* in, TxSpan* out, DWORD flags) {
  if (in == nullptr || out == nullptr) return 0;
  TxSpan current = *in;
  LONG result = 0;
  for (IQVynEditHandler* handler : self()->handlers) {
    TxSpan next = current;
    if (handler->Filter(&current, &next, flags) == 1) result = 1;
    current = next;
  }
  *out = current;
  return result;
}

LONG QVynDocument::ChainFace::Ask(LONG value) {
  for (IQVynEditHandler* handler : self()->handlers)
    if (LONG answer = handler->Ask(value); answer != 0) return answer;
  return 0;
}

HRESULT QVynDocument::ChainFace::AddHandler(IQVynEditHandler* handler) {
  if (handler == nullptr) return E_INVALIDARG;
  handler->AddRef();
  self()->handlers.push_back(handler);
  return S_OK;
}

// ---- Connection points ------------------------------------------------------------

HRESULT QVynDocument::ContainerFace::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (points == nullptr) return E_POINTER;
  *points = nullptr;
  IConnectionPoint* point = self()->m_eventsPoint;
  if (point == nullptr) return E_OUTOFMEMORY;
  return platform::createEnumConnectionPoints(&point, 1, points);
}

HRESULT QVynDocument::ContainerFace::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (point == nullptr) return E_POINTER;
  *point = nullptr;
  if (iid != IID_DocumentEvents || self()->m_eventsPoint == nullptr) return CONNECT_E_NOCONNECTION;
  *point = self()->m_eventsPoint;
  (*point)->AddRef();
  return S_OK;
}

QVynDocument* documentOf(IUnknown* face) {
  if (face == nullptr) return nullptr;
  platform::ComPtr<IQClassNameLookup> lookup;
  if (FAILED(face->QueryInterface(IID_IQClassNameLookup, lookup.putVoid())) || !lookup) return nullptr;
  void* state = lookup->LookupClass("QVynDocument");
  return state ? static_cast<QVynDocument*>(static_cast<VynDocumentSelectionState*>(state)) : nullptr;
}

}  // namespace vyn::document
