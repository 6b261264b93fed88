// Range movement and navigation by units: unit spans, moving by units, the
// range's own movement members, InStory, Expand and WholeStory.

#include <algorithm>
#include <vector>

#include "office/segmentation.h"
#include "platform/com/variant.h"
#include "writer/model/ranges/api_range.h"

namespace vyn {

namespace {

constexpr LONG kCharacter = 1, kWord = 2, kParagraph = 4, kStory = 6, kColumn = 9, kRow = 10, kCell = 12;

// Owns the word lengths a segmenter hands out.
struct WordLengths {
  LONG count = 0;
  LONG* lengths = nullptr;
  ~WordLengths() { CoTaskMemFree(lengths); }
};

}  // namespace

HRESULT QVynRange::paragraphText(LONG pos, TxSpan* span, std::vector<WCHAR>* text) {
  HRESULT hr = m_text.paragraphAt(pos, span, nullptr);
  if (FAILED(hr)) return hr;
  text->assign(static_cast<size_t>(span->ccp), 0);
  IQTextReader* reader = nullptr;
  hr = m_text.stream()->CreateReader(span, &reader);
  if (FAILED(hr)) return hr;
  LONG read = 0;
  hr = reader->ReadText(text->data(), span->ccp, &read);
  reader->Release();
  if (SUCCEEDED(hr)) text->resize(static_cast<size_t>(read));
  return hr;
}

HRESULT QVynRange::wordBounds(LONG pos, std::vector<LONG>* bounds) {
  bounds->clear();
  TxSpan para{0, 0};
  std::vector<WCHAR> text;
  HRESULT hr = paragraphText(pos, &para, &text);
  if (FAILED(hr)) return hr;
  IQSegmentation* segmenter = nullptr;
  hr = application() != nullptr
           ? application()->QueryAppService(IID_IQSegmentation, reinterpret_cast<void**>(&segmenter))
           : E_FAIL;
  if (FAILED(hr)) return hr;
  WordLengths words;
  hr = segmenter->Segment(text.data(), static_cast<LONG>(text.size()), &words.count, &words.lengths);
  segmenter->Release();
  if (FAILED(hr)) return hr;
  LONG at = para.gcp;
  bounds->push_back(at);
  for (LONG i = 0; i < words.count; ++i) {
    if (words.lengths[i] <= 0) continue;
    at += words.lengths[i];
    bounds->push_back(at);
  }
  if (bounds->back() != para.gcp + static_cast<LONG>(text.size())) return E_FAIL;
  return S_OK;
}

HRESULT QVynRange::WordSpanAt(LONG pos, LONG* start, LONG* end) {
  std::vector<LONG> bounds;
  HRESULT hr = wordBounds(pos, &bounds);
  if (FAILED(hr)) return hr;
  // Both ends belong to a word: a position between two words is the earlier's.
  for (size_t i = 0; i + 1 < bounds.size(); ++i) {
    if (bounds[i] <= pos && pos <= bounds[i + 1]) {
      *start = bounds[i];
      *end = bounds[i + 1];
      return S_OK;
    }
  }
  return S_FALSE;
}

HRESULT QVynRange::GetUnitSpan(LONG pos, LONG unit, LONG* start, LONG* end) {
  LONG s = pos, e = pos;
  HRESULT hr = S_OK;
  switch (unit) {
    case kCharacter:
      e = pos + 1;
      break;
    case kWord:
      hr = WordSpanAt(pos, &s, &e);
      if (hr == S_FALSE) hr = S_OK;
      break;
    case kParagraph: {
      TxSpan para{0, 0};
      hr = m_text.paragraphAt(pos, &para, nullptr);
      if (SUCCEEDED(hr)) {
        s = para.gcp;
        e = para.gcp + para.ccp;
      }
      break;
    }
    case kStory: {
      TxSpan story{0, 0};
      hr = m_text.storySpan(&story);
      if (SUCCEEDED(hr)) {
        s = story.gcp;
        e = story.gcp + story.ccp;
      }
      break;
    }
    default:
      break;
  }
  if (FAILED(hr)) return hr;
  if (start != nullptr) *start = s;
  if (end != nullptr) *end = e;
  return S_OK;
}

LONG QVynRange::MoveByUnits(LONG pos, LONG unit, LONG* count, LONG) {
  TxSpan story{0, 0};
  if (count == nullptr || FAILED(m_text.storySpan(&story))) return pos;
  const LONG first = story.gcp, last = story.gcp + story.ccp;
  LONG result = pos;
  switch (unit) {
    case kCharacter:
      result = pos + *count;
      break;
    case kWord: {
      // Word boundaries, paragraph ends included; *count becomes the number
      // of words passed.
      LONG moved = 0, at = pos;
      std::vector<LONG> bounds;
      while (moved != *count) {
        const bool forward = *count > 0;
        if (forward ? at >= last : at <= first) break;
        if (FAILED(wordBounds(forward ? at : at - 1, &bounds))) break;
        LONG next = at;
        for (LONG b : bounds)
          if (forward ? b > at : b < at) {
            next = b;
            if (forward) break;
          }
        if (next == at) break;
        at = next;
        moved += forward ? 1 : -1;
      }
      *count = moved;
      result = at;
      break;
    }
    case kParagraph: {
      TxSpan para{0, 0};
      if (FAILED(m_text.paragraphAt(pos, &para, nullptr))) return pos;
      LONG steps = *count;
      LONG at = para.gcp;
      if (pos != para.gcp && steps < 0) ++steps;
      while (steps > 0 && para.gcp + para.ccp < last) {
        if (FAILED(m_text.paragraphAt(para.gcp + para.ccp, &para, nullptr))) break;
        at = para.gcp;
        --steps;
      }
      while (steps < 0 && para.gcp > first) {
        if (FAILED(m_text.paragraphAt(para.gcp - 1, &para, nullptr))) break;
        at = para.gcp;
        ++steps;
      }
      result = at;
      break;
    }
    case kStory:
      result = *count < 0 ? first : *count > 0 ? last - 1 : pos;
      break;
    case kColumn:
    case kRow:
    case kCell:
      result = moveInTable(pos, unit, count, nullptr);
      break;
    default:
      // Other units do not move and report no unit moved.
      *count = 0;
      break;
  }
  return std::clamp(result, first, last);
}

// ---- Members ----

HRESULT QVynRange::SetRange(LONG a, LONG b) {
  TxSpan story{0, 0};
  if (a != b && SUCCEEDED(m_text.storySpan(&story))) {
    const LONG s0 = story.gcp, s1 = story.gcp + story.ccp;
    auto inside = [&](LONG p) { return s0 <= p && p < s1; };
    if (!inside(a) && inside(b) && b != s0) a = s0;
    else if (inside(a) && !inside(b - 1)) b = s1;
  }
  return SetEnds(a, b);
}

HRESULT QVynRange::Collapse(LONG direction) {
  LONG p = m_text.start();
  if (direction == 0) {
    p = m_text.end();
    TxSpan story{0, 0};
    if (SUCCEEDED(m_text.storySpan(&story)) && p == story.gcp + story.ccp && p > story.gcp) --p;
  }
  return SetRange(p, p);
}

HRESULT QVynRange::StartOf(LONG unit, LONG extend, LONG* moved) {
  const LONG s = m_text.start(), e = m_text.end();
  LONG us = s, ue = s;
  HRESULT hr = GetUnitSpan(s, unit, &us, &ue);
  if (FAILED(hr)) return hr;
  LONG d = us;
  if (m_text.collapsed() && s == us && extend == 1) {
    hr = Move(unit, -1, nullptr);
    if (FAILED(hr)) return hr;
    d = m_text.start();
    hr = SetRange(d, e);
  } else {
    hr = extend == 1 ? SetRange(d, e) : SetRange(d, d);
  }
  if (moved != nullptr) *moved = s > d ? s - d : d - s;
  return hr;
}

HRESULT QVynRange::EndOf(LONG unit, LONG extend, LONG* moved) {
  const LONG oldEnd = m_text.end();
  HRESULT hr = S_OK;
  if (unit == kParagraph && !m_text.collapsed() && m_text.IsParagraphStart(oldEnd)) {
    hr = SetRange(oldEnd - 1, oldEnd - 1);
    if (FAILED(hr)) return hr;
  }
  const LONG end = m_text.end(), start = m_text.start();
  LONG us = end, ue = end;
  // A word: the one holding the character at End, not the one ending there.
  if (unit != kWord || FAILED(unitAfter(end, unit, &us, &ue))) hr = GetUnitSpan(end, unit, &us, &ue);
  if (FAILED(hr)) return hr;
  if (extend == 1) hr = SetRange(start, ue);
  else if (!(m_text.collapsed() && end == us) || unit == kParagraph) hr = SetRange(ue, ue);
  if (moved != nullptr) *moved = m_text.end() - oldEnd;
  return hr;
}

HRESULT QVynRange::Move(LONG unit, LONG count, LONG* moved) {
  if (moved != nullptr) *moved = 0;
  if (count == 0) return S_OK;
  LONG consumed = 0;
  HRESULT hr = S_OK;
  if (!m_text.collapsed()) {
    LONG p = m_text.active();
    if (unit == kCharacter || unit == kWord) {
      p = count > 0 ? m_text.end() : m_text.start();
      LONG ws = p;
      bool counts = unit == kCharacter || (SUCCEEDED(GetUnitSpan(p, kWord, &ws, nullptr)) && ws == p);
      if (counts) consumed = count > 0 ? 1 : -1;
    } else if (unit == kColumn || unit == kRow) {
      p = m_text.start();
    }
    hr = SetEnds(p, p);
    if (FAILED(hr)) return hr;
    count -= consumed;
  }
  if (count != 0 && unit == kCell) {
    // The whole text of the cell reached, without its mark.
    LONG end = m_text.start();
    const LONG p = moveInTable(m_text.start(), unit, &count, &end);
    hr = SetEnds(p, std::max(p, end));
  } else if (count != 0) {
    const LONG p = MoveByUnits(m_text.start(), unit, &count, 0);
    hr = SetEnds(p, p);
  }
  if (moved != nullptr) *moved = consumed + count;
  return hr;
}

HRESULT QVynRange::MoveStart(LONG unit, LONG count, LONG* moved) {
  const LONG p = MoveByUnits(m_text.start(), unit, &count, 0);
  HRESULT hr = p != m_text.start() ? SetStart(p) : S_OK;
  if (moved != nullptr) *moved = count;
  return hr;
}

HRESULT QVynRange::MoveEnd(LONG unit, LONG count, LONG* moved) {
  const LONG end = m_text.end();
  const LONG p = MoveByUnits(end, unit, &count, 0);
  HRESULT hr = S_OK;
  TxSpan story{0, 0};
  if (p == end && count > 0 && SUCCEEDED(m_text.storySpan(&story)) && story.gcp + story.ccp == end + 1)
    hr = SetEndPosition(end + 1);
  else if (p != end)
    hr = SetEndPosition(p);
  if (moved != nullptr) *moved = count;
  return hr;
}

HRESULT QVynRange::unitAfter(LONG pos, LONG unit, LONG* start, LONG* end) {
  // The unit holding the character at pos (a word: the one starting at or
  // running over pos, not the one ending there).
  if (unit == kWord) {
    std::vector<LONG> bounds;
    HRESULT hr = wordBounds(pos, &bounds);
    if (FAILED(hr)) return hr;
    for (size_t i = 0; i + 1 < bounds.size(); ++i)
      if (bounds[i] <= pos && pos < bounds[i + 1]) {
        *start = bounds[i];
        *end = bounds[i + 1];
        return S_OK;
      }
    return E_FAIL;
  }
  return GetUnitSpan(pos, unit, start, end);
}

HRESULT QVynRange::Next(LONG unit, LONG count, IDispatch** range) {
  if (range == nullptr) return E_INVALIDARG;
  *range = nullptr;
  if (count == 0) return S_OK;
  TxSpan story{0, 0};
  HRESULT hr = m_text.storySpan(&story);
  if (FAILED(hr)) return hr;
  const LONG first = story.gcp, last = story.gcp + story.ccp;
  LONG s = 0, e = 0;
  if (count > 0) {
    // From the end of the unit End lies in, count units on.
    LONG at = m_text.end();
    if (at < last && SUCCEEDED(hr = unitAfter(at, unit, &s, &e)) && s < at) at = e;
    for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
      if (at >= last) return S_OK;
      hr = unitAfter(at, unit, &s, &e);
      if (SUCCEEDED(hr) && e <= at) return S_OK;
      at = e;
    }
  } else {
    // From the start of the unit Start lies in, -count units back.
    LONG at = m_text.start();
    if (at < last && SUCCEEDED(hr = unitAfter(at, unit, &s, &e)) && s < at) at = s;
    if (hr == E_FAIL) hr = S_OK;
    for (LONG i = 0; SUCCEEDED(hr) && i < -count; ++i) {
      if (at <= first) return S_OK;
      hr = unitAfter(at - 1, unit, &s, &e);
      if (SUCCEEDED(hr) && s >= at) return S_OK;
      at = s;
    }
  }
  if (FAILED(hr)) return hr;
  s = std::max(s, first);
  e = std::min(e, last);
  QApiRange* made = nullptr;
  hr = QApiRange::create(parent(), application(), document(), s, e, &made);
  if (SUCCEEDED(hr)) *range = static_cast<Range*>(made);
  return hr;
}

