#pragma once

// The list-level objects of the word processor's object model: ListLevel,
// one numbering level of a list template, document list or gallery entry
// over a private copy of its ListLevelRecord; ListLevels, the collection of
// a template's levels; and the enumerations their members use.

#include "writer/core.h"
#include "writer/formatting.h"
#include "writer/lists.h"

struct IQCharUnitConverter;
struct IQStyle;
struct IQStyleSheet;
struct IQTextReader;

inline constexpr IID IID_ListLevel = {0x0002098D, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_ListLevels = {0x0002098E, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

// VynTrailingCharacter.
inline constexpr LONG vynTrailingTab = 0, vynTrailingSpace = 1, vynTrailingNone = 2;
// VynListLevelAlignment.
inline constexpr LONG vynListLevelAlignLeft = 0, vynListLevelAlignCenter = 1, vynListLevelAlignRight = 2;
// VynListNumberStyle values the tests and callers name.
inline constexpr LONG vynListNumberStyleArabic = 0, vynListNumberStyleKanji = 10, vynListNumberStyleKanjiDigit = 11,
                      vynListNumberStyleBullet = 23, vynListNumberStylePictureBullet = 249,
                      vynListNumberStyleLegal = 253, vynListNumberStyleLegalLZ = 254, vynListNumberStyleNone = 255;

struct ListLevel : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Index(LONG* index) = 0;                     // 16
  virtual HRESULT STDMETHODCALLTYPE get_NumberFormat(BSTR* format) = 0;             // 17
  virtual HRESULT STDMETHODCALLTYPE put_NumberFormat(BSTR format) = 0;              // 18
  virtual HRESULT STDMETHODCALLTYPE get_TrailingCharacter(LONG* trailing) = 0;      // 19
  virtual HRESULT STDMETHODCALLTYPE put_TrailingCharacter(LONG trailing) = 0;       // 20
  virtual HRESULT STDMETHODCALLTYPE get_NumberStyle(LONG* style) = 0;               // 21
  virtual HRESULT STDMETHODCALLTYPE put_NumberStyle(LONG style) = 0;                // 22
  virtual HRESULT STDMETHODCALLTYPE get_NumberPosition(FLOAT* points) = 0;          // 23
  virtual HRESULT STDMETHODCALLTYPE put_NumberPosition(FLOAT points) = 0;           // 24
  virtual HRESULT STDMETHODCALLTYPE get_Alignment(LONG* alignment) = 0;             // 25
  virtual HRESULT STDMETHODCALLTYPE put_Alignment(LONG alignment) = 0;              // 26
  virtual HRESULT STDMETHODCALLTYPE get_TextPosition(FLOAT* points) = 0;            // 27
  virtual HRESULT STDMETHODCALLTYPE put_TextPosition(FLOAT points) = 0;             // 28
  virtual HRESULT STDMETHODCALLTYPE get_TabPosition(FLOAT* points) = 0;             // 29
  virtual HRESULT STDMETHODCALLTYPE put_TabPosition(FLOAT points) = 0;              // 30
  virtual HRESULT STDMETHODCALLTYPE get_ResetOnHigherOld(VARIANT_BOOL* reset) = 0;  // 31
  virtual HRESULT STDMETHODCALLTYPE put_ResetOnHigherOld(VARIANT_BOOL reset) = 0;   // 32
  virtual HRESULT STDMETHODCALLTYPE get_StartAt(LONG* start) = 0;                   // 33
  virtual HRESULT STDMETHODCALLTYPE put_StartAt(LONG start) = 0;                    // 34
  virtual HRESULT STDMETHODCALLTYPE get_LinkedStyle(BSTR* style) = 0;               // 35
  virtual HRESULT STDMETHODCALLTYPE put_LinkedStyle(BSTR style) = 0;                // 36
  virtual HRESULT STDMETHODCALLTYPE get_Font(_Font** font) = 0;                     // 37
  virtual HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) = 0;                  // 38
  virtual HRESULT STDMETHODCALLTYPE get_ResetOnHigher(LONG* level) = 0;             // 39
  virtual HRESULT STDMETHODCALLTYPE put_ResetOnHigher(LONG level) = 0;              // 40
  virtual HRESULT STDMETHODCALLTYPE get_PictureBullet(IDispatch** picture) = 0;     // 41
  virtual HRESULT STDMETHODCALLTYPE ApplyPictureBullet(BSTR fileName, IDispatch** picture) = 0;  // 42

 protected:
  ~ListLevel() = default;
};

struct ListLevels : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;               // 17
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, ListLevel** level) = 0;  // 18

 protected:
  ~ListLevels() = default;
};

