#include <gtest/gtest.h>

#include "writer/formatting.h"
#include "writer/model/formatting/tests/formatting_fixture.h"

namespace vyn {
namespace {

using testing::ParagraphSource;
using testing::StubDispatch;
using testing::TestApplication;
using testing::TestDocument;
using testing::Ref;

struct ShadingFixture {
  TestApplication app;
  TestDocument doc;
  StubDispatch parent;
  ParagraphSource text;
  Ref<Shading> shading;
  ShadingFixture(LONG flag, const AttrDefTable* table) : text(2, table) {
    EXPECT_EQ(CreateApiShading(&parent, &app, &doc, &text, flag, &shading), S_OK);
  }
};

TEST(ShadingObject, TexturesStoreAndReadByTheTable) {
  struct Case {
    LONG set;
    AttrValue stored;
    LONG read;
  } cases[] = {{1000, 1, 1000}, {125, 9, 100}, {-12, 12, 300}, {7, 0, 0},   {25, 8, 50},
               {975, 19, 900}, {-9, 20, -9},  {-5, 51, -5},   {0, 0, 0},  {-13, 0, 0}};
  ShadingFixture f(0, GetCharAttrDefs());
  for (const Case& c : cases) {
    EXPECT_EQ(f.shading->put_Texture(c.set), S_OK) << c.set;
    EXPECT_EQ(f.text.read(1, 0xE0000027), c.stored) << c.set;
    LONG texture = 0;
    EXPECT_EQ(f.shading->get_Texture(&texture), S_OK);
    EXPECT_EQ(texture, c.read) << c.set;
  }
  EXPECT_EQ(f.doc.undoNames().front(), u"VBA-Shading.put_Texture");
}

TEST(ShadingObject, MixedValuesAndAutomaticColours) {
  ShadingFixture f(1, GetParaAttrDefs());
  f.text.set(0, 0xE0000031, 1);
  f.text.set(1, 0xE0000031, 9);
  f.text.set(0, 0xE0000030, 0xFF112233);
  LONG texture = 0, fore = 0, back = 0;
  EXPECT_EQ(f.shading->get_Texture(&texture), S_OK);
  EXPECT_EQ(f.shading->get_ForegroundPatternColor(&fore), S_OK);
  EXPECT_EQ(texture, 150);
  EXPECT_EQ(fore, VYN_UNDEFINED);

  EXPECT_EQ(f.shading->put_BackgroundPatternColor(vynColorAutomatic), S_OK);
  EXPECT_EQ(f.shading->put_ForegroundPatternColor(vynColorAutomatic), S_OK);
  EXPECT_EQ(f.text.read(0, 0xE0000032), 0x00FFFFFFu);
  EXPECT_EQ(f.text.read(1, 0xE0000030), 8u);
  EXPECT_EQ(f.shading->get_ForegroundPatternColor(&fore), S_OK);
  EXPECT_EQ(f.shading->get_BackgroundPatternColor(&back), S_OK);
  EXPECT_EQ(fore, vynColorAutomatic);
  EXPECT_EQ(back, vynColorAutomatic);
  EXPECT_EQ(f.shading->put_BackgroundPatternColor(0x00332211), S_OK);
  EXPECT_EQ(f.text.read(0, 0xE0000032), 0xFF112233u);
  EXPECT_EQ(f.shading->get_BackgroundPatternColor(&back), S_OK);
  EXPECT_EQ(back, 0x00332211);
}

TEST(ShadingObject, RefusedApplyIsReturnedAndCancelsTheStep) {
  ShadingFixture f(0, GetCharAttrDefs());
  f.text.failApply = true;
  DWORD steps = f.doc.tool->GetUndoCount();
  EXPECT_EQ(f.shading->put_Texture(1000), E_ACCESSDENIED);
  EXPECT_EQ(f.doc.tool->GetUndoCount(), steps);
  LONG texture = 0;
  EXPECT_EQ(f.shading->get_Texture(nullptr), E_INVALIDARG);
  f.text.failGet = true;
  EXPECT_EQ(f.shading->get_Texture(&texture), E_ACCESSDENIED);
}

}  // namespace
}  // namespace vyn
