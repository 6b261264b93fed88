#pragma once

// The formatting objects of sections and pages: the page setup of a
// document, a range or a detached copy, with its document grid and text area
// faces, and the document's character unit service that the grid reads.

#include "office/disp_obj.h"
#include "writer/core.h"
#include "writer/formatting.h"

inline constexpr IID IID_PageSetup = {0x00020971, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_TextColumns = {0x00020973, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_TextColumn = {0x00020974, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_HeadersFooters = {0x00020984, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_HeaderFooter = {0x00020985, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_PageNumbers = {0x00020986, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_PageNumber = {0x00020987, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_Breaks = {0x00029309, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_Break = {0x00025BF1, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_IColumnEx = {0x341C9A44, 0x5544, 0x4B79, {0x83, 0x71, 0xB0, 0x86, 0xAA, 0xA9, 0xE8, 0xFF}};
inline constexpr IID IID_IPageSetupEx = {0x4F8324A7, 0x9272, 0x4B7D, {0x92, 0x40, 0x76, 0x33, 0x9F, 0xEC, 0x36, 0x19}};
inline constexpr IID IID_IQPageDrawer = {0x2203B482, 0xFFDA, 0x40EC, {0x95, 0x27, 0x87, 0x74, 0x99, 0xA5, 0xB2, 0xAD}};
inline constexpr IID IID_IQCharUnitConverter = {0x3C83B1B0, 0xA8BB, 0x4F72, {0x91, 0x8F, 0xFB, 0xFE, 0x97, 0xF8, 0xB0, 0xA9}};

// VynPaperSize: the row of the paper table; 38 is a size of no row.
inline constexpr LONG vynPaperA4 = 7, vynPaperA5 = 9, vynPaperLetter = 2, vynPaperCustom = 38;
// VynOrientation.
inline constexpr LONG vynOrientPortrait = 0, vynOrientLandscape = 1;
// VynGutterStyle.
inline constexpr LONG vynGutterPosLeft = 0, vynGutterPosTop = 1, vynGutterPosRight = 2;
// VynLayoutMode.
inline constexpr LONG vynLayoutModeDefault = 0, vynLayoutModeGrid = 1, vynLayoutModeLineGrid = 2,
                      vynLayoutModeGenko = 3;
// VynTextOrientation.
inline constexpr LONG vynTextOrientationHorizontal = 0, vynTextOrientationVerticalFarEast = 1,
                      vynTextOrientationUpward = 2, vynTextOrientationDownward = 3,
                      vynTextOrientationHorizontalRotatedFarEast = 4;

// The document's character unit: the width in twips of a number of
// characters of the normal style (its font size times its horizontal scale
// plus twice its character spacing), truncated.
struct IQCharUnitConverter : IUnknown {
  virtual LONG STDMETHODCALLTYPE CharsToTwips(float characters) = 0;  // slot 3

 protected:
  ~IQCharUnitConverter() = default;
};

struct PageSetup : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_TopMargin(FLOAT* points) = 0;     // 16
  virtual HRESULT STDMETHODCALLTYPE put_TopMargin(FLOAT points) = 0;      // 17
  virtual HRESULT STDMETHODCALLTYPE get_BottomMargin(FLOAT* points) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE put_BottomMargin(FLOAT points) = 0;   // 19
  virtual HRESULT STDMETHODCALLTYPE get_LeftMargin(FLOAT* points) = 0;    // 20
  virtual HRESULT STDMETHODCALLTYPE put_LeftMargin(FLOAT points) = 0;     // 21
  virtual HRESULT STDMETHODCALLTYPE get_RightMargin(FLOAT* points) = 0;   // 22
  virtual HRESULT STDMETHODCALLTYPE put_RightMargin(FLOAT points) = 0;    // 23
  virtual HRESULT STDMETHODCALLTYPE get_Gutter(FLOAT* points) = 0;        // 24
  virtual HRESULT STDMETHODCALLTYPE put_Gutter(FLOAT points) = 0;         // 25
  virtual HRESULT STDMETHODCALLTYPE get_PageWidth(FLOAT* points) = 0;     // 26
  virtual HRESULT STDMETHODCALLTYPE put_PageWidth(FLOAT points) = 0;      // 27
  virtual HRESULT STDMETHODCALLTYPE get_PageHeight(FLOAT* points) = 0;    // 28
  virtual HRESULT STDMETHODCALLTYPE put_PageHeight(FLOAT points) = 0;     // 29
  virtual HRESULT STDMETHODCALLTYPE get_Orientation(LONG* orientation) = 0;  // 30
  virtual HRESULT STDMETHODCALLTYPE put_Orientation(LONG orientation) = 0;   // 31
  virtual HRESULT STDMETHODCALLTYPE get_HeaderDistance(FLOAT* points) = 0;   // 32
  virtual HRESULT STDMETHODCALLTYPE put_HeaderDistance(FLOAT points) = 0;    // 33
  virtual HRESULT STDMETHODCALLTYPE get_FooterDistance(FLOAT* points) = 0;   // 34
  virtual HRESULT STDMETHODCALLTYPE put_FooterDistance(FLOAT points) = 0;    // 35
  virtual HRESULT STDMETHODCALLTYPE get_SectionStart(LONG* start) = 0;       // 36
  virtual HRESULT STDMETHODCALLTYPE put_SectionStart(LONG start) = 0;        // 37
  virtual HRESULT STDMETHODCALLTYPE get_OddAndEvenPagesHeaderFooter(LONG* value) = 0;    // 38
  virtual HRESULT STDMETHODCALLTYPE put_OddAndEvenPagesHeaderFooter(LONG value) = 0;     // 39
  virtual HRESULT STDMETHODCALLTYPE get_DifferentFirstPageHeaderFooter(LONG* value) = 0;  // 40
  virtual HRESULT STDMETHODCALLTYPE put_DifferentFirstPageHeaderFooter(LONG value) = 0;   // 41
  virtual HRESULT STDMETHODCALLTYPE get_TextColumns(IDispatch** columns) = 0;  // 42
  virtual HRESULT STDMETHODCALLTYPE put_TextColumns(IDispatch* columns) = 0;   // 43
  virtual HRESULT STDMETHODCALLTYPE get_PaperSize(LONG* size) = 0;             // 44
  virtual HRESULT STDMETHODCALLTYPE put_PaperSize(LONG size) = 0;              // 45
  virtual HRESULT STDMETHODCALLTYPE get_GutterOnTop(VARIANT_BOOL* onTop) = 0;  // 46
  virtual HRESULT STDMETHODCALLTYPE put_GutterOnTop(VARIANT_BOOL onTop) = 0;   // 47
  virtual HRESULT STDMETHODCALLTYPE get_CharsLine(FLOAT* count) = 0;           // 48
  virtual HRESULT STDMETHODCALLTYPE put_CharsLine(FLOAT count) = 0;            // 49
  virtual HRESULT STDMETHODCALLTYPE get_LinesPage(FLOAT* count) = 0;           // 50
  virtual HRESULT STDMETHODCALLTYPE put_LinesPage(FLOAT count) = 0;            // 51
  virtual HRESULT STDMETHODCALLTYPE get_ShowGrid(VARIANT_BOOL* show) = 0;      // 52
  virtual HRESULT STDMETHODCALLTYPE put_ShowGrid(VARIANT_BOOL show) = 0;       // 53
  virtual HRESULT STDMETHODCALLTYPE get_LayoutMode(LONG* mode) = 0;            // 54
  virtual HRESULT STDMETHODCALLTYPE put_LayoutMode(LONG mode) = 0;             // 55
  virtual HRESULT STDMETHODCALLTYPE TogglePortrait() = 0;                      // 56
  virtual HRESULT STDMETHODCALLTYPE get_GutterPos(LONG* position) = 0;         // 57
  virtual HRESULT STDMETHODCALLTYPE put_GutterPos(LONG position) = 0;          // 58
  virtual HRESULT STDMETHODCALLTYPE get_Duplicate(PageSetup** copy) = 0;       // 59
  virtual HRESULT STDMETHODCALLTYPE get_TextOrientation(LONG* orientation) = 0;  // 60
  virtual HRESULT STDMETHODCALLTYPE put_TextOrientation(LONG orientation) = 0;   // 61
  virtual HRESULT STDMETHODCALLTYPE get_MaxLinesPage(LONG* count) = 0;           // 62
  virtual HRESULT STDMETHODCALLTYPE get_MaxCharsLine(LONG* count) = 0;           // 63

 protected:
  ~PageSetup() = default;
};

struct TextColumn;

// The newspaper columns of the sections a page setup covers.
struct TextColumns : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;               // 17
  virtual HRESULT STDMETHODCALLTYPE get_EvenlySpaced(LONG* even) = 0;         // 18
  virtual HRESULT STDMETHODCALLTYPE put_EvenlySpaced(LONG even) = 0;          // 19
  virtual HRESULT STDMETHODCALLTYPE get_LineBetween(LONG* line) = 0;          // 20
  virtual HRESULT STDMETHODCALLTYPE put_LineBetween(LONG line) = 0;           // 21
  virtual HRESULT STDMETHODCALLTYPE get_Width(FLOAT* points) = 0;             // 22
  virtual HRESULT STDMETHODCALLTYPE put_Width(FLOAT points) = 0;              // 23
  virtual HRESULT STDMETHODCALLTYPE get_Spacing(FLOAT* points) = 0;           // 24
  virtual HRESULT STDMETHODCALLTYPE put_Spacing(FLOAT points) = 0;            // 25
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, TextColumn** column) = 0;  // 26
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT width, VARIANT spacing, VARIANT_BOOL evenlySpaced,
                                        TextColumn** column) = 0;           // 27
  virtual HRESULT STDMETHODCALLTYPE SetCount(LONG count) = 0;               // 28

 protected:
  ~TextColumns() = default;
};

struct TextColumn : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Width(FLOAT* points) = 0;       // 16
  virtual HRESULT STDMETHODCALLTYPE put_Width(FLOAT points) = 0;        // 17
  virtual HRESULT STDMETHODCALLTYPE get_SpaceAfter(FLOAT* points) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE put_SpaceAfter(FLOAT points) = 0;   // 19

 protected:
  ~TextColumn() = default;
};

// VynHeaderFooterIndex.
inline constexpr LONG vynHeaderFooterPrimary = 1, vynHeaderFooterFirstPage = 2, vynHeaderFooterEvenPages = 3;

// A header or footer story of the document: its span of character positions.
struct IQVynStory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSpan(LONG* start, LONG* length) = 0;  // slot 3

 protected:
  ~IQVynStory() = default;
};

// The header and footer stories of one section, by kind: 0 primary header,
// 1 even-page header, 2 first-page header, 3 primary footer, 4 even-page
// footer, 5 first-page footer. The section list's GetSection hands it out.
struct IQVynHeaderFooterSet : IUnknown {
  // Gives the section the story for the kind unless it has one (S_FALSE then,
  // nothing changed).
  virtual HRESULT STDMETHODCALLTYPE AttachStory(LONG kind, IQVynStory* story) = 0;  // slot 3
  // The section's own story of the kind, created empty (one paragraph mark)
  // when it has none; *story with a reference.
  virtual HRESULT STDMETHODCALLTYPE CreateStory(LONG kind, IQVynStory** story) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE RemoveStory(LONG kind) = 0;                      // slot 5
  // The story the section uses for the kind (own, or through its base bags);
  // null when none.
  virtual HRESULT STDMETHODCALLTYPE FindStory(LONG kind, IQVynStory** story) = 0;  // slot 6
  // The different-first-page switch (section attribute 48).
  virtual HRESULT STDMETHODCALLTYPE GetSwitchA(LONG* value) = 0;  // slot 7
  // The odd-and-even-pages switch (section attribute 49).
  virtual HRESULT STDMETHODCALLTYPE GetSwitchB(LONG* value) = 0;  // slot 8

 protected:
  ~IQVynHeaderFooterSet() = default;
};

// ---- Stories and sections ----------------------------------------------------

inline constexpr IID IID_IQVynHeaderFooterSet = {0x527461CE, 0x24CA, 0x49D1, {0x90, 0x65, 0x2B, 0xD2, 0xB4, 0xB8, 0x24, 0xDF}};
// A header or footer story of a section (IQVynStory).
inline constexpr IID IID_IQVynStory = {0x9D3E61A4, 0x5C2B, 0x4F0E, {0x8B, 0x71, 0x36, 0xA0, 0xE2, 0x5D, 0x94, 0x1C}};

// The document's character unit converter, registered with the event hub
// under mask 8: it measures the unit again at every document-wide change.
QZ_EXPORT HRESULT CreateStyleWatch(IQEventHub* hub, IQStyleSheet* sheet, IQCharUnitConverter** converter);

struct HeaderFooter;
struct PageNumber;

// VynPageNumberAlignment.
inline constexpr LONG vynAlignPageNumberLeft = 0, vynAlignPageNumberCenter = 1, vynAlignPageNumberRight = 2,
                      vynAlignPageNumberInside = 3, vynAlignPageNumberOutside = 4;

// The page numbers (PAGE fields in frames) of one header or footer.
struct PageNumbers : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;            // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                         // 17
  virtual HRESULT STDMETHODCALLTYPE get_NumberStyle(LONG* style) = 0;                   // 18
  virtual HRESULT STDMETHODCALLTYPE put_NumberStyle(LONG style) = 0;                    // 19
  virtual HRESULT STDMETHODCALLTYPE get_IncludeChapterNumber(VARIANT_BOOL* include) = 0;  // 20
  virtual HRESULT STDMETHODCALLTYPE put_IncludeChapterNumber(VARIANT_BOOL include) = 0;   // 21
  virtual HRESULT STDMETHODCALLTYPE get_HeadingLevelForChapter(LONG* level) = 0;        // 22
  virtual HRESULT STDMETHODCALLTYPE put_HeadingLevelForChapter(LONG level) = 0;         // 23
  virtual HRESULT STDMETHODCALLTYPE get_ChapterPageSeparator(LONG* separator) = 0;      // 24
  virtual HRESULT STDMETHODCALLTYPE put_ChapterPageSeparator(LONG separator) = 0;       // 25
  virtual HRESULT STDMETHODCALLTYPE get_RestartNumberingAtSection(VARIANT_BOOL* restart) = 0;  // 26
  virtual HRESULT STDMETHODCALLTYPE put_RestartNumberingAtSection(VARIANT_BOOL restart) = 0;   // 27
  virtual HRESULT STDMETHODCALLTYPE get_StartingNumber(LONG* number) = 0;               // 28
  virtual HRESULT STDMETHODCALLTYPE put_StartingNumber(LONG number) = 0;                // 29
  virtual HRESULT STDMETHODCALLTYPE get_ShowFirstPageNumber(VARIANT_BOOL* show) = 0;    // 30
  virtual HRESULT STDMETHODCALLTYPE put_ShowFirstPageNumber(VARIANT_BOOL show) = 0;     // 31
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, PageNumber** item) = 0;            // 32
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT* alignment, VARIANT* firstPage, PageNumber** added) = 0;  // 33
  virtual HRESULT STDMETHODCALLTYPE get_DoubleQuote(VARIANT_BOOL* quote) = 0;           // 34
  virtual HRESULT STDMETHODCALLTYPE put_DoubleQuote(VARIANT_BOOL quote) = 0;            // 35

 protected:
  ~PageNumbers() = default;
};

