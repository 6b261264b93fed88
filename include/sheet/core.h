#pragma once

// The spreadsheet core (libnyxcore.so): its class factory, class and
// interface ids, engine result codes and the small interfaces other modules
// reach through the factory. Every object handed out is counted; the factory
// gives the caller exactly one reference.

#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/types.h"
#include "platform/base/unknown.h"
#include "platform/com/bstr.h"

struct ExecToken;
struct IQDataLayer;
struct NumberFormat;
namespace nyxcore {
struct CellFormat;
struct NumberFormatRecord;
struct StyleRecord;
}  // namespace nyxcore

// --- Engine result codes ----------------------------------------------------
inline constexpr HRESULT NYX_E_OUTOFRANGE = static_cast<HRESULT>(0x8FE31002);
inline constexpr HRESULT NYX_E_SHEETNAME = static_cast<HRESULT>(0x8FE31003);
inline constexpr HRESULT NYX_E_NOTFOUND = static_cast<HRESULT>(0x8FE31004);
inline constexpr HRESULT NYX_E_NAMEUSED = static_cast<HRESULT>(0x8FE31005);
inline constexpr HRESULT NYX_E_NUMBERFORMAT = static_cast<HRESULT>(0x8FE31006);
inline constexpr HRESULT NYX_E_TRANSACTIONOPEN = static_cast<HRESULT>(0x8FE31201);
inline constexpr HRESULT NYX_E_NOTRANSACTION = static_cast<HRESULT>(0x8FE31202);
inline constexpr HRESULT NYX_E_ARRAYBLOCK = static_cast<HRESULT>(0x8FE31304);
inline constexpr HRESULT NYX_E_MERGEDBLOCK = static_cast<HRESULT>(0x8FE31305);
inline constexpr HRESULT NYX_E_POOLFULL = static_cast<HRESULT>(0x8FE31601);
inline constexpr HRESULT NYX_E_DEFAULTSTYLE = static_cast<HRESULT>(0x8FE31602);

// --- Class ids --------------------------------------------------------------
inline constexpr CLSID CLSID_NyxCoreUtility = {0x078D596F, 0xB1D5, 0x41E9, {0xA9, 0xD5, 0xE2, 0x71, 0xEC, 0xCC, 0xCF, 0xAF}};
inline constexpr CLSID CLSID_NyxCoreApplication = {0x067229AD, 0x4982, 0x4025, {0xB2, 0x05, 0xFF, 0x08, 0x39, 0x28, 0x14, 0xEB}};
inline constexpr CLSID CLSID_NyxCoreStore = {0xC777D752, 0xB800, 0x4A3D, {0xB3, 0x9E, 0x05, 0x0A, 0x35, 0x71, 0x59, 0x18}};
inline constexpr CLSID CLSID_NyxCoreStyleTable = {0x414622F0, 0xBE89, 0x4460, {0x96, 0x98, 0x77, 0x3B, 0x90, 0xA3, 0x2E, 0xCA}};
inline constexpr CLSID CLSID_NyxValueHolder = {0x73832314, 0xB754, 0x48CE, {0x8A, 0x69, 0xB9, 0x28, 0xBD, 0x07, 0xCD, 0x62}};

// --- Interface ids ----------------------------------------------------------
inline constexpr IID IID_INYX_CoreUtility = {0xE2BDB95D, 0xABC5, 0x4CBC, {0xB1, 0x35, 0xBA, 0xE4, 0x74, 0xA0, 0xBC, 0xC2}};
inline constexpr IID IID_INYX_CoreApplication = {0x79EB9EE1, 0xD6AD, 0x443A, {0x86, 0xB3, 0xF1, 0x41, 0x78, 0x12, 0xBC, 0xC9}};
inline constexpr IID IID_INYX_CoreStore = {0x677C64E1, 0x4A39, 0x4466, {0x8E, 0x2A, 0xB2, 0x0B, 0x6E, 0xED, 0xD2, 0x05}};
inline constexpr IID IID_INYX_CoreStyleTable = {0x4D112F73, 0x37AA, 0x422E, {0x9E, 0xDE, 0x8D, 0x36, 0xB7, 0x73, 0x36, 0xF5}};
inline constexpr IID IID_INYX_ValueHolder = {0x79C067D3, 0x698C, 0x4701, {0xBC, 0xA2, 0x5D, 0xB5, 0xD0, 0x94, 0xB4, 0xD6}};
inline constexpr IID IID_INYX_AreaEnumerator = {0x8A6B09DC, 0xE08E, 0x4516, {0x9A, 0x53, 0xBA, 0x36, 0xD8, 0x04, 0xBB, 0x35}};
inline constexpr IID IID_INYX_CoreBook = {0x90E36910, 0x01D8, 0x412A, {0x8A, 0x82, 0xF9, 0x2B, 0xFF, 0x90, 0x89, 0xBB}};
inline constexpr IID IID_INYX_FormulaHolders = {0xB5785CC8, 0x19F0, 0x4667, {0xB5, 0x36, 0x8F, 0xA8, 0x37, 0x30, 0x33, 0x43}};
inline constexpr IID IID_INYX_BookVisitor = {0xEE21ED96, 0xEAC0, 0x4216, {0xA4, 0x4A, 0xD5, 0x7A, 0x67, 0xAB, 0xB9, 0xFE}};
inline constexpr IID IID_INYX_CoreSheet = {0x04DF006C, 0x264D, 0x4C81, {0x98, 0x1B, 0xF9, 0x5F, 0x2C, 0x1B, 0xAE, 0x0F}};
inline constexpr IID IID_INYX_OutlineService = {0x59C4E9BC, 0xE86A, 0x44C1, {0xBA, 0x07, 0x2C, 0x71, 0xAE, 0x9D, 0x5D, 0xFF}};
inline constexpr IID IID_INYX_BookCalcContext = {0x49BC81A6, 0x398A, 0x49FB, {0x8A, 0x26, 0xE2, 0x36, 0x8D, 0x5E, 0x8B, 0x89}};

// --- Shared records ---------------------------------------------------------

// A block of cells. Eight 32-bit words: no pointers, so the record is the same
// 32 bytes everywhere it is copied.
struct CellArea {
  INT book;         // index into the holding book's external book table; 0 = that book
  INT firstSheet;
  INT lastSheet;
  INT firstRow;
  WORD firstColumn;
  WORD reserved1;
  INT lastRow;
  WORD lastColumn;
  WORD reserved2;
  INT kind;         // 0 none, 1 sheets, 2 rows, 3 columns, 4 rectangle, 5 cell
};
static_assert(sizeof(CellArea) == 32);

// --- Interfaces -------------------------------------------------------------

struct INYX_CoreUtility : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(INT* count) = 0;                    // 3
  virtual HRESULT STDMETHODCALLTYPE GetItem(INT index, CellArea** item) = 0;      // 4
  virtual HRESULT STDMETHODCALLTYPE SetItem(INT index, const CellArea* item) = 0; // 5
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                                  // 6
  virtual HRESULT STDMETHODCALLTYPE Clone(INYX_CoreUtility** list) = 0;           // 7
  virtual HRESULT STDMETHODCALLTYPE Assign(INYX_CoreUtility* source) = 0;         // 8
  virtual HRESULT STDMETHODCALLTYPE Append(const CellArea* item) = 0;             // 9
  virtual HRESULT STDMETHODCALLTYPE AppendFrom(INYX_CoreUtility* source) = 0;     // 10
  virtual HRESULT STDMETHODCALLTYPE RemoveAt(INT index) = 0;                      // 11

 protected:
  ~INYX_CoreUtility() = default;
};

