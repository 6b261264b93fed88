#include <gtest/gtest.h>

#include "sheet/tokens/counted_object.h"
#include "sheet/tokens/tests/token_holder.h"
#include "sheet/tokens/token_pool.h"

using nyxalgo::liveBlockCount;

namespace {

ComHolder<IExecTokenVector> makeList(LONG kind) {
  IExecTokenVector* list = nullptr;
  EXPECT_EQ(CreateExecTokenVector(kind, &list), S_OK);
  return ComHolder<IExecTokenVector>(list);
}

UINT_PTR asValue(ExecToken* token) { return reinterpret_cast<UINT_PTR>(token); }

}  // namespace

TEST(TokenListTest, CreationChecksKindAndOut) {
  IExecTokenVector* list = nullptr;
  EXPECT_EQ(CreateExecTokenVector(3, &list), E_INVALIDARG);
  EXPECT_EQ(CreateExecTokenVector(-1, &list), E_INVALIDARG);
  EXPECT_EQ(CreateExecTokenVector(0, nullptr), E_INVALIDARG);
  auto owned = makeList(kTokenListOwning);
  void* unknown = nullptr;
  EXPECT_EQ(owned->QueryInterface(IID_IUnknown, &unknown), S_OK);
  EXPECT_EQ(unknown, owned.get());
  EXPECT_EQ(owned->Release(), 1u);
  EXPECT_EQ(owned->QueryInterface(IID_IExecTokenRegion, &unknown), E_NOINTERFACE);
  EXPECT_EQ(unknown, nullptr);
}

TEST(TokenListTest, OperationsByKind) {
  // Which slots a kind implements: E_NOTIMPL otherwise.
  struct Case {
    LONG kind;
    bool values, tokens;
  };
  for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}}) {
    auto list = makeList(c.kind);
    EXPECT_EQ(list->AppendValue(7) == E_NOTIMPL, !c.values) << c.kind;
    EXPECT_EQ(list->InsertValue(0, 7) == E_NOTIMPL, !c.values) << c.kind;
    TokenPtr token = makeInt(1);
    HRESULT hr = list->AppendToken(token.get());
    EXPECT_EQ(hr == E_NOTIMPL, !c.tokens) << c.kind;
    if (hr == S_OK) token.release();
    ExecToken* got = nullptr;
    EXPECT_EQ(list->GetToken(0, &got) == E_NOTIMPL, c.kind == 0);
    // kind 0 never destroys; its elements are plain values.
    list->Clear();
  }
}

TEST(TokenListTest, InsertIndexRules) {
  auto list = makeList(kTokenListOwning);
  EXPECT_EQ(list->AppendToken(makeInt(1).release()), S_OK);
  EXPECT_EQ(list->AppendToken(makeInt(2).release()), S_OK);
  TokenPtr third = makeInt(3);
  EXPECT_EQ(list->InsertToken(3, third.get()), E_INVALIDARG);
  EXPECT_EQ(list->InsertToken(-1, third.get()), E_INVALIDARG);
  EXPECT_EQ(list->InsertToken(2, third.get()), S_OK);  // index count appends
  ExecToken* last = third.release();
  ExecToken* got = nullptr;
  EXPECT_EQ(list->GetToken(2, &got), S_OK);
  EXPECT_EQ(got, last);
  EXPECT_EQ(list->InsertToken(0, makeInt(0).release()), S_OK);
  LONG count = 0;
  EXPECT_EQ(list->GetCount(&count), S_OK);
  EXPECT_EQ(count, 4);
  for (LONG i = 0; i < 4; ++i) {
    UINT_PTR value = 0;
    ASSERT_EQ(list->GetValue(i, &value), S_OK);
    LONG v = -1;
    GetIntTokenValue(reinterpret_cast<ExecToken*>(value), &v);
    EXPECT_EQ(v, i);
  }
  EXPECT_EQ(list->GetValue(4, reinterpret_cast<UINT_PTR*>(&got)), E_INVALIDARG);
  EXPECT_EQ(list->GetCount(nullptr), E_INVALIDARG);
}

