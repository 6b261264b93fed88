#include "formats/biff/biff_record_reader.h"

#include <gtest/gtest.h>

#include "formats/biff/tests/record_bytes.h"

namespace biff {
namespace {

using testing::append16;
using testing::appendText16;
using testing::appendText8;
using testing::RecordBytes;

struct Cursor {
  explicit Cursor(const RecordBytes& bytes) : stream(bytes.stream()), reader(&stream) {}
  ~Cursor() { stream->Release(); }
  IStream* stream;
  BiffRecordReader reader;
};

TEST(BiffRecordReader, WalksRecordsWhateverWasReadOfEach) {
  RecordBytes bytes;
  bytes.record(0x0809, {1, 2, 3, 4}).record(0, {}).record(0x000A, {9});
  Cursor c(bytes);
  ASSERT_TRUE(c.reader.NextRecord());
  EXPECT_EQ(c.reader.id(), 0x0809);
  EXPECT_EQ(c.reader.length(), 4);
  EXPECT_EQ(c.reader.dataPos(), 4);
  BYTE b[8] = {};
  UINT got = 0;
  c.reader.ReadRecordBytes(b, 8, &got);  // only what the record holds
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(b[3], 4);
  ASSERT_TRUE(c.reader.NextRecord());
  EXPECT_EQ(c.reader.id(), 0);
  c.reader.ReadRecordBytes(b, 1, &got);
  EXPECT_EQ(got, 0u);
  ASSERT_TRUE(c.reader.NextRecord());
  EXPECT_EQ(c.reader.id(), 0x000A);
  EXPECT_EQ(c.reader.budget(), 0xFFFFFFFFu - 8 - 4 - 5);
  EXPECT_FALSE(c.reader.NextRecord());
  EXPECT_EQ(c.reader.dataPos(), -1);
}

TEST(BiffRecordReader, PartialHeaderEndsTheWalk) {
  RecordBytes bytes;
  bytes.record(0x0809, {1}).raw({0x0A, 0x00, 0x05});
  Cursor c(bytes);
  ASSERT_TRUE(c.reader.NextRecord());
  EXPECT_FALSE(c.reader.NextRecord());
}

TEST(BiffRecordReader, ContinuedReadsCrossIntoContinueOnly) {
  RecordBytes good;
  good.record(0x00FC, {1, 2}).record(kRecordContinue, {3, 4, 5});
  Cursor c(good);
  ASSERT_TRUE(c.reader.NextRecord());
  BYTE b[4] = {};
  c.reader.ReadRecordBytesContinued(b, 4);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[3], 4);
  EXPECT_EQ(c.reader.id(), kRecordContinue);
  EXPECT_EQ(c.reader.left(), 1);

