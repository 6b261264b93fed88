#pragma once

// The formatting object model's shared interfaces: the attribute source that
// every formatting object reads and writes through, the class-name lookup
// that recognises the system's own objects, and the dispinterfaces of the
// word processor's type library that this area implements.

#include "office/attr_bag.h"
#include "office/disp_obj.h"

inline constexpr IID IID_IQAttrSource = {0x5DD8E76C, 0xDF13, 0x4262, {0xAA, 0x64, 0x16, 0xC5, 0xDB, 0xCA, 0x74, 0xE7}};
inline constexpr IID IID_IQClassNameLookup = {0xE58B7980, 0xB756, 0x4807, {0xA2, 0xBE, 0x40, 0xB2, 0x21, 0x25, 0x0F, 0x1B}};
// The word processor's type library, version 2.0, locale 0x409.
inline constexpr GUID LIBID_Vyn = {0x00020905, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_TabStops = {0x00020955, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_TabStop = {0x00020954, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_Border = {0x0002093B, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_Borders = {0x0002093C, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_Shading = {0x0002093A, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID__Font = {0x00020952, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_IQPreviewDrawer = {0x65C4B24D, 0x492B, 0x4E89, {0xA0, 0xB1, 0xF0, 0x77, 0x0D, 0xB1, 0x8B, 0x34}};

// The undefined value: getters answer it for mixed formatting, setters given
// it change nothing, sources drop plain values equal to it before applying.
inline constexpr LONG VYN_UNDEFINED = 9999999;
// VynColor: 0x00BBGGRR, or automatic.
inline constexpr LONG vynColorAutomatic = static_cast<LONG>(0xFF000000);

// GetAttrs modes and ApplyAttrs modes as the formatting objects pass them.
inline constexpr LONG QATTR_GET_MERGED = 1;
inline constexpr LONG QATTR_APPLY_SET = 0;
inline constexpr LONG QATTR_APPLY_RESET = 1;

struct IQAttrSource : IUnknown {
  // *bag receives the merged bag of the source's text with a reference (a
  // bag the variable held is released first); differing attributes carry
  // their mixed mark. pair, when given, receives two 32-bit values, the
  // second the font index of the text (VYN_UNDEFINED when it differs).
  virtual HRESULT STDMETHODCALLTYPE GetAttrs(QAttrBag** bag, LONG* pair, LONG mode, LONG difference) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE ApplyAttrs(QAttrBag* bag, LONG mode) = 0;                           // 4
  // Copies *count attributes listed in ids from other.
  virtual HRESULT STDMETHODCALLTYPE CopyAttrs(const LONG* count, const DWORD* ids, IQAttrSource* other) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE TransformAttrs(DWORD id, LONG steps, IUnknown* callback, LONG reserved) = 0;  // 6

 protected:
  ~IQAttrSource() = default;
};

// Given a class name, the object's own implementation when the name is its
// class's, else null. Not reference counted.
struct IQClassNameLookup : IUnknown {
  virtual void* STDMETHODCALLTYPE LookupClass(const char* className) = 0;  // slot 3

 protected:
  ~IQClassNameLookup() = default;
};

// VynTabAlignment and VynTabLeader.
inline constexpr LONG vynAlignTabLeft = 0, vynAlignTabCenter = 1, vynAlignTabRight = 2, vynAlignTabDecimal = 3,
                      vynAlignTabBar = 4, vynAlignTabList = 6;
inline constexpr LONG vynTabLeaderSpaces = 0, vynTabLeaderDots = 1, vynTabLeaderDashes = 2, vynTabLeaderLines = 3,
                      vynTabLeaderHeavy = 4, vynTabLeaderMiddleDot = 5;

struct TabStop;

// The custom tab stops of paragraphs; items beyond the count are default
// tab stops.
struct TabStops : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;                           // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                                        // 17
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT index, TabStop** item) = 0;                          // 18
  virtual HRESULT STDMETHODCALLTYPE Add(FLOAT position, VARIANT alignment, VARIANT leader, TabStop** added) = 0;  // 19
  virtual HRESULT STDMETHODCALLTYPE ClearAll() = 0;                                                    // 20
  virtual HRESULT STDMETHODCALLTYPE Before(FLOAT position, TabStop** item) = 0;                        // 21
  virtual HRESULT STDMETHODCALLTYPE After(FLOAT position, TabStop** item) = 0;                         // 22

 protected:
  ~TabStops() = default;
};

struct TabStop : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Alignment(LONG* alignment) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE put_Alignment(LONG alignment) = 0;   // 17
  virtual HRESULT STDMETHODCALLTYPE get_Leader(LONG* leader) = 0;        // 18
  virtual HRESULT STDMETHODCALLTYPE put_Leader(LONG leader) = 0;         // 19
  virtual HRESULT STDMETHODCALLTYPE get_Position(FLOAT* position) = 0;   // 20
  virtual HRESULT STDMETHODCALLTYPE put_Position(FLOAT position) = 0;    // 21
  virtual HRESULT STDMETHODCALLTYPE get_CustomTab(VARIANT_BOOL* custom) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE get_Next(TabStop** next) = 0;       // 23
  virtual HRESULT STDMETHODCALLTYPE get_Previous(TabStop** previous) = 0;  // 24
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                         // 25

 protected:
  ~TabStop() = default;
};

// ---- Borders, shading and fonts --------------------------------------------

// VynBorderType: the keys of a Borders collection.
inline constexpr LONG vynBorderTop = -1, vynBorderLeft = -2, vynBorderBottom = -3, vynBorderRight = -4,
                      vynBorderHorizontal = -5, vynBorderVertical = -6, vynBorderDiagonalDown = -7,
                      vynBorderDiagonalUp = -8;

// One border line. The character border (one box, four items over the same
// attributes) and the paragraph border (one side of a paragraph) implement it.
struct Border : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;   // 17
  virtual HRESULT STDMETHODCALLTYPE get_Inside(VARIANT_BOOL* inside) = 0;    // 18
  virtual HRESULT STDMETHODCALLTYPE get_LineStyle(LONG* style) = 0;          // 19
  virtual HRESULT STDMETHODCALLTYPE put_LineStyle(LONG style) = 0;           // 20
  virtual HRESULT STDMETHODCALLTYPE get_LineWidth(LONG* width) = 0;          // 21
  virtual HRESULT STDMETHODCALLTYPE put_LineWidth(LONG width) = 0;           // 22
  virtual HRESULT STDMETHODCALLTYPE get_Color(LONG* color) = 0;              // 23
  virtual HRESULT STDMETHODCALLTYPE put_Color(LONG color) = 0;               // 24
  // Not in the type library: the character border drops its attribute
  // source (its members then answer E_ACCESSDENIED); the paragraph border
  // does nothing.
  virtual HRESULT STDMETHODCALLTYPE ReleaseSource() = 0;  // 25

 protected:
  ~Border() = default;
};

struct Borders : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;     // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                  // 17
  virtual HRESULT STDMETHODCALLTYPE get_Enable(LONG* enable) = 0;                // 18
  virtual HRESULT STDMETHODCALLTYPE put_Enable(LONG enable) = 0;                 // 19
  virtual HRESULT STDMETHODCALLTYPE get_DistanceFromTop(LONG* points) = 0;       // 20
  virtual HRESULT STDMETHODCALLTYPE put_DistanceFromTop(LONG points) = 0;        // 21
  virtual HRESULT STDMETHODCALLTYPE get_Shadow(VARIANT_BOOL* shadow) = 0;        // 22
  virtual HRESULT STDMETHODCALLTYPE put_Shadow(VARIANT_BOOL shadow) = 0;         // 23
  virtual HRESULT STDMETHODCALLTYPE get_InsideLineStyle(LONG* style) = 0;        // 24
  virtual HRESULT STDMETHODCALLTYPE put_InsideLineStyle(LONG style) = 0;         // 25
  virtual HRESULT STDMETHODCALLTYPE get_OutsideLineStyle(LONG* style) = 0;       // 26
  virtual HRESULT STDMETHODCALLTYPE put_OutsideLineStyle(LONG style) = 0;        // 27
  virtual HRESULT STDMETHODCALLTYPE get_InsideLineWidth(LONG* width) = 0;        // 28
  virtual HRESULT STDMETHODCALLTYPE put_InsideLineWidth(LONG width) = 0;         // 29
  virtual HRESULT STDMETHODCALLTYPE get_OutsideLineWidth(LONG* width) = 0;       // 30
  virtual HRESULT STDMETHODCALLTYPE put_OutsideLineWidth(LONG width) = 0;        // 31
  virtual HRESULT STDMETHODCALLTYPE get_InsideColor(LONG* color) = 0;            // 32
  virtual HRESULT STDMETHODCALLTYPE put_InsideColor(LONG color) = 0;             // 33
  virtual HRESULT STDMETHODCALLTYPE get_OutsideColor(LONG* color) = 0;           // 34
  virtual HRESULT STDMETHODCALLTYPE put_OutsideColor(LONG color) = 0;            // 35
  virtual HRESULT STDMETHODCALLTYPE get_DistanceFromLeft(LONG* points) = 0;      // 36
  virtual HRESULT STDMETHODCALLTYPE put_DistanceFromLeft(LONG points) = 0;       // 37
  virtual HRESULT STDMETHODCALLTYPE get_DistanceFromBottom(LONG* points) = 0;    // 38
  virtual HRESULT STDMETHODCALLTYPE put_DistanceFromBottom(LONG points) = 0;     // 39
  virtual HRESULT STDMETHODCALLTYPE get_DistanceFromRight(LONG* points) = 0;     // 40
  virtual HRESULT STDMETHODCALLTYPE put_DistanceFromRight(LONG points) = 0;      // 41
  virtual HRESULT STDMETHODCALLTYPE get_AlwaysInFront(VARIANT_BOOL* value) = 0;  // 42
  virtual HRESULT STDMETHODCALLTYPE put_AlwaysInFront(VARIANT_BOOL value) = 0;   // 43
  virtual HRESULT STDMETHODCALLTYPE get_SurroundHeader(VARIANT_BOOL* value) = 0;  // 44
  virtual HRESULT STDMETHODCALLTYPE put_SurroundHeader(VARIANT_BOOL value) = 0;   // 45
  virtual HRESULT STDMETHODCALLTYPE get_SurroundFooter(VARIANT_BOOL* value) = 0;  // 46
  virtual HRESULT STDMETHODCALLTYPE put_SurroundFooter(VARIANT_BOOL value) = 0;   // 47
  virtual HRESULT STDMETHODCALLTYPE get_JoinBorders(VARIANT_BOOL* value) = 0;     // 48
  virtual HRESULT STDMETHODCALLTYPE put_JoinBorders(VARIANT_BOOL value) = 0;      // 49
  virtual HRESULT STDMETHODCALLTYPE get_HasHorizontal(VARIANT_BOOL* value) = 0;   // 50
  virtual HRESULT STDMETHODCALLTYPE get_HasVertical(VARIANT_BOOL* value) = 0;     // 51
  virtual HRESULT STDMETHODCALLTYPE get_DistanceFrom(LONG* from) = 0;             // 52
  virtual HRESULT STDMETHODCALLTYPE put_DistanceFrom(LONG from) = 0;              // 53
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, Border** border) = 0;        // 54

 protected:
  ~Borders() = default;
};

// VynTextureIndex values as the shading stores them are listed with the
// shading object; colours are VynColor values.
struct Shading : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Texture(LONG* texture) = 0;                 // 16
  virtual HRESULT STDMETHODCALLTYPE put_Texture(LONG texture) = 0;                  // 17
  virtual HRESULT STDMETHODCALLTYPE get_ForegroundPatternColor(LONG* color) = 0;    // 18
  virtual HRESULT STDMETHODCALLTYPE put_ForegroundPatternColor(LONG color) = 0;     // 19
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundPatternColor(LONG* color) = 0;    // 20
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundPatternColor(LONG color) = 0;     // 21

 protected:
  ~Shading() = default;
};

