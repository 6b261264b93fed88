#pragma once

// The command images of menus and toolbars as the cores ask for them: the
// image index of an identifier in the program's image project. The shell
// application object hands the manager out.

#include "platform/base/unknown.h"

// {5A8E4842-A556-4BAF-8FAA-DD43AAA6C37B}
inline constexpr IID IID_IImageManager = {0x5A8E4842, 0xA556, 0x4BAF, {0x8F, 0xAA, 0xDD, 0x43, 0xAA, 0xA6, 0xC3, 0x7B}};

struct IImageManager : IUnknown {
  // The index in the first image table that knows the identifier, -1 when
  // none does; E_UNEXPECTED when the image files cannot be read.
  virtual HRESULT STDMETHODCALLTYPE GetImageIndex(const OLECHAR* project, const OLECHAR* identifier,
                                                  INT* index) = 0;

 protected:
  ~IImageManager() = default;
};
