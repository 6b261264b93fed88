#pragma once

// Text ranges of the word processor: the internal range interface through
// which every word-processor library reads and edits document text by
// position, the class-name cast that recognises the core's own objects, the
// automation Range and the creators of the core's range objects.

#include "office/disp_obj.h"
#include "platform/base/export.h"
#include "writer/core.h"
#include "writer/formatting.h"

inline constexpr IID IID_IQVynRange = {0xCAF42262, 0xDD55, 0x4093, {0xBE, 0x55, 0x9C, 0x0B, 0x36, 0x9A, 0x74, 0xFA}};
inline constexpr IID IID_Range = {0x0002095E, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID__Document = {0x0002096B, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

// The class-name cast answers at the same interface id as the class-name
// lookup of the formatting objects and is that interface: one id, one layout.
using IQClassCast = IQClassNameLookup;
inline constexpr IID IID_IQClassCast = IID_IQClassNameLookup;

// Paragraph attributes the ranges read.
inline constexpr DWORD VYN_PAP_TABLE_MARK = 0xE0000006;  // 1 table paragraph, 2 end of a table row, 3 text frames
inline constexpr DWORD VYN_PAP_CONTAINER = 0xE0000007;   // 0x20000-0x2FFFF: inside a table
inline constexpr DWORD VYN_PAP_LIST = 0xE0000024;        // the paragraph's list, 0 when none
inline constexpr DWORD VYN_PAP_END_OF_ROW = 2;
// Character attribute: a run of one special character.
inline constexpr DWORD VYN_CHP_SPECIAL = 0xE0000007;

// The document's span adjusters: the chain that the tables, notes, fields
// and drawing-object components register with the document object, which
// answers this interface.
inline constexpr IID IID_IQVynSpanAdjuster = {0xFEBFF633, 0xD19D, 0x4F7F, {0x80, 0x90, 0x10, 0x5D, 0x33, 0xCD, 0x97, 0x69}};
struct IQVynSpanAdjuster : IUnknown {
  // Passes span through every adjuster; 1 when one of them changed it.
  virtual HRESULT STDMETHODCALLTYPE AdjustSpan(const TxSpan* span, TxSpan* adjusted, LONG flag) = 0;  // slot 3
  // The first non-zero answer of the adjusters for a span about to be
  // deleted (which they may change): 0 delete, 1 or E_ACCESSDENIED select
  // the span instead, else a failure.
  virtual HRESULT STDMETHODCALLTYPE CheckDelete(TxSpan* span) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE AddAdjuster(IUnknown* adjuster) = 0;  // slot 5

 protected:
  ~IQVynSpanAdjuster() = default;
};

// The spans that formatting applied through several ranges has written
// already. Spans are closed intervals [start, start + length]; two that
// only touch end to end meet when the left one is empty.
inline constexpr IID IID_IQSpanSet = {0xDF7F98C6, 0x7201, 0x40FC, {0xA1, 0x39, 0x5A, 0x1C, 0xAB, 0x86, 0xF5, 0xE8}};
struct IQSpanSet : IUnknown {
  // S_FALSE (nothing stored) when the span meets a stored one; else stores
  // it and answers S_OK.
  virtual HRESULT STDMETHODCALLTYPE AddSpan(LONG start, LONG length) = 0;  // slot 3

 protected:
  ~IQSpanSet() = default;
};

// Two positions (active end and anchor) in one story of a document that
// follow every edit of the text.
struct IQVynRange : IUnknown {
  // The active end; *anchor (when given) the anchor.
  virtual LONG STDMETHODCALLTYPE GetEnds(LONG* anchor) = 0;  // slot 3
  // extend: moves the active end inside the story span (S_FALSE outside);
  // else collapses at pos and finds the story (S_FALSE in no story).
  virtual HRESULT STDMETHODCALLTYPE SetEnd(LONG pos, BOOL extend) = 0;  // slot 4
  virtual LONG STDMETHODCALLTYPE GetStoryIndex() = 0;                   // slot 5
  virtual HRESULT STDMETHODCALLTYPE ReplaceText(const WCHAR* text, LONG count, QAttrBag* chpx) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE ReplaceWithMark(WCHAR ch, QAttrBag* chpx, QAttrBag* papx) = 0;   // slot 7
  virtual HRESULT STDMETHODCALLTYPE ReplaceWithChar(WCHAR ch, QAttrBag* chpx) = 0;                   // slot 8
  virtual HRESULT STDMETHODCALLTYPE DeleteText() = 0;                                                // slot 9
  virtual HRESULT STDMETHODCALLTYPE ApplyCharAttributes(QAttrBag* bag, LONG flags) = 0;              // slot 10
  virtual HRESULT STDMETHODCALLTYPE ApplyParaAttributes(QAttrBag* bag, LONG flags) = 0;              // slot 11
  virtual HRESULT STDMETHODCALLTYPE ReadText(WCHAR* buffer, LONG count, LONG* read) = 0;             // slot 12
  // count 0 reports the number of runs (paragraphs) in *got.
  virtual HRESULT STDMETHODCALLTYPE GetCharAttributes(LONG count, QAttrBag** bags, LONG* got) = 0;  // slot 13
  virtual HRESULT STDMETHODCALLTYPE GetParaAttributes(LONG count, QAttrBag** bags, LONG* got) = 0;  // slot 14
  // A reader (IQTextReader) over the range, or for a collapsed range with
  // atInsertion over the character that formats the insertion point.
  virtual HRESULT STDMETHODCALLTYPE GetRunEnumerator(IUnknown** reader, BOOL atInsertion) = 0;  // slot 15
  virtual HRESULT STDMETHODCALLTYPE Clone(IQVynRange** range) = 0;                              // slot 16
  virtual BOOL STDMETHODCALLTYPE IsParagraphStart(LONG pos) = 0;                                // slot 17
  virtual LONG STDMETHODCALLTYPE SkipForward(LONG* pos) = 0;                                    // slot 18
  virtual LONG STDMETHODCALLTYPE SkipBackward(LONG* pos) = 0;                                   // slot 19

 protected:
  ~IQVynRange() = default;
};

// The automation Range of the word processor's type library. Object-typed
// parameters are IDispatch; the class behind them is recognised by its cast.
struct Range : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) = 0;                             // 16
  virtual HRESULT STDMETHODCALLTYPE put_Text(BSTR text) = 0;                              // 17
  virtual HRESULT STDMETHODCALLTYPE get_FormattedText(IDispatch** range) = 0;             // 18
  virtual HRESULT STDMETHODCALLTYPE put_FormattedText(IDispatch* range) = 0;              // 19
  virtual HRESULT STDMETHODCALLTYPE get_Start(LONG* start) = 0;                           // 20
  virtual HRESULT STDMETHODCALLTYPE get_End(LONG* end) = 0;                               // 21
  virtual HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) = 0;                       // 22
  virtual HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) = 0;                        // 23
  virtual HRESULT STDMETHODCALLTYPE get_Duplicate(IDispatch** range) = 0;                 // 24
  virtual HRESULT STDMETHODCALLTYPE get_StoryType(LONG* type) = 0;                        // 25
  virtual HRESULT STDMETHODCALLTYPE get_Tables(IDispatch** tables) = 0;                   // 26
  virtual HRESULT STDMETHODCALLTYPE get_Footnotes(IDispatch** notes) = 0;                 // 27
  virtual HRESULT STDMETHODCALLTYPE get_Endnotes(IDispatch** notes) = 0;                  // 28
  virtual HRESULT STDMETHODCALLTYPE get_Comments(IDispatch** comments) = 0;               // 29
  virtual HRESULT STDMETHODCALLTYPE get_Cells(IDispatch** cells) = 0;                     // 30
  virtual HRESULT STDMETHODCALLTYPE get_Sections(IDispatch** sections) = 0;               // 31
  virtual HRESULT STDMETHODCALLTYPE get_Borders(IDispatch** borders) = 0;                 // 32
  virtual HRESULT STDMETHODCALLTYPE put_Borders(IDispatch* borders) = 0;                  // 33
  virtual HRESULT STDMETHODCALLTYPE get_Paragraphs(IDispatch** paragraphs) = 0;           // 34
  virtual HRESULT STDMETHODCALLTYPE get_Fields(IDispatch** fields) = 0;                   // 35
  virtual HRESULT STDMETHODCALLTYPE get_Frames(IDispatch** frames) = 0;                   // 36
  virtual HRESULT STDMETHODCALLTYPE get_ParagraphFormat(IDispatch** format) = 0;          // 37
  virtual HRESULT STDMETHODCALLTYPE put_ParagraphFormat(IDispatch* format) = 0;           // 38
  virtual HRESULT STDMETHODCALLTYPE get_ListFormat(IDispatch** format) = 0;               // 39
  virtual HRESULT STDMETHODCALLTYPE get_Bookmarks(IDispatch** bookmarks) = 0;             // 40
  virtual HRESULT STDMETHODCALLTYPE get_Bold(LONG* value) = 0;                            // 41
  virtual HRESULT STDMETHODCALLTYPE put_Bold(LONG value) = 0;                             // 42
  virtual HRESULT STDMETHODCALLTYPE get_Italic(LONG* value) = 0;                          // 43
  virtual HRESULT STDMETHODCALLTYPE put_Italic(LONG value) = 0;                           // 44
  virtual HRESULT STDMETHODCALLTYPE get_Underline(LONG* value) = 0;                       // 45
  virtual HRESULT STDMETHODCALLTYPE put_Underline(LONG value) = 0;                        // 46
  virtual HRESULT STDMETHODCALLTYPE get_EmphasisMark(LONG* value) = 0;                    // 47
  virtual HRESULT STDMETHODCALLTYPE put_EmphasisMark(LONG value) = 0;                     // 48
  virtual HRESULT STDMETHODCALLTYPE get_Style(VARIANT* style) = 0;                        // 49
  virtual HRESULT STDMETHODCALLTYPE put_Style(VARIANT style) = 0;                         // 50
  virtual HRESULT STDMETHODCALLTYPE get_StoryLength(LONG* length) = 0;                    // 51
  virtual HRESULT STDMETHODCALLTYPE get_Hyperlinks(IDispatch** links) = 0;                // 52
  virtual HRESULT STDMETHODCALLTYPE get_ListParagraphs(IDispatch** paragraphs) = 0;       // 53
  virtual HRESULT STDMETHODCALLTYPE get_HighlightColor(LONG* color) = 0;                  // 54
  virtual HRESULT STDMETHODCALLTYPE put_HighlightColor(LONG color) = 0;                   // 55
  virtual HRESULT STDMETHODCALLTYPE get_Columns(IDispatch** columns) = 0;                 // 56
  virtual HRESULT STDMETHODCALLTYPE get_Rows(IDispatch** rows) = 0;                       // 57
  virtual HRESULT STDMETHODCALLTYPE get_BookmarkID(LONG* id) = 0;                         // 58
  virtual HRESULT STDMETHODCALLTYPE get_PreviousBookmarkID(LONG* id) = 0;                 // 59
  virtual HRESULT STDMETHODCALLTYPE get_PageSetup(IDispatch** setup) = 0;                 // 60
  virtual HRESULT STDMETHODCALLTYPE put_PageSetup(IDispatch* setup) = 0;                  // 61
  virtual HRESULT STDMETHODCALLTYPE get_ShapeRange(IDispatch** shapes) = 0;               // 62
  virtual HRESULT STDMETHODCALLTYPE get_Case(LONG* value) = 0;                            // 63
  virtual HRESULT STDMETHODCALLTYPE put_Case(LONG value) = 0;                             // 64
  virtual HRESULT STDMETHODCALLTYPE get_Orientation(LONG* value) = 0;                     // 65
  virtual HRESULT STDMETHODCALLTYPE put_Orientation(LONG value) = 0;                      // 66
  virtual HRESULT STDMETHODCALLTYPE get_InlineShapes(IDispatch** shapes) = 0;             // 67
  virtual HRESULT STDMETHODCALLTYPE get_NextStoryRange(IDispatch** range) = 0;            // 68
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;                                         // 69
  virtual HRESULT STDMETHODCALLTYPE SetRange(LONG start, LONG end) = 0;                   // 70
  virtual HRESULT STDMETHODCALLTYPE Collapse(LONG direction) = 0;                      // 71
  virtual HRESULT STDMETHODCALLTYPE InsertBefore(BSTR text) = 0;                          // 72
  virtual HRESULT STDMETHODCALLTYPE InsertAfter(BSTR text) = 0;                           // 73
  virtual HRESULT STDMETHODCALLTYPE Next(LONG unit, LONG count, IDispatch** range) = 0;      // 74
  virtual HRESULT STDMETHODCALLTYPE Previous(LONG unit, LONG count, IDispatch** range) = 0;  // 75
  virtual HRESULT STDMETHODCALLTYPE StartOf(LONG unit, LONG extend, LONG* moved) = 0;        // 76
  virtual HRESULT STDMETHODCALLTYPE EndOf(LONG unit, LONG extend, LONG* moved) = 0;          // 77
  virtual HRESULT STDMETHODCALLTYPE Move(LONG unit, LONG count, LONG* moved) = 0;            // 78
  virtual HRESULT STDMETHODCALLTYPE MoveStart(LONG unit, LONG count, LONG* moved) = 0;       // 79
  virtual HRESULT STDMETHODCALLTYPE MoveEnd(LONG unit, LONG count, LONG* moved) = 0;         // 80
  virtual HRESULT STDMETHODCALLTYPE Cut() = 0;                                                     // 81
  virtual HRESULT STDMETHODCALLTYPE Copy() = 0;                                                    // 82
  virtual HRESULT STDMETHODCALLTYPE Paste() = 0;                                                   // 83
  virtual HRESULT STDMETHODCALLTYPE InsertBreak(LONG type) = 0;                                 // 84
  virtual HRESULT STDMETHODCALLTYPE InStory(IDispatch* range, VARIANT_BOOL* result) = 0;          // 85
  virtual HRESULT STDMETHODCALLTYPE InRange(IDispatch* range, VARIANT_BOOL* result) = 0;          // 86
  virtual HRESULT STDMETHODCALLTYPE Delete(LONG unit, LONG count, LONG* deleted) = 0;        // 87
  virtual HRESULT STDMETHODCALLTYPE WholeStory() = 0;                                              // 88
  virtual HRESULT STDMETHODCALLTYPE Expand(LONG unit, LONG* moved) = 0;                         // 89
  virtual HRESULT STDMETHODCALLTYPE InsertParagraph() = 0;                                         // 90
  virtual HRESULT STDMETHODCALLTYPE InsertParagraphAfter() = 0;                                    // 91
  virtual HRESULT STDMETHODCALLTYPE InsertSymbol(LONG character, VARIANT font, VARIANT unicode,
                                                 VARIANT bias) = 0;                                // 92
  virtual HRESULT STDMETHODCALLTYPE IsEqual(IDispatch* range, VARIANT_BOOL* result) = 0;          // 93
  virtual HRESULT STDMETHODCALLTYPE GoTo(VARIANT what, VARIANT which, VARIANT count, VARIANT name,
                                         IDispatch** range) = 0;                                   // 94
  virtual HRESULT STDMETHODCALLTYPE GoToNext(LONG what, IDispatch** range) = 0;                    // 95
  virtual HRESULT STDMETHODCALLTYPE GoToPrevious(LONG what, IDispatch** range) = 0;                // 96
  virtual HRESULT STDMETHODCALLTYPE InsertParagraphBefore() = 0;                                   // 97
  virtual HRESULT STDMETHODCALLTYPE InsertDateTime(VARIANT format, VARIANT asField, VARIANT fullWidth,
                                                   VARIANT language, VARIANT calendar) = 0;        // 98
  virtual HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) = 0;                        // 99
  virtual HRESULT STDMETHODCALLTYPE get_FootnoteOptions(IDispatch** options) = 0;                  // 100
  virtual HRESULT STDMETHODCALLTYPE get_EndnoteOptions(IDispatch** options) = 0;                   // 101
  virtual HRESULT STDMETHODCALLTYPE InsertCaption(VARIANT label, VARIANT title, VARIANT titleAutoText,
                                                  VARIANT position, VARIANT excludeLabel) = 0;     // 102
  virtual HRESULT STDMETHODCALLTYPE ModifyEnclosure(VARIANT style, VARIANT symbol, VARIANT text) = 0;  // 103
  virtual HRESULT STDMETHODCALLTYPE PhoneticGuide(BSTR text, VARIANT alignment, VARIANT raise, VARIANT fontSize,
                                                  VARIANT fontName) = 0;                           // 104
  virtual HRESULT STDMETHODCALLTYPE get_CombineCharacters(VARIANT_BOOL* value) = 0;                // 105
  virtual HRESULT STDMETHODCALLTYPE put_CombineCharacters(VARIANT_BOOL value) = 0;                 // 106
  virtual HRESULT STDMETHODCALLTYPE get_DropCap(IDispatch** dropCap) = 0;                          // 107
  virtual HRESULT STDMETHODCALLTYPE EnableDropCap(VARIANT position, VARIANT fontName, VARIANT lines,
                                                  VARIANT distance) = 0;                           // 108
  virtual HRESULT STDMETHODCALLTYPE get_SymbolFontName(BSTR* name) = 0;                            // 109
  virtual HRESULT STDMETHODCALLTYPE get_Symbol(LONG* character) = 0;                               // 110
  virtual HRESULT STDMETHODCALLTYPE get_WordStat(IDispatch** statistics) = 0;                      // 111
  // Range-class operations after the dispinterface.
  virtual HRESULT STDMETHODCALLTYPE GetUnitSpan(LONG pos, LONG unit, LONG* start, LONG* end) = 0;  // 112
  virtual LONG STDMETHODCALLTYPE MoveByUnits(LONG pos, LONG unit, LONG* count, LONG arg) = 0;      // 113
  virtual IDispatch* STDMETHODCALLTYPE GetSectionStartRange() = 0;                                 // 114

 protected:
  ~Range() = default;
};

