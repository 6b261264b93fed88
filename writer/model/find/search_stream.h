#pragma once

// Search text streams: a span of document text handed to a reader one
// character at a time, folded, in document order (forward stream) or in
// reverse document order (backward stream), with the document position of
// any place in it.
//
// A forward stream at cursor position p delivers document character p and
// ends at the span end; a backward stream at p delivers character p - 1 and
// ends at the span start. Stepping past the span fails (E_FAIL), which is
// how readers find the end. Characters handed out by Read and ReadSpan are
// folded by the stream's fold list; the neighbours GetPosition reports are
// not.

#include "writer/model/find/search_folds.h"
#include "writer/model/find/search_text.h"

namespace vyn::find {

// {8477D258-E21B-4770-B3BB-945065169A62}
inline constexpr IID IID_IQDirectTextStream = {
    0x8477D258, 0xE21B, 0x4770, {0xB3, 0xBB, 0x94, 0x50, 0x65, 0x16, 0x9A, 0x62}};
// {84D856D7-3BF9-42E0-8687-45E8FE6F4E66}
inline constexpr IID IID_IQDirectTextPosition = {
    0x84D856D7, 0x3BF9, 0x42E0, {0x86, 0x87, 0x45, 0xE8, 0xFE, 0x6F, 0x4E, 0x66}};

struct IQDirectTextStream : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Skip(LONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE Read(ULONG count, WCHAR* buffer, ULONG* fetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IQDirectTextStream** clone) = 0;

 protected:
  ~IQDirectTextStream() = default;
};

struct IQDirectTextPosition : IUnknown {
  // The document position of this place and the unfolded character before
  // it (before set) or after it, in the stream's reading order; S_FALSE
  // with the character 0 where the span holds no such character.
  virtual HRESULT STDMETHODCALLTYPE GetPosition(LONG* position, WCHAR* character, BOOL before) = 0;
  // count characters from position in document order, folded.
  virtual HRESULT STDMETHODCALLTYPE ReadSpan(const TxSpan* span, WCHAR* buffer, LONG* fetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE CloneIterator(SearchCursor* cursor) = 0;

 protected:
  ~IQDirectTextPosition() = default;
};

// The span is {start, length} of the text; the stream stands at
// startPoint. E_FAIL without text or when the text does not cover the span
// or the start point lies outside it; else S_OK with one reference.
HRESULT CreateForwardSearchStream(const std::shared_ptr<const SearchText>& text, const TxSpan& span,
                                  LONG startPoint, const FoldList& folds, IQDirectTextStream** stream);
HRESULT CreateBackwardSearchStream(const std::shared_ptr<const SearchText>& text, const TxSpan& span,
                                   LONG startPoint, const FoldList& folds, IQDirectTextStream** stream);

// The module's live search streams.
LONG liveSearchStreamCount();

}  // namespace vyn::find
