#include "writer/ui/commands/font_boxes.h"

#include <gtest/gtest.h>

#include <deque>

#include "shell/ro_strings.h"
#include "writer/ui/commands/tests/command_rig.h"

namespace {

constexpr const char16_t* kSizeMessage = u"请指定字号在 1 和 1638 之间。";

TEST(FontBoxesTest, SizeBoxAcceptsOneTo1638Points) {
  struct Case {
    LONG value;
    bool accepted;
  };
  const Case cases[] = {{210, true}, {19, false}, {32761, false}, {20, true}, {32760, true}, {-5, false}};
  for (const Case& c : cases) {
    CommandRig rig;
    rig.font.floats[u"Size"] = 12.0f;
    ValuePump pump;
    pump.longs[518] = c.value;
    const HRESULT hr = rig.execute(FontSizeCommandHandler(), kCmdFontSize, &pump);
    EXPECT_EQ(hr, S_OK) << c.value;
    EXPECT_EQ(pump.codes, (std::vector<DWORD>{518u << 16 | kCmdFontSize}));
    EXPECT_EQ(rig.tool.depth, 0);
    if (c.accepted) {
      EXPECT_FLOAT_EQ(rig.font.floats[u"Size"], static_cast<float>(c.value) * 0.05f) << c.value;
      EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"选择字号"}));
      EXPECT_EQ(rig.state(FontSizeCommandHandler(), kCmdFontSize, {515, 518})[518], c.value);
      EXPECT_TRUE(rig.shell.messages.empty());
    } else {
      EXPECT_FLOAT_EQ(rig.font.floats[u"Size"], 12.0f) << c.value;
      EXPECT_TRUE(rig.tool.steps.empty());
      ASSERT_EQ(rig.shell.messages.size(), 1u);
      EXPECT_EQ(rig.shell.messages[0].first, kSizeMessage);
      EXPECT_EQ(rig.shell.messages[0].second, 0u);
    }
  }
}

TEST(FontBoxesTest, SizeStateOfMixedSizesAndWithoutSelection) {
  CommandRig rig;
  rig.font.floats[u"Size"] = static_cast<float>(kMixedValue);
  ReportedState reported = rig.state(FontSizeCommandHandler(), kCmdFontSize, {515, 518});
  EXPECT_EQ(reported[518], kMixedValue);
  EXPECT_EQ(reported[515], 1);
  rig.automation.objects.erase(u"Selection");
  reported = rig.state(FontSizeCommandHandler(), kCmdFontSize, {515, 518});
  EXPECT_EQ(reported[515], 0);
  EXPECT_EQ(reported.count(518), 0u);
}

TEST(FontBoxesTest, UnknownFaceAsksBeforeItIsApplied) {
  const std::u16string face = u"不存在的字体 Qx7";
  for (HRESULT answer : {7, 6}) {
    CommandRig rig;
    rig.font.texts[u"Name"] = u"宋体";
    rig.shell.messageAnswer = answer;
    ValuePump pump;
    pump.texts[260] = face;
    EXPECT_EQ(rig.execute(FontNameCommandHandler(), kCmdFontName, &pump), S_OK);
    ASSERT_EQ(rig.shell.messages.size(), 1u);
    EXPECT_EQ(rig.shell.messages[0].first, u"您设置的字体 “" + face + u"” 对您的系统无效,是否继续使用该字体?");
    EXPECT_EQ(rig.shell.messages[0].second, 36u);
    const auto writes = rig.font.callsOf(u"Name");
    if (answer == 6) {
      ASSERT_EQ(writes.size(), 1u);
      EXPECT_EQ(writes[0].texts, (std::vector<std::u16string>{face}));
      EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"字体"}));
    } else {
      EXPECT_TRUE(writes.empty());
      EXPECT_TRUE(rig.tool.steps.empty());
    }
    EXPECT_EQ(rig.tool.depth, 0);
  }
}

