#pragma once

// The glue between reference texts, the external book table and other
// books: ExternalRefResolver turns book and sheet names into table entries
// and indexes (adding entries on demand), the names service prints entries
// back, and BookCallBridge lets one book's calculation read the defined
// names and call the functions of another, translating the book words of
// reference tokens that cross between them.
//
// A reference token's book word indexes the table of the book that holds
// it (0 = that book), so a token that crosses books is translated: when the
// book it comes from is open, each word is resolved by path in the target's
// table; when it is closed, the word becomes that book's own index.

#include <string>

#include "sheet/automation.h"
#include "sheet/core.h"
#include "sheet/core/formula_executor.h"

namespace nyxcore {

// The host the book's application holds, with a reference; null when none.
AppHost* ApplicationHostOf(INYX_CoreBook* book);
// The host's base folder, "" when there is no host or folder.
std::u16string BaseFolderOf(INYX_CoreBook* book);

class ExternalRefResolver {
 public:
  // Neither is owned; a null table is the book's own.
  explicit ExternalRefResolver(INYX_CoreBook* book, INYX_ExternalBookList* table = nullptr);

  // The entry (with a reference) and index that name stands for; an empty
  // name is the book itself. 0x8FE31501 for a file that is no readable
  // workbook.
  HRESULT ResolveExternalBook(const WCHAR* name, INYX_ExternalBook** entry, INT* index);
  void SelfEntry(INYX_ExternalBook** entry, INT* index);
  // -2 for a null or empty name, -1 when absent; a link to a missing file (or
  // one that lacks the sheet) remembers the name.
  INT FindSheetIndexByName(INYX_ExternalBook* entry, const WCHAR* name);

  INYX_CoreBook* book() const { return m_book; }
  INYX_ExternalBookList* table() const { return m_table; }

 private:
  INYX_CoreBook* m_book;
  INYX_ExternalBookList* m_table;
};

// Prints entries of a table back as text.
class ExternalNames {
 public:
  explicit ExternalNames(INYX_ExternalBookList* table) : m_table(table) {}
  // The entry's display name: a live book's file name, else its whole path.
  // Failures are raised.
  void GetBookDisplayName(INT index, INYX_ExternalBook** entry, std::u16string& text);
  // "#REF" for sheet -1, else the entry's sheet name (borrowed).
  HRESULT GetSheetNameOrRef(INT sheet, INYX_ExternalBook* entry, std::u16string& text);
  HRESULT GetNameInfo(INT index, INYX_ExternalBook* entry, INT* scope, const WCHAR** name, DWORD* flags);

 private:
  INYX_ExternalBookList* m_table;
};

// Converts a run-time reference into a static one; the calculation half
// installs it. Without one, run-time references cross books unchanged.
using RuntimeReferenceConverter = ExecToken* (*)(const ExecToken* token);
void SetRuntimeReferenceConverter(RuntimeReferenceConverter converter);
// The static form of a run-time reference (a new token), null for any other
// token or without a converter.
ExecToken* StaticReferenceOf(const ExecToken* token);

// Replaces *token by its translation from book index b of from's table into
// to's numbering (see above); vectors and matrices element by element.
void TranslateBookWords(ExecToken** token, INYX_CoreBook* from, INYX_CoreBook* to, INYX_CoreBook* holder, INT b);

// The calculation's view of the other books of one book.
class BookCallBridge final : public ExternalCallBridge {
 public:
  explicit BookCallBridge(INYX_CoreBook* book) : m_book(book), m_resolver(book) {}
  virtual ~BookCallBridge() = default;

  // mapper and extra are the source and target entries.
  HRESULT MapSheetIndex(INT book, INT sheet, INT* mapped, void* mapper, UINT_PTR extra) override;
  HRESULT MapNameIndex(INT book, INT name, INT* mapped, void* mapper, UINT_PTR extra) override;
  VarMgr* GetLinkedVarMgr(INT book) override;
  void Reserved() override {}
  INT GetBookCount();
  ExecToken* EvaluateBookName(INT book, INT name, const NYXHostPosition* position) override;
  ExecToken* CallBookFunction(INT book, INT name, IExecTokenVector* arguments,
                              const NYXHostPosition* position) override;

 private:
  INYX_ExternalBook* entryAt(INT index);  // with a reference; raises
  INYX_CoreBook* m_book;
  ExternalRefResolver m_resolver;
};

}  // namespace nyxcore
