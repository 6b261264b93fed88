// The Selection object: creation and faces, the mode word and the type, the
// caret location, the saved state, span adjustment and the reading members.
// Invariants are numbered in selection.h.

#include "writer/model/selection/selection.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "writer/application.h"
#include "writer/model/ranges/word_stat.h"

namespace vyn {

namespace {

TypeInfoHolder g_selectionType{&IID_Selection};
// The module-wide change stamp; the first stamp taken is 1.
ULONG g_stampCounter = 0;

void putWord(std::vector<BYTE>& out, DWORD value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<BYTE>(value >> shift));
}

bool readWord(const BYTE* data, DWORD size, DWORD* at, DWORD* value) {
  if (size < 4 || *at > size - 4) return false;
  *value = static_cast<DWORD>(data[*at]) | static_cast<DWORD>(data[*at + 1]) << 8 |
           static_cast<DWORD>(data[*at + 2]) << 16 | static_cast<DWORD>(data[*at + 3]) << 24;
  *at += 4;
  return true;
}

}  // namespace

// ---- Life ----

QSelection::QSelection(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                       SelectionViewHost* view)
    : ApiObject<Selection>(g_selectionType, parent, application, document, nullptr),
      m_face(this, identity()),
      m_cast(this, identity()),
      m_caption(this),
      m_view(view) {
  m_caret.pageKey = kNoCaret;
}

QSelection::~QSelection() {
  // The pieces report to this object while they go.
  if (m_set != nullptr) m_set->Release();
  m_set = nullptr;
  for (IDispatch* range : m_dragged) range->Release();
  delete m_spanList;
  if (m_options != nullptr) m_options->Release();
  if (m_subdocs != nullptr) m_subdocs->Release();
  if (m_find != nullptr) m_find->Release();
}

HRESULT QSelection::create(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                           SelectionViewHost* view, QSelection** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (document == nullptr || application == nullptr) return E_INVALIDARG;
  auto* made = new QSelection(parent, application, document, view);
  if (made == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = document->QueryDocumentService(IID_IQVynSubDocuments, reinterpret_cast<void**>(&made->m_subdocs));
  if (SUCCEEDED(hr)) hr = application->QueryAppService(IID_IQAttributeSet, reinterpret_cast<void**>(&made->m_options));
  if (SUCCEEDED(hr)) hr = QTextSelectionSet::create(made->self(), application, document, made, &made->m_set);
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *out = made;
  return hr;
}

HRESULT CreateSelection(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                        SelectionViewHost* view, Selection** out) {
  if (out == nullptr) return E_INVALIDARG;
  QSelection* made = nullptr;
  HRESULT hr = QSelection::create(parent, application, document, view, &made);
  *out = made;
  return hr;
}

void* QSelection::queryFace(REFIID iid) {
  if (iid == IID_IQVynSelection || iid == IID_IQSelection) return static_cast<IQVynSelection*>(&m_face);
  if (iid == IID_IQClassCast) return static_cast<IQClassCast*>(&m_cast);
  if (iid == IID_IQCaptionHelper) return static_cast<IQCaptionHelper*>(&m_caption);
  return nullptr;
}

void* QSelection::CastFace::LookupClass(const char* className) {
  if (className == nullptr || strcasecmp(className, "QSelection") != 0) return nullptr;
  return m_owner;
}

HRESULT QSelection::CaptionFace::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IQCaptionHelper) return E_NOINTERFACE;
  *object = static_cast<IQCaptionHelper*>(this);
  AddRef();
  return S_OK;
}

// ---- The internal face ----

HRESULT QSelection::InternalFace::GetOwner(IUnknown** application) {
  if (application == nullptr) return E_INVALIDARG;
  *application = m_owner->application();
  if (*application == nullptr) return E_FAIL;
  (*application)->AddRef();
  return S_OK;
}

HRESULT QSelection::InternalFace::GetShell(IUnknown** shell) { return m_owner->shellApplication(shell); }

HRESULT QSelection::InternalFace::QueryAppAutomation(IDispatch** application) {
  return m_owner->get_Application(application);
}

