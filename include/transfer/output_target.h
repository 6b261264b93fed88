#pragma once

// Where an exporting acceptor writes: a file it opens itself (IQOutputFile)
// or a stream the caller owns (IQOutputStream). A target, once set, stays
// until the document ends.

#include "platform/base/unknown.h"

inline constexpr IID IID_IQOutputFile = {0x3349E5F3, 0xB688, 0x4939, {0x84, 0x50, 0xA9, 0xA0, 0x79, 0x90, 0xE2, 0xDD}};
inline constexpr IID IID_IQOutputStream = {
    0xA24C7DA8, 0xFDFB, 0x4D40, {0x94, 0x76, 0x4F, 0xF9, 0xE1, 0xCF, 0x5F, 0x8F}};

struct IQOutputFile : IUnknown {
  // Opens the file with the storage open mode (STGM_CREATE to create or
  // truncate); E_ACCESSDENIED when a target is already set.
  virtual HRESULT STDMETHODCALLTYPE SetFile(const WCHAR* path, DWORD mode) = 0;  // slot 3

 protected:
  ~IQOutputFile() = default;
};

struct IQOutputStream : IUnknown {
  // The object's IStream becomes the target (the caller keeps its own
  // reference); E_INVALIDARG for null, E_ACCESSDENIED when a target is set.
  virtual HRESULT STDMETHODCALLTYPE SetStream(IUnknown* stream) = 0;  // slot 3

 protected:
  ~IQOutputStream() = default;
};
