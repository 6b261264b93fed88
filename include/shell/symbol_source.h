#pragma once

// What the insert symbol dialog (shell dialog 20483) asks of a core: the
// symbol to show first and the insertion (the source), and the recently
// used symbols kept across runs (the data object).

#include "platform/com/com.h"

namespace shell {

// {A7889131-4D7E-47E1-A934-3D69BC147271}
inline constexpr IID IID_ISymbolSelection = {
    0xA7889131, 0x4D7E, 0x47E1, {0xA9, 0x34, 0x3D, 0x69, 0xBC, 0x14, 0x72, 0x71}};

struct ISymbolSelection : IUnknown {
  // S_OK when there is a symbol to show first.
  virtual HRESULT STDMETHODCALLTYPE GetInitialSymbol(BSTR* fontName, LONG* code, LONG* extra) = 0;  // slot 3
  // An empty font name means the text's current font; flag is -1.
  virtual HRESULT STDMETHODCALLTYPE InsertSymbol(const OLECHAR* fontName, LONG code, LONG flag) = 0;  // slot 4

 protected:
  ~ISymbolSelection() = default;
};

// {3C0E5B7A-91D4-4E2B-8F6A-2D7C1B9E5A34}
inline constexpr IID IID_ISymbolHistory = {
    0x3C0E5B7A, 0x91D4, 0x4E2B, {0x8F, 0x6A, 0x2D, 0x7C, 0x1B, 0x9E, 0x5A, 0x34}};

struct ISymbolHistory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetLastCharset(BYTE* kind) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetLastCharset(BYTE kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOption(LONG* value) = 0;  // not used by the dialog
  virtual HRESULT STDMETHODCALLTYPE SetOption(LONG value) = 0;
  // index 0..31; an entry with a code of 31 or lower is empty.
  virtual HRESULT STDMETHODCALLTYPE GetHistoryItem(INT index, BSTR* fontName, WORD* code, WORD* unicode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHistoryItem(INT index, const OLECHAR* fontName, WORD code, WORD unicode) = 0;

 protected:
  ~ISymbolHistory() = default;
};

}  // namespace shell
