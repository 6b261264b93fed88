#pragma once

// What the fill effects dialog (shell dialog 20488) asks of a core: the
// fill or line being edited with its helpers (the source), and the
// document's colour services (the data object).

#include "include/office/qmx_library.h"

namespace shell {

// The user texture of a document: a built-in texture or one from a file.
// {6E1B3A52-7C40-4D18-9E25-0A4F3B6C7D81}
inline constexpr IID IID_IUserTexture = {
    0x6E1B3A52, 0x7C40, 0x4D18, {0x9E, 0x25, 0x0A, 0x4F, 0x3B, 0x6C, 0x7D, 0x81}};
struct IUserTexture : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;  // slot 3

 protected:
  ~IUserTexture() = default;
};

// A Next-style walk over the document's user textures.
struct IEnumUserTextures : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, IUserTexture** item, ULONG* fetched) = 0;  // slot 3

 protected:
  ~IEnumUserTextures() = default;
};

// {6E1B3A53-7C40-4D18-9E25-0A4F3B6C7D81}
inline constexpr IID IID_IQMX_UserTextureMgr = {
    0x6E1B3A53, 0x7C40, 0x4D18, {0x9E, 0x25, 0x0A, 0x4F, 0x3B, 0x6C, 0x7D, 0x81}};
struct IQMX_UserTextureMgr : IUnknown {
  // A texture that is not built in, added to the manager.
  virtual HRESULT STDMETHODCALLTYPE AddTextureFromFile(const OLECHAR* file, const OLECHAR* name,
                                                       IUserTexture** texture) = 0;          // slot 3
  virtual HRESULT STDMETHODCALLTYPE EnumTextures(IEnumUserTextures** textures) = 0;  // slot 4

 protected:
  ~IQMX_UserTextureMgr() = default;
};

// {6E1B3A54-7C40-4D18-9E25-0A4F3B6C7D81}
inline constexpr IID IID_IFillFormat2 = {
    0x6E1B3A54, 0x7C40, 0x4D18, {0x9E, 0x25, 0x0A, 0x4F, 0x3B, 0x6C, 0x7D, 0x81}};
struct IFillFormat2 : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ApplyPictureTexture(IUserTexture* texture) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE ApplyUserTexture(IUserTexture* texture) = 0;     // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetPictureTexture(IUserTexture** texture) = 0;   // slot 5
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFillFormat(IDispatch* fill) = 0;  // slot 8

 protected:
  ~IFillFormat2() = default;
};

// {6E1B3A55-7C40-4D18-9E25-0A4F3B6C7D81}
inline constexpr IID IID_IDlgPageControl = {
    0x6E1B3A55, 0x7C40, 0x4D18, {0x9E, 0x25, 0x0A, 0x4F, 0x3B, 0x6C, 0x7D, 0x81}};
struct IDlgPageControl : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetVisiblePages(LONG* mask) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetVisiblePages(LONG mask) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEnabledPages(LONG* mask) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE SetEnabledPages(LONG mask) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFillMode(LONG* mode) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE SetFillMode(LONG mode) = 0;

 protected:
  ~IDlgPageControl() = default;
};

// Asked of the FillFormat: rotate-with-shape and lock-picture-aspect.
// {6E1B3A56-7C40-4D18-9E25-0A4F3B6C7D81}
inline constexpr IID IID_IQmxFillFormatEx = {
    0x6E1B3A56, 0x7C40, 0x4D18, {0x9E, 0x25, 0x0A, 0x4F, 0x3B, 0x6C, 0x7D, 0x81}};
struct IQmxFillFormatEx : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE PutRotateWithShape(VARIANT_BOOL value) = 0;   // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetRotateWithShape(VARIANT_BOOL* value) = 0;  // slot 9
  virtual HRESULT STDMETHODCALLTYPE PutLockAspectRatio(VARIANT_BOOL value) = 0;   // slot 10
  virtual HRESULT STDMETHODCALLTYPE GetLockAspectRatio(VARIANT_BOOL* value) = 0;  // slot 11

 protected:
  ~IQmxFillFormatEx() = default;
};

// The document's services reached through its slot 12.
// {C5255B3B-A006-4B94-8CD0-C12602FD4332}
inline constexpr IID IID_IQDocumentServices = {
    0xC5255B3B, 0xA006, 0x4B94, {0x8C, 0xD0, 0xC1, 0x26, 0x02, 0xFD, 0x43, 0x32}};
struct IQDocumentServices : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  // A service with a reference; the out value stays null for one it lacks.
  virtual HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) = 0;  // slot 12

 protected:
  ~IQDocumentServices() = default;
};

// The document's custom colours, 0x00BBGGRR each.
// {00027778-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_ExtraColors = {0x00027778, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
struct ExtraColors : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;  // slot 16
  virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* value) = 0;        // slot 18
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, LONG* color) = 0;  // slot 19, 1-based
  virtual HRESULT STDMETHODCALLTYPE Add(LONG color) = 0;                // slot 20

 protected:
  ~ExtraColors() = default;
};

// {00027779-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_ColorScheme = {0x00027779, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
struct ColorScheme : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) = 0;  // slot 16
  virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* value) = 0;  // slot 18
  // Scheme index 1 to 8, the colour as 0x00BBGGRR.
  virtual HRESULT STDMETHODCALLTYPE Colors(LONG index, LONG* color) = 0;  // slot 19

 protected:
  ~ColorScheme() = default;
};

// The format-shape dialog's line-pattern wrapper: each get answers its
// value as the call's result, its set follows.
// {6E1B3A57-7C40-4D18-9E25-0A4F3B6C7D81}
inline constexpr IID IID_ILineFormatWapper = {
    0x6E1B3A57, 0x7C40, 0x4D18, {0x9E, 0x25, 0x0A, 0x4F, 0x3B, 0x6C, 0x7D, 0x81}};
struct ILineFormatWapper : IUnknown {
  virtual LONG STDMETHODCALLTYPE GetBackColorType() = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetBackColorType(LONG value) = 0;
  virtual LONG STDMETHODCALLTYPE GetBackSchemeIndex() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBackSchemeIndex(LONG value) = 0;
  virtual LONG STDMETHODCALLTYPE GetBackRGB() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBackRGB(LONG value) = 0;
  virtual LONG STDMETHODCALLTYPE GetForeColorType() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetForeColorType(LONG value) = 0;
  virtual LONG STDMETHODCALLTYPE GetForeSchemeIndex() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetForeSchemeIndex(LONG value) = 0;
  virtual LONG STDMETHODCALLTYPE GetForeRGB() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetForeRGB(LONG value) = 0;
  virtual LONG STDMETHODCALLTYPE GetPattern() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPattern(LONG value) = 0;  // slot 16

 protected:
  ~ILineFormatWapper() = default;
};

}  // namespace shell