HRESULT QVynRange::Previous(LONG unit, LONG count, IDispatch** range) { return Next(unit, -count, range); }

HRESULT QVynRange::InStory(IDispatch* other, VARIANT_BOOL* result) {
  if (other == nullptr || result == nullptr) return E_INVALIDARG;
  *result = VARIANT_FALSE;
  LONG s = 0, e = 0, os = 0, oe = 0;
  HRESULT hr = GetUnitSpan(m_text.start(), kStory, &s, &e);
  if (SUCCEEDED(hr)) hr = readRangeEnds(other, &os, &oe);
  if (FAILED(hr)) return hr;
  *result = os >= s && oe <= e ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT QVynRange::Expand(LONG unit, LONG* added) {
  if (added != nullptr) *added = 0;
  const LONG oldLength = m_text.end() - m_text.start();
  LONG s = 0, e = 0;
  HRESULT hr = S_OK;
  if (m_text.collapsed()) {
    hr = GetUnitSpan(m_text.start(), unit, &s, &e);
  } else {
    LONG ignored = 0;
    hr = GetUnitSpan(m_text.start(), unit, &s, &ignored);
    if (SUCCEEDED(hr)) hr = GetUnitSpan(m_text.end(), unit, &ignored, &e);
  }
  if (FAILED(hr)) return hr;
  hr = SetRange(s, e);
  if (SUCCEEDED(hr) && added != nullptr) *added = (m_text.end() - m_text.start()) - oldLength;
  return hr;
}

HRESULT QVynRange::WholeStory() { return Expand(kStory, nullptr); }

}  // namespace vyn

