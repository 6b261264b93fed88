#pragma once

// The automation objects of a core's application that the properties
// dialog (20497) and the clip-art pane (8193) walk: the application's
// active window and document, the document's name, folder and property
// collections, and the way from a window to the shapes of its slides.

#include "platform/com/dispatch.h"

namespace shell {

// {91B0E3F2-5A7C-4C21-8D3E-6F0A2B4C1D01}
inline constexpr IID IID_IShellCoreApplication = {
    0x91B0E3F2, 0x5A7C, 0x4C21, {0x8D, 0x3E, 0x6F, 0x0A, 0x2B, 0x4C, 0x1D, 0x01}};
struct IShellCoreApplication : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ActiveWindow(IDispatch** window) = 0;       // slot 9
  virtual HRESULT STDMETHODCALLTYPE get_ActivePresentation(IDispatch** document) = 0;  // slot 10

 protected:
  ~IShellCoreApplication() = default;
};

// The active document: slots 21 Name, 22 Path, 54 and 55 the built-in and
// custom DocumentProperties. The slots between are the document's own.
// {91B0E3F2-5A7C-4C21-8D3E-6F0A2B4C1D02}
inline constexpr IID IID_IShellCoreDocument = {
    0x91B0E3F2, 0x5A7C, 0x4C21, {0x8D, 0x3E, 0x6F, 0x0A, 0x2B, 0x4C, 0x1D, 0x02}};
struct IShellCoreDocument : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;  // slot 21
  virtual HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) = 0;  // slot 22
  virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved27() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved30() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved31() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved32() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved33() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved34() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved35() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved36() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved37() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved38() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved39() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved40() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved41() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved42() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved43() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved44() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved45() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved46() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved47() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved48() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved49() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved50() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved51() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved52() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved53() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BuiltInDocumentProperties(IDispatch** properties) = 0;  // slot 54
  virtual HRESULT STDMETHODCALLTYPE get_CustomDocumentProperties(IDispatch** properties) = 0;   // slot 55

 protected:
  ~IShellCoreDocument() = default;
};

// The way from a document window to the shapes of its slides, as the
// clip-art pane inserts a picture: window slot 9 Selection, selection slot 14
// SlideRange, slide range slot 9 Shapes, shapes slot 43 AddPicture, shape
// slot 27 Select.
// {91B0E3F2-5A7C-4C21-8D3E-6F0A2B4C1D03}
inline constexpr IID IID_IShellCoreWindow = {
    0x91B0E3F2, 0x5A7C, 0x4C21, {0x8D, 0x3E, 0x6F, 0x0A, 0x2B, 0x4C, 0x1D, 0x03}};
struct IShellCoreWindow : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Selection(IDispatch** selection) = 0;  // slot 9

 protected:
  ~IShellCoreWindow() = default;
};

// {91B0E3F2-5A7C-4C21-8D3E-6F0A2B4C1D04}
inline constexpr IID IID_IShellCoreSelection = {
    0x91B0E3F2, 0x5A7C, 0x4C21, {0x8D, 0x3E, 0x6F, 0x0A, 0x2B, 0x4C, 0x1D, 0x04}};
struct IShellCoreSelection : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SlideRange(IDispatch** range) = 0;  // slot 14

 protected:
  ~IShellCoreSelection() = default;
};

// {91B0E3F2-5A7C-4C21-8D3E-6F0A2B4C1D05}
inline constexpr IID IID_IShellCoreSlideRange = {
    0x91B0E3F2, 0x5A7C, 0x4C21, {0x8D, 0x3E, 0x6F, 0x0A, 0x2B, 0x4C, 0x1D, 0x05}};
struct IShellCoreSlideRange : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Shapes(IDispatch** shapes) = 0;  // slot 9

 protected:
  ~IShellCoreSlideRange() = default;
};

// {91B0E3F2-5A7C-4C21-8D3E-6F0A2B4C1D06}
inline constexpr IID IID_IShellCoreShapes = {
    0x91B0E3F2, 0x5A7C, 0x4C21, {0x8D, 0x3E, 0x6F, 0x0A, 0x2B, 0x4C, 0x1D, 0x06}};
struct IShellCoreShapes : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved27() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved30() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved31() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved32() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved33() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved34() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved35() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved36() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved37() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved38() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved39() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved40() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved41() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved42() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPicture(BSTR file, LONG linkToFile, LONG saveWithDocument, FLOAT left,
                                               FLOAT top, FLOAT width, FLOAT height, IDispatch** shape) = 0;  // slot 43

 protected:
  ~IShellCoreShapes() = default;
};

// {91B0E3F2-5A7C-4C21-8D3E-6F0A2B4C1D07}
inline constexpr IID IID_IShellCoreShape = {
    0x91B0E3F2, 0x5A7C, 0x4C21, {0x8D, 0x3E, 0x6F, 0x0A, 0x2B, 0x4C, 0x1D, 0x07}};
struct IShellCoreShape : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;
  virtual HRESULT STDMETHODCALLTYPE Select(LONG replace) = 0;  // slot 27

 protected:
  ~IShellCoreShape() = default;
};

}  // namespace shell
