// Paragraph marks and breaks of a Range: InsertMark, the routine behind
// every paragraph-level mark, InsertParagraph and its Before/After forms,
// InsertBreak, and InsertBefore/InsertAfter of the Range's text.

#include "writer/model/ranges/api_range.h"

#include "platform/com/variant.h"
#include "writer/model/formatting/attr_read.h"

namespace vyn {

namespace {

constexpr WCHAR kLineBreak = 11;
constexpr WCHAR kSectionBreak = 12;
constexpr WCHAR kParagraphMark = 13;
constexpr WCHAR kColumnBreak = 14;
constexpr WCHAR kPageBreak = 15;
constexpr DWORD kPapListLevel = 0xE0000025;

struct BreakKind {
  WCHAR ch;
  LONG sectionStart;  // -1: no section
};

// Break types 0 to 11: the character inserted and the new section's start.
constexpr BreakKind kBreaks[12] = {
    {0, -1},
    {kParagraphMark, -1},
    {kSectionBreak, 2},
    {kSectionBreak, 0},
    {kSectionBreak, 3},
    {kSectionBreak, 4},
    {kLineBreak, -1},
    {kPageBreak, -1},
    {kColumnBreak, -1},
    {kLineBreak, -1},
    {kLineBreak, -1},
    {kLineBreak, -1},
};

template <class T>
void releaseAndClear(T*& pointer) {
  if (pointer != nullptr) pointer->Release();
  pointer = nullptr;
}

}  // namespace

IQStyle* paragraphStyle(QAttrBag* papx) {
  if (papx == nullptr) return nullptr;
  AttrValue* slot = AttrBagLookup(papx, kAttrBaseId);
  return slot != nullptr ? reinterpret_cast<IQStyle*>(*slot) : nullptr;
}

IQStyle* nextStyleOf(IQStyle* style) {
  if (style == nullptr) return nullptr;
  IQStyle* next = nullptr;
  if (FAILED(style->GetNext(&next)) || next == nullptr) return nullptr;
  // A style that names itself has no other next style.
  IUnknown* a = nullptr;
  IUnknown* b = nullptr;
  style->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
  next->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
  const bool same = next == style || (a != nullptr && a == b);
  releaseAndClear(a);
  releaseAndClear(b);
  if (same) releaseAndClear(next);
  return next;
}

HRESULT QVynRange::InsertMark(WCHAR ch, BOOL outOfTable) {
  QAttrBag* paraBag = nullptr;
  QAttrBag* charBag = nullptr;
  QAttrBag* atEnd = nullptr;
  IQStyle* next = nullptr;
  HRESULT hr = GetFirstParaFormat(&paraBag);
  if (SUCCEEDED(hr)) {
    LONG got = 0;
    hr = inheritedAttr(paraBag, VYN_PAP_LIST) != 0 ? GetInsertionFormat(&charBag, 0)
                                                    : m_text.GetCharAttributes(1, &charBag, &got);
  }
  TxSpan para{0, 0};
  if (SUCCEEDED(hr)) hr = m_text.paragraphAt(m_text.end(), &para, &atEnd);
  if (SUCCEEDED(hr) && m_text.end() == para.gcp + para.ccp - 1) next = nextStyleOf(paragraphStyle(atEnd));
  releaseAndClear(atEnd);

  // At an end-of-row mark a row is added instead.
  if (SUCCEEDED(hr) && inheritedAttr(paraBag, VYN_PAP_TABLE_MARK) == VYN_PAP_END_OF_ROW) {
    IDispatch* rows = nullptr;
    hr = get_Rows(&rows);
    if (SUCCEEDED(hr)) {
      VARIANT missing;
      missing.vt = VT_ERROR;
      missing.scode = DISP_E_PARAMNOTFOUND;
      hr = invokeByName(rows, u"Add", DISPATCH_METHOD, &missing, 1, nullptr);
      rows->Release();
    }
    releaseAndClear(paraBag);
    releaseAndClear(charBag);
    releaseAndClear(next);
    return hr;
  }

  if (SUCCEEDED(hr)) hr = AttrBagMakeUnique(&paraBag);
  if (SUCCEEDED(hr)) {
    const auto v = static_cast<DWORD>(inheritedAttr(paraBag, VYN_PAP_CONTAINER));
    const LONG depth = static_cast<LONG>(v & 0xFFFF);
    const DWORD kind = v >> 16;
    if (depth > 0) {
      TxSpan story{0, 0};
      m_text.storySpan(&story);
      DWORD before = v;
      LONG beforeKind = 1;
      if (depth >= 2) {
        beforeKind = 0;
        TxSpan here;
        if (SUCCEEDED(m_text.paragraphAt(m_text.start(), &here, nullptr)) && here.gcp == m_text.start() &&
            here.gcp > story.gcp) {
          QAttrBag* previous = nullptr;
          TxSpan prev;
          if (SUCCEEDED(m_text.paragraphAt(here.gcp - 1, &prev, &previous)) && previous != nullptr) {
            before = static_cast<DWORD>(inheritedAttr(previous, VYN_PAP_CONTAINER));
            beforeKind = static_cast<LONG>(inheritedAttr(previous, VYN_PAP_TABLE_MARK));
          }
          releaseAndClear(previous);
        }
      }
      const LONG step = depth - static_cast<LONG>(before & 0xFFFF);
      const bool leave = outOfTable || (depth == 1 && m_text.start() == story.gcp) || step > 1 ||
                         (step > 0 && beforeKind == 1);
      if (leave) {
        DWORD level = 0, container = kind & ~2u;
        if (!outOfTable) {
          level = static_cast<DWORD>(depth - 1);
          container = depth == 1 ? kind & ~2u : kind;
        }
        hr = AttrBagSet(paraBag, VYN_PAP_TABLE_MARK, 0);
        if (SUCCEEDED(hr)) hr = AttrBagSet(paraBag, VYN_PAP_CONTAINER, (container << 16) | level);
      } else if (inheritedAttr(paraBag, VYN_PAP_TABLE_MARK) != 0) {
        hr = AttrBagSet(paraBag, VYN_PAP_TABLE_MARK, 0);
      }
    } else if (inheritedAttr(paraBag, VYN_PAP_TABLE_MARK) != 0) {
      hr = AttrBagSet(paraBag, VYN_PAP_TABLE_MARK, 0);
    }
  }
  LONG at = m_text.start();
  if (SUCCEEDED(hr)) {
    hr = m_text.ReplaceWithMark(ch, charBag, paraBag);
    at = m_text.start();
  }
  // The paragraph after the new mark takes the next style.
  if (SUCCEEDED(hr) && next != nullptr) {
    QAttrBag* styled = nullptr;
    hr = newParaBag(&styled);
    if (SUCCEEDED(hr)) hr = AttrBagSet(styled, kAttrBaseId, reinterpret_cast<AttrValue>(next));
    TxSpan after{at + 1, 0};
    if (SUCCEEDED(hr)) hr = m_text.stream()->ApplyParaProps(&after, 1, styled, 0);
    releaseAndClear(styled);
  }
  if (SUCCEEDED(hr)) {
    dropCaches();
    m_text.setEnds(at, at);
    m_text.dropCursor();
  }
  releaseAndClear(paraBag);
  releaseAndClear(charBag);
  releaseAndClear(next);
  return hr;
}

HRESULT QVynRange::InsertLineBreak(WCHAR ch) {
  QAttrBag* charBag = nullptr;
  HRESULT hr = GetInsertionFormat(&charBag, 0);
  if (FAILED(hr)) return hr;
  hr = m_text.ReplaceWithChar(ch, charBag);
  releaseAndClear(charBag);
  if (FAILED(hr)) return hr;
  const LONG p = m_text.start() + 1;
  TxSpan story;
  if (FAILED(m_text.storySpan(&story)) || p < story.gcp || p > story.gcp + story.ccp) return S_FALSE;
  dropCaches();
  m_text.setEnds(p, p);
  m_text.dropCursor();
  return S_OK;
}

HRESULT QVynRange::SkipTableStartForBreak() {
  QAttrBag* papx = nullptr;
  HRESULT hr = GetFirstParaFormat(&papx);
  if (FAILED(hr)) return hr;
  const AttrValue v = inheritedAttr(papx, VYN_PAP_CONTAINER);
  releaseAndClear(papx);
  TxSpan story{0, 0};
  if (v < 0x20000 || v > 0x2FFFF || FAILED(m_text.storySpan(&story)) || m_text.start() == story.gcp) return hr;
  TxSpan para{0, 0};
  HRESULT read = m_text.paragraphAt(m_text.start(), &para, nullptr);
  if (FAILED(read)) return read;
  LONG target = para.gcp;
  while (target > story.gcp) {
    TxSpan prev{0, 0};
    QAttrBag* bag = nullptr;
    read = m_text.paragraphAt(target - 1, &prev, &bag);
    if (FAILED(read)) return read;
    const AttrValue container = inheritedAttr(bag, VYN_PAP_CONTAINER);
    const AttrValue mark = inheritedAttr(bag, VYN_PAP_TABLE_MARK);
    releaseAndClear(bag);
    const bool outside = container < 0x20000 || container > 0x2FFFF;
    const bool rowEnd = mark == VYN_PAP_END_OF_ROW && (container & 0xFFFF) == 1;
    // Outside the table or after a row's end the row starts at the
    // paragraph after; the story's first paragraph starts it itself.
    if (outside || rowEnd) break;
    target = prev.gcp;
  }
  HRESULT moved = SetRange(target, target);
  return FAILED(moved) ? moved : hr;
}

HRESULT QVynRange::InsertParagraph() {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.InsertParagraph");
  if (!m_text.collapsed()) {
    hr = Delete(1, 0, nullptr);
    if (FAILED(hr)) return hr;
  }
  QAttrBag* paraBag = nullptr;
  hr = GetFirstParaFormat(&paraBag);
  if (FAILED(hr)) return hr;
  const AttrValue list = inheritedAttr(paraBag, VYN_PAP_LIST);
  IQStyle* style = paragraphStyle(paraBag);
  releaseAndClear(paraBag);
  TxSpan para{0, 0};
  if (list != 0 && SUCCEEDED(m_text.paragraphAt(m_text.start(), &para, nullptr)) && para.ccp == 1) {
    IQStyle* next = nextStyleOf(style);
    if (next == nullptr) {
      // An empty numbered paragraph leaves its list.
      QAttrBag* unlisted = nullptr;
      hr = newParaBag(&unlisted);
      if (SUCCEEDED(hr)) hr = AttrBagSet(unlisted, VYN_PAP_LIST, 0);
      if (SUCCEEDED(hr)) hr = AttrBagSet(unlisted, kPapListLevel, 0);
      if (SUCCEEDED(hr)) hr = m_text.ApplyParaAttributes(unlisted, 0);
      releaseAndClear(unlisted);
      if (FAILED(hr)) return hr;
    }
    releaseAndClear(next);
  }
  hr = InsertMark(kParagraphMark, FALSE);
  if (FAILED(hr)) return hr;
  const HRESULT marked = hr;
  hr = SetEndPosition(m_text.end() + 1);
  if (SUCCEEDED(hr)) hr = marked;
  return hr;
}

HRESULT QVynRange::InsertParagraphAfter() {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.InsertParagraphAfter");
  QApiRange* d = nullptr;
  hr = QApiRange::create(parent(), application(), document(), m_text.start(), m_text.end(), &d);
  if (FAILED(hr)) return hr;
  hr = d->Collapse(0);
  if (SUCCEEDED(hr)) hr = d->InsertParagraph();
  if (SUCCEEDED(hr)) {
    const LONG mark = d->text().start();
    d->Release();
    return hr = SetEndPosition(mark + 1);
  }
  d->Release();
  return hr;
}

HRESULT QVynRange::InsertParagraphBefore() {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.InsertParagraphBefore");
  QApiRange* d = nullptr;
  hr = QApiRange::create(parent(), application(), document(), m_text.start(), m_text.end(), &d);
  if (FAILED(hr)) return hr;
  hr = d->Collapse(1);
  if (SUCCEEDED(hr)) hr = d->InsertParagraph();
  d->Release();
  return hr;
}

HRESULT QVynRange::InsertBreak(LONG type) {
  // Types outside the break table insert nothing and leave no step.
  if (type < 0 || type > 11) return E_INVALIDARG;
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.InsertBreak");

  // Nothing is inserted while the caret stands at the end of a table row.
  IDispatch* doc = nullptr;
  hr = document()->GetAutomationDocument(&doc);
  if (SUCCEEDED(hr) && doc == nullptr) hr = E_FAIL;
  IDispatch* window = nullptr;
  IDispatch* selection = nullptr;
  if (SUCCEEDED(hr)) hr = dispatchObject(doc, u"ActiveWindow", nullptr, 0, &window);
  if (SUCCEEDED(hr)) hr = dispatchObject(window, u"Selection", nullptr, 0, &selection);
  IQVynSelection* face = nullptr;
  DWORD mode = 0;
  if (SUCCEEDED(hr)) hr = selection->QueryInterface(IID_IQSelection, reinterpret_cast<void**>(&face));
  if (SUCCEEDED(hr)) hr = face->GetSelectionMode(&mode);
  releaseAndClear(face);
  releaseAndClear(selection);
  releaseAndClear(window);
  releaseAndClear(doc);
  if (FAILED(hr)) return hr;
  if ((mode & 0xFFFF) == 0x1105) return hr = S_FALSE;

  QAttrBag* papx = nullptr;
  hr = GetFirstParaFormat(&papx);
  if (FAILED(hr)) return hr;
  const bool inTable = (inheritedAttr(papx, VYN_PAP_CONTAINER) >> 16) == 2;
  releaseAndClear(papx);
  const BreakKind kind = kBreaks[type];
  if (!m_text.collapsed()) {
    if (kind.ch == kSectionBreak || (inTable && type != 6)) {
      hr = Collapse(1);
    } else {
      hr = DeleteRangeContent(TRUE);
    }
    if (FAILED(hr)) return hr;
  }
  switch (kind.ch) {
    case kLineBreak:
      hr = InsertLineBreak(kLineBreak);
      break;
    case kSectionBreak:
    case kParagraphMark:
      if (inTable) hr = SkipTableStartForBreak();
      if (SUCCEEDED(hr)) hr = InsertMark(kind.ch, inTable ? TRUE : FALSE);
      break;
    case kColumnBreak:
    case kPageBreak:
      if (inTable) {
        // The table is split at the row; a page break follows the split.
        hr = SkipTableStartForBreak();
        if (SUCCEEDED(hr)) hr = InsertMark(kParagraphMark, TRUE);
        if (SUCCEEDED(hr) && kind.ch == kPageBreak) {
          QAttrBag* chp = nullptr;
          hr = GetInsertionFormat(&chp, 0);
          if (SUCCEEDED(hr)) hr = m_text.ReplaceWithChar(kPageBreak, chp);
          releaseAndClear(chp);
          if (SUCCEEDED(hr)) hr = m_text.SetEnd(m_text.end() + 1, FALSE);
        }
        break;
      }
      {
        WCHAR before = 0;
        const LONG start = m_text.start();
        if (start > 0 && SUCCEEDED(m_text.charAt(start - 1, &before)) &&
            (before == kParagraphMark || before == kColumnBreak || before == kPageBreak)) {
          hr = InsertLineBreak(kind.ch);
          break;
        }
        if (start >= 1) {
          hr = InsertMark(kParagraphMark, FALSE);
          if (FAILED(hr)) break;
          dropCaches();
          m_text.setEnds(m_text.start() + 1, m_text.start() + 1);
          m_text.dropCursor();
        }
        hr = InsertLineBreak(kind.ch);
      }
      break;
    default:
      break;
  }
  if (FAILED(hr)) return hr;

  if (kind.ch == kSectionBreak) {
    const HRESULT inserted = hr;
    QApiRange* d = nullptr;
    hr = QApiRange::create(parent(), application(), document(), m_text.start(), m_text.start(), &d);
    if (FAILED(hr)) return hr;
    LONG moved = 0;
    hr = d->Move(1, 1, &moved);
    IDispatch* setup = nullptr;
    if (SUCCEEDED(hr)) hr = d->get_PageSetup(&setup);
    if (SUCCEEDED(hr)) {
      VARIANT value = platform::makeI4(kind.sectionStart);
      hr = invokeByName(setup, u"SectionStart", DISPATCH_PROPERTYPUT, &value, 1, nullptr);
      setup->Release();
    }
    const LONG after = d->text().start();
    d->Release();
    if (FAILED(hr)) return hr;
    hr = SetRange(after, after);
    if (SUCCEEDED(hr)) hr = inserted;
  }
  return hr;
}

// ---- Text before and after the range ----

HRESULT QVynRange::InsertBefore(BSTR text) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.InsertBefore");
  const LONG end = m_text.end();
  const UINT n = text != nullptr ? SysStringLen(text) : 0;
  if (n == 0) return hr = S_OK;
  hr = Collapse(1);
  if (SUCCEEDED(hr)) hr = put_Text(text);
  if (FAILED(hr)) return hr;
  const LONG inserted = m_text.end() - m_text.start();
  return hr = SetRange(m_text.start(), end + inserted);
}

HRESULT QVynRange::InsertAfter(BSTR text) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.InsertAfter");
  const LONG start = m_text.start();
  const UINT n = text != nullptr ? SysStringLen(text) : 0;
  if (n == 0) return hr = S_OK;
  hr = Collapse(0);
  if (SUCCEEDED(hr)) hr = put_Text(text);
  if (FAILED(hr)) return hr;
  return hr = SetRange(start, m_text.end());
}

}  // namespace vyn
