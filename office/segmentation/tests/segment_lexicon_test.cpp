#include "office/segmentation/segment_lexicon.h"

#include <gtest/gtest.h>

#include "office/segmentation/tests/lexicon_fixture.h"

namespace qmx {
namespace {

using test::LexiconWord;

class SegmentLexiconTest : public ::testing::Test {
 protected:
  test::FixtureFolder m_folder{"segment-lexicon"};

  void useWords(const std::vector<LexiconWord>& words) { useBytes(test::lexiconBytes(words)); }
  void useBytes(const std::vector<unsigned char>& bytes) {
    auto path = m_folder.path() / "lexicon.lex";
    test::writeBytes(path, bytes);
    m_lexicon.setFilePath(test::pathText(path));
  }
  LONG lookup(const std::u16string& word, LONG* handle, LONG* sum) {
    return m_lexicon.lookup(word.data(), word.size(), handle, sum);
  }

  SegmentLexicon m_lexicon;
};

TEST_F(SegmentLexiconTest, LookUpAnswersCountFirstHandleAndFrequencySum) {
  useWords({{u"Aa", 3, 11}, {u"Bb", 4, 12}, {u"Cc", 5, 13}, {u"Dd", 6, 14}, {u"D", 8, 15},
            {u"Xyz", 5, 1}, {u"Xyz", 7, 2}, {u"X", 9, 3}});
  struct Case {
    std::u16string word;
    LONG count, handle, sum;
  } cases[] = {
      {u"Aa", 1, 11, 3}, {u"Bb", 1, 12, 4}, {u"Cc", 1, 13, 5}, {u"Dd", 1, 14, 6},
      // A word held twice: both count, the first one's handle, the sum.
      {u"Xyz", 2, 1, 12},
      // One unit matches only the word stored without remainder.
      {u"X", 1, 3, 9}, {u"D", 1, 15, 8}, {u"A", 0, -1, -1},
      // A known first unit with an unknown rest, and an unknown first unit.
      {u"Ab", 0, -1, -1}, {u"Xy", 0, -1, -1}, {u"Q", 0, -1, -1}, {u"Qa", 0, -1, -1},
  };
  for (const auto& c : cases) {
    LONG handle = 99, sum = 99;
    EXPECT_EQ(lookup(c.word, &handle, &sum), c.count);
    EXPECT_EQ(handle, c.handle);
    EXPECT_EQ(sum, c.sum);
  }
  EXPECT_TRUE(m_lexicon.isLoaded());
  EXPECT_EQ(m_lexicon.longestRemainder(u'X'), 2u);
  EXPECT_EQ(m_lexicon.longestRemainder(u'Q'), 0u);
}

TEST_F(SegmentLexiconTest, DamagedFilesAreRefusedAndStayUnloaded) {
  const std::vector<unsigned char> good = test::lexiconBytes({{u"Aab", 3, 1}, {u"Bcd", 4, 2}});
  auto withInt32At = [&](std::size_t offset, int32_t value) {
    auto bytes = good;
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
    return bytes;
  };
  // Layout: N at 0; entry 'A' at 4: unit, count at 6, frequency at 10,
  // length at 14, handle at 18, remainder at 22.
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"empty file", {}},
      {"cut inside the count", std::vector<unsigned char>(good.begin(), good.begin() + 2)},
      {"cut inside a word", std::vector<unsigned char>(good.begin(), good.begin() + 24)},
      {"cut before the last entry", std::vector<unsigned char>(good.begin(), good.end() - 1)},
      {"more entries than the file holds", withInt32At(0, 3)},
      {"huge entry count", withInt32At(0, 0x7FFFFFFF)},
      {"negative entry count", withInt32At(0, -1)},
      {"word count beyond the file", withInt32At(6, 5000)},
      {"word count beyond 16 bits", withInt32At(6, 0x10001)},
      {"negative word count", withInt32At(6, -2)},
      {"remainder beyond the file", withInt32At(14, 0x40000000)},
      {"negative remainder", withInt32At(14, -1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    useBytes(c.bytes);
    LONG handle = 0, sum = 0;
    EXPECT_EQ(lookup(u"Aab", &handle, &sum), -1);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(sum, -1);
    EXPECT_FALSE(m_lexicon.isLoaded());
  }
  // The same lexicon loads once the file is whole again.
  useBytes(good);
  LONG handle = 0, sum = 0;
  EXPECT_EQ(lookup(u"Bcd", &handle, &sum), 1);
  EXPECT_EQ(sum, 4);
}

TEST_F(SegmentLexiconTest, MissingFileIsTriedAgainOnTheNextLookUp) {
  auto path = m_folder.path() / "later.lex";
  m_lexicon.setFilePath(test::pathText(path));
  LONG handle = 0, sum = 0;
  EXPECT_EQ(m_lexicon.lookup(u"Aa", 2, &handle, &sum), -1);
  test::writeBytes(path, test::lexiconBytes({{u"Aa", 2, 7}}));
  EXPECT_EQ(m_lexicon.lookup(u"Aa", 2, &handle, &sum), 1);
  EXPECT_EQ(handle, 7);
}

TEST(StagedLexicon, FindsCommonWordsBesideTheFoundationLibrary) {
  SegmentLexicon lexicon;
  lexicon.setFileName(u"lexicon.lex");
  LONG handle = 0, sum = 0;
  EXPECT_GE(lexicon.lookup(u"中国", 2, &handle, &sum), 1);
  EXPECT_GT(sum, 0);
  EXPECT_EQ(handle, 'n' * 256 + 's');
  EXPECT_EQ(lexicon.lookup(u"\uE000\uE001", 2, &handle, &sum), 0);
}

}  // namespace
}  // namespace qmx
