#pragma once

// The colour source of the toolbars' colour popups. A program's front end
// installs one; it lists the colours of the document's colour scheme and
// the user's custom colours, and translates between list indices and the
// popup values that name them. Every operation answers S_OK or a failure
// code (the caller raises the failure as an exception).
//
// Popup value (32 bits, what colour items and popup actions exchange):
// 0x00FFFFFF no colour; 2, 4 and 8 the automatic fill, line and text
// colour; other values below 0x01000000 a reference the source resolves;
// from 0x01000000 on an explicit colour, 0xFF000000 | TColor.

#include "platform/base/unknown.h"

// {D7A74440-BD59-4F6B-A386-4C81BDECA199}
inline constexpr IID IID_IPopupColorSource = {
    0xD7A74440, 0xBD59, 0x4F6B, {0xA3, 0x86, 0x4C, 0x81, 0xBD, 0xEC, 0xA1, 0x99}};

struct IPopupColorSource : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetColorCount(LONG* count) = 0;                 // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetColor(LONG index, LONG* color) = 0;          // slot 4
  virtual HRESULT STDMETHODCALLTYPE IndexOfValue(LONG value, LONG* index) = 0;      // slot 5
  virtual HRESULT STDMETHODCALLTYPE GetValue(LONG index, LONG* value) = 0;          // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetCustomColorCount(LONG* count) = 0;           // slot 7
  virtual HRESULT STDMETHODCALLTYPE GetCustomColor(LONG index, LONG* color) = 0;    // slot 8
  virtual HRESULT STDMETHODCALLTYPE AddCustomColor(LONG color) = 0;                 // slot 9
  virtual HRESULT STDMETHODCALLTYPE GetAutomaticColor(LONG kind, LONG* color) = 0;  // slot 10

 protected:
  ~IPopupColorSource() = default;
};
