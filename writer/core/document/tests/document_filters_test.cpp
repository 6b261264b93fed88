// The document's file binding: checks before opening, saving through a
// temporary file, names and captions.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/codepage.h"
#include "writer/core/document/document_filters.h"

using namespace vyn::document;
namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::u16string wide(const fs::path& p) { return platform::fromUtf8(p.string()); }
const OLECHAR* w(const std::u16string& s) { return reinterpret_cast<const OLECHAR*>(s.c_str()); }

// Writes its bytes into the medium's file, or fails after writing part.
class FakeTransfer final : public FileTransfer {
 public:
  HRESULT load(const OLECHAR*, FilterMedium* medium, std::u16string* used) override {
    ++loads;
    EXPECT_EQ(medium->kind, QMEDIUM_FILE);
    EXPECT_EQ(medium->mode, 0x10u);
    if (FAILED(loadAnswer)) return loadAnswer;
    *used = formatUsed;
    return S_OK;
  }
  HRESULT save(const OLECHAR* format, FilterMedium* medium) override {
    EXPECT_EQ(medium->mode, 0x1012u);
    std::string path = platform::toUtf8(reinterpret_cast<const char16_t*>(medium->value));
    savedFormat = reinterpret_cast<const char16_t*>(format);
    targetExistedDuringWrite = fs::exists(watch);
    write(path, failSave ? std::string("partial") : content);
    return failSave ? E_FAIL : S_OK;
  }
  HRESULT loadAnswer = S_OK;
  std::u16string formatUsed = u"Velmarin.VYN.V6";
  std::u16string savedFormat;
  std::string content = "new content";
  bool failSave = false;
  bool targetExistedDuringWrite = false;
  fs::path watch;
  int loads = 0;
};

class FiltersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vyn_filters_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    report = dir / "Report.vyn";
    write(report, "old content");
    filters.setTransfer(&transfer);
  }
  void TearDown() override {
    chmod(report.c_str(), 0644);
    fs::remove_all(dir);
  }
  size_t fileCount() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
  fs::path dir, report;
  FakeTransfer transfer;
  DocumentFilters filters;
};

TEST_F(FiltersTest, OpeningChecksTheFileInOrder) {
  bool root = ::geteuid() == 0;
  EXPECT_EQ(filters.ImportDocumentFile(FALSE, nullptr, w(wide(dir / "missing.vyn"))), VYN_E_FILE_NOT_FOUND);
  if (!root) {
    chmod(report.c_str(), 0200);  // writable, not readable
    EXPECT_EQ(filters.ImportDocumentFile(FALSE, nullptr, w(wide(report))), VYN_E_FILE_UNREADABLE);
    chmod(report.c_str(), 0444);
    EXPECT_EQ(filters.ImportDocumentFile(FALSE, nullptr, w(wide(report))), VYN_E_FILE_READONLY);
    // Read-only opening skips the write and lock checks.
    EXPECT_EQ(filters.ImportDocumentFile(TRUE, nullptr, w(wide(report))), S_OK);
    EXPECT_TRUE(filters.readOnly());
    chmod(report.c_str(), 0644);
  }
  EXPECT_EQ(transfer.loads, root ? 0 : 1) << "no failed check reached the transfer";
}

