#pragma once

// A segment sink that records what the itemizer hands it and frees the text
// and metric arrays it takes over.

#include <cstdlib>
#include <string>
#include <vector>

#include "text/lines/tests/kit/render_host_double.h"

namespace enginetest {

class RecordingSegmentSink final : public textkit::KitObject<IQSegmentSink> {
 public:
  struct Entry {
    char op;  // 'T' text, 'S' special, 'O' other special (space), 'P' span
    LONG kind;
    std::u16string text;
    LONG count;
    LONG width;
    LONG flags;
  };
  RecordingSegmentSink() : KitObject(IID_IQSegmentSink) {}
  HRESULT STDMETHODCALLTYPE AddTextSegment(WCHAR* text, LONG count, QAttrBag*, LONG code, LONG*,
                                           CharMetrics* metrics, LONG stateBits) override {
    entries.push_back({'T', code, std::u16string(reinterpret_cast<char16_t*>(text), static_cast<size_t>(count)),
                       count, metrics ? metrics[0].advance : -1, stateBits});
    std::free(text);
    std::free(metrics);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddSpecialChar(WCHAR ch, QAttrBag*, LONG width, LONG*, LONG stateBits) override {
    entries.push_back({'S', ch, std::u16string(1, static_cast<char16_t>(ch)), 1, width, stateBits});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddOtherSpecialChar(LONG, QAttrBag*, LONG*, CharMetrics* metrics,
                                                LONG stateBits) override {
    entries.push_back({'O', 0x1400, u" ", 1, metrics ? metrics[0].advance : -1, stateBits});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddSpanSegment(LONG count, QAttrBag*, LONG stateBits) override {
    entries.push_back({'P', 0x3000, u"", count, 0, stateBits});
    return S_OK;
  }
  std::vector<Entry> entries;
};

}  // namespace enginetest