HRESULT QSelection::InternalFace::GetAutomation(IDispatch** selection) {
  if (selection == nullptr) return E_INVALIDARG;
  *selection = m_owner->self();
  m_owner->AddRef();
  return S_OK;
}

HRESULT QSelection::InternalFace::GetSelectedShapes(IDispatch** shapes) {
  if (shapes == nullptr) return E_INVALIDARG;
  *shapes = nullptr;
  IQVynShapesService* service = nullptr;
  HRESULT hr = m_owner->shapes(&service);
  if (FAILED(hr)) return hr;
  hr = service->CreateShapeRange(m_owner->self(), m_owner->document(), nullptr, 0, shapes);
  service->Release();
  return hr;
}

HRESULT QSelection::InternalFace::QueryDrawingSelection(IUnknown** selection) {
  if (selection == nullptr) return E_INVALIDARG;
  *selection = nullptr;
  IQVynShapesService* service = nullptr;
  HRESULT hr = m_owner->shapes(&service);
  if (FAILED(hr)) return hr;
  hr = service->GetShapeSelection(m_owner->self(), m_owner->document(), 0, selection);
  service->Release();
  return hr;
}

HRESULT QSelection::InternalFace::HasDrawingSelection(VARIANT_BOOL* has) {
  if (has == nullptr) return E_INVALIDARG;
  *has = VARIANT_FALSE;
  IQVynShapesService* service = nullptr;
  HRESULT hr = m_owner->shapes(&service);
  if (FAILED(hr)) return hr;
  hr = service->HasSelectedShapes(m_owner->document(), 0, has);
  service->Release();
  if (FAILED(hr)) *has = VARIANT_FALSE;
  return hr;
}

HRESULT QSelection::InternalFace::GetSelectionSet(IQTextSelectionSet** set) {
  if (set == nullptr) return E_INVALIDARG;
  *set = m_owner->m_set;
  if (*set == nullptr) return E_FAIL;
  (*set)->AddRef();
  return S_OK;
}

HRESULT QSelection::InternalFace::SetCaretPageKey(LONG key) {
  m_owner->m_hfPageKey = key;
  m_owner->setCaretLocation(nullptr);
  return S_OK;
}

// ---- Helpers ----

IQTextSelectionList* QSelection::firstList() const { return m_set != nullptr ? m_set->GetFirst() : nullptr; }

QVynSelectionRange* QSelection::firstPiece() const {
  IQTextSelectionList* list = firstList();
  if (list == nullptr || list->GetCount() < 1) return nullptr;
  return static_cast<QVynSelectionRange*>(list->GetAt(0));
}

QVynSelectionRange* QSelection::reduce() {
  if (m_set == nullptr) return nullptr;
  const LONG count = m_set->GetCount();
  if (count > 1) {
    for (LONG i = count - 1; i >= 1; --i) m_set->RemoveAt(i);
    SetSelectionMode(0);
  }
  return firstPiece();
}

HRESULT QSelection::shapes(IQVynShapesService** service) const {
  *service = nullptr;
  IQVynComponentList* list = nullptr;
  HRESULT hr = application()->GetComponentList(&list);
  if (FAILED(hr)) return hr;
  if (list == nullptr) return E_FAIL;
  hr = list->GetComponent(VYN_COMPONENT_SHAPES, IID_IQVynShapesService, reinterpret_cast<void**>(service));
  list->Release();
  if (SUCCEEDED(hr) && *service == nullptr) hr = E_NOINTERFACE;
  return hr;
}

HRESULT QSelection::leaveDrawing(LONG flag) {
  IQVynShapesService* service = nullptr;
  HRESULT hr = shapes(&service);
  if (FAILED(hr)) return hr;
  hr = service->LeaveShapeSelection(document(), flag);
  service->Release();
  return hr;
}

HRESULT QSelection::transfer(IQVynDocTransfer** service) const {
  *service = nullptr;
  HRESULT hr = document()->QueryDocumentService(IID_IQVynDocTransfer, reinterpret_cast<void**>(service));
  if (SUCCEEDED(hr) && *service == nullptr) hr = E_FAIL;
  return hr;
}