namespace vyn {

// A level over a copy of record (the caller keeps its own). E_INVALIDARG
// for a null parent, application or record; the out-pointer is set only on
// success.
HRESULT CreateApiListLevel(IDispatch* parent, IQVynApplication* application, const LONG* index,
                           const ListLevelRecord* record, ListLevel** out);

// The record that a ListLevel object holds (borrowed, valid while the
// object lives), or null when object is not one of this library's levels.
ListLevelRecord* ListLevelRecordOf(IUnknown* object);

// The levels of a template: count levels over copies of records (index i+1
// for record i). A count of 0 or less makes an empty collection and answers
// S_FALSE; a count without records is E_INVALIDARG.
HRESULT CreateApiListLevels(IDispatch* parent, IQVynApplication* application, LONG count,
                            const ListLevelRecord* records, ListLevels** out);

// ---- Level sets and list types ----
// VynListType.
inline constexpr LONG vynListNoNumbering = 0, vynListListNumOnly = 1, vynListBullet = 2,
                      vynListSimpleNumbering = 3, vynListOutlineNumbering = 4, vynListMixedNumbering = 5,
                      vynListPictureBullet = 6;

// 6 with a picture bullet, 2 for the bullet style, else 3.
HRESULT GetLevelListType(const ListLevelRecord* record, LONG* type);
// A document list: 4 with two or more levels, else its first level's type
// (3 for a list without levels).
HRESULT GetListType(IQVynListTemplate* list, LONG* type);
// A template given by its levels: 4 with two or more, its level's type with
// one, 0 with none or when its levels cannot be read.
HRESULT GetTemplateListType(ListLevels* levels, LONG* type);
// Gallery 1 (bullets) takes bullet lists; 2 and 3 (numbers, outlines) take
// numbered ones; any other gallery none.
BOOL ListFitsGallery(LONG galleryType, IQVynListTemplate* list);
// Whether paragraphs of the template may continue the list: both bullets or
// both numbered. A missing template may continue anything.
BOOL CanContinueList(ListLevels* levels, IQVynListTemplate* list);
// The list has the template's levels, level for level.
BOOL TemplateMatchesList(ListLevels* levels, IQVynListTemplate* list);
BOOL LevelSetsEqual(ListLevels* first, ListLevels* second);
// Records are equal when their texts, bags (a missing bag equals an empty
// one), placeholders, flags (bits 8-15 aside), picture, start number,
// trailing character and alignment agree; the value kept with the picture
// and the reserved bytes take no part.
BOOL LevelRecordsEqual(const ListLevelRecord* first, const ListLevelRecord* second);
// The same attributes present, with the same resolved 32-bit values.
BOOL LevelBagsEqual(QAttrBag* first, QAttrBag* second);
// A null text counts as empty.
BOOL ListTextEqual(BSTR first, BSTR second);
// True for a null bag or one holding none of its table's attributes.
BOOL AttrBagIsEmpty(QAttrBag* bag);


// ---- List operations on paragraphs and styles ----
// A holder is the caller's reference to a paragraph bag; an operation that
// changes it first makes it the caller's own (unshared) and then writes.

// Puts the paragraph into list: out of its old list first, attribute 36 the
// list, the level (clamped to the list's levels when asked), the level's
// linked style as base, its indents and its tab stop. S_FALSE for a
// paragraph whose attribute 7 is 2 (it takes no list formatting).
HRESULT ApplyListToParagraph(IQVynDocument* document, QAttrBag** holder, IQVynListTemplate* list, BOOL clamp);
// Sets attribute 36 to none in the paragraph's own bag and, unless skipTab,
// removes the level's tab stop. S_FALSE when skipped.
HRESULT RemoveParagraphList(QAttrBag** holder, IQVynListTemplate* list, BOOL skipTab);
// Removes (remove) or adds the tab stop of the paragraph's level.
HRESULT UpdateLevelTabStop(QAttrBag** holder, IQVynListTemplate* list, BOOL remove);
// Shifts every level's left indent and tab stop by delta twips; *lastTab
// (may be null) gets the last tab position written. Indents in characters
// are converted through units first (as twips without a converter).
HRESULT ShiftListIndents(IQVynListTemplate* list, LONG delta, LONG* lastTab, IQCharUnitConverter* units = nullptr);
// Links the paragraph or list style to level of list. S_FALSE when it is
// already linked to that level.
HRESULT LinkStyleToListLevel(IQVynDocument* document, IQStyle* style, IQVynListTemplate* list, LONG level);
// Links the styles the levels name, creating missing ones. S_OK when a
// level was linked anew, else S_FALSE; E_FAIL for a null argument.
HRESULT LinkLevelStyles(IQVynDocument* document, IQVynListTemplate* list);
// The first style whose name is name (case-sensitive); E_FAIL when none.
HRESULT FindStyleByName(const OLECHAR* name, IQStyleSheet* sheet, IQStyle** style);
// The span of the story that holds position (the part of it before the
// position is what a caller searching backwards walks).
HRESULT GetStorySpanAt(IQVynDocument* document, GCP position, TxSpan* span);
// Walks the reader back paragraph by paragraph to the nearest one in a
// list. E_FAIL when none; E_INVALIDARG for a null out list.
HRESULT FindPreviousList(IQTextReader* reader, IQVynListTemplate** list, LONG* level);

}  // namespace vyn
