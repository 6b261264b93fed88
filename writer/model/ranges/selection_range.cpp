// The selection's range: change reports, moves through the view, Home and
// End, the section-start range and case conversion. Guarantees are numbered
// in selection_range.h.

#include "writer/model/ranges/selection_range.h"

#include <algorithm>
#include <cstdlib>

namespace vyn {

namespace {

constexpr LONG kUnitCharacter = 1;
constexpr LONG kUnitWord = 2;
constexpr LONG kUnitParagraph = 4;
constexpr LONG kUnitLine = 5;
constexpr LONG kUnitStory = 6;
constexpr LONG kUnitColumn = 9;
constexpr LONG kUnitRow = 10;
constexpr LONG kUnitCell = 12;

// Characters that case conversion passes over.
bool skippedByCase(WCHAR ch) {
  switch (ch) {
    case 1: case 2: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: case 32:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool convertCase(LONG code, WCHAR ch, WCHAR* converted) {
  const bool upper = (ch >= u'A' && ch <= u'Z') || (ch >= 0xFF21 && ch <= 0xFF3A);
  const bool lower = (ch >= u'a' && ch <= u'z') || (ch >= 0xFF41 && ch <= 0xFF5A);
  WCHAR result = ch;
  switch (code) {
    case 0:  // lower case
      if (upper) result = static_cast<WCHAR>(ch + 32);
      break;
    case 1:  // upper case
      if (lower) result = static_cast<WCHAR>(ch - 32);
      break;
    case 5:  // toggle
      if (upper) result = static_cast<WCHAR>(ch + 32);
      else if (lower) result = static_cast<WCHAR>(ch - 32);
      break;
    case 6:  // half width
      if (ch >= 0xFF01 && ch <= 0xFF5E) result = static_cast<WCHAR>(ch - 0xFEE0);
      else if (ch == 0x3000) result = u' ';
      break;
    case 7:  // full width
      if (ch >= 0x21 && ch <= 0x7E) result = static_cast<WCHAR>(ch + 0xFEE0);
      break;
    default:
      break;
  }
  *converted = result;
  return result != ch;
}

HRESULT QVynSelectionRange::create(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                                   LONG start, LONG end, SelectionRangeOwner* owner, QVynSelectionRange** range) {
  if (range == nullptr || owner == nullptr) return E_INVALIDARG;
  *range = nullptr;
  auto* made = new QVynSelectionRange(parent, application, document, owner);
  if (made == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = made->InitRange(start, end);
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  made->m_reportedStart = made->text().start();
  made->m_reportedLength = made->text().end() - made->text().start();
  *range = made;
  return hr;
}

HRESULT CreateSelectionRange(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, LONG start,
                             LONG end, SelectionRangeOwner* owner, Range** range) {
  if (range == nullptr) return E_INVALIDARG;
  QVynSelectionRange* made = nullptr;
  HRESULT hr = QVynSelectionRange::create(parent, application, document, start, end, owner, &made);
  *range = made;
  return hr;
}

const char* const* QVynSelectionRange::classNames() const {
  static const char* const kNames[] = {"QVynSelectionRange", "QVynRange", "QTextSelection", nullptr};
  return kNames;
}

// ---- Reports ----

void QVynSelectionRange::consumeLayoutMove() {
  // Invariant 2: a set flag means the caret location already fits.
  if (m_layoutMove != 0) {
    m_layoutMove = 0;
  } else {
    m_owner->setCaretLocation(nullptr);
  }
}

void QVynSelectionRange::OnRangeChanged(LONG oldStart, LONG oldEnd, BOOL storyChanged) {
  const LONG start = text().start();
  const LONG end = text().end();
  if (start == oldStart && end == oldEnd) return;
  dropPendingFormat();
  m_reportedStart = start;
  m_reportedLength = end - start;
  SelectionView* view = m_owner->view();
  if (view == nullptr || !view->isActiveView() || view->isLayoutMode4()) {
    consumeLayoutMove();
    m_owner->rangeChanged(this, m_reportedStart, m_reportedLength);
    if (view != nullptr && view->isActiveView()) view->updatePages();
    return;
  }
  if (view->layoutBusy()) {
    view->raiseUpdateLevel(2);
    m_owner->rangeChanged(this, m_reportedStart, m_reportedLength);
    return;
  }
  consumeLayoutMove();
  m_owner->rangeChanged(this, m_reportedStart, m_reportedLength);
  if (oldEnd != oldStart || end != start) {
    view->raiseUpdateLevel(2);
    view->updatePages();
  } else if (storyChanged || text().story() == VYN_STORY_COMMENTS) {
    view->updatePages();
  } else {
    view->raiseUpdateLevel(1);
  }
}

void QVynSelectionRange::beforeEdit(LONG position) {
  if (text().active() >= position) {
    m_owner->setCaretLocation(nullptr);
    m_owner->invalidateSelectionKind();
  }
}

HRESULT QVynSelectionRange::onTextEditHook(const TxChangeRecord& record, bool insertion) {
  beforeEdit(record.position);
  const bool wasEmpty = text().collapsed();
  HRESULT hr = onTextEdit(record, insertion);
  if (!insertion && !wasEmpty && text().collapsed() && !(record.flags & VYN_CHANGE_DROP_TYPING_FORMAT))
    m_owner->rangeCollapsed(this);
  return hr;
}

void QVynSelectionRange::onTextChangedHook(const TxChangeRecord* record, DWORD flags) {
  if (record != nullptr) {
    beforeEdit(record->position);
  } else {
    m_owner->setCaretLocation(nullptr);
  }
  onTextChanged(flags, record != nullptr);
}

// ---- Moves through the view ----

HRESULT QVynSelectionRange::locationAt(LONG pos, CaretLocation* location) {
  const CaretLocation* caret = m_owner->caretLocation();
  if (caret != nullptr && caret->position == pos) {
    *location = *caret;
    return S_OK;
  }
  SelectionView* view = m_owner->view();
  if (view == nullptr) return E_FAIL;
  TxSpan story;
  LONG flags = kLocateOrdinary;
  if (SUCCEEDED(text().storySpan(&story)) && pos == story.gcp) flags = kLocateStoryStart;
  return view->locatePosition(pos, flags, -1, location) == 0 ? S_OK : E_FAIL;
}

HRESULT QVynSelectionRange::GetUnitSpan(LONG pos, LONG unit, LONG* start, LONG* end) {
  // Either output may be left out, as for any range.
  LONG ignoredStart = 0, ignoredEnd = 0;
  if (start == nullptr) start = &ignoredStart;
  if (end == nullptr) end = &ignoredEnd;
  SelectionView* view = m_owner->view();
  if (unit == kUnitWord && view != nullptr) {
    CaretLocation at;
    HRESULT hr = locationAt(pos, &at);
    if (FAILED(hr)) return hr;
    CaretLocation wordEnd = at, wordStart = at;
    hr = view->moveCaretLocation(&wordEnd, kWordEnd);
    if (SUCCEEDED(hr)) hr = view->moveCaretLocation(&wordStart, kWordStart);
    if (FAILED(hr)) return hr;
    *start = wordStart.position;
    *end = wordEnd.position;
    return S_OK;
  }
  if (unit == kUnitLine && view != nullptr) {
    CaretLocation at;
    if (view->locatePosition(pos, kLocateOrdinary, -1, &at) != 0) return E_FAIL;
    *start = at.lineStart;
    *end = at.lineStart + at.lineLength;
    return S_OK;
  }
  return QVynRange::GetUnitSpan(pos, unit, start, end);
}

LONG QVynSelectionRange::MoveByUnits(LONG pos, LONG unit, LONG* count, LONG arg) {
  const LONG n = count != nullptr ? *count : 0;
  if (n == 0) return pos;
  SelectionView* view = m_owner->view();
  TxSpan story{0, 0};
  text().storySpan(&story);
  const LONG storyEnd = story.gcp + story.ccp;
  const bool forward = n > 0;
  const LONG steps = std::labs(n);

  if ((unit == kUnitCharacter || unit == kUnitWord) && view != nullptr) {
    CaretLocation at;
    if (FAILED(locationAt(pos, &at))) return pos;
    const LONG motion = unit == kUnitCharacter ? (forward ? kNextCharacter : kPreviousCharacter)
                                                : (forward ? kWordEnd : kWordStart);
    for (LONG i = 0; i < steps; ++i) {
      const LONG page = at.pageKey;
      if (at.position >= storyEnd) {
        if (!forward) view->moveCaretLocation(&at, kPreviousCharacter);
        if (text().story() == VYN_STORY_HEADERS) at.pageKey = page;
        break;
      }
      if (FAILED(view->moveCaretLocation(&at, motion))) break;
      // A header or footer is shown on many pages: stay on this one.
      if (text().story() == VYN_STORY_HEADERS) at.pageKey = page;
    }
    m_owner->setCaretLocation(&at);
    m_layoutMove = 1;
    return at.position;
  }
  if ((unit == kUnitParagraph || unit == kUnitLine) && view != nullptr) {
    CaretLocation at;
    if (FAILED(locationAt(pos, &at))) return pos;
    const LONG motion = unit == kUnitParagraph ? (forward ? kNextParagraph : kPreviousParagraph)
                                               : (forward ? kNextLine : kPreviousLine);
    for (LONG i = 0; i < steps; ++i)
      if (FAILED(view->moveCaretLocation(&at, motion))) break;
    if (at.position == pos && unit == kUnitLine) view->moveCaretLocation(&at, forward ? kLineEnd : kLineStart);
    if (at.position == pos) return pos;
    m_owner->setCaretLocation(&at);
    m_layoutMove = 1;
    return at.position;
  }
  if (unit == kUnitStory) {
    LONG s = 0, e = 0;
    if (FAILED(GetUnitSpan(pos, kUnitStory, &s, &e))) return pos;
    return n < 1 ? s : e;
  }
  if ((unit == kUnitColumn || unit == kUnitRow || unit == kUnitCell) && view != nullptr) {
    LONG moved = QVynRange::MoveByUnits(pos, unit, count, arg);
    CaretLocation at;
    if (view->locatePosition(moved, kLocateOrdinary, -1, &at) == 0) {
      at.flags = kLocateOrdinary;
      m_owner->setCaretLocation(&at);
    }
    return moved;
  }
  return pos;
}

HRESULT QVynSelectionRange::MoveToLineOrStoryEdge(BOOL toStart, LONG unit, LONG extend, LONG* moved) {
  if (unit != kUnitLine && unit != kUnitStory) return E_FAIL;
  SelectionView* view = m_owner->view();
  const CaretLocation* caret = m_owner->caretLocation();
  CaretLocation at;
  if (caret != nullptr) {
    at = *caret;
  } else {
    HRESULT hr = locationAt(text().active(), &at);
    if (FAILED(hr)) return hr;
  }
  const LONG from = at.position;
  LONG other = from;
  if (extend == 1) {
    LONG s = 0, e = 0;
    BOOL startIsActive = FALSE;
    HRESULT hr = m_owner->selectionExtent(&s, &e, &startIsActive);
    if (FAILED(hr)) return hr;
    other = startIsActive ? e : s;
  }
  LONG to = from;
  if (unit == kUnitLine) {
    if (view == nullptr) return E_FAIL;
    HRESULT hr = view->moveCaretLocation(&at, toStart ? kLineStart : kLineEnd);
    if (FAILED(hr)) return hr;
    to = at.position;
  } else {
    TxSpan story;
    HRESULT hr = text().storySpan(&story);
    if (FAILED(hr)) return hr;
    to = toStart ? story.gcp : story.gcp + story.ccp - 1;
    at.position = to;
  }
  HRESULT hr = extend == 1 ? m_owner->setRange(std::min(other, to), std::max(other, to)) : m_owner->setRange(to, to);
  if (FAILED(hr)) return hr;
  if (extend == 1) {
    // A selection that stops just before its last paragraph's mark takes the
    // mark as well.
    LONG s = 0, e = 0;
    BOOL startIsActive = FALSE;
    TxSpan para;
    if (SUCCEEDED(m_owner->selectionExtent(&s, &e, &startIsActive)) &&
        SUCCEEDED(text().paragraphAt(e, &para, nullptr)) && para.gcp >= s && para.gcp + para.ccp == e + 1) {
      hr = m_owner->setRange(s, e + 1);
      if (FAILED(hr)) return hr;
    }
  }
  at.pageKey = m_owner->caretPageKey();
  m_owner->setCaretLocation(&at);
  if (moved != nullptr) *moved = to - from;
  return S_OK;
}

void QVynSelectionRange::SaveEnds(std::vector<BYTE>& buffer) const {
  auto* self = const_cast<QVynSelectionRange*>(this);
  for (LONG value : {self->text().active(), self->text().anchor()}) {
    const auto bits = static_cast<DWORD>(value);
    for (int shift = 0; shift < 32; shift += 8) buffer.push_back(static_cast<BYTE>(bits >> shift));
  }
}

IDispatch* QVynSelectionRange::GetSectionStartRange() {
  if (m_sectionStart != nullptr || text().story() != VYN_STORY_HEADERS) return m_sectionStart;
  SelectionView* view = m_owner->view();
  if (view == nullptr) return nullptr;
  LONG pagePos = 0;
  if (FAILED(view->getPageStart(m_owner->caretPageKey(), &pagePos))) return nullptr;
  IQVynSections* sections = nullptr;
  if (FAILED(document()->QueryDocumentService(IID_IQVynSections, reinterpret_cast<void**>(&sections))) ||
      sections == nullptr)
    return nullptr;
  LONG index = 0;
  TxSpan span{0, 0};
  HRESULT hr = sections->FindSectionAt(pagePos, &index);
  if (SUCCEEDED(hr)) hr = sections->GetSectionRange(index, &span);
  sections->Release();
  if (FAILED(hr)) return nullptr;
  QVynSelectionRange* made = nullptr;
  if (FAILED(create(parent(), application(), document(), span.gcp, span.gcp, m_owner, &made))) return nullptr;
  m_sectionStart = static_cast<Range*>(made);
  return m_sectionStart;
}

// ---- Case ----

HRESULT QVynSelectionRange::put_Case(LONG code) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.put_Case");
  SelectionView* view = m_owner->view();
  if (view == nullptr) return hr = E_FAIL;
  IQRenderEngine* engine = nullptr;
  hr = view->renderEngine(&engine);
  if (FAILED(hr)) return hr;
  if (engine == nullptr) return hr = E_FAIL;
  IDispatch* dupDispatch = nullptr;
  hr = get_Duplicate(&dupDispatch);
  if (FAILED(hr)) {
    engine->Release();
    return hr;
  }
  auto* duplicate = static_cast<QVynRange*>(static_cast<Range*>(CastObject(dupDispatch, u"QVynRange")));
  const LONG start = text().start();
  const LONG end = text().end();
  const LONG active = text().active();
  const LONG anchor = text().anchor();
  IQCharIterator* chars = nullptr;
  if (start != end) {
    TxSpan span{start, end - start};
    hr = engine->CreateCharIterator(&span, start, &chars);
    if (SUCCEEDED(hr) && chars == nullptr) hr = E_FAIL;
  }
  for (LONG pos = start; SUCCEEDED(hr) && pos < end; ++pos) {
    WCHAR ch = 0;
    LONG read = 0;
    if (chars->Seek(pos) != 0 || chars->Read(&ch, 1, &read) != 0 || read != 1) {
      hr = E_FAIL;
      break;
    }
    if (skippedByCase(ch)) continue;
    // Note references, fields and other special characters keep their
    // objects: a run marked special is never rewritten.
    QAttrBag* bag = nullptr;
    if (SUCCEEDED(text().charBagAt(pos, &bag))) {
      const bool special = AttrBagGetInherited(bag, VYN_CHP_SPECIAL, nullptr) != 0;
      bag->Release();
      if (special) continue;
    }
    if (code != 0 && code != 1 && code != 5 && code != 6 && code != 7) {
      hr = E_ACCESSDENIED;
      break;
    }
    WCHAR converted = ch;
    if (!convertCase(code, ch, &converted)) continue;
    // The new character goes in behind its source, taking its formatting,
    // and the source goes.
    hr = duplicate->SetEnds(pos + 1, pos + 1);
    BSTR one = SysAllocStringLen(&converted, 1);
    if (SUCCEEDED(hr)) hr = one != nullptr ? duplicate->put_Text(one) : E_OUTOFMEMORY;
    SysFreeString(one);
    if (SUCCEEDED(hr)) hr = duplicate->SetEnds(pos, pos + 1);
    if (SUCCEEDED(hr)) hr = duplicate->Delete(1, 1, nullptr);
  }
  if (chars != nullptr) chars->Release();
  dupDispatch->Release();
  engine->Release();
  if (SUCCEEDED(hr)) {
    SetEnds(anchor, active);
    hr = S_OK;
  }
  return hr;
}

}  // namespace vyn