struct INYX_ValueHolder : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetToken(ExecToken* token) = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE GetToken(ExecToken** token) = 0;   // 4
  virtual HRESULT STDMETHODCALLTYPE TakeToken(ExecToken** token) = 0;  // 5

 protected:
  ~INYX_ValueHolder() = default;
};

struct INYX_AreaEnumerator : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                   // 3
  virtual HRESULT STDMETHODCALLTYPE Next() = 0;                    // 4
  virtual HRESULT STDMETHODCALLTYPE Current(CellArea* area) = 0;   // 5
  virtual HRESULT STDMETHODCALLTYPE IsValid(INT* valid) = 0;       // 6

 protected:
  ~INYX_AreaEnumerator() = default;
};

// The nested interfaces of a book over its tables. Each lives inside the book:
// QueryInterface, AddRef and Release forward to the book, and the book hands
// them out only through its own operations. Records are the book's own and
// stay valid while the book lives.

// The book's named cell styles. Masks come as {attribute mask, font mask};
// {0x1FFFFFF, 0xFFC00000} means every attribute.
struct INYX_BookStyles : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetStyle(const WCHAR* name, DWORD attributeMask, DWORD fontMask,
                                             const nyxcore::CellFormat* description) = 0;                 // 3
  virtual HRESULT STDMETHODCALLTYPE DeleteStyle(const WCHAR* name) = 0;                                  // 4
  virtual HRESULT STDMETHODCALLTYPE GetStyle(const WCHAR* name, DWORD* masks, nyxcore::StyleRecord** record) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE GetCount(INT* count) = 0;                                            // 6
  virtual HRESULT STDMETHODCALLTYPE Next(OLECHAR** name, DWORD* masks, nyxcore::StyleRecord** record) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE Skip(INT count) = 0;                                                 // 8
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                                                         // 9
  virtual HRESULT STDMETHODCALLTYPE GetDefaultFormat(nyxcore::CellFormat** format) = 0;                  // 10
  virtual HRESULT STDMETHODCALLTYPE GetNormalName(const WCHAR** name) = 0;                               // 11

 protected:
  ~INYX_BookStyles() = default;
};

// The book's number formats, one record per canonical text.
struct INYX_BookNumberFormats : IUnknown {
  // The record, or null when the text does not compile or the table is full.
  virtual nyxcore::NumberFormatRecord* STDMETHODCALLTYPE Register(const WCHAR* text) = 0;           // 3
  virtual HRESULT STDMETHODCALLTYPE Delete(const WCHAR* text) = 0;                                   // 4
  virtual HRESULT STDMETHODCALLTYPE GetCount(INT* count) = 0;                                        // 5
  virtual HRESULT STDMETHODCALLTYPE Next(nyxcore::NumberFormatRecord** record) = 0;                  // 6
  virtual HRESULT STDMETHODCALLTYPE Skip(INT count) = 0;                                             // 7
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                                                     // 8
  virtual HRESULT STDMETHODCALLTYPE GetDefault(nyxcore::NumberFormatRecord** record, NumberFormat** compiled) = 0;  // 9

 protected:
  ~INYX_BookNumberFormats() = default;
};

// The book's colours. Only the low byte of an index counts.
struct INYX_BookPalette : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(INT* count) = 0;                       // 3
  virtual HRESULT STDMETHODCALLTYPE GetColor(BYTE index, DWORD* color) = 0;         // 4
  virtual HRESULT STDMETHODCALLTYPE SetColor(BYTE index, DWORD color) = 0;          // 5
  virtual HRESULT STDMETHODCALLTYPE GetColors(const DWORD** colors, INT* count) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE SetColors(const DWORD* colors, INT count) = 0;    // 7

 protected:
  ~INYX_BookPalette() = default;
};

struct INYX_CoreBook;
struct INYX_CoreSheet;
struct INYX_BookOps;
struct INYX_ExternalBookList;

// The spreadsheet's root object: the open books, one undo transaction over
// all of their data layers, the host and the function library. Slots 21, 22
// and 25 return their value directly.
struct INYX_CoreApplication : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Initialize() = 0;                                     // 3
  virtual HRESULT STDMETHODCALLTYPE Shutdown() = 0;                                       // 4
  virtual HRESULT STDMETHODCALLTYPE SetHost(IUnknown* host) = 0;                          // 5
  virtual HRESULT STDMETHODCALLTYPE GetHost(IUnknown** host) = 0;                         // 6
  virtual HRESULT STDMETHODCALLTYPE CreateBook(INYX_CoreBook** book) = 0;                 // 7
  virtual HRESULT STDMETHODCALLTYPE GetBookCount(INT* count) = 0;                         // 8
  virtual HRESULT STDMETHODCALLTYPE GetBook(INT index, INYX_CoreBook** book) = 0;         // 9
  virtual HRESULT STDMETHODCALLTYPE FindBookByFileName(const WCHAR* name, INYX_CoreBook** book) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE FindBookByName(const WCHAR* name, INYX_CoreBook** book) = 0;      // 11
  virtual HRESULT STDMETHODCALLTYPE FindBookById(INT id, INYX_CoreBook** book) = 0;       // 12
  virtual HRESULT STDMETHODCALLTYPE BeginTransaction(IUnknown* identity) = 0;             // 13
  virtual HRESULT STDMETHODCALLTYPE CommitTransaction(IUnknown* description) = 0;         // 14
  virtual HRESULT STDMETHODCALLTYPE CancelTransaction() = 0;                              // 15
  virtual HRESULT STDMETHODCALLTYPE GetTopDescription(INT undoSide, IUnknown** description) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE Undo(IUnknown** identity) = 0;                        // 17
  virtual HRESULT STDMETHODCALLTYPE Redo(IUnknown** identity) = 0;                        // 18
  virtual HRESULT STDMETHODCALLTYPE ClearUndoHistory() = 0;                               // 19
  virtual HRESULT STDMETHODCALLTYPE SetUndoLimit(INT limit) = 0;                          // 20
  virtual INT STDMETHODCALLTYPE GetUndoLimit() = 0;                                       // 21
  virtual INT STDMETHODCALLTYPE GetStepCount(INT undoSide) = 0;                           // 22
  virtual HRESULT STDMETHODCALLTYPE GetEntry(INT undoSide, INT n, IUnknown** identity,
                                             IUnknown** description) = 0;                 // 23
  virtual HRESULT STDMETHODCALLTYPE SetUndoEnabled(INT enabled) = 0;                      // 24
  virtual INT STDMETHODCALLTYPE IsUndoEnabled() = 0;                                      // 25
  // Ends the object; only its own last Release calls it.
  virtual void STDMETHODCALLTYPE DestroyApplication() = 0;                                // 26
  virtual HRESULT STDMETHODCALLTYPE RemoveBook(INYX_CoreBook* book) = 0;                  // 27

 protected:
  ~INYX_CoreApplication() = default;
};

