#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "sheet/tokens/tests/token_holder.h"
#include "sheet/tokens/token_layout.h"

using nyxalgo::readField;
using nyxalgo::writeField;

TEST(ExecTokenTest, CreationHeadersFollowThePointerSizedLayout) {
  struct Case {
    HRESULT (*create)(ExecToken**);
    DWORD header;
  };
  const Case cases[] = {
      {[](ExecToken** t) { return CreateIntToken(5, t); }, 0x12000000},
      {[](ExecToken** t) { return CreateDblToken(1.5, t); }, 0x23000000},
      {[](ExecToken** t) { return CreateBoolToken(0x100, t); }, 0x31000000},  // low byte 0: false
      {[](ExecToken** t) { return CreateBoolToken(2, t); }, 0x31000001},
      {[](ExecToken** t) { return CreateStrToken(u"x", t); }, 0x43000000},
      {[](ExecToken** t) { return CreateOptToken(0xF012, t); }, 0x5100F012},
      {[](ExecToken** t) { return CreateRtRefToken(0x12400003, nullptr, t); }, 0x63400003},
      {[](ExecToken** t) { return CreateStRefToken(0x800000, t); }, 0x78800000},
      {[](ExecToken** t) { return CreateFxRefToken(0x400000, t); }, 0x8B400000},
      {[](ExecToken** t) { return CreateErrorToken(7, t); }, 0x91000007},
      {[](ExecToken** t) { return CreateFunctionToken(42, 3, t); }, 0xA2000003},
      {[](ExecToken** t) { return CreateVectorToken(3, t); }, 0xB0000000},
      {[](ExecToken** t) { return CreateMatrixToken(2, 2, t); }, 0xC0000000},
      {[](ExecToken** t) { return CreatePropToken(0x1FF, t); }, 0xD10000FF},
      {[](ExecToken** t) { return CreateReservedToken(9, t); }, 0xE8000009},
  };
  for (const Case& c : cases) {
    ExecToken* raw = nullptr;
    ASSERT_EQ(c.create(&raw), S_OK);
    TokenPtr token(raw);
    EXPECT_EQ(token->header, c.header) << std::hex << c.header;
    EXPECT_EQ(c.create(nullptr), E_INVALIDARG);
  }
}

TEST(ExecTokenTest, BodiesHoldTheirValuesAtTheirOffsets) {
  int object = 0;
  ExecToken* raw = nullptr;
  ASSERT_EQ(CreateRtRefToken(0x400000, &object, &raw), S_OK);
  TokenPtr rt(raw);
  EXPECT_EQ(readField<void*>(rt.get(), kTokenBody), &object);

  ASSERT_EQ(CreateStRefToken(0x400000, &raw), S_OK);
  TokenPtr st(raw);
  for (size_t offset = kStRefBook; offset <= kStRefLastColumn; offset += 4) EXPECT_EQ(readField<LONG>(st.get(), offset), -1);

  ASSERT_EQ(CreateFxRefToken(0x800000, &raw), S_OK);
  TokenPtr fx(raw);
  EXPECT_EQ(readField<BSTR>(fx.get(), kFxRefBookName), nullptr);
  EXPECT_EQ(readField<BSTR>(fx.get(), kFxRefEndSheet), nullptr);
  EXPECT_EQ(readField<LONG>(fx.get(), kFxRefFirstRow), -1);
  EXPECT_EQ(readField<LONG>(fx.get(), kFxRefLastColumn), -1);

  ASSERT_EQ(CreateFunctionToken(0x1234, 2, &raw), S_OK);
  TokenPtr fn(raw);
  EXPECT_EQ(readField<DWORD>(fn.get(), kTokenBody), 0x1234u);

  ASSERT_EQ(CreateReservedToken(1, &raw), S_OK);
  TokenPtr res(raw);
  EXPECT_EQ(readField<DWORD>(res.get(), kReservedWord), 0u);
}

