#pragma once

// What the decorative text dialogs (shell dialogs 20481 and 20482) ask of
// a core: the style index of the gallery, and the text, font, size, bold and
// italic of the text dialog when no live TextEffectFormat is given.

#include "platform/base/unknown.h"

namespace shell {

// {56D5F89E-B9FE-4D0D-B94B-BB55EE2DAC6A}
inline constexpr IID IID_IWordArtTextEffect = {
    0x56D5F89E, 0xB9FE, 0x4D0D, {0xB9, 0x4B, 0xBB, 0x55, 0xEE, 0x2D, 0xAC, 0x6A}};

struct IWordArtTextEffect : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetEffect(LONG* effect) = 0;  // slot 3, 0..29
  virtual HRESULT STDMETHODCALLTYPE SetEffect(LONG effect) = 0;   // slot 4

 protected:
  ~IWordArtTextEffect() = default;
};

// {7C7DD32B-635A-4BDA-8082-DA66C86B1B45}
inline constexpr IID IID_IWordArtEditText = {
    0x7C7DD32B, 0x635A, 0x4BDA, {0x80, 0x82, 0xDA, 0x66, 0xC8, 0x6B, 0x1B, 0x45}};

struct IWordArtEditText : IUnknown {
  // S_OK when the values are valid; the caller frees both strings.
  virtual HRESULT STDMETHODCALLTYPE GetValues(BSTR* text, BSTR* fontName, LONG* size, VARIANT_BOOL* bold,
                                              VARIANT_BOOL* italic) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetValues(const OLECHAR* text, const OLECHAR* fontName, LONG size, SHORT bold,
                                              SHORT italic) = 0;  // slot 4

 protected:
  ~IWordArtEditText() = default;
};

}  // namespace shell