HRESULT QSelection::shellApplication(IUnknown** shell) const {
  if (shell == nullptr) return E_INVALIDARG;
  *shell = nullptr;
  // The application's full table answers the shell; the object model's
  // view of it keeps that slot reserved.
  IQVynApp* app = nullptr;
  HRESULT hr = application()->QueryInterface(IID_IQVynApplication, reinterpret_cast<void**>(&app));
  if (FAILED(hr)) return hr;
  if (app == nullptr) return E_FAIL;
  hr = app->GetShell(shell);
  app->Release();
  if (SUCCEEDED(hr) && *shell == nullptr) hr = E_FAIL;
  return hr;
}

bool QSelection::adjustSpan(TxSpan* span, LONG flag) const {
  IQVynSpanAdjuster* adjuster = nullptr;
  if (FAILED(document()->QueryInterface(IID_IQVynSpanAdjuster, reinterpret_cast<void**>(&adjuster))) ||
      adjuster == nullptr)
    return false;
  TxSpan adjusted = *span;
  const HRESULT answer = adjuster->AdjustSpan(span, &adjusted, flag);
  adjuster->Release();
  if (answer != 1) return false;
  *span = adjusted;
  return true;
}

bool QSelection::markFlag() const {
  IQVynDocTransfer* service = nullptr;
  if (FAILED(transfer(&service))) return false;
  const bool flag = service->GetMarkFlag() != FALSE;
  service->Release();
  return flag;
}

bool QSelection::replaceSelectionOn() const {
  return m_options != nullptr && m_options->GetValue(VYN_OPTION_REPLACE_SELECTION) != 0;
}

void QSelection::closePendingTyping() {
  if (undo().tool == nullptr) return;
  IQTransactionToolEx* tool = nullptr;
  if (SUCCEEDED(undo().tool->QueryInterface(IID_IQTransactionToolEx, reinterpret_cast<void**>(&tool))) &&
      tool != nullptr) {
    CommitPendingImplicitStep(tool);
    tool->Release();
  }
}

void QSelection::scrollIntoView() {
  closePendingTyping();
  if (m_view == nullptr) return;
  IDispatch* view = nullptr;
  if (FAILED(m_view->automationView(&view)) || view == nullptr) return;
  VARIANT args[2];
  args[0].vt = VT_DISPATCH;
  args[0].pdispVal = self();
  args[1].vt = VT_I4;
  args[1].lVal = 0;
  invokeByName(view, u"ScrollIntoView", DISPATCH_METHOD, args, 2, nullptr);
  view->Release();
}

// ---- Mode word and type ----

HRESULT QSelection::GetSelectionMode(DWORD* mode) {
  if (mode == nullptr) return E_INVALIDARG;
  *mode = modeNow();
  return S_OK;
}

DWORD QSelection::modeNow() {
  if (m_mode == 0 || m_mode == (VYN_SELECTION_FAMILY_TEXT << 16)) {
    if (auto* list = static_cast<QTextSelectionList*>(firstList())) {
      const DWORD kind = list->GetSelectionKind();
      if (kind != 0) m_mode = kind;
    }
  }
  return m_mode;
}

HRESULT QSelection::SetSelectionMode(DWORD mode) {
  m_mode = mode;
  if (mode != 0 && m_view != nullptr)
    if (IQUilIdMap* map = m_view->idMap()) map->Select(mode, 0);
  return S_OK;
}

LONG QSelection::typeOfMode(DWORD mode) const {
  const DWORD family = mode >> 16;
  if (family == VYN_SELECTION_FAMILY_SHAPES) return 8;
  if (family != VYN_SELECTION_FAMILY_TEXT) return 0;
  switch (mode & 0xFFFF) {
    case 0: case 0x0106: case 0x0200: return 2;
    case 0x0100: case 0x0102: return 5;
    case 0x0101: case 0x0103: return 4;
    case 0x0400: return 3;
    case 0x1104: case 0x1105: case 0x1200: return 1;
    default: return 0;
  }
}

HRESULT QSelection::get_Type(LONG* type) {
  if (type == nullptr) return E_INVALIDARG;
  if (firstList() == nullptr) {
    *type = 2;
    return E_FAIL;
  }
  *type = typeOfMode(modeNow());
  return S_OK;
}

