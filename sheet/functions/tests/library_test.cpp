// The library object, the function table, call dispatch and the categories.

#include <set>

#include "sheet/functions/function_table.h"
#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr IID kOtherClass = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

TEST(FunctionLibraryObject, FactoryAndFaces) {
  long before = LiveObjectCount();
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateNYXObject(kOtherClass, IID_INYX_FunctionLibrary, &object), E_FAIL);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(LiveObjectCount(), before);
  EXPECT_EQ(CreateNYXObject(CLSID_NyxFunctionLibrary, IID_INYX_FunctionLibrary, nullptr), E_INVALIDARG);

  INYX_FunctionLibrary* library = nullptr;
  ASSERT_EQ(CreateNYXObject(CLSID_NyxFunctionLibrary, IID_INYX_FunctionLibrary, reinterpret_cast<void**>(&library)), S_OK);
  EXPECT_EQ(LiveObjectCount(), before + 1);
  IFunctionDescription* description = nullptr;
  ASSERT_EQ(library->QueryInterface(IID_IFunctionDescription, reinterpret_cast<void**>(&description)), S_OK);
  INYX_FunctionLibrary* back = nullptr;
  ASSERT_EQ(description->QueryInterface(IID_INYX_FunctionLibrary, reinterpret_cast<void**>(&back)), S_OK);
  EXPECT_EQ(back, library);
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(library->QueryInterface(kOtherClass, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  back->Release();
  description->Release();
  EXPECT_EQ(library->Release(), 0u);
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST_F(FunctionFixture, TableLookups) {
  ExecToken* out = nullptr;
  Args args({});
  for (LONG id : {147, 150, -1}) EXPECT_EQ(library->Call(id, args.get(), &out, &position, &context), E_INVALIDARG) << id;
  const NYXFunctionDescriptor* descriptor = reinterpret_cast<const NYXFunctionDescriptor*>(1);
  EXPECT_EQ(library->FunctionById(147, &descriptor), S_OK);
  EXPECT_EQ(descriptor, nullptr);
  EXPECT_EQ(library->FunctionById(150, &descriptor), E_INVALIDARG);
  const struct {
    const char16_t* name;
    LONG id;
  } found[] = {{u"sum", 126}, {u"(between)", 148}, {u"power", 7}, {u"bo_add", 3}, {u"Error.Type", 47}};
  for (const auto& row : found) {
    ASSERT_EQ(library->FindFunction(row.name, &descriptor), S_OK);
    EXPECT_EQ(static_cast<LONG>(descriptor->id), row.id);
  }
  EXPECT_EQ(library->FindFunction(u"+", &descriptor), E_FAIL);
  EXPECT_EQ(descriptor, nullptr);
  const struct {
    LONG id;
    UINT_PTR flags;
  } flags[] = {{97, 4}, {127, 6}, {15, 4}, {124, 7}, {58, 2}, {21, 1}};
  for (const auto& row : flags) {
    ASSERT_EQ(library->FunctionById(row.id, &descriptor), S_OK);
    EXPECT_EQ(descriptor->flags, row.flags) << row.id;
  }
  library->FunctionById(124, &descriptor);
  EXPECT_EQ(descriptor->minimum, 1);
  EXPECT_EQ(descriptor->maximum, 29);
  int filled = 0;
  for (LONG id = 0; id < 150; ++id) {
    library->FunctionById(id, &descriptor);
    if (descriptor == nullptr) continue;
    ++filled;
    EXPECT_EQ(static_cast<LONG>(descriptor->id), id);
    EXPECT_NE(descriptor->implementation, nullptr);
  }
  EXPECT_EQ(filled, 149);
}

// Every implementation a later piece of work builds answers E_NOTIMPL; this
// is the list of them, which shrinks as they arrive.
TEST_F(FunctionFixture, FunctionsNotBuiltYet) {
  std::set<LONG> built = {1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 21, 52, 58, 96, 100, 136,
                          22, 27, 28, 38, 39, 40, 41, 84, 85, 87, 88, 101, 102, 126, 127, 128,
                          42, 43, 44, 57, 89, 92, 95, 97, 115, 132, 133, 134, 144, 145, 146,
                          7, 18, 19, 24, 25, 26, 29, 36, 37, 45, 46, 48, 50, 51, 54, 61, 77, 79, 80, 90, 98,
                          103, 104, 106, 110, 116, 117, 118, 120, 121, 129, 130, 137, 122, 123, 141, 142, 124, 73, 91, 105, 119, 76,
                          0, 30, 32, 35, 47, 49, 53, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 74, 75, 78, 82, 86, 93,
                          94, 107, 108, 109, 113, 114, 125, 135, 138, 139, 148, 149, 23, 140, 55};
  std::set<LONG> expected;
  for (LONG id = 0; id < 150; ++id)
    if (id != 147 && built.count(id) == 0) expected.insert(id);
  EXPECT_EQ(expected.size(), 149u - built.size());
  std::set<LONG> notBuilt;
  for (LONG id = 0; id < 150; ++id) {
    const NYXFunctionDescriptor* descriptor = nullptr;
    library->FunctionById(id, &descriptor);
    if (descriptor == nullptr) continue;
    Args args({Int(1), Int(1), Int(1)});
    ExecToken* out = nullptr;
    if (descriptor->implementation(args.get(), &out, &context, &position) == E_NOTIMPL) notBuilt.insert(id);
    DestroyExecToken(out);
  }
  EXPECT_EQ(notBuilt, expected);
}

TEST_F(FunctionFixture, ClassCheckRefusesBeforeRunning) {
  ExecToken* rtRef = nullptr;
  CreateRtRefToken(0, nullptr, &rtRef);
  ExecToken* fxRef = nullptr;
  CreateFxRefToken(0, &fxRef);
  ExecToken* noSheet = Cell(0, 0, -1);
  const struct {
    LONG id;
    ExecToken* argument;
  } rows[] = {{18, rtRef}, {18, fxRef}, {101, Int(1)}, {96, noSheet}, {126, Cell(0, 0, -1)}, {136, Int(2)}};
  for (const auto& row : rows) {
    ASSERT_EQ(Run(row.id, {row.argument}), S_OK) << row.id;
    EXPECT_EQ(ErrorCode(), kTokenErrorValue) << row.id;
  }
}

TEST_F(FunctionFixture, ElementWiseSizes) {
  // NOT over a 2 x 3 Matrix gives 2 x 3.
  std::vector<ExecToken*> six;
  for (int i = 0; i < 6; ++i) six.push_back(Int(i % 2));
  ASSERT_EQ(Run(96, {Matrix(2, 3, six)}), S_OK);
  LONG columns = 0, rows = 0;
  ASSERT_EQ(Kind(), kTokenTypeMatrix);
  GetMatrixTokenBound(result, &columns, &rows);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 3);
  ExecToken* element = nullptr;
  GetMatrixTokenElement(result, 1, 0, &element);
  EXPECT_EQ(BoolOf(element), false);
  // A 1 x 1 Matrix gives a 1 x 1 Matrix.
  ASSERT_EQ(Run(96, {Matrix(1, 1, {Int(0)})}), S_OK);
  ASSERT_EQ(Kind(), kTokenTypeMatrix);
  GetMatrixTokenBound(result, &columns, &rows);
  EXPECT_EQ(columns * rows, 1);
  // 1 x 3 and 2 x 1: 2 x 3, all defined.
  ASSERT_EQ(Run(3, {Matrix(1, 3, {Int(1), Int(2), Int(3)}), Matrix(2, 1, {Int(10), Int(20)})}), S_OK);
  GetMatrixTokenBound(result, &columns, &rows);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 3);
  GetMatrixTokenElement(result, 1, 2, &element);
  EXPECT_EQ(DblOf(element), 23.0);
  // Flags 6 (element-wise and volatile) run element-wise too: RANDBETWEEN.
  ASSERT_EQ(Run(104, {Matrix(2, 1, {Int(1), Int(2)}), Int(9)}), S_OK);
  ASSERT_EQ(Kind(), kTokenTypeMatrix);
  GetMatrixTokenBound(result, &columns, &rows);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 1);
  // 2 x 2 and 3 x 3: 3 x 3 with column 2 and row 2 #N/A.
  std::vector<ExecToken*> four, nine;
  for (int i = 0; i < 4; ++i) four.push_back(Int(i));
  for (int i = 0; i < 9; ++i) nine.push_back(Int(i));
  ASSERT_EQ(Run(3, {Matrix(2, 2, four), Matrix(3, 3, nine)}), S_OK);
  GetMatrixTokenBound(result, &columns, &rows);
  ASSERT_EQ(columns, 3);
  ASSERT_EQ(rows, 3);
  for (LONG c = 0; c < 3; ++c)
    for (LONG r = 0; r < 3; ++r) {
      GetMatrixTokenElement(result, c, r, &element);
      bool na = KindOf(element) == kTokenTypeError && ErrorOf(element) == kTokenErrorNA;
      EXPECT_EQ(na, c == 2 || r == 2) << c << "," << r;
    }
}

