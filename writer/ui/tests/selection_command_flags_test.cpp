#include "writer/ui/selection_command_flags.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr DWORD textKind(DWORD kind) { return 3u << 16 | kind; }
constexpr DWORD objectKind(DWORD kind) { return 1u << 16 | kind; }

TEST(SelectionCommandFlagsTest, ModeOne) {
  struct Case {
    const char* what;
    DWORD kind;
    LONG ranges, shapes, inlines, story;
    DWORD expected;
  };
  const Case cases[] = {
      {"caret in main story", textKind(4608), 1, 0, 0, 1, 0x1F9F},
      {"caret in footnote", textKind(4608), 1, 0, 0, 2, 0x1F9F & ~0x100u},
      {"caret in endnote", textKind(4608), 1, 0, 0, 3, 0x1F9F & ~0x100u},
      {"caret in header", textKind(4608), 1, 0, 0, 6, 0x1F9F & ~0x80u},
      {"caret in footer", textKind(4608), 1, 0, 0, 11, 0x1F9F & ~0x80u},
      {"caret in text box", textKind(4608), 1, 0, 0, 5, 0x1F9F & ~0x400u},
      {"caret in comment", textKind(4608), 1, 0, 0, 4, 0x1F9F & ~0x200u},
      {"whole table", textKind(256), 1, 0, 0, 1, 0x1F9F & ~0x4u},
      {"table columns", textKind(259), 1, 0, 0, 1, 0x1F9F & ~0x4u},
      {"two ranges", textKind(512), 2, 0, 0, 1, 0x1F9F & ~0x1u},
      {"caret in cell", textKind(4356), 1, 0, 0, 1, 0x1F9F & ~0x800u},
      {"row end mark", textKind(4357), 1, 0, 0, 1, 0x1F9F & ~0x2u},
      {"text in cell", textKind(262), 1, 0, 0, 1, 0x1F9F & ~0x1000u},
      {"one drawing object", objectKind(0), 0, 1, 0, 1, 0x1F97},
      {"one inline object", objectKind(0), 0, 0, 1, 1, 0x1F97},
      {"two drawing objects", objectKind(0), 0, 2, 0, 1, 0x1F87},
  };
  for (const Case& c : cases) {
    SelectionFacts facts{c.kind, c.ranges, c.shapes, c.inlines, c.story, nullptr};
    EXPECT_EQ(c.expected, SelectionCommandFlags(facts, 1)) << c.what;
  }
}

TEST(SelectionCommandFlagsTest, ModeZero) {
  struct Case {
    const char* what;
    DWORD kind;
    LONG shapes, inlines;
    std::vector<bool> texts;
    DWORD expected;
    int probesAtMost;
  };
  const Case cases[] = {
      {"text selection", textKind(4608), 0, 0, {}, 96, 0},
      {"inline objects", objectKind(0), 1, 1, {true}, 96, 0},
      {"one object with text", objectKind(0), 1, 0, {true}, 32, 1},
      {"one object without text", objectKind(0), 1, 0, {false}, 0, 1},
      {"two objects, second with text", objectKind(0), 2, 0, {false, true}, 64, 2},
      {"three objects, first with text", objectKind(0), 3, 0, {true, false, false}, 64, 1},
      {"two objects without text", objectKind(0), 2, 0, {false, false}, 0, 2},
  };
  for (const Case& c : cases) {
    int probes = 0;
    SelectionFacts facts{c.kind, 0, c.shapes, c.inlines, 1, [&](LONG i) {
                           ++probes;
                           return c.texts.at(static_cast<std::size_t>(i - 1));
                         }};
    EXPECT_EQ(c.expected, SelectionCommandFlags(facts, 0)) << c.what;
    EXPECT_LE(probes, c.probesAtMost) << c.what;
  }
}

}  // namespace
