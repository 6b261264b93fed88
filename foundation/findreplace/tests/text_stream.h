#pragma once

// A counting character stream over a text, for the find tests: every stream
// made from one TextStream (the original and its clones) shares one set of
// counters, and clones can be made to fail after a number of them.

#include <cstring>
#include <memory>
#include <string>

#include "foundation/regex_find.h"

namespace qjv::testing {

struct StreamCounters {
  int skips = 0;
  int peeks = 0;
  int clones = 0;
  int live = 0;            // streams alive, the original included
  int clonesAllowed = -1;  // negative: no limit
};

template <typename CharT>
class TextStream final : public IQCharStream {
 public:
  static TextStream* make(std::basic_string<CharT> text, std::shared_ptr<StreamCounters> counters) {
    return new TextStream(std::make_shared<const std::basic_string<CharT>>(std::move(text)), std::move(counters), 0);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Skip(LONG count) override {
    ++m_counters->skips;
    m_pos += count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Peek(ULONG count, void* buffer, ULONG* fetched) override {
    ++m_counters->peeks;
    if (m_pos < 0 || static_cast<size_t>(m_pos) + count > m_text->size()) {
      if (fetched != nullptr) *fetched = 0;
      return S_FALSE;
    }
    std::memcpy(buffer, m_text->data() + m_pos, count * sizeof(CharT));
    if (fetched != nullptr) *fetched = count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IQCharStream** clone) override {
    ++m_counters->clones;
    if (m_counters->clonesAllowed == 0) {
      *clone = nullptr;
      return E_OUTOFMEMORY;
    }
    if (m_counters->clonesAllowed > 0) --m_counters->clonesAllowed;
    *clone = new TextStream(m_text, m_counters, m_pos);
    return S_OK;
  }

  long pos() const { return m_pos; }

 private:
  TextStream(std::shared_ptr<const std::basic_string<CharT>> text, std::shared_ptr<StreamCounters> counters, long pos)
      : m_text(std::move(text)), m_counters(std::move(counters)), m_pos(pos) {
    ++m_counters->live;
  }
  ~TextStream() { --m_counters->live; }

  std::shared_ptr<const std::basic_string<CharT>> m_text;
  std::shared_ptr<StreamCounters> m_counters;
  long m_pos;
  ULONG m_refs = 1;
};

}  // namespace qjv::testing
