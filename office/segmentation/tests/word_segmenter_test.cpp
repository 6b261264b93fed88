#include "office/segmentation/word_segmenter.h"

#include <gtest/gtest.h>

#include <numeric>

#include "office/module_memory.h"
#include "office/module_state.h"
#include "office/segmentation/tests/lexicon_fixture.h"

namespace qmx {
namespace {

using test::LexiconWord;

struct SegmenterDeleter {
  void operator()(IQSegmentation* segmenter) const { segmenter->Release(); }
};
using SegmenterPtr = std::unique_ptr<IQSegmentation, SegmenterDeleter>;

SegmenterPtr makeSegmenter() {
  IQSegmentation* segmenter = nullptr;
  EXPECT_EQ(_TxCreateSegmentation(&segmenter), S_OK);
  return SegmenterPtr(segmenter);
}

std::vector<LONG> segment(IQSegmentation* segmenter, const std::u16string& text) {
  LONG count = -1;
  LONG* lengths = nullptr;
  EXPECT_EQ(segmenter->Segment(text.data(), static_cast<LONG>(text.size()), &count, &lengths), S_OK);
  std::vector<LONG> result(lengths, lengths + count);
  CoTaskMemFree(lengths);
  EXPECT_EQ(std::accumulate(result.begin(), result.end(), 0L), static_cast<long>(text.size()));
  return result;
}

class WordSegmenterTest : public ::testing::Test {
 protected:
  SegmenterPtr withLexicon(const std::vector<LexiconWord>& words) {
    auto path = m_folder.path() / ("lexicon" + std::to_string(m_files++) + ".lex");
    test::writeBytes(path, test::lexiconBytes(words));
    SegmenterPtr segmenter = makeSegmenter();
    static_cast<WordSegmenter*>(segmenter.get())->analyser().lexicon().setFilePath(test::pathText(path));
    return segmenter;
  }

