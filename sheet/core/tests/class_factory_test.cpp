#include <gtest/gtest.h>

#include <cstring>

#include "nyxalgo.h"
#include "sheet/core/core_classes.h"

namespace {

using nyxcore::g_liveObjects;
using nyxcore::referenceCount;

struct ClassCase {
  const CLSID* clsid;
  const IID* iid;
};
const ClassCase kClasses[] = {
    {&CLSID_NyxCoreUtility, &IID_INYX_CoreUtility},
    {&CLSID_NyxCoreApplication, &IID_INYX_CoreApplication},
    {&CLSID_NyxCoreStore, &IID_INYX_CoreStore},
    {&CLSID_NyxCoreStyleTable, &IID_INYX_CoreStyleTable},
    {&CLSID_NyxValueHolder, &IID_INYX_ValueHolder},
};

TEST(ClassFactoryTest, ApplicationWithUnknownIdHasCountOne) {
  long live = g_liveObjects;
  IUnknown* app = nullptr;
  ASSERT_EQ(CreateNYXObject(CLSID_NyxCoreApplication, IID_IUnknown, reinterpret_cast<void**>(&app)), S_OK);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(referenceCount(app), 1);
  EXPECT_EQ(app->AddRef(), 2u);
  EXPECT_EQ(app->Release(), 1u);
  EXPECT_EQ(app->Release(), 0u);
  EXPECT_EQ(g_liveObjects, live);
}

TEST(ClassFactoryTest, EachClassAnswersItsOwnInterfaceOnly) {
  for (const ClassCase& object : kClasses) {
    for (const ClassCase& asked : kClasses) {
      long live = g_liveObjects;
      void* out = reinterpret_cast<void*>(0x1);
      HRESULT hr = CreateNYXObject(*object.clsid, *asked.iid, &out);
      if (&object == &asked) {
        ASSERT_EQ(hr, S_OK);
        EXPECT_EQ(referenceCount(out), 1);
        // The same pointer answers IUnknown.
        void* unknown = nullptr;
        EXPECT_EQ(static_cast<IUnknown*>(out)->QueryInterface(IID_IUnknown, &unknown), S_OK);
        EXPECT_EQ(unknown, out);
        static_cast<IUnknown*>(out)->Release();
        static_cast<IUnknown*>(out)->Release();
      } else {
        EXPECT_EQ(hr, E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
      }
      EXPECT_EQ(g_liveObjects, live);
    }
  }
}

TEST(ClassFactoryTest, ArgumentAndClassErrors) {
  const CLSID unknown = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  EXPECT_EQ(CreateNYXObject(unknown, IID_IUnknown, nullptr), E_INVALIDARG);
  EXPECT_EQ(CreateNYXObject(CLSID_NyxCoreUtility, IID_IUnknown, nullptr), E_INVALIDARG);
  void* out = reinterpret_cast<void*>(0x5);
  EXPECT_EQ(CreateNYXObject(unknown, IID_IUnknown, &out), E_NOTIMPL);
  EXPECT_EQ(out, reinterpret_cast<void*>(0x5));
}

INYX_ValueHolder* makeHolder() {
  INYX_ValueHolder* holder = nullptr;
  EXPECT_EQ(CreateNYXObject(CLSID_NyxValueHolder, IID_INYX_ValueHolder, reinterpret_cast<void**>(&holder)), S_OK);
  return holder;
}

// The token pool hands a freed slot out again first, so a new token of the
// same size lands where a destroyed one was.
TEST(CoreWordHolderTest, ReleaseDestroysTheHeldTokenOnceTakeHandsItOver) {
  ExecToken* token = nullptr;
  ASSERT_EQ(CreateIntToken(7, &token), S_OK);
  INYX_ValueHolder* holder = makeHolder();
  ASSERT_EQ(holder->SetToken(token), S_OK);
  ExecToken* read = nullptr;
  EXPECT_EQ(holder->GetToken(&read), S_OK);
  EXPECT_EQ(read, token);
  EXPECT_EQ(holder->GetToken(nullptr), E_INVALIDARG);
  EXPECT_EQ(holder->TakeToken(nullptr), E_INVALIDARG);
  holder->Release();
  ExecToken* reused = nullptr;
  ASSERT_EQ(CreateIntToken(8, &reused), S_OK);
  EXPECT_EQ(reused, token);

  holder = makeHolder();
  holder->SetToken(reused);
  ExecToken* taken = nullptr;
  EXPECT_EQ(holder->TakeToken(&taken), S_OK);
  EXPECT_EQ(taken, reused);
  EXPECT_EQ(holder->GetToken(&read), S_OK);
  EXPECT_EQ(read, nullptr);
  holder->Release();
  ExecToken* other = nullptr;
  ASSERT_EQ(CreateIntToken(9, &other), S_OK);
  EXPECT_NE(other, taken);  // the taken token is still alive
  LONG value = 0;
  EXPECT_EQ(GetIntTokenValue(taken, &value), S_OK);
  EXPECT_EQ(value, 8);
  DestroyExecToken(taken);
  DestroyExecToken(other);
}

// An internal enumerator over a list of areas that records its deletion.
class ListEnumerator final : public nyxcore::InternalEnumerator {
 public:
  ListEnumerator(std::vector<CellArea> areas, int* deletions) : m_areas(std::move(areas)), m_deletions(deletions) {}
  void Reset() override { m_at = 0; }
  void Next() override {
    if (m_at < m_areas.size()) ++m_at;
  }
  const CellArea* Current() override { return m_at < m_areas.size() ? &m_areas[m_at] : nullptr; }
  BYTE IsValid() override { return m_at < m_areas.size() ? 1 : 0; }
  InternalEnumerator* Clone() override { return nullptr; }
  void Delete() override {
    ++*m_deletions;
    delete this;
  }

 private:
  std::vector<CellArea> m_areas;
  std::size_t m_at = 0;
  int* m_deletions;
};

TEST(EnumeratorAdapterTest, EmptyWalkIsInvalidAndCurrentLeavesTheBufferAlone) {
  int deletions = 0;
  INYX_AreaEnumerator* e = nullptr;
  nyxcore::WrapEnumerator(&e, new ListEnumerator({}, &deletions));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Reset(), S_OK);
  INT valid = 7;
  EXPECT_EQ(e->IsValid(&valid), S_OK);
  EXPECT_EQ(valid, 0);
  CellArea area;
  std::memset(&area, 0xAB, sizeof area);
  EXPECT_EQ(e->Current(&area), E_UNEXPECTED);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&area);
  for (std::size_t i = 0; i < sizeof area; ++i) EXPECT_EQ(bytes[i], 0xAB);
  EXPECT_EQ(e->Current(nullptr), E_INVALIDARG);
  EXPECT_EQ(e->IsValid(nullptr), E_INVALIDARG);
  e->AddRef();
  e->Release();
  EXPECT_EQ(deletions, 0);
  e->Release();
  EXPECT_EQ(deletions, 1);
}

