#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "office/folder_paths.h"
#include "office/module_state.h"
#include "office/user_information.h"
#include "platform/base/codepage.h"
#include "platform/shell/shell_services.h"

namespace qmx_test {
namespace {

std::u16string w(const std::string& text) { return platform::fromUtf8(text); }

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::u16string take(BSTR text) {
  EXPECT_NE(text, nullptr);
  std::u16string value = text != nullptr ? std::u16string(text) : u"<unset>";
  SysFreeString(text);
  return value;
}

class UserInformationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_live = qmx::liveObjectCount();
    char pattern[] = "/tmp/qmxuserinfoXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_base = pattern;
    m_files.user = w(m_base + "/qmxuser.cfg");
    m_files.product = w(m_base + "/qmx.cfg");
  }
  void TearDown() override {
    qmx::overrideModuleFolderForTesting(std::nullopt);
    std::string command = "rm -rf '" + m_base + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(qmx::liveObjectCount(), m_live);
  }
  IUserInformation* make(const qmx::UserInformationFiles& files) {
    IUserInformation* info = nullptr;
    EXPECT_EQ(qmx::createUserInformation(files, &info), S_OK);
    return info;
  }
  void writeProductFile(const std::string& path) {
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<registration>\n"
                           "  <key name=\"ProductInfo\"><value name=\"ProductName\">Velmarin Office 6</value>"
                           "<value name=\"BuildVersion\">6.1.0.2</value></key>\n</registration>\n";
  }

  std::string m_base;
  qmx::UserInformationFiles m_files;
  LONG m_live = 0;
};

TEST_F(UserInformationTest, FreshUserFileAnswersEmptyAndGainsTheSection) {
  IUserInformation* info = make(m_files);
  BSTR name = nullptr;
  EXPECT_EQ(info->GetUserName(&name), S_OK);
  EXPECT_EQ(take(name), u"");
  info->Release();  // the file is written when the file object goes
  EXPECT_NE(readFile(m_base + "/qmxuser.cfg").find("UserInfo"), std::string::npos);
}

TEST_F(UserInformationTest, ValuesLiveInTheFileNotInTheObject) {
  struct Case {
    HRESULT (STDMETHODCALLTYPE IUserInformation::*set)(BSTR);
    HRESULT (STDMETHODCALLTYPE IUserInformation::*get)(BSTR*);
    const WCHAR* text;
  };
  const Case cases[] = {{&IUserInformation::SetCompany, &IUserInformation::GetCompany, u"Acme"},
                        {&IUserInformation::SetUserName, &IUserInformation::GetUserName, u"\u5f20\u4e09"}};
  for (const Case& c : cases) {
    IUserInformation* writer = make(m_files);
    BSTR text = SysAllocString(c.text);
    EXPECT_EQ((writer->*c.set)(text), S_OK);
    SysFreeString(text);
    writer->Release();
    IUserInformation* reader = make(m_files);
    BSTR got = nullptr;
    EXPECT_EQ((reader->*c.get)(&got), S_OK);
    EXPECT_EQ(take(got), c.text);
    reader->Release();
  }
}

TEST_F(UserInformationTest, ProductValuesComeFromTheInstallationFile) {
  // Through the configured path: the libraries in S/Norvale6, the file in
  // S/Norvale6/cfgs/qmx.cfg.
  const std::string root = m_base + "/S";
  mkdir(root.c_str(), 0700);
  mkdir((root + "/Norvale6").c_str(), 0700);
  mkdir((root + "/Norvale6/cfgs").c_str(), 0700);
  writeProductFile(root + "/Norvale6/cfgs/qmx.cfg");
  qmx::overrideModuleFolderForTesting(w(root + "/Norvale6/"));
  IUserInformation* info = make({m_files.user, u""});
  BSTR text = nullptr;
  EXPECT_EQ(info->GetProductName(&text), S_OK);
  EXPECT_EQ(take(text), u"Velmarin Office 6");
  EXPECT_EQ(info->GetBuildVersion(&text), S_OK);
  EXPECT_EQ(take(text), u"6.1.0.2");
  info->Release();
}

TEST_F(UserInformationTest, UnopenableFilesStillGiveEmptyTexts) {
  // A folder stands where the files should be.
  const std::string blocked = m_base + "/blocked";
  mkdir(blocked.c_str(), 0700);
  IUserInformation* info = make({w(blocked + "/missing/qmxuser.cfg"), w(blocked + "/missing/qmx.cfg")});
  HRESULT (STDMETHODCALLTYPE IUserInformation::*const getters[])(BSTR*) = {
      &IUserInformation::GetUserName, &IUserInformation::GetCompany, &IUserInformation::GetProductName,
      &IUserInformation::GetBuildVersion};
  for (auto get : getters) {
    BSTR text = reinterpret_cast<BSTR>(static_cast<uintptr_t>(0x1));  // must be overwritten
    EXPECT_EQ((info->*get)(&text), S_OK);
    EXPECT_EQ(take(text), u"");
  }
  BSTR acme = SysAllocString(u"Acme");
  EXPECT_EQ(info->SetCompany(acme), S_OK);
  SysFreeString(acme);
  EXPECT_EQ(info->GetCompany(nullptr), E_POINTER);
  info->Release();
}