void QSelection::invalidateSelectionKind() {
  if ((m_mode >> 16) == VYN_SELECTION_FAMILY_TEXT || m_mode == 0) m_mode = VYN_SELECTION_FAMILY_TEXT << 16;
  m_stamp = ++g_stampCounter;
}

// ---- Caret location ----

void QSelection::setCaretLocation(const CaretLocation* location) {
  if (location == nullptr) {
    m_caret = CaretLocation{};
    m_caret.pageKey = kNoCaret;
    return;
  }
  m_caret = *location;
}

HRESULT QSelection::GetCaretLocation(QCaretLocation* location) {
  if (location == nullptr) return E_INVALIDARG;
  if (m_caret.pageKey == kNoCaret) {
    IQTextSelectionList* list = firstList();
    if (list == nullptr || m_view == nullptr) return E_FAIL;
    const LONG active = list->GetStartIsActive() ? list->GetStart() : list->GetEnd();
    LONG story = VYN_STORY_NONE;
    if (m_subdocs != nullptr) m_subdocs->FindSubDoc(active, &story);
    LONG storyType = 0;
    const bool headerFooter = SUCCEEDED(get_StoryType(&storyType)) && storyType >= 6 && storyType <= 11;
    const LONG key = headerFooter ? m_hfPageKey : -1;
    CaretLocation found;
    if (m_view->locatePosition(active, kLocateOrdinary, key, &found) != 0 &&
        m_view->locatePosition(active, kLocateStoryStart, key, &found) != 0)
      return E_FAIL;
    found.position = active;
    found.flags = kLocateOrdinary;
    m_caret = found;
    m_hfPageKey = found.pageKey;
  }
  *location = {m_caret.pageKey, m_caret.position, m_caret.layoutWord, kLocateOrdinary};
  return S_OK;
}

LONG QSelection::GetCaretPage() {
  QCaretLocation location;
  return SUCCEEDED(GetCaretLocation(&location)) ? location.pageKey : 0;
}

HRESULT QSelection::SetCaretLocation(const QCaretLocation* location) {
  if (location == nullptr) {
    setCaretLocation(nullptr);
    return S_OK;
  }
  CaretLocation stored;
  stored.pageKey = location->pageKey;
  stored.position = location->position;
  stored.layoutWord = location->lineWord;
  stored.flags = location->flags;
  m_caret = stored;
  m_hfPageKey = location->pageKey;
  QVynSelectionRange* piece = firstPiece();
  if (piece == nullptr || piece->text().collapsed()) return S_OK;
  const LONG start = piece->text().start();
  const LONG end = piece->text().end();
  const bool startActive = piece->text().active() == start;
  if ((location->position == start) != startActive) {
    // The ends swap roles: the end at the record's position becomes active.
    // Same span, other active end: nothing moves, so nothing is reported.
    piece->text().setEnds(startActive ? end : start, startActive ? start : end);
    piece->text().dropCursor();
  }
  return S_OK;
}

HRESULT QSelection::selectionExtent(LONG* start, LONG* end, BOOL* startIsActive) {
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_FAIL;
  *start = list->GetStart();
  *end = list->GetEnd();
  *startIsActive = list->GetStartIsActive();
  return S_OK;
}

// ---- Span adjustment and pieces leaving ----

void QSelection::rangeChanged(QVynSelectionRange* range, LONG start, LONG length) {
  TxSpan previous{start, length};
  auto it = m_lastSpans.find(range);
  if (it != m_lastSpans.end()) previous = it->second;
  TxSpan span{start, length};
  if (!m_adjusting) {
    const bool forward = span.gcp > previous.gcp ||
                         (span.gcp + span.ccp >= previous.gcp + previous.ccp && (span.ccp != 0 || previous.ccp != 0));
    TxSpan adjusted = span;
    if (adjustSpan(&adjusted, forward ? 1 : 0) && (adjusted.gcp != span.gcp || adjusted.ccp != span.ccp)) {
      m_adjusting = true;
      const bool startActive = range->text().active() == range->text().start() && length != 0;
      const LONG a = adjusted.gcp, b = adjusted.gcp + adjusted.ccp;
      range->SetEnds(startActive ? a : b, startActive ? b : a);
      m_adjusting = false;
      span = {range->text().start(), range->text().end() - range->text().start()};
    }
  }
  m_lastSpans[range] = span;
  invalidateSelectionKind();
  m_pendingSync = 1;
}

