#include "foundation/findreplace/direct_iterator.h"

#include <gtest/gtest.h>

#include "foundation/findreplace/tests/text_stream.h"

namespace {

using qjv::testing::StreamCounters;
using qjv::testing::TextStream;
using Iterator = qjv::DirectIterator<wchar_t>;

struct Fixture {
  std::shared_ptr<StreamCounters> counters = std::make_shared<StreamCounters>();
  TextStream<char16_t>* stream;
  Iterator::CloneList clones;
  explicit Fixture(std::u16string text) : stream(TextStream<char16_t>::make(std::move(text), counters)) {}
  ~Fixture() {
    for (IQCharStream* clone : clones) clone->Release();
    stream->Release();
    EXPECT_EQ(counters->live, 0);
  }
};

TEST(DirectIteratorTest, ComparisonsAndReads) {
  Fixture f(u"ab");
  Iterator a(f.stream, 1, &f.clones), b(f.stream, 1, &f.clones);
  EXPECT_TRUE(a == b);  // same position: no stream call
  EXPECT_EQ(f.counters->peeks, 0);

  Fixture empty(u"");
  Iterator end(empty.stream, -1, &empty.clones), atEnd(empty.stream, 0, &empty.clones);
  EXPECT_TRUE(end == atEnd);
  EXPECT_TRUE(atEnd == end);
  EXPECT_EQ(empty.counters->peeks, 1);
  EXPECT_TRUE(end == atEnd);  // the end mark is cached
  EXPECT_EQ(empty.counters->peeks, 1);
  EXPECT_EQ(*atEnd, L'\0');   // nothing there reads as 0
  EXPECT_EQ(empty.counters->peeks, 1);

  Iterator farEnd(f.stream, -1, &f.clones), start(f.stream, 0, &f.clones);
  EXPECT_FALSE(farEnd == start);  // a character is there
  EXPECT_EQ(f.counters->peeks, 1);
  EXPECT_EQ(*start, L'a');        // the character read on the way
  EXPECT_EQ(f.counters->peeks, 1);
}

TEST(DirectIteratorTest, MovingACopyClonesOnce) {
  Fixture f(u"abc");
  Iterator original(f.stream, 0, &f.clones);
  Iterator copy(original);
  ++copy;
  EXPECT_EQ(f.counters->clones, 1);
  EXPECT_EQ(f.counters->skips, 1);
  ASSERT_EQ(f.clones.size(), 1u);
  EXPECT_EQ(copy.get_iter(), f.clones[0]);
  ++copy;
  EXPECT_EQ(f.counters->clones, 1);  // its own stream now: only Skip
  EXPECT_EQ(f.counters->skips, 2);
  EXPECT_EQ(*copy, L'c');
  --copy;
  ++copy;
  EXPECT_EQ(copy.position(), 2);
  EXPECT_EQ(*copy, L'c');
  // The original and the caller's stream did not move.
  EXPECT_EQ(original.position(), 0);
  EXPECT_EQ(original.get_iter(), f.stream);
  EXPECT_EQ(f.stream->pos(), 0);
  EXPECT_EQ(*original, L'a');
}

TEST(DirectIteratorTest, FailedCloneIsReported) {
  Fixture f(u"abc");
  f.counters->clonesAllowed = 0;
  Iterator original(f.stream, 0, &f.clones);
  Iterator copy(original);
  EXPECT_THROW(++copy, qjv::StreamCloneFailed);
  EXPECT_TRUE(f.clones.empty());
  EXPECT_EQ(f.stream->pos(), 0);
}

TEST(DirectIteratorTest, NarrowUnitsAreBytes) {
  auto counters = std::make_shared<StreamCounters>();
  auto* stream = TextStream<char>::make("\xD6\xD0", counters);
  qjv::DirectIterator<char>::CloneList clones;
  qjv::DirectIterator<char> it(stream, 0, &clones);
  EXPECT_EQ(static_cast<unsigned char>(*it), 0xD6);
  ++it;  // not shared: moves the stream itself, no clone
  EXPECT_EQ(static_cast<unsigned char>(*it), 0xD0);
  EXPECT_EQ(counters->clones, 0);
  stream->Release();
}

}  // namespace