TEST(ExecTokenTest, CreateExecTokenByHeader) {
  ExecToken* raw = nullptr;
  ASSERT_EQ(CreateExecToken(0x20000000, 0, &raw), S_OK);
  TokenPtr dbl(raw);
  EXPECT_EQ(dbl->header, 0x23000000u);
  ASSERT_EQ(CreateExecToken(0xD0000000, 1, &raw), NYX_S_TOKEN_CREATED);
  TokenPtr prop(raw);
  EXPECT_EQ(prop->header, 0xD1000000u);
  ASSERT_EQ(CreateExecToken(0x8FFFFFFF, 0, &raw), S_OK);
  TokenPtr fx(raw);
  EXPECT_EQ(fx->header, 0x8B000000u);
  EXPECT_EQ(readField<BSTR>(fx.get(), kFxRefBeginSheet), nullptr);

  ExecToken* untouched = reinterpret_cast<ExecToken*>(0x1);
  EXPECT_EQ(CreateExecToken(0xB0000000, 0, &untouched), E_NOTIMPL);
  EXPECT_EQ(CreateExecToken(0xC0000000, 0, &untouched), E_NOTIMPL);
  EXPECT_EQ(untouched, reinterpret_cast<ExecToken*>(0x1));
  for (DWORD header : {0x00000000u, 0xF0000000u}) {
    ExecToken* out = reinterpret_cast<ExecToken*>(0x1);
    EXPECT_EQ(CreateExecToken(header, 0, &out), NYX_E_TOKEN_KIND);
    EXPECT_EQ(out, nullptr);
  }
}

TEST(ExecTokenTest, VectorAndMatrixBounds) {
  struct Case {
    LONG columns, rows;  // rows 0: a vector of `columns` elements
    HRESULT expected;
  };
  const Case cases[] = {
      {0, 0, E_INVALIDARG},   {65537, 0, E_INVALIDARG}, {65536, 0, S_OK},     {1, 0, S_OK},
      {257, 1, E_INVALIDARG}, {0, 1, E_INVALIDARG},     {1, 65537, E_INVALIDARG}, {256, 65536, S_OK},
      {1, 1, S_OK},
  };
  for (const Case& c : cases) {
    ExecToken* raw = nullptr;
    HRESULT hr = c.rows == 0 ? CreateVectorToken(c.columns, &raw) : CreateMatrixToken(c.columns, c.rows, &raw);
    EXPECT_EQ(hr, c.expected) << c.columns << "x" << c.rows;
    TokenPtr token(raw);
    if (hr == S_OK && c.rows != 0) {
      LONG columns = 0, rows = 0;
      EXPECT_EQ(GetMatrixTokenBound(raw, &columns, nullptr), S_OK);
      EXPECT_EQ(GetMatrixTokenBound(raw, nullptr, &rows), S_OK);
      EXPECT_EQ(columns, c.columns);
      EXPECT_EQ(rows, c.rows);
    }
  }
}

TEST(ExecTokenTest, EqualityByKind) {
  auto stref = [](DWORD flags, LONG lastRow) {
    TokenPtr t = makeStRef(flags);
    writeField<LONG>(t.get(), kStRefFirstRow, 3);
    writeField<LONG>(t.get(), kStRefFirstColumn, 4);
    writeField<LONG>(t.get(), kStRefLastRow, lastRow);
    return t;
  };
  double nan = std::numeric_limits<double>::quiet_NaN();
  ExecToken* nullStr = nullptr;
  CreateStrToken(nullptr, &nullStr);
  TokenPtr nullStrHolder(nullStr);
  struct Case {
    TokenPtr a, b;
    HRESULT expected;
    const char* what;
  };
  Case cases[] = {
      {makeDbl(nan), makeDbl(nan), S_OK, "NaN Dbl tokens"},
      {makeDbl(1.0), makeDbl(2.0), S_FALSE, "different doubles"},
      {makeStr(u""), nullptr, S_OK, "null string equals empty"},
      {makeStr(u"ab"), makeStr(u"aB"), S_FALSE, "case matters"},
      {stref(0x400003, 1), stref(0x400002, 1), S_FALSE, "flags differ in bit 0"},
      {stref(0x400003, 1), stref(0x400003, 9), S_OK, "cell differs in last row only"},
      {stref(0x800000, 1), stref(0x800000, 9), S_FALSE, "area differs in last row"},
      {stref(0x000000, 1), stref(0x000000, 1), S_FALSE, "reference kind 0"},
      {makeInt(3), makeDbl(3.0), S_FALSE, "different kinds"},
      {makeInt(3), makeInt(3), S_OK, "same int"},
  };
  for (Case& c : cases) {
    const ExecToken* b = c.b ? c.b.get() : nullStr;
    EXPECT_EQ(IsExecTokenEqual(c.a.get(), b), c.expected) << c.what;
  }
  EXPECT_EQ(IsExecTokenEqual(nullptr, nullptr), S_OK);
  EXPECT_EQ(IsExecTokenEqual(nullStr, nullptr), S_FALSE);
}