TEST(TokenListTest, MixedListOwnership) {
  size_t before = liveBlockCount();
  TokenPtr borrowed = makeInt(10);
  {
    auto list = makeList(kTokenListMixed);
    ASSERT_EQ(list->AppendValue(asValue(borrowed.get())), S_OK);
    ASSERT_EQ(list->AppendToken(makeInt(20).release()), S_OK);
    ExecToken* got = reinterpret_cast<ExecToken*>(1);
    EXPECT_EQ(list->GetToken(0, &got), E_ACCESSDENIED);
    EXPECT_EQ(got, nullptr);
    UINT_PTR value = 0;
    EXPECT_EQ(list->GetValue(0, &value), S_OK);
    EXPECT_EQ(value, asValue(borrowed.get()));
    EXPECT_EQ(list->GetToken(1, &got), S_OK);

    // SetToken over the borrowed element leaves it alive.
    size_t live = liveBlockCount();
    ExecToken* replacement = makeInt(30).release();
    EXPECT_EQ(list->SetToken(0, replacement), S_OK);
    EXPECT_EQ(liveBlockCount(), live + 1);
    LONG v = 0;
    EXPECT_EQ(GetIntTokenValue(borrowed.get(), &v), S_OK);
    EXPECT_EQ(v, 10);
    // SetValue over an owned element destroys it.
    EXPECT_EQ(list->SetValue(1, asValue(borrowed.get())), S_OK);
    EXPECT_EQ(liveBlockCount(), live);
    // Remove of an owned element destroys it; of a borrowed one does not.
    EXPECT_EQ(list->Remove(0), S_OK);
    EXPECT_EQ(liveBlockCount(), live - 1);
    EXPECT_EQ(list->Remove(0), S_OK);
    EXPECT_EQ(liveBlockCount(), live - 1);
  }
  EXPECT_EQ(liveBlockCount(), before + 1);
}

TEST(TokenListTest, ReleaseDestroysOwnedTokensOnce) {
  size_t before = liveBlockCount();
  {
    auto list = makeList(kTokenListOwning);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(list->AppendToken(makeDbl(i).release()), S_OK);
    ASSERT_EQ(list->AppendToken(nullptr), S_OK);
    EXPECT_EQ(liveBlockCount(), before + 5);
  }
  EXPECT_EQ(liveBlockCount(), before);

  TokenPtr a = makeInt(1), b = makeInt(2);
  {
    auto values = makeList(kTokenListValues);
    values->AppendValue(asValue(a.get()));
    values->AppendValue(asValue(b.get()));
  }
  EXPECT_EQ(liveBlockCount(), before + 2);  // a kind-0 list destroys nothing
}

TEST(TokenListTest, SetTokenInOwningListDestroysOldOnce) {
  auto list = makeList(kTokenListOwning);
  ASSERT_EQ(list->AppendToken(makeInt(1).release()), S_OK);
  size_t live = liveBlockCount();
  ASSERT_EQ(list->SetToken(0, makeInt(2).release()), S_OK);
  EXPECT_EQ(liveBlockCount(), live);
  ExecToken* same = nullptr;
  list->GetToken(0, &same);
  ASSERT_EQ(list->SetToken(0, same), S_OK);  // storing the held token again keeps it
  EXPECT_EQ(liveBlockCount(), live);
  LONG v = 0;
  EXPECT_EQ(GetIntTokenValue(same, &v), S_OK);
  EXPECT_EQ(v, 2);
}

