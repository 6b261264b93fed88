#include "foundation/regex_find.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/call_trace_writer.h"
#include "foundation/findreplace/tests/text_stream.h"
#include "foundation/paths.h"
#include "platform/base/codepage.h"

namespace {

using qjv::testing::StreamCounters;
using qjv::testing::TextStream;
using Matches = std::vector<std::pair<LONG, LONG>>;

// Owns a wide find and the streams given to it.
struct WideFind {
  IQRegexFind* find = nullptr;
  std::shared_ptr<StreamCounters> counters = std::make_shared<StreamCounters>();
  WideFind() { EXPECT_EQ(_XCreateRegexFind(&find), S_OK); }
  ~WideFind() {
    EXPECT_EQ(find->Release(), 0u);
    EXPECT_EQ(counters->live, 0) << "every stream and clone released";
  }
  // Inits over a new stream (released here; the find keeps its reference).
  HRESULT init(const std::u16string& pattern, const std::u16string& text, LONG limit = -1) {
    auto* stream = TextStream<char16_t>::make(text, counters);
    const HRESULT hr = find->Init(pattern.c_str(), stream, limit, 0);
    stream->Release();
    return hr;
  }
  Matches all(HRESULT* last = nullptr) {
    Matches found;
    RegexFindResult result{};
    HRESULT hr;
    while ((hr = find->Next(&result)) == S_OK) found.emplace_back(result.posBegin, result.posEnd);
    if (last != nullptr) *last = hr;
    return found;
  }
};

TEST(RegexFindTest, WideMatches) {
  struct Case {
    std::u16string pattern;
    std::u16string text;
    LONG limit;
    Matches expected;
  };
  const Case cases[] = {
      {u"b", u"abcb", -1, {{1, 2}, {3, 4}}},
      {u"b", u"abcb", 3, {{1, 2}}},
      {u"x*", u"ab", -1, {{0, 0}, {1, 1}, {2, 2}}},
      {u"AB", u"ab", -1, {}},
      {u"#,##0(.0)?0*", u"#,##0.00", -1, {{0, 8}}},
      {u"中文", u"这是中文", -1, {{2, 4}}},
      {u"\\w+", u"中文 ab", -1, {{0, 2}, {3, 5}}},
      {u"^b$", u"a\nb\nc", -1, {{2, 3}}},
      {u"a.c", u"a\nc", -1, {{0, 3}}},
      {u"(a)\\1", u"xaax", -1, {{1, 3}}},
      {u"\U0001F600", u"x\U0001F600", -1, {{1, 3}}},  // a surrogate pair counts two
      {u"q", u"", -1, {}},
  };
  for (const Case& c : cases) {
    WideFind f;
    ASSERT_EQ(f.init(c.pattern, c.text, c.limit), S_OK) << platform::toUtf8(c.pattern);
    HRESULT last = S_OK;
    EXPECT_EQ(f.all(&last), c.expected) << platform::toUtf8(c.pattern) << " over " << platform::toUtf8(c.text);
    EXPECT_EQ(last, S_FALSE);
  }
}

TEST(RegexFindTest, ExhaustedSequenceKeepsTheRecord) {
  WideFind f;
  ASSERT_EQ(f.init(u"b", u"abcb"), S_OK);
  RegexFindResult result{};
  ASSERT_EQ(f.find->Next(&result), S_OK);
  ASSERT_EQ(f.find->Next(&result), S_OK);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.find->Next(&result), S_FALSE);
    EXPECT_EQ(result.posBegin, 3);
    EXPECT_EQ(result.posEnd, 4);
  }
}

