#pragma once

// Chinese word segmentation of the office module (libqmx10.so).
//
// _TxCreateSegmentation makes a segmenter with one reference. Segment cuts a
// text into consecutive words with the lexicon "lexicon.lex" that lies beside
// the foundation library, and answers their lengths: spaces belong to the
// word before them, every other word (punctuation included) stands alone.
// When the lexicon cannot be read the answer is one word per code unit. The
// lengths always add up to the length given.

#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/unknown.h"

// {7E2990D6-E832-4E5F-8BAE-1E1CDD53622B}
inline constexpr IID IID_IQSegmentation = {
    0x7E2990D6, 0xE832, 0x4E5F, {0x8B, 0xAE, 0x1E, 0x1C, 0xDD, 0x53, 0x62, 0x2B}};

struct IQSegmentation : IUnknown {
  // Reads exactly `length` units of `text` (a null inside them is a
  // character like any other). Stores the number of words in *count and an
  // array of that many lengths, allocated with CoTaskMemAlloc and owned by
  // the caller, in *lengths (null for no words). S_OK; E_INVALIDARG for null
  // out pointers, a negative length or a null text with a length;
  // E_OUTOFMEMORY when even the one-per-unit answer cannot be allocated.
  virtual HRESULT STDMETHODCALLTYPE Segment(LPCWSTR text, LONG length, LONG* count, LONG** lengths) = 0;

 protected:
  // The slot that Release calls at the last reference; not for callers.
  virtual void STDMETHODCALLTYPE Destroy() = 0;
  ~IQSegmentation() = default;
};

// S_OK with a new segmenter in *out; E_INVALIDARG for a null out pointer,
// E_OUTOFMEMORY (null stored) when it cannot be allocated.
QZ_EXPORT HRESULT _TxCreateSegmentation(IQSegmentation** out);
