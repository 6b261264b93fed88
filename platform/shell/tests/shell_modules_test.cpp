#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/loader.h"
#include "platform/shell/hlink.h"
#include "platform/shell/mapi.h"
#include "platform/shell/shell_services.h"

namespace {

// Headless for every test here, with a private home.
class ShellModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    m_home = std::filesystem::temp_directory_path() / ("qz-shell-" + std::to_string(getpid()));
    std::filesystem::create_directories(m_home);
    setenv("HOME", m_home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
    platform::clearShellActions();
  }
  void TearDown() override { std::filesystem::remove_all(m_home); }
  std::filesystem::path m_home;
};

struct MessageBoxCall {
  std::string text;
  std::string caption;
  int calls = 0;
} g_messageBox;

int recordingMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
  g_messageBox.text = text;
  g_messageBox.caption = caption;
  ++g_messageBox.calls;
  return 1;  // IDOK
}

}  // namespace

TEST_F(ShellModulesTest, ModulesAreFoundByTheirWindowsNames) {
  struct Case {
    const char16_t* name;
    const char* file;
  };
  const Case cases[] = {{u"MAPI32.DLL", "libmapi32.so"}, {u"hlink.dll", "libhlink.so"}, {u"ShFolder.dll", "libshfolder.so"}};
  for (const Case& c : cases) {
    WCHAR buffer[MAX_PATH];
    LPWSTR filePart = nullptr;
    DWORD length = SearchPathW(nullptr, c.name, nullptr, MAX_PATH, buffer, &filePart);
    ASSERT_GT(length, 0u) << c.file;
    EXPECT_EQ(platform::toUtf8(filePart), c.file);
    EXPECT_EQ(platform::toUtf8(buffer), std::string(OFFICE_BIN_DIR) + "/" + c.file);
    WCHAR small[4];
    EXPECT_EQ(SearchPathW(nullptr, c.name, nullptr, 4, small, nullptr), length + 1);
  }
  EXPECT_EQ(SearchPathW(nullptr, u"NOSUCH.DLL", nullptr, 0, nullptr, nullptr), 0u);
  std::u16string folder = platform::fromUtf8(OFFICE_BIN_DIR);
  WCHAR buffer[MAX_PATH];
  EXPECT_GT(SearchPathW(folder.c_str(), u"mapi32", u".dll", MAX_PATH, buffer, nullptr), 0u);
  EXPECT_EQ(SearchPathW(u"/nonexistent", u"MAPI32.DLL", nullptr, MAX_PATH, buffer, nullptr), 0u);
}

TEST_F(ShellModulesTest, HyperlinkTargetIsRecorded) {
  HMODULE module = LoadLibraryA("hlink");
  ASSERT_NE(module, nullptr);
  auto navigate =
      reinterpret_cast<HlinkNavigateToStringReferenceFunction>(GetProcAddress(module, "HlinkNavigateToStringReference"));
  ASSERT_NE(navigate, nullptr);
  EXPECT_EQ(navigate(u"https://example.org/a b", u"part", nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr), S_OK);
  auto actions = platform::shellActions();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].action, "open");
  EXPECT_EQ(actions[0].values[0], "https://example.org/a b");
  EXPECT_EQ(actions[0].values[1], "part");
  EXPECT_EQ(navigate(nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr), E_INVALIDARG);
  FreeLibrary(module);
}

TEST_F(ShellModulesTest, UnopenableTargetShowsAMessageThroughTheModulesTable) {
  HMODULE module = LoadLibraryA("hlink");
  ASSERT_NE(module, nullptr);
  auto navigate =
      reinterpret_cast<HlinkNavigateToStringReferenceFunction>(GetProcAddress(module, "HlinkNavigateToStringReference"));
  auto* table = reinterpret_cast<QzImportEntry*>(GetProcAddress(module, "QzImportTable"));
  ASSERT_NE(table, nullptr);
  ASSERT_STREQ(table[0].procName, "MessageBoxA");
  void* original = table[0].address;
  table[0].address = reinterpret_cast<void*>(&recordingMessageBox);  // what an API hook does
  g_messageBox = {};
  std::string missing = (m_home / "missing.vyn").string();
  EXPECT_EQ(navigate(platform::fromUtf8(missing).c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr),
            INET_E_RESOURCE_NOT_FOUND);
  EXPECT_EQ(g_messageBox.calls, 1);
  EXPECT_NE(g_messageBox.caption.find("Microsoft"), std::string::npos);
  EXPECT_NE(g_messageBox.text.find("missing.vyn"), std::string::npos);
  table[0].address = original;
  FreeLibrary(module);
}

TEST_F(ShellModulesTest, MailRecordsTheAttachment) {
  std::string path = (m_home / "报告.vyn").string();
  std::ofstream(path) << "document";
  HMODULE module = LoadLibraryA("MAPI32.DLL");
  ASSERT_NE(module, nullptr);
  auto send = reinterpret_cast<MAPISendMailFunction>(GetProcAddress(module, "MAPISendMail"));
  ASSERT_NE(send, nullptr);
  std::string acpPath = platform::utf8ToAcp(path);
  std::string acpName = platform::utf8ToAcp("报告.vyn");
  MapiFileDesc file{0, 0, 0xFFFFFFFFu, acpPath.data(), acpName.data(), nullptr};
  MapiMessage message{};
  message.nFileCount = 1;
  message.lpFiles = &file;
  EXPECT_EQ(send(0, 0x1234, &message, MAPI_LOGON_UI | MAPI_DIALOG, 0), SUCCESS_SUCCESS);
  auto actions = platform::shellActions();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].action, "mail");
  EXPECT_EQ(actions[0].values, (std::vector<std::string>{path, "报告.vyn", "-1"}));

  std::string gone = platform::utf8ToAcp((m_home / "gone.vyn").string());
  file.lpszPathName = gone.data();
  EXPECT_EQ(send(0, 0, &message, 9, 0), MAPI_E_ATTACHMENT_NOT_FOUND);
  EXPECT_EQ(send(0, 0, nullptr, 9, 0), MAPI_E_INVALID_MESSAGE);
  FreeLibrary(module);
}