  RecordBytes bad;
  bad.record(0x00FC, {1, 2}).record(0x000A, {3, 4, 5});
  Cursor d(bad);
  ASSERT_TRUE(d.reader.NextRecord());
  EXPECT_THROW(d.reader.ReadRecordBytesContinued(b, 4), BiffFailure);
}

TEST(BiffRecordReader, SkipsAcrossContinueAndPeeksWithoutMoving) {
  RecordBytes bytes;
  bytes.record(0x00FC, {1, 2, 3}).record(kRecordContinue, {4, 5, 6}).record(0x000A, {});
  Cursor c(bytes);
  ASSERT_TRUE(c.reader.NextRecord());
  BYTE header[4] = {};
  ASSERT_TRUE(c.reader.PeekNextHeader(header));
  EXPECT_EQ(header[0], 0x3C);
  c.reader.SkipRecordBytes(4);
  BYTE b = 0;
  c.reader.ReadRecordExact(&b, 1);
  EXPECT_EQ(b, 5);
  EXPECT_THROW(c.reader.SkipRecordBytes(5), BiffFailure);
}

TEST(ReadBiffUnicodeString, PiecesChangeWidthAtEachContinuation) {
  // "ab" 8-bit, then "\u00e9\u4e2d" 16-bit, then "z" 8-bit, over three records.
  std::vector<unsigned char> first;
  appendText8(first, "ab");
  std::vector<unsigned char> second{1};
  appendText16(second, u"\u00e9\u4e2d");
  std::vector<unsigned char> third{0};
  appendText8(third, "z");
  RecordBytes bytes;
  bytes.record(0x0204, first).record(kRecordContinue, second).record(kRecordContinue, third);
  Cursor c(bytes);
  ASSERT_TRUE(c.reader.NextRecord());
  std::u16string text;
  EXPECT_EQ(ReadBiffUnicodeString(c.reader, text, 5, 0), S_OK);
  EXPECT_EQ(text, u"ab\u00e9\u4e2dz");
}

TEST(ReadBiffUnicodeString, HighBytesAreTheirOwnUnits) {
  RecordBytes bytes;
  bytes.record(0x0204, {0x63, 0x61, 0x66, 0xE9, 0xFF});
  Cursor c(bytes);
  ASSERT_TRUE(c.reader.NextRecord());
  std::u16string text;
  EXPECT_EQ(ReadBiffUnicodeString(c.reader, text, 5, 0), S_OK);
  EXPECT_EQ(text, u"caf\u00e9\u00ff");
}

TEST(ReadBiffUnicodeString, RunsAndExtensionAreSkippedAcrossRecords) {
  std::vector<unsigned char> first;
  append16(first, 2);                 // two runs
  testing::append32(first, 3);        // three extension bytes
  appendText8(first, "hi");
  first.insert(first.end(), {1, 1, 1, 1, 2});  // run bytes, part of the second run
  std::vector<unsigned char> second{2, 2, 2, 7, 7, 7, 0x55};
  RecordBytes bytes;
  bytes.record(0x00FC, first).record(kRecordContinue, second);
  Cursor c(bytes);
  ASSERT_TRUE(c.reader.NextRecord());
  std::u16string text;
  EXPECT_EQ(ReadBiffUnicodeString(c.reader, text, 2, 0x0C), S_OK);
  EXPECT_EQ(text, u"hi");
  BYTE after = 0;
  c.reader.ReadRecordExact(&after, 1);
  EXPECT_EQ(after, 0x55);
}

TEST(ReadBiffUnicodeString, Failures) {
  struct Case {
    const char* what;
    RecordBytes bytes;
    UINT cch;
    BYTE option;
    std::u16string kept;
  };
  std::vector<unsigned char> runsCut;
  append16(runsCut, 1);
  appendText8(runsCut, "ok");
  runsCut.push_back(1);
  std::vector<Case> cases;
  cases.push_back({"characters past the stream", RecordBytes().record(0x0204, {'a', 'b'}), 4, 0, u"ab"});
  cases.push_back({"runs without a continuation", RecordBytes().record(0x00FC, runsCut).record(0x000A, {1, 2, 3}),
                   2, 0x08, u"ok"});
  cases.push_back({"continuation without an option byte",
                   RecordBytes().record(0x0204, {'a'}).record(kRecordContinue, {}), 2, 0, u"a"});
  for (auto& k : cases) {
    Cursor c(k.bytes);
    ASSERT_TRUE(c.reader.NextRecord()) << k.what;
    std::u16string text;
    EXPECT_EQ(ReadBiffUnicodeString(c.reader, text, k.cch, k.option), E_FAIL) << k.what;
    EXPECT_EQ(text, k.kept) << k.what;
  }
}

TEST(ReadBiffUnicodeString, ZeroCharacterCutsASixteenBitChunk) {
  std::vector<unsigned char> data;
  appendText16(data, std::u16string(u"ab\0cd", 5));
  RecordBytes bytes;
  bytes.record(0x0204, data).record(0x000A, {});
  Cursor c(bytes);
  ASSERT_TRUE(c.reader.NextRecord());
  std::u16string text;
  EXPECT_EQ(ReadBiffUnicodeString(c.reader, text, 5, 1), S_OK);
  EXPECT_EQ(text, u"ab");
  ASSERT_TRUE(c.reader.NextRecord());
  EXPECT_EQ(c.reader.id(), 0x000A);
}

}  // namespace
}  // namespace biff