// One workbook: its data layer, tables, sheets and nested interfaces.
struct INYX_CoreBook : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetId(INT* id) = 0;                                   // 3
  virtual HRESULT STDMETHODCALLTYPE SetService(DWORD index, IUnknown* service) = 0;       // 4
  virtual HRESULT STDMETHODCALLTYPE GetService(DWORD index, IUnknown** service) = 0;      // 5
  virtual HRESULT STDMETHODCALLTYPE GetName(const WCHAR** name) = 0;                      // 6
  virtual HRESULT STDMETHODCALLTYPE SetName(const WCHAR* name) = 0;                       // 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8(void* first, void* second, void* third) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE GetOwnerApplication(INYX_CoreApplication** application) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE AttachDataLayer(IQDataLayer* layer) = 0;              // 10
  virtual HRESULT STDMETHODCALLTYPE GetDataLayer(IQDataLayer** layer) = 0;                // 11
  virtual HRESULT STDMETHODCALLTYPE Initialize(IUnknown* host) = 0;                       // 12
  virtual HRESULT STDMETHODCALLTYPE InitializeAndRelink(void* ignored, IUnknown* host) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE Register() = 0;                                       // 14
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;                                          // 15
  virtual HRESULT STDMETHODCALLTYPE GetHost(IUnknown** host) = 0;                         // 16
  virtual HRESULT STDMETHODCALLTYPE GetOperations(INYX_BookOps** operations) = 0;         // 17
  virtual HRESULT STDMETHODCALLTYPE GetSheet(INT index, INYX_CoreSheet** sheet) = 0;      // 18
  virtual HRESULT STDMETHODCALLTYPE GetSheetCount(INT* count) = 0;                        // 19
  virtual HRESULT STDMETHODCALLTYPE FindSheet(INYX_CoreSheet* sheet, INT* index) = 0;     // 20
  virtual HRESULT STDMETHODCALLTYPE FindSheetById(INT id, INT* index) = 0;                // 21
  virtual HRESULT STDMETHODCALLTYPE FindSheetByName(const WCHAR* name, INT* index) = 0;   // 22
  virtual HRESULT STDMETHODCALLTYPE GetNumberFormats(INYX_BookNumberFormats** formats) = 0;  // 23
  virtual HRESULT STDMETHODCALLTYPE GetStyles(INYX_BookStyles** styles) = 0;              // 24
  virtual HRESULT STDMETHODCALLTYPE GetPalette(INYX_BookPalette** palette) = 0;           // 25
  virtual HRESULT STDMETHODCALLTYPE Calculate() = 0;                                      // 26
  virtual HRESULT STDMETHODCALLTYPE GetExternalBookList(INYX_ExternalBookList** list) = 0;  // 27
  virtual HRESULT STDMETHODCALLTYPE AcceptVisitor(INT kind, IUnknown* visitor) = 0;       // 28
  virtual HRESULT STDMETHODCALLTYPE UpdateLinksAndCalculate() = 0;                        // 29
  virtual HRESULT STDMETHODCALLTYPE SetAttachedObject(IUnknown* object) = 0;              // 30
  virtual HRESULT STDMETHODCALLTYPE EnumerateCells(const CellArea* area, INYX_AreaEnumerator** cells) = 0;  // 31
  virtual HRESULT STDMETHODCALLTYPE GetFormulaService(IUnknown** service) = 0;            // 32
  virtual HRESULT STDMETHODCALLTYPE SetTag(INT tag) = 0;                                  // 33
  virtual INT STDMETHODCALLTYPE GetTag() = 0;                                             // 34
  // Ends the object; only its own last Release calls it.
  virtual void STDMETHODCALLTYPE DestroyBook() = 0;                                       // 35

 protected:
  ~INYX_CoreBook() = default;
};

struct INYX_OutlineService;

// One worksheet of a book, over the book's sheet data. Rows are 32-bit,
// columns 16-bit. Slots returning a value instead of an HRESULT say so.
struct INYX_CoreSheet : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSheetId(INT* id) = 0;                              // 3
  virtual HRESULT STDMETHODCALLTYPE SetService(DWORD index, IUnknown* service) = 0;       // 4
  virtual HRESULT STDMETHODCALLTYPE GetService(DWORD index, IUnknown** service) = 0;      // 5
  virtual HRESULT STDMETHODCALLTYPE GetName(const WCHAR** name) = 0;                      // 6
  virtual HRESULT STDMETHODCALLTYPE SetName(const WCHAR* name) = 0;                       // 7
  virtual HRESULT STDMETHODCALLTYPE CreateNavigator(INT kind, IUnknown** navigator) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE GetBook(INYX_CoreBook** book) = 0;                    // 9
  virtual HRESULT STDMETHODCALLTYPE GetOutline(INYX_OutlineService** outline) = 0;        // 10
  virtual HRESULT STDMETHODCALLTYPE GetSheetIndex(INT* index) = 0;                        // 11
  virtual HRESULT STDMETHODCALLTYPE GetKind(INT* kind) = 0;                               // 12
  virtual HRESULT STDMETHODCALLTYPE GetPropertyByte(INT* value) = 0;                      // 13
  virtual HRESULT STDMETHODCALLTYPE SetPropertyByte(INT value) = 0;                       // 14
  virtual HRESULT STDMETHODCALLTYPE GetPropertyA(INT* value) = 0;                         // 15
  virtual HRESULT STDMETHODCALLTYPE SetPropertyA(INT value) = 0;                          // 16
  virtual INT STDMETHODCALLTYPE GetPropertyB() = 0;                                       // 17
  virtual HRESULT STDMETHODCALLTYPE SetPropertyB(INT value) = 0;                          // 18
  virtual INT STDMETHODCALLTYPE IsCellOccupied(INT row, INT column) = 0;                  // 19
  virtual INT STDMETHODCALLTYPE FirstOccupiedRow() = 0;                                   // 20
  virtual INT STDMETHODCALLTYPE LastOccupiedRow() = 0;                                    // 21
  virtual SHORT STDMETHODCALLTYPE FirstOccupiedColumn() = 0;                              // 22
  virtual SHORT STDMETHODCALLTYPE LastOccupiedColumn() = 0;                               // 23
  virtual INT STDMETHODCALLTYPE ColumnFirstUsedRow(INT column) = 0;                       // 24
  virtual SHORT STDMETHODCALLTYPE RowFirstUsedColumn(INT row) = 0;                        // 25
  virtual SHORT STDMETHODCALLTYPE RowLastUsedColumn(INT row) = 0;                         // 26
  virtual INT STDMETHODCALLTYPE ColumnLastUsedRow(INT column) = 0;                        // 27
  virtual INT STDMETHODCALLTYPE RowHasFormat(INT row) = 0;                                // 28
  virtual INT STDMETHODCALLTYPE ColumnHasFormat(INT column) = 0;                          // 29
  virtual INT STDMETHODCALLTYPE FirstFormattedRow() = 0;                                  // 30
  virtual INT STDMETHODCALLTYPE LastFormattedRow() = 0;                                   // 31
  virtual SHORT STDMETHODCALLTYPE FirstFormattedColumn() = 0;                             // 32
  virtual SHORT STDMETHODCALLTYPE LastFormattedColumn() = 0;                              // 33
  virtual INT STDMETHODCALLTYPE HasRowRecord(INT row) = 0;                                // 34
  virtual INT STDMETHODCALLTYPE HasColumnRecord(INT column) = 0;                          // 35
  virtual INT STDMETHODCALLTYPE FirstRecordRow() = 0;                                     // 36
  virtual INT STDMETHODCALLTYPE LastRecordRow() = 0;                                      // 37
  virtual SHORT STDMETHODCALLTYPE FirstRecordColumn() = 0;                                // 38
  virtual SHORT STDMETHODCALLTYPE LastRecordColumn() = 0;                                 // 39
  virtual HRESULT STDMETHODCALLTYPE GetRowHeight(INT row, INT* height) = 0;               // 40
  virtual HRESULT STDMETHODCALLTYPE SetRowHeights(INT first, INT last, INT height) = 0;   // 41
  virtual HRESULT STDMETHODCALLTYPE GetColumnWidth(INT column, INT* width) = 0;           // 42
  virtual HRESULT STDMETHODCALLTYPE SetColumnWidths(INT first, INT last, INT width) = 0;  // 43
  virtual HRESULT STDMETHODCALLTYPE GetDefaultRowHeight(INT* height) = 0;                 // 44
  virtual HRESULT STDMETHODCALLTYPE SetDefaultRowHeight(INT height) = 0;                  // 45
  virtual HRESULT STDMETHODCALLTYPE GetDefaultColumnWidth(INT* width) = 0;                // 46
  virtual HRESULT STDMETHODCALLTYPE SetDefaultColumnWidth(INT width) = 0;                 // 47
  virtual HRESULT STDMETHODCALLTYPE MergeCells(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) = 0;  // 48
  virtual HRESULT STDMETHODCALLTYPE UnmergeCells(INT row, INT column) = 0;                // 49
  virtual HRESULT STDMETHODCALLTYPE IsCellMerged(INT row, INT column, INT* merged) = 0;   // 50
  virtual HRESULT STDMETHODCALLTYPE GetMergedArea(INT row, INT column, CellArea* area) = 0;  // 51
  virtual HRESULT STDMETHODCALLTYPE GetMergedAreasIn(const CellArea* area, INT mode, INYX_CoreUtility** list) = 0;  // 52
  virtual HRESULT STDMETHODCALLTYPE EnumerateMergedAreas(INYX_AreaEnumerator** areas) = 0;  // 53
  virtual INT STDMETHODCALLTYPE CellHasComment(INT row, INT column) = 0;                  // 54
  virtual HRESULT STDMETHODCALLTYPE SetCellComment(INT row, INT column, INT flag) = 0;    // 55
  virtual HRESULT STDMETHODCALLTYPE GetOutlineSettings(WORD** settings) = 0;              // 56
  virtual HRESULT STDMETHODCALLTYPE GetQueryTables(IUnknown** tables) = 0;                // 57
  // Ends the object; only its own last Release calls it.
  virtual void STDMETHODCALLTYPE DestroySheet() = 0;                                      // 58

 protected:
  ~INYX_CoreSheet() = default;
};