TEST_F(FunctionFixture, ImplicitIntersection) {
  context.Set(0, 4, 0, Int(0));
  // NOT(A1:A10) in row 5 reads A5; in row 12 #VALUE!.
  ASSERT_EQ(Run(96, {Area(0, 0, 9, 0)}, 4, 3), S_OK);
  EXPECT_EQ(Boolean(), 1);
  ASSERT_EQ(Run(96, {Area(0, 0, 9, 0)}, 11, 3), S_OK);
  EXPECT_EQ(ErrorCode(), kTokenErrorValue);
  // IF with a Matrix test takes its other arguments whole.
  ASSERT_EQ(Run(58, {Matrix(2, 1, {Bool(true), Bool(false)}), Str(u"yes"), Str(u"no")}), S_OK);
  ASSERT_EQ(Kind(), kTokenTypeMatrix);
  ExecToken* element = nullptr;
  GetMatrixTokenElement(result, 1, 0, &element);
  EXPECT_EQ(std::u16string(TextOf(element)), u"no");
}

TEST_F(FunctionFixture, FailedElementShowsNotAvailable) {
  // An element whose call fails is #N/A, not an empty value.
  static const DWORD kMask[] = {0x1833F};
  const NYXFunctionDescriptor failing{0, u"FAILS", 1, kMask, 2, 0, 0, u"", u"",
                                      [](IExecTokenVector*, ExecToken**, INYX_BookCalcContext*,
                                         const NYXHostPosition*) -> HRESULT { return E_FAIL; }};
  const NYXFunctionDescriptor* sum = &failing;
  Args args({Matrix(2, 1, {Int(1), Int(2)})});
  ExecToken* out = nullptr;
  ASSERT_EQ(library->CallOverArrays(sum, args.get(), &out, &position, &context), S_OK);
  ExecToken* element = nullptr;
  GetMatrixTokenElement(out, 0, 0, &element);
  EXPECT_EQ(KindOf(element), kTokenTypeError);
  EXPECT_EQ(ErrorOf(element), kTokenErrorNA);
  DestroyExecToken(out);
}