TEST(ExecTokenTest, AccessorsRefuseOtherKindsAndLeaveOutUntouched) {
  TokenPtr dbl = makeDbl(2.5);
  LONG value = 77;
  EXPECT_EQ(GetIntTokenValue(dbl.get(), &value), NYX_E_TOKEN_KIND);
  EXPECT_EQ(value, 77);
  EXPECT_EQ(GetIntTokenValue(nullptr, &value), E_INVALIDARG);
  EXPECT_EQ(GetIntTokenValue(dbl.get(), nullptr), E_INVALIDARG);
  EXPECT_EQ(SetOptTokenCode(dbl.get(), 1), NYX_E_TOKEN_KIND);
  EXPECT_EQ(dbl->header, kTokenHeaderDbl);

  ExecToken* raw = nullptr;
  ASSERT_EQ(CreateOptToken(5, &raw), S_OK);
  TokenPtr opt(raw);
  EXPECT_EQ(SetOptTokenCode(opt.get(), 0x1F00F), S_OK);
  DWORD code = 0;
  EXPECT_EQ(GetOptTokenCode(opt.get(), &code), S_OK);
  EXPECT_EQ(code, 0xF00Fu);
  EXPECT_EQ(opt->header & kTokenTypeMask, kTokenTypeOpt);

  TokenPtr ref = makeStRef(0x400000);
  EXPECT_EQ(SetReferTokenFlags(ref.get(), 0xFF801000), S_OK);
  DWORD flags = 0;
  EXPECT_EQ(GetReferTokenFlags(ref.get(), &flags), S_OK);
  EXPECT_EQ(flags, 0x801000u);
  EXPECT_EQ(ref->header, 0x78801000u);
}

TEST(ExecTokenTest, StringFieldsAreCopiedAndOwned) {
  TokenPtr str = makeStr(u"ab");
  EXPECT_EQ(CatStrToken(str.get(), u"cd"), S_OK);
  EXPECT_EQ(CatStrToken(str.get(), nullptr), S_OK);
  BSTR text = nullptr;
  EXPECT_EQ(GetStrTokenValue(str.get(), &text), S_OK);
  EXPECT_EQ(textOf(text), u"abcd");
  UINT length = 0;
  EXPECT_EQ(GetStrTokenLen(str.get(), &length), S_OK);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(SetStrTokenValue(str.get(), nullptr), S_OK);
  EXPECT_EQ(GetStrTokenLen(str.get(), &length), S_OK);
  EXPECT_EQ(length, 0u);

  ExecToken* raw = nullptr;
  ASSERT_EQ(CreateFxRefToken(0xC00000, &raw), S_OK);
  TokenPtr fx(raw);
  EXPECT_EQ(SetFxRefBookName(fx.get(), u"Book"), S_OK);
  EXPECT_EQ(SetFxRefBeginSheet(fx.get(), u"S1"), S_OK);
  EXPECT_EQ(SetFxRefEndSheet(fx.get(), u"S2"), S_OK);
  EXPECT_EQ(textOf(readField<BSTR>(fx.get(), kFxRefBeginSheet)), u"S1");

  ASSERT_EQ(CreateReservedToken(3, &raw), S_OK);
  TokenPtr res(raw);
  EXPECT_EQ(SetReservedTokenStr(res.get(), u"name"), S_OK);
  EXPECT_EQ(GetReservedTokenStr(res.get(), &text), S_OK);
  EXPECT_EQ(textOf(text), u"name");

  // _AssignBSTR works on a slot at a 4-byte offset inside a token.
  auto* slot = reinterpret_cast<BSTR*>(reinterpret_cast<unsigned char*>(fx.get()) + kFxRefBookName);
  EXPECT_EQ(_AssignBSTR(slot, u"Other"), S_OK);
  EXPECT_EQ(textOf(readField<BSTR>(fx.get(), kFxRefBookName)), u"Other");
  EXPECT_EQ(_AssignBSTR(nullptr, u"x"), E_INVALIDARG);
}