// The row and column outline of a worksheet. Positions: 8 below, 4 above,
// 2 right, 1 left.
struct INYX_OutlineService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE NextRowGroup(INT* first, INT* last, INT* level) = 0;        // 3
  virtual HRESULT STDMETHODCALLTYPE NextColumnGroup(SHORT* first, SHORT* last, INT* level) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE BeginRowGroupScan() = 0;                                    // 5
  virtual HRESULT STDMETHODCALLTYPE BeginColumnGroupScan() = 0;                                 // 6
  virtual INT STDMETHODCALLTYPE GetRowOutline(INT row, INT* collapsed) = 0;                     // 7
  virtual INT STDMETHODCALLTYPE GetColumnOutline(INT column, INT* collapsed) = 0;               // 8
  virtual INT STDMETHODCALLTYPE MaxRowOutlineLevel() = 0;                                       // 9
  virtual INT STDMETHODCALLTYPE MaxColumnOutlineLevel() = 0;                                    // 10
  virtual HRESULT STDMETHODCALLTYPE GroupRows(INT first, INT last) = 0;                         // 11
  virtual HRESULT STDMETHODCALLTYPE GroupColumns(INT first, INT last) = 0;                      // 12
  virtual HRESULT STDMETHODCALLTYPE UngroupRows(INT first, INT last) = 0;                       // 13
  virtual HRESULT STDMETHODCALLTYPE UngroupColumns(INT first, INT last) = 0;                    // 14
  virtual HRESULT STDMETHODCALLTYPE ClearRowOutline(INT first, INT last) = 0;                   // 15
  virtual HRESULT STDMETHODCALLTYPE ClearColumnOutline(INT first, INT last) = 0;                // 16
  virtual HRESULT STDMETHODCALLTYPE CollapseRowGroup(INT summary) = 0;                          // 17
  virtual HRESULT STDMETHODCALLTYPE CollapseColumnGroup(INT summary) = 0;                       // 18
  virtual HRESULT STDMETHODCALLTYPE ExpandRowGroup(INT summary) = 0;                            // 19
  virtual HRESULT STDMETHODCALLTYPE ExpandColumnGroup(INT summary) = 0;                         // 20
  virtual HRESULT STDMETHODCALLTYPE SetRowsHiddenState(INT first, INT last, INT state) = 0;     // 21
  virtual HRESULT STDMETHODCALLTYPE SetColumnsHiddenState(INT first, INT last, INT state) = 0;  // 22
  virtual INT STDMETHODCALLTYPE IsRowHidden(INT row) = 0;                                       // 23
  virtual INT STDMETHODCALLTYPE IsColumnHidden(INT column) = 0;                                 // 24
  virtual INT STDMETHODCALLTYPE GetRowSummaryPosition() = 0;                                    // 25
  virtual INT STDMETHODCALLTYPE GetColumnSummaryPosition() = 0;                                 // 26
  virtual void STDMETHODCALLTYPE SetSummaryPositions(INT rowPosition, INT columnPosition) = 0;  // 27
  virtual HRESULT STDMETHODCALLTYPE MarkRows(INT first, INT last, INT flag) = 0;                // 28
  virtual HRESULT STDMETHODCALLTYPE MarkColumns(INT first, INT last, INT flag) = 0;             // 29
  virtual INT STDMETHODCALLTYPE IsRowMarked(INT row) = 0;                                       // 30
  virtual INT STDMETHODCALLTYPE IsColumnMarked(INT column) = 0;                                 // 31

 protected:
  ~INYX_OutlineService() = default;
};

// A book's formula holders: formulas or constants kept alive outside cells,
// and areas the calculation follows. Nested in the book (slots 0 to 2
// forward to it); a holder is an opaque handle.
struct INYX_FormulaHolders : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE WatchArea(const CellArea* area) = 0;                     // 3
  virtual HRESULT STDMETHODCALLTYPE CreateHolder(IUnknown* source, void** holder) = 0;       // 4
  virtual HRESULT STDMETHODCALLTYPE DestroyHolder(void* holder) = 0;                         // 5
  virtual HRESULT STDMETHODCALLTYPE ReadHolder(void* holder, IUnknown** formula) = 0;        // 6

 protected:
  ~INYX_FormulaHolders() = default;
};

// Shown the formula cells of a book (AcceptVisitor, kind 2): first is 0,
// sheet the sheet's index, formula the cell's formula content object.
struct INYX_BookVisitor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Visit(INT first, INT sheet, INT row, INT column, IUnknown* formula) = 0;  // 3

 protected:
  ~INYX_BookVisitor() = default;
};

// --- External book table ------------------------------------------------------
// The books a book's references name. Entry 0 is the book itself; a reference
// token's book word and a CellArea's book field index this table.

inline constexpr IID IID_INYX_ExternalBookList = {0x4F06C10B, 0x67B1, 0x49E4, {0x98, 0xDF, 0x83, 0xF0, 0xF4, 0x78, 0x86, 0xDE}};
inline constexpr IID IID_INYX_ExternalBook = {0x43E1E834, 0x875F, 0x4D72, {0xA1, 0xAE, 0xA2, 0x84, 0xAF, 0x07, 0xB1, 0x3B}};

