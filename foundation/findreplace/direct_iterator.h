#pragma once

// DirectIterator: a bidirectional iterator that lets the regular-expression
// engine read a caller's IQCharStream in place, one character at a time.
//
// Invariants:
//  1. m_stream stands at m_pos. A stream is moved only by an iterator whose
//     m_shared is false; copying sets m_shared on both sides, so the stream
//     given to the search (handed to the first iterators and then copied by
//     the engine) is never moved.
//  2. m_ch is kUnread until the character at m_pos was asked for, then the
//     character (zero-extended) or kAtEnd where the stream has none.
//  3. Every stream an iterator cloned is recorded in *m_clones, which holds
//     its reference; the iterator itself holds none.
//
// A negative m_pos marks an end that lies wherever the stream's text ends.

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "foundation/findreplace/trace_scope.h"
#include "foundation/regex_find.h"

namespace qjv {

// Raised when a stream cannot be cloned; the find turns it into E_FAIL.
class StreamCloneFailed : public std::runtime_error {
 public:
  StreamCloneFailed() : std::runtime_error("stream clone failed") {}
};

template <typename EngineChar>
class DirectIterator {
 public:
  using iterator_category = std::bidirectional_iterator_tag;
  using value_type = EngineChar;
  using difference_type = std::int32_t;
  using pointer = const EngineChar*;
  using reference = EngineChar;
  using CloneList = std::vector<IQCharStream*>;

  DirectIterator() = default;
  DirectIterator(IQCharStream* stream, LONG pos, CloneList* clones) : m_stream(stream), m_clones(clones), m_pos(pos) {}
  DirectIterator(const DirectIterator& other)
      : m_stream(other.m_stream), m_clones(other.m_clones), m_pos(other.m_pos), m_ch(other.m_ch), m_shared(true) {
    other.m_shared = true;
  }
  DirectIterator& operator=(const DirectIterator& other) {
    if (this == &other) return *this;
    m_stream = other.m_stream;
    m_clones = other.m_clones;
    m_pos = other.m_pos;
    m_ch = other.m_ch;
    m_shared = true;
    other.m_shared = true;
    return *this;
  }
  ~DirectIterator() = default;

  LONG position() const { return m_pos; }
  IQCharStream* get_iter() const { return m_stream; }

  EngineChar operator*() const {
    TraceFunction trace("DirectIterator::operator* - 248");
    if (m_ch == kUnread) {
      std::int32_t cell = 0;
      m_stream->Peek(1, &cell, nullptr);
      m_ch = cell & kUnitMask;
    }
    // A place without a character reads as 0.
    const std::uint32_t unit = m_ch == kAtEnd ? 0u : static_cast<std::uint32_t>(m_ch);
    return static_cast<EngineChar>(static_cast<UnitType>(unit));
  }

  DirectIterator& operator++() {
    TraceFunction trace("DirectIterator::operator++ - 212");
    monopolize();
    m_stream->Skip(1);
    ++m_pos;
    return *this;
  }
  DirectIterator& operator--() {
    TraceFunction trace("DirectIterator::operator-- - 225");
    monopolize();
    m_stream->Skip(-1);
    --m_pos;
    return *this;
  }
  DirectIterator operator++(int) {
    DirectIterator before(*this);
    ++*this;
    return before;
  }
  DirectIterator operator--(int) {
    DirectIterator before(*this);
    --*this;
    return before;
  }

  // Streams are not compared: a negative position equals any iterator whose
  // stream has run out.
  friend bool operator==(const DirectIterator& a, const DirectIterator& b) {
    { TraceFunction trace("DirectIterator::operator== - 274"); }
    if (a.m_pos == b.m_pos) return true;
    if (a.m_pos < 0 && b.atEnd()) return true;
    if (b.m_pos >= 0) return false;
    return a.atEnd();
  }
  friend bool operator!=(const DirectIterator& a, const DirectIterator& b) { return !(a == b); }

  // True when the stream delivers no character here; the character read on
  // the way stays cached for operator*.
  bool atEnd() const {
    if (m_ch == kUnread) {
      std::int32_t cell = 0;
      if (m_stream->Peek(1, &cell, nullptr) != S_OK) {
        m_ch = kAtEnd;
        return true;
      }
      m_ch = cell & kUnitMask;
      return false;
    }
    return m_ch == kAtEnd;
  }

 private:
  using UnitType = std::conditional_t<sizeof(EngineChar) == 1, std::uint8_t, std::uint16_t>;
  static constexpr std::int32_t kUnread = -1;
  static constexpr std::int32_t kAtEnd = -2;
  static constexpr std::int32_t kUnitMask = sizeof(EngineChar) == 1 ? 0xFF : 0xFFFF;

  // Gives this iterator a stream of its own before it moves (invariant 1).
  void monopolize() {
    TraceFunction trace("DirectIterator::_Monopolyze - 145");
    m_ch = kUnread;
    if (!m_shared) return;
    if (m_clones == nullptr) throw StreamCloneFailed();
    m_clones->push_back(nullptr);  // room first, so a clone is never lost
    IQCharStream* clone = nullptr;
    m_stream->Clone(&clone);
    if (clone == nullptr) {
      m_clones->pop_back();
      throw StreamCloneFailed();
    }
    m_clones->back() = clone;
    m_stream = clone;
    m_shared = false;
  }

  IQCharStream* m_stream = nullptr;
  CloneList* m_clones = nullptr;
  LONG m_pos = 0;
  mutable std::int32_t m_ch = kUnread;
  mutable bool m_shared = false;
};

}  // namespace qjv
