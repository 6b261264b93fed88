#pragma once

// List numbering of the word processor: the level record that the list
// engine, the object model, the list dialog, the layout and the file readers
// exchange; the list template (up to nine levels and the chain of paragraphs
// it numbers); the document's list template service; and the functions that
// keep a paragraph's list membership in step with its paragraph properties.
//
// A numbered paragraph is a range of length 1 on its paragraph mark in the
// document's list-entry range class (type 13). The range carries a list
// entry, an atom of the document's data layer, so membership, level and start
// values are undone with the document.

#include "office/attr_bag.h"
#include "platform/base/export.h"
#include "platform/base/guid.h"
#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "text/store.h"

inline constexpr int kListLevelCount = 9;

// The range class of list entries.
inline constexpr LONG VYN_RANGE_CLASS_LIST_ENTRIES = 13;

// Paragraph attributes of list membership (plain values).
inline constexpr DWORD VYN_PAP_LIST_TEMPLATE = 0xE0000024;  // IQVynListTemplate*, null when not numbered
inline constexpr DWORD VYN_PAP_LIST_LEVEL = 0xE0000025;
// 0 or above: restart the level at that value; -1 continue; -2 restart the list.
inline constexpr DWORD VYN_PAP_LIST_START = 0xE0000026;

// Start modes of a list entry.
inline constexpr LONG VYN_LIST_RESTART_LIST = -2;
inline constexpr LONG VYN_LIST_CONTINUE = -1;
inline constexpr LONG VYN_LIST_START_AT = 0;

// One level of a list. Files and the list dialog know it as a packed record
// of 45 bytes; the fields keep that order, and the five that hold a string or
// a reference (byte offsets 17, 21, 33, 37 and 41) are pointer-sized here.
// A record owns its two strings, its linked object and its two bags: copy it
// with VynCopyListLevelRecord and free it with VynFreeListLevelRecords.
struct ListLevelRecord {
  LONG startAt;
  // Bit 0: the level restarts after the level in bits 8-15 (else after the
  // level above it); bits 1-7 a level number read by the quick number walk;
  // bits 16-30 the number style code; bit 31 legal numbering, under which
  // every style other than 22 reads as 0.
  DWORD styleWord;
  // The 1-based position in text of the character standing for level n's
  // number, 0 when that level does not appear.
  BYTE placeholders[kListLevelCount];
  BSTR text;                // the number format text
  IUnknown* pictureBullet;  // the linked object (a picture bullet's data), null for a text number
  DWORD linkValue;          // stored with the linked object
  WORD follower;            // 0 tab, 1 space, other none
  BYTE alignment;           // 0 left, 1 centre, 2 right
  BYTE reserved32;
  QAttrBag* charBag;  // the number's font
  QAttrBag* paraBag;  // number and text positions, tab
  BSTR linkedStyle;   // the linked style's name
  BYTE reserved44;
};

// The number of the paragraph that GetEntryNumber was asked about.
struct ListNumberInfo {
  LONG level;
  LONG counters[kListLevelCount];  // -1 where a level has no number
  const ListLevelRecord* levels;   // the template's nine records, valid while the template lives
};

inline constexpr IID IID_IQVynListTemplate = {0x4DB8B4EC, 0xA701, 0x4D65, {0xB8, 0xD5, 0xA5, 0xF6, 0xA4, 0x28, 0x46, 0xE5}};
inline constexpr IID IID_IQVynListTemplates = {0xB0E56FC0, 0x7B12, 0x4541, {0xA9, 0x62, 0xAD, 0x09, 0x72, 0xD6, 0x0E, 0x8C}};
inline constexpr IID IID_IQVynListTemplateEnum = {0x93BA5EA8, 0x28AD, 0x4EED, {0x99, 0x86, 0x3E, 0xCC, 0x35, 0x6F, 0x3D, 0x31}};
// The service's range-class owner face is the range-class listener.
inline constexpr IID IID_IQVynListRangeOwner = IID_IQRangeClassListener;

// Gathers the ranges or templates that a collecting operation finds; the
// third operation receives each one (borrowed for the call).
struct IQVynListCollector {
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual LONG STDMETHODCALLTYPE GetCount() = 0;
  virtual HRESULT STDMETHODCALLTYPE Collect(IUnknown* item) = 0;

 protected:
  ~IQVynListCollector() = default;
};

// Stores a new linked style name for a level (slot 7): the field holds
// null when called, and the callee puts a new string there.
struct IQVynLinkedStyleSource : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
  virtual HRESULT STDMETHODCALLTYPE StoreLinkedStyle(BSTR* field) = 0;  // slot 7

 protected:
  ~IQVynLinkedStyleSource() = default;
};

