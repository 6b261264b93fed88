#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "writer/tables/table_levels.h"

namespace vyntables {
namespace {

std::unique_ptr<StoryContext> emptyContext() {
  auto context = std::make_unique<StoryContext>();
  *context = StoryContext{};
  context->levelTop = -1;
  context->valueTop = -1;
  return context;
}

TEST(TableLevels, NestedTablesDeepenAndReturnToTheOuterDepth) {
  auto context = emptyContext();
  LevelPush outer, inner;
  ASSERT_EQ(pushTableLevel(context.get(), &outer), S_OK);
  EXPECT_EQ(topNestingWord(context.get()), 0x20001u);
  ASSERT_EQ(pushTableLevel(context.get(), &inner), S_OK);
  EXPECT_EQ(topNestingWord(context.get()), 0x20002u);
  popTableLevel(context.get(), inner);
  EXPECT_EQ(topNestingWord(context.get()), 0x20001u);
  popTableLevel(context.get(), outer);
  EXPECT_EQ(context->levelTop, -1);
  EXPECT_EQ(topNestingWord(context.get()), 0u);
  popTableLevel(context.get(), LevelPush::Pushed);  // an empty stack stays empty
  EXPECT_EQ(context->levelTop, -1);
}

TEST(TableLevels, LowerKindGetsAnEntryAboveAndHigherKindRefuses) {
  auto context = emptyContext();
  context->levels[0] = {1, 3, 1};
  context->levelTop = 0;
  LevelPush how;
  ASSERT_EQ(pushTableLevel(context.get(), &how), S_OK);
  EXPECT_EQ(context->levelTop, 1);
  EXPECT_EQ(topNestingWord(context.get()), 0x20001u);
  popTableLevel(context.get(), how);
  EXPECT_EQ(context->levelTop, 0);
  EXPECT_EQ(context->levels[0].count, 3);

  context->levels[0] = {5, 1, 1};
  EXPECT_EQ(pushTableLevel(context.get(), &how), E_FAIL);
  EXPECT_EQ(context->levelTop, 0);
  EXPECT_EQ(context->levels[0].level, 5);
}

TEST(TableLevels, PushesBeyondTheCapacityAreDroppedAndTheirEndsSkipped) {
  auto context = emptyContext();
  // A full stack of entries of a lower kind.
  for (int i = 0; i < kImportLevels - 1; ++i) context->levels[i] = {1, 1, 1};
  context->levels[kImportLevels - 1] = {1, 1, 1};
  context->levelTop = kImportLevels - 1;
  LevelPush how;
  ASSERT_EQ(pushTableLevel(context.get(), &how), S_OK);
  EXPECT_EQ(how, LevelPush::Dropped);
  EXPECT_EQ(context->levelTop, kImportLevels - 1);
  popTableLevel(context.get(), how);
  EXPECT_EQ(context->levelTop, kImportLevels - 1);  // the outer entries are untouched
  EXPECT_EQ(context->levels[kImportLevels - 1].count, 1);
}

}  // namespace
}  // namespace vyntables
