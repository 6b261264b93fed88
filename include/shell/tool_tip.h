#pragma once

// The shell's tool tip for the cores: one per program, reached by asking the
// shell application for IShellToolTip. The tip holds text that the core
// clears, takes ranges of, writes into and shows near a point. Lengths and
// positions count UTF-16 units.

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

// {3C1E6A52-7B94-4D0E-9F21-5A8C0D4E6B13}
inline constexpr IID IID_IShellToolTip = {0x3C1E6A52, 0x7B94, 0x4D0E, {0x9F, 0x21, 0x5A, 0x8C, 0x0D, 0x4E, 0x6B, 0x13}};
// {3C1E6A53-7B94-4D0E-9F21-5A8C0D4E6B13}
inline constexpr IID IID_IShellToolTipRange = {
    0x3C1E6A53, 0x7B94, 0x4D0E, {0x9F, 0x21, 0x5A, 0x8C, 0x0D, 0x4E, 0x6B, 0x13}};

struct IShellToolTipRange : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetStart(INT* start) = 0;           // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetEnd(INT* end) = 0;               // slot 4
  // The tip's current selection.
  virtual HRESULT STDMETHODCALLTYPE GetText(BSTR* text) = 0;            // slot 5
  // Sizes the tip for the text and replaces the selection with it.
  virtual HRESULT STDMETHODCALLTYPE SetText(const OLECHAR* text) = 0;   // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetBold(VARIANT_BOOL* bold) = 0;    // slot 7
  // Accepted and ignored.
  virtual HRESULT STDMETHODCALLTYPE SetBold(VARIANT_BOOL bold) = 0;     // slot 8

 protected:
  ~IShellToolTipRange() = default;
};

struct IShellToolTip : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                                                      // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetTextLength(INT* length) = 0;                                   // slot 4
  // Selects that part of the text and answers a range for it.
  virtual HRESULT STDMETHODCALLTYPE GetRange(INT start, INT length, IShellToolTipRange** range) = 0;  // slot 5
  // Bottom edge at y, left edge at x; -1 in either takes the mouse cursor.
  virtual HRESULT STDMETHODCALLTYPE Show(INT x, INT y) = 0;                                           // slot 6
  virtual HRESULT STDMETHODCALLTYPE Hide() = 0;                                                       // slot 7
  virtual HRESULT STDMETHODCALLTYPE GetMaxWidth(INT* width) = 0;                                      // slot 8
  virtual HRESULT STDMETHODCALLTYPE SetMaxWidth(INT width) = 0;                                       // slot 9

 protected:
  ~IShellToolTip() = default;
};