struct IQVynListTemplate : IUnknown {
  virtual ULONG STDMETHODCALLTYPE GetLevelCount() = 0;  // slot 3
  // Deep copies of count records from level start; levels past the last
  // defined one get copies of it. The caller frees them with
  // VynFreeListLevelRecords. S_FALSE (nothing written) without levels.
  virtual HRESULT STDMETHODCALLTYPE GetLevels(UINT start, UINT count, ListLevelRecord* records) = 0;  // slot 4
  // Stores copies of the records (the caller keeps its own). S_FALSE when
  // levels past 8 were dropped.
  virtual HRESULT STDMETHODCALLTYPE SetLevels(UINT start, UINT count, const ListLevelRecord* records) = 0;  // 5
  // Numbers the paragraph whose mark is at position; an entry already there
  // is replaced. mode: VYN_LIST_*; value: the start value for mode 0.
  virtual HRESULT STDMETHODCALLTYPE AddEntry(GCP position, UINT level, LONG mode, LONG value) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE RemoveEntry(GCP position) = 0;                               // slot 7
  // S_FALSE (info untouched) when no entry is at position.
  virtual HRESULT STDMETHODCALLTYPE GetEntryNumber(GCP position, ListNumberInfo* info) = 0;  // slot 8
  // Counts the ranges of this template's entries (of one level when the
  // filter points at 0 or more) and hands each to the collector.
  virtual HRESULT STDMETHODCALLTYPE CollectEntries(LONG* count, IQVynListCollector* collector,
                                                   const LONG* levelFilter) = 0;  // slot 9
  virtual HRESULT STDMETHODCALLTYPE RefreshLinkedStyle(UINT level, IQVynLinkedStyleSource* source) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE GetId(DWORD* id) = 0;                                                // 11
  // Takes a reference on object and stores it with value in the level's record.
  virtual HRESULT STDMETHODCALLTYPE SetLevelLink(UINT level, DWORD value, IUnknown* object) = 0;  // slot 12

 protected:
  ~IQVynListTemplate() = default;
};

// Walks the templates of a service. It holds no reference on the service and
// is valid while the service's set of templates does not change.
struct IQVynListTemplateEnum : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, IQVynListTemplate** templates, ULONG* fetched) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;                                              // 4
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                                                        // 5
  virtual HRESULT STDMETHODCALLTYPE Clone(IQVynListTemplateEnum** copy) = 0;                            // 6

 protected:
  ~IQVynListTemplateEnum() = default;
};

// Id that asks CreateTemplateWithId for a fresh id.
inline constexpr DWORD VYN_LIST_FRESH_ID = 0xFFFFFFFF;

struct IQVynListTemplates : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateTemplate(const ListLevelRecord* records, UINT count, DWORD reserved,
                                                   LPCOLESTR name, IQVynListTemplate** out) = 0;  // slot 3
  // The template of an existing id comes back unchanged; a name that another
  // template has gives S_FALSE and null.
  virtual HRESULT STDMETHODCALLTYPE CreateTemplateWithId(const ListLevelRecord* records, UINT count, DWORD reserved,
                                                         LPCOLESTR name, DWORD id, IQVynListTemplate** out) = 0;  // 4
  // E_FAIL while a paragraph is numbered with the template.
  virtual HRESULT STDMETHODCALLTYPE RemoveTemplate(IQVynListTemplate* list) = 0;         // slot 5
  virtual HRESULT STDMETHODCALLTYPE EnumTemplates(IQVynListTemplateEnum** templates) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE CollectUsedTemplates(LONG* count, IQVynListCollector* collector) = 0;  // 7
  virtual LONG STDMETHODCALLTYPE GetTemplateCount() = 0;                                                 // 8
  // An empty string for a template without a name; S_FALSE and null for one
  // that is not in the service.
  virtual HRESULT STDMETHODCALLTYPE GetTemplateName(IQVynListTemplate* list, BSTR* name) = 0;  // slot 9

 protected:
  ~IQVynListTemplates() = default;
};

// Asked by BasedOnStyle for the based-on style of a style whose property set
// names none (slot 7); S_FALSE and null when there is none.
struct IQVynBaseStyleSource : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBasedOnStyle(IUnknown* style, IUnknown** base) = 0;  // slot 7

 protected:
  ~IQVynBaseStyleSource() = default;
};

struct IQVynDocument;

// Copies a record: strings duplicated, the linked object and the bags with a
// reference of their own. E_OUTOFMEMORY leaves target empty.
QZ_EXPORT HRESULT VynCopyListLevelRecord(ListLevelRecord* target, const ListLevelRecord* source);
// Frees what count records own (strings, linked objects, bags) and clears them.
QZ_EXPORT void VynFreeListLevelRecords(ListLevelRecord* records, UINT count);
// True when the records say the same: plain fields and texts by content,
// the linked object and the bags by identity.
QZ_EXPORT BOOL VynListLevelRecordsEqual(const ListLevelRecord* first, const ListLevelRecord* second);

// The document's list template service over its range-class manager
// (range class 13 is made with the service as its listener) and its change
// hub. The result is set only on success.
QZ_EXPORT HRESULT CreateListTemplateService(IQRangeClassMgr* classes, IQVynDocument* document,
                                            IQVynListTemplates** service);

// Brings the list membership of the paragraph whose mark is at position from
// the old paragraph properties to the new ones (either may be null).
QZ_EXPORT HRESULT ApplyListMembership(QAttrBag* oldSet, QAttrBag* newSet, GCP position);
// The same for change merged into current by mode 0 (merge), 1 (clear) or 2
// (replace). E_FAIL for a null change.
QZ_EXPORT HRESULT MergeListMembership(QAttrBag* current, QAttrBag* change, LONG mode, GCP position);
// Applies a style's changed list attributes to every paragraph whose style
// is the style or based on it.
QZ_EXPORT HRESULT RenumberStyleParagraphs(IQVynDocument* document, IUnknown* style, QAttrBag* oldSet,
                                          QAttrBag* newSet);
// The style that style is based on, passing over forwarding styles; without
// one, the fallback's answer (null without a fallback).
QZ_EXPORT IUnknown* BasedOnStyle(IUnknown* style, IQVynBaseStyleSource* fallback);
