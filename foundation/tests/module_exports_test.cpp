#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "platform/base/types.h"

namespace {

// The library exports its entry points under exactly these names, and they
// work when bound late by name.
TEST(ModuleExportsTest, EntryPointsAreFoundByName) {
  void* library = dlopen(OFFICE_BIN_DIR "/libqjv12.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const char* names[] = {
      "_XQJVInitialize", "_XQJVTerminate", "_XFastAllocate", "_XFastReallocate", "_XFastDeallocate",
      "_XdbgAlloc", "_XdbgRealloc", "_XdbgFree", "_XdbgAutoFreeAlloc", "_XdbgBreakAllocPtr",
      "_XQJVSetBreakAlloc", "_XQJVTrackFileLine", "_Xcntreport", "_XAddTermFunction", "_XAddRecycleBSTR",
      "_XAddRecycleUnknown", "_XdbgInitialize", "_XdbgTerminate", "_Xstrategy", "_XSetDisabledDumpTargets",
      "_XdbgIsInAssertDlg", "_Xu2_allocFromMBS", "_Xu2_allocMBS", "_Xu2_free", "_Xu2_freeMBS",
      "_Xmb_allocBSTR", "_Xucs2tombs", "_Xmbstoucs2", "__Lstr", "_Xu2_vxprintf", "_Xu2_vsprintf",
      "_Xu2_sprintf", "_XGetNamedGUID", "_XRegisterNamedGUID", "_XLoadStringResource", "_XGetLocaleString",
      "_XFreeStringResource", "_XInitDefaultStringResource", "_XClearLocaleStringCache", "_XGetOSUserPath",
      "_XGetOSUserName", "_XGetOSUserAppDataPath", "_XGetOSUserMyDocumentPath",
  };
  for (const char* name : names) EXPECT_NE(dlsym(library, name), nullptr) << name;
  for (const char* internal : {"InitPathHelpers", "GetOwnModulePath"}) EXPECT_EQ(dlsym(library, internal), nullptr);

  using Sprintf = int (*)(WCHAR*, SIZE_T, const WCHAR*, ...);
  auto print = reinterpret_cast<Sprintf>(dlsym(library, "_Xu2_sprintf"));
  WCHAR buffer[32];
  EXPECT_EQ(print(buffer, 32, u"%s %05.1f", u"v", 2.25), 7);
  EXPECT_EQ(std::u16string(buffer), u"v 002.3");

  using Folder = const WCHAR* (*)(BYTE);
  auto appData = reinterpret_cast<Folder>(dlsym(library, "_XGetOSUserAppDataPath"));
  EXPECT_FALSE(std::u16string(appData(1)).empty()) << "the library finds the shell-folder module";
  dlclose(library);
}

}  // namespace