TEST(RegexFindTest, SecondInitStartsAgainAtZero) {
  WideFind f;
  ASSERT_EQ(f.init(u"b", u"aaab"), S_OK);
  EXPECT_EQ(f.all(), (Matches{{3, 4}}));
  auto* stream = TextStream<char16_t>::make(u"xxbxb", f.counters);
  stream->Skip(2);  // the search starts where the stream stands
  ASSERT_EQ(f.find->Init(u"b", stream, -1, 0), S_OK);
  EXPECT_EQ(f.all(), (Matches{{0, 1}, {2, 3}}));
  EXPECT_EQ(stream->pos(), 2) << "the caller's stream never moves";
  stream->Release();
}

TEST(RegexFindTest, NarrowService) {
  IQRegexFindA* find = nullptr;
  ASSERT_EQ(_XCreateRegexFindA(&find), S_OK);
  auto counters = std::make_shared<StreamCounters>();
  auto* stream = TextStream<char>::make("abcb", counters);
  ASSERT_EQ(find->Init("b", stream, -1, 0), S_OK);
  Matches found;
  RegexFindResult result{};
  while (find->Next(&result) == S_OK) found.emplace_back(result.posBegin, result.posEnd);
  EXPECT_EQ(found, (Matches{{1, 2}, {3, 4}}));
  stream->Release();
  find->Release();
  EXPECT_EQ(counters->live, 0);

  IQRegexFindA* direct = nullptr;
  ASSERT_EQ(_XCreateDirectRegexFindA(&direct), S_OK);
  direct->Release();
  IQRegexFind* wide = nullptr;
  ASSERT_EQ(_XCreateDirectRegexFind(&wide), S_OK);
  wide->Release();
  _XRegexFindPerformance();
}

TEST(RegexFindTest, StreamsAtTheEndsOfMatches) {
  WideFind f;
  ASSERT_EQ(f.init(u"bc", u"abcd"), S_OK);
  RegexFindIterResult ends{};
  ASSERT_EQ(f.find->NextByIter(&ends), S_OK);
  ASSERT_NE(ends.posBegin, nullptr);
  ASSERT_NE(ends.posEnd, nullptr);
  WCHAR ch[2] = {};
  EXPECT_EQ(ends.posBegin->Peek(1, ch, nullptr), S_OK);
  EXPECT_EQ(ch[0], u'b');
  EXPECT_EQ(ends.posEnd->Peek(1, ch, nullptr), S_OK);
  EXPECT_EQ(ch[0], u'd');
  EXPECT_EQ(f.find->NextByIter(&ends), S_FALSE);
}

TEST(RegexFindTest, ArgumentsAndStates) {
  WideFind f;
  RegexFindResult result{};
  EXPECT_EQ(f.find->Next(&result), E_ACCESSDENIED);
  RegexFindIterResult ends{};
  EXPECT_EQ(f.find->NextByIter(&ends), E_ACCESSDENIED);
  EXPECT_EQ(f.init(u"(ab", u"ab"), E_INVALIDARG);
  EXPECT_EQ(f.find->Next(&result), E_ACCESSDENIED);
  EXPECT_EQ(f.find->Init(u"a", nullptr, -1, 0), E_INVALIDARG);
  EXPECT_EQ(f.find->Next(&result), E_ACCESSDENIED) << "no stream was taken";
  void* out = &result;
  EXPECT_EQ(f.find->QueryInterface(IID_IUnknown, &out), E_NOTIMPL);
  EXPECT_EQ(out, &result);
  EXPECT_EQ(f.find->AddRef(), 2u);
  EXPECT_EQ(f.find->Release(), 1u);
  EXPECT_EQ(_XCreateRegexFind(nullptr), E_POINTER);
  ASSERT_EQ(f.init(u"a", u"a"), S_OK);
  EXPECT_EQ(f.find->Next(nullptr), E_POINTER);
}

TEST(RegexFindTest, RejectedPatternLeavesThePreviousSequence) {
  WideFind f;
  ASSERT_EQ(f.init(u"b", u"abcbb"), S_OK);
  RegexFindResult result{};
  ASSERT_EQ(f.find->Next(&result), S_OK);
  EXPECT_EQ(f.init(u"[unclosed", u"zzz"), E_INVALIDARG);
  EXPECT_EQ(f.all(), (Matches{{3, 4}, {4, 5}}));
}

