#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "office/filter_medium.h"
#include "office/filters.h"
#include "platform/base/codepage.h"
#include "platform/storage/global_memory.h"

namespace {

// Counts its references; never freed by Release.
struct CountedUnknown : IUnknown {
  ULONG refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

TEST(FilterMediumTest, ReleaseRules) {
  CountedUnknown releaser;
  FilterMedium file{QMEDIUM_FILE, SysAllocString(u"/tmp/x"), 0x10, &releaser};
  _qmx_ReleaseFilterMedium(&file);
  EXPECT_EQ(file.value, nullptr);
  EXPECT_EQ(file.releaser, nullptr);
  EXPECT_EQ(releaser.refs, 0u);
  EXPECT_EQ(file.mode, 0x10u);
  _qmx_ReleaseFilterMedium(&file);  // second release does nothing
  EXPECT_EQ(releaser.refs, 0u);

  CountedUnknown owner;
  HGLOBAL block = GlobalAlloc(0, 16);
  FilterMedium memory{QMEDIUM_GLOBAL, block, 0, &owner};
  _qmx_ReleaseFilterMedium(&memory);
  EXPECT_EQ(memory.value, block);  // the releaser owns the block
  EXPECT_EQ(owner.refs, 0u);
  FilterMedium own{QMEDIUM_GLOBAL, block, 0, nullptr};
  _qmx_ReleaseFilterMedium(&own);
  EXPECT_EQ(own.value, nullptr);
  _qmx_ReleaseFilterMedium(nullptr);

  CountedUnknown stream;
  stream.refs = 2;
  FilterMedium streamMedium{QMEDIUM_STREAM, static_cast<IUnknown*>(&stream), 0, nullptr};
  _qmx_ReleaseFilterMedium(&streamMedium);
  EXPECT_EQ(stream.refs, 1u);
  EXPECT_EQ(streamMedium.value, nullptr);
}

TEST(FilterMediumTest, TemporaryMedia) {
  FilterMedium medium{QMEDIUM_NONE, nullptr, 0, nullptr};
  ASSERT_EQ(qmx::CreateTempMedium(QMEDIUM_FILE, &medium), S_OK);
  ASSERT_EQ(medium.kind, QMEDIUM_FILE);
  const std::string path = platform::toUtf8(static_cast<BSTR>(medium.value));
  struct stat st{};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_NE(path.substr(path.rfind('/') + 1).find("qmx"), std::string::npos);
  unlink(path.c_str());
  _qmx_ReleaseFilterMedium(&medium);

  FilterMedium storage{QMEDIUM_FILE, nullptr, 0, nullptr};
  EXPECT_EQ(qmx::CreateTempMedium(QMEDIUM_STORAGE_OBJ, &storage), E_NOTIMPL);
  EXPECT_EQ(storage.kind, QMEDIUM_FILE);
  FilterMedium stream{QMEDIUM_FILE, nullptr, 0, nullptr};
  EXPECT_EQ(qmx::CreateTempMedium(QMEDIUM_STREAM, &stream), E_NOTIMPL);
  EXPECT_EQ(stream.kind, QMEDIUM_NONE);
}

std::string pluginPath() { return std::string(OFFICE_BIN_DIR) + "/libqmxtestfilter.so"; }

std::string readLog(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FilterModuleTest, LoadsOnFirstGetProcAndUnloadsAtRelease) {
  char pattern[] = "/tmp/qmxmoduleXXXXXX";
  const int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  close(fd);
  setenv("QMX_TEST_FILTER_LOG", pattern, 1);

  IQModule* untouched = reinterpret_cast<IQModule*>(0x1);
  EXPECT_EQ(_qmx_CreateModule(u"/nonexistent/libnothing.so", &untouched), E_FAIL);
  EXPECT_EQ(untouched, reinterpret_cast<IQModule*>(0x1));

  IQModule* module = nullptr;
  ASSERT_EQ(_qmx_CreateModule(platform::fromUtf8(pluginPath()).c_str(), &module), S_OK);
  module->Release();
  EXPECT_EQ(readLog(pattern), "");

  ASSERT_EQ(_qmx_CreateModule(platform::fromUtf8(pluginPath()).c_str(), &module), S_OK);
  void* entry = nullptr;
  EXPECT_EQ(module->GetProc("filterpluginRegister", &entry), S_OK);
  EXPECT_NE(entry, nullptr);
  EXPECT_EQ(module->GetProc("filterpluginMissing", &entry), E_FAIL);
  EXPECT_EQ(entry, nullptr);
  EXPECT_EQ(readLog(pattern), "libqmxtestfilter.so init 0\n");
  module->Release();
  EXPECT_EQ(readLog(pattern), "libqmxtestfilter.so init 0\nlibqmxtestfilter.so term\n");
  unsetenv("QMX_TEST_FILTER_LOG");
  unlink(pattern);
}

}  // namespace
