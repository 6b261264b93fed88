#include "office/segmentation/tagged_word_set.h"

#include <gtest/gtest.h>

#include <cstring>

#include "office/segmentation/tests/lexicon_fixture.h"

namespace qmx {
namespace {

using test::appendInt32;

std::vector<unsigned char> dictionaryBytes() {
  std::vector<unsigned char> bytes;
  for (int b = 0; b < TaggedWordSet::kBucketCount; ++b) {
    if (b == 1) {
      appendInt32(&bytes, 2);
      for (const char* text : {"\xB0\xA2", "\xB0\xA3\xB0\xA4"}) {
        appendInt32(&bytes, 10);
        appendInt32(&bytes, static_cast<int32_t>(std::strlen(text)));
        appendInt32(&bytes, 'n' * 256 + 'r');
        bytes.insert(bytes.end(), text, text + std::strlen(text));
      }
    } else {
      appendInt32(&bytes, b == 2 ? -5 : 0);
    }
  }
  return bytes;
}

std::vector<unsigned char> contextBytes() {
  std::vector<unsigned char> bytes;
  appendInt32(&bytes, 2);  // symbols 1 and 3
  appendInt32(&bytes, 1);
  appendInt32(&bytes, 3);
  for (int32_t key : {7, 9}) {
    appendInt32(&bytes, key);
    appendInt32(&bytes, 100);  // total
    appendInt32(&bytes, 40);   // f(1)
    appendInt32(&bytes, 0);    // f(3)
    for (int32_t cell : {10, 20, 0, 0}) appendInt32(&bytes, cell);
  }
  return bytes;
}

TEST(TaggedWordSetTest, ReadsDictionaryAndContextAndTagsByKind) {
  test::FixtureFolder folder("tagged-word-set");
  test::writeBytes(folder.path() / "Person.dct", dictionaryBytes());
  test::writeBytes(folder.path() / "Person.ctx", contextBytes());
  TaggedWordSet set;
  set.load((folder.path() / "Person").string(), 1);
  EXPECT_EQ(set.tag(), -28274);
  ASSERT_EQ(set.bucket(1).size(), 2u);
  EXPECT_EQ(set.bucket(1)[1].text, "\xB0\xA3\xB0\xA4");
  EXPECT_EQ(set.wordCount(), 2u);
  ASSERT_EQ(set.records().size(), 2u);
  struct Case {
    LONG key, a, b;
    double expected;
  } cases[] = {
      {0, 1, 3, 0.1 * 40 / 100 + 0.9 * 20 / 40},
      {9, 1, 1, 0.1 * 40 / 100 + 0.9 * 10 / 40},
      {8, 1, 1, 0.000001},   // unknown key
      {7, 2, 1, 0.000001},   // unknown symbol
      {7, 3, 1, 0.000001},   // f(a) = 0
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(set.probability(c.key, c.a, c.b), c.expected);

  TaggedWordSet place, trans, other;
  place.load((folder.path() / "Place").string(), 2);
  trans.load((folder.path() / "Trans").string(), 3);
  other.load((folder.path() / "Other").string(), 9);
  EXPECT_EQ(place.tag(), -28275);
  EXPECT_EQ(trans.tag(), -29812);
  EXPECT_EQ(other.tag(), 0);
  EXPECT_EQ(place.wordCount(), 0u);  // no such files: empty
}

TEST(TaggedWordSetTest, DamagedFilesLeaveTheSetEmpty) {
  test::FixtureFolder folder("tagged-word-set-damaged");
  auto dictionary = dictionaryBytes();
  // Bucket 1's count (at 4) claims more words than the file holds.
  std::vector<unsigned char> hugeCount = dictionary;
  hugeCount[4] = 0xFF, hugeCount[5] = 0xFF, hugeCount[6] = 0xFF, hugeCount[7] = 0x0F;
  // The first word's length (at 12) runs past the end.
  std::vector<unsigned char> longWord = dictionary;
  longWord[12] = 0xFF, longWord[13] = 0xFF, longWord[14] = 0xFF, longWord[15] = 0x7F;
  std::vector<unsigned char> cut(dictionary.begin(), dictionary.begin() + 20);
  for (const auto& bytes : {hugeCount, longWord, cut}) {
    test::writeBytes(folder.path() / "Set.dct", bytes);
    TaggedWordSet set;
    EXPECT_FALSE(set.loadDictionary((folder.path() / "Set.dct").string()));
    EXPECT_EQ(set.wordCount(), 0u);
  }
  auto context = contextBytes();
  std::vector<unsigned char> hugeTable = context;
  hugeTable[0] = 0xFF, hugeTable[1] = 0xFF, hugeTable[2] = 0xFF, hugeTable[3] = 0x7F;
  test::writeBytes(folder.path() / "Set.ctx", hugeTable);
  TaggedWordSet set;
  EXPECT_FALSE(set.loadContext((folder.path() / "Set.ctx").string()));
  EXPECT_TRUE(set.symbols().empty());
  // A record cut short is dropped; the whole ones before it stay.
  std::vector<unsigned char> cutRecord(context.begin(), context.end() - 3);
  test::writeBytes(folder.path() / "Set.ctx", cutRecord);
  EXPECT_TRUE(set.loadContext((folder.path() / "Set.ctx").string()));
  EXPECT_EQ(set.records().size(), 1u);
}

}  // namespace
}  // namespace qmx