TEST(FontBoxesTest, FontNameStateShowsTheSelectionsFont) {
  CommandRig rig;
  rig.font.texts[u"Name"] = u"黑体";
  CommandState record(FontNameCommandHandler());
  record.addSlot(515, 0);
  record.addSlot(260, 0);
  FontNameCommandHandler()->QueryState(kCmdFontName, 0, rig.application(), &record);
  ASSERT_TRUE(record.slot(1).isSet);
  EXPECT_EQ(std::u16string(reinterpret_cast<BSTR>(record.slot(1).value)), u"黑体");
  EXPECT_EQ(record.slot(0).value, 1u);
  record.releaseAll();
}

struct StyleRig : CommandRig {
  StyleRig() {
    automation.objects[u"ActiveDocument"] = &documentObject;
    documentObject.objects[u"Styles"] = &styles;
    const struct {
      const char16_t* name;
      LONG hidden, inUse;
    } entries[] = {{u"正文", 0, 1}, {u"标题 1", 0, 1}, {u"隐藏", -1, 1}, {u"引用", 0, 0}, {u"页脚", 0, 1}};
    for (const auto& entry : entries) {
      all.emplace_back();
      FakeAutomation& style = all.back();
      style.texts[u"NameLocal"] = entry.name;
      style.longs = {{u"Hidden", entry.hidden}, {u"InUse", entry.inUse}};
    }
    for (FakeAutomation& style : all) styles.items.push_back(&style);
    styles.longs[u"Count"] = static_cast<LONG>(all.size());
    heading2.texts[u"NameLocal"] = u"标题 2";
    heading3.texts[u"NameLocal"] = u"标题 3";
    styles.indexedItems = {{-2, &all[1]}, {-3, &heading2}, {-4, &heading3}};
  }
  std::vector<std::u16string> list(LONG filter) {
    documentObject.longs[u"FormattingShowFilter"] = filter;
    CommandState record(StyleBoxCommandHandler());
    record.addSlot(1025, 0);
    StyleBoxCommandHandler()->QueryObjectProperty(kCmdStyle, 0, application(), &record);
    std::vector<std::u16string> names;
    auto* strings = reinterpret_cast<IROStrings*>(record.slot(0).value);
    LONG count = 0;
    if (strings) strings->GetCount(&count);
    for (LONG i = 0; i < count; ++i) {
      BSTR name = nullptr;
      strings->GetItem(i, &name);
      names.emplace_back(name);
      SysFreeString(name);
    }
    record.releaseAll();
    return names;
  }
  FakeAutomation documentObject, styles, heading2, heading3;
  std::deque<FakeAutomation> all;
};

TEST(FontBoxesTest, StyleListFollowsTheShowFilter) {
  StyleRig rig;
  EXPECT_EQ(rig.list(2), (std::vector<std::u16string>{u"正文", u"标题 1", u"引用", u"页脚"}));
  EXPECT_EQ(rig.list(1), (std::vector<std::u16string>{u"正文", u"标题 1", u"页脚", u"标题 2", u"标题 3"}));
  EXPECT_EQ(rig.list(0), rig.list(1));
  EXPECT_TRUE(rig.list(5).empty());
}

TEST(FontBoxesTest, StyleBoxShowsAndAppliesTheStyle) {
  StyleRig rig;
  rig.all[0].answersTo = {IID_VynStyle};
  rig.selection().objects[u"Style"] = &rig.all[0];
  CommandState record(StyleBoxCommandHandler());
  record.addSlot(515, 0);
  record.addSlot(260, 0);
  StyleBoxCommandHandler()->QueryState(kCmdStyle, 0, rig.application(), &record);
  ASSERT_TRUE(record.slot(1).isSet);
  EXPECT_EQ(std::u16string(reinterpret_cast<BSTR>(record.slot(1).value)), u"正文");
  record.releaseAll();

  ValuePump pump;
  pump.texts[260] = u"标题 1";
  EXPECT_EQ(rig.execute(StyleBoxCommandHandler(), kCmdStyle, &pump), S_OK);
  const auto writes = rig.selection().callsOf(u"Style");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].texts, (std::vector<std::u16string>{u"标题 1"}));
  EXPECT_TRUE(rig.tool.steps.empty());
}

}  // namespace
