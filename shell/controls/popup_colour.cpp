#include "shell/controls/popup_colour.h"

#include <cstdio>

#include "shell/actions/combo_action.h"

namespace shell {
namespace {

struct PopupColorState {
  IPopupColorSource* source = nullptr;
  int standardCount = 0;
  std::vector<TColor> listCache;
  std::vector<TColor> customCache;
  MoreColorRunner runner;
};

PopupColorState& state() {
  static PopupColorState s;
  return s;
}

void check(HRESULT hr) {
  if (FAILED(hr)) throw EPopupColorSourceError(hr);
}

// One of the source's operations with its out value, raising on failure.
LONG ask(auto operation, auto... arguments) {
  LONG out = 0;
  check((state().source->*operation)(arguments..., &out));
  return out;
}
LONG colorCount() { return ask(&IPopupColorSource::GetColorCount); }
TColor sourceColor(LONG index) { return static_cast<TColor>(ask(&IPopupColorSource::GetColor, index)); }
LONG indexOfValue(LONG value) { return ask(&IPopupColorSource::IndexOfValue, value); }
LONG valueOf(LONG index) { return ask(&IPopupColorSource::GetValue, index); }
LONG customCount() { return ask(&IPopupColorSource::GetCustomColorCount); }
TColor customColor(LONG index) { return static_cast<TColor>(ask(&IPopupColorSource::GetCustomColor, index)); }
TColor automaticColor(LONG kind) { return static_cast<TColor>(ask(&IPopupColorSource::GetAutomaticColor, kind)); }

int ceilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

std::string hexCode(HRESULT code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
  return text;
}

}  // namespace

EPopupColorSourceError::EPopupColorSourceError(HRESULT c)
    : std::runtime_error("the colour source failed: " + hexCode(c)), code(c) {}

void SetPopupColorSource(IPopupColorSource* source) {
  if (source) source->AddRef();
  if (state().source) state().source->Release();
  state().source = source;
  if (!source) {
    state().listCache.clear();
    state().customCache.clear();
  }
}

IPopupColorSource* PopupColorSource() { return state().source; }
void SetStandardColorCount(int count) { state().standardCount = count; }
int StandardColorCount() { return state().standardCount; }
void SetMoreColorRunner(MoreColorRunner runner) { state().runner = std::move(runner); }

// ---- TTBXPopupColor ----

TTBXPopupColor::TTBXPopupColor()
    : NoColorCaption(u"No Fill"), AutomaticCaption(u"Automatic"), MoreColorCaption(u"More Color...") {
  syncCaptions();
  for (auto& separator : m_separators) separator.Separator = true;
  m_schemeSet.OnGetColorInfo = [](int col, int row, TColor& color, std::u16string&) {
    const size_t index = static_cast<size_t>(col + 8 * row);
    if (index < state().listCache.size()) color = state().listCache[index];
  };
  m_mainSet.OnGetColorInfo = [this](int col, int row, TColor& color, std::u16string&) {
    if (m_splitIndex == -1) return;
    const size_t index = static_cast<size_t>(col + 8 * row + m_splitIndex);
    if (index < state().listCache.size()) color = state().listCache[index];
  };
  m_customSet.OnGetColorInfo = [](int col, int row, TColor& color, std::u16string&) {
    const size_t index = static_cast<size_t>(col + 8 * row);
    if (index < state().customCache.size()) color = state().customCache[index];
  };
  m_schemePalette.SetColorSet(&m_schemeSet);
  m_customPalette.SetColorSet(&m_customSet);
  // The palettes leave the choice to the item: the cell click is vetoed
  // and handled here.
  m_schemePalette.OnCellClick = [this](int& col, int& row, bool& allow) {
    allow = false;
    ClickSchemeCell(col, row);
  };
  m_mainPalette.OnCellClick = [this](int& col, int& row, bool& allow) {
    allow = false;
    ClickMainCell(col, row);
  };
  m_customPalette.OnCellClick = [this](int& col, int& row, bool& allow) {
    allow = false;
    ClickCustomCell(col, row);
  };
}

TTBXPopupColor::~TTBXPopupColor() = default;

void TTBXPopupColor::syncCaptions() {
  m_noFill.Caption = NoColorCaption;
  m_automatic.Caption = AutomaticCaption;
  m_moreColor.Caption = MoreColorCaption;
}

void TTBXPopupColor::SetPopupItems(unsigned value) {
  if (value == m_popupItems) return;
  m_popupItems = value;
  UpdateEntries();
}

void TTBXPopupColor::SetSeparatorItems(unsigned value) {
  if (value == m_separatorItems) return;
  m_separatorItems = value;
  UpdateEntries();
}

void TTBXPopupColor::SetAutomaticColorIndex(TAutomaticColorMap value) { m_automaticIndex = value; }

void TTBXPopupColor::SetColorPaletteColorSet(TTBXCustomColorSet* set) {
  m_paletteSet = set;
  if (m_splitIndex == -1) m_mainPalette.SetColorSet(set);
}

void TTBXPopupColor::SetColor(TColor value) {
  m_color = value;
  if (auto* popup = dynamic_cast<qmx::QCustomPopupAction*>(Action())) popup->SetPopupValue(m_popupValue);
  invalidate();
}

void TTBXPopupColor::SetPopupValue(LONG value) {
  m_popupValue = value;
  SetMarks(DecodePopupValue(value));
}

void TTBXPopupColor::ActionChange(bool checkDefaults) {
  auto* popup = dynamic_cast<qmx::QCustomPopupAction*>(Action());
  if (popup && !checkDefaults) SetPopupValue(popup->PopupValue());
}

TColor TTBXPopupColor::listColor(int index) const { return sourceColor(index); }

unsigned TTBXPopupColor::DecodePopupValue(LONG value) {
  // Colours are stored directly: decoding never writes the action's value
  // (invariant 3).
  if (static_cast<uint32_t>(value) >= 0x01000000u) {
    m_color = static_cast<TColor>(value) & 0xFFFFFF;
    return m_splitIndex == -1 ? 8 | 16 : 16;
  }
  if (value == kNoColorValue) {
    m_color = clNone;
    return 1;
  }
  if (!state().source) return 0;
  m_listIndex = indexOfValue(value);
  if (AutoColorScheme == -1 && value == AutomaticValue()) {
    m_color = m_automatic.Color;
    return 2;
  }
  if (m_listIndex == -1) return 0;
  m_color = listColor(m_listIndex);
  if (m_splitIndex != -1 && m_listIndex >= m_splitIndex) {
    m_listIndex -= m_splitIndex;
    return 8;
  }
  return AutoColorScheme == m_listIndex ? 6 : 4;
}

void TTBXPopupColor::SetMarks(unsigned marks) {
  m_marks = marks;
  m_noFill.Checked = marks & 1;
  m_automatic.Checked = marks & 2;
  for (TTBXColorPalette* palette : {&m_schemePalette, &m_mainPalette, &m_customPalette})
    palette->SetSelectedCell(-1, 0);
  auto selectIndex = [this](TTBXColorPalette& palette) {
    const int cols = palette.ColCount();
    if (m_listIndex >= 0) palette.SetSelectedCell(m_listIndex % cols, m_listIndex / cols);
  };
  if (marks & 4) selectIndex(m_schemePalette);
  if (marks & 8) {
    if (m_splitIndex == -1) {
      m_mainPalette.SetColor(m_color);
    } else {
      selectIndex(m_mainPalette);
    }
  }
  if (marks & 16) m_customPalette.SetColor(m_color);
  UpdateEntries();
}

void TTBXPopupColor::UpdateEntries() {
  IPopupColorSource* source = state().source;
  syncCaptions();
  m_noFill.Visible = m_popupItems & piNone;
  m_automatic.Visible = m_popupItems & piAutomatic;
  if (m_automatic.Visible && source) m_automatic.Color = automaticColor(AutomaticValue());
  m_schemePalette.Visible = m_popupItems & piColorScheme;
  m_mainPalette.Visible = m_popupItems & piColorPalette;
  m_customPalette.Visible = source && (m_popupItems & piCustomColor) && customCount() > 0;
  m_moreColor.Visible = m_popupItems & piMoreColor;
  const unsigned separatorBits[5] = {siNone, siAutomatic, siColorScheme, siColorPalette, siCustomColor};
  for (int i = 0; i < 5; ++i) m_separators[i].Visible = m_separatorItems & separatorBits[i];
}

void TTBXPopupColor::SplitColorList(int n) {
  m_splitIndex = n;
  if (!state().source || n == -1) return;
  const int count = colorCount();
  if (count <= n) return;
  m_schemeSet.SetCounts(8, ceilDiv(n, 8));
  m_mainSet.SetCounts(8, ceilDiv(count - n, 8));
  m_mainPalette.SetColorSet(&m_mainSet);
}

void TTBXPopupColor::BeforePopup() {
  try {
    SplitColorList(StandardColorCount());
    if (!state().source) return;
    std::vector<TColor> list, custom;
    for (LONG i = 0, n = colorCount(); i < n; ++i) list.push_back(sourceColor(i));
    for (LONG i = 0, n = customCount(); i < n; ++i) custom.push_back(customColor(i));
    state().listCache = std::move(list);
    state().customCache = std::move(custom);
    m_customSet.SetCounts(8, std::max(1, ceilDiv(static_cast<int>(state().customCache.size()), 8)));
  } catch (const std::exception&) {
    // A failing source leaves the caches as they were.
  }
}

void TTBXPopupColor::Loaded() {
  m_loaded = true;
  UpdateEntries();
}

void TTBXPopupColor::SetEnabled(bool value) {
  TPaletteItemBase::SetEnabled(value);
  m_noFill.Enabled = m_automatic.Enabled = m_moreColor.Enabled = value;
  for (auto& separator : m_separators) separator.Enabled = value;
  m_schemePalette.SetEnabled(value);
  m_mainPalette.SetEnabled(value);
  m_customPalette.SetEnabled(value);
}

void TTBXPopupColor::choose(LONG value, TColor color, unsigned marks) {
  m_popupValue = value;
  m_color = color;
  SetMarks(marks);
  SetColor(color);
  Click();
}

void TTBXPopupColor::ClickNoFill() {
  if (!Enabled()) return;
  choose(kNoColorValue, clNone, 1);
}

void TTBXPopupColor::ClickAutomatic() {
  if (!Enabled()) return;
  choose(AutomaticValue(), m_automatic.Color, AutoColorScheme != -1 ? 6 : 2);
}

void TTBXPopupColor::ClickSchemeCell(int col, int row) {
  if (!Enabled()) return;
  const TColor color = m_schemePalette.GetCellColor(col, row);
  const LONG value = state().source ? valueOf(8 * row + col) : m_popupValue;
  m_listIndex = 8 * row + col;
  choose(value, color, col == AutoColorScheme ? 6 : 4);
}

void TTBXPopupColor::ClickMainCell(int col, int row) {
  if (!Enabled()) return;
  const TColor color = m_mainPalette.GetCellColor(col, row);
  const LONG value =
      state().source && m_splitIndex != -1 ? valueOf(8 * row + m_splitIndex + col) : ExplicitColorValue(color);
  m_listIndex = col + row * m_mainPalette.ColCount();
  choose(value, color, 8);
}

void TTBXPopupColor::ClickCustomCell(int col, int row) {
  if (!Enabled()) return;
  const TColor color = m_customPalette.GetCellColor(col, row);
  choose(ExplicitColorValue(color), color, 16);
}

void TTBXPopupColor::ClickMoreColor() {
  if (!Enabled()) return;
  const MoreColorRunner& runner = MoreColorDialog ? MoreColorDialog : state().runner;
  TColor color = m_color;
  if (!runner || !runner(color)) return;
  if (state().source && (m_popupItems & piCustomColor)) {
    check(state().source->AddCustomColor(static_cast<LONG>(color)));
    m_customSet.SetColCount(customCount());
  }
  choose(ExplicitColorValue(color), color, 16);
}

// ---- TTBXPopupColorSubmenuItem ----

void TTBXPopupColorSubmenuItem::SetColor(TColor value) {
  m_color = value;
  invalidate();
}

void TTBXPopupColorSubmenuItem::SetPopupValue(LONG value) {
  m_popupValue = value;
  const uint32_t v = static_cast<uint32_t>(value);
  if (v == kNoColorValue) {
    m_color = 0xFFFFFF;
  } else if (state().source && v < 0x10000) {
    m_color = automaticColor(value);
  } else if (state().source && v < 0x01000000) {
    m_color = sourceColor(indexOfValue(value));
  } else {
    m_color = v & 0xFFFFFF;
  }
  invalidate();
}

void TTBXPopupColorSubmenuItem::ActionChange(bool checkDefaults) {
  auto* popup = dynamic_cast<qmx::QCustomPopupAction*>(Action());
  if (popup && !checkDefaults) SetPopupValue(popup->PopupValue());
}

void TTBXPopupColorSubmenuItem::Click() {
  if (auto* popup = dynamic_cast<qmx::QCustomPopupAction*>(Action())) popup->SetPopupValue(m_popupValue);
  TPaletteItemBase::Click();
}

void TTBXPopupColorSubmenuItem::ColorBar(ControlCanvas& canvas, const RECT& imageRect) {
  const RECT bar{imageRect.left, imageRect.bottom - 4, imageRect.right, imageRect.bottom};
  TColor brush = m_color, pen = m_popupValue == kNoColorValue ? clBlack : m_color;
  if (!Enabled()) brush = pen = 0xA3B1B4;
  canvas.fillRect(bar, brush);
  canvas.frameRect(bar, pen, 1);
}

}  // namespace shell