// A free-standing text range collapsed at position (reserved: callers pass
// 1). A position in no story answers S_FALSE and still hands the range out,
// at position 0 in story 8. Insertions at its start do not enlarge it; a
// collapsed range ends behind text inserted at its position.
QZ_EXPORT HRESULT _TxCreateTextSelection(IQVynDocument* document, LONG position, LONG reserved, IQVynRange** range);

namespace vyn {

// The object's implementation when it answers the class name through its
// IQClassCast face, else null (also for a null object).
void* CastObject(IUnknown* object, const OLECHAR* className);

// A Range over [start, end) of the document's text; an end outside the
// start's story leaves it collapsed at start.
HRESULT CreateApiRange(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, LONG start,
                       LONG end, Range** range);

// A new empty span set with one reference.
HRESULT CreateSpanSet(IQSpanSet** set);

// Creators of the formatting objects bound to a range's attribute sources.
HRESULT CreateApiFont(IDispatch** font, IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                      IQAttrSource* source);
HRESULT CreateApiParagraphFormat(IQVynApplication* owner, IDispatch* parent, IQVynApplication* application,
                                 IQVynDocument* document, LONG start, IQAttrSource* source, IDispatch** format);
HRESULT CreateApiPageSetup(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                           IQAttrSource* source, IDispatch** setup);
HRESULT CreateApiStyle(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IUnknown* style,
                       IDispatch** out);
HRESULT CreateApiListFormat(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                            IDispatch* range, IDispatch** format);
HRESULT CreateApiListParagraphs(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                                LONG count, IDispatch* const* ranges, IDispatch** paragraphs);

}  // namespace vyn

