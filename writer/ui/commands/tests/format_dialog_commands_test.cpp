#include "writer/ui/commands/format_dialog_commands.h"

#include <gtest/gtest.h>

#include <deque>

#include "writer/ui/commands/tests/command_rig.h"

namespace {

// A selection in the main text with one section holding page setup and text
// columns.
struct SectionRig : CommandRig {
  SectionRig() {
    automation.objects[u"ActiveDocument"] = &documentObject;
    documentObject.results[u"Range"] = &breakRange;
    selection().objects[u"Sections"] = &sections;
    selection().objects[u"Range"] = &selectionRange;
    selection().methods = {u"SetRange"};
    sections.longs[u"Count"] = 1;
    sections.items = {&section};
    sections.methods = {u"Add"};
    section.objects[u"Range"] = &sectionRange;
    section.objects[u"PageSetup"] = &setup;
    setup.objects[u"TextColumns"] = &columns;
    columns.methods = {u"SetCount"};
    columns.longs[u"EvenlySpaced"] = -1;
    sectionRange.longs = {{u"Start", 0}, {u"End", 100}};
  }
  void select(LONG start, LONG end) {
    selectText(start, end, start == end ? 4608 : 512);
    selectionRange.longs = {{u"Start", start}, {u"End", end}};
  }
  HRESULT palette(LONG value) {
    ValuePump pump;
    pump.longs[518] = value;
    return execute(ColumnsPaletteCommandHandler(), kCmdColumnsPalette, &pump);
  }
  FakeAutomation documentObject, breakRange, sections, section, sectionRange, selectionRange, setup, columns;
};

TEST(FormatDialogCommandsTest, ColumnsPaletteValue) {
  SectionRig rig;
  rig.select(5, 5);
  EXPECT_EQ(rig.palette(0x0000FFFF), S_OK);
  EXPECT_TRUE(rig.columns.callsOf(u"SetCount").empty());
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.palette(0x0003FFFF), S_OK);
  const auto counts = rig.columns.callsOf(u"SetCount");
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].numbers, (std::vector<LONG>{3}));
  EXPECT_EQ(rig.columns.longs[u"EvenlySpaced"], 0);
  // A caret inserts no break.
  EXPECT_TRUE(rig.sections.callsOf(u"Add").empty());
  EXPECT_TRUE(rig.selection().callsOf(u"SetRange").empty());
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"设置分栏格式"}));
}

TEST(FormatDialogCommandsTest, ColumnsPaletteGivesAMiddleSelectionItsOwnSection) {
  struct Case {
    const char* what;
    LONG start, end;
    std::vector<LONG> breaks;
    std::vector<LONG> reselected;
  };
  const Case cases[] = {{"middle", 20, 40, {40, 40, 20, 20}, {21, 41}},
                        {"to the section's end", 20, 100, {20, 20}, {21, 101}},
                        {"from the section's start", 0, 40, {40, 40}, {0, 40}}};
  for (const Case& c : cases) {
    SectionRig rig;
    rig.select(c.start, c.end);
    EXPECT_EQ(rig.palette(0x00030000), S_OK) << c.what;
    std::vector<LONG> breaks;
    for (const auto& call : rig.documentObject.callsOf(u"Range"))
      breaks.insert(breaks.end(), call.numbers.begin(), call.numbers.end());
    EXPECT_EQ(breaks, c.breaks) << c.what;
    const auto adds = rig.sections.callsOf(u"Add");
    ASSERT_EQ(adds.size(), c.breaks.size() / 2) << c.what;
    for (const auto& add : adds) EXPECT_EQ(add.numbers, (std::vector<LONG>{0}));
    const auto ranges = rig.selection().callsOf(u"SetRange");
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].numbers, c.reselected) << c.what;
    EXPECT_EQ(rig.columns.callsOf(u"SetCount").size(), 1u);
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"设置分栏格式"})) << c.what;
  }
}

