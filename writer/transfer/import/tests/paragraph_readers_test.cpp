#include <gtest/gtest.h>

#include <memory>

#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/import_target.h"
#include "writer/transfer/import/main_reader.h"
#include "writer/transfer/import/story_writer.h"
#include "writer/transfer/import/tests/import_host.h"

namespace importtest {
namespace {

using vynimport::plain;

constexpr DWORD kDocument = 0x01000000, kBody = 0x0101000B, kParagraph = 0x02000009, kSpan = 0x0200000E,
                kKeepNext = 0x0303005E, kBold = 0x0304008C, kItalic = 0x0304008D;

struct ParagraphFixture : OpenTransfer {
  AttrValue charAt(GCP at, DWORD id) {
    QAttrBag* bag = host.propsAt(at, TX_READ_RUN);
    AttrValue v = bag ? AttrBagGetInherited(bag, id, nullptr) : kAbsent;
    if (bag) bag->Release();
    return v;
  }
  AttrValue paraAt(GCP at, DWORD id) {
    QAttrBag* bag = host.propsAt(at, TX_READ_PARAGRAPH);
    AttrValue v = bag ? own(bag, id) : kAbsent;
    if (bag) bag->Release();
    return v;
  }
};

TEST_F(ParagraphFixture, ASpanWithoutAttributesKeepsThePreviousFormattingMinusTheMarks) {
  s.begin(kParagraph);
  s.span(u"ab", Attrs{num(kBold, 1)});
  // Marks that only one run may carry, as a component reader leaves them.
  for (DWORD index : {7u, 41u, 42u}) {
    ASSERT_EQ(AttrBagMakeUnique(&story().characterProps), S_OK);
    AttrBagSet(story().characterProps, plain(index), 1);
  }
  QAttrBag* before = story().characterProps;
  s.span(u"cd", Attrs{});
  for (DWORD index : {7u, 41u, 42u}) EXPECT_EQ(own(story().characterProps, plain(index)), kAbsent) << index;
  EXPECT_EQ(own(story().characterProps, plain(13)), 1u);
  EXPECT_EQ(story().characterProps, before);  // not shared: changed in place
  s.span(u"ef", Attrs{num(kItalic, 1)});
  s.end(kParagraph);
  finish();
  EXPECT_EQ(host.storyText(0), u"abcdef");
  EXPECT_EQ(charAt(2, plain(13)), 1u);
  EXPECT_EQ(charAt(4, plain(13)), 0u);
  EXPECT_EQ(charAt(4, plain(14)), 1u);
}

TEST_F(ParagraphFixture, AParagraphsTextGetsItsPropertiesWhenTheNextParagraphBegins) {
  s.begin(kParagraph, Attrs{num(kKeepNext, 1)});
  s.span(u"ab");
  s.end(kParagraph);
  EXPECT_EQ(context->stories[0].runStart, 0);
  s.begin(kParagraph, Attrs{num(0x0303005D, 1)});
  EXPECT_EQ(context->stories[0].runStart, 2);
  EXPECT_EQ(paraAt(0, plain(22)), 1u);
  EXPECT_EQ(paraAt(0, plain(23)), kAbsent);
  s.end(kParagraph);
}

TEST_F(ParagraphFixture, AParagraphWithoutAttributesKeepsThePreviousPropertiesMinusTheValue) {
  story().values[0] = 5;
  story().valueTop = 0;
  vynimport::pushLevel(&story(), 2);
  s.begin(kParagraph, Attrs{num(kKeepNext, 1)});
  EXPECT_EQ(own(story().paragraphProps, plain(6)), 5u);
  EXPECT_EQ(own(story().paragraphProps, plain(7)), 2u * 65536 + 1);
  s.span(u"a\r");
  s.end(kParagraph);
  story().valueTop = -1;
  s.begin(kParagraph, Attrs{});
  s.span(u"b\r");
  s.end(kParagraph);
  finish();
  EXPECT_EQ(paraAt(2, plain(22)), 1u);
  EXPECT_EQ(paraAt(2, plain(6)), kAbsent);
  EXPECT_EQ(paraAt(0, plain(6)), 5u);
}

TEST_F(ParagraphFixture, AParagraphStartsWithoutTheMarksOfThePreviousCharacters) {
  s.begin(kParagraph);
  s.span(u"a", Attrs{num(kBold, 1)});
  ASSERT_EQ(AttrBagMakeUnique(&story().characterProps), S_OK);
  AttrBagSet(story().characterProps, plain(41), 1);
  s.end(kParagraph);
  s.begin(kParagraph, Attrs{});
  EXPECT_EQ(own(story().characterProps, plain(41)), kAbsent);
  EXPECT_EQ(own(story().characterProps, plain(13)), 1u);
  s.end(kParagraph);
}

TEST_F(ParagraphFixture, StylesNamedByTheStreamBecomeParentsAndAreMarkedUsed) {
  IQStyle* style = host.headerStyle;
  QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
  layout->flags &= ~0x4u;
  reader->state().maps.paraStyles[3] = {-1, -1, style};
  s.begin(kParagraph, Attrs{num(6, 3)});
  EXPECT_EQ(own(story().paragraphProps, kAttrBaseId), reinterpret_cast<AttrValue>(style));
  EXPECT_EQ(layout->flags & 0x4u, 0x4u);
  s.end(kParagraph);
  // A forwarding style is still the parent but is not marked.
  layout->flags = (layout->flags & ~0x4u) | QMX_STYLE_FORWARDING;
  s.begin(kParagraph, Attrs{num(6, 3)});
  EXPECT_EQ(own(story().paragraphProps, kAttrBaseId), reinterpret_cast<AttrValue>(style));
  EXPECT_EQ(layout->flags & 0x4u, 0u);
  layout->flags &= ~QMX_STYLE_FORWARDING;
  s.end(kParagraph);
  // An unknown id leaves the bag without a parent.
  s.begin(kParagraph, Attrs{num(6, 4), num(kKeepNext, 1)});
  EXPECT_EQ(own(story().paragraphProps, kAttrBaseId), kAbsent);
  s.end(kParagraph);
}

}  // namespace
}  // namespace importtest
