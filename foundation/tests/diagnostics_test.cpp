#include <gtest/gtest.h>

#include "foundation/cleanup_lists.h"
#include "foundation/diagnostics.h"

namespace {

LONG traceThrough(IQDiagStrategy* strategy, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  LONG result = strategy->Trace(0, format, args);
  va_end(args);
  return result;
}

// The test machine has no "probelog", as normal installations don't.
TEST(DiagnosticsTest, WithoutTheLibraryTheDefaultsAnswer) {
  EXPECT_EQ(_XdbgInitialize(), CO_E_DLLNOTFOUND);
  _XdbgTerminate();
  EXPECT_EQ(_XQJVInitialize(), S_OK);

  IQDiagStrategy* strategy = _Xstrategy(u"/opt/suite/libvyncore.so");
  ASSERT_NE(strategy, nullptr);
  EXPECT_EQ(_Xstrategy(u"/another/module.so"), strategy) << "one default object whatever the path";
  EXPECT_EQ(traceThrough(strategy, u"---> End %s, Ellapse %d(0x%.4x) ticks.\n", u"Open", 12, 12), 0);
  EXPECT_EQ(strategy->AddRef(), 2u);
  EXPECT_EQ(strategy->Release(), 1u);
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(strategy->QueryInterface(IID_IUnknown, &out), E_NOTIMPL);
  EXPECT_EQ(out, reinterpret_cast<void*>(0x1)) << "the out pointer is not written";
  EXPECT_EQ(strategy->Reserved7(1, 2, 3, 4, 5, 6, 7), 0);
  EXPECT_EQ(strategy->Reserved10(), 0);
  EXPECT_EQ(strategy->Reserved11(1, 2, 3, 4, 5), 5);
  EXPECT_EQ(strategy->Reserved12(1, 2, 3, 4, 5), 5);

  EXPECT_EQ(_XSetDisabledDumpTargets(0xFF), E_NOTIMPL);
  EXPECT_EQ(_XdbgIsInAssertDlg(), 0);
  _XQJVTerminate();
}

TEST(DiagnosticsTest, NestedStartsLoadOnlyOnce) {
  EXPECT_EQ(_XdbgInitialize(), CO_E_DLLNOTFOUND);
  EXPECT_EQ(_XdbgInitialize(), S_OK) << "an inner start only counts";
  _XdbgTerminate();
  _XdbgTerminate();
  EXPECT_EQ(_XdbgInitialize(), CO_E_DLLNOTFOUND) << "the outermost start tries again";
  _XdbgTerminate();
}

}  // namespace
