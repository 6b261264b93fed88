#pragma once

#include <cstddef>

#include "platform/base/types.h"

namespace qjv {

// The text of one printf conversion, held as a few pieces rather than one
// copy: literal runs (written into the formatter's fixed area, or borrowed
// from a %s argument) and runs of one repeated character. Long runs of
// zeros, as %.400f or %.600d ask for, thus never need room in the area.
// Invariants:
//   1. Literal characters are written only inside [area, area + capacity);
//      a write beyond it is dropped, never stored.
//   2. length() is the sum of the pieces' lengths.
class ConversionText {
 public:
  ConversionText(WCHAR* area, size_t capacity) : m_area(area), m_capacity(capacity) {}

  void clear() {
    m_count = 0;
    m_length = 0;
    m_used = 0;
  }

  // Appends one character written into the area.
  void put(WCHAR ch) {
    if (m_used >= m_capacity) return;
    WCHAR* at = m_area + m_used++;
    *at = ch;
    Piece* last = m_count > 0 ? &m_pieces[m_count - 1] : nullptr;
    if (last != nullptr && last->text != nullptr && last->text + last->length == at) {
      ++last->length;
      ++m_length;
    } else {
      addPiece({at, 1, 0});
    }
  }
  void put(const char* ascii) {
    for (; *ascii != 0; ++ascii) put(static_cast<WCHAR>(*ascii));
  }
  // Appends characters that live elsewhere and outlive the conversion.
  void borrow(const WCHAR* text, size_t length) {
    if (length > 0) addPiece({text, length, 0});
  }
  void repeat(WCHAR ch, size_t count) {
    if (count > 0) addPiece({nullptr, count, ch});
  }

  size_t length() const { return m_length; }
  WCHAR first() const {
    if (m_count == 0) return 0;
    return m_pieces[0].text != nullptr ? m_pieces[0].text[0] : m_pieces[0].fill;
  }

  // Calls emit for each character in order until it answers false.
  template <typename Emit>
  bool forEach(Emit&& emit) const {
    for (int i = 0; i < m_count; ++i) {
      const Piece& piece = m_pieces[i];
      for (size_t k = 0; k < piece.length; ++k) {
        if (!emit(piece.text != nullptr ? piece.text[k] : piece.fill)) return false;
      }
    }
    return true;
  }

 private:
  struct Piece {
    const WCHAR* text;  // null for a run of fill
    size_t length;
    WCHAR fill;
  };
  static constexpr int kMaxPieces = 12;

  void addPiece(Piece piece) {
    if (m_count == kMaxPieces) return;  // no conversion builds this many
    m_pieces[m_count++] = piece;
    m_length += piece.length;
  }

  WCHAR* m_area;
  size_t m_capacity;
  size_t m_used = 0;
  Piece m_pieces[kMaxPieces];
  int m_count = 0;
  size_t m_length = 0;
};

}  // namespace qjv
