#include <gtest/gtest.h>

#include <dlfcn.h>

#include "platform/base/types.h"

namespace {

// The loading, path, file, blob, compression, trace and find entry points are
// exported under exactly these names.
TEST(FilesExportsTest, EntryPointsAreFoundByName) {
  void* library = dlopen(OFFICE_BIN_DIR "/libqjv12.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const char* names[] = {
      "_Xloadlibrary", "_XloadlibraryA", "_Xfreelibrary", "_Xgetprocaddr", "_XgetprocaddrA",
      "_XStdPath", "_XCmpPath", "_XRelativePathToAbsolutePath", "_XAbsolutePathToRelativePath",
      "_XIsDirExist", "_XIsFileExist", "_XIsPathExist", "_XIsReadOnly", "_XFindFirstW", "_XFindNextW",
      "_XFindClose", "_XGetSystemIniPath", "_XGetUserIniPath", "_XGetApplicationDataPath", "_XCopyFileW",
      "_XCreateDirectoryW", "_XDeleteFileW", "_XGetCurrentDirectoryW", "_XGetTempFileNameW", "_XGetTempPathW",
      "_XMoveFileW", "_XRemoveDirectoryW", "_XSetCurrentDirectoryW", "_XCreateLBFromStream",
      "_XCreateLBFromFile", "_XCreateLBFromBuffer", "_XCreateLBAttachHGbl", "_XDetachHGblFromLB",
      "_XCreateStreamOnFile", "_XZlibCompress", "_XZlibDecompress", "_XDiagEnterFunction",
      "_XDiagLeaveFunction", "_XDiagEnterBlock", "_XDiagLeaveBlock", "_XDiagCall", "_XDiagLeaveCall",
      "_XDiagAbortCall", "_Xvtracef", "_XCreateRegexFind", "_XCreateDirectRegexFind", "_XCreateRegexFindA",
      "_XCreateDirectRegexFindA", "_XRegexFindPerformance", "_XSetWindowsAPIHook", "_XUnhookWindowsAPIHooks",
  };
  for (const char* name : names) EXPECT_NE(dlsym(library, name), nullptr) << name;
  using StdPath = HRESULT (*)(WCHAR*, const WCHAR*, int*);
  auto stdPath = reinterpret_cast<StdPath>(dlsym(library, "_XStdPath"));
  WCHAR out[MAX_PATH];
  ASSERT_EQ(stdPath(out, u"a\\b\\..\\c", nullptr), 0);
  EXPECT_EQ(std::u16string(out), u"./a/c");
  dlclose(library);
}

}  // namespace