// A cell value asked of an entry that cannot give one (state 0 or 4), or
// answered from the cache of a missing or unreadable file.
inline constexpr HRESULT NYX_E_LINKVALUE = static_cast<HRESULT>(0x8FE31402);
// A sheet index outside a file link's sheet caches.
inline constexpr HRESULT NYX_E_LINKSHEET = static_cast<HRESULT>(0x8FE31502);

// Link states.
inline constexpr INT kLinkUnknown = 0;
inline constexpr INT kLinkFileMissing = 1;
inline constexpr INT kLinkFileUnreadable = 2;
inline constexpr INT kLinkFileOpened = 3;
inline constexpr INT kLinkLive = 4;

// Entry kinds of CreateEntry.
inline constexpr INT kEntryLiveBook = 1;
inline constexpr INT kEntryCachedFile = 2;
inline constexpr INT kEntryDirectFile = 3;
inline constexpr INT kEntrySheetNames = 4;

// One entry of the table: an open book, a linked file or a list of sheet
// names. Slots an entry does not support return E_ACCESSDENIED. Texts handed
// out are borrowed and stay valid while the entry is unchanged; values are
// execution tokens (borrowed unless said).
struct INYX_ExternalBook : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetLinkState(INT* state) = 0;                                     // 3
  virtual HRESULT STDMETHODCALLTYPE SetLinkState(INT state) = 0;                                      // 4
  virtual HRESULT STDMETHODCALLTYPE GetPath(const WCHAR** path) = 0;                                  // 5
  virtual HRESULT STDMETHODCALLTYPE SetPath(const WCHAR* path) = 0;                                   // 6
  virtual HRESULT STDMETHODCALLTYPE Update() = 0;                                                     // 7
  virtual HRESULT STDMETHODCALLTYPE Lock() = 0;                                                       // 8
  virtual HRESULT STDMETHODCALLTYPE Unlock() = 0;                                                     // 9
  virtual HRESULT STDMETHODCALLTYPE GetBook(INYX_CoreBook** book) = 0;                                // 10
  virtual HRESULT STDMETHODCALLTYPE SetSheetNames(INYX_ExternalBook* from) = 0;                       // 11
  virtual HRESULT STDMETHODCALLTYPE GetSheetCount(INT* count) = 0;                                    // 12
  virtual HRESULT STDMETHODCALLTYPE GetSheetName(INT index, const WCHAR** name) = 0;                  // 13
  virtual HRESULT STDMETHODCALLTYPE FindSheet(const WCHAR* name, INT* index) = 0;                     // 14
  virtual HRESULT STDMETHODCALLTYPE AddSheet(const WCHAR* name, INT* index) = 0;                      // 15
  virtual HRESULT STDMETHODCALLTYPE SetSheetName(INT index, const WCHAR* name) = 0;                   // 16
  virtual HRESULT STDMETHODCALLTYPE GetRowCount(INT sheet, INT* count) = 0;                           // 17
  virtual HRESULT STDMETHODCALLTYPE GetColumnCount(INT sheet, INT* count) = 0;                        // 18
  virtual HRESULT STDMETHODCALLTYPE GetNameCount(INT* count) = 0;                                     // 19
  virtual HRESULT STDMETHODCALLTYPE FindName(INT sheet, const WCHAR* name, DWORD options, INT* index,
                                             INT add) = 0;                                            // 20
  virtual HRESULT STDMETHODCALLTYPE GetNameInfo(INT index, INT* sheet, const WCHAR** name, DWORD* flags) = 0;  // 21
  virtual HRESULT STDMETHODCALLTYPE SetName(INT index, INT sheet, const WCHAR* name, const ExecToken* value) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE GetNameValueRaw(INT index, ExecToken** value) = 0;                // 23
  // context: the calling formula's four position words. The value is new.
  virtual HRESULT STDMETHODCALLTYPE GetNameValue(INT index, ExecToken** value, const INT* context) = 0;  // 24
  virtual HRESULT STDMETHODCALLTYPE CallFunction(INT index, ExecToken* arguments, ExecToken** value,
                                                 const INT* context) = 0;                             // 25
  virtual HRESULT STDMETHODCALLTYPE FunctionCallerOf(void* first, void* second, const WCHAR* name,
                                                     IUnknown** caller) = 0;                          // 26
  virtual HRESULT STDMETHODCALLTYPE GetCellValue(INT sheet, INT row, INT column, ExecToken** value) = 0;  // 27
  virtual HRESULT STDMETHODCALLTYPE SetCellValue(INT sheet, INT row, INT column, const ExecToken* value) = 0;  // 28
  // Ends the object; only its own last Release calls it.
  virtual void STDMETHODCALLTYPE DestroyEntry() = 0;                                                  // 29

 protected:
  ~INYX_ExternalBook() = default;
};

// The table. It holds one reference to each entry.
struct INYX_ExternalBookList : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(INT* count) = 0;                                         // 3
  virtual HRESULT STDMETHODCALLTYPE GetEntry(INT index, INYX_ExternalBook** entry) = 0;               // 4
  virtual HRESULT STDMETHODCALLTYPE Append(INYX_ExternalBook* entry, INT* index) = 0;                 // 5
  virtual HRESULT STDMETHODCALLTYPE FindByPath(const WCHAR* path, INT* index) = 0;                    // 6
  virtual HRESULT STDMETHODCALLTYPE Replace(INT index, INYX_ExternalBook* entry) = 0;                 // 7
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                                                      // 8
  // A new entry of kind 1 to 4 (kind 1 bound to book) with one reference; not added.
  virtual HRESULT STDMETHODCALLTYPE CreateEntry(INT kind, INYX_ExternalBook** entry, INYX_CoreBook* book) = 0;  // 9
  // Ends the object; only its own last Release calls it.
  virtual void STDMETHODCALLTYPE DestroyList() = 0;                                                   // 10

 protected:
  ~INYX_ExternalBookList() = default;
};

// --- Book operations ---------------------------------------------------------
// The one entry through which other libraries read and change a book: sheet
// and structure operations, cell contents, names, references, conditional
// formats and area formatting. Every slot returns E_INVALIDARG for a null
// out before doing anything, engine failures as their codes and any other
// failure as E_UNEXPECTED; batched work always closes its batch again.

inline constexpr IID IID_INYX_BookOps = {0x50E9CA63, 0x33EE, 0x4042, {0x9E, 0x30, 0xB9, 0xA7, 0x1B, 0x1F, 0x93, 0x84}};

inline constexpr HRESULT NYX_E_CONDITION = static_cast<HRESULT>(0x8FE31007);
inline constexpr HRESULT NYX_E_FORMATHANDLE = static_cast<HRESULT>(0x8FE31009);
inline constexpr HRESULT NYX_E_STRUCTURE = static_cast<HRESULT>(0x8FE31306);
inline constexpr HRESULT NYX_E_CELLSPUSHEDOFF = static_cast<HRESULT>(0x8FE31307);
inline constexpr HRESULT NYX_E_NAMEHIDDEN = static_cast<HRESULT>(0x8FE31403);
inline constexpr HRESULT NYX_E_NOTREFERENCE = static_cast<HRESULT>(0x8FE31405);