namespace vyn {

namespace {

constexpr LONG kGoToBookmark = -1, kGoToSection = 0, kGoToPage = 1, kGoToComment = 6;
constexpr LONG kGoToFirst = 1, kGoToNext = 2, kGoToPrevious = 3, kGoToLast = -1;
constexpr LONG kStoryHeaders = 2, kStoryFrames = 7;

// An optional numeric argument: missing (or not convertible) gives fallback.
LONG optionalLong(const VARIANT& value, LONG fallback) {
  if (value.vt == VT_ERROR || value.vt == VT_EMPTY) return fallback;
  platform::Variant copy;
  if (FAILED(VariantChangeType(copy.get(), &value, 0, VT_I4))) return fallback;
  return copy->lVal;
}

}  // namespace

void QVynRange::seekMainView() {
  // The jump happens in the main document: a header or other special view
  // of the active window goes back to it first.
  IDispatch* doc = nullptr;
  if (FAILED(document()->QueryInterface(IID__Document, reinterpret_cast<void**>(&doc))) || doc == nullptr) return;
  platform::Variant view, seek;
  if (SUCCEEDED(invokeByName(doc, u"ActiveView", DISPATCH_PROPERTYGET, nullptr, 0, view.get())) &&
      view->vt == VT_DISPATCH && view->pdispVal != nullptr &&
      SUCCEEDED(invokeByName(view->pdispVal, u"SeekView", DISPATCH_PROPERTYGET, nullptr, 0, seek.get())) &&
      SUCCEEDED(VariantChangeType(seek.get(), seek.get(), 0, VT_I4))) {
    const LONG current = seek->lVal;
    if (current != 0 && current != 7 && current != 8) {
      platform::Variant zero;
      zero->vt = VT_I4;
      zero->lVal = 0;
      invokeByName(view->pdispVal, u"SeekView", DISPATCH_PROPERTYPUT, zero.get(), 1, nullptr);
    }
  }
  doc->Release();
}

HRESULT QVynRange::goToSection(LONG which, LONG count, IDispatch** range) {
  const LONG story = m_text.story();
  if (story == kStoryHeaders || story == kStoryFrames) return E_FAIL;
  IQVynSections* sections = nullptr;
  HRESULT hr = document()->QueryDocumentService(IID_IQVynSections, reinterpret_cast<void**>(&sections));
  if (FAILED(hr)) return hr;
  if (sections == nullptr) return E_FAIL;
  const LONG n = sections->GetCount();
  LONG here = 0, target = 0;
  if (which == kGoToNext || which == kGoToPrevious) hr = sections->FindSectionAt(m_text.start(), &here);
  if (SUCCEEDED(hr)) {
    switch (which) {
      case kGoToFirst:
        target = count - 1;
        break;
      case kGoToNext:
        target = here + count;
        break;
      case kGoToPrevious:
        target = here - count;
        break;
      case kGoToLast:
        target = n - 1;
        break;
      default:
        break;
    }
    target = std::min(n - 1, std::max(target, LONG{0}));
  }
  TxSpan span{0, 0};
  if (SUCCEEDED(hr)) hr = sections->GetSectionRange(target, &span);
  sections->Release();
  if (FAILED(hr)) return hr;
  QApiRange* made = nullptr;
  hr = QApiRange::create(parent(), application(), document(), span.gcp, span.gcp, &made);
  if (SUCCEEDED(hr)) *range = static_cast<Range*>(made);
  return hr;
}

HRESULT QVynRange::goToBookmark(const VARIANT& name, LONG which, LONG count, IDispatch** range) {
  // A name the document does not hold, or no bookmark in the search
  // direction, answers a duplicate collapsed at Start.
  const bool named = name.vt == VT_BSTR && name.bstrVal != nullptr && name.bstrVal[0] != 0;
  if (!named) {
    IDispatch* doc = nullptr;
    if (SUCCEEDED(document()->QueryInterface(IID__Document, reinterpret_cast<void**>(&doc))) && doc != nullptr) {
      IDispatch* mark = nullptr;
      HRESULT hr = pickItem(doc, u"Bookmarks", which, count, m_text.start(), &mark);
      doc->Release();
      if (FAILED(hr)) return hr;
      if (mark != nullptr) {
        hr = dispatchObject(mark, u"Range", nullptr, 0, range);
        mark->Release();
        return hr;
      }
    }
  }
  if (named) {
    IDispatch* doc = nullptr;
    if (SUCCEEDED(document()->QueryInterface(IID__Document, reinterpret_cast<void**>(&doc))) && doc != nullptr) {
      platform::Variant content, marks, mark, markRange;
      bool found = SUCCEEDED(invokeByName(doc, u"Content", DISPATCH_PROPERTYGET, nullptr, 0, content.get())) &&
                   content->vt == VT_DISPATCH && content->pdispVal != nullptr &&
                   SUCCEEDED(invokeByName(content->pdispVal, u"Bookmarks", DISPATCH_PROPERTYGET, nullptr, 0,
                                          marks.get())) &&
                   marks->vt == VT_DISPATCH && marks->pdispVal != nullptr &&
                   SUCCEEDED(invokeByName(marks->pdispVal, u"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, &name, 1,
                                          mark.get())) &&
                   mark->vt == VT_DISPATCH && mark->pdispVal != nullptr &&
                   SUCCEEDED(invokeByName(mark->pdispVal, u"Range", DISPATCH_PROPERTYGET, nullptr, 0,
                                          markRange.get())) &&
                   markRange->vt == VT_DISPATCH && markRange->pdispVal != nullptr;
      doc->Release();
      if (found) {
        *range = markRange->pdispVal;
        (*range)->AddRef();
        return S_OK;
      }
    }
  }
  QApiRange* made = nullptr;
  HRESULT hr = QApiRange::create(parent(), application(), document(), m_text.start(), m_text.start(), &made);
  if (SUCCEEDED(hr)) *range = static_cast<Range*>(made);
  return hr;
}

HRESULT QVynRange::GoTo(VARIANT what, VARIANT which, VARIANT count, VARIANT name, IDispatch** range) {
  if (range == nullptr) return E_INVALIDARG;
  // Every early answer leaves a null result behind.
  *range = nullptr;
  const LONG target = optionalLong(what, kGoToSection);
  if (target != kGoToSection && target != kGoToPage && target != kGoToComment && target != kGoToBookmark)
    return E_FAIL;
  seekMainView();
  const LONG direction = optionalLong(which, kGoToFirst);
  const LONG n = optionalLong(count, 1);
  switch (target) {
    case kGoToSection:
      return goToSection(direction, n, range);
    case kGoToBookmark:
      return goToBookmark(name, direction, n, range);
    case kGoToPage:
      return goToPage(direction, n, name, range);
    default:
      return goToComment(direction, n, range);
  }
}

HRESULT QVynRange::GoToNext(LONG what, IDispatch** range) {
  VARIANT w, d, c, n;
  w.vt = d.vt = c.vt = VT_I4;
  w.lVal = what;
  d.lVal = kGoToNext;
  c.lVal = 1;
  n.vt = VT_EMPTY;
  return GoTo(w, d, c, n, range);
}

HRESULT QVynRange::GoToPrevious(LONG what, IDispatch** range) {
  VARIANT w, d, c, n;
  w.vt = d.vt = c.vt = VT_I4;
  w.lVal = what;
  d.lVal = kGoToPrevious;
  c.lVal = 1;
  n.vt = VT_EMPTY;
  return GoTo(w, d, c, n, range);
}

}  // namespace vyn