// ---- The selection object, as the interface logic reads it ----
//
// The view's Selection object answers IQVynSelection (and IQSelection, the
// same face) beside its automation Selection; its set of range lists holds
// what is selected. Slots are counted from QueryInterface (slot 0).

// {6484F0CB-8739-40E0-84D3-31B377B9E120}
inline constexpr IID IID_IQVynSelection = {
    0x6484F0CB, 0x8739, 0x40E0, {0x84, 0xD3, 0x31, 0xB3, 0x77, 0xB9, 0xE1, 0x20}};
// {81C93BB8-848D-4B4A-8A88-3E1CB9743879}
inline constexpr IID IID_IQSelection = {0x81C93BB8, 0x848D, 0x4B4A, {0x8A, 0x88, 0x3E, 0x1C, 0xB9, 0x74, 0x38, 0x79}};
// {78C6EFD8-AD40-4D24-BF64-6919F5094288}: range lists and range-list sets.
inline constexpr IID IID_IQTextRangeGroup = {
    0x78C6EFD8, 0xAD40, 0x4D24, {0xBF, 0x64, 0x69, 0x19, 0xF5, 0x09, 0x42, 0x88}};

// Selection kinds (GetSelectionMode): the family in the high 16 bits.
inline constexpr DWORD VYN_SELECTION_FAMILY_SHAPES = 0x0001;
inline constexpr DWORD VYN_SELECTION_FAMILY_TEXT = 0x0003;

