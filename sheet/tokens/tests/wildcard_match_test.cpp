#include <gtest/gtest.h>

#include "nyxalgo.h"

TEST(WildcardMatchTest, FindsFirstMatch) {
  struct Case {
    const char16_t* pattern;
    const char16_t* text;
    LONG position, length;  // position -1: not found
  };
  const Case cases[] = {
      {u"b?d", u"abcd", 1, 3},
      {u"a*c", u"xxabbbcd", 2, 5},
      {u"?b", u"xab", 1, 2},
      {u"ab*", u"xxabyy", 2, 4},
      {u"??", u"abc", 0, 2},
      {u"??", u"a", -1, 0},
      {u"~*", u"ab*c", 2, 1},
      {u"~*", u"abc", -1, 0},
      {u"~?", u"a?", 1, 1},
      {u"~~", u"a~", 1, 1},
      {u"~x", u"a~xb", 1, 2},
      {u"~x", u"axb", -1, 0},
      {u"abc", u"ab", -1, 0},
      {u"ab", u"abc", 0, 2},
      {u"", u"abc", -1, 0},
      {u"a*bc", u"abxbc", 0, 5},
      {u"a*b*c", u"aXbYbZc", 0, 7},
      {u"*c", u"abc", 0, 3},
      {u"*", u"abc", 0, 3},
      {u"a?c", u"abdabc", 3, 3},
      {u"ab", u"aab", 1, 2},
      {u"?*", u"a", 0, 1},
      {u"???*", u"ab", -1, 0},
      {u"a*", u"a", 0, 1},
      {u"*", u"", -1, 0},
  };
  for (const Case& c : cases) {
    LONG position = 99, length = 99;
    BYTE found = FindWithWildChar(c.pattern, c.text, 0, &position, &length);
    EXPECT_EQ(found, c.position >= 0 ? 1 : 0);
    EXPECT_EQ(position, c.position);
    if (c.position >= 0) {
      EXPECT_EQ(length, c.length);
    }
  }
}

TEST(WildcardMatchTest, OneAttemptFromAStart) {
  struct Case {
    const char16_t* pattern;
    const char16_t* text;
    LONG start;
    LONG position, length;
  };
  const Case cases[] = {
      {u"b?d", u"abcd", 0, 1, 3},  // the first literal is searched forward
      {u"ab", u"aab", 0, -1, 0},   // matched a, then the next unit differs
      {u"ab", u"aab", 1, 1, 2},
      {u"??", u"a", 0, -1, 0},
      {u"c", u"abc", 5, -1, 0},    // beyond the end
      {u"c", u"abc", -4, 2, 1},    // below 1 means 0
      {u"*b", u"ab", 1, 1, 1},
  };
  for (const Case& c : cases) {
    LONG position = 99, length = 99;
    BYTE found = FindWithWildChar2(c.pattern, c.text, c.start, &position, &length);
    EXPECT_EQ(found, c.position >= 0 ? 1 : 0);
    EXPECT_EQ(position, c.position);
    if (c.position >= 0) {
      EXPECT_EQ(length, c.length);
    }
  }
}

TEST(WildcardMatchTest, StartBeyondTextAndNullArguments) {
  LONG position = 0, length = 0;
  EXPECT_EQ(FindWithWildChar(u"a", u"abc", 3, &position, &length), 0);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(FindWithWildChar(u"c", u"abc", 1, &position, &length), 1);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(FindWithWildChar(nullptr, u"abc", 0, &position, &length), 0);
  EXPECT_EQ(FindWithWildChar(u"a", nullptr, 0, &position, &length), 0);
  EXPECT_EQ(FindWithWildChar(u"a", u"abc", 0, nullptr, &length), 0);
}

TEST(WildcardMatchTest, ManyStarsStayFast) {
  std::u16string text(20000, u'a');
  std::u16string pattern = u"*a*a*a*a*a*a*a*a*b";
  LONG position = 0, length = 0;
  // A literal-led pattern whose star part fails is not retried from every
  // later start.
  EXPECT_EQ(FindWithWildChar(u"a*b", text.c_str(), 0, &position, &length), 0);
  EXPECT_EQ(FindWithWildChar(u"a?*b", text.c_str(), 0, &position, &length), 0);
  EXPECT_EQ(FindWithWildChar(pattern.c_str(), text.c_str(), 0, &position, &length), 0);
  text += u'b';
  EXPECT_EQ(FindWithWildChar(pattern.c_str(), text.c_str(), 0, &position, &length), 1);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(length, 20001);
}
