#include <cstring>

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

}  // namespace
}  // namespace txstore::test
