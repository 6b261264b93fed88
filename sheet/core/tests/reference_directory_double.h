#pragma once

// A ReferenceDirectory over a few books described in memory: book 0 is the
// own book; sheets and names are found without regard to case. The function
// library is the calculation tests' double (SUM, NOW, RAND and others).

#include <string>
#include <vector>

#include "sheet/core/compile_sinks.h"
#include "sheet/core/tests/calc_book.h"

namespace nyxcore {

class DirectoryDouble final : public ReferenceDirectory {
 public:
  struct Name {
    INT sheet;  // -2 book-level
    std::u16string text;
    INT id;
    bool callable;
  };
  struct Book {
    std::u16string name;
    std::vector<std::pair<std::u16string, INT>> sheets;
    std::vector<Name> names;
  };

  // Book 0 "Book1" with Sheet1 (id 1), Sheet2 (2) and Sheet3 (3), the
  // book-level name Rate (id 0), Rate on Sheet2 (id 1) and the callable Twice
  // (id 2); book 1 "Book2" with sheet Data (id 7) and the book-level Rate
  // (id 5).
  DirectoryDouble() {
    books.push_back({u"Book1",
                     {{u"Sheet1", 1}, {u"Sheet2", 2}, {u"Sheet3", 3}},
                     {{-2, u"Rate", 0, false}, {2, u"Rate", 1, false}, {-2, u"Twice", 2, true}}});
    books.push_back({u"Book2", {{u"Data", 7}}, {{-2, u"Rate", 5, false}}});
  }

  INT FindBook(const WCHAR* name) override {
    if (name == nullptr || name[0] == 0) return 0;
    for (size_t i = 0; i < books.size(); ++i)
      if (same(books[i].name, name)) return static_cast<INT>(i);
    return -1;
  }
  INT FindSheet(INT book, const WCHAR* name) override {
    if (book < 0 || static_cast<size_t>(book) >= books.size() || name == nullptr) return -1;
    for (const auto& sheet : books[static_cast<size_t>(book)].sheets)
      if (same(sheet.first, name)) return sheet.second;
    return -1;
  }
  INT FindName(INT book, INT sheet, const WCHAR* name, bool callable) override {
    if (book < 0 || static_cast<size_t>(book) >= books.size() || name == nullptr) return -1;
    for (const Name& n : books[static_cast<size_t>(book)].names)
      if (n.sheet == sheet && same(n.text, name) && (!callable || n.callable)) return n.id;
    return -1;
  }
  HRESULT CheckCallName(INT book, const WCHAR*, const WCHAR* sheetText, const WCHAR* name,
                        const NYXCallDescription** description) override {
    INT sheet = sheetText == nullptr ? -2 : FindSheet(book, sheetText);
    if (FindName(book, sheet, name, true) < 0) return NYX_E_NONAME;
    static const DWORD masks[] = {0x7FFFF};
    static const NYXCallDescription any{0x1 | 0x8, 1, masks, 0, 30};
    *description = &any;
    return S_OK;
  }
  INYX_FunctionLibrary* Functions() override { return realFunctions != nullptr ? realFunctions : &functions; }
  const WCHAR* BookName(INT book) override {
    return book >= 0 && static_cast<size_t>(book) < books.size() ? books[static_cast<size_t>(book)].name.c_str()
                                                                 : nullptr;
  }
  const WCHAR* SheetName(INT book, INT sheet) override {
    if (book < 0 || static_cast<size_t>(book) >= books.size()) return nullptr;
    for (const auto& s : books[static_cast<size_t>(book)].sheets)
      if (s.second == sheet) return s.first.c_str();
    return nullptr;
  }
  bool NameInfo(INT book, INT id, const WCHAR** text, INT* sheet) override {
    if (book < 0 || static_cast<size_t>(book) >= books.size()) return false;
    for (const Name& n : books[static_cast<size_t>(book)].names)
      if (n.id == id) {
        *text = n.text.c_str();
        *sheet = n.sheet;
        return true;
      }
    return false;
  }

  std::vector<Book> books;
  FunctionLibraryDouble functions;
  // When set, names are looked up in this library instead of the double.
  INYX_FunctionLibrary* realFunctions = nullptr;

 private:
  static bool same(const std::u16string& a, const WCHAR* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
      if (lower(a[i]) != lower(b[i])) return false;
    return i == a.size() && b[i] == 0;
  }
  static char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
};

}  // namespace nyxcore
