#pragma once

// The word processor's Selection: the automation Selection of a view, the
// caption helper beside it, the document's transfer service that the
// Selection's clipboard, format painting and drag and drop go through, and
// the creator that a view calls once in its initialisation.

#include "writer/components.h"
#include "writer/ranges.h"

// {00020975-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_Selection = {0x00020975, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {654DD6E6-614E-42F8-ACB1-D0DE68698039}
inline constexpr IID IID_IQCaptionHelper = {
    0x654DD6E6, 0x614E, 0x42F8, {0xAC, 0xB1, 0xD0, 0xDE, 0x68, 0x69, 0x80, 0x39}};

// Option of the application: typing replaces the selected text.
inline constexpr DWORD VYN_OPTION_REPLACE_SELECTION = 0xE001000B;

// The automation Selection. Members in the order of the interface's slots;
// object-typed parameters are IDispatch.
struct Selection : IQmxDispObj {
  // ---- Reading ----
  virtual HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Text(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FormattedText(IDispatch** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FormattedText(IDispatch* range) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Start(LONG* start) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_End(LONG* end) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StoryType(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Range(IDispatch** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StoryLength(LONG* length) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BookmarkID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PreviousBookmarkID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Hyperlinks(IDispatch** links) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PageSetup(IDispatch** setup) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PageSetup(IDispatch* setup) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Footnotes(IDispatch** notes) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Endnotes(IDispatch** notes) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Comments(IDispatch** comments) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Bookmarks(IDispatch** bookmarks) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Fields(IDispatch** fields) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Frames(IDispatch** frames) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FootnoteOptions(IDispatch** options) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndnoteOptions(IDispatch** options) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Sections(IDispatch** sections) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Paragraphs(IDispatch** paragraphs) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_InlineShapes(IDispatch** shapes) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ShapeRange(IDispatch** shapes) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Find(IDispatch** find) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WordStat(IDispatch** statistics) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HeaderFooter(IDispatch** item) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Information(LONG type, VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Information(LONG type, VARIANT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Flags(LONG* flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Flags(LONG flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Active(VARIANT_BOOL* active) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Active(VARIANT_BOOL active) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IPAtEndOfLine(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_IPAtEndOfLine(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExtendMode(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ExtendMode(VARIANT_BOOL value) = 0;
  // ---- Typing and editing ----
  virtual HRESULT STDMETHODCALLTYPE Delete(VARIANT unit, VARIANT count, LONG* deleted) = 0;
  virtual HRESULT STDMETHODCALLTYPE TypeText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE TypeParagraph() = 0;
  virtual HRESULT STDMETHODCALLTYPE TypeBackspace() = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertParagraph() = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertParagraphAfter() = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertParagraphBefore() = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertBefore(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertAfter(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertBreak(VARIANT type) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertSymbol(LONG character, VARIANT font, VARIANT unicode, VARIANT bias) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertDateTime(VARIANT format, VARIANT asField, VARIANT fullWidth,
                                                   VARIANT language, VARIANT calendar) = 0;
  virtual HRESULT STDMETHODCALLTYPE Cut() = 0;
  virtual HRESULT STDMETHODCALLTYPE Copy() = 0;
  virtual HRESULT STDMETHODCALLTYPE Paste() = 0;
  virtual HRESULT STDMETHODCALLTYPE PasteSpecial(VARIANT iconIndex, VARIANT link, VARIANT placement,
                                                 VARIANT displayAsIcon, VARIANT dataType, VARIANT iconFileName,
                                                 VARIANT iconLabel) = 0;
  virtual HRESULT STDMETHODCALLTYPE CopyFormat() = 0;
  virtual HRESULT STDMETHODCALLTYPE PasteFormat() = 0;
  virtual HRESULT STDMETHODCALLTYPE PasteAsNestedTable() = 0;
  virtual HRESULT STDMETHODCALLTYPE PasteAppendTable() = 0;
  virtual HRESULT STDMETHODCALLTYPE BoldRun() = 0;
  virtual HRESULT STDMETHODCALLTYPE ItalicRun() = 0;
  // ---- Movement ----
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRange(LONG start, LONG end) = 0;
  virtual HRESULT STDMETHODCALLTYPE Collapse(VARIANT direction) = 0;
  virtual HRESULT STDMETHODCALLTYPE Next(VARIANT unit, VARIANT count, IDispatch** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE Previous(VARIANT unit, VARIANT count, IDispatch** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE StartOf(VARIANT unit, VARIANT extend, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndOf(VARIANT unit, VARIANT extend, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE Move(VARIANT unit, VARIANT count, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveStart(VARIANT unit, VARIANT count, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveEnd(VARIANT unit, VARIANT count, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE Expand(VARIANT unit, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveLeft(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveRight(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveUp(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE MoveDown(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE HomeKey(VARIANT unit, VARIANT extend, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndKey(VARIANT unit, VARIANT extend, LONG* moved) = 0;
  virtual HRESULT STDMETHODCALLTYPE EscapeKey() = 0;
  virtual HRESULT STDMETHODCALLTYPE WholeStory() = 0;
  virtual HRESULT STDMETHODCALLTYPE GoTo(VARIANT what, VARIANT which, VARIANT count, VARIANT name,
                                         IDispatch** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE GoToNext(LONG what, IDispatch** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE GoToPrevious(LONG what, IDispatch** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE NextField(IDispatch** field) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StartIsActive(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StartIsActive(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE InStory(IDispatch* range, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE InRange(IDispatch* range, VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsEqual(IDispatch* range, VARIANT_BOOL* result) = 0;
  // ---- Formatting and lists ----
  virtual HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ParagraphFormat(IDispatch** format) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ParagraphFormat(IDispatch* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Style(VARIANT* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(VARIANT style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Borders(IDispatch** borders) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Borders(IDispatch* borders) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Orientation(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Orientation(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Case(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Case(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HighlightColor(LONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HighlightColor(LONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DropCap(IDispatch** dropCap) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableDropCap(VARIANT position, VARIANT fontName, VARIANT lines,
                                                  VARIANT distance) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearFormatting() = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyListTemplate(VARIANT listTemplate, VARIANT continuePrevious,
                                                      VARIANT applyTo, VARIANT behavior, VARIANT kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveNumbers(VARIANT numberType) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ListType(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ListTemplate(IDispatch** listTemplate) = 0;
  virtual HRESULT STDMETHODCALLTYPE CanContinuePreviousList(IDispatch* listTemplate, LONG* result) = 0;
  // ---- Tables, captions and text boxes ----
  virtual HRESULT STDMETHODCALLTYPE get_Tables(IDispatch** tables) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Rows(IDispatch** rows) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Columns(IDispatch** columns) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Cells(IDispatch** cells) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectRow() = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectColumn() = 0;
  virtual HRESULT STDMETHODCALLTYPE SplitTable() = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertRows(VARIANT count) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertRowsAbove(VARIANT count) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertRowsBelow(VARIANT count) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertColumns() = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertColumnsRight() = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertCells(VARIANT shiftCells) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertCaption(VARIANT label, VARIANT title, VARIANT titleAutoText,
                                                  VARIANT position, VARIANT excludeLabel) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateTextbox(VARIANT orientation) = 0;

 protected:
  ~Selection() = default;
};

// The caption face of the Selection: a sub-object whose QueryInterface
// answers only IUnknown and itself.
struct IQCaptionHelper : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE InsertSequenceField(BSTR label, LONG flag) = 0;  // slot 3

 protected:
  ~IQCaptionHelper() = default;
};

// ---- Selection: the document's transfer service ----
//
// What the Selection takes from the document for the clipboard, format
// painting and drag and drop, asked for as a document service. Until the
// document transfer is bound, a document answers E_NOINTERFACE for it and
// the Selection's clipboard members fail with that answer.

// {2C7A4E11-6B0D-4E8A-9F35-7D21C0B84A6E}
inline constexpr IID IID_IQVynDocTransfer = {
    0x2C7A4E11, 0x6B0D, 0x4E8A, {0x9F, 0x35, 0x7D, 0x21, 0xC0, 0xB8, 0x4A, 0x6E}};

struct IQVynDocTransfer : IUnknown {
  // Exports the spans (start, length each) to target, or to the clipboard
  // when target is null.
  virtual HRESULT STDMETHODCALLTYPE CopyToClipboard(const TxSpan* spans, LONG count, IUnknown* target) = 0;  // 3
  // Imports data (the clipboard's content when null) at position.
  virtual HRESULT STDMETHODCALLTYPE PasteFromClipboard(LONG position, IUnknown* data) = 0;  // slot 4
  // The copied character and paragraph formatting (either may be null).
  virtual HRESULT STDMETHODCALLTYPE SetCopiedFormat(QAttrBag* chp, QAttrBag* pap) = 0;   // slot 5
  // With a reference each; E_FAIL when nothing was copied.
  virtual HRESULT STDMETHODCALLTYPE GetCopiedFormat(QAttrBag** chp, QAttrBag** pap) = 0;  // slot 6
  // The text stream's mark flag.
  virtual BOOL STDMETHODCALLTYPE GetMarkFlag() = 0;  // slot 7

 protected:
  ~IQVynDocTransfer() = default;
};
