#include "sheet/core/compile_sinks.h"

#include <gtest/gtest.h>

#include "sheet/core/tests/reference_directory_double.h"

namespace nyxcore {
namespace {

struct TokenDeleter {
  void operator()(ExecToken* token) const { DestroyExecToken(token); }
};
using TokenPtr = std::unique_ptr<ExecToken, TokenDeleter>;

void setText(ExecToken* token, size_t offset, const WCHAR* text) {
  ASSERT_EQ(_AssignBSTR(reinterpret_cast<BSTR*>(reinterpret_cast<BYTE*>(token) + offset), text), S_OK);
}

// An external reference as the compiler writes it.
TokenPtr external(DWORD flags, const WCHAR* book, const WCHAR* first, const WCHAR* last, INT row, INT column,
                  INT lastRow = -1, INT lastColumn = -1) {
  ExecToken* token = nullptr;
  EXPECT_EQ(CreateFxRefToken(flags, &token), S_OK);
  setText(token, kFxRefBookName, book);
  setText(token, kFxRefBeginSheet, first);
  setText(token, kFxRefEndSheet, last);
  setTokenWord(token, kFxRefFirstRow, row);
  setTokenWord(token, kFxRefLastRow, lastRow);
  setTokenWord(token, kFxRefFirstColumn, column);
  setTokenWord(token, kFxRefLastColumn, lastColumn);
  return TokenPtr(token);
}

// A call by name as the compiler writes it.
TokenPtr call(const WCHAR* book, const WCHAR* sheet, const WCHAR* name, INT count) {
  ExecToken* token = nullptr;
  EXPECT_EQ(CreateReservedToken(0, &token), S_OK);
  setText(token, kReservedString1, book);
  setText(token, kReservedString2, sheet);
  setText(token, kReservedString3, name);
  setTokenWord(token, kReservedWord, count);
  return TokenPtr(token);
}

class CompileSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { sink = createCounted<CompileSink>(); }
  void TearDown() override { EXPECT_EQ(sink->Release(), 0u); }

  // Binds with the options at Sheet1 (id 1), row 4, column 5.
  void bind(DWORD options) { sink->Bind(&directory, FormulaContext{options, 1, 4, 5}); }
  ExecToken* last() {
    LONG count = 0;
    sink->formula()->GetCount(&count);
    ExecToken* token = nullptr;
    if (count > 0) sink->formula()->GetToken(count - 1, &token);
    return token;
  }