// One condition of a conditional format: type 1 compares the cell's value
// (operator 1 to 8; 1 and 2 take both formulas), type 2 is a formula.
struct NYX_Condition {
  INT type;
  INT op;
  const WCHAR* styleName;
  const WCHAR* firstFormula;
  const WCHAR* secondFormula;
};

// Formulas are formula objects of the book's converter; a context is four
// 32-bit words (flags, current sheet, row, column). Format words and format
// handles are pointer-sized.
struct INYX_BookOps : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetBook(INYX_CoreBook** book) = 0;                                   // 3
  virtual HRESULT STDMETHODCALLTYPE GetSheet(INT index, INYX_CoreSheet** sheet) = 0;                     // 4
  virtual HRESULT STDMETHODCALLTYPE InsertSheet(INT position, INT ignored, INYX_CoreSheet** sheet) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE DeleteSheets(INT first, INT last) = 0;                               // 6
  virtual HRESULT STDMETHODCALLTYPE MoveSheets(INT first, INT last, INT offset) = 0;                     // 7
  virtual HRESULT STDMETHODCALLTYPE InsertCells(const CellArea* area, INT direction) = 0;                // 8
  virtual HRESULT STDMETHODCALLTYPE DeleteCells(const CellArea* area, INT direction) = 0;                // 9
  virtual HRESULT STDMETHODCALLTYPE AreaOperation80(const CellArea* area, INT rowOffset, INT columnOffset) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE MoveCells(const CellArea* area, INT rowOffset, INT columnOffset, INT ignored) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE AreaOperation96(const CellArea* area, INT a, INT b, INT c, INT d) = 0;  // 12
  virtual HRESULT STDMETHODCALLTYPE CompileFormula(const WCHAR* text, const INT* context, IUnknown** formula) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE NewFormulaObject(IUnknown** formula) = 0;                            // 14
  virtual HRESULT STDMETHODCALLTYPE ParseReferences(const WCHAR* text, const INT* context, INYX_CoreUtility** list) = 0;  // 15
  virtual HRESULT STDMETHODCALLTYPE AreasToText(INYX_CoreUtility* list, const INT* context, BSTR* text, DWORD flags) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE BeginBatch() = 0;                                                    // 17
  virtual HRESULT STDMETHODCALLTYPE EndBatch() = 0;                                                      // 18
  virtual HRESULT STDMETHODCALLTYPE TrackArea(const CellArea* area, void** entry, INT privateEntry) = 0;  // 19
  virtual HRESULT STDMETHODCALLTYPE ReleaseTrackedArea(void* entry) = 0;                                 // 20
  virtual HRESULT STDMETHODCALLTYPE GetTrackedArea(void* entry, CellArea* area) = 0;                     // 21
  // The cell's own token (not a copy), or null.
  virtual HRESULT STDMETHODCALLTYPE GetCellValue(INT sheet, INT row, INT column, ExecToken** value) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE GetCellContent(INT sheet, INT row, INT column, IUnknown** formula, INT* inArray) = 0;  // 23
  virtual HRESULT STDMETHODCALLTYPE GetCellFormulaText(INT sheet, INT row, INT column, BSTR* text, INT* inArray) = 0;  // 24
  virtual HRESULT STDMETHODCALLTYPE SetCellContent(const CellArea* area, const ExecToken* value, DWORD flags) = 0;  // 25
  virtual HRESULT STDMETHODCALLTYPE SetCellFormula(const CellArea* area, IUnknown* source, DWORD flags) = 0;  // 26
  virtual HRESULT STDMETHODCALLTYPE FindArrayBlock(INT sheet, INT row, INT column, CellArea* area) = 0;  // 27
  virtual HRESULT STDMETHODCALLTYPE GetArrayBlocksIn(const CellArea* area, INYX_CoreUtility** list) = 0;  // 28
  virtual HRESULT STDMETHODCALLTYPE GetCellFormat(INT sheet, INT row, INT column, nyxcore::CellFormat** format,
                                                  DWORD* masks) = 0;                                     // 29
  virtual HRESULT STDMETHODCALLTYPE SetFormat(const CellArea* area, DWORD attributeMask, DWORD fontMask,
                                              const nyxcore::CellFormat* description) = 0;               // 30
  virtual HRESULT STDMETHODCALLTYPE ResetFormats(const CellArea* area, INT keepBorders) = 0;             // 31
  virtual HRESULT STDMETHODCALLTYPE GetEffectiveFormat(INT sheet, INT row, INT column, nyxcore::CellFormat** format) = 0;  // 32
  virtual HRESULT STDMETHODCALLTYPE GetFormatWord(INT sheet, INT row, INT column, UINT_PTR* word) = 0;   // 33
  virtual HRESULT STDMETHODCALLTYPE EvaluateAt(INT sheet, INT row, INT column, void** result) = 0;       // 34
  virtual HRESULT STDMETHODCALLTYPE SetConditions(const CellArea* area, INT count, const NYX_Condition* conditions) = 0;  // 35
  virtual HRESULT STDMETHODCALLTYPE GetConditionalFormatCount(INT* count) = 0;                           // 36
  virtual HRESULT STDMETHODCALLTYPE GetConditionalFormatAreas(INT index, INYX_AreaEnumerator** areas) = 0;  // 37
  virtual HRESULT STDMETHODCALLTYPE GetStyleName(INT sheet, INT row, INT column, const WCHAR** name) = 0;  // 38
  virtual HRESULT STDMETHODCALLTYPE ApplyStyle(const CellArea* area, const WCHAR* name) = 0;             // 39
  virtual HRESULT STDMETHODCALLTYPE CaptureFormat(INT sheet, INT row, INT column, UINT_PTR* handle) = 0;  // 40
  virtual HRESULT STDMETHODCALLTYPE ApplyFormatHandle(const CellArea* area, UINT_PTR handle, INT mode) = 0;  // 41
  virtual HRESULT STDMETHODCALLTYPE GetNameCount(INT* count) = 0;                                        // 42
  virtual HRESULT STDMETHODCALLTYPE AddName(INT defaultScope, const WCHAR* text, INT* index) = 0;        // 43
  virtual HRESULT STDMETHODCALLTYPE GetNameText(INT index, BSTR* text) = 0;                              // 44
  virtual HRESULT STDMETHODCALLTYPE GetNameInfo(INT index, INT* scope, const WCHAR** name, DWORD* info) = 0;  // 45
  virtual HRESULT STDMETHODCALLTYPE FindName(INT defaultScope, const WCHAR* text, DWORD flags, INT* index) = 0;  // 46
  virtual HRESULT STDMETHODCALLTYPE DeleteName(INT index) = 0;                                           // 47
  virtual HRESULT STDMETHODCALLTYPE GetNameFormula(INT index, IUnknown** formula) = 0;                   // 48
  virtual HRESULT STDMETHODCALLTYPE SetNameFormula(INT index, IUnknown* source) = 0;                     // 49
  virtual HRESULT STDMETHODCALLTYPE MakeReferenceToken(const CellArea* area, ExecToken** token) = 0;     // 50
  virtual HRESULT STDMETHODCALLTYPE SetCellText(const CellArea* area, const WCHAR* text, DWORD flags) = 0;  // 51
  virtual HRESULT STDMETHODCALLTYPE CheckAreas(INYX_CoreUtility* list) = 0;                              // 52
  // Ends the object; only its own last Release calls it.
  virtual void STDMETHODCALLTYPE DestroyOps() = 0;                                                       // 53

 protected:
  ~INYX_BookOps() = default;
};

