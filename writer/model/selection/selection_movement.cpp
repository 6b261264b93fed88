// The Selection's movement: setting and collapsing, moves by units as the
// Range makes them, the cursor keys with Shift extension, screen and window
// moves, Home and End, GoTo and the tests of where the selection lies.

#include <algorithm>

#include "writer/model/selection/selection.h"
#include "writer/model/selection/selection_args.h"

namespace vyn {

namespace {

constexpr LONG kUnitCharacter = 1;
constexpr LONG kUnitParagraph = 4;
constexpr LONG kUnitLine = 5;
constexpr LONG kUnitStory = 6;
constexpr LONG kUnitScreen = 7;
constexpr LONG kUnitWindow = 11;

}  // namespace

HRESULT QSelection::SetRange(LONG start, LONG end) {
  closePendingTyping();
  LONG storyType = 0;
  get_StoryType(&storyType);
  reduce();
  if (m_set == nullptr || m_set->GetCount() != 1) return E_ACCESSDENIED;
  leaveDrawing(1);
  TxSpan span{start, end - start};
  adjustSpan(&span, 1);
  HRESULT hr = firstList()->SetSingle(span.gcp, span.gcp + span.ccp);
  if (SUCCEEDED(hr)) {
    if ((m_mode >> 16) != VYN_SELECTION_FAMILY_TEXT) m_mode = VYN_SELECTION_FAMILY_TEXT << 16;
    syncDrawing();
  }
  return hr;
}

HRESULT QSelection::Collapse(VARIANT direction) {
  return onReducedPiece([&](QVynSelectionRange* p) { return p->Collapse(argLong(direction, 1)); });
}

HRESULT QSelection::Next(VARIANT unit, VARIANT count, IDispatch** range) {
  QVynSelectionRange* piece = firstPiece();
  if (piece == nullptr) return E_ACCESSDENIED;
  return piece->Next(argLong(unit, kUnitCharacter), argLong(count, 1), range);
}

HRESULT QSelection::Previous(VARIANT unit, VARIANT count, IDispatch** range) {
  QVynSelectionRange* piece = firstPiece();
  if (piece == nullptr) return E_ACCESSDENIED;
  return piece->Previous(argLong(unit, kUnitCharacter), argLong(count, 1), range);
}

HRESULT QSelection::StartOf(VARIANT unit, VARIANT extend, LONG* moved) {
  return onReducedPiece([&](QVynSelectionRange* p) {
    return p->StartOf(argLong(unit, kUnitStory), argLong(extend, 0), moved);
  });
}

HRESULT QSelection::EndOf(VARIANT unit, VARIANT extend, LONG* moved) {
  return onReducedPiece([&](QVynSelectionRange* p) {
    return p->EndOf(argLong(unit, kUnitStory), argLong(extend, 0), moved);
  });
}

HRESULT QSelection::Move(VARIANT unit, VARIANT count, LONG* moved) {
  IQTextSelectionList* list = firstList();
  if (list != nullptr)
    while (list->GetCount() > 1) list->Remove(list->GetAt(list->GetCount() - 1));
  HRESULT hr = onReducedPiece([&](QVynSelectionRange* p) {
    return p->Move(argLong(unit, kUnitCharacter), argLong(count, 1), moved);
  });
  if (hr == E_ACCESSDENIED) return hr;
  scrollIntoView();
  return S_OK;
}

HRESULT QSelection::MoveStart(VARIANT unit, VARIANT count, LONG* moved) {
  return onReducedPiece([&](QVynSelectionRange* p) {
    return p->MoveStart(argLong(unit, kUnitCharacter), argLong(count, 1), moved);
  });
}

HRESULT QSelection::MoveEnd(VARIANT unit, VARIANT count, LONG* moved) {
  return onReducedPiece([&](QVynSelectionRange* p) {
    return p->MoveEnd(argLong(unit, kUnitCharacter), argLong(count, 1), moved);
  });
}

HRESULT QSelection::Expand(VARIANT unit, LONG* moved) {
  return onReducedPiece([&](QVynSelectionRange* p) { return p->Expand(argLong(unit, 2), moved); });
}

HRESULT QSelection::WholeStory() {
  return onReducedPiece([&](QVynSelectionRange* p) { return p->WholeStory(); });
}

// Moves by unit and count (negative: backwards) as the arrow keys do; with
// extend the moving end turns around the other end.
static HRESULT horizontalMove(QVynSelectionRange* piece, LONG unit, LONG n, bool extend, LONG* moved) {
  if (!extend) return piece->Move(unit, n, moved);
  const bool collapsed = piece->text().collapsed();
  const bool startSide = (collapsed && n < 0) || (!collapsed && piece->text().active() == piece->text().start());
  HRESULT hr = S_OK;
  if (startSide) {
    const LONG e = piece->text().end();
    hr = piece->MoveStart(unit, n, moved);
    const LONG s = piece->text().start();
    if (e < s) {
      piece->SetRange(e, e);
      return piece->SetRange(e, s);
    }
    // The moved start is the active end.
    piece->SetEnds(s, e);
    return hr;
  }
  const LONG s = piece->text().start();
  hr = piece->MoveEnd(unit, n, moved);
  const LONG e = piece->text().end();
  if (e < s) {
    piece->SetRange(s, s);
    return piece->SetRange(e, s);
  }
  piece->SetEnds(e, s);
  return hr;
}

HRESULT QSelection::MoveLeft(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) {
  const LONG n = -argLong(count, 1);
  if (moved != nullptr) *moved = n;
  if (n == 0) return S_OK;
  QVynSelectionRange* piece = reduce();
  if (piece == nullptr) return E_ACCESSDENIED;
  horizontalMove(piece, argLong(unit, kUnitCharacter), n, argLong(extend, 0) != 0, moved);
  scrollIntoView();
  return S_OK;
}

HRESULT QSelection::MoveRight(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) {
  const LONG n = argLong(count, 1);
  if (moved != nullptr) *moved = n;
  if (n == 0) return S_OK;
  QVynSelectionRange* piece = reduce();
  if (piece == nullptr) return E_ACCESSDENIED;
  horizontalMove(piece, argLong(unit, kUnitCharacter), n, argLong(extend, 0) != 0, moved);
  scrollIntoView();
  return S_OK;
}

HRESULT QSelection::MoveUp(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) {
  return MoveDown(unit, platform::makeI4(-argLong(count, 1)), extend, moved);
}

HRESULT QSelection::MoveDown(VARIANT unitArg, VARIANT countArg, VARIANT extendArg, LONG* moved) {
  const LONG unit = argLong(unitArg, kUnitLine);
  LONG count = argLong(countArg, 1);
  const LONG extend = argLong(extendArg, 0);
  if (unit == kUnitParagraph || unit == kUnitLine) {
    if (moved != nullptr) *moved = count;
    if (count == 0) return S_OK;
    QVynSelectionRange* piece = reduce();
    if (piece == nullptr) return E_ACCESSDENIED;
    HRESULT hr = horizontalMove(piece, unit, count, extend != 0, moved);
    if (SUCCEEDED(hr)) scrollIntoView();
    return hr;
  }
  if (unit == kUnitScreen) {
    QVynSelectionRange* piece = reduce();
    if (piece == nullptr) return E_ACCESSDENIED;
    if (m_view == nullptr) return E_FAIL;
    const LONG active = count < 1 ? piece->text().start() : piece->text().end();
    CaretLocation at;
    if (m_view->locatePosition(active, kLocateOrdinary, GetCaretPage(), &at) != 0) return E_FAIL;
    LONG x = 0, y = 0, width = 0, height = 0, pageSize = 0, before = 0, after = 0;
    HRESULT hr = m_view->clientRect(&x, &y, &width, &height);
    if (SUCCEEDED(hr)) hr = m_view->scroller(&pageSize, &before);
    if (FAILED(hr)) return hr;
    // A scroller without a page size scrolls nothing.
    LONG distance = 0;
    if (pageSize != 0) {
      hr = m_view->scrollTo(before + count * pageSize);
      if (SUCCEEDED(hr)) hr = m_view->scroller(&pageSize, &after);
      if (FAILED(hr)) return hr;
      distance = pageSize != 0 ? (after - before) / pageSize : 0;
    }
    LONG hit = 0;
    if (m_view->hitTest(at.x, at.y + count * height, &hit) != 0) return E_FAIL;
    hr = extend == 1 ? SetRange(std::min(active, hit), std::max(active, hit)) : SetRange(hit, hit);
    if (FAILED(hr)) return hr;
    if (moved != nullptr) *moved = distance;
    return hr;
  }
  if (unit == kUnitWindow) {
    if (count == 0) return S_OK;
    count = count > 0 ? 1 : -1;
    QVynSelectionRange* piece = reduce();
    if (piece == nullptr) return E_ACCESSDENIED;
    if (m_view == nullptr) return E_FAIL;
    const LONG active = count < 0 ? piece->text().start() : piece->text().end();
    LONG x = 0, y = 0, width = 0, height = 0;
    HRESULT hr = m_view->clientRect(&x, &y, &width, &height);
    if (FAILED(hr)) return hr;
    LONG hit = 0;
    if (m_view->hitTest(count < 0 ? x : x + width, count < 0 ? y : y + height, &hit) != 0) return E_FAIL;
    if (hit == active) {
      if (moved != nullptr) *moved = 0;
      return S_OK;
    }
    hr = extend != 0 ? SetRange(std::min(active, hit), std::max(active, hit)) : SetRange(hit, hit);
    if (SUCCEEDED(hr) && moved != nullptr) *moved = count;
    return hr;
  }
  return E_FAIL;
}

HRESULT QSelection::HomeKey(VARIANT unit, VARIANT extend, LONG* moved) {
  QVynSelectionRange* piece = reduce();
  if (piece == nullptr) return E_ACCESSDENIED;
  HRESULT hr = piece->MoveToLineOrStoryEdge(TRUE, argLong(unit, kUnitLine), argLong(extend, 0), moved);
  if (SUCCEEDED(hr)) scrollIntoView();
  return hr;
}

HRESULT QSelection::EndKey(VARIANT unit, VARIANT extend, LONG* moved) {
  QVynSelectionRange* piece = reduce();
  if (piece == nullptr) return E_ACCESSDENIED;
  HRESULT hr = piece->MoveToLineOrStoryEdge(FALSE, argLong(unit, kUnitLine), argLong(extend, 0), moved);
  if (SUCCEEDED(hr)) scrollIntoView();
  return hr;
}

HRESULT QSelection::GoTo(VARIANT what, VARIANT which, VARIANT count, VARIANT name, IDispatch** range) {
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_ACCESSDENIED;
  Range* all = nullptr;
  HRESULT hr = list->GetUnionRange(&all);
  if (FAILED(hr)) return hr;
  IDispatch* found = nullptr;
  hr = all->GoTo(what, which, count, name, &found);
  all->Release();
  if (FAILED(hr)) return hr;
  if (found != nullptr) {
    LONG s = 0, e = 0;
    if (SUCCEEDED(readRangeEnds(found, &s, &e))) SetRange(s, e);
    scrollIntoView();
  }
  if (range != nullptr) {
    *range = found;
  } else if (found != nullptr) {
    found->Release();
  }
  return S_OK;
}

HRESULT QSelection::GoToNext(LONG what, IDispatch** range) {
  return GoTo(platform::makeI4(what), platform::makeI4(2), platform::makeI4(1), VARIANT{}, range);
}

HRESULT QSelection::GoToPrevious(LONG what, IDispatch** range) {
  return GoTo(platform::makeI4(what), platform::makeI4(3), platform::makeI4(1), VARIANT{}, range);
}

HRESULT QSelection::NextField(IDispatch** field) {
  if (field == nullptr) return E_INVALIDARG;
  IDispatch* fields = nullptr;
  LONG count = 0;
  if (SUCCEEDED(get_Fields(&fields)) && fields != nullptr && SUCCEEDED(dispatchNumber(fields, u"Count", &count)) &&
      count > 1) {
    VARIANT two = platform::makeI4(2);
    HRESULT hr = dispatchObject(fields, u"Item", &two, 1, field);
    fields->Release();
    return hr;
  }
  if (fields != nullptr) fields->Release();
  QVynSelectionRange* piece = firstPiece();
  if (piece == nullptr) return E_ACCESSDENIED;
  TxSpan story;
  HRESULT hr = piece->text().storySpan(&story);
  if (FAILED(hr)) return hr;
  Range* rest = nullptr;
  hr = CreateApiRange(self(), application(), document(), piece->text().end(), story.gcp + story.ccp, &rest);
  if (FAILED(hr)) return hr;
  IDispatch* after = nullptr;
  if (SUCCEEDED(rest->get_Fields(&after)) && after != nullptr) {
    if (SUCCEEDED(dispatchNumber(after, u"Count", &count)) && count > 0) {
      VARIANT one = platform::makeI4(1);
      hr = dispatchObject(after, u"Item", &one, 1, field);
    }
    after->Release();
  }
  rest->Release();
  return hr;
}

HRESULT QSelection::get_StartIsActive(VARIANT_BOOL* value) {
  if (value == nullptr) return E_INVALIDARG;
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_FAIL;
  *value = list->GetStartIsActive() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT QSelection::put_StartIsActive(VARIANT_BOOL value) {
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_FAIL;
  return list->SetStartIsActive(value != 0);
}

HRESULT QSelection::InStory(IDispatch* range, VARIANT_BOOL* result) {
  QVynSelectionRange* piece = firstPiece();
  if (piece == nullptr) return E_ACCESSDENIED;
  return piece->InStory(range, result);
}

HRESULT QSelection::InRange(IDispatch* range, VARIANT_BOOL* result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = -1;
  if (range == nullptr) return E_INVALIDARG;
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_ACCESSDENIED;
  LONG s = 0, e = 0;
  HRESULT hr = readRangeEnds(range, &s, &e);
  if (FAILED(hr)) return hr;
  *result = VARIANT_TRUE;
  for (LONG i = 0; i < list->GetCount(); ++i) {
    auto* piece = static_cast<QVynSelectionRange*>(list->GetAt(i));
    if (piece->text().start() < s || piece->text().end() > e) {
      *result = VARIANT_FALSE;
      break;
    }
  }
  return S_OK;
}

HRESULT QSelection::IsEqual(IDispatch* range, VARIANT_BOOL* result) {
  if (result == nullptr || range == nullptr) return E_INVALIDARG;
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_ACCESSDENIED;
  *result = VARIANT_FALSE;
  if (list->GetCount() != 1) return S_OK;
  return list->GetAt(0)->IsEqual(range, result);
}

}  // namespace vyn