TEST(TokenListTest, CloneByKind) {
  auto source = makeList(kTokenListOwning);
  source->AppendToken(makeStr(u"x").release());
  source->AppendToken(nullptr);
  source->AppendToken(makeInt(4).release());

  IExecTokenVector* copy = reinterpret_cast<IExecTokenVector*>(1);
  EXPECT_EQ(CloneExecTokenVector(source.get(), 2, &copy), E_NOTIMPL);
  EXPECT_EQ(copy, nullptr);

  ASSERT_EQ(CloneExecTokenVector(source.get(), 1, &copy), S_OK);
  ComHolder<IExecTokenVector> deep(copy);
  LONG count = 0;
  deep->GetCount(&count);
  ASSERT_EQ(count, 3);
  for (LONG i = 0; i < 3; ++i) {
    ExecToken *a = nullptr, *b = nullptr;
    source->GetToken(i, &a);
    deep->GetToken(i, &b);
    EXPECT_EQ(IsExecTokenEqual(a, b), S_OK) << i;
    if (a != nullptr) {
      EXPECT_NE(a, b);
    }
  }
  ExecToken* middle = reinterpret_cast<ExecToken*>(1);
  deep->GetToken(1, &middle);
  EXPECT_EQ(middle, nullptr);

  ASSERT_EQ(CloneExecTokenVector(source.get(), 0, &copy), S_OK);
  ComHolder<IExecTokenVector> shallow(copy);
  UINT_PTR a = 0, b = 0;
  source->GetValue(2, &a);
  shallow->GetValue(2, &b);
  EXPECT_EQ(a, b);
}

TEST(TokenRegionTest, GridByKind) {
  IExecTokenRegion* raw = nullptr;
  EXPECT_EQ(CreateExecTokenRegion(2, 1, 1, &raw), E_INVALIDARG);
  EXPECT_EQ(CreateExecTokenRegion(0, -1, 1, &raw), E_INVALIDARG);
  ASSERT_EQ(CreateExecTokenRegion(0, 3, 2, &raw), S_OK);
  ComHolder<IExecTokenRegion> words(raw);
  LONG rows = 0;
  EXPECT_EQ(words->GetBound(nullptr, &rows), S_OK);
  EXPECT_EQ(rows, 2);
  UINT_PTR value = 9;
  EXPECT_EQ(words->GetValue(2, 1, &value), S_OK);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(words->SetValue(2, 1, 0x123456789ull), S_OK);
  EXPECT_EQ(words->GetValue(2, 1, &value), S_OK);
  EXPECT_EQ(value, 0x123456789ull);
  EXPECT_EQ(words->GetValue(3, 0, &value), E_INVALIDARG);
  EXPECT_EQ(words->GetValue(0, 2, &value), E_INVALIDARG);
  EXPECT_EQ(words->SetToken(0, 0, nullptr), E_NOTIMPL);
  words->Clear();
  words->GetValue(2, 1, &value);
  EXPECT_EQ(value, 0u);

  size_t before = liveBlockCount();
  {
    ASSERT_EQ(CreateExecTokenRegion(1, 2, 2, &raw), S_OK);
    ComHolder<IExecTokenRegion> tokens(raw);
    EXPECT_EQ(tokens->SetValue(0, 0, 1), E_NOTIMPL);
    EXPECT_EQ(tokens->SetToken(1, 1, makeInt(1).release()), S_OK);
    EXPECT_EQ(tokens->SetToken(1, 1, makeInt(2).release()), S_OK);
    EXPECT_EQ(tokens->SetToken(0, 1, makeInt(3).release()), S_OK);
    EXPECT_EQ(liveBlockCount(), before + 2);
  }
  EXPECT_EQ(liveBlockCount(), before);
}

TEST(TokenListTest, ExhaustedMemoryChangesNothing) {
  auto list = makeList(kTokenListOwning);
  TokenPtr token = makeInt(1);
  {
    nyxalgo::FailingAllocationScope failing(0);
    EXPECT_EQ(list->AppendToken(token.get()), E_OUTOFMEMORY);
    IExecTokenVector* other = reinterpret_cast<IExecTokenVector*>(1);
    EXPECT_EQ(CreateExecTokenVector(0, &other), E_OUTOFMEMORY);
    EXPECT_EQ(other, nullptr);
    IExecTokenRegion* region = reinterpret_cast<IExecTokenRegion*>(1);
    EXPECT_EQ(CreateExecTokenRegion(0, 4, 4, &region), E_OUTOFMEMORY);
    EXPECT_EQ(region, nullptr);
  }
  LONG count = -1;
  list->GetCount(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(nyxalgo::g_liveObjects, 1u);
}
