#pragma once

// A flow site for formatter tests and benchmarks: it hands out columns of a
// fixed box through the page's column factory and records what it hears.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "text/lines.h"
#include "text/lines/tests/kit/render_host_double.h"

namespace enginetest {

// Text of paragraphs of about 600 characters, one 46-character phrase after
// another, ended by a paragraph mark.
inline std::u16string Phrases(size_t n) {
  const std::u16string phrase = u"layout of long documents in columns and pages ";
  std::u16string text;
  while (text.size() < n) {
    text += phrase;
    if (text.size() % 600 < phrase.size()) text += u'\r';
  }
  text.resize(n);
  text += u'\r';
  return text;
}

// A flow site handing out columns of a fixed box, recording what it hears.
class FlowSite final : public textkit::KitObject<IQFlowSite> {
 public:
  FlowSite() : KitObject(IID_IQFlowSite) {}
  HRESULT STDMETHODCALLTYPE SetColumnFactory(IQColumnFactory* factory) override {
    factory->AddRef();
    if (m_factory) m_factory->Release();
    m_factory = factory;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetColumn(LONG position, StreamPage* page, LinePainter** out) override {
    asked.push_back(position);
    *out = nullptr;
    if (columnsLeft == 0 || m_factory == nullptr) return S_FALSE;
    if (columnsLeft > 0) --columnsLeft;
    if (columnsPerGroup > 0 && !groups.empty()) {
      box.group = groups[std::min(handedOut / columnsPerGroup, groups.size() - 1)];
      ++handedOut;
    }
    return m_factory->NextColumn(&box, page, nullptr, out);
  }
  HRESULT STDMETHODCALLTYPE OnBreak(LONG code, void* notice) override {
    auto* n = static_cast<FlowNotice*>(notice);
    breaks.push_back(code);
    breakPositions.push_back(n->position);
    if (code == 15 && switchOnPageBreak) {
      // A page break: the flow goes on in the next column.
      LinePainter* next = nullptr;
      if (n->formatter->GetNextColumn(n->column, &next, -1) == S_OK && next) n->formatter->SwitchColumn(next);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnProgress(void* record) override {
    progress.push_back(static_cast<FlowNotice*>(record)->position);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCharProperties(LONG, QAttrBag** out) override {
    *out = section;
    if (section) section->AddRef();
    return section ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE SetColumnsUsed(LONG count) override {
    used.push_back(count);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnColumnChanged(LinePainter*, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RepaintVisiblePages() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetColumnSource(LinePainter* column) override {
    sources.push_back(column);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetExistingColumnBox(LONG position, LinePainter* column, LONG, ColumnBox* out) override {
    boxesAsked.emplace_back(position, column);
    if (!answerBoxes) return S_FALSE;
    *out = existingBox;
    return S_OK;
  }

  ColumnBox box{0, 0, 2000, 100000, 0, 0, nullptr, nullptr, 0};
  int columnsLeft = -1;  // -1: any number
  bool switchOnPageBreak = false;
  QAttrBag* section = nullptr;  // not owned
  std::vector<LONG> asked, breaks, breakPositions, progress, used;
  std::vector<LinePainter*> sources;
  std::vector<std::pair<LONG, LinePainter*>> boxesAsked;
  // When set, the columns handed out lie on layout pages of this many
  // columns each, one group a page (the last group takes the rest).
  size_t columnsPerGroup = 0;
  std::vector<void*> groups;
  size_t handedOut = 0;
  bool answerBoxes = false;  // GetExistingColumnBox answers existingBox
  ColumnBox existingBox{0, 0, 2000, 100000, 0, 0, nullptr, nullptr, 0};

 private:
  ~FlowSite() override {
    if (m_factory) m_factory->Release();
  }
  IQColumnFactory* m_factory = nullptr;
};

}  // namespace enginetest
