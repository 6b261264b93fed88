#pragma once

// The text store (libtextstore.so): a document's text as a piece table over an
// append-only UTF-16 buffer, with character and paragraph property runs keyed
// by buffer position, range classes that follow edits, readers and dumps.
//
// Positions: GCP is the index of a character in the text, CCP a count of
// characters, FC the index of a code unit in the text buffer (-1 marks the end
// sentinel). All are signed 32-bit; a span is a (GCP, CCP) pair. The text
// always ends with a paragraph mark (13) that GetLength does not count.
//
// Error convention: every operation of these interfaces answers an HRESULT and
// never lets an exception out. When the office module refuses write access to
// an atom, the operation stops, answers E_ACCESSDENIED (0x80070005) and leaves
// what it changed before in the atoms; the caller cancels its open
// transaction, which puts everything back. Pending-deletion registration is
// always closed again when DeleteSpans returns.

#include "office/attr_bag.h"
#include "office/data_layer.h"
#include "platform/base/export.h"
#include "platform/base/guid.h"
#include "platform/base/unknown.h"

using GCP = LONG;
using CCP = LONG;
using FC = LONG;

struct TxSpan {
  GCP gcp;
  CCP ccp;
};

inline constexpr IID IID_IQTextStream = {0x56EFEBDA, 0xBED0, 0x405D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
inline constexpr IID IID_IQTextEditListener = {0x45EFEBDA, 0xBED0, 0x415D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
inline constexpr IID IID_IQRangeClassMgr = {0x46EFEBDA, 0xBED0, 0x405D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
inline constexpr IID IID_IQRangeSet = {0x45EFEBDA, 0xBED0, 0x405D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
inline constexpr IID IID_IQRangeClass = {0x44EFEBDA, 0xBED0, 0x405D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
inline constexpr IID IID_IQTextReader = {0x54EFEBDA, 0xBED0, 0x405D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
inline constexpr IID IID_IQRangeClassListener = {0xCD988B4F, 0x86E8, 0x4E57, {0xA5, 0xD5, 0xFD, 0x81, 0xA0, 0x87, 0xC9, 0x2F}};
inline constexpr IID IID_IQDumpable = {0x2CC8AA6B, 0xC65A, 0x4053, {0xA2, 0xF7, 0x2A, 0x00, 0x50, 0x65, 0x62, 0x48}};
inline constexpr IID IID_IQDumpWriter = {0x257B55DE, 0x2139, 0x4BC1, {0xA9, 0x79, 0xA7, 0xE9, 0x68, 0xE0, 0x9B, 0xC7}};

// Character attributes the store itself sets or reads (plain values).
inline constexpr DWORD TX_CHP_SPECIAL = 0xE0000007;        // a run of one special character; never merges
inline constexpr DWORD TX_CHP_REVISION_AUTHOR = 0xE000000C;
inline constexpr DWORD TX_CHP_BOLD = 0xE000000D;           // toggles: 128 as style, 129 its negation
inline constexpr DWORD TX_CHP_ITALIC = 0xE000000E;
inline constexpr DWORD TX_CHP_INSERTED = 0xE000000F;
inline constexpr DWORD TX_CHP_INSERTED_MARK = 0xE0000010;
inline constexpr DWORD TX_CHP_DELETED = 0xE0000012;
inline constexpr DWORD TX_CHP_UNDERLINE = 0xE0000017;
inline constexpr DWORD TX_CHP_DELETED_MARK = 0xE000002B;

// Insertion flag: a paragraph end inserted with the break flag.
inline constexpr DWORD TX_INSERT_BREAK = 0x30000;
// Notification kinds of property changes.
inline constexpr DWORD TX_CHANGE_CHAR = 1;
inline constexpr DWORD TX_CHANGE_PARA = 2;

// Property modes of ApplyCharProps and ApplyParaProps.
inline constexpr DWORD TX_PROPS_MERGE = 0;
inline constexpr DWORD TX_PROPS_CLEAR = 1;
inline constexpr DWORD TX_PROPS_REPLACE = 2;

// Reader kinds.
inline constexpr DWORD TX_READ_RUN = 0;
inline constexpr DWORD TX_READ_PARAGRAPH = 1;

// Hears every change of a text stream, after the change is made.
struct IQTextEditListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnTextInserted(GCP gcp, CCP ccp, DWORD flags) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP gcp, CCP ccp, DWORD flags) = 0;   // slot 4
  virtual HRESULT STDMETHODCALLTYPE OnTextEdited(GCP gcp, CCP ccp, DWORD flags) = 0;    // slot 5
  virtual HRESULT STDMETHODCALLTYPE OnEditState(DWORD state) = 0;                       // slot 6
  virtual HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP gcp, CCP ccp, DWORD kind) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP gcp, CCP ccp, DWORD kind, QAttrBag* before,
                                                       QAttrBag* after) = 0;  // slot 8
  virtual HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP gcp, CCP ccp, DWORD kind) = 0;  // slot 9

 protected:
  ~IQTextEditListener() = default;
};

struct IQTextReader;

struct IQTextStream : IUnknown {
  virtual LONG STDMETHODCALLTYPE GetLength() = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateReader(const TxSpan* span, IQTextReader** reader) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReplaceText(GCP gcp, CCP deleteCount, const WCHAR* text, LONG count,
                                                QAttrBag* chpx) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertParagraphEnd(GCP gcp, DWORD ch, QAttrBag* chpx, QAttrBag* papx,
                                                       BOOL breakFlag) = 0;
  virtual HRESULT STDMETHODCALLTYPE InsertSpecialChar(GCP gcp, DWORD ch, QAttrBag* chpx) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteSpans(const TxSpan* spans, LONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyCharProps(const TxSpan* spans, LONG count, QAttrBag* chpx, DWORD mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ApplyParaProps(const TxSpan* spans, LONG count, QAttrBag* papx, DWORD mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPendingDeletion(const TxSpan* span) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTrackChanges() = 0;
  virtual HRESULT STDMETHODCALLTYPE ToggleTrackChanges() = 0;

 protected:
  ~IQTextStream() = default;
};

// Walks the runs (kind 0) or paragraphs (kind 1) of a span of a stream.
struct IQTextReader : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Seek(GCP gcp) = 0;
  virtual HRESULT STDMETHODCALLTYPE Next(DWORD kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE Prev(DWORD kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentSpan(TxSpan* span, DWORD kind, BOOL clip) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetProps(QAttrBag** bag, DWORD kind, BOOL resolve) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReadText(WCHAR* buffer, LONG count, LONG* copied) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRange(TxSpan* span) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IQTextReader** reader) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;
  virtual LONG STDMETHODCALLTYPE IsAtStart(DWORD kind) = 0;
  virtual LONG STDMETHODCALLTYPE IsAtEnd(DWORD kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRange(const TxSpan* span) = 0;

 protected:
  ~IQTextReader() = default;
};

struct IQDumpWriter : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE WriteHex(DWORD value, const WCHAR* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE WriteInt(LONG value, const WCHAR* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE WriteInt2(LONG value, const WCHAR* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE WriteText(const WCHAR* text, LONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE WriteBytesHex(const BYTE* bytes, LONG count) = 0;

 protected:
  ~IQDumpWriter() = default;
};

struct IQDumpable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Dump(IQDumpWriter* writer) = 0;

 protected:
  ~IQDumpable() = default;
};

// Hears of a range that a deletion swallowed and removed from its class.
struct IQRangeClass;
struct IQRangeClassListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnRangeRemoved(IQRangeClass* range) = 0;

 protected:
  ~IQRangeClassListener() = default;
};

// One range of a class: a span that follows the edits of the text.
struct IQRangeClass : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSpan(TxSpan* span) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetData(IUnknown** data) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetData(IUnknown* data) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextRanges(LONG count, IQRangeClass** ranges, LONG* filled) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNthNext(LONG n, IQRangeClass** range) = 0;

 protected:
  ~IQRangeClass() = default;
};

// A class of ranges, ordered by start and then by end.
struct IQRangeSet : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddRange(GCP gcp, CCP ccp, IUnknown* data, IQRangeClass** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveRange(IQRangeClass* range) = 0;
  virtual LONG STDMETHODCALLTYPE GetCount() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFirst(IQRangeClass** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindRangeAt(GCP gcp, IQRangeClass** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindOverlapping(GCP gcp, CCP ccp, LONG* count, IQRangeClass** first) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetClassData(IUnknown* data) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClassData(IUnknown** data) = 0;

 protected:
  ~IQRangeSet() = default;
};

// Key bits of a range class (bits 0-7 are the class type shown by dumps).
inline constexpr LONG TX_RANGE_GROW_AT_START = 0x10000;
inline constexpr LONG TX_RANGE_GROW_AT_END = 0x20000;
inline constexpr LONG TX_RANGE_GROW_EMPTY = 0x40000;
inline constexpr LONG TX_RANGE_STAY_AT_START = 0x80000;
inline constexpr LONG TX_RANGE_KEEP_AT_BREAK = 0x100000;

struct IQRangeClassMgr : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetOrCreateClass(LONG key, IQRangeClassListener* sink, IQRangeSet** set) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClass(LONG key, IQRangeSet** set) = 0;

 protected:
  ~IQRangeClassMgr() = default;
};

// Creates a stream on the layer; the sink (not null) hears every change.
QZ_EXPORT HRESULT _TxCreateTextStream(IQDataLayer* layer, IQTextEditListener* sink, IQTextStream** stream);

// Creates a range-class manager on the layer; its listener (optional) is to
// be told of the stream's insertions and deletions.
QZ_EXPORT HRESULT _TxCreateRangeClassMgr(IQDataLayer* layer, IQRangeClassMgr** manager,
                                         IQTextEditListener** listener);

// The character-property and paragraph-property bag types of the store: bags
// handed to a stream are made with these tables (AttrBagCreate).
QZ_EXPORT const AttrDefTable* _TxCharPropTable();
QZ_EXPORT const AttrDefTable* _TxParaPropTable();

// Diagnostic dumps.
// A writer into the file at path (created or truncated), UTF-16LE without a
// byte-order mark; E_FAIL when the file cannot be opened.
QZ_EXPORT HRESULT CreateFileDumpWriter(const WCHAR* path, IQDumpWriter** writer);
QZ_EXPORT HRESULT CreateNullDumpWriter(IQDumpWriter** writer);
QZ_EXPORT HRESULT DumpPcdTable(IQTextStream* stream, IQDumpWriter* writer);
QZ_EXPORT HRESULT DumpChpTable(IQTextStream* stream, IQDumpWriter* writer);
