#include "shell/controls/popup_colour.h"

#include <gtest/gtest.h>

#include "shell/actions/combo_action.h"
#include "shell/app/run_loop.h"
#include "shell/controls/tests/recording_canvas.h"

namespace shell {
namespace {

using testing::RecordingCanvas;

// A colour source as a front end gives it: scheme colours 0..7 named by
// values 0x10001.., then the standard colours named by values 0x20000 +
// index; custom colours kept in a list.
class FakeSource final : public IPopupColorSource {
 public:
  std::vector<TColor> colors;
  std::vector<TColor> custom;
  bool fail = false;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetColorCount(LONG* count) override {
    if (fail) return E_FAIL;
    *count = static_cast<LONG>(colors.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetColor(LONG index, LONG* color) override {
    *color = index >= 0 && index < static_cast<LONG>(colors.size()) ? static_cast<LONG>(colors[index]) : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IndexOfValue(LONG value, LONG* index) override {
    *index = value >= 0x10000 && value < 0x10000 + static_cast<LONG>(colors.size()) ? value - 0x10000 : -1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetValue(LONG index, LONG* value) override {
    *value = 0x10000 + index;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCustomColorCount(LONG* count) override {
    *count = static_cast<LONG>(custom.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCustomColor(LONG index, LONG* color) override {
    *color = static_cast<LONG>(custom.at(index));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddCustomColor(LONG color) override {
    custom.push_back(static_cast<TColor>(color));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAutomaticColor(LONG kind, LONG* color) override {
    *color = kind == 2 ? 0x111111 : kind == 4 ? 0x444444 : kind == 8 ? 0x888888 : 0;
    return S_OK;
  }
  ULONG refs = 1;
};

class PopupColour : public ::testing::Test {
 protected:
  void SetUp() override {
    qmx::ActionsUnitStart(&m_idle, nullptr);
    SetStandardColorCount(40);
    for (int i = 0; i < 48; ++i) m_source.colors.push_back(0x010203u * static_cast<TColor>(i + 1));
  }
  void TearDown() override {
    SetPopupColorSource(nullptr);
    SetMoreColorRunner(nullptr);
    SetStandardColorCount(0);
    qmx::ActionsUnitEnd();
  }
  // The popup item on an action; counts executions and the value seen.
  void bind(TTBXPopupColor& item) {
    item.SetAction(&m_action);
    m_action.OnExecute = [this](qmx::QCustomAction&) {
      ++m_executed;
      m_executedValue = m_action.PopupValue();
    };
    item.Loaded();
  }
  IdleHandlerList m_idle;
  FakeSource m_source;
  qmx::QPopupAction m_action;
  int m_executed = 0;
  LONG m_executedValue = 0;
};

TEST_F(PopupColour, MainCellWithoutSourceIsAnExplicitColour) {
  TTBXPopupColor item;
  bind(item);
  TTBXColorPalette& main = item.MainPalette();
  const RECT cell = main.CellRect(5, 1);  // 0xFF0000, blue
  main.MouseUp(cell.left + 2, cell.top + 2);
  EXPECT_EQ(m_executed, 1);
  EXPECT_EQ(m_executedValue, ExplicitColorValue(0xFF0000));
  EXPECT_EQ(static_cast<uint32_t>(m_action.PopupValue()), 0xFFFF0000u);
  // Decoding that value selects the same cell.
  TTBXPopupColor other;
  other.SetPopupValue(m_action.PopupValue());
  EXPECT_EQ(other.Marks(), 8u | 16u);
  EXPECT_EQ(other.MainPalette().SelectedCell(), (TCell{5, 1}));
  EXPECT_EQ(other.Color(), 0xFF0000u);
}

TEST_F(PopupColour, NoColourChecksNoFillAndBarIsWhiteWithBlackOutline) {
  TTBXPopupColor item;
  bind(item);
  m_action.SetPopupValue(kNoColorValue);
  EXPECT_TRUE(item.NoFillItem().Checked);
  EXPECT_FALSE(item.AutomaticItem().Checked);
  EXPECT_EQ(item.Color(), clNone);
  TTBXPopupColorSubmenuItem button;
  button.SetAction(&m_action);
  EXPECT_EQ(button.Color(), 0xFFFFFFu);
  RecordingCanvas canvas;
  button.ColorBar(canvas, RECT{0, 0, 16, 16});
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].rect.top, 12);
  EXPECT_EQ(canvas.calls[0].color, 0xFFFFFFu);
  EXPECT_EQ(canvas.calls[1].color, clBlack);
  button.SetEnabled(false);
  canvas.calls.clear();
  button.ColorBar(canvas, RECT{0, 0, 16, 16});
  EXPECT_EQ(canvas.calls[0].color, 0xA3B1B4u);
  EXPECT_EQ(canvas.calls[1].color, 0xA3B1B4u);
}

TEST_F(PopupColour, AutomaticValueChecksAutomatic) {
  SetPopupColorSource(&m_source);
  struct Case {
    TAutomaticColorMap map;
    int autoScheme;
    LONG value;
    unsigned marks;
  } cases[] = {{acAutoLineColor, -1, 4, 2}, {acAutoFillColor, -1, 4, 0}, {acAutoTextColor, -1, 8, 2}};
  for (const Case& c : cases) {
    TTBXPopupColor item;
    item.SetPopupItems(item.PopupItems() | piAutomatic);
    item.SetAutomaticColorIndex(c.map);
    item.AutoColorScheme = c.autoScheme;
    item.Loaded();
    item.SetPopupValue(c.value);
    EXPECT_EQ(item.Marks(), c.marks) << c.map;
    EXPECT_EQ(item.AutomaticItem().Checked, c.marks == 2);
  }
  TTBXPopupColor item;
  item.SetPopupItems(piAutomatic);
  item.SetAutomaticColorIndex(acAutoLineColor);
  bind(item);
  EXPECT_EQ(item.AutomaticItem().Color, 0x444444u);
  item.ClickAutomatic();
  EXPECT_EQ(m_executedValue, 4);
  EXPECT_EQ(item.Color(), 0x444444u);
}

TEST_F(PopupColour, SplitListAndDecodingReferences) {
  SetPopupColorSource(&m_source);
  TTBXPopupColor item;
  item.SetPopupItems(piColorScheme | piColorPalette | piCustomColor);
  bind(item);
  EXPECT_EQ(item.SplitIndex(), -1);
  item.BeforePopup();
  EXPECT_EQ(item.SplitIndex(), 40);
  EXPECT_EQ(item.SchemeSet().RowCount(), 5);
  EXPECT_EQ(item.MainSet().RowCount(), 1);
  EXPECT_EQ(item.MainPalette().ColorSet(), &item.MainSet());
  // A list index equal to the split index: the first main cell.
  m_action.SetPopupValue(0x10000 + 40);
  EXPECT_EQ(item.Marks(), 8u);
  EXPECT_EQ(item.MainPalette().SelectedCell(), (TCell{0, 0}));
  EXPECT_EQ(item.Color(), m_source.colors[40]);
  // A scheme reference.
  m_action.SetPopupValue(0x10000 + 9);
  EXPECT_EQ(item.Marks(), 4u);
  EXPECT_EQ(item.SchemePalette().SelectedCell(), (TCell{1, 1}));
  EXPECT_EQ(item.MainPalette().SelectedCell(), (TCell{-1, 0}));
  // Main cell (2, 0) names list entry 42.
  const RECT cell = item.MainPalette().CellRect(2, 0);
  item.MainPalette().MouseUp(cell.left + 2, cell.top + 2);
  EXPECT_EQ(m_executedValue, 0x10000 + 42);
  EXPECT_EQ(item.MainPalette().SelectedCell(), (TCell{2, 0}));
  // Unknown reference: no marks.
  item.SetPopupValue(0x500);
  EXPECT_EQ(item.Marks(), 0u);
  // A failing source does not stop the popup.
  m_source.fail = true;
  EXPECT_NO_THROW(item.BeforePopup());
  m_source.fail = false;
}

TEST_F(PopupColour, MoreColorAddsACustomColourOrCancels) {
  SetPopupColorSource(&m_source);
  TTBXPopupColor item;
  item.SetPopupItems(piNone | piColorPalette | piCustomColor | piMoreColor);
  bind(item);
  m_action.SetPopupValue(ExplicitColorValue(0x0000FF));
  const LONG before = m_action.PopupValue();
  TColor offered = 0;
  SetMoreColorRunner([&](TColor& color) {
    offered = color;
    return false;
  });
  item.ClickMoreColor();
  EXPECT_EQ(offered, 0x0000FFu);
  EXPECT_EQ(m_executed, 0);
  EXPECT_EQ(m_action.PopupValue(), before);
  EXPECT_EQ(item.Marks(), 8u | 16u);
  EXPECT_FALSE(item.CustomPalette().Visible);
  item.MoreColorDialog = [](TColor& color) {
    color = 0x123456;
    return true;
  };
  item.ClickMoreColor();
  EXPECT_EQ(m_executed, 1);
  EXPECT_EQ(m_executedValue, ExplicitColorValue(0x123456));
  EXPECT_EQ(m_source.custom, (std::vector<TColor>{0x123456}));
  EXPECT_EQ(item.CustomSet().ColCount(), 1);
  EXPECT_TRUE(item.CustomPalette().Visible);
  item.BeforePopup();
  EXPECT_EQ(item.CustomPalette().SelectedCell(), (TCell{-1, 0}));
  item.SetPopupValue(ExplicitColorValue(0x123456));
  EXPECT_EQ(item.Marks(), 16u);
  EXPECT_EQ(item.CustomPalette().SelectedCell(), (TCell{0, 0}));
}

TEST_F(PopupColour, DisabledEntriesDoNothing) {
  TTBXPopupColor item;
  bind(item);
  m_action.SetPopupValue(ExplicitColorValue(0x00FF00));
  item.SetEnabled(false);
  EXPECT_FALSE(item.NoFillItem().Enabled);
  EXPECT_FALSE(item.MainPalette().Enabled());
  item.MoreColorDialog = [](TColor& color) {
    color = 1;
    return true;
  };
  item.ClickNoFill();
  item.ClickAutomatic();
  item.ClickMoreColor();
  const RECT cell = item.MainPalette().CellRect(0, 0);
  item.MainPalette().MouseUp(cell.left + 2, cell.top + 2);
  EXPECT_EQ(m_executed, 0);
  EXPECT_EQ(m_action.PopupValue(), ExplicitColorValue(0x00FF00));
}

TEST_F(PopupColour, EntriesFollowTheItemSets) {
  SetPopupColorSource(&m_source);
  TTBXPopupColor item;
  item.Loaded();
  EXPECT_TRUE(item.NoFillItem().Visible);
  EXPECT_FALSE(item.AutomaticItem().Visible);
  EXPECT_TRUE(item.MainPalette().Visible);
  EXPECT_TRUE(item.MoreColorItem().Visible);
  EXPECT_TRUE(item.Separator(0).Visible);
  EXPECT_FALSE(item.Separator(1).Visible);
  EXPECT_TRUE(item.Separator(3).Visible);
  item.SetSeparatorItems(siAutomatic);
  item.SetPopupItems(piAutomatic | piColorScheme);
  EXPECT_FALSE(item.NoFillItem().Visible);
  EXPECT_TRUE(item.SchemePalette().Visible);
  EXPECT_TRUE(item.Separator(1).Visible);
  EXPECT_FALSE(item.Separator(0).Visible);
  EXPECT_EQ(item.AutomaticItem().Color, 0x111111u);
  item.NoColorCaption = u"No Line";
  item.UpdateEntries();
  EXPECT_EQ(item.NoFillItem().Caption, u"No Line");
  EXPECT_EQ(item.MoreColorItem().Caption, u"More Color...");
}

TEST_F(PopupColour, SubmenuItemColourFromTheValue) {
  SetPopupColorSource(&m_source);
  struct Case {
    LONG value;
    TColor color;
  } cases[] = {{kNoColorValue, 0xFFFFFF}, {4, 0x444444}, {0x10003, 0x010203u * 4}, {ExplicitColorValue(0xABCDEF), 0xABCDEF}};
  for (const Case& c : cases) {
    TTBXPopupColorSubmenuItem button;
    button.SetPopupValue(c.value);
    EXPECT_EQ(button.Color(), c.color) << c.value;
  }
  TTBXPopupColorSubmenuItem button;
  button.SetAction(&m_action);
  button.SetPopupValue(0x10002);
  m_action.OnExecute = [this](qmx::QCustomAction&) { m_executedValue = m_action.PopupValue(); };
  button.Click();
  EXPECT_EQ(m_executedValue, 0x10002);
}

}  // namespace
}  // namespace shell
