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

// ---- List templates, galleries, list formatting and lists ----
// ListTemplate: a detached set of one to nine levels with a name.
// ListTemplates: the templates of a document (a snapshot) or of a gallery.
// ListGalleries / ListGallery: the application's four galleries (bullets,
// numbers, outline numbers, custom). ListFormat: the list formatting of a
// range's paragraphs. List / Lists: a document list and the lists of a
// document. ListParagraphs: the listed paragraphs inside some ranges.

inline constexpr IID IID_ListTemplate = {0x0002098F, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_ListTemplates = {0x00020990, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_ListParagraphs = {0x00020991, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_List = {0x00020992, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_Lists = {0x00020993, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_ListGallery = {0x00020994, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_ListGalleries = {0x00020995, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_ListFormat = {0x000209C0, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_IListDialogCustom = {0x04623DA7, 0xA6D6, 0x4AB8, {0x80, 0x68, 0xD9, 0x11, 0xBB, 0xBD, 0x34, 0xB2}};
inline constexpr IID IID_IBulletHistory = {0x57C5DA80, 0xD090, 0x4098, {0x8A, 0x26, 0xE5, 0x0D, 0xE4, 0xAD, 0x26, 0x6D}};

// VynListGalleryType.
inline constexpr LONG vynBulletGallery = 1, vynNumberGallery = 2, vynOutlineNumberGallery = 3, vynCustomGallery = 4;
// VynListApplyTo.
inline constexpr LONG vynListApplyToWholeList = 0, vynListApplyToThisPointForward = 1, vynListApplyToSelection = 2;
// VynContinue.
inline constexpr LONG vynContinueDisabled = 0, vynResetList = 1, vynContinueList = 2;
// VynNumberType.
inline constexpr LONG vynNumberParagraph = 1, vynNumberListNum = 2, vynNumberAllNumbers = 3;
// VynDefaultListBehavior.
inline constexpr LONG vynv6ListBehavior = 262144;

struct ListTemplate : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_OutlineNumbered(VARIANT_BOOL* outline) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE put_OutlineNumbered(VARIANT_BOOL outline) = 0;   // 17
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;                        // 18
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;                         // 19
  virtual HRESULT STDMETHODCALLTYPE get_ListLevels(ListLevels** levels) = 0;         // 20
  virtual HRESULT STDMETHODCALLTYPE Convert(LONG level, ListTemplate** converted) = 0;  // 21

 protected:
  ~ListTemplate() = default;
};

struct ListTemplates : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;                          // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                                       // 17
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, ListTemplate** item) = 0;                        // 18
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT_BOOL outline, BSTR name, ListTemplate** added) = 0;  // 19

 protected:
  ~ListTemplates() = default;
};

// Derives from IDispatch directly: its own members start at slot 7.
struct ListGallery : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_ListTemplates(ListTemplates** templates) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) = 0;     // 8
  virtual HRESULT STDMETHODCALLTYPE get_Creator(LONG* creator) = 0;                   // 9
  virtual HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) = 0;               // 10
  virtual HRESULT STDMETHODCALLTYPE get_Modified(LONG index, VARIANT_BOOL* modified) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE Reset(LONG index) = 0;                            // 12

 protected:
  ~ListGallery() = default;
};

struct ListGalleries : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;     // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                  // 17
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, ListGallery** gallery) = 0;  // 18

 protected:
  ~ListGalleries() = default;
};

// The bullets-and-numbering dialogs' face of the galleries.
struct IListDialogCustom : IUnknown {
  // A Selection or a Style: the gallery and 1-based position of its list
  // template and the 1-based level.
  virtual HRESULT STDMETHODCALLTYPE FindGalleryForSelection(IDispatch* object, LONG* galleryType, LONG* position,
                                                            LONG* level) = 0;                           // 3
  virtual HRESULT STDMETHODCALLTYPE CloneListTemplate(ListTemplate* source, ListTemplate** clone) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE DrawTemplatePreview(ListLevels* levels, LONG level, HDC dc,
                                                        const RECT* rect) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE GetPreviewNumberText(ListLevels* levels, LONG level, BSTR* text) = 0;  // 6

 protected:
  ~IListDialogCustom() = default;
};