TEST_F(FunctionFixture, Categories) {
  IFunctionDescription* description = nullptr;
  ASSERT_EQ(library->QueryInterface(IID_IFunctionDescription, reinterpret_cast<void**>(&description)), S_OK);
  INT count = 0;
  description->CategoryCount(&count);
  EXPECT_EQ(count, 9);
  BSTR text = nullptr;
  ASSERT_EQ(description->CategoryName(0, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"常用函数");
  SysFreeString(text);
  EXPECT_EQ(description->CategoryName(9, &text), E_FAIL);
  ASSERT_EQ(description->FunctionCount(1, &count), S_OK);
  EXPECT_EQ(count, 130);
  std::vector<std::u16string> all;
  for (INT i = 0; i < count; ++i) {
    ASSERT_EQ(description->FunctionName(1, i, &text), S_OK);
    all.emplace_back(text);
    SysFreeString(text);
  }
  EXPECT_EQ(all.front(), u"ABS");
  EXPECT_EQ(all.back(), u"YEAR");
  auto pi = std::find(all.begin(), all.end(), u"PI");
  ASSERT_NE(pi, all.end());
  EXPECT_EQ(pi[1], u"POWER");
  EXPECT_EQ(pi[2], u"PRODUCT");
  ASSERT_EQ(description->FunctionName(3, 0, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"ABS");
  SysFreeString(text);
  EXPECT_EQ(description->FunctionName(7, 6, &text), E_FAIL);
  BSTR syntax = nullptr, help = nullptr;
  ASSERT_EQ(description->FunctionHelp(u"sum", &syntax, &help), S_OK);
  EXPECT_EQ(std::u16string(syntax), u"SUM(number1,number2, ...)");
  EXPECT_EQ(std::u16string(help), u"返回某一单元格区域中所有数字之和。");
  SysFreeString(syntax);
  SysFreeString(help);
  BSTR untouched = reinterpret_cast<BSTR>(8);
  EXPECT_EQ(description->FunctionHelp(u"nosuch", &untouched, &untouched), E_FAIL);
  EXPECT_EQ(untouched, reinterpret_cast<BSTR>(8));
  description->Release();
}

}  // namespace
}  // namespace nyxfuncs::testing
