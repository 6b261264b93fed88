#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cleanup_list_set.h"

namespace {

// Everything the clean-up actions did, in order.
std::vector<std::string>* g_journal = nullptr;

void note(ULONG_PTR argument) { g_journal->push_back(reinterpret_cast<const char*>(argument)); }

// Counts its releases and notes each in the journal.
class CountedObject : public IUnknown {
 public:
  explicit CountedObject(const char* name) : m_name(name) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override {
    ++releases;
    if (g_journal != nullptr) g_journal->push_back(m_name);
    return 1;
  }
  int releases = 0;

 private:
  const char* m_name;
};

class CleanupListsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_journal = &journal; }
  void TearDown() override { g_journal = nullptr; }
  std::vector<std::string> journal;
};

ULONG_PTR text(const char* s) { return reinterpret_cast<ULONG_PTR>(s); }

TEST_F(CleanupListsTest, OnlyTheOutermostStopRunsTheListsInOrder) {
  CountedObject first("release first"), second("release second");
  ASSERT_EQ(_XQJVInitialize(), S_OK);
  ASSERT_EQ(_XQJVInitialize(), S_OK);
  ASSERT_EQ(_XAddTermFunction(note, text("A")), S_OK);
  ASSERT_EQ(_XAddTermFunction(note, text("B")), S_OK);
  ASSERT_EQ(_XAddTermFunction(note, text("C")), S_OK);
  // The strings are freed after the callbacks ran; ASan reports a leak or a
  // double free if either happens other than once.
  ASSERT_EQ(_XAddRecycleBSTR(SysAllocString(u"one")), S_OK);
  ASSERT_EQ(_XAddRecycleBSTR(SysAllocString(u"two")), S_OK);
  ASSERT_EQ(_XAddRecycleUnknown(&first), S_OK);
  ASSERT_EQ(_XAddRecycleUnknown(&second), S_OK);

  _XQJVTerminate();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(first.releases, 0);

  _XQJVTerminate();
  const std::vector<std::string> expected = {"C", "B", "A", "release second", "release first"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(first.releases, 1);
  EXPECT_EQ(second.releases, 1);
  EXPECT_TRUE(qjv::moduleCleanupLists().empty());

  // A later start begins from empty lists.
  journal.clear();
  ASSERT_EQ(_XQJVInitialize(), S_OK);
  _XQJVTerminate();
  EXPECT_TRUE(journal.empty());
}

void registerAnother(ULONG_PTR) {
  g_journal->push_back("outer");
  _XAddTermFunction(note, text("added while running"));
}

TEST_F(CleanupListsTest, ACallbackAddedWhileRunningRunsInTheSamePass) {
  ASSERT_EQ(_XAddTermFunction(note, text("first registered")), S_OK);  // before any start
  ASSERT_EQ(_XAddTermFunction(registerAnother, 0), S_OK);
  ASSERT_EQ(_XQJVInitialize(), S_OK);
  _XQJVTerminate();
  const std::vector<std::string> expected = {"outer", "added while running", "first registered"};
  EXPECT_EQ(journal, expected);
}

TEST_F(CleanupListsTest, NullEntriesAreRefused) {
  EXPECT_EQ(_XAddRecycleBSTR(nullptr), S_FALSE);
  EXPECT_EQ(_XAddRecycleUnknown(nullptr), S_FALSE);
  EXPECT_EQ(_XAddTermFunction(nullptr, 1), E_INVALIDARG);
  EXPECT_TRUE(qjv::moduleCleanupLists().empty());
}

void* failingAllocate(UINT) { return nullptr; }

TEST_F(CleanupListsTest, AnEntryThatCannotBeAllocatedIsNotKept) {
  qjv::CleanupListSet lists(failingAllocate, _XFastDeallocate);
  CountedObject object("never");
  BSTR string = SysAllocString(u"kept by the caller");
  EXPECT_EQ(lists.addTermFunction(note, text("never")), E_OUTOFMEMORY);
  EXPECT_EQ(lists.addString(string), E_OUTOFMEMORY);
  EXPECT_EQ(lists.addUnknown(&object), E_OUTOFMEMORY);
  EXPECT_TRUE(lists.empty());
  lists.run();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(object.releases, 0);
  SysFreeString(string);
}

}  // namespace