// One list of ranges that together form one selection (a table selection
// holds one range per row).
struct IQTextSelectionList;
namespace vyn {
class QSpanList;
}

// The caret's place on the pages: the page's layout key, the active end's
// position, the locator's line word and the box flag (4096 or 8192).
struct QCaretLocation {
  LONG pageKey;
  LONG position;
  LONG lineWord;
  LONG flags;
};

// The selection's lists, all in one story; the first is the current one.
struct IQTextSelectionSet : IUnknown {
  virtual LONG STDMETHODCALLTYPE GetCount() = 0;                                             // slot 3
  virtual IQTextSelectionList* STDMETHODCALLTYPE FindList(LONG position) = 0;                // slot 4
  virtual IQTextSelectionList* STDMETHODCALLTYPE GetFirst() = 0;                             // slot 5
  virtual HRESULT STDMETHODCALLTYPE MakeFirst(IQTextSelectionList* list) = 0;                // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetAt(LONG index, IQTextSelectionList** list) = 0;       // slot 7
  virtual HRESULT STDMETHODCALLTYPE Add(IQTextSelectionList* list) = 0;                      // slot 8
  virtual HRESULT STDMETHODCALLTYPE Remove(IQTextSelectionList* list) = 0;                   // slot 9
  virtual HRESULT STDMETHODCALLTYPE RemoveAt(LONG index) = 0;                                // slot 10
  virtual HRESULT STDMETHODCALLTYPE CreateList(LONG position, IQTextSelectionList** list) = 0;  // slot 11
  virtual IQAttrSource* STDMETHODCALLTYPE GetCharacterSource() = 0;                          // slot 12
  virtual IQAttrSource* STDMETHODCALLTYPE GetParagraphSource() = 0;                          // slot 13
  virtual IQAttrSource* STDMETHODCALLTYPE GetSectionSource() = 0;                            // slot 14