void QSelection::rangeCollapsed(QVynSelectionRange* range) {
  if (m_set == nullptr) return;
  m_lastSpans.erase(range);
  IQTextSelectionList* list = m_set->FindList(range->text().start());
  if (list == nullptr) return;
  if (list->GetCount() >= 2) {
    list->Remove(static_cast<Range*>(range));
  } else if (m_set->GetCount() > 1) {
    m_set->Remove(list);
  }
}

// ---- Drawing synchronisation ----

void QSelection::SyncDrawingAtIdle() {
  if (m_pendingSync == 0) return;
  m_pendingSync = 0;
  syncDrawing();
}

void QSelection::syncDrawing() {
  if ((modeNow() >> 16) == VYN_SELECTION_FAMILY_SHAPES || m_view == nullptr) return;
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return;
  const bool startActive = list->GetStartIsActive() != FALSE;
  const LONG active = startActive ? list->GetStart() : list->GetEnd();
  LONG story = VYN_STORY_NONE;
  if (m_subdocs == nullptr || FAILED(m_subdocs->FindSubDoc(active, &story)) || (story != 6 && story != 7)) return;
  IQVynShapesService* service = nullptr;
  if (FAILED(shapes(&service))) return;
  service->LeaveShapeSelection(document(), 1);
  bool done = false;
  if (list->GetEnd() - list->GetStart() == 1) {
    IDispatch* inlines = nullptr;
    LONG count = 0;
    if (SUCCEEDED(service->CreateInlineShapes(self(), document(), nullptr, &inlines)) && inlines != nullptr) {
      done = SUCCEEDED(dispatchNumber(inlines, u"Count", &count)) && count == 1;
      inlines->Release();
    }
  }
  if (!done) {
    CaretLocation at;
    m_view->locatePosition(list->GetEnd(), kLocateStoryStart, -1, &at);
    const bool empty = list->GetStart() == list->GetEnd();
    IDispatch* found = nullptr;
    if (SUCCEEDED(service->FindShapesInSpan(m_view->viewObject(), active, 0,
                                            empty || startActive ? kLocateOrdinary : kLocateStoryStart, &found, 0)) &&
        found != nullptr) {
      service->SelectShape(m_view->viewObject(), found);
      found->Release();
    }
    m_view->updatePages();
  }
  service->Release();
}

// ---- Saved state ----

HRESULT QSelection::SaveSelectionState(void* buffer, DWORD* size) {
  if (size == nullptr || m_set == nullptr) return E_INVALIDARG;
  std::vector<BYTE> bytes;
  putWord(bytes, m_stamp);
  const LONG count = m_set->GetCount();
  putWord(bytes, static_cast<DWORD>(count));
  for (LONG i = count - 1; i >= 0; --i) {
    IQTextSelectionList* list = nullptr;
    if (FAILED(m_set->GetAt(i, &list))) return E_FAIL;
    SelectionState state;
    static_cast<QTextSelectionList*>(list)->SaveState(state);
    list->Release();
    bytes.insert(bytes.end(), state.bytes.begin(), state.bytes.end());
  }
  putWord(bytes, static_cast<DWORD>(m_hfPageKey));
  const bool record = m_caret.pageKey != kNoCaret;
  putWord(bytes, record ? 1 : 0);
  if (record) {
    putWord(bytes, static_cast<DWORD>(m_caret.pageKey));
    putWord(bytes, static_cast<DWORD>(m_caret.position));
    putWord(bytes, static_cast<DWORD>(m_caret.layoutWord));
    putWord(bytes, static_cast<DWORD>(kLocateOrdinary));
  }
  putWord(bytes, m_mode);
  const auto needed = static_cast<DWORD>(bytes.size());
  if (buffer == nullptr) {
    *size = needed;
    return S_OK;
  }
  if (*size < needed) return E_INVALIDARG;
  std::memcpy(buffer, bytes.data(), needed);
  *size = needed;
  IQVynShapesService* service = nullptr;
  if (m_view != nullptr && SUCCEEDED(shapes(&service))) {
    service->SaveShapeSelection(m_view->viewObject());
    service->Release();
  }
  return S_OK;
}

