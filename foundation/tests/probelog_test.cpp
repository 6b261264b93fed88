#include <gtest/gtest.h>

#include <dlfcn.h>

#include "foundation/cleanup_lists.h"
#include "foundation/diagnostics.h"

// Runs with the test's stand-in "probelog" on the library path.
namespace {

class ProbelogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Holding our own reference keeps the stand-in's counters across the
    // module's loads and frees.
    m_library = dlopen("libprobelog.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_library, nullptr) << dlerror();
    setStartResult = reinterpret_cast<void (*)(HRESULT)>(dlsym(m_library, "probeSetStartResult"));
    starts = reinterpret_cast<int (*)()>(dlsym(m_library, "probeStarts"));
    stops = reinterpret_cast<int (*)()>(dlsym(m_library, "probeStops"));
    dumpTargets = reinterpret_cast<DWORD (*)()>(dlsym(m_library, "probeDumpTargets"));
    ASSERT_TRUE(setStartResult && starts && stops && dumpTargets);
    setStartResult(S_OK);
  }
  void TearDown() override {
    if (m_library != nullptr) dlclose(m_library);
  }

  void (*setStartResult)(HRESULT) = nullptr;
  int (*starts)() = nullptr;
  int (*stops)() = nullptr;
  DWORD (*dumpTargets)() = nullptr;

 private:
  void* m_library = nullptr;
};

TEST_F(ProbelogTest, ABoundLibraryAnswersUntilTheOutermostStop) {
  IQDiagStrategy* fallback = _Xstrategy(u"/x/libvyncore.so");
  const int startsBefore = starts(), stopsBefore = stops();
  ASSERT_EQ(_XQJVInitialize(), S_OK);
  EXPECT_EQ(starts(), startsBefore + 1);
  IQDiagStrategy* strategy = _Xstrategy(u"/x/libvyncore.so");
  ASSERT_NE(strategy, fallback);
  va_list none{};
  EXPECT_EQ(strategy->Trace(0, u"", none), 42);
  EXPECT_EQ(_XSetDisabledDumpTargets(0x15), S_OK);
  EXPECT_EQ(dumpTargets(), 0x15u);
  EXPECT_TRUE(_XdbgIsInAssertDlg());

  EXPECT_EQ(_XdbgInitialize(), S_OK);  // nested: no second start of the library
  EXPECT_EQ(starts(), startsBefore + 1);
  _XdbgTerminate();
  EXPECT_EQ(stops(), stopsBefore);

  _XQJVTerminate();
  EXPECT_EQ(stops(), stopsBefore + 1);
  EXPECT_EQ(_Xstrategy(u"/x/libvyncore.so"), fallback);
  EXPECT_EQ(_XSetDisabledDumpTargets(1), E_NOTIMPL) << "the library's entries are forgotten with it";
  EXPECT_FALSE(_XdbgIsInAssertDlg()) << "the default was chosen while no library was bound";
}

TEST_F(ProbelogTest, AFailedLibraryStartLeavesTheDefaultStrategy) {
  IQDiagStrategy* fallback = _Xstrategy(u"/x/libnyxcore.so");
  setStartResult(E_UNEXPECTED);
  EXPECT_EQ(_XdbgInitialize(), E_UNEXPECTED);
  EXPECT_EQ(_Xstrategy(u"/x/libnyxcore.so"), fallback);
  _XdbgTerminate();
}

}  // namespace
