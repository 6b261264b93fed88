// Range deletion: Delete by units like the Delete and Backspace keys, and
// the deletion routine that keeps the document well formed.

#include "platform/com/variant.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/undo_step.h"
#include "writer/model/ranges/api_range.h"

namespace vyn {

namespace {

constexpr LONG kCharacter = 1, kParagraph = 4, kStory = 6;
constexpr WCHAR kNoteReference = 2;
// Paragraph attribute 5 (a counted buffer) that a paragraph losing its mark
// passes on to the next one.
constexpr DWORD kParaPassedOn = 0x00000005;

bool tableMarked(QAttrBag* bag) { return bag != nullptr && inheritedAttr(bag, VYN_PAP_TABLE_MARK) != 0; }
bool endOfRowBag(QAttrBag* bag) { return bag != nullptr && inheritedAttr(bag, VYN_PAP_TABLE_MARK) == VYN_PAP_END_OF_ROW; }

bool holdsAttr(QAttrBag* bag, DWORD id) {
  for (int depth = 0; bag != nullptr && depth < kAttrMaxChainDepth; ++depth) {
    if (AttrBagLookup(bag, id) != nullptr) return true;
    bag = AttrBagOfHolder(AttrBagGetBase(bag));
  }
  return false;
}

}  // namespace

HRESULT QVynRange::duplicateAt(LONG start, LONG end, QApiRange** out) {
  return QApiRange::create(parent(), application(), document(), start, end, out);
}

HRESULT QVynRange::deleteEmptyBookmarksAt(LONG s0) {
  QApiRange* at = nullptr;
  HRESULT hr = duplicateAt(s0, s0, &at);
  if (FAILED(hr)) return hr;
  IDispatch* marks = nullptr;
  hr = at->get_Bookmarks(&marks);
  at->Release();
  // An application without the bookmarks component has no bookmarks.
  if (hr == E_NOINTERFACE) return S_OK;
  if (FAILED(hr)) return hr;
  if (marks == nullptr) return S_OK;
  platform::Variant count;
  hr = invokeByName(marks, u"Count", DISPATCH_PROPERTYGET, nullptr, 0, count.get());
  if (SUCCEEDED(hr)) hr = VariantChangeType(count.get(), count.get(), 0, VT_I4);
  LONG n = SUCCEEDED(hr) ? count->lVal : 0;
  for (LONG i = 1; SUCCEEDED(hr) && i <= n;) {
    platform::Variant index, item;
    index->vt = VT_I4;
    index->lVal = i;
    hr = invokeByName(marks, u"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, index.get(), 1, item.get());
    if (FAILED(hr)) break;
    if (item->vt != VT_DISPATCH || item->pdispVal == nullptr) {
      ++i;
      continue;
    }
    platform::Variant range;
    LONG s = 0, e = 0;
    hr = invokeByName(item->pdispVal, u"Range", DISPATCH_PROPERTYGET, nullptr, 0, range.get());
    if (SUCCEEDED(hr)) hr = range->vt == VT_DISPATCH && range->pdispVal != nullptr ? readRangeEnds(range->pdispVal, &s, &e) : E_FAIL;
    if (FAILED(hr)) break;
    if (s == e && s == s0) {
      // The next bookmark takes the deleted one's index.
      hr = invokeByName(item->pdispVal, u"Delete", DISPATCH_METHOD, nullptr, 0, nullptr);
      --n;
    } else {
      ++i;
    }
  }
  marks->Release();
  return hr;
}

HRESULT QVynRange::PrepareEmptyParagraphDelete(BOOL deleting) {
  if (!deleting) return S_OK;
  TxSpan para{0, 0}, story{0, 0};
  QAttrBag* bag = nullptr;
  HRESULT hr = m_text.paragraphAt(m_text.start(), &para, &bag);
  if (FAILED(hr)) return hr;
  const bool emptyParagraph = para.ccp == 1;
  const bool rowEnd = endOfRowBag(bag);
  if (bag != nullptr) bag->Release();
  if (!emptyParagraph) return S_OK;
  hr = m_text.storySpan(&story);
  if (FAILED(hr)) return hr;
  const LONG end = m_text.end(), storyEnd = story.gcp + story.ccp;
  if (end != storyEnd && end != storyEnd - 1) {
    if (rowEnd) return SetEnds(end + 1, end + 1);
    return S_OK;
  }
  if (end - 1 < story.gcp) return S_OK;
  hr = m_text.paragraphAt(end - 1, &para, &bag);
  if (FAILED(hr)) return hr;
  const bool before = endOfRowBag(bag);
  if (bag != nullptr) bag->Release();
  if (before) {
    hr = SetEnds(para.gcp, para.gcp);
    return FAILED(hr) ? hr : 1;
  }
  // The mark before the story's last, empty paragraph goes instead of the
  // story's final mark.
  if (m_text.start() - 1 < story.gcp) return S_OK;
  return SetRange(m_text.start() - 1, end);
}

HRESULT QVynRange::KeepParagraphFormat(QAttrBag** out) {
  *out = nullptr;
  TxSpan para{0, 0};
  HRESULT hr = m_text.paragraphAt(m_text.start(), &para, nullptr);
  if (FAILED(hr)) return hr;
  if (!(para.gcp < m_text.start() && para.gcp + para.ccp == m_text.end())) return S_OK;
  return m_paraSource.GetAttrs(out, nullptr, QATTR_GET_MERGED, 0);
}

HRESULT QVynRange::PassParagraphAttr5() {
  TxSpan story{0, 0}, para{0, 0};
  HRESULT hr = m_text.storySpan(&story);
  if (FAILED(hr)) return hr;
  const LONG storyEnd = story.gcp + story.ccp, start = m_text.start(), end = m_text.end();
  LONG at = start;
  while (at < storyEnd) {
    QAttrBag* bag = nullptr;
    hr = m_text.paragraphAt(at, &para, &bag);
    if (FAILED(hr)) return hr;
    const bool passes = holdsAttr(bag, kParaPassedOn);
    if (bag != nullptr) bag->Release();
    const LONG next = para.gcp + para.ccp;
    if (next <= at) return E_FAIL;
    if (passes && next - 1 >= start && next <= end && next < storyEnd) {
      QApiRange* following = nullptr;
      hr = duplicateAt(next, next, &following);
      QAttrBag* one = nullptr;
      if (SUCCEEDED(hr)) hr = AttrBagCreate(GetParaAttrDefs(), &one);
      if (SUCCEEDED(hr)) hr = AttrBagSet(one, kParaPassedOn, reinterpret_cast<AttrValue>(QSharedEmptyBuffer()));
      if (SUCCEEDED(hr)) hr = following->m_paraSource.ApplyAttrs(one, TX_PROPS_CLEAR);
      if (one != nullptr) one->Release();
      if (following != nullptr) following->Release();
      if (FAILED(hr)) return hr;
    }
    at = next;
  }
  return S_OK;
}

HRESULT QVynRange::ResetFormatAfterStoryDelete() {
  QApiRange* dup = nullptr;
  HRESULT hr = duplicateAt(m_text.start(), m_text.end(), &dup);
  if (FAILED(hr)) return hr;
  hr = dup->Expand(kCharacter, nullptr);
  for (RangeAttrSource* source : {&dup->m_paraSource, &dup->m_charSource}) {
    if (FAILED(hr)) break;
    QAttrBag* bag = nullptr;
    hr = source->GetAttrs(&bag, nullptr, QATTR_GET_MERGED, 0);
    if (SUCCEEDED(hr) && bag != nullptr) {
      hr = AttrBagMakeUnique(&bag);
      if (SUCCEEDED(hr)) hr = AttrBagRemove(bag, kAttrBaseId);
      if (SUCCEEDED(hr)) hr = source->ApplyAttrs(bag, TX_PROPS_CLEAR);
    }
    if (bag != nullptr) bag->Release();
  }
  dup->Release();
  return hr;
}

HRESULT QVynRange::DeleteRangeContent(BOOL check) {
  QAttrBag* keep = nullptr;
  HRESULT hr = S_OK;
  if (!m_text.collapsed()) {
    hr = KeepParagraphFormat(&keep);
    if (FAILED(hr)) return hr;
  }
  TxSpan span{m_text.start(), m_text.end() - m_text.start()};
  HRESULT answer = S_OK;
  if (check) {
    IQVynSpanAdjuster* adjuster = nullptr;
    if (SUCCEEDED(document()->QueryInterface(IID_IQVynSpanAdjuster, reinterpret_cast<void**>(&adjuster))) &&
        adjuster != nullptr) {
      answer = adjuster->CheckDelete(&span);
      adjuster->Release();
    }
  }
  bool whole = false;
  if (span.ccp != 0) {
    TxSpan story{0, 0};
    hr = m_text.storySpan(&story);
    if (SUCCEEDED(hr) && span.gcp + span.ccp == story.gcp + story.ccp) {
      whole = span.gcp == story.gcp;
      if (span.ccp == 1) {
        // Only the story's final mark: nothing is deleted.
        hr = SetRange(m_text.start(), m_text.start());
        if (SUCCEEDED(hr) && whole) hr = ResetFormatAfterStoryDelete();
        if (keep != nullptr) keep->Release();
        return hr;
      }
      --span.ccp;
    }
    if (FAILED(hr)) {
      if (keep != nullptr) keep->Release();
      return hr;
    }
  }
  if (answer == S_OK) {
    m_text.setEnds(span.gcp + span.ccp, span.gcp);
    dropCaches();
    hr = m_text.DeleteText();
  } else if (answer == 1 || answer == E_ACCESSDENIED) {
    hr = SetRange(span.gcp, span.gcp + span.ccp);
    if (SUCCEEDED(hr)) hr = 1;  // told to the caller: nothing deleted
  } else {
    hr = answer;
  }
  if (SUCCEEDED(hr) && hr != 1 && keep != nullptr) {
    QApiRange* dup = nullptr;
    hr = duplicateAt(m_text.start(), m_text.end(), &dup);
    if (SUCCEEDED(hr)) hr = dup->Expand(kParagraph, nullptr);
    if (SUCCEEDED(hr)) hr = dup->m_paraSource.ApplyAttrs(keep, TX_PROPS_REPLACE);
    if (dup != nullptr) dup->Release();
  }
  if (SUCCEEDED(hr) && hr != 1 && whole) hr = ResetFormatAfterStoryDelete();
  if (keep != nullptr) keep->Release();
  return hr;
}

HRESULT QVynRange::Delete(LONG unit, LONG count, LONG* deleted) {
  if (deleted != nullptr) *deleted = 0;
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.Delete");
  LONG s0 = 0;
  hr = GetUnitSpan(m_text.start(), kStory, &s0, nullptr);
  if (FAILED(hr)) return hr;
  const bool collapsed = m_text.collapsed();
  if ((!collapsed && m_text.start() == s0) || (collapsed && m_text.start() == s0 + 1)) {
    hr = deleteEmptyBookmarksAt(s0);
    if (FAILED(hr)) return hr;
  }
  hr = PrepareEmptyParagraphDelete(!collapsed || count > 0);
  if (FAILED(hr)) return hr;
  if (hr == 1) return hr = S_FALSE;
  LONG n = 0;
  if (!m_text.collapsed()) {
    hr = PassParagraphAttr5();
    if (SUCCEEDED(hr)) hr = DeleteRangeContent(TRUE);
    if (FAILED(hr)) return hr;
    n = 1;
    if (hr == 1) count = 0;  // the check selected the span: nothing more goes
    hr = S_OK;
    if (count == 0 || (count -= count > 0 ? 1 : -1) == 0) {
      if (deleted != nullptr) *deleted = n;
      return hr;
    }
  }
  hr = Collapse(1);
  if (FAILED(hr)) return hr;
  while (count != 0) {
    LONG moved = 0;
    if (count > 0) {
      hr = EndOf(unit, 1, &moved);
    } else {
      const LONG start = m_text.start();
      if (start > 0 && m_text.IsParagraphStart(start)) {
        TxSpan before{0, 0};
        QAttrBag* bag = nullptr;
        HRESULT read = m_text.paragraphAt(start - 1, &before, &bag);
        const bool table = SUCCEEDED(read) && tableMarked(bag);
        if (bag != nullptr) bag->Release();
        if (table) {
          if (deleted != nullptr) *deleted = n;
          return hr = S_FALSE;
        }
      }
      hr = StartOf(unit, 1, &moved);
    }
    if (FAILED(hr)) return hr;
    if (moved == 0) break;
    if (m_text.end() - m_text.start() == 1) {
      WCHAR ch = 0;
      if (SUCCEEDED(m_text.charAt(m_text.start(), &ch)) && ch == kNoteReference) break;
    }
    if (hr == S_OK) {
      hr = PassParagraphAttr5();
      if (SUCCEEDED(hr)) hr = DeleteRangeContent(TRUE);
      if (FAILED(hr)) return hr;
      if (hr == 1) {
        ++n;
        hr = S_OK;
        break;
      }
    }
    ++n;
    count -= count > 0 ? 1 : -1;
  }
  if (deleted != nullptr) *deleted = n;
  return hr = S_OK;
}

}  // namespace vyn