// The dialogs' history of recently used bullets, positions 1-based.
struct IBulletHistory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(LONG* count) = 0;                         // 3
  virtual HRESULT STDMETHODCALLTYPE GetItem(LONG position, ListLevel** level) = 0;     // 4
  virtual HRESULT STDMETHODCALLTYPE Insert(LONG position, ListLevel* level) = 0;       // 5
  virtual HRESULT STDMETHODCALLTYPE Clone(ListLevel* level, ListLevel** clone) = 0;    // 6

 protected:
  ~IBulletHistory() = default;
};

struct ListFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_ListLevelNumber(LONG* level) = 0;                    // 16
  virtual HRESULT STDMETHODCALLTYPE put_ListLevelNumber(LONG level) = 0;                     // 17
  virtual HRESULT STDMETHODCALLTYPE get_List(IDispatch** list) = 0;                          // 18
  virtual HRESULT STDMETHODCALLTYPE get_ListTemplate(ListTemplate** listTemplate) = 0;       // 19
  virtual HRESULT STDMETHODCALLTYPE get_ListValue(LONG* value) = 0;                          // 20
  virtual HRESULT STDMETHODCALLTYPE get_SingleList(VARIANT_BOOL* single) = 0;                // 21
  virtual HRESULT STDMETHODCALLTYPE get_SingleListTemplate(VARIANT_BOOL* single) = 0;        // 22
  virtual HRESULT STDMETHODCALLTYPE get_ListType(LONG* type) = 0;                            // 23
  virtual HRESULT STDMETHODCALLTYPE get_ListString(BSTR* text) = 0;                          // 24
  virtual HRESULT STDMETHODCALLTYPE CanContinuePreviousList(ListTemplate* listTemplate, LONG* result) = 0;  // 25
  virtual HRESULT STDMETHODCALLTYPE RemoveNumbers(LONG numberType) = 0;                      // 26
  virtual HRESULT STDMETHODCALLTYPE ConvertNumbersToText(LONG numberType) = 0;               // 27
  virtual HRESULT STDMETHODCALLTYPE CountNumberedItems(LONG numberType, LONG level, LONG* count) = 0;  // 28
  virtual HRESULT STDMETHODCALLTYPE ApplyBulletDefaultOld() = 0;                             // 29
  virtual HRESULT STDMETHODCALLTYPE ApplyNumberDefaultOld() = 0;                             // 30
  virtual HRESULT STDMETHODCALLTYPE ApplyOutlineNumberDefaultOld() = 0;                      // 31
  virtual HRESULT STDMETHODCALLTYPE ListOutdent() = 0;                                       // 32
  virtual HRESULT STDMETHODCALLTYPE ListIndent() = 0;                                        // 33
  virtual HRESULT STDMETHODCALLTYPE ApplyListTemplate(ListTemplate* listTemplate, LONG continuePrevious, LONG applyTo,
                                                      LONG behavior) = 0;  // 34

 protected:
  ~ListFormat() = default;
};

struct ListParagraphs : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;   // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                // 17
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, IDispatch** paragraph) = 0;  // 18

 protected:
  ~ListParagraphs() = default;
};

struct List : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Range(IDispatch** range) = 0;                         // 16
  virtual HRESULT STDMETHODCALLTYPE get_ListParagraphs(ListParagraphs** paragraphs) = 0;      // 17
  virtual HRESULT STDMETHODCALLTYPE get_SingleListTemplate(VARIANT_BOOL* single) = 0;         // 18
  virtual HRESULT STDMETHODCALLTYPE ConvertNumbersToText(LONG numberType) = 0;                // 19
  virtual HRESULT STDMETHODCALLTYPE RemoveNumbers(LONG numberType) = 0;                       // 20
  virtual HRESULT STDMETHODCALLTYPE CountNumberedItems(LONG numberType, LONG level, LONG* count) = 0;  // 21
  virtual HRESULT STDMETHODCALLTYPE CanContinuePreviousList(ListTemplate* listTemplate, LONG* result) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE ApplyListTemplate(ListTemplate* listTemplate, LONG continuePrevious,
                                                      LONG behavior) = 0;          // 23
  virtual HRESULT STDMETHODCALLTYPE get_StyleName(BSTR* name) = 0;  // 24

 protected:
  ~List() = default;
};

struct Lists : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;               // 17
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, List** list) = 0;        // 18

 protected:
  ~Lists() = default;
};