  test::FixtureFolder m_folder{"word-segmenter"};
  int m_files = 0;
};

TEST_F(WordSegmenterTest, SegmentsByAtomsAndLexiconWords) {
  // A lexicon that knows none of the test words still has to load.
  auto plain = withLexicon({{u"\uE000", 1, 1}});
  auto world = withLexicon({{u"世界", 50, 'n' * 256}});
  auto china = withLexicon({{u"中国", 100, 1}, {u"国人", 100, 2}});
  struct Case {
    IQSegmentation* segmenter;
    std::u16string text;
    std::vector<LONG> expected;
  } cases[] = {
      {plain.get(), u"ab  cd", {4, 2}},
      {plain.get(), u" ab", {1, 2}},
      {plain.get(), u"3.14", {1, 1, 2}},
      {plain.get(), u"\uFF13.\uFF11\uFF14", {1, 3}},
      {plain.get(), u"ab-cd", {5}},
      {plain.get(), u"Hello\uFF0C世界", {5, 1, 1, 1}},
      {world.get(), u"Hello\uFF0C世界", {5, 1, 2}},
      {china.get(), u"中国人", {1, 2}},
      {china.get(), u"中国", {2}},
      {plain.get(), u"始##始中文末##末", {4, 1, 1, 4}},
      {plain.get(), u"a末##末b", {1, 4, 1}},
      // The begin mark counts only at the very start.
      {plain.get(), u"x始##始", {1, 1, 2, 1}},
      {plain.get(), u"a\u3002\uAC00", {1, 1, 1}},
      {plain.get(), u"\uFF21\uFF22c", {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(segment(c.segmenter, c.text), c.expected);
  }
}

TEST_F(WordSegmenterTest, EmptyTextAndBadArguments) {
  auto segmenter = withLexicon({{u"ab", 1, 1}});
  LONG count = 7;
  LONG* lengths = reinterpret_cast<LONG*>(1);
  EXPECT_EQ(segmenter->Segment(u"", 0, &count, &lengths), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(lengths, nullptr);
  EXPECT_EQ(segmenter->Segment(nullptr, 3, &count, &lengths), E_INVALIDARG);
  EXPECT_EQ(segmenter->Segment(u"abc", -1, &count, &lengths), E_INVALIDARG);
  EXPECT_EQ(segmenter->Segment(u"abc", 3, nullptr, &lengths), E_INVALIDARG);
  EXPECT_EQ(segmenter->Segment(u"abc", 3, &count, nullptr), E_INVALIDARG);
  EXPECT_EQ(count, 0);
}

TEST_F(WordSegmenterTest, WithoutLexiconEveryUnitIsAWord) {
  auto segmenter = makeSegmenter();
  static_cast<WordSegmenter*>(segmenter.get())
      ->analyser()
      .lexicon()
      .setFilePath(test::pathText(m_folder.path() / "missing.lex"));
  EXPECT_EQ(segment(segmenter.get(), u"ab中文x"), std::vector<LONG>(5, 1));
}

TEST_F(WordSegmenterTest, ReadsExactlyTheGivenLengthNullsIncluded) {
  auto segmenter = withLexicon({{u"ab", 1, 1}});
  const std::u16string text(u"ab\0cd", 5);
  EXPECT_EQ(segment(segmenter.get(), text), (std::vector<LONG>{5}));
  // Only the first three units of a longer text.
  LONG count = 0;
  LONG* lengths = nullptr;
  ASSERT_EQ(segmenter->Segment(u"a,bcdef", 3, &count, &lengths), S_OK);
  EXPECT_EQ(std::vector<LONG>(lengths, lengths + count), (std::vector<LONG>{1, 1, 1}));
  CoTaskMemFree(lengths);
}

TEST_F(WordSegmenterTest, LongTextsSegmentWithoutLimits) {
  auto segmenter = withLexicon({{u"中国", 100, 1}});
  // 3000 Chinese characters: 1500 times the known word.
  std::u16string known;
  for (int i = 0; i < 1500; ++i) known += u"中国";
  EXPECT_EQ(segment(segmenter.get(), known), std::vector<LONG>(1500, 2));
  // 800 characters the lexicon does not know weigh far beyond any fixed
  // "no path" limit and still segment, one word each.
  std::u16string unknown;
  for (int i = 0; i < 800; ++i) unknown += static_cast<char16_t>(0x5000 + i);
  EXPECT_EQ(segment(segmenter.get(), unknown), std::vector<LONG>(800, 1));
  // One run of 150 letters is one word.
  EXPECT_EQ(segment(segmenter.get(), std::u16string(150, u'q')), (std::vector<LONG>{150}));
  // Long mixed text: more than 649 words and 2000 atoms.
  std::u16string mixed;
  for (int i = 0; i < 700; ++i) mixed += u"ab, 中";
  EXPECT_EQ(segment(segmenter.get(), mixed).size(), 700u * 3);
}

constexpr IID kOtherInterface = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};

TEST(WordSegmenterObject, InterfacesReferencesAndLiveCount) {
  const LONG before = liveObjectCount();
  IQSegmentation* segmenter = nullptr;
  ASSERT_EQ(_TxCreateSegmentation(&segmenter), S_OK);
  EXPECT_EQ(liveObjectCount(), before + 1);
  void* object = nullptr;
  EXPECT_EQ(segmenter->QueryInterface(IID_IUnknown, &object), S_OK);
  EXPECT_EQ(object, segmenter);
  EXPECT_EQ(segmenter->Release(), 1u);
  EXPECT_EQ(segmenter->QueryInterface(kOtherInterface, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(segmenter->AddRef(), 2u);
  EXPECT_EQ(segmenter->Release(), 1u);
  EXPECT_EQ(segmenter->Release(), 0u);
  EXPECT_EQ(liveObjectCount(), before);
  EXPECT_EQ(_TxCreateSegmentation(nullptr), E_INVALIDARG);
}

TEST(WordSegmenterObject, CreationAnswersOutOfMemory) {
  IQSegmentation* segmenter = reinterpret_cast<IQSegmentation*>(1);
  failAllocationsAfter(0);
  HRESULT result = _TxCreateSegmentation(&segmenter);
  stopFailingAllocations();
  EXPECT_EQ(result, E_OUTOFMEMORY);
  EXPECT_EQ(segmenter, nullptr);
}

TEST(WordSegmenterObject, StagedLexiconSegmentsChinese) {
  auto segmenter = makeSegmenter();
  auto result = segment(segmenter.get(), u"我们是中国人");
  EXPECT_LT(result.size(), 6u);
  EXPECT_EQ(result.front(), 2);  // 我们
}

}  // namespace
}  // namespace qmx