// Makes an object of one of the five classes above and queries it for iid.
QZ_EXPORT HRESULT CreateNYXObject(REFCLSID clsid, REFIID iid, void** object);

// ============================================================================
// --- Calculation: the evaluation context and the function library ------------
// (kept together at the end of the header)

#include "platform/com/bstr.h"

struct IExecTokenVector;

// Where a formula is evaluated: words 1 to 3 give its host sheet, row and
// column; the last two repeat the row and column.
struct NYXHostPosition {
  INT reserved;
  INT sheet;
  INT row;
  INT column;
  INT lastRow;
  INT lastColumn;
};

// What a function reads of the book it is evaluated in. Values handed out are
// borrowed for the current evaluation; an empty cell's value is null.
struct INYX_BookCalcContext : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CompileRangeText(const WCHAR* text, DWORD flags, INT sheet,
                                                     IExecTokenVector** list) = 0;                    // 3
  virtual HRESULT STDMETHODCALLTYPE CompilePartText(const WCHAR* text, DWORD flags, INT sheet,
                                                    IExecTokenVector** list) = 0;                     // 4
  virtual HRESULT STDMETHODCALLTYPE RangeText(IExecTokenVector* list, DWORD flags, BSTR* text) = 0;   // 5
  virtual HRESULT STDMETHODCALLTYPE RecogniseConstant(const WCHAR* text, LONG* hint, ExecToken** value) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE GetCellValue(INT book, INT sheet, INT row, INT column, ExecToken** value,
                                                 UINT_PTR extra) = 0;                                  // 7
  virtual HRESULT STDMETHODCALLTYPE ReferenceValue(const ExecToken* reference, ExecToken** value,
                                                   UINT_PTR extra) = 0;                                // 8
  virtual HRESULT STDMETHODCALLTYPE ReferenceValues(const ExecToken* reference, IExecTokenVector** values,
                                                    INT existingOnly) = 0;                             // 9
  // A new static reference (the caller destroys it) for any reference.
  virtual HRESULT STDMETHODCALLTYPE NormaliseReference(const ExecToken* reference, ExecToken** normalised,
                                                       INT expand) = 0;                                // 10
  virtual HRESULT STDMETHODCALLTYPE SheetFlag(INT sheet, BYTE* flag) = 0;                              // 11
  virtual HRESULT STDMETHODCALLTYPE RowShown(INT sheet, INT row, BYTE* shown) = 0;                     // 12
  virtual HRESULT STDMETHODCALLTYPE IsSubtotalCell(INT sheet, INT row, INT column, BYTE* subtotal) = 0;  // 13
  virtual HRESULT STDMETHODCALLTYPE GetSheetLimits(INT* rows, INT* columns) = 0;                       // 14
  virtual HRESULT STDMETHODCALLTYPE ApplyCellFormat(const CellArea* area, const DWORD* attributes,
                                                    const void* record) = 0;                           // 15
  virtual HRESULT STDMETHODCALLTYPE CellText(const ExecToken* reference, ExecToken** text) = 0;        // 16
  virtual ~INYX_BookCalcContext() = default;
};

// A worksheet function's description (nyxfuncs): id, name, the argument masks
// (mask i governs argument i, the last one every further argument), the flags
// (1 repeating last argument, 2 element-wise, kFunctionVolatile), the count
// range of the repeating argument, the help texts and the implementation.
using NYXFunctionImplementation = HRESULT (*)(IExecTokenVector* arguments, ExecToken** result,
                                              INYX_BookCalcContext* context, const NYXHostPosition* position);
struct NYXFunctionDescriptor {
  UINT_PTR id;
  const WCHAR* name;
  UINT_PTR maskCount;
  const DWORD* masks;
  UINT_PTR flags;
  LONG minimum;
  LONG maximum;
  const WCHAR* syntax;
  const WCHAR* description;
  NYXFunctionImplementation implementation;
};
inline constexpr UINT_PTR kFunctionRepeats = 1;
inline constexpr UINT_PTR kFunctionElementWise = 2;
inline constexpr UINT_PTR kFunctionVolatile = 4;

// The worksheet function library (nyxfuncs). Ids 0 to 17 are the operators.
struct INYX_FunctionLibrary : IUnknown {
  // Runs one function over the arguments; a negative answer is a failure.
  virtual HRESULT STDMETHODCALLTYPE Call(LONG id, IExecTokenVector* arguments, ExecToken** result,
                                         const NYXHostPosition* position, INYX_BookCalcContext* context) = 0;  // 3
  // Ignores the case of a to z; E_FAIL (descriptor null) when no function has the name.
  virtual HRESULT STDMETHODCALLTYPE FindFunction(const WCHAR* name, const NYXFunctionDescriptor** descriptor) = 0;  // 4
  // E_INVALIDARG outside 0 to 149; an empty slot gives S_OK and null.
  virtual HRESULT STDMETHODCALLTYPE FunctionById(LONG id, const NYXFunctionDescriptor** descriptor) = 0;  // 5
  // Runs a single-value function once per element of its array arguments.
  virtual HRESULT STDMETHODCALLTYPE CallOverArrays(const NYXFunctionDescriptor* descriptor, IExecTokenVector* arguments,
                                                   ExecToken** result, const NYXHostPosition* position,
                                                   INYX_BookCalcContext* context) = 0;  // 6

 protected:
  ~INYX_FunctionLibrary() = default;
};

// Engine codes of the calculation.
inline constexpr HRESULT NYX_E_BADEVALUATION = static_cast<HRESULT>(0x8FE31406);
inline constexpr HRESULT NYX_E_CALCSTATUS = static_cast<HRESULT>(0x8FE31408);
inline constexpr HRESULT NYX_E_VARKIND = static_cast<HRESULT>(0x8FE31405);
inline constexpr HRESULT NYX_S_VARCREATED = static_cast<HRESULT>(0x0FE31001);

// --- Formulas: the word stack's second face -----------------------------------
// What a caller of word analysis reads: the entries the compiler pushed, with
// their tokens resolved against the books. Tokens are borrowed.
struct INYX_TokenStackView : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(LONG* count) = 0;                                       // 3
  virtual HRESULT STDMETHODCALLTYPE GetEntry(LONG index, LONG* start, LONG* length, ExecToken** token) = 0;  // 4

 protected:
  ~INYX_TokenStackView() = default;
};

// Engine codes of reference resolution.
inline constexpr HRESULT NYX_E_NOBOOK = static_cast<HRESULT>(0x8FE31501);
inline constexpr HRESULT NYX_E_NOSHEET = static_cast<HRESULT>(0x8FE31502);
inline constexpr HRESULT NYX_E_NONAME = static_cast<HRESULT>(0x8FE31403);

// --- Formulas: the formula holder ----------------------------------------------
// A constant or a formula in static form, as other libraries pass it around.
// Contexts are four words: options, host sheet, host row, host column.
inline constexpr IID IID_INYX_CalcControl = {0x7475E6C8, 0x030F, 0x489D, {0xA4, 0x51, 0x80, 0xC4, 0x37, 0xB4, 0x7C, 0xC8}};

