#include "sheet/core/sheet_span_table.h"

#include <algorithm>

namespace nyxcore {

SheetSpanTable::SheetSpanTable(IQDataLayer* layer) : m_layer(layer) {
  if (m_layer == nullptr) raise(E_INVALIDARG);
  m_layer->AddRef();
}

SheetSpanTable::~SheetSpanTable() {
  for (SheetSpanRecord& span : m_spans) span.m_record->Release();
  m_layer->Release();
}

INT SheetSpanTable::FindSpan(INT book, INT first, INT last) const {
  for (size_t i = 0; i < m_spans.size(); ++i) {
    const SheetSpanRecord& span = m_spans[i];
    if (span.book() == book && span.firstSheet() == first && span.lastSheet() == last) return static_cast<INT>(i);
  }
  return -1;
}

INT SheetSpanTable::FindOrAddSpan(INT book, INT first, INT last) {
  const INT found = FindSpan(book, first, last);
  if (found >= 0) return found;
  AtomHold made(OpRecord::Create(m_layer, kSpanRecordLayout));
  auto* record = static_cast<OpRecord*>(made.get());
  record->set(SheetSpanRecord::kBook, book);
  record->set(SheetSpanRecord::kFirst, first);
  record->set(SheetSpanRecord::kLast, last);
  SheetSpanRecord span;
  span.m_record = record;
  m_spans.push_back(span);
  made.release();
  return static_cast<INT>(m_spans.size()) - 1;
}

const SheetSpanRecord* SheetSpanTable::PtrVectorAt(INT index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_spans.size()) return nullptr;
  return &m_spans[static_cast<size_t>(index)];
}

INT SheetSpanTable::FirstSheetOfSpan(INT span) {
  const SheetSpanRecord* record = PtrVectorAt(span);
  return record == nullptr ? -1 : record->firstSheet();
}

bool SheetSpanTable::BookSheetsOfSpan(INT span, INT* book, INT* first, INT* last) {
  const SheetSpanRecord* record = PtrVectorAt(span);
  if (record == nullptr) return false;
  *book = record->book();
  *first = record->firstSheet();
  *last = record->lastSheet();
  return true;
}

void SheetSpanTable::ResetChangeMarks() { m_marks.resize(m_spans.size(), kSpanUnchanged); }

INT SheetSpanTable::Mark(INT index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_marks.size()) return kSpanUnchanged;
  return m_marks[static_cast<size_t>(index)];
}

void SheetSpanTable::SetMark(size_t index, INT mark) {
  if (index >= m_marks.size()) m_marks.resize(m_spans.size(), kSpanUnchanged);
  m_marks[index] = mark;
}

void SheetSpanTable::InsertSheets(INT position, INT count) {
  for (size_t i = 0; i < m_spans.size(); ++i) {
    const SheetSpanRecord& span = m_spans[i];
    if (!Adjustable(span)) continue;
    const INT f = span.firstSheet(), l = span.lastSheet();
    if (position <= f) {
      span.set(f + count, l + count);
    } else if (position <= l) {
      span.set(f, l + count);
      SetMark(i, kSpanReshaped);
    }
  }
}

void SheetSpanTable::DeleteSheets(INT first, INT last) {
  const INT count = last - first + 1;
  for (size_t i = 0; i < m_spans.size(); ++i) {
    const SheetSpanRecord& span = m_spans[i];
    if (!Adjustable(span) || span.lastSheet() < first) continue;
    const INT f = span.firstSheet(), l = span.lastSheet();
    if (f > last) {
      span.set(f - count, l - count);
    } else if (first <= f && l <= last) {
      span.set(-1, -1);
      SetMark(i, kSpanDeleted);
    } else if (f < first && l <= last) {
      span.set(f, first - 1);
      SetMark(i, kSpanReshaped);
    } else if (f < first) {
      span.set(f, l - count);
      SetMark(i, kSpanReshaped);
    } else {
      span.set(first, l - count);
      SetMark(i, kSpanReshaped);
    }
  }
}

HRESULT SheetSpanTable::MoveSheets(INT first, INT last, INT destination) {
  if (first <= destination && destination <= last) return E_INVALIDARG;
  const bool up = destination > last;
  if ((up && first == -1) || (!up && destination == -1)) return E_INVALIDARG;
  const INT block = last - first + 1;
  // Class 1 before, 2 and 3 the two moving ranges, 4 after; and the map.
  auto classify = [&](INT i, INT* mapped) -> int {
    if (up) {
      if (i < first) return *mapped = i, 1;
      if (i <= last) return *mapped = i + destination - last, 2;
      if (i <= destination) return *mapped = i - block, 3;
      return *mapped = i, 4;
    }
    if (i < destination) return *mapped = i, 1;
    if (i < first) return *mapped = i + block, 2;
    if (i <= last) return *mapped = i - (first - destination), 3;
    return *mapped = i, 4;
  };
  for (size_t i = 0; i < m_spans.size(); ++i) {
    const SheetSpanRecord& span = m_spans[i];
    if (!Adjustable(span)) continue;
    INT newFirst = 0, newLast = 0;
    const int firstClass = classify(span.firstSheet(), &newFirst);
    const int lastClass = classify(span.lastSheet(), &newLast);
    const bool outside = (firstClass == 1 || firstClass == 4) && (lastClass == 1 || lastClass == 4);
    if (!outside) {
      if (firstClass == 2 && lastClass == 3) {
        // The mapped span would be inverted: keep the part on the near side.
        if (up && last + 1 < destination) {
          newFirst = first;
        } else {
          newLast = up ? destination : last;
        }
      }
      span.set(newFirst, newLast);
    }
    if (firstClass != lastClass) SetMark(i, kSpanReshaped);
  }
  return S_OK;
}

void SheetSpanTable::RemapBookSpans(INT book, SheetIndexMapper& host, INT change, INT extra) {
  for (const SheetSpanRecord& span : m_spans) {
    if (span.book() != book || span.firstSheet() == -1) continue;
    INT a = host.MapSheetIndex(book, span.firstSheet(), change, extra);
    INT b = host.MapSheetIndex(book, span.lastSheet(), change, extra);
    if (b < a) std::swap(a, b);
    if (a != span.firstSheet() || b != span.lastSheet()) span.set(a, b);
  }
}

}  // namespace nyxcore