// A document of sections over positions: a continuous break added at a
// position splits the section there and moves what follows one character
// on; the selection's Sections are those its range touches.
struct SectionModel {
  struct Section {
    LONG start, end, columns;
  };
  explicit SectionModel(CommandRig* commandRig) : rig(commandRig) {
    rig->automation.objects[u"ActiveDocument"] = &document;
    document.results[u"Range"] = &breakRange;
    document.onCall = [this](const std::u16string&) { breakAt = document.calls.back().numbers.at(0); };
    rig->selection().objects[u"Sections"] = &selected;
    rig->selection().objects[u"Range"] = &selectionRange;
    rig->selection().methods = {u"SetRange"};
    rig->selection().onCall = [this](const std::u16string& name) {
      const std::vector<LONG>& at = rig->selection().calls.back().numbers;
      if (name == u"SetRange") select(at.at(0), at.at(1));
    };
    selected.methods = {u"Add"};
    selected.onCall = [this](const std::u16string&) { split(breakAt); };
  }
  void select(LONG start, LONG end) {
    rig->selectText(start, end, start == end ? 4608 : 512);
    selectionRange.longs = {{u"Start", start}, {u"End", end}};
    refresh();
  }
  void split(LONG position) {
    for (std::size_t i = 0; i < sections.size(); ++i) {
      if (position < sections[i].start || position >= sections[i].end) continue;
      const Section tail{position + 1, sections[i].end + 1, sections[i].columns};
      sections[i].end = position + 1;
      for (std::size_t j = i + 1; j < sections.size(); ++j) {
        ++sections[j].start;
        ++sections[j].end;
      }
      sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
      break;
    }
    refresh();
  }
  // Rebuilds the selection's Sections from the model.
  void refresh() {
    const LONG start = selectionRange.longs[u"Start"];
    const LONG end = selectionRange.longs[u"End"];
    selected.items.clear();
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const Section& section = sections[i];
      const bool touched = start == end ? start >= section.start && start < section.end
                                        : start < section.end && end > section.start;
      if (!touched) continue;
      views.emplace_back();
      View& view = views.back();
      view.section.objects = {{u"Range", &view.range}, {u"PageSetup", &view.setup}};
      view.range.longs = {{u"Start", section.start}, {u"End", section.end}};
      view.setup.objects[u"TextColumns"] = &view.columns;
      view.columns.methods = {u"SetCount"};
      view.columns.longs[u"EvenlySpaced"] = -1;
      view.columns.onCall = [this, i, &view](const std::u16string& name) {
        if (name == u"SetCount") sections[i].columns = view.columns.calls.back().numbers.at(0);
      };
      selected.items.push_back(&view.section);
    }
    selected.longs[u"Count"] = static_cast<LONG>(selected.items.size());
  }
  struct View {
    FakeAutomation section, range, setup, columns;
  };
  CommandRig* rig;
  std::vector<Section> sections{{0, 100, 1}};
  FakeAutomation document, breakRange, selected, selectionRange;
  std::deque<View> views;
  LONG breakAt = -1;
};

TEST(FormatDialogCommandsTest, ColumnsPaletteMakesThreeSectionsOfAMiddleSelection) {
  CommandRig rig;
  SectionModel model(&rig);
  model.select(20, 40);
  ValuePump pump;
  pump.longs[518] = 0x0003FFFF;
  EXPECT_EQ(rig.execute(ColumnsPaletteCommandHandler(), kCmdColumnsPalette, &pump), S_OK);
  ASSERT_EQ(model.sections.size(), 3u);
  EXPECT_EQ(model.sections[0].columns, 1);
  EXPECT_EQ(model.sections[1].columns, 3);
  EXPECT_EQ(model.sections[2].columns, 1);
  // The middle section holds the text that was selected.
  EXPECT_EQ(model.sections[1].start, 21);
  EXPECT_EQ(model.sections[1].end, 42);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"设置分栏格式"}));

  // A caret changes its section without a break.
  CommandRig caretRig;
  SectionModel caret(&caretRig);
  caret.select(30, 30);
  EXPECT_EQ(caretRig.execute(ColumnsPaletteCommandHandler(), kCmdColumnsPalette, &pump), S_OK);
  ASSERT_EQ(caret.sections.size(), 1u);
  EXPECT_EQ(caret.sections[0].columns, 3);
}

TEST(FormatDialogCommandsTest, ColumnsPaletteOverSeveralSectionsInsertsNoBreak) {
  SectionRig rig;
  FakeAutomation second, secondSetup, secondColumns;
  second.objects[u"PageSetup"] = &secondSetup;
  secondSetup.objects[u"TextColumns"] = &secondColumns;
  secondColumns.methods = {u"SetCount"};
  secondColumns.longs[u"EvenlySpaced"] = -1;
  rig.sections.items.push_back(&second);
  rig.sections.longs[u"Count"] = 2;
  rig.select(20, 140);
  EXPECT_EQ(rig.palette(0x0002FFFF), S_OK);
  EXPECT_TRUE(rig.sections.callsOf(u"Add").empty());
  EXPECT_EQ(rig.columns.callsOf(u"SetCount").size(), 1u);
  EXPECT_EQ(secondColumns.callsOf(u"SetCount").size(), 1u);
  EXPECT_EQ(rig.tool.steps.size(), 1u);
  // A failing change rolls the step back.
  secondColumns.answers[u"SetCount"] = E_ACCESSDENIED;
  EXPECT_EQ(rig.palette(0x0002FFFF), E_ACCESSDENIED);
  EXPECT_EQ(rig.tool.steps.size(), 1u);
}

