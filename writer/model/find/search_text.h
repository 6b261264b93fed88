#pragma once

// SearchText: one contiguous copy of a stretch of document text, read from
// the text store in a single call and shared (immutably) by every stream,
// cursor and matcher of a search. Matchers scan it directly; the streams
// present it one character at a time.
//
// SearchCursor: the character iterator over a span of a SearchText. It
// stands at a position in [span start, span end]; steps fail at the bounds,
// as a read past the span does.

#include <memory>
#include <string>

#include "text/store.h"

namespace vyn::find {

class SearchText {
 public:
  // The text of [start, start + length) of the store; E_FAIL when the store
  // cannot read it.
  static HRESULT read(IQTextStream* store, LONG start, LONG length, std::shared_ptr<const SearchText>* out);
  // Text that starts at document position start (tests and benchmarks).
  static std::shared_ptr<const SearchText> fromString(LONG start, std::u16string text);

  LONG start() const { return m_start; }
  LONG length() const { return static_cast<LONG>(m_units.size()); }
  LONG end() const { return m_start + length(); }
  bool covers(LONG from, LONG to) const { return from >= m_start && to <= end() && from <= to; }
  // The unit at a document position inside the text.
  WCHAR at(LONG position) const { return m_units[static_cast<size_t>(position - m_start)]; }
  const WCHAR* data(LONG position) const { return m_units.data() + (position - m_start); }

 private:
  SearchText(LONG start, std::u16string units) : m_start(start), m_units(std::move(units)) {}
  LONG m_start;
  std::u16string m_units;
};

class SearchCursor {
 public:
  SearchCursor() = default;
  // A cursor over [spanStart, spanStart + spanLength), which the text must
  // cover, standing at the span start.
  SearchCursor(std::shared_ptr<const SearchText> text, LONG spanStart, LONG spanLength)
      : m_text(std::move(text)), m_spanStart(spanStart), m_spanEnd(spanStart + spanLength), m_pos(spanStart) {}

  bool valid() const { return m_text != nullptr; }
  LONG spanStart() const { return m_spanStart; }
  LONG spanEnd() const { return m_spanEnd; }
  bool atEnd() const { return m_pos >= m_spanEnd; }
  bool atStart() const { return m_pos <= m_spanStart; }
  LONG position() const { return m_pos; }
  // Fails outside the span (both ends included).
  HRESULT setPosition(LONG position);
  HRESULT next();
  HRESULT previous();
  // count units from the position without moving; E_FAIL when they do not
  // all lie in the span.
  HRESULT read(LONG count, WCHAR* buffer) const;
  // The unit at a position in the span, or false.
  bool unitAt(LONG position, WCHAR* unit) const;
  const std::shared_ptr<const SearchText>& text() const { return m_text; }

 private:
  std::shared_ptr<const SearchText> m_text;
  LONG m_spanStart = 0;
  LONG m_spanEnd = 0;
  LONG m_pos = 0;
};

}  // namespace vyn::find