struct PageNumber : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Index(LONG* index) = 0;          // 16
  virtual HRESULT STDMETHODCALLTYPE get_Alignment(LONG* alignment) = 0;  // 17
  virtual HRESULT STDMETHODCALLTYPE put_Alignment(LONG alignment) = 0;   // 18
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;                        // 19
  virtual HRESULT STDMETHODCALLTYPE Copy() = 0;                          // 20
  virtual HRESULT STDMETHODCALLTYPE Cut() = 0;                           // 21
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;                        // 22

 protected:
  ~PageNumber() = default;
};

// The three headers (or footers) of a section.
struct HeadersFooters : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;    // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                 // 17
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, HeaderFooter** item) = 0;  // 18

 protected:
  ~HeadersFooters() = default;
};

struct HeaderFooter : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Range(IDispatch** range) = 0;              // 16
  virtual HRESULT STDMETHODCALLTYPE get_Index(LONG* index) = 0;                   // 17
  virtual HRESULT STDMETHODCALLTYPE get_IsHeader(LONG* header) = 0;               // 18
  virtual HRESULT STDMETHODCALLTYPE get_Exists(LONG* exists) = 0;                 // 19
  virtual HRESULT STDMETHODCALLTYPE put_Exists(LONG exists) = 0;                  // 20
  virtual HRESULT STDMETHODCALLTYPE get_PageNumbers(IDispatch** numbers) = 0;     // 21
  virtual HRESULT STDMETHODCALLTYPE get_LinkToPrevious(LONG* linked) = 0;         // 22
  virtual HRESULT STDMETHODCALLTYPE put_LinkToPrevious(LONG linked) = 0;          // 23
  virtual HRESULT STDMETHODCALLTYPE get_Shapes(IDispatch** shapes) = 0;           // 24

 protected:
  ~HeaderFooter() = default;
};