TEST_F(UserInformationTest, ExportHandsOutAnObject) {
  EXPECT_EQ(_qmx_GetUserInformation(nullptr), E_INVALIDARG);
  IUserInformation* info = nullptr;
  ASSERT_EQ(_qmx_GetUserInformation(&info), S_OK);
  IUnknown* same = nullptr;
  EXPECT_EQ(info->QueryInterface(IID_IUserInformation, reinterpret_cast<void**>(&same)), S_OK);
  same->Release();
  EXPECT_EQ(info->Release(), 0u);
}

// ---- Mail ----------------------------------------------------------------------

struct TestMailRecord {
  int calls;
  ULONG fileCount;
  ULONG position;
  ULONG fileFlags;
  ULONG flags;
  ULONG_PTR window;
  ULONG_PTR session;
  bool hasSubject;
  bool hasRecipients;
  char path[512];
  char name[512];
};

class SendMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded here first, so the record outlives the module's unload by the call.
    m_module = dlopen(QMX_TEST_MAIL_DIR "/with/libmapi32.so", RTLD_NOW);
    ASSERT_NE(m_module, nullptr) << dlerror();
    m_record = static_cast<TestMailRecord*>(dlsym(m_module, "testMailRecord"));
    ASSERT_NE(m_record, nullptr);
    *m_record = {};
  }
  void TearDown() override { dlclose(m_module); }
  void* m_module = nullptr;
  TestMailRecord* m_record = nullptr;
};

TEST_F(SendMailTest, AttachesTheFileUnderItsOwnName) {
  struct Case {
    const WCHAR* path;
    const char* name;
  };
  const Case cases[] = {{u"/tmp/d/Report.doc", "Report.doc"},
                        {u"C:Report.doc", "Report.doc"},
                        {u"C:\\docs\\a.doc", "a.doc"},
                        {u"plain.doc", "plain.doc"}};
  const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
  int calls = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(qmx::sendMail(c.path, window, w(QMX_TEST_MAIL_DIR "/with").c_str()), S_OK);
    EXPECT_EQ(m_record->calls, ++calls);
    EXPECT_EQ(std::string(m_record->path), platform::wideToAcp(c.path));
    EXPECT_EQ(std::string(m_record->name), c.name);
    EXPECT_EQ(m_record->position, 0xFFFFFFFFu);
    EXPECT_EQ(m_record->flags, 9u);
    EXPECT_EQ(m_record->fileCount, 1u);
    EXPECT_EQ(m_record->fileFlags, 0u);
    EXPECT_EQ(m_record->window, 0x1234u);
    EXPECT_EQ(m_record->session, 0u);
    EXPECT_FALSE(m_record->hasSubject);
    EXPECT_FALSE(m_record->hasRecipients);
  }
}

TEST_F(SendMailTest, FailsWhenNothingCanBeSent) {
  struct Case {
    const WCHAR* path;
    std::string searchPath;
    HRESULT expected;
  };
  const Case cases[] = {{u"/tmp/d/Report.doc", "/nonexistent-qmx-folder", E_FAIL},
                        {u"/tmp/d/Report.doc", QMX_TEST_MAIL_DIR "/without", E_FAIL},
                        {nullptr, QMX_TEST_MAIL_DIR "/with", E_INVALIDARG}};
  for (const Case& c : cases)
    EXPECT_EQ(qmx::sendMail(c.path, nullptr, w(c.searchPath).c_str()), c.expected) << c.searchPath;
  EXPECT_EQ(m_record->calls, 0);
  EXPECT_EQ(qmx_SendMail(nullptr, nullptr), E_INVALIDARG);
}

TEST(SendMailExportTest, ReachesTheSystemMailModule) {
  // Headless, the platform's mail module only records the attachment.
  setenv("OFFICE_HEADLESS", "1", 1);
  char pattern[] = "/tmp/qmxmailXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string file = std::string(pattern) + "/Report.doc";
  std::ofstream(file) << "x";
  platform::clearShellActions();
  EXPECT_EQ(qmx_SendMail(w(file).c_str(), nullptr), S_OK);
  const std::vector<platform::ShellAction> actions = platform::shellActions();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].action, "mail");
  EXPECT_EQ(actions[0].values, (std::vector<std::string>{file, "Report.doc", "-1"}));
  platform::clearShellActions();
  std::string command = std::string("rm -rf '") + pattern + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(AttachmentNameTest, StepsOverDoubleByteCharacters) {
  std::string longName(300, 'x');
  EXPECT_EQ(qmx::attachmentName("/a/" + longName), std::string(259, 'x'));
  EXPECT_EQ(qmx::attachmentName("a:b\\c/d"), "d");
  EXPECT_EQ(qmx::attachmentName("dir/"), "");
  if (GetACP() == 936) {
    // 0x81 0x5C is one character whose second byte is the backslash.
    EXPECT_EQ(qmx::attachmentName("a\\\x81\x5C" "b"), "\x81\x5C" "b");
  }
}

}  // namespace
}  // namespace qmx_test