BOOL QSelection::SelectionStateMatches(const void* buffer, DWORD size) const {
  DWORD at = 0, stamp = 0;
  if (buffer == nullptr || !readWord(static_cast<const BYTE*>(buffer), size, &at, &stamp)) return FALSE;
  return stamp == m_stamp;
}

HRESULT QSelection::RestoreSelectionState(const void* buffer, DWORD size) {
  if (buffer == nullptr || m_set == nullptr) return E_INVALIDARG;
  const auto* data = static_cast<const BYTE*>(buffer);
  DWORD at = 0, stamp = 0, count = 0;
  if (!readWord(data, size, &at, &stamp) || !readWord(data, size, &at, &count) || count == 0 ||
      count > (size - at) / 4)
    return E_INVALIDARG;
  while (m_set->GetCount() > 0) m_set->RemoveAt(m_set->GetCount() - 1);
  m_mode = 0;
  m_lastSpans.clear();
  // Lists were written from the last to the first.
  SelectionState state;
  state.bytes.assign(data + at, data + size);
  std::vector<IQTextSelectionList*> lists;
  HRESULT hr = S_OK;
  for (DWORD i = 0; i < count && SUCCEEDED(hr); ++i) {
    IQTextSelectionList* list = nullptr;
    hr = m_set->CreateList(0, &list);
    if (SUCCEEDED(hr)) hr = static_cast<QTextSelectionList*>(list)->RestoreState(state);
    if (list != nullptr) lists.push_back(list);
  }
  if (SUCCEEDED(hr)) {
    for (auto it = lists.rbegin(); it != lists.rend(); ++it) m_set->Add(*it);
    at += static_cast<DWORD>(state.readPos);
  }
  for (IQTextSelectionList* list : lists) list->Release();
  DWORD key = 0, hasRecord = 0, mode = 0;
  if (SUCCEEDED(hr) && (!readWord(data, size, &at, &key) || !readWord(data, size, &at, &hasRecord)))
    hr = E_INVALIDARG;
  CaretLocation record;
  if (SUCCEEDED(hr) && hasRecord == 1) {
    DWORD words[4];
    for (DWORD& w : words)
      if (!readWord(data, size, &at, &w)) hr = E_INVALIDARG;
    record.pageKey = static_cast<LONG>(words[0]);
    record.position = static_cast<LONG>(words[1]);
    record.layoutWord = static_cast<LONG>(words[2]);
    record.flags = static_cast<LONG>(words[3]);
  } else if (SUCCEEDED(hr) && hasRecord != 0) {
    hr = E_INVALIDARG;
  }
  if (SUCCEEDED(hr) && !readWord(data, size, &at, &mode)) hr = E_INVALIDARG;
  if (FAILED(hr)) {
    // A damaged block leaves a caret at the start of the text.
    while (m_set->GetCount() > 0) m_set->RemoveAt(m_set->GetCount() - 1);
    IQTextSelectionList* list = nullptr;
    if (SUCCEEDED(m_set->CreateList(0, &list))) {
      m_set->Add(list);
      list->Release();
    }
    setCaretLocation(nullptr);
    m_mode = VYN_SELECTION_FAMILY_TEXT << 16;
    return hr;
  }
  m_stamp = stamp;
  m_hfPageKey = static_cast<LONG>(key);
  // Restoring the lists reported moves; the block's record is what counts.
  setCaretLocation(hasRecord == 1 ? &record : nullptr);
  SetSelectionMode(mode);
  IQVynShapesService* service = nullptr;
  if (m_view != nullptr && SUCCEEDED(shapes(&service))) {
    service->RestoreShapeSelection(m_view->viewObject());
    service->Release();
  }
  if (m_view != nullptr) m_view->updatePages();
  scrollIntoView();
  return S_OK;
}

