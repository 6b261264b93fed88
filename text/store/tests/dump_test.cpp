#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/storage/global_memory.h"
#include "platform/storage/storage.h"
#include "text/store/dump_writers.h"
#include "text/store/tests/store_test_support.h"

namespace txstore::test {
namespace {

using Dumps = StoreFixture;

std::string streamBytes(IStream* stream) {
  HGLOBAL global = nullptr;
  EXPECT_EQ(GetHGlobalFromStream(stream, &global), S_OK);
  STATSTG stat{};
  stream->Stat(&stat, 1);
  const char* data = static_cast<const char*>(GlobalLock(global));
  std::string bytes(data, static_cast<std::size_t>(stat.cbSize.QuadPart));
  GlobalUnlock(global);
  return bytes;
}

std::string utf16le(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

TEST_F(Dumps, NewStreamPieceTable) {
  IStream* target = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &target), S_OK);
  IQDumpWriter* writer = nullptr;
  ASSERT_EQ(createStreamDumpWriter(target, &writer), S_OK);
  ASSERT_EQ(DumpPcdTable(stream, writer), S_OK);
  EXPECT_EQ(streamBytes(target),
            utf16le(u"\nPCD table(2):\n\t[GCP=0, FC=0] [ChpOffsetList(1) 0 ] [PapOffsetList(1) 0 ] \n\t[GCP=1, "
                    u"FC=-1] \n"));
  writer->Release();
  target->Release();
  EXPECT_EQ(liveDumpWriters(), 0);
}

TEST_F(Dumps, WriterOperationsAndLongTexts) {
  IStream* target = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &target), S_OK);
  IQDumpWriter* writer = nullptr;
  ASSERT_EQ(createStreamDumpWriter(target, &writer), S_OK);
  std::u16string longText(5000, u'\x4E2D');
  const BYTE bytes[] = {0x00, 0xAB, 0x7F};
  ASSERT_EQ(writer->WriteHex(0xBEEF, nullptr), S_OK);
  ASSERT_EQ(writer->WriteInt(-12, nullptr), S_OK);
  ASSERT_EQ(writer->WriteInt2(7, u"<%d>"), S_OK);
  ASSERT_EQ(writer->WriteBytesHex(bytes, 3), S_OK);
  ASSERT_EQ(writer->WriteText(longText.data(), static_cast<LONG>(longText.size())), S_OK);
  EXPECT_EQ(streamBytes(target), utf16le(u"0x0000beef-12<7>00ab7f" + longText));
  writer->Release();
  target->Release();
}

TEST_F(Dumps, CharacterTableListsEveryRunEnd) {
  ASSERT_EQ(type(0, u"abc", charBag({{0xE0000003, 1}})), S_OK);
  IQDumpWriter* null = nullptr;
  ASSERT_EQ(CreateNullDumpWriter(&null), S_OK);
  EXPECT_EQ(DumpChpTable(stream, null), S_OK);
  null->Release();
  IStream* target = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &target), S_OK);
  IQDumpWriter* writer = nullptr;
  ASSERT_EQ(createStreamDumpWriter(target, &writer), S_OK);
  ASSERT_EQ(DumpChpTable(stream, writer), S_OK);
  std::u16string expected = u"CHP table(2):\n" +
                            formatWide(u"\t[FC=%d, Chpx=0x%08x]\n", 0, dumpIdentity(ts().chpTable()[0].bag)) +
                            formatWide(u"\t[FC=%d, Chpx=0x%08x]\n", 3, dumpIdentity(ts().chpTable()[1].bag));
  EXPECT_EQ(streamBytes(target), utf16le(expected));
  EXPECT_NE(dumpIdentity(ts().chpTable()[0].bag), dumpIdentity(ts().chpTable()[1].bag));
  writer->Release();
  target->Release();
}

// A fresh folder under the test's temporary area, removed afterwards.
class FileDumps : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    const char* root = std::getenv("OFFICE_TEST_TMP");
    std::string base = root ? root : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(base);
    std::string pattern = base + "/dumpXXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    StoreFixture::TearDown();
  }
  static std::u16string wide(const std::string& path) { return std::u16string(path.begin(), path.end()); }
  static std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string dir;
};

TEST_F(FileDumps, PieceTableReachesTheFileAsUtf16) {
  const std::string path = dir + "/pcd.txt";
  // Old content is truncated, not overwritten in place.
  std::ofstream(path, std::ios::binary) << std::string(500, 'x');
  IQDumpWriter* writer = nullptr;
  ASSERT_EQ(CreateFileDumpWriter(wide(path).c_str(), &writer), S_OK);
  ASSERT_NE(writer, nullptr);
  ASSERT_EQ(DumpPcdTable(stream, writer), S_OK);
  const std::string expected =
      utf16le(u"\nPCD table(2):\n\t[GCP=0, FC=0] [ChpOffsetList(1) 0 ] [PapOffsetList(1) 0 ] \n\t[GCP=1, FC=-1] \n");
  // Every request is committed, so the bytes are on disk before the writer goes.
  EXPECT_EQ(fileBytes(path), expected);
  EXPECT_EQ(writer->Release(), 0u);
  EXPECT_EQ(fileBytes(path), expected);
  EXPECT_EQ(static_cast<unsigned char>(expected[0]), 0x0A);  // no byte-order mark
  EXPECT_EQ(liveDumpWriters(), 0);
}

TEST_F(FileDumps, FileThatCannotBeOpenedFails) {
  struct Case {
    std::string path;
  } cases[] = {{dir + "/missing/pcd.txt"}, {dir}, {""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    IQDumpWriter* writer = reinterpret_cast<IQDumpWriter*>(0x1);
    EXPECT_EQ(CreateFileDumpWriter(wide(c.path).c_str(), &writer), E_FAIL);
    EXPECT_EQ(writer, nullptr);
  }
  IQDumpWriter* writer = nullptr;
  EXPECT_EQ(CreateFileDumpWriter(nullptr, &writer), E_FAIL);
  EXPECT_EQ(CreateFileDumpWriter(wide(dir + "/x").c_str(), nullptr), E_POINTER);
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
  EXPECT_EQ(liveDumpWriters(), 0);
}

}  // namespace
}  // namespace txstore::test