 protected:
  ~IQTextSelectionSet() = default;
};

struct IQVynSelection : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                                  // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** application) = 0;             // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetShell(IUnknown** shell) = 0;                   // slot 5
  virtual HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** application) = 0;  // slot 6
  // The automation Selection with a reference.
  virtual HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** selection) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) = 0;         // slots 8 to 11
  virtual HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) = 0;
  // The selection kind: family in the high 16 bits, kind in the low.
  virtual HRESULT STDMETHODCALLTYPE GetSelectionMode(DWORD* mode) = 0;                // slot 12
  virtual HRESULT STDMETHODCALLTYPE LeaveDrawingSelection() = 0;                      // slot 13
  virtual HRESULT STDMETHODCALLTYPE GetSelectedShapes(IDispatch** shapes) = 0;        // slot 14
  virtual HRESULT STDMETHODCALLTYPE QueryDrawingSelection(IUnknown** selection) = 0;  // slot 15
  virtual HRESULT STDMETHODCALLTYPE HasDrawingSelection(VARIANT_BOOL* has) = 0;       // slot 16
  // The set of range lists with a reference.
  virtual HRESULT STDMETHODCALLTYPE GetSelectionSet(IQTextSelectionSet** set) = 0;     // slot 17
  virtual LONG STDMETHODCALLTYPE GetCaretPage() = 0;                                    // slot 18
  virtual HRESULT STDMETHODCALLTYPE SetCaretPageKey(LONG key) = 0;                      // slot 19
  virtual HRESULT STDMETHODCALLTYPE GetCaretLocation(QCaretLocation* location) = 0;     // slot 20
  virtual HRESULT STDMETHODCALLTYPE SetCaretLocation(const QCaretLocation* location) = 0;  // slot 21
  virtual HRESULT STDMETHODCALLTYPE BeginDrag(IUnknown* target) = 0;                    // slot 22
  virtual HRESULT STDMETHODCALLTYPE EndDrag(BOOL move) = 0;                             // slot 23
  virtual HRESULT STDMETHODCALLTYPE Drop(LONG position, BOOL atEnd, IUnknown* data) = 0;  // slot 24
  virtual HRESULT STDMETHODCALLTYPE SetSelectionMode(DWORD mode) = 0;                   // slot 25
  virtual HRESULT STDMETHODCALLTYPE GetSpanList(LONG key, vyn::QSpanList** list) = 0;   // slot 26

 protected:
  ~IQVynSelection() = default;
};