TEST(EnumeratorAdapterTest, WalksTheAreasAndRefusesANullOut) {
  int deletions = 0;
  CellArea a{0, 1, 1, 2, 3, 0, 4, 5, 0, 4};
  CellArea b{0, 2, 2, 0, 0, 0, 0, 0, 0, 5};
  INYX_AreaEnumerator* e = nullptr;
  nyxcore::WrapEnumerator(&e, new ListEnumerator({a, b}, &deletions));
  CellArea got{};
  INT valid = 0;
  e->Reset();
  ASSERT_EQ(e->Current(&got), S_OK);
  EXPECT_EQ(std::memcmp(&got, &a, sizeof got), 0);
  e->Next();
  ASSERT_EQ(e->Current(&got), S_OK);
  EXPECT_EQ(got.kind, 5);
  e->Next();
  e->IsValid(&valid);
  EXPECT_EQ(valid, 0);
  e->Release();
  EXPECT_EQ(deletions, 1);

  auto* inner = new ListEnumerator({}, &deletions);
  EXPECT_THROW(nyxcore::WrapEnumerator(nullptr, inner), nyxcore::nyx_exception);
  inner->Delete();
}

TEST(CoreUtilityTest, SetItemAppendsPastTheEndAndRemoveAtIgnoresOutsideIndexes) {
  INYX_CoreUtility* list = nullptr;
  ASSERT_EQ(CreateNYXObject(CLSID_NyxCoreUtility, IID_INYX_CoreUtility, reinterpret_cast<void**>(&list)), S_OK);
  CellArea r[3] = {};
  for (INT i = 0; i < 3; ++i) r[i].book = i + 1;
  list->Append(&r[0]);
  list->Append(&r[1]);
  EXPECT_EQ(list->SetItem(5, &r[2]), S_OK);
  INT count = 0;
  list->GetCount(&count);
  EXPECT_EQ(count, 3);
  CellArea* item = nullptr;
  list->GetItem(2, &item);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->book, 3);
  list->GetItem(3, &item);
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(list->RemoveAt(-1), S_OK);
  list->GetCount(&count);
  EXPECT_EQ(count, 3);
  list->SetItem(0, &r[1]);
  list->RemoveAt(1);

  INYX_CoreUtility* copy = nullptr;
  ASSERT_EQ(list->Clone(&copy), S_OK);
  copy->Append(&r[0]);
  list->Assign(copy);
  list->GetCount(&count);
  EXPECT_EQ(count, 3);
  const int expected[] = {2, 3, 1};
  for (INT i = 0; i < 3; ++i) {
    list->GetItem(i, &item);
    EXPECT_EQ(item->book, expected[i]);
  }
  list->Clear();
  list->GetCount(&count);
  EXPECT_EQ(count, 0);
  copy->Release();
  list->Release();
}

TEST(ObjectSlotsTest, IndexesOutsideAndAfterReleaseAllFail) {
  nyxcore::ObjectSlots slots(8);
  IUnknown* holder = makeHolder();
  slots.SetSlot(3, holder);
  EXPECT_EQ(referenceCount(holder), 2);
  IUnknown* got = slots.GetSlot(3);
  EXPECT_EQ(got, holder);
  EXPECT_EQ(referenceCount(holder), 3);
  got->Release();
  EXPECT_EQ(slots.GetSlot(0), nullptr);
  struct Case {
    INT index;
  };
  for (INT index : {8, -1, 100}) {
    try {
      slots.GetSlot(index);
      ADD_FAILURE() << index;
    } catch (const nyxcore::nyx_exception& e) {
      EXPECT_EQ(e.code, NYX_E_OUTOFRANGE);
    }
  }
  slots.ReleaseAllSlots();
  EXPECT_EQ(referenceCount(holder), 1);
  for (INT index : {0, 3, 7}) {
    try {
      slots.SetSlot(index, holder);
      ADD_FAILURE() << index;
    } catch (const nyxcore::nyx_exception& e) {
      EXPECT_EQ(e.code, NYX_E_OUTOFRANGE);
    }
  }
  holder->Release();
}

}  // namespace