TEST(ExecTokenTest, ClonesAreDeepAndEqual) {
  ExecToken* raw = nullptr;
  ASSERT_EQ(CreateVectorToken(3, &raw), S_OK);
  TokenPtr vector(raw);
  EXPECT_EQ(SetVectorTokenElement(vector.get(), 0, makeStr(u"a").release()), S_OK);
  EXPECT_EQ(SetVectorTokenElement(vector.get(), 2, makeInt(9).release()), S_OK);
  ExecToken* copy = nullptr;
  ASSERT_EQ(CloneExecToken(vector.get(), &copy), S_OK);
  TokenPtr copyHolder(copy);
  EXPECT_EQ(IsExecTokenEqual(vector.get(), copy), S_OK);
  ExecToken *second = reinterpret_cast<ExecToken*>(1), *first = nullptr, *originalFirst = nullptr;
  EXPECT_EQ(GetVectorTokenElement(copy, 1, &second), S_OK);
  EXPECT_EQ(second, nullptr);
  GetVectorTokenElement(copy, 0, &first);
  GetVectorTokenElementDirect(vector.get(), 0, &originalFirst);
  EXPECT_NE(first, originalFirst);
  EXPECT_NE(readField<BSTR>(first, kTokenBody), readField<BSTR>(originalFirst, kTokenBody));

  ASSERT_EQ(CreateFxRefToken(0x800000, &raw), S_OK);
  TokenPtr fx(raw);
  SetFxRefBookName(fx.get(), u"b");
  ASSERT_EQ(CloneExecToken(fx.get(), &copy), S_OK);
  TokenPtr fxCopy(copy);
  EXPECT_EQ(IsExecTokenEqual(fx.get(), copy), S_OK);
  SetFxRefBookName(copy, u"c");
  EXPECT_EQ(IsExecTokenEqual(fx.get(), copy), S_FALSE);

  ExecToken* out = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(CloneExecToken(nullptr, &out), S_FALSE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CloneExecToken(fx.get(), nullptr), E_INVALIDARG);
}

TEST(ExecTokenTest, ElementIndexesAreChecked) {
  ExecToken* raw = nullptr;
  ASSERT_EQ(CreateMatrixToken(2, 3, &raw), S_OK);
  TokenPtr matrix(raw);
  EXPECT_EQ(SetMatrixTokenElement(matrix.get(), 1, 2, makeInt(5).release()), S_OK);
  ExecToken* element = nullptr;
  EXPECT_EQ(GetMatrixTokenElement(matrix.get(), 1, 2, &element), S_OK);
  LONG value = 0;
  GetIntTokenValue(element, &value);
  EXPECT_EQ(value, 5);
  // Row-major: (1, 2) is element 1 + 2 * 2.
  EXPECT_EQ(readField<ExecToken*>(matrix.get(), kMatrixElements + 5 * sizeof(void*)), element);
  struct Case {
    LONG column, row;
  };
  for (Case c : {Case{2, 0}, Case{0, 3}, Case{-1, 0}, Case{0, -1}}) {
    EXPECT_EQ(GetMatrixTokenElement(matrix.get(), c.column, c.row, &element), NYX_E_ELEMENT_INDEX);
    EXPECT_EQ(SetMatrixTokenElement(matrix.get(), c.column, c.row, element), NYX_E_ELEMENT_INDEX);
  }
  ASSERT_EQ(CreateVectorToken(2, &raw), S_OK);
  TokenPtr vector(raw);
  EXPECT_EQ(GetVectorTokenElement(vector.get(), 2, &element), NYX_E_ELEMENT_INDEX);
  EXPECT_EQ(GetVectorTokenElement(vector.get(), -1, &element), NYX_E_ELEMENT_INDEX);
  EXPECT_EQ(SetVectorTokenElement(vector.get(), 0, nullptr), E_INVALIDARG);
}