// ---- Span list ----

HRESULT QSelection::GetSpanList(LONG key, QSpanList** list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  if (m_spanList != nullptr && m_spanList->GetKey() == key) {
    *list = m_spanList;
    return S_OK;
  }
  delete m_spanList;
  m_spanList = new QSpanList;
  HRESULT hr = m_spanList->Fill(key, m_set);
  if (FAILED(hr)) {
    delete m_spanList;
    m_spanList = nullptr;
    return hr;
  }
  *list = m_spanList;
  return hr;
}

// ---- Reading members ----

HRESULT QSelection::get_Description(BSTR* description) {
  if (description == nullptr) return E_INVALIDARG;
  std::u16string text = u"Selection(type:CLASS)\n";
  auto add = [&](const char16_t* name, HRESULT hr, LONG value) {
    text += name;
    char buffer[32];
    if (SUCCEEDED(hr)) {
      std::snprintf(buffer, sizeof buffer, "(%d) ", static_cast<int>(value));
    } else {
      std::snprintf(buffer, sizeof buffer, "(error) ");
    }
    for (const char* c = buffer; *c != 0; ++c) text.push_back(static_cast<char16_t>(*c));
  };
  LONG start = 0, end = 0;
  HRESULT hs = get_Start(&start);
  HRESULT he = get_End(&end);
  add(u"Start", hs, start);
  add(u"End", he, end);
  *description = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *description != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT QSelection::get_Text(BSTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  IQTextSelectionList* list = firstList();
  return list != nullptr ? list->GetText(text) : E_ACCESSDENIED;
}

HRESULT QSelection::get_FormattedText(IDispatch** range) {
  if (range == nullptr) return E_INVALIDARG;
  *range = nullptr;
  QVynSelectionRange* piece = firstPiece();
  if (piece == nullptr) return E_ACCESSDENIED;
  *range = static_cast<Range*>(piece);
  piece->AddRef();
  return S_OK;
}

HRESULT QSelection::get_Start(LONG* start) {
  if (start == nullptr) return E_INVALIDARG;
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_ACCESSDENIED;
  *start = list->GetStart();
  return S_OK;
}

HRESULT QSelection::get_End(LONG* end) {
  if (end == nullptr) return E_INVALIDARG;
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_ACCESSDENIED;
  *end = list->GetEnd();
  return S_OK;
}

HRESULT QSelection::get_StoryType(LONG* type) {
  if (type == nullptr) return E_INVALIDARG;
  QVynSelectionRange* piece = firstPiece();
  return piece != nullptr ? piece->get_StoryType(type) : E_FAIL;
}

HRESULT QSelection::get_Range(IDispatch** range) {
  if (range == nullptr) return E_INVALIDARG;
  *range = nullptr;
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_ACCESSDENIED;
  Range* made = nullptr;
  HRESULT hr = list->GetUnionRange(&made);
  *range = made;
  return hr;
}

HRESULT QSelection::get_Document(IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (document() == nullptr) return E_ACCESSDENIED;
  return document()->GetAutomationDocument(out);
}

#define VYN_SELECTION_PIECE_READ(member, Type, failure)   \
  HRESULT QSelection::member(Type* out) {                   \
    if (out == nullptr) return E_INVALIDARG;                \
    QVynSelectionRange* piece = firstPiece();               \
    if (piece == nullptr) return failure;                   \
    return piece->member(out);                              \
  }
VYN_SELECTION_PIECE_READ(get_StoryLength, LONG, E_ACCESSDENIED)
VYN_SELECTION_PIECE_READ(get_BookmarkID, LONG, E_ACCESSDENIED)
VYN_SELECTION_PIECE_READ(get_PreviousBookmarkID, LONG, E_ACCESSDENIED)
VYN_SELECTION_PIECE_READ(get_Hyperlinks, IDispatch*, E_FAIL)
VYN_SELECTION_PIECE_READ(get_PageSetup, IDispatch*, E_ACCESSDENIED)
#undef VYN_SELECTION_PIECE_READ

#define VYN_SELECTION_UNION_READ(member)                    \
  HRESULT QSelection::member(IDispatch** out) {             \
    if (out == nullptr) return E_INVALIDARG;                \
    *out = nullptr;                                         \
    IQTextSelectionList* list = firstList();                \
    if (list == nullptr) return E_ACCESSDENIED;             \
    Range* range = nullptr;                                 \
    HRESULT hr = list->GetUnionRange(&range);               \
    if (FAILED(hr)) return hr;                              \
    hr = range->member(out);                                \
    range->Release();                                       \
    return hr;                                              \
  }
VYN_SELECTION_UNION_READ(get_Tables)
VYN_SELECTION_UNION_READ(get_Footnotes)
VYN_SELECTION_UNION_READ(get_Endnotes)
VYN_SELECTION_UNION_READ(get_Comments)
VYN_SELECTION_UNION_READ(get_Bookmarks)
VYN_SELECTION_UNION_READ(get_Fields)
VYN_SELECTION_UNION_READ(get_Frames)
#undef VYN_SELECTION_UNION_READ

HRESULT QSelection::get_FootnoteOptions(IDispatch** options) {
  if (options == nullptr) return E_INVALIDARG;
  *options = nullptr;
  IDispatch* notes = nullptr;
  HRESULT hr = get_Footnotes(&notes);
  if (FAILED(hr)) return hr;
  hr = dispatchObject(notes, u"FootnoteOptions", nullptr, 0, options);
  notes->Release();
  return hr;
}

HRESULT QSelection::get_EndnoteOptions(IDispatch** options) {
  if (options == nullptr) return E_INVALIDARG;
  *options = nullptr;
  IDispatch* notes = nullptr;
  HRESULT hr = get_Endnotes(&notes);
  if (FAILED(hr)) return hr;
  hr = dispatchObject(notes, u"EndnoteOptions", nullptr, 0, options);
  notes->Release();
  return hr;
}

HRESULT QSelection::get_InlineShapes(IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  IQVynShapesService* service = nullptr;
  HRESULT hr = shapes(&service);
  if (FAILED(hr)) return hr;
  hr = service->CreateInlineShapes(self(), document(), nullptr, out);
  service->Release();
  if (FAILED(hr) && *out != nullptr) {
    (*out)->Release();
    *out = nullptr;
  }
  return hr;
}

HRESULT QSelection::get_ShapeRange(IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  IQVynShapesService* service = nullptr;
  HRESULT hr = shapes(&service);
  if (FAILED(hr)) return hr;
  hr = service->CreateShapeRange(self(), document(), nullptr, 1, out);
  service->Release();
  return hr;
}

HRESULT QSelection::get_Find(IDispatch** find) {
  if (find == nullptr) return E_INVALIDARG;
  *find = nullptr;
  if (m_find == nullptr) {
    HRESULT hr = application()->QueryAppService(IID_Find, reinterpret_cast<void**>(&m_find));
    if (FAILED(hr)) return hr;
    if (m_find == nullptr) return E_FAIL;
  }
  *find = m_find;
  m_find->AddRef();
  return S_OK;
}

HRESULT QSelection::get_WordStat(IDispatch** statistics) {
  if (statistics == nullptr) return E_INVALIDARG;
  *statistics = nullptr;
  WordStat* made = nullptr;
  HRESULT hr = CreateApiWordStat(self(), application(), document(), m_view, &made);
  *statistics = made;
  return hr;
}

// The collections and the header or footer item need creators of other
// areas of the object model.
HRESULT QSelection::get_Sections(IDispatch** out) {
  if (out != nullptr) *out = nullptr;
  return E_NOTIMPL;
}
HRESULT QSelection::get_Paragraphs(IDispatch** out) {
  if (out != nullptr) *out = nullptr;
  return E_NOTIMPL;
}
HRESULT QSelection::get_HeaderFooter(IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  LONG type = 0;
  HRESULT hr = get_StoryType(&type);
  if (FAILED(hr)) return hr;
  if (type < 6 || type > 11) return E_ACCESSDENIED;
  return E_NOTIMPL;
}

}  // namespace vyn