// ---- Selection range lists ----
//
// The ranges of one selection, in list order. Ranges are the selection's
// automation ranges (class "QVynSelectionRange"); positions are character
// positions. Slots are counted from QueryInterface (slot 0).
struct IQTextSelectionList : IUnknown {
  virtual LONG STDMETHODCALLTYPE GetCount() = 0;  // slot 3
  // Without a reference; null for a bad index.
  virtual Range* STDMETHODCALLTYPE GetAt(LONG index) = 0;  // slot 4
  // A new range in front of the first range holding start (ends included),
  // else last; replaceAll: SetSingle.
  virtual HRESULT STDMETHODCALLTYPE AddAt(LONG start, LONG end, BOOL replaceAll) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE AddRange(IDispatch* range, BOOL clear) = 0;       // slot 6
  // Keeps the first range only and sets it; E_ACCESSDENIED without one.
  virtual HRESULT STDMETHODCALLTYPE SetSingle(LONG start, LONG end) = 0;  // slot 7
  // 0x7FFFFFFF and 0 for an empty list.
  virtual LONG STDMETHODCALLTYPE GetStart() = 0;                     // slot 8
  virtual LONG STDMETHODCALLTYPE GetEnd() = 0;                       // slot 9
  virtual Range* STDMETHODCALLTYPE GetFirst() = 0;                   // slot 10
  virtual BOOL STDMETHODCALLTYPE GetStartIsActive() = 0;             // slot 11
  virtual HRESULT STDMETHODCALLTYPE SetStartIsActive(BOOL value) = 0;  // slot 12
  // Touching ranges meet only when the left one is an insertion point.
  virtual BOOL STDMETHODCALLTYPE Intersects(IQTextSelectionList* other) = 0;  // slot 13
  virtual HRESULT STDMETHODCALLTYPE GetText(BSTR* text) = 0;                   // slot 14
  virtual HRESULT STDMETHODCALLTYPE PutText(BSTR text) = 0;                    // slot 15
  virtual HRESULT STDMETHODCALLTYPE GetUnionRange(Range** range) = 0;          // slot 16
  virtual HRESULT STDMETHODCALLTYPE SetRange(IDispatch* range) = 0;            // slot 17
  virtual IQAttrSource* STDMETHODCALLTYPE GetCharacterSource() = 0;            // slot 18
  virtual IQAttrSource* STDMETHODCALLTYPE GetParagraphSource() = 0;            // slot 19
  virtual IQAttrSource* STDMETHODCALLTYPE GetSectionSource() = 0;              // slot 20
  virtual HRESULT STDMETHODCALLTYPE Remove(IDispatch* range) = 0;              // slot 21