// The laid-out pages of a document as the page objects reach them.
struct IQVynPageLayout : IUnknown {
  // The character position where the page (0-based) starts.
  virtual HRESULT STDMETHODCALLTYPE GetPageStart(LONG page, LONG* position) = 0;  // slot 3
  virtual LONG STDMETHODCALLTYPE GetPageCount() = 0;                              // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetDocument(IQVynDocument** document) = 0;    // slot 5

 protected:
  ~IQVynPageLayout() = default;
};

struct Break;

// The break characters (12, 14, 15) on one page.
struct Breaks : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;               // 17
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, Break** item) = 0;       // 18

 protected:
  ~Breaks() = default;
};

struct Break : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Range(IDispatch** range) = 0;   // 16
  virtual HRESULT STDMETHODCALLTYPE get_PageIndex(LONG* index) = 0;     // 17

 protected:
  ~Break() = default;
};

// The text area of a page setup, in points.
struct IColumnEx : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetTextWidth(float* width) = 0;    // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetTextHeight(float* height) = 0;  // slot 4

 protected:
  ~IColumnEx() = default;
};

// A schematic picture of a page of the covered sections (sheet, shadow,
// gutter, margins, columns of suggested text lines) for the page setup and
// columns dialogs. The flags are 16-bit booleans; the result is always S_OK.
struct IQPageDrawer : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DrawPagePreview(HDC hdc, LONG unused1, LONG unused2, LONG width, LONG height,
                                                    SHORT hatchGutter, SHORT separators,
                                                    SHORT denseLines) = 0;  // slot 3

 protected:
  ~IQPageDrawer() = default;
};

// The document grid without range checks or undo steps: the changes join
// the caller's open step.
struct IPageSetupEx : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetCharsLine(float count) = 0;   // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetLinesPage(float count) = 0;   // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetCharPitch(float* points) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE GetLinePitch(float* points) = 0;  // slot 6

 protected:
  ~IPageSetupEx() = default;
};