TEST(RegexFindTest, CallerStreamNeverMoves) {
  WideFind f;
  auto* stream = TextStream<char16_t>::make(u"one two three two", f.counters);
  ASSERT_EQ(f.find->Init(u"t(wo|hree)", stream, -1, 0), S_OK);
  EXPECT_EQ(f.all(), (Matches{{4, 7}, {8, 13}, {14, 17}}));
  EXPECT_EQ(stream->pos(), 0);
  EXPECT_GT(f.counters->clones, 0);
  stream->Release();
}

TEST(RegexFindTest, FailedCloneEndsTheSearch) {
  // Enough clones for the first search, then none.
  WideFind probe;
  ASSERT_EQ(probe.init(u"b", u"abcb"), S_OK);
  const int clonesForFirst = probe.counters->clones;

  WideFind f;
  f.counters->clonesAllowed = clonesForFirst;
  ASSERT_EQ(f.init(u"b", u"abcb"), S_OK);
  RegexFindResult result{};
  EXPECT_EQ(f.find->Next(&result), E_FAIL);
  EXPECT_EQ(f.find->Next(&result), S_FALSE) << "the sequence ended";

  WideFind early;
  early.counters->clonesAllowed = 0;
  EXPECT_EQ(early.init(u"b", u"abcb"), E_UNEXPECTED);
  EXPECT_EQ(early.find->Next(&result), S_FALSE);
  // A later Init works again.
  early.counters->clonesAllowed = -1;
  ASSERT_EQ(early.init(u"c", u"abcb"), S_OK);
  EXPECT_EQ(early.all(), (Matches{{2, 3}}));
}

TEST(RegexFindTest, EngineFailureWhileAdvancingGivesFail) {
  // The second search runs into the engine's backtracking limits on a long
  // run without a closing 'c'.
  std::u16string text = u"ac" + std::u16string(200000, u'a');
  WideFind f;
  ASSERT_EQ(f.init(u"(a|b|ab)*c", text), S_OK);
  RegexFindResult result{};
  EXPECT_EQ(f.find->Next(&result), E_FAIL);
  EXPECT_EQ(result.posBegin, 0);
  EXPECT_EQ(result.posEnd, 2);
  EXPECT_EQ(f.find->Next(&result), S_FALSE);
}

TEST(RegexFindTest, TracingOffWritesNoFile) {
  WCHAR path[MAX_PATH];
  _XGetSystemIniPath(path, u"calltrack.xml");
  const std::string beside = platform::toUtf8(path);
  std::error_code ignored;
  std::filesystem::remove(beside, ignored);
  qjv::setCallTraceForTesting(false, "");
  WideFind f;
  ASSERT_EQ(f.init(u"b+", u"abbcb"), S_OK);
  EXPECT_EQ(f.all(), (Matches{{1, 3}, {4, 5}}));
  EXPECT_FALSE(std::filesystem::exists(beside));
}

TEST(RegexFindTest, TracingOnRecordsTheOperations) {
  const char* root = std::getenv("OFFICE_TEST_TMP");
  std::string base = root != nullptr ? root : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(base);
  const std::string path = base + "/find_calltrack.xml";
  qjv::setCallTraceForTesting(true, path);
  {
    WideFind f;
    ASSERT_EQ(f.init(u"b", u"ab"), S_OK);
    EXPECT_EQ(f.all(), (Matches{{1, 2}}));
  }
  qjv::setCallTraceForTesting(false, "");
  const std::string command = "xmllint --noout '" + path + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  for (const char* expected : {"QRegexFindTempl::Init - 96", "QRegexFindTempl::Next - 156",
                               "DirectIterator::operator++ - 212", "++_regMatch;"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  std::filesystem::remove(path);
}

}  // namespace