namespace vyn {

// A level array as templates travel: count records (at most nine).
struct ListLevelArray {
  LONG count;
  const ListLevelRecord* records;
};

// Templates. CreateApiListTemplate copies the records (the caller keeps
// its own); a null name is the empty name.
HRESULT CreateApiListTemplate(IDispatch* parent, IQVynApplication* application, const OLECHAR* name,
                              const ListLevelArray* levels, ListTemplate** out);
// The template of a document list (a copy of its levels); S_FALSE and null
// for a null list.
HRESULT CreateTemplateFromList(IDispatch* parent, IQVynApplication* application, const OLECHAR* name,
                               IQVynListTemplate* list, ListTemplate** out);
HRESULT CreateApiListTemplates(IDispatch* parent, IQVynApplication* application, LONG count,
                               const ListLevelArray* arrays, ListTemplates** out);
HRESULT ListTemplatesReplaceAt(ListTemplates* collection, LONG position, ListTemplate* item);
HRESULT ListTemplatesAppend(ListTemplates* collection, ListTemplate* item);
// Inserts item at the 0-based position; unless keepDuplicates, first drops
// the first of the leading min(Count, limit) entries that is item or has
// its levels; with truncate, entries from limit on fall off.
HRESULT GalleryInsertTemplate(ListTemplates* collection, LONG position, ListTemplate* item, LONG limit,
                              BOOL truncate, BOOL keepDuplicates);
// The templates of a document, one per list of its list service.
HRESULT CreateDocumentListTemplates(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                                    ListTemplates** out);

// Galleries.
HRESULT CreateApiListGalleries(IDispatch* parent, IQVynApplication* application, ListGalleries** out);
HRESULT CreateApiListGallery(IDispatch* parent, IQVynApplication* application, const LONG* galleryType,
                             ListGallery** out);
// The application's galleries: its service IID_ListGalleries, else the
// automation application's ListGalleries property.
HRESULT GetApplicationListGalleries(IQVynApplication* application, ListGalleries** out);

// Gallery placement, cloning and previews.
HRESULT CreateListFromTemplate(IQVynDocument* document, ListGalleries* galleries, LONG galleryType,
                               ListTemplate* listTemplate, IQVynListTemplate** list);
void RememberCustomTemplate(IQVynApplication* application, ListTemplate* listTemplate, LONG limit,
                            BOOL keepDuplicates);
HRESULT FindTemplateInGallery(ListLevels* levels, ListGallery* gallery, LONG* position);
HRESULT PlaceTemplateInGallery(ListGalleries* galleries, LONG listType, ListTemplate* listTemplate,
                               LONG* galleryType, LONG* position);
HRESULT FindGalleryForSelection(ListGalleries* galleries, IDispatch* object, LONG* galleryType, LONG* position,
                                LONG* level);
HRESULT CloneListTemplate(IQVynApplication* application, ListTemplate* source, ListTemplate** clone);
// Deep copies of up to nine levels (free with VynFreeListLevelRecords);
// startNumbers (may be null) get each level's start number.
HRESULT CopyTemplateLevels(ListLevels* levels, ListLevelRecord* records, unsigned* startNumbers, LONG* count);
HRESULT GetPreviewNumberText(ListLevels* levels, LONG level, BSTR* text);
HRESULT DrawTemplatePreview(ListLevels* levels, LONG level, HDC dc, const RECT* rect);

// List numbers as text. FormatListNumber: number in the internal style's
// picture; S_FALSE and null for a style without number text.
HRESULT FormatListNumber(unsigned number, LONG style, BSTR* text);
// Turns the number of the paragraph at span (holder: its bag) into text at
// its start; the paragraph leaves list.
HRESULT ConvertParagraphNumberToText(IQVynDocument* document, const TxSpan& span, QAttrBag** holder,
                                     IQVynListTemplate* list);

// List formatting and lists.
HRESULT CreateApiList(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IDispatch* range,
                      IQVynListTemplate* list, List** out);
// source: the lists, 0-based; count of them.
HRESULT CreateApiLists(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IDispatch* range,
                       LONG count, IQVynListTemplate* const* lists, Lists** out);
// The lists in use in a document, each once.
HRESULT CreateDocumentLists(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, Lists** out);

}  // namespace vyn
