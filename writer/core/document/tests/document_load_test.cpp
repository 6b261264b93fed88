// LoadDocumentFile and ImportTemplate: the messages of a failed open, the
// retries, and the state after a good load.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/codepage.h"
#include "writer/core/document/document_load.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/tests/core_test_support.h"

using namespace vyn::document;
namespace fs = std::filesystem;

namespace doctest {
namespace {

class ScriptedTransfer final : public FileTransfer {
 public:
  HRESULT load(const OLECHAR*, FilterMedium*, std::u16string* used) override {
    HRESULT answer = answers.empty() ? S_OK : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    *used = u"Velmarin.VYN.V6";
    return answer;
  }
  HRESULT save(const OLECHAR*, FilterMedium*) override { return E_NOTIMPL; }
  std::vector<HRESULT> answers;
};

class LoadTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    dir = fs::temp_directory_path() / ("vyn_load_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    report = dir / "Report.vyn";
    std::ofstream(report) << "content";
    name = platform::fromUtf8(report.string());
    ASSERT_EQ(init(), S_OK);
    doc->filters.setTransfer(&transfer);
  }
  void TearDown() override {
    DocumentTest::TearDown();
    fs::remove_all(dir);
  }
  const OLECHAR* file() const { return reinterpret_cast<const OLECHAR*>(name.c_str()); }
  bool shutDown() {
    void* stream = nullptr;
    HRESULT hr = doc->queryDocumentService(IID_IQTextStream, &stream);
    if (stream != nullptr) static_cast<IUnknown*>(stream)->Release();
    return hr == E_NOINTERFACE;
  }
  vyntest::ScopedHome home;
  fs::path dir, report;
  std::u16string name;
  ScriptedTransfer transfer;
};

TEST_F(LoadTest, AMissingFileShowsTheNameInQuotesAndShutsTheDocumentDown) {
  std::u16string missing = platform::fromUtf8((dir / "gone.vyn").string());
  EXPECT_EQ(LoadDocumentFile(doc, VARIANT_FALSE, nullptr, reinterpret_cast<const OLECHAR*>(missing.c_str())),
            static_cast<HRESULT>(0xFFF10005u));
  ASSERT_EQ(app.shell.messages.size(), 1u);
  EXPECT_EQ(app.shell.messages[0].flags, 48u);
  EXPECT_TRUE(app.shell.messages[0].noCaption);
  EXPECT_EQ(app.shell.messages[0].text.rfind(u"无法找到“" + missing + u"”。", 0), 0u);
  EXPECT_EQ(app.reported, (std::vector<LONG>{3010}));
  EXPECT_TRUE(shutDown());
}

TEST_F(LoadTest, FailuresOfTheTransferGiveTheirMessages) {
  struct Case {
    HRESULT code;
    HRESULT result;
    const char16_t* prefix;  // null: no message
  };
  const Case cases[] = {
      {static_cast<HRESULT>(0xFFF10006u), static_cast<HRESULT>(0xFFF10006u), u"密码不正确，VYN无法打开文件。\n("},
      {static_cast<HRESULT>(0xFFF1000Bu), static_cast<HRESULT>(0xFFF1000Bu), u"不支持的加密文件"},
      {static_cast<HRESULT>(0xFFF10002u), E_ABORT, u"VYN在试图打开文件时遇到错误。"},
      {static_cast<HRESULT>(0xFFF10009u), 1, nullptr},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    transfer.answers = {c.code};
    EXPECT_EQ(LoadDocumentFile(doc, VARIANT_FALSE, nullptr, file()), c.result);
    EXPECT_TRUE(shutDown());
    if (c.prefix == nullptr) {
      EXPECT_TRUE(app.shell.messages.empty());
      EXPECT_TRUE(app.reported.empty()) << "a cancel is silent";
    } else {
      ASSERT_EQ(app.shell.messages.size(), 1u);
      EXPECT_EQ(app.shell.messages[0].text.rfind(c.prefix, 0), 0u);
      EXPECT_NE(app.shell.messages[0].text.find(name), std::u16string::npos);
      EXPECT_EQ(app.reported, (std::vector<LONG>{3010}));
    }
    app.shell.messages.clear();
    app.reported.clear();
  }
}

// Another open file description holds a write lock on the report.
int lockElsewhere(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDWR);
  EXPECT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
  return fd;
}

TEST_F(LoadTest, ALockedFileAsksAndOpensReadOnlyOnYes) {
  int fd = lockElsewhere(report);
  app.shell.answers = {7};  // No
  EXPECT_EQ(LoadDocumentFile(doc, VARIANT_FALSE, nullptr, file()), 1);
  ASSERT_EQ(app.shell.messages.size(), 1u);
  EXPECT_EQ(app.shell.messages[0].flags, 52u);
  EXPECT_EQ(app.shell.messages[0].text, u"文档已被其它应用程序锁定，是否以只读模式打开？\n(" + name + u")");
  EXPECT_TRUE(shutDown());
  ::close(fd);
  // A fresh document and file, and Yes.
  TearDown();
  SetUp();
  fd = lockElsewhere(report);
  app.shell.answers = {6};
  EXPECT_EQ(LoadDocumentFile(doc, VARIANT_FALSE, nullptr, file()), S_OK);
  EXPECT_EQ(app.shell.messages.size(), 2u);
  EXPECT_TRUE(doc->filters.readOnly());
  EXPECT_FALSE(doc->modified());
  EXPECT_FALSE(shutDown());
  ::close(fd);
}

TEST_F(LoadTest, AGoodLoadLeavesAnUnmodifiedDocumentWithItsRecorder) {
  doc->setModified(true);
  EXPECT_EQ(LoadDocumentFile(doc, VARIANT_FALSE, nullptr, file()), S_OK);
  EXPECT_FALSE(doc->modified());
  EXPECT_EQ(doc->filters.title(), u"Report.vyn");
  EXPECT_EQ(doc->docEventHub.listenerCount(), 1u) << "the change recorder";
  EXPECT_TRUE(app.shell.messages.empty());
}

TEST_F(LoadTest, ATemplateMakesAnUntitledDocument) {
  EXPECT_EQ(ImportTemplate(doc, file(), FALSE, 3), S_OK);
  EXPECT_EQ(doc->filters.title(), u"文档3");
  EXPECT_EQ(doc->filters.formatName(), u"Velmarin.XML.v6");
  EXPECT_FALSE(doc->filters.hasFile());
  std::u16string missing = u"/nonexistent/normal.xmt";
  EXPECT_EQ(ImportTemplate(doc, reinterpret_cast<const OLECHAR*>(missing.c_str()), FALSE, 4),
            static_cast<HRESULT>(0xFFF10007u));
}

}  // namespace
}  // namespace doctest