TEST_F(FiltersTest, AFileWriteLockedElsewhereIsLocked) {
  int fd = ::open(report.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
  EXPECT_EQ(filters.ImportDocumentFile(FALSE, nullptr, w(wide(report))), VYN_E_FILE_LOCKED);
  EXPECT_EQ(filters.ImportDocumentFile(TRUE, nullptr, w(wide(report))), S_OK) << "read-only takes no lock";
  ::close(fd);
  EXPECT_EQ(filters.ImportDocumentFile(FALSE, nullptr, w(wide(report))), S_OK);
  EXPECT_FALSE(filters.readOnly());
  EXPECT_TRUE(filters.lockOpen());
  EXPECT_EQ(filters.title(), u"Report.vyn");
  EXPECT_EQ(filters.fullPath(), wide(report));
}

TEST_F(FiltersTest, ARefusedFileKeepsTheFormatNameAndLongNamesAreCut) {
  struct Case {
    HRESULT answer;
    std::u16string used;
    std::u16string expected;
  };
  const std::u16string longName(300, u'x');
  const Case cases[] = {{S_OK, u"MSWord8", u"MSWord8"},
                        {VYN_E_NO_IMPORTER, u"Other", u"MSWord8"},
                        {S_OK, longName, longName.substr(0, 255)}};
  for (const Case& c : cases) {
    transfer.loadAnswer = c.answer;
    transfer.formatUsed = c.used;
    EXPECT_EQ(filters.ImportDocumentFile(FALSE, nullptr, w(wide(report))), c.answer);
    EXPECT_EQ(filters.formatName(), c.expected);
  }
}

TEST_F(FiltersTest, AFailingWriterLeavesTheTargetAndNoTemporaryFile) {
  ASSERT_EQ(filters.ImportDocumentFile(FALSE, nullptr, w(wide(report))), S_OK);
  filters.setModified(true);
  transfer.failSave = true;
  EXPECT_EQ(filters.SaveDocumentFile(nullptr, nullptr), E_FAIL);
  EXPECT_EQ(read(report), "old content");
  EXPECT_EQ(fileCount(), 1u) << "no temporary file left";
  EXPECT_TRUE(filters.modified());
  transfer.failSave = false;
  EXPECT_EQ(filters.SaveDocumentFile(nullptr, nullptr), S_OK);
  EXPECT_EQ(read(report), "new content");
  EXPECT_EQ(transfer.savedFormat, u"Velmarin.VYN.V6");
  EXPECT_FALSE(filters.modified());
  EXPECT_EQ(fileCount(), 1u);
}

TEST_F(FiltersTest, SaveAsCreatesTheFileOnlyAfterTheTransfer) {
  ASSERT_EQ(filters.ImportDocumentFile(FALSE, nullptr, w(wide(report))), S_OK);
  fs::path copy = dir / "Copy.vyn";
  transfer.watch = copy;
  transfer.failSave = true;
  EXPECT_EQ(filters.SaveDocumentFile(u"MSWord8", w(wide(copy))), E_FAIL);
  EXPECT_FALSE(fs::exists(copy));
  // Still bound to the previous file.
  EXPECT_EQ(filters.fullPath(), wide(report));
  EXPECT_EQ(filters.lockPath(), report.string());
  EXPECT_TRUE(filters.lockOpen());
  EXPECT_EQ(filters.formatName(), u"Velmarin.VYN.V6");
  transfer.failSave = false;
  LONG updates = filters.captionUpdates();
  EXPECT_EQ(filters.SaveDocumentFile(u"MSWord8", w(wide(copy))), S_OK);
  EXPECT_FALSE(transfer.targetExistedDuringWrite);
  EXPECT_EQ(read(copy), "new content");
  EXPECT_EQ(read(report), "old content");
  EXPECT_EQ(filters.title(), u"Copy.vyn");
  EXPECT_EQ(filters.formatName(), u"MSWord8");
  EXPECT_GT(filters.captionUpdates(), updates);
}

TEST_F(FiltersTest, CaptionsAndUntitledNames) {
  ASSERT_EQ(filters.ImportDocumentFile(TRUE, nullptr, w(wide(report))), S_OK);
  filters.setModified(true);
  EXPECT_EQ(filters.caption(), u"Report.vyn * (只读)");
  LONG updates = filters.captionUpdates();
  filters.setModified(true);
  EXPECT_EQ(filters.captionUpdates(), updates) << "the same value leaves the captions";
  struct Case {
    std::u16string format;
    BOOL isTemplate;
    std::u16string expected;
  };
  const Case cases[] = {{u"", FALSE, u""},
                        {u"MSWord8", FALSE, u"Velmarin.XML.v6"},
                        {u"MSWord8", TRUE, u"Velmarin.XML.Template.v6"}};
  for (const Case& c : cases) {
    DocumentFilters untitled;
    untitled.setTransfer(&transfer);
    if (!c.format.empty()) {
      transfer.formatUsed = c.format;
      transfer.loadAnswer = S_OK;
      ASSERT_EQ(untitled.ImportDocumentFile(TRUE, nullptr, w(wide(report))), S_OK);
    }
    ASSERT_EQ(untitled.SetUntitledName(3, c.isTemplate), S_OK);
    EXPECT_EQ(untitled.title(), u"文档3");
    EXPECT_FALSE(untitled.hasFile());
    EXPECT_FALSE(untitled.readOnly());
    EXPECT_EQ(untitled.formatName(), c.expected);
  }
}

}  // namespace