// VynUnderline codes and the emphasis mark the font reads back.
inline constexpr LONG vynUnderlineNone = 0, vynUnderlineSingle = 1, vynUnderlineWords = 2, vynUnderlineDouble = 3;
inline constexpr LONG vynEmphasisMarkNone = 0, vynEmphasisMarkUnderSolidCircle = 4;

// The character formatting of whatever its attribute source covers.
struct _Font : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Duplicate(_Font** duplicate) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE get_Bold(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Bold(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Italic(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Italic(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Hidden(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Hidden(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SmallCaps(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SmallCaps(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AllCaps(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AllCaps(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StrikeThrough(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StrikeThrough(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DoubleStrikeThrough(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DoubleStrikeThrough(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Color(LONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Color(LONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Subscript(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Subscript(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Superscript(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Superscript(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Underline(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Underline(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Size(FLOAT* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Size(FLOAT points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Position(FLOAT* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Position(FLOAT points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Spacing(FLOAT* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Spacing(FLOAT points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Scaling(LONG* percent) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Scaling(LONG percent) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NameFarEast(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_NameFarEast(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NameAscii(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_NameAscii(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NameOther(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_NameOther(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Borders(Borders** borders) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Borders(Borders* borders) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Shading(Shading** shading) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EmphasisMark(LONG* mark) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EmphasisMark(LONG mark) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisableCharacterSpaceGrid(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisableCharacterSpaceGrid(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Grow() = 0;
  virtual HRESULT STDMETHODCALLTYPE Shrink() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HighlightColor(LONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HighlightColor(LONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UnderlineColor(LONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UnderlineColor(LONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Kerning(FLOAT* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Kerning(FLOAT points) = 0;

 protected:
  ~_Font() = default;
};

// The face through which the front end paints a formatting sample (the
// font, paragraph format and style objects answer it).
struct IQPreviewDrawer : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE PreparePreview() = 0;                      // slot 3
  virtual HRESULT STDMETHODCALLTYPE DrawPreview(HDC dc, const RECT* rect) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE EndPreview() = 0;                          // slot 5

 protected:
  ~IQPreviewDrawer() = default;
};

// The document's change sink as the style sources tell it (slots 3 to 5 are
// the core's own).
struct IQDocChangeSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  // Unless flag 2 is set marks the document modified, then tells the layout
  // and the other listeners.
  virtual HRESULT STDMETHODCALLTYPE Changed(DWORD flags) = 0;  // slot 6

 protected:
  ~IQDocChangeSink() = default;
};

// The callback of IQAttrSource::TransformAttrs: given a run's bag, answers
// the bag to apply to that run (with a reference), or a failure to leave the
// run as it is.
inline constexpr IID IID_IQAttrTransform = {0x1F0C6A52, 0x8E47, 0x4B1D, {0x9A, 0x3C, 0x55, 0x0E, 0x71, 0xD2, 0x4F, 0x86}};
struct IQAttrTransform : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Transform(DWORD id, LONG steps, QAttrBag* bag, QAttrBag** result) = 0;  // slot 3

 protected:
  ~IQAttrTransform() = default;
};

// ---- Creators of the formatting objects (inside the word processor) --------

struct IQVynApplication;
struct IQVynDocument;
struct IQStyle;
struct IQStyleSheet;

namespace vyn {

// Each creator answers E_INVALIDARG for a null out-pointer and hands out the
// object with one reference; the object keeps a reference on its source.

// A character border over attributes 31 to 34 of the source.
HRESULT CreateApiBorder(IDispatch* parent, IQVynApplication* application, IQVynDocument* owner,
                        IQAttrSource* source, Border** out);
// One side of the paragraph borders (-1 top, -2 left, -3 bottom, -4 right,
// -5 between paragraphs); E_INVALIDARG for another type.
HRESULT CreateApiParaBorder(IDispatch* parent, IQVynApplication* application, IQAttrSource* source, LONG type,
                            Border** out);
// A collection over count items filed under keys (one reference taken on
// each item); the application's factory hands it to other components.
HRESULT CreateApiBorders(IDispatch* parent, IQVynApplication* application, IQAttrSource* source, LONG count,
                         Border* const* items, const LONG* keys, Borders** out);
// flag 0: character shading (attributes 38 to 40); 1: paragraph shading (48 to 50).
HRESULT CreateApiShading(IDispatch* parent, IQVynApplication* application, IQVynDocument* owner,
                         IQAttrSource* source, LONG flag, Shading** out);
// The font object over the source; the owner (may be null: no undo steps)
// gives the transaction tool. The source's failure to hand out its bag is
// returned.
HRESULT CreateQApiFont(_Font** out, IDispatch* parent, IQVynApplication* application, IQVynDocument* owner,
                       IQAttrSource* source);

}  // namespace vyn

namespace vyn {

// ---- Styles as attribute sources ----

// What a style attribute source serves.
inline constexpr LONG kStyleAttrsParagraph = 1, kStyleAttrsCharacter = 2;
// The built-in character style that an unlinked paragraph style is linked
// to when its first source is made.
inline constexpr DWORD kDefaultLinkedStyleId = 65;

// The attribute source of a style of the document's style sheet. A
// character style of a user paragraph style (id above 4093, linked) serves
// its paragraph partner instead. A paragraph style without a linked style
// is linked to style 65 here. sink (may be null) hears every change.
// E_INVALIDARG for a null style or out-pointer.
HRESULT CreateStyleAttrSource(IQVynDocument* document, IQStyleSheet* sheet, IQDocChangeSink* sink, IQStyle* style,
                              LONG kind, IQAttrSource** out);
// The effective character attributes of a paragraph style: its linked
// style's own attributes, then those of its base's linked style and so on,
// toggles (128 as the base, 129 the opposite) resolved against the level
// above. A new bag with one reference; E_FAIL when a style on the chain has
// no bag.
HRESULT ResolveParaStyleCharAttrs(IQStyle* style, QAttrBag** out);
// Before style takes newBase as its base: drops from its own bag (and its
// linked style's) every attribute equal to what the new base gives.
HRESULT RebaseStyleAttrs(IQStyle* style, IQStyle* newBase);
// Stores base (null: none) as attribute 0 of the style's own bag; E_FAIL
// when the style has no bag, E_INVALIDARG for a base chain that comes back
// to the style.
HRESULT SetStyleBase(IQStyle* style, IQStyle* base);

}  // namespace vyn

// ---- Styles ----

// The Style automation object over a style of the document's style sheet.
inline constexpr IID IID_Style = {0x0002092C, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// The document service that hears changes of its style sheet (IQDocChangeSink).
inline constexpr IID IID_IQDocChangeSink = {0x5E0B7C31, 0x2A94, 0x4D6E, {0x8B, 0x1F, 0x63, 0xC2, 0x9D, 0x40, 0xA7, 0x15}};

// VynStyleType.
inline constexpr LONG vynStyleTypeParagraph = 1, vynStyleTypeCharacter = 2, vynStyleTypeTable = 3,
                      vynStyleTypeList = 4;
// Style flag word bits beside the office module's own.
inline constexpr DWORD kStyleAutoUpdate = 0x1, kStyleHidden = 0x2, kStyleInUse = 0x4;

struct Style : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_NameLocal(BSTR* name) = 0;                        // 16
  virtual HRESULT STDMETHODCALLTYPE put_NameLocal(BSTR name) = 0;                         // 17
  virtual HRESULT STDMETHODCALLTYPE get_BaseStyle(VARIANT* base) = 0;                     // 18
  virtual HRESULT STDMETHODCALLTYPE put_BaseStyle(VARIANT* base) = 0;                     // 19
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* type) = 0;                             // 20
  virtual HRESULT STDMETHODCALLTYPE get_BuiltIn(VARIANT_BOOL* builtIn) = 0;               // 21
  virtual HRESULT STDMETHODCALLTYPE get_NextParagraphStyle(VARIANT* next) = 0;            // 22
  virtual HRESULT STDMETHODCALLTYPE put_NextParagraphStyle(VARIANT* next) = 0;            // 23
  virtual HRESULT STDMETHODCALLTYPE get_InUse(VARIANT_BOOL* inUse) = 0;                   // 24
  virtual HRESULT STDMETHODCALLTYPE get_Borders(Borders** borders) = 0;                   // 25
  virtual HRESULT STDMETHODCALLTYPE put_Borders(Borders* borders) = 0;                    // 26
  virtual HRESULT STDMETHODCALLTYPE get_ParagraphFormat(IDispatch** format) = 0;          // 27
  virtual HRESULT STDMETHODCALLTYPE put_ParagraphFormat(IDispatch* format) = 0;           // 28
  virtual HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) = 0;                       // 29
  virtual HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) = 0;                        // 30
  virtual HRESULT STDMETHODCALLTYPE get_Frame(IDispatch** frame) = 0;                     // 31
  virtual HRESULT STDMETHODCALLTYPE get_AutomaticallyUpdate(VARIANT_BOOL* update) = 0;    // 32
  virtual HRESULT STDMETHODCALLTYPE put_AutomaticallyUpdate(VARIANT_BOOL update) = 0;     // 33
  virtual HRESULT STDMETHODCALLTYPE get_ListTemplate(IDispatch** list) = 0;               // 34
  virtual HRESULT STDMETHODCALLTYPE get_ListLevelNumber(LONG* level) = 0;                 // 35
  virtual HRESULT STDMETHODCALLTYPE get_Hidden(VARIANT_BOOL* hidden) = 0;                 // 36
  virtual HRESULT STDMETHODCALLTYPE put_Hidden(VARIANT_BOOL hidden) = 0;                  // 37
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;                                         // 38
  virtual HRESULT STDMETHODCALLTYPE LinkToListTemplate(IDispatch* list, VARIANT* level) = 0;  // 39
  virtual HRESULT STDMETHODCALLTYPE get_LinkStyle(VARIANT* link) = 0;                     // 40
  virtual HRESULT STDMETHODCALLTYPE put_LinkStyle(VARIANT* link) = 0;                     // 41
  virtual HRESULT STDMETHODCALLTYPE get_NoSpaceBetweenParagraphsOfSameStyle(VARIANT_BOOL* value) = 0;  // 42
  virtual HRESULT STDMETHODCALLTYPE put_NoSpaceBetweenParagraphsOfSameStyle(VARIANT_BOOL value) = 0;   // 43
  virtual HRESULT STDMETHODCALLTYPE Duplicate(Style** copy) = 0;                          // 44
  // Not in the type library: drops the style; later calls see a detached object.
  virtual HRESULT STDMETHODCALLTYPE DetachApiStyle() = 0;                                 // 45

 protected:
  ~Style() = default;
};

// The Styles collection of a document.
inline constexpr IID IID_Styles = {0x0002092D, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
struct Styles : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;             // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                          // 17
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT* index, Style** style) = 0;             // 18
  virtual HRESULT STDMETHODCALLTYPE Add(BSTR name, VARIANT* type, Style** style) = 0;    // 19
  virtual HRESULT STDMETHODCALLTYPE get_InUseCount(LONG* count) = 0;                     // 20

 protected:
  ~Styles() = default;
};

// A Style object's one-line sample of its style: the name in the style's font.
inline constexpr IID IID_IQVynStyle = {0x8C474592, 0x834C, 0x4BD6, {0x94, 0x74, 0x42, 0xD3, 0x2F, 0xF3, 0x84, 0x56}};
struct IQVynStyle : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DrawStyleSample(HDC dc, LONG x, LONG y, LONG width, LONG height) = 0;  // 3

 protected:
  ~IQVynStyle() = default;
};

// VynBuiltinStyle: the style id of a constant v is -v - 1.
inline constexpr LONG
    vynStyleNormal = -1, vynStyleEnvelopeAddress = -37, vynStyleEnvelopeReturn = -38, vynStyleBodyText 
    = -67, vynStyleHeading1 = -2, vynStyleHeading2 = -3, vynStyleHeading3 = -4, vynStyleHeading4 = -5, 
    vynStyleHeading5 = -6, vynStyleHeading6 = -7, vynStyleHeading7 = -8, vynStyleHeading8 = -9, 
    vynStyleHeading9 = -10, vynStyleIndex1 = -11, vynStyleIndex2 = -12, vynStyleIndex3 = -13, 
    vynStyleIndex4 = -14, vynStyleIndex5 = -15, vynStyleIndex6 = -16, vynStyleIndex7 = -17, 
    vynStyleIndex8 = -18, vynStyleIndex9 = -19, vynStyleTOC1 = -20, vynStyleTOC2 = -21, vynStyleTOC3 = 
    -22, vynStyleTOC4 = -23, vynStyleTOC5 = -24, vynStyleTOC6 = -25, vynStyleTOC7 = -26, vynStyleTOC8 = 
    -27, vynStyleTOC9 = -28, vynStyleNormalIndent = -29, vynStyleFootnoteText = -30, 
    vynStyleCommentText = -31, vynStyleHeader = -32, vynStyleFooter = -33, vynStyleIndexHeading = -34, 
    vynStyleCaption = -35, vynStyleTableOfFigures = -36, vynStyleFootnoteReference = -39, 
    vynStyleCommentReference = -40, vynStyleLineNumber = -41, vynStylePageNumber = -42, 
    vynStyleEndnoteReference = -43, vynStyleEndnoteText = -44, vynStyleTableOfAuthorities = -45, 
    vynStyleMacroText = -46, vynStyleTOAHeading = -47, vynStyleList = -48, vynStyleListBullet = -49, 
    vynStyleListNumber = -50, vynStyleList2 = -51, vynStyleList3 = -52, vynStyleList4 = -53, 
    vynStyleList5 = -54, vynStyleListBullet2 = -55, vynStyleListBullet3 = -56, vynStyleListBullet4 = 
    -57, vynStyleListBullet5 = -58, vynStyleListNumber2 = -59, vynStyleListNumber3 = -60, 
    vynStyleListNumber4 = -61, vynStyleListNumber5 = -62, vynStyleTitle = -63, vynStyleClosing = -64, 
    vynStyleSignature = -65, vynStyleDefaultParagraphFont = -66, vynStyleBodyTextIndent = -68, 
    vynStyleListContinue = -69, vynStyleListContinue2 = -70, vynStyleListContinue3 = -71, 
    vynStyleListContinue4 = -72, vynStyleListContinue5 = -73, vynStyleMessageHeader = -74, 
    vynStyleSubtitle = -75, vynStyleSalutation = -76, vynStyleDate = -77, vynStyleBodyTextFirstIndent = 
    -78, vynStyleBodyTextFirstIndent2 = -79, vynStyleNoteHeading = -80, vynStyleBodyText2 = -81, 
    vynStyleBodyText3 = -82, vynStyleBodyTextIndent2 = -83, vynStyleBodyTextIndent3 = -84, 
    vynStyleBlockQuotation = -85, vynStyleHyperlink = -86, vynStyleHyperlinkFollowed = -87, 
    vynStyleStrong = -88, vynStyleEmphasis = -89, vynStyleNavPane = -90, vynStylePlainText = -91, 
    vynStyleHtmlNormal = -95, vynStyleHtmlAcronym = -96, vynStyleHtmlAddress = -97, vynStyleHtmlCite = 
    -98, vynStyleHtmlCode = -99, vynStyleHtmlDfn = -100, vynStyleHtmlKbd = -101, vynStyleHtmlPre = 
    -102, vynStyleHtmlSamp = -103, vynStyleHtmlTt = -104, vynStyleHtmlVar = -105, vynStyleNormalTable = 
    -106;

namespace vyn {

// A Style object over a free-standing style (made by Duplicate); a
// paragraph style must have its linked character style (E_INVALIDARG).
HRESULT CreateApiDissociativeStyle(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                                   IUnknown* style, IDispatch** out);
// The document's Styles collection over its style sheet.
HRESULT CreateApiStyles(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, Styles** out);

}  // namespace vyn