  DirectoryDouble directory;
  CompileSink* sink = nullptr;
};

struct ReferenceCase {
  const char* what;
  DWORD options;
  DWORD flags;
  const WCHAR* book;
  const WCHAR* first;
  const WCHAR* last;
  HRESULT want;
  DWORD wantFlags;
  INT wantBook, wantFirst, wantLast;
};

TEST_F(CompileSinkTest, ResolvesReferences) {
  const DWORD cell = kRefKindCell;
  const DWORD area = kRefKindArea;
  const DWORD sheet = kRefHasSheet;
  const DWORD book = kRefOtherBook;
  const ReferenceCase cases[] = {
      {"Sheet2!A1 on Sheet1", 0, cell | sheet, nullptr, u"Sheet2", nullptr, S_OK, cell | sheet, 0, 2, 2},
      {"A1 takes the host sheet", 0, cell, nullptr, nullptr, nullptr, S_OK, cell, 0, 1, 1},
      {"Sheet3:Sheet1!A1:B2 smaller first", 0, area | sheet, nullptr, u"Sheet3", u"Sheet1", S_OK, area | sheet, 0,
       1, 3},
      {"unknown sheet", 0, cell | sheet, nullptr, u"Nowhere", nullptr, NYX_E_NOSHEET, 0, 0, 0, 0},
      {"unknown book", 0, cell | sheet | book, u"Book9", u"Data", nullptr, NYX_E_NOBOOK, 0, 0, 0, 0},
      {"own book only", kCtxOwnBookOnly, cell | sheet | book, u"Book2", u"Data", nullptr, NYX_E_NOBOOK, 0, 0, 0, 0},
      {"another open book", 0, cell | sheet | book, u"Book2", u"Data", nullptr, S_OK, cell | sheet | book, 1, 7, 7},
      {"own book named loses the book bit", 0, cell | sheet | book, u"Book1", u"Sheet2", nullptr, S_OK,
       cell | sheet, 0, 2, 2},
      {"qualified cell", kCtxQualifySheets, cell, nullptr, nullptr, nullptr, S_OK, cell | sheet | kRefSingleCell, 0,
       1, 1},
      {"qualified area", kCtxQualifySheets, area, nullptr, nullptr, nullptr, S_OK, area | sheet, 0, 1, 1},
      {"unknown name", 0, kRefKindName, nullptr, nullptr, u"Missing", NYX_E_NONAME, 0, 0, 0, 0},
      {"book-level Rate", 0, kRefKindName, nullptr, nullptr, u"Rate", S_OK, kRefKindName, 0, -1, 0},
      {"Sheet2!Rate", 0, kRefKindName | sheet, nullptr, u"Sheet2", u"Rate", S_OK, kRefKindName | sheet, 0, -1, 1},
      {"Book2!Rate is Book2's book-level Rate", 0, kRefKindName | sheet, nullptr, u"Book2", u"Rate", S_OK,
       kRefKindName | book, 1, -1, 5},
      {"Book1!Rate is the own book's", 0, kRefKindName | sheet, nullptr, u"Book1", u"Rate", S_OK, kRefKindName, 0,
       -1, 0},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    bind(c.options);
    TokenPtr token = external(c.flags, c.book, c.first, c.last, 2, 3, 4, 5);
    EXPECT_EQ(sink->AddToken(token.get()), c.want);
    ExecToken* got = last();
    if (c.want != S_OK) {
      EXPECT_EQ(got, nullptr);
      continue;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(tokenType(got), kTokenTypeStRef);
    EXPECT_EQ(got->header & kTokenPayloadMask, c.wantFlags);
    EXPECT_EQ(tokenWord(got, kStRefBook), c.wantBook);
    EXPECT_EQ(tokenWord(got, kStRefFirstSheet), c.wantFirst);
    EXPECT_EQ(tokenWord(got, kStRefLastSheet), c.wantLast);
    if ((c.flags & kRefKindMask) != kRefKindName) {
      EXPECT_EQ(tokenWord(got, kStRefFirstRow), 2);
      EXPECT_EQ(tokenWord(got, kStRefFirstColumn), 3);
      bool isArea = (c.flags & kRefKindMask) == kRefKindArea;
      EXPECT_EQ(tokenWord(got, kStRefLastRow), isArea ? 4 : -1);
      EXPECT_EQ(tokenWord(got, kStRefLastColumn), isArea ? 5 : -1);
    }
  }
  // The compiler's token stays the compiler's: the sink keeps its own.
  bind(0);
  TokenPtr token = external(kRefKindCell, nullptr, nullptr, nullptr, 0, 0);
  ASSERT_EQ(sink->AddToken(token.get()), S_OK);
  EXPECT_NE(last(), token.get());
}

TEST_F(CompileSinkTest, ConvertsByTheContext) {
  bind(kModeToOffsets);
  TokenPtr token = external(kRefKindCell, nullptr, nullptr, nullptr, 6, 8);
  ASSERT_EQ(sink->AddToken(token.get()), S_OK);
  EXPECT_EQ(last()->header & kRefRelative, kRefRelative);
  EXPECT_EQ(tokenWord(last(), kStRefFirstRow), 2);
  EXPECT_EQ(tokenWord(last(), kStRefFirstColumn), 3);
}

struct CallCase {
  const char* what;
  const WCHAR* book;
  const WCHAR* sheet;
  const WCHAR* name;
  HRESULT want;
  DWORD wantType;
  DWORD wantPayload;
  INT wantBook, wantId;
};

TEST_F(CompileSinkTest, ResolvesCalls) {
  const CallCase cases[] = {
      {"SUM is a function", nullptr, nullptr, u"SUM", S_OK, kTokenTypeFunction, 3, -1, kFnSum},
      {"Sheet1!SUM fails", nullptr, u"Sheet1", u"sum", E_FAIL, 0, 0, 0, 0},
      {"a callable name", nullptr, nullptr, u"Twice", S_OK, kTokenTypeStRef, 0xC08000 | 3, 0, 2},
      {"a name that is no call", nullptr, nullptr, u"Rate", NYX_E_NONAME, 0, 0, 0, 0},
      {"an unknown sheet", nullptr, u"Sheet1", u"Twice", NYX_E_NONAME, 0, 0, 0, 0},
      {"another book's name", u"Book9", nullptr, u"Twice", NYX_E_NOBOOK, 0, 0, 0, 0},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.what);
    bind(0);
    TokenPtr token = call(c.book, c.sheet, c.name, 3);
    EXPECT_EQ(sink->AddToken(token.get()), c.want);
    ExecToken* got = last();
    if (c.want != S_OK) {
      EXPECT_EQ(got, nullptr);
      continue;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(tokenType(got), c.wantType);
    EXPECT_EQ(got->header & kTokenPayloadMask, c.wantPayload);
    if (c.wantType == kTokenTypeFunction) {
      EXPECT_EQ(tokenWord(got, kTokenBody), c.wantId);
    } else {
      EXPECT_EQ(tokenWord(got, kStRefBook), c.wantBook);
      EXPECT_EQ(tokenWord(got, kStRefLastSheet), c.wantId);
    }
  }
}

TEST_F(CompileSinkTest, CallNamesAndCellsAndResults) {
  bind(0);
  const NYXCallDescription* description = nullptr;
  EXPECT_EQ(sink->CheckCallName(nullptr, nullptr, u"sum", &description), S_OK);
  EXPECT_NE(description, nullptr);
  EXPECT_EQ(sink->CheckCallName(u"Book1", nullptr, u"sum", &description), NYX_E_NONAME);
  EXPECT_EQ(sink->CheckCallName(nullptr, nullptr, u"Twice", &description), S_OK);
  EXPECT_EQ(sink->CheckCallName(nullptr, nullptr, u"Nothing", &description), NYX_E_NONAME);
  EXPECT_EQ(sink->CheckCallName(u"Book9", nullptr, u"Twice", &description), NYX_E_NOBOOK);
  EXPECT_EQ(sink->CheckCallName(nullptr, nullptr, u"sum", nullptr), E_INVALIDARG);

  struct {
    LONG row, column;
    BYTE want;
  } cells[] = {{65535, 255, 1}, {65536, 0, 0}, {0, 256, 0}, {-1, 0, 0}};
  for (const auto& c : cells) {
    BYTE valid = 9;
    EXPECT_EQ(sink->IsValidCell(c.row, c.column, &valid), S_OK);
    EXPECT_EQ(valid, c.want) << c.row << "," << c.column;
  }
  EXPECT_EQ(sink->IsValidCell(0, 0, nullptr), E_INVALIDARG);

  EXPECT_EQ(sink->resultKind(), 0);
  EXPECT_EQ(sink->SetDouble(7, 2.5), S_OK);
  EXPECT_EQ(sink->resultKind(), 1);
  EXPECT_EQ(sink->hint(), 7);
  double value = 0;
  EXPECT_EQ(GetDblTokenValue(sink->constant(), &value), S_OK);
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(sink->SetString(1, u"text"), S_OK);
  EXPECT_EQ(tokenType(sink->constant()), kTokenTypeStr);
  EXPECT_EQ(sink->SetFormula(), S_OK);
  EXPECT_EQ(sink->resultKind(), 2);
  const LONG status = kCompileSyntax;
  EXPECT_EQ(sink->SetStatus(&status), S_OK);
  EXPECT_EQ(sink->status(), kCompileSyntax);
  EXPECT_EQ(sink->SetStatus(nullptr), E_INVALIDARG);
  // Binding again starts over.
  bind(0);
  EXPECT_EQ(sink->resultKind(), 0);
  EXPECT_EQ(sink->constant(), nullptr);
  EXPECT_EQ(sink->status(), 0);
  EXPECT_EQ(sink->AddToken(nullptr), E_INVALIDARG);
}

TEST(TokenStackSinkTest, StackAndView) {
  DirectoryDouble directory;
  TokenStackSink* stack = createCounted<TokenStackSink>();
  stack->Bind(&directory, FormulaContext{0, 2, 0, 0});
  ExecToken* top = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(stack->GetTop(&top), S_FALSE);
  EXPECT_EQ(top, nullptr);
  ExecToken* number = nullptr;
  ASSERT_EQ(CreateDblToken(1.0, &number), S_OK);
  ASSERT_EQ(stack->Push(0, 1, number), S_OK);
  ExecToken* below = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(stack->GetBelowTop(&below), S_FALSE);
  EXPECT_EQ(below, nullptr);
  ASSERT_EQ(stack->Push(2, 2, external(kRefKindCell, nullptr, nullptr, nullptr, 1, 1).release()), S_OK);
  EXPECT_EQ(stack->GetBelowTop(&below), S_OK);
  EXPECT_EQ(below, number);
  LONG count = 0;
  EXPECT_EQ(stack->GetCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(stack->Push(5, 3, external(kRefKindCell, nullptr, nullptr, nullptr, 1, 1).release()), S_OK);
  NYXTokenSpan span{};
  EXPECT_EQ(stack->Pop(&span), S_OK);
  EXPECT_EQ(span.start, 5);
  EXPECT_EQ(span.length, 3);

  stack->ResolveAll();
  INYX_TokenStackView* view = nullptr;
  ASSERT_EQ(stack->QueryInterface(IID_INYX_TokenStackView, reinterpret_cast<void**>(&view)), S_OK);
  LONG start = 0, length = 0;
  ExecToken* token = nullptr;
  ASSERT_EQ(view->GetEntry(1, &start, &length, &token), S_OK);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(tokenType(token), kTokenTypeStRef);
  EXPECT_EQ(tokenWord(token, kStRefFirstSheet), 2);
  EXPECT_EQ(view->GetEntry(2, &start, &length, &token), E_INVALIDARG);
  EXPECT_EQ(view->GetEntry(-1, &start, &length, &token), E_INVALIDARG);
  INYX_TokenStack* first = nullptr;
  ASSERT_EQ(view->QueryInterface(IID_INYX_TokenStack, reinterpret_cast<void**>(&first)), S_OK);
  EXPECT_EQ(first, static_cast<INYX_TokenStack*>(stack));
  first->Release();
  view->Release();
  EXPECT_EQ(stack->Pop(nullptr), S_OK);
  EXPECT_EQ(stack->Pop(nullptr), S_OK);
  EXPECT_EQ(stack->Pop(nullptr), E_INVALIDARG);

  // A failing resolution leaves the entry without a token.
  ASSERT_EQ(stack->Push(0, 1, external(kRefKindCell | kRefHasSheet, nullptr, u"None", nullptr, 1, 1).release()),
            S_OK);
  try {
    stack->ResolveAll();
    ADD_FAILURE() << "an unknown sheet resolved";
  } catch (const nyx_exception& e) {
    EXPECT_EQ(e.code, NYX_E_NOSHEET);
  }
  EXPECT_EQ(stack->GetTop(&top), S_OK);
  EXPECT_EQ(top, nullptr);
  EXPECT_EQ(stack->Release(), 0u);
}

}  // namespace
}  // namespace nyxcore