TEST(FormatDialogCommandsTest, ColumnsRule) {
  SectionRig rig;
  rig.select(3, 9);
  EXPECT_EQ(rig.enabled(ColumnsPaletteCommandHandler(), kCmdColumnsPalette), 1);
  EXPECT_EQ(rig.enabled(FormatDialogCommandHandler(kCmdColumnsDialog), kCmdColumnsDialog), 1);
  rig.selection().longs[u"StoryType"] = 2;
  EXPECT_EQ(rig.enabled(ColumnsPaletteCommandHandler(), kCmdColumnsPalette), 0);
  rig.selection().longs[u"StoryType"] = 1;
  rig.selectionObject.kind = 3u << 16 | 262;
  EXPECT_EQ(rig.enabled(ColumnsPaletteCommandHandler(), kCmdColumnsPalette), 0);
}

// A paragraph range as the drop-cap test sees it.
struct Paragraph {
  Paragraph(const std::u16string& content, LONG start) {
    range.texts[u"Text"] = content;
    range.longs = {{u"Start", start}, {u"End", start + static_cast<LONG>(content.size())}};
  }
  FakeAutomation range;
};

TEST(FormatDialogCommandsTest, DropCapEligibility) {
  struct Case {
    const char* what;
    std::u16string text;
    LONG wrap;  // of the leading object, 0 for none
    bool showCodes;
    bool expected;
  };
  const Case cases[] = {
      {"letter", u"Once upon a time\r", 0, false, true},
      {"space", u" Once\r", 0, false, false},
      {"tab", u"\tOnce\r", 0, false, false},
      {"empty", u"\r", 0, false, false},
      {"in-line object", u"\x08Once\r", 7, false, false},
      {"floating object", u"\x08Once\r", 3, false, true},
      {"field with codes", u"\x13 DATE \x14x\x15\r", 0, true, false},
      {"field with result", u"\x13 DATE \x14x\x15\r", 0, false, true},
  };
  for (const Case& c : cases) {
    Paragraph paragraph(c.text, 10);
    FakeAutomation duplicate, shapes, shape, wrap, fields, field;
    paragraph.range.objects[u"Duplicate"] = &duplicate;
    duplicate.methods = {u"SetRange"};
    duplicate.objects[u"ShapeRange"] = &shapes;
    shapes.items = {&shape};
    shape.objects[u"WrapFormat"] = &wrap;
    wrap.longs[u"Type"] = c.wrap;
    paragraph.range.objects[u"Fields"] = &fields;
    fields.items = {&field};
    field.longs[u"ShowCodes"] = c.showCodes ? -1 : 0;
    EXPECT_EQ(CanStartDropCap(&paragraph.range), c.expected) << c.what;
  }
}

TEST(FormatDialogCommandsTest, DropCapStateLooksAtTheSelectionsRanges) {
  for (bool letter : {true, false}) {
    CommandRig rig;
    Paragraph paragraph(letter ? u"Word\r" : u" Word\r", 0);
    FakeAutomation selected, paragraphs, item;
    selected.objects[u"Paragraphs"] = &paragraphs;
    paragraphs.items = {&item};
    item.objects[u"Range"] = &paragraph.range;
    rig.selectionObject.set.main.ranges = {reinterpret_cast<Range*>(static_cast<IDispatch*>(&selected))};
    EXPECT_EQ(rig.enabled(FormatDialogCommandHandler(kCmdDropCapDialog), kCmdDropCapDialog), letter ? 1 : 0);
    rig.selectionObject.kind = 3u << 16 | 4356;
    EXPECT_EQ(rig.enabled(FormatDialogCommandHandler(kCmdDropCapDialog), kCmdDropCapDialog), 0);
    rig.selectionObject.set.main.ranges.clear();
  }
}

