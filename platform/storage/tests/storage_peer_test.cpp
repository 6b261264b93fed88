// Where the other office suite is installed: a document and its copy through
// CopyTo convert to the same text. Skipped when `soffice` is not on the path.

#include <cstdlib>

#include "platform/storage/tests/storage_test_support.h"

namespace {

using platform::ComPtr;
using namespace storage_test;

bool haveSoffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

std::vector<BYTE> convert(const std::string& path, const std::string& format, const std::string& outDir) {
  mkdir(outDir.c_str(), 0755);
  // A profile of its own, so that other instances (a desktop session, another
  // test) neither block this one nor are disturbed by it.
  std::string command = "soffice -env:UserInstallation=file://" + outDir + "/profile --headless --convert-to " +
                        format + " --outdir '" + outDir + "' '" + path + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  std::string base = path.substr(path.rfind('/') + 1);
  base = base.substr(0, base.rfind('.'));
  return fileBytes(outDir + "/" + base + "." + format);
}

TEST(StoragePeerTest, CopiesConvertLikeTheOriginals) {
  if (!haveSoffice()) GTEST_SKIP() << "soffice is not installed";
  struct Case {
    const char* file;
    const char* format;
  };
  const Case cases[] = {{"sample.doc", "txt"}, {"sample.xls", "csv"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string copy = tempPath(std::string("peer-") + c.file);
    {
      ComPtr<IStorage> source, target;
      ASSERT_EQ(StgOpenStorage(wide(fixture(c.file)).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                               source.put()),
                S_OK);
      ASSERT_EQ(StgCreateDocfile(wide(copy).c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                 target.put()),
                S_OK);
      ASSERT_EQ(source->CopyTo(0, nullptr, nullptr, target.get()), S_OK);
      ASSERT_EQ(target->Commit(STGC_DEFAULT), S_OK);
    }
    std::vector<BYTE> original = convert(fixture(c.file), c.format, tempPath("peer-original"));
    std::vector<BYTE> copied = convert(copy, c.format, tempPath("peer-copy"));
    EXPECT_FALSE(original.empty());
    EXPECT_EQ(copied, original);
  }
}

}  // namespace
