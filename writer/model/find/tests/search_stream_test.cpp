#include <gtest/gtest.h>

#include <string>

#include "platform/base/com_ptr.h"
#include "writer/model/find/search_stream.h"

namespace vyn::find {
namespace {

using platform::ComPtr;

// "abcdef" at document positions 10 to 15.
std::shared_ptr<const SearchText> sample() { return SearchText::fromString(10, u"abcdef"); }

WCHAR readOne(IQDirectTextStream* stream, HRESULT* hr) {
  WCHAR c = 0;
  ULONG fetched = 0;
  *hr = stream->Read(1, &c, &fetched);
  return c;
}

TEST(SearchStream, ForwardOverEmptySpanFailsAtOnce) {
  ComPtr<IQDirectTextStream> stream;
  ASSERT_EQ(CreateForwardSearchStream(sample(), {12, 0}, 12, FoldList(), stream.put()), S_OK);
  WCHAR c = 0;
  ULONG fetched = 7;
  EXPECT_EQ(stream->Read(1, &c, &fetched), E_FAIL);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(stream->Skip(1), E_FAIL);
}

TEST(SearchStream, ForwardReadsInDocumentOrder) {
  ComPtr<IQDirectTextStream> stream;
  ASSERT_EQ(CreateForwardSearchStream(sample(), {10, 6}, 12, FoldList(), stream.put()), S_OK);
  std::u16string got;
  for (;;) {
    HRESULT hr = S_OK;
    WCHAR c = readOne(stream.get(), &hr);
    if (hr != S_OK) break;
    got += c;
    if (FAILED(stream->Skip(1))) break;
  }
  EXPECT_EQ(got, u"cdef");
  EXPECT_EQ(stream->Skip(-1), S_OK);  // back from the end
  HRESULT hr = S_OK;
  EXPECT_EQ(readOne(stream.get(), &hr), u'f');
}

TEST(SearchStream, BackwardReadsBeforeItsPlaceAndFailsAtTheSpanStart) {
  // Span (12, 2) ending at 14: the stream delivers 13, then 12, then ends.
  ComPtr<IQDirectTextStream> stream;
  ASSERT_EQ(CreateBackwardSearchStream(sample(), {12, 2}, 14, FoldList(), stream.put()), S_OK);
  HRESULT hr = S_OK;
  EXPECT_EQ(readOne(stream.get(), &hr), u'd');
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(stream->Skip(1), S_OK);
  EXPECT_EQ(readOne(stream.get(), &hr), u'c');
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(stream->Skip(1), E_FAIL);
  readOne(stream.get(), &hr);
  EXPECT_EQ(hr, E_FAIL);
}

TEST(SearchStream, CloneMovesOnItsOwn) {
  ComPtr<IQDirectTextStream> stream, clone;
  ASSERT_EQ(CreateForwardSearchStream(sample(), {10, 6}, 10, FoldList(), stream.put()), S_OK);
  ASSERT_EQ(stream->Clone(clone.put()), S_OK);
  EXPECT_EQ(clone->Skip(3), S_OK);
  HRESULT hr = S_OK;
  EXPECT_EQ(readOne(clone.get(), &hr), u'd');
  EXPECT_EQ(readOne(stream.get(), &hr), u'a');
}

TEST(SearchStream, FoldsWhatItReadsButNotTheNeighbours) {
  ComPtr<IQDirectTextStream> stream;
  ASSERT_EQ(CreateForwardSearchStream(sample(), {10, 6}, 12, FoldList::forSettings(false, true), stream.put()),
            S_OK);
  WCHAR buffer[3] = {};
  ULONG fetched = 0;
  ASSERT_EQ(stream->Read(3, buffer, &fetched), S_OK);
  EXPECT_EQ(std::u16string(buffer, 3), u"CDE");
  ComPtr<IQDirectTextPosition> position;
  ASSERT_EQ(stream->QueryInterface(IID_IQDirectTextPosition, position.putVoid()), S_OK);
  LONG at = 0;
  WCHAR before = 0, after = 0;
  EXPECT_EQ(position->GetPosition(&at, &before, TRUE), S_OK);
  EXPECT_EQ(position->GetPosition(&at, &after, FALSE), S_OK);
  EXPECT_EQ(at, 12);
  EXPECT_EQ(before, u'b');
  EXPECT_EQ(after, u'c');
  WCHAR span[2] = {};
  LONG got = 0;
  TxSpan s{14, 2};
  EXPECT_EQ(position->ReadSpan(&s, span, &got), S_OK);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(std::u16string(span, 2), u"EF");
}

TEST(SearchStream, NeighboursFollowTheReadingOrder) {
  struct Case {
    bool backward;
    LONG at;
    BOOL before;
    WCHAR expected;
    HRESULT result;
  };
  const Case cases[] = {
      {false, 12, TRUE, u'b', S_OK},   {false, 12, FALSE, u'c', S_OK}, {false, 10, TRUE, 0, S_FALSE},
      {false, 16, FALSE, 0, S_FALSE},  {true, 12, TRUE, u'c', S_OK},   {true, 12, FALSE, u'b', S_OK},
      {true, 16, TRUE, 0, S_FALSE},    {true, 10, FALSE, 0, S_FALSE},
  };
  for (const Case& c : cases) {
    ComPtr<IQDirectTextStream> stream;
    const auto make = c.backward ? &CreateBackwardSearchStream : &CreateForwardSearchStream;
    ASSERT_EQ(make(sample(), {10, 6}, c.at, FoldList(), stream.put()), S_OK);
    ComPtr<IQDirectTextPosition> position;
    ASSERT_EQ(stream->QueryInterface(IID_IQDirectTextPosition, position.putVoid()), S_OK);
    LONG at = -1;
    WCHAR ch = 0x55;
    EXPECT_EQ(position->GetPosition(&at, &ch, c.before), c.result) << c.at << c.backward;
    EXPECT_EQ(at, c.at);
    EXPECT_EQ(ch, c.expected) << c.at << c.backward << c.before;
  }
}

TEST(SearchStream, CreationChecksItsSpan) {
  ComPtr<IQDirectTextStream> stream;
  EXPECT_EQ(CreateForwardSearchStream(nullptr, {10, 2}, 10, FoldList(), stream.put()), E_FAIL);
  EXPECT_EQ(CreateForwardSearchStream(sample(), {14, 4}, 14, FoldList(), stream.put()), E_FAIL);
  EXPECT_EQ(CreateBackwardSearchStream(sample(), {10, 2}, 13, FoldList(), stream.put()), E_FAIL);
  EXPECT_EQ(stream.get(), nullptr);
}

TEST(SearchFolds, CaseAndWidth) {
  struct Case {
    bool caseSensitive, widthSensitive;
    std::u16string in, out;
  };
  const Case cases[] = {
      {false, true, u"az\uFF41Z1", u"AZ\uFF21Z1"},
      {true, false, u"\uFF41\uFF21\u3000\uFFE6\u20A9\u3131", u"aA \u20A9\u20A9\uFFA1"},
      {false, false, u"\uFF41b\u00E9", u"AB\u00E9"},
      {true, true, u"aB", u"aB"},
  };
  for (const Case& c : cases) {
    std::u16string text = c.in;
    FoldList::forSettings(c.caseSensitive, c.widthSensitive).apply(text.data(), text.size());
    EXPECT_EQ(text, c.out);
  }
}

}  // namespace
}  // namespace vyn::find
