#include "foundation/api_hook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/module_binding.h"
#include "platform/base/codepage.h"
#include "platform/shell/hlink.h"
#include "platform/shell/shell_services.h"
#include "platform/user/message_box.h"

namespace {

struct BoxCalls {
  int replacement = 0;
  std::string caption;
};
BoxCalls g_calls;

int replacementBox(HWND, LPCSTR, LPCSTR caption, UINT) {
  ++g_calls.replacement;
  g_calls.caption = caption != nullptr ? caption : "";
  return 1;
}

// The hyperlink and mail stand-ins, with the message-box slots of their
// import tables, which hold the user area's MessageBoxA (this test links it).
class ApiHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("OFFICE_HEADLESS", "1", 1);
    m_hlink = _Xloadlibrary(u"hlink", 0);
    m_mapi = _Xloadlibrary(u"MAPI32.DLL", 0);
    ASSERT_NE(m_hlink, nullptr);
    ASSERT_NE(m_mapi, nullptr);
    m_hlinkSlot = slotOf(m_hlink);
    m_mapiSlot = slotOf(m_mapi);
    ASSERT_NE(m_hlinkSlot, nullptr);
    ASSERT_NE(m_mapiSlot, nullptr);
    m_saved = {m_hlinkSlot->address, m_mapiSlot->address};
    m_current = reinterpret_cast<void*>(&MessageBoxA);
    ASSERT_EQ(m_hlinkSlot->address, m_current);
    ASSERT_EQ(m_mapiSlot->address, m_current);
    platform::takeMessageBoxCalls();
    g_calls = {};
  }
  void TearDown() override {
    if (m_hlinkSlot != nullptr) m_hlinkSlot->address = m_saved.first;
    if (m_mapiSlot != nullptr) m_mapiSlot->address = m_saved.second;
    // The modules stay loaded: the shell keeps its record of actions for the
    // life of the process, and unloading it would drop that record unfreed.
  }
  static QzImportEntry* slotOf(HMODULE module) {
    auto* table = reinterpret_cast<QzImportEntry*>(_XgetprocaddrA(module, "QzImportTable", nullptr));
    for (QzImportEntry* entry = table; entry != nullptr && entry->procName != nullptr; ++entry) {
      if (std::string(entry->procName) == "MessageBoxA") return entry;
    }
    return nullptr;
  }
  HRESULT openMissingFile() const {
    auto navigate = reinterpret_cast<HlinkNavigateToStringReferenceFunction>(
        _XgetprocaddrA(m_hlink, "HlinkNavigateToStringReference", nullptr));
    const std::string missing =
        (std::filesystem::temp_directory_path() / "no-such-folder-for-hooks" / "missing.vyn").string();
    return navigate(platform::fromUtf8(missing).c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr);
  }

  HMODULE m_hlink = nullptr;
  HMODULE m_mapi = nullptr;
  QzImportEntry* m_hlinkSlot = nullptr;
  QzImportEntry* m_mapiSlot = nullptr;
  std::pair<void*, void*> m_saved;
  void* m_current = nullptr;
};

TEST_F(ApiHookTest, HookOneModuleAndUnhook) {
  WindowsApiHook hook{"MessageBoxA", "USER32.DLL", m_current, reinterpret_cast<void*>(&replacementBox), m_hlink};
  ASSERT_EQ(_XSetWindowsAPIHook(&hook), S_OK);
  EXPECT_EQ(m_hlinkSlot->address, reinterpret_cast<void*>(&replacementBox));
  EXPECT_EQ(m_mapiSlot->address, m_current) << "other modules keep their entry";
  EXPECT_EQ(hook.targetModule, m_hlink);
  openMissingFile();
  EXPECT_EQ(g_calls.replacement, 1);
  EXPECT_EQ(g_calls.caption, "Microsoft Office Hyperlinks");
  EXPECT_TRUE(platform::takeMessageBoxCalls().empty()) << "the user area's box was not shown";

  ASSERT_EQ(_XUnhookWindowsAPIHooks(&hook), S_OK);
  EXPECT_EQ(m_hlinkSlot->address, m_current);
  EXPECT_EQ(hook.currentEntry, reinterpret_cast<void*>(&replacementBox));
  EXPECT_EQ(hook.replacementEntry, m_current);
  g_calls = {};
  openMissingFile();
  EXPECT_EQ(g_calls.replacement, 0);
  const auto shown = platform::takeMessageBoxCalls();
  ASSERT_EQ(shown.size(), 1u) << "the box goes to MessageBoxA again";
  EXPECT_EQ(shown[0].caption, u"Microsoft Office Hyperlinks");
}

TEST_F(ApiHookTest, EveryModuleButThisOne) {
  WindowsApiHook hook{"MessageBoxA", "user32.dll", m_current, reinterpret_cast<void*>(&replacementBox), nullptr};
  ASSERT_EQ(_XSetWindowsAPIHook(&hook), S_OK);
  EXPECT_EQ(hook.targetModule, nullptr);
  EXPECT_EQ(m_hlinkSlot->address, reinterpret_cast<void*>(&replacementBox));
  EXPECT_EQ(m_mapiSlot->address, reinterpret_cast<void*>(&replacementBox));
  ASSERT_EQ(_XUnhookWindowsAPIHooks(&hook), S_OK);
  EXPECT_EQ(m_hlinkSlot->address, m_current);
  EXPECT_EQ(m_mapiSlot->address, m_current);
}

TEST_F(ApiHookTest, RefusalsAndFailures) {
  void* replacement = reinterpret_cast<void*>(&replacementBox);
  struct Case {
    const char* name;
    WindowsApiHook hook;
    HRESULT result;
  };
  HMODULE noTable = _Xloadlibrary(u"loadertestmodule", 0);
  const Case cases[] = {
      {"null library name", {"MessageBoxA", nullptr, m_current, replacement, m_hlink}, E_INVALIDARG},
      {"null function name", {nullptr, "user32.dll", m_current, replacement, m_hlink}, E_INVALIDARG},
      {"null current entry", {"MessageBoxA", "user32.dll", nullptr, replacement, m_hlink}, E_INVALIDARG},
      {"library not imported", {"Sleep", "kernel32.dll", m_current, replacement, m_hlink}, E_FAIL},
      {"module without imports", {"MessageBoxA", "user32.dll", m_current, replacement, noTable}, E_FAIL},
      // Imports the library, but no slot holds this entry: nothing changes.
      {"entry not imported", {"MessageBoxW", "user32.dll", replacement, m_current, m_hlink}, S_OK},
  };
  for (const Case& c : cases) {
    if (c.hook.targetModule == nullptr) continue;
    WindowsApiHook hook = c.hook;
    EXPECT_EQ(_XSetWindowsAPIHook(&hook), c.result) << c.name;
    EXPECT_EQ(m_hlinkSlot->address, m_current) << c.name;
  }
  EXPECT_EQ(_XSetWindowsAPIHook(nullptr), E_INVALIDARG);
  _Xfreelibrary(noTable);
}

}  // namespace