 protected:
  ~IQTextSelectionList() = default;
};

// Selection kinds of a text selection (the low 16 bits of the mode word).
inline constexpr DWORD VYN_SELECTION_KIND_NONE = 0;
inline constexpr DWORD VYN_SELECTION_WHOLE_TABLE = 0x30100;
inline constexpr DWORD VYN_SELECTION_PART_OF_TABLE = 0x30101;
inline constexpr DWORD VYN_SELECTION_TO_ROW_END = 0x30102;
inline constexpr DWORD VYN_SELECTION_ROWS_WITH_GAPS = 0x30103;
inline constexpr DWORD VYN_SELECTION_IN_TABLE_TEXT = 0x30106;
inline constexpr DWORD VYN_SELECTION_TEXT = 0x30200;
inline constexpr DWORD VYN_SELECTION_CARET_IN_TABLE = 0x31104;
inline constexpr DWORD VYN_SELECTION_CARET_AT_ROW_END = 0x31105;
inline constexpr DWORD VYN_SELECTION_CARET = 0x31200;

// ---- Word statistics ----
//
// The counts of a range, a selection or a document, measured when asked.

// {000219A6-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_WordStat = {0x000219A6, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// The document's option: counts include the text of footnotes and endnotes.
inline constexpr DWORD VYN_DOC_INCLUDE_NOTES = 0xE0020015;

struct WordStat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_WordCount(LONG* count) = 0;                                // 16
  virtual HRESULT STDMETHODCALLTYPE CharacterCount(VARIANT_BOOL includeSpace, LONG* count) = 0;    // 17
  virtual HRESULT STDMETHODCALLTYPE get_ParagraphCount(LONG* count) = 0;                           // 18
  virtual HRESULT STDMETHODCALLTYPE get_LineCount(LONG* count) = 0;                                // 19
  virtual HRESULT STDMETHODCALLTYPE Phrase(VARIANT_BOOL asiaPhrase, LONG* count) = 0;              // 20
  virtual HRESULT STDMETHODCALLTYPE put_IncludeNotes(VARIANT_BOOL include) = 0;                    // 21
  virtual HRESULT STDMETHODCALLTYPE get_IncludeNotes(VARIANT_BOOL* include) = 0;                   // 22
  virtual HRESULT STDMETHODCALLTYPE get_PageCount(LONG* count) = 0;                                // 23

 protected:
  ~WordStat() = default;
};
