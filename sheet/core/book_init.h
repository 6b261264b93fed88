#pragma once

// The real calculation half of a book and the makers that build it: the
// sheet structure, the variable manager over its own calculation context
// (with the controller and the executor) and the formula service that reads
// typed cell input, interns formulas for cells and gives their text back.
// calcHalfMakers() starts with these; a test may install doubles instead.
//
// Order of building (CoreBook::Initialize): structure, manager, service;
// then the structure's listeners are hung on the service and the manager.

#include <memory>

#include "sheet/core/calc_services.h"
#include "sheet/core/cbr_variable.h"
#include "sheet/core/external_ref_resolver.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {

// The book's links as its calculation sees them: the open books behind its
// external book table (LinkedBooks) and the names and functions of other
// books (the executor's host book). The bridge over the table is made on
// first use after the table exists; before that nothing is linked.
class BookLinkHost final : public LinkedBooks {
 public:
  BookLinkHost(INYX_CoreBook* book, INYX_CoreApplication* application)
      : m_book(book), m_application(application), m_calls(this), m_books(application) {}
  ~BookLinkHost() = default;
  BookLinkHost(const BookLinkHost&) = delete;
  BookLinkHost& operator=(const BookLinkHost&) = delete;

  BookVarMgr* LinkedVarMgr(INT book) override;
  bool MapNameIndex(INT book, INT name, INT* mapped, void* mapper, UINT_PTR extra) override;
  // The executor's host book.
  ExternalCallBridge* calls() { return &m_calls; }
  // The open books of the book's application, whose cycles a recalculation
  // collects; null without an application.
  CalcBookList* openBooks() { return m_application != nullptr ? &m_books : nullptr; }
  // Null until the book's external book table exists, and after Detach.
  BookCallBridge* bridge();
  // Forgets the table before the book releases it (Close): from then on no
  // other book is linked.
  void Detach() {
    m_bridge.reset();
    m_book = nullptr;
  }

 private:
  // Forwards to the bridge; without one, other books' names are #NAME?.
  class Calls final : public ExternalCallBridge {
   public:
    explicit Calls(BookLinkHost* host) : m_host(host) {}
    HRESULT MapSheetIndex(INT book, INT sheet, INT* mapped, void* mapper, UINT_PTR extra) override;
    HRESULT MapNameIndex(INT book, INT name, INT* mapped, void* mapper, UINT_PTR extra) override;
    VarMgr* GetLinkedVarMgr(INT book) override;
    void Reserved() override {}
    ExecToken* EvaluateBookName(INT book, INT name, const NYXHostPosition* position) override;
    ExecToken* CallBookFunction(INT book, INT name, IExecTokenVector* arguments,
                                const NYXHostPosition* position) override;

   private:
    BookLinkHost* m_host;
  };

  // The application's list of books as the controller walks it.
  class OpenBooks final : public CalcBookList {
   public:
    explicit OpenBooks(INYX_CoreApplication* application) : m_application(application) {}
    INT BookCount() override;
    BookVarMgr* BookVarMgrAt(INT index) override;

   private:
    INYX_CoreApplication* m_application;
  };

  INYX_CoreBook* m_book;
  INYX_CoreApplication* m_application;
  std::unique_ptr<BookCallBridge> m_bridge;
  Calls m_calls;
  OpenBooks m_books;
};

// The static form of a bound reference of any book (a new token), null for
// other tokens: the converter the books install for the link upkeep.
ExecToken* StaticFormOfRuntimeReference(const ExecToken* token);

// The makers of the real half. MakeBookVarMgr gives null when the book has
// no function library (a book without one keeps constants only).
VarMgr* MakeBookVarMgr(const BookCalcArgs& args);
FormulaService* MakeBookFormulaService(const BookCalcArgs& args);
CalcHalfMakers BookCalcHalfMakers();

// Hangs the structure's listeners on what Initialize made (nothing when any
// of them is missing or not the real kind).
void RegisterBookListeners(SheetStructure* structure, FormulaService* formulas, VarMgr* vars);

}  // namespace nyxcore