struct INYX_CalcControl : IUnknown {
  // S_OK for compile status 0, S_FALSE (holding nothing) otherwise; pair
  // gets the status and a constant's format hint (-1 for a formula).
  virtual HRESULT STDMETHODCALLTYPE Compile(const WCHAR* text, const INT* context, LONG* pair) = 0;          // 3
  virtual HRESULT STDMETHODCALLTYPE GetText(const INT* context, BSTR* text) = 0;                             // 4
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                                                             // 5
  virtual HRESULT STDMETHODCALLTYPE GetValue(const INT* context, ExecToken** value) = 0;                     // 6
  virtual HRESULT STDMETHODCALLTYPE CallFunction(LONG id, LONG count, ExecToken* const* arguments, const INT* context,
                                                 ExecToken** value) = 0;                                     // 7
  virtual HRESULT STDMETHODCALLTYPE TruthValue(const ExecToken* token, ExecToken** value) = 0;               // 8
  virtual HRESULT STDMETHODCALLTYPE IsEqual(INYX_CalcControl* other) = 0;                                    // 9
  // The vector gets a count for the caller; the constant stays the holder's.
  virtual HRESULT STDMETHODCALLTYPE GetContent(INT* formula, IExecTokenVector** tokens, ExecToken** constant) = 0;  // 10
  virtual HRESULT STDMETHODCALLTYPE SetConstant(ExecToken* token) = 0;                                       // 11
  virtual HRESULT STDMETHODCALLTYPE SetFormula(IExecTokenVector* tokens) = 0;                                // 12
  virtual HRESULT STDMETHODCALLTYPE ShiftReferences(INT rows, INT columns) = 0;                              // 13
  virtual HRESULT STDMETHODCALLTYPE SetSingleToken(const ExecToken* token) = 0;                              // 14
  virtual HRESULT STDMETHODCALLTYPE NewFormula() = 0;                                                        // 15
  virtual HRESULT STDMETHODCALLTYPE AppendToken(const ExecToken* token) = 0;                                 // 16
  virtual HRESULT STDMETHODCALLTYPE AppendArea(const CellArea* area) = 0;                                    // 17
  virtual HRESULT STDMETHODCALLTYPE AppendFunction(LONG id) = 0;                                             // 18
  virtual HRESULT STDMETHODCALLTYPE CollectAreas(INYX_CoreUtility** list, const CellArea* host) = 0;         // 19
  virtual HRESULT STDMETHODCALLTYPE CallsFunction(LONG id, BYTE* calls) = 0;                                 // 20

 protected:
  ~INYX_CalcControl() = default;
};

// ---- Navigator and query tables ----------------------------------------------
inline constexpr IID IID_INYX_CellNavigator = {0x88DE67E9, 0x490F, 0x439E, {0x94, 0x40, 0xFA, 0xE4, 0x0F, 0xED, 0xA1, 0x19}};
inline constexpr IID IID_INYX_QueryTableList = {0xB92CAF13, 0x40B9, 0x4D1A, {0x8B, 0x8C, 0x14, 0xE4, 0xF4, 0xA5, 0x96, 0xA5}};
inline constexpr IID IID_INYX_QueryTable = {0xB3B72760, 0xDECD, 0x46BC, {0xA0, 0x9C, 0xB7, 0xD0, 0x5A, 0x76, 0xDF, 0x8A}};
inline constexpr IID IID_INYX_QueryDataSink = {0xFFD9AB05, 0x40E9, 0x4272, {0xB4, 0x23, 0x89, 0x08, 0xD7, 0x1A, 0x1B, 0x83}};

// A cell position of the navigator.
struct NYX_CellPosition {
  INT row;
  INT column;
};

// Directions of INYX_CellNavigator::Move.
inline constexpr INT NYX_MOVE_LEFT = 1;
inline constexpr INT NYX_MOVE_RIGHT = 2;
inline constexpr INT NYX_MOVE_UP = 4;
inline constexpr INT NYX_MOVE_DOWN = 8;

struct INYX_CellNavigator : IUnknown {
  // S_OK with the next unlocked cell in out; S_FALSE after a full cycle with
  // the first candidate in out.
  virtual HRESULT STDMETHODCALLTYPE Move(INT row, INT column, INT direction, NYX_CellPosition* out) = 0;  // 3

 protected:
  ~INYX_CellNavigator() = default;
};

struct INYX_QueryTable;

struct INYX_QueryTableList : IUnknown {
  virtual INT STDMETHODCALLTYPE GetCount() = 0;                                          // 3
  virtual HRESULT STDMETHODCALLTYPE GetItem(INT index, INYX_QueryTable** table) = 0;      // 4
  virtual HRESULT STDMETHODCALLTYPE Add(INYX_QueryTable** table) = 0;                     // 5
  virtual HRESULT STDMETHODCALLTYPE Remove(UINT index) = 0;                               // 6

 protected:
  ~INYX_QueryTableList() = default;
};

struct INYX_QueryTable : IUnknown {
  virtual void* STDMETHODCALLTYPE GetEntry() = 0;                                         // 3
  virtual HRESULT STDMETHODCALLTYPE GetDestination(CellArea* area) = 0;                   // 4
  virtual HRESULT STDMETHODCALLTYPE SetDestination(const CellArea* area) = 0;             // 5
  virtual HRESULT STDMETHODCALLTYPE GetConnection(BSTR* text) = 0;                        // 6
  virtual HRESULT STDMETHODCALLTYPE SetConnection(const WCHAR* text) = 0;                 // 7
  virtual HRESULT STDMETHODCALLTYPE GetCommandText(BSTR* text) = 0;                       // 8
  virtual HRESULT STDMETHODCALLTYPE SetCommandText(const WCHAR* text) = 0;                // 9
  virtual INT STDMETHODCALLTYPE GetOptionC() = 0;                                         // 10
  virtual HRESULT STDMETHODCALLTYPE SetOptionC(INT value) = 0;                            // 11
  virtual INT STDMETHODCALLTYPE GetFieldNames() = 0;                                      // 12
  virtual HRESULT STDMETHODCALLTYPE SetFieldNames(INT value) = 0;                         // 13
  virtual INT STDMETHODCALLTYPE GetRowNumbers() = 0;                                      // 14
  virtual HRESULT STDMETHODCALLTYPE SetRowNumbers(INT value) = 0;                         // 15
  virtual INT STDMETHODCALLTYPE GetOptionD() = 0;                                         // 16
  virtual HRESULT STDMETHODCALLTYPE SetOptionD(INT value) = 0;                            // 17
  virtual HRESULT STDMETHODCALLTYPE GetList(INYX_QueryTableList** list) = 0;              // 18
  virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;                                        // 19

 protected:
  ~INYX_QueryTable() = default;
};

#include "platform/com/variant.h"

// The sink into which the database exchange writes a result: each operation
// answers 1 to stop the transfer, anything else to go on. Strings and values
// belong to the caller and live for the call only.
inline constexpr IID IID_IDBEDataSink = {0xFFD9AB05, 0x40E9, 0x4272, {0xB4, 0x23, 0x89, 0x08, 0xD7, 0x1A, 0x1B, 0x83}};

struct IDBEDataSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BeginTables(INT count) = 0;                          // 3
  virtual HRESULT STDMETHODCALLTYPE BeginTable(BSTR name) = 0;                           // 4
  virtual HRESULT STDMETHODCALLTYPE SetColumnCount(INT count) = 0;                       // 5
  virtual HRESULT STDMETHODCALLTYPE AddColumn(BSTR name, INT type, INT size) = 0;        // 6
  virtual HRESULT STDMETHODCALLTYPE SetRowCount(INT count) = 0;                          // 7
  virtual HRESULT STDMETHODCALLTYPE PutValue(INT row, INT column, VARIANT* value) = 0;  // 8

 protected:
  ~IDBEDataSink() = default;
};