TEST(FormatDialogCommandsTest, ChangeCaseInsideAWordPutsTheCaretBack) {
  CommandRig rig;
  FakeDialog dialog;
  rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
  rig.selectText(7, 7, 4608);
  rig.selection().methods = {u"StartOf", u"Expand", u"SetRange"};
  EXPECT_EQ(rig.execute(FormatDialogCommandHandler(kCmdChangeCaseDialog), kCmdChangeCaseDialog), S_OK);
  ASSERT_EQ(rig.selection().calls.size(), 3u);
  EXPECT_EQ(rig.selection().calls[0].method, u"StartOf");
  EXPECT_EQ(rig.selection().calls[0].numbers, (std::vector<LONG>{2, 0}));
  EXPECT_EQ(rig.selection().calls[1].method, u"Expand");
  EXPECT_EQ(rig.selection().calls[1].numbers, (std::vector<LONG>{2}));
  EXPECT_EQ(rig.selection().calls[2].method, u"SetRange");
  EXPECT_EQ(rig.selection().calls[2].numbers, (std::vector<LONG>{7, 7}));
  EXPECT_EQ(rig.shell.lastDialogId, 16407);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"更改大小写"}));

  // With a range selected the selection is left as it is.
  rig.selection().calls.clear();
  rig.selectText(3, 9);
  EXPECT_EQ(rig.execute(FormatDialogCommandHandler(kCmdChangeCaseDialog), kCmdChangeCaseDialog), S_OK);
  EXPECT_TRUE(rig.selection().calls.empty());
}

TEST(FormatDialogCommandsTest, DialogsAreOneStepAndCancelLeavesNone) {
  struct Case {
    DWORD command;
    INT dialogId;
    const char16_t* step;
  };
  const Case cases[] = {{kCmdFontDialog, 16384, u"设置字体格式"},
                        {kCmdParagraphDialog, 16391, u"设置段落格式"},
                        {kCmdBulletsNumberingDialog, 16412, u"设置项目符号自动编号"},
                        {kCmdBordersShadingDialog, 16390, u"设置边框和底纹格式"},
                        {kCmdColumnsDialog, 16401, u"设置分栏格式"},
                        {kCmdTabsDialog, 16393, u"设置制表符格式"},
                        {kCmdDropCapDialog, 16385, u"首字下沉"},
                        {kCmdTextDirectionDialog, 16386, u"设置文字方向"}};
  for (const Case& c : cases) {
    for (HRESULT modal : {1, 2}) {
      CommandRig rig;
      FakeAutomation format, galleries, options, documentObject, selectionDocument;
      rig.selection().objects[u"ParagraphFormat"] = &format;
      rig.selection().objects[u"Document"] = &selectionDocument;
      rig.automation.objects[u"ListGalleries"] = &galleries;
      rig.automation.objects[u"Options"] = &options;
      rig.automation.objects[u"ActiveDocument"] = &documentObject;
      FakeDialog dialog;
      dialog.result = modal;
      dialog.edit = [&rig] { rig.tool.value = 9; };
      rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
      ICommandHandler* handler = FormatDialogCommandHandler(c.command);
      ASSERT_NE(handler, nullptr);
      EXPECT_EQ(rig.execute(handler, c.command), S_OK);
      EXPECT_EQ(rig.shell.lastDialogId, c.dialogId);
      EXPECT_EQ(rig.tool.steps.size(), modal == 1 ? 1u : 0u) << c.dialogId;
      if (modal == 1) {
        EXPECT_EQ(rig.tool.steps[0], c.step);
      } else {
        EXPECT_EQ(rig.tool.value, 0) << c.dialogId;
      }
      EXPECT_EQ(rig.tool.depth, 0);
    }
  }
}

TEST(FormatDialogCommandsTest, FontDialogOnDrawingObjectsWithoutTextIsDisabled) {
  CommandRig rig;
  FakeAutomation paragraphs, first, shapes, shape, frame;
  rig.selection().objects[u"Paragraphs"] = &paragraphs;
  paragraphs.objects[u"First"] = &first;
  EXPECT_EQ(rig.enabled(FormatDialogCommandHandler(kCmdFontDialog), kCmdFontDialog), 1);
  rig.selectionObject.kind = 1u << 16;
  rig.selection().objects[u"ShapeRange"] = &shapes;
  shapes.longs[u"Count"] = 1;
  shapes.items = {&shape};
  shape.objects[u"TextFrame"] = &frame;
  frame.longs[u"HasText"] = 0;
  EXPECT_EQ(rig.enabled(FormatDialogCommandHandler(kCmdFontDialog), kCmdFontDialog), 0);
  frame.longs[u"HasText"] = -1;
  EXPECT_EQ(rig.enabled(FormatDialogCommandHandler(kCmdFontDialog), kCmdFontDialog), 1);
}

}  // namespace
