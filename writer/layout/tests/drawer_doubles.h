#pragma once

// Doubles shared by the core drawer's tests and benchmark: a 64-attribute bag
// type (attributes 51 to 55, the paragraph borders, are counted buffers) and
// a line's runs given as a list.

#include <array>
#include <string>
#include <vector>

#include "office/attr_bag.h"
#include "text/lines.h"

namespace vynlayout::test {

inline const AttrDefTable* drawerBagTable() {
  static const std::array<AttrDef, 64> defs = [] {
    std::array<AttrDef, 64> out{};
    for (DWORD n = 0; n < 64; ++n) {
      DWORD id = n == 0 ? kAttrBaseId : (0xE0000000 | n);
      if (n >= 51 && n <= 55) id = n;
      out[n] = {id, 0};
    }
    return out;
  }();
  static const AttrDefTable table = {64, defs.data()};
  return &table;
}

struct ListedRun {
  LONG code;
  std::u16string text;
  QAttrBag* bag;
  WCHAR leader = 0;
  LONG stateBits = 0;
  IUnknown* object = nullptr;  // object runs
};

// The runs of one line, from a list the caller keeps alive.
class ListedRuns final : public IQRunEnum {
 public:
  ListedRuns(const std::vector<ListedRun>* runs, QAttrBag* paragraph) : m_runs(runs), m_paragraph(paragraph) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  LONG STDMETHODCALLTYPE Next() override { return ++m_at < static_cast<LONG>(m_runs->size()) ? 0 : 1; }
  LONG STDMETHODCALLTYPE Current(RunRecord* out) override {
    if (m_at < 0 || m_at >= static_cast<LONG>(m_runs->size())) return 1;
    const ListedRun& r = (*m_runs)[static_cast<size_t>(m_at)];
    *out = RunRecord{static_cast<LONG>(r.text.size()), r.code, r.bag, r.text.data(), 0, r.leader, r.stateBits, 0,
                     r.object};
    return 0;
  }
  HRESULT STDMETHODCALLTYPE Line(QAttrBag** attributes, LONG* rule) override {
    *attributes = m_paragraph;
    *rule = 0;
    return S_OK;
  }

 private:
  const std::vector<ListedRun>* m_runs;
  QAttrBag* m_paragraph;
  LONG m_at = -1;
};

}  // namespace vynlayout::test