#include <vector>

#include "sheet/tokens/algo_memory.h"

TEST(ExecTokenTest, ExhaustedAllocatorGivesOutOfMemoryAndNull) {
  // Drain the pool of 8-byte blocks while the heap refuses new chunks.
  nyxalgo::FailingAllocationScope failing(0);
  std::vector<void*> taken;
  for (void* block = ExecAlloc(8); block != nullptr; block = ExecAlloc(8)) taken.push_back(block);
  ExecToken* token = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(CreateIntToken(1, &token), E_OUTOFMEMORY);
  EXPECT_EQ(token, nullptr);
  token = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(CreateVectorToken(100, &token), E_OUTOFMEMORY);  // a heap block
  EXPECT_EQ(token, nullptr);
  for (void* block : taken) ExecFree(block);
  ASSERT_EQ(CreateIntToken(1, &token), S_OK);  // the pool serves again
  DestroyExecToken(token);
}

TEST(ExecTokenTest, ReservedCopyFailureIsEFail) {
  ExecToken* reserved = nullptr;
  ASSERT_EQ(CreateReservedToken(2, &reserved), S_OK);
  TokenPtr holder(reserved);
  nyxalgo::FailingAllocationScope failing(0);
  std::vector<void*> taken;
  for (void* block = ExecAlloc(32); block != nullptr; block = ExecAlloc(32)) taken.push_back(block);
  ExecToken* copy = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(CloneExecToken(reserved, &copy), E_FAIL);
  EXPECT_EQ(copy, nullptr);
  for (void* block : taken) ExecFree(block);
}

#include "sheet/tokens/token_pool.h"

TEST(ExecTokenTest, SettingAnOccupiedElementDestroysTheOldOnce) {
  ExecToken* raw = nullptr;
  ASSERT_EQ(CreateVectorToken(2, &raw), S_OK);
  TokenPtr vector(raw);
  ASSERT_EQ(SetVectorTokenElement(raw, 1, makeStr(u"old").release()), S_OK);
  size_t live = nyxalgo::liveBlockCount();
  ASSERT_EQ(SetVectorTokenElement(raw, 1, makeInt(3).release()), S_OK);
  EXPECT_EQ(nyxalgo::liveBlockCount(), live);  // one made, one destroyed
  ExecToken* element = nullptr;
  ASSERT_EQ(GetVectorTokenElement(raw, 1, &element), S_OK);
  EXPECT_EQ(SetVectorTokenElement(raw, 1, element), S_OK);  // the held token is kept
  EXPECT_EQ(nyxalgo::liveBlockCount(), live);
  LONG value = 0;
  EXPECT_EQ(GetIntTokenValue(element, &value), S_OK);
  EXPECT_EQ(value, 3);
  vector.reset();
  EXPECT_EQ(nyxalgo::liveBlockCount(), live - 2);

  ASSERT_EQ(CreateExecToken(0x20000000, 1, &raw), NYX_S_TOKEN_CREATED);
  TokenPtr dbl(raw);
  EXPECT_EQ(dbl->header, kTokenHeaderDbl);
}
