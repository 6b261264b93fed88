#include "shell/controls/tool_palettes.h"

#include <algorithm>

#include "shell/actions/combo_action.h"

namespace shell {
namespace {

struct DefaultColor {
  TColor color;
  const char16_t* name;
};

constexpr DefaultColor kDefaultColors[5][8] = {
    {{0x000000, u"黑色"}, {0x003399, u"褐色"}, {0x003333, u"橄榄绿"}, {0x003300, u"深绿"},
     {0x663300, u"深青"}, {0x800000, u"深蓝"}, {0x993333, u"靛蓝"}, {0x333333, u"灰色-80%"}},
    {{0x000080, u"深红"}, {0x0066FF, u"橙色"}, {0x008080, u"深黄"}, {0x008000, u"绿色"},
     {0x808000, u"青色"}, {0xFF0000, u"蓝色"}, {0x996666, u"篮-灰"}, {0x808080, u"灰色-50%"}},
    {{0x0000FF, u"红色"}, {0x0099FF, u"浅橙色"}, {0x00CC99, u"酸橙色"}, {0x669933, u"海绿"},
     {0xCCCC33, u"水绿色"}, {0xFF6633, u"浅蓝"}, {0x800080, u"紫罗兰"}, {0x9C9A9C, u"灰色-40%"}},
    {{0xFF00FF, u"粉红"}, {0x00CCFF, u"金色"}, {0x00FFFF, u"黄色"}, {0x00FF00, u"鲜绿"},
     {0xFFFF00, u"青绿"}, {0xFFCC00, u"天蓝"}, {0x663399, u"梅红"}, {0xC0C0C0, u"灰色-25%"}},
    {{0xCC99FF, u"玫瑰红"}, {0x99CCFF, u"茶色"}, {0x99FFFF, u"浅黄"}, {0xCCFFCC, u"浅绿"},
     {0xFFFFCC, u"浅青绿"}, {0xFFCC99, u"淡蓝"}, {0xFF99CC, u"浅紫"}, {0xFFFFFF, u"白色"}},
};

DefaultColorProvider& provider() {
  static DefaultColorProvider value = &BuiltInDefaultColor;
  return value;
}

// Colours compared as the palettes compare them: system colours resolved,
// clNone as it is.
TColor comparable(TColor c) { return c == clNone ? c : ColorToRGB(c) & 0xFFFFFF; }

}  // namespace

// ---- action link ----

bool TTBXCustomToolPaletteActionLink::IsPopupValueLinked() const {
  auto* popup = dynamic_cast<qmx::QCustomPopupAction*>(Action());
  return popup && m_get && m_get() == popup->PopupValue();
}

void TTBXCustomToolPaletteActionLink::SetPopupValue(LONG value) {
  if (IsPopupValueLinked() && m_set) m_set(value);
}

// ---- item base ----

TPaletteItemBase::~TPaletteItemBase() = default;

void TPaletteItemBase::SetEnabled(bool value) {
  if (value == m_enabled) return;
  m_enabled = value;
  invalidate();
}

void TPaletteItemBase::SetAction(qmx::QCustomAction* action) {
  if (action == m_action) return;
  m_link.reset();
  m_action = action;
  if (action) {
    m_link = std::make_unique<TTBXCustomToolPaletteActionLink>(
        action, [this] { return linkValue(); }, [this](LONG v) { setLinkValue(v); });
    ActionChange(false);
  }
}

void TPaletteItemBase::Click() {
  if (OnClick) OnClick();
  if (m_action && m_link && m_link->Action()) m_action->Execute();
}

void TPaletteItemBase::invalidate() {
  ++m_invalidations;
  if (OnInvalidate) OnInvalidate();
}

// ---- TTBXCustomToolPalette ----

TTBXCustomToolPalette::TTBXCustomToolPalette() = default;
TTBXCustomToolPalette::~TTBXCustomToolPalette() = default;

void TTBXCustomToolPalette::SetColCount(int value) {
  value = std::clamp(value, 1, 100);
  if (value == m_colCount) return;
  m_colCount = value;
  if (m_selected.col >= m_colCount) m_selected = TCell{};
  invalidate();
}

void TTBXCustomToolPalette::SetRowCount(int value) {
  value = std::clamp(value, 1, 100);
  if (value == m_rowCount) return;
  m_rowCount = value;
  if (m_selected.row >= m_rowCount) m_selected = TCell{};
  invalidate();
}

void TTBXCustomToolPalette::SetPaletteOptions(unsigned value) {
  if (value == m_options) return;
  m_options = value;
  invalidate();
}

void TTBXCustomToolPalette::SetSelectedCell(int col, int row) {
  // Outside the counts means none (invariant 1).
  if (col < 0 || col >= m_colCount || row < 0 || row >= m_rowCount) {
    col = -1;
    row = 0;
  }
  if (m_selected == TCell{col, row}) return;
  m_selected = TCell{col, row};
  invalidate();
  DoChange();
}

void TTBXCustomToolPalette::DoCalcImageSize(int& width, int& height) {
  if (OnCalcImageSize) OnCalcImageSize(width, height);
}

bool TTBXCustomToolPalette::DoCellClick(int& col, int& row) {
  bool allow = true;
  if (OnCellClick) OnCellClick(col, row, allow);
  return allow;
}

void TTBXCustomToolPalette::DoChange() {
  if (OnChange) OnChange();
}

void TTBXCustomToolPalette::DoDrawCellImage(ControlCanvas& canvas, const RECT& rect, int col, int row,
                                            bool selected, bool hot) {
  if (OnDrawCellImage) OnDrawCellImage(canvas, rect, col, row, selected, hot, Enabled());
}

bool TTBXCustomToolPalette::DoGetCellVisible(int col, int row) {
  bool visible = true;
  if (OnGetCellVisible) OnGetCellVisible(col, row, visible);
  return visible;
}

std::u16string TTBXCustomToolPalette::DoGetHint(int col, int row) {
  std::u16string hint;
  if (OnGetCellHint) OnGetCellHint(col, row, hint);
  return hint;
}

void TTBXCustomToolPalette::HandleClickCell(int col, int row) {
  if (!DoCellClick(col, row) || (m_options & tpoNoAutoSelect)) return;
  if (ActionLink() && ActionLink()->IsPopupValueLinked()) {
    // The action hands the value back to every linked client.
    static_cast<qmx::QCustomPopupAction*>(Action())->SetPopupValue(GetCellToolValue(col, row));
  } else {
    SetSelectedCell(col, row);
  }
}

void TTBXCustomToolPalette::ActionChange(bool checkDefaults) {
  auto* popup = dynamic_cast<qmx::QCustomPopupAction*>(Action());
  if (!popup) return;
  if (!checkDefaults || GetToolValue() == DefaultToolValue()) SetToolValue(popup->PopupValue());
}

SIZE TTBXCustomToolPalette::ImageSize() {
  int w = HasImages ? ImageWidth : 16, h = HasImages ? ImageHeight : 16;
  DoCalcImageSize(w, h);
  return SIZE{w, h};
}

SIZE TTBXCustomToolPalette::CellSize() {
  const SIZE image = ImageSize();
  return SIZE{image.cx + cellSpaceX(), image.cy + cellSpaceY()};
}

SIZE TTBXCustomToolPalette::ViewerSize(int popupMargin) {
  const SIZE cell = CellSize();
  return SIZE{std::max(8, m_colCount * cell.cx + popupMargin), std::max(8, m_rowCount * cell.cy)};
}

RECT TTBXCustomToolPalette::CellRect(int col, int row) {
  const SIZE cell = CellSize();
  return RECT{col * cell.cx, row * cell.cy, (col + 1) * cell.cx, (row + 1) * cell.cy};
}

bool TTBXCustomToolPalette::CellVisible(int col, int row) {
  if (col < 0 || col >= m_colCount || row < 0 || row >= m_rowCount) return false;
  if (!(m_options & tpoCustomImages) && HasImages && col + row * m_colCount >= ImageCount) return false;
  return DoGetCellVisible(col, row);
}

bool TTBXCustomToolPalette::CellAt(int x, int y, TCell& cell) {
  const SIZE size = CellSize();
  if (x < 0 || y < 0 || size.cx <= 0 || size.cy <= 0) return false;
  cell = TCell{x / size.cx, y / size.cy};
  return CellVisible(cell.col, cell.row);
}

void TTBXCustomToolPalette::Paint(ControlCanvas& canvas) {
  const SIZE image = ImageSize();
  for (int row = 0; row < m_rowCount; ++row) {
    for (int col = 0; col < m_colCount; ++col) {
      if (!CellVisible(col, row)) continue;
      const RECT cell = CellRect(col, row);
      const bool selected = m_selected == TCell{col, row};
      const bool hot = m_hot == TCell{col, row};
      // The item background of the pack's theme.
      if (selected) canvas.fillRect(cell, clBtnHighlight);
      if (selected || (hot && Enabled())) canvas.frameRect(cell, clHighlight, 1);
      const int left = cell.left + (cell.right - cell.left - image.cx) / 2;
      const int top = cell.top + (cell.bottom - cell.top - image.cy) / 2;
      const RECT imageRect{left, top, left + image.cx, top + image.cy};
      if (!(m_options & tpoCustomImages) && DrawImage) DrawImage(canvas, imageRect, col + row * m_colCount, Enabled());
      DoDrawCellImage(canvas, imageRect, col, row, selected, hot);
    }
  }
}

void TTBXCustomToolPalette::MouseMove(int x, int y) {
  TCell cell;
  const TCell hot = CellAt(x, y, cell) ? cell : TCell{-1, -1};
  if (hot == m_hot) return;
  m_hot = hot;
  invalidate();
}

void TTBXCustomToolPalette::MouseUp(int x, int y) {
  TCell cell;
  if (!CellAt(x, y, cell)) return;
  HandleClickCell(cell.col, cell.row);
  Click();
}

void TTBXCustomToolPalette::Enter(bool fromBelow) {
  if (!fromBelow) {
    m_hot = TCell{0, 0};
  } else {
    m_hot = TCell{-1, -1};
    const int row = m_rowCount - 1;
    for (int col = m_colCount - 1; col >= 0; --col) {
      if (CellVisible(col, row)) {
        m_hot = TCell{col, row};
        break;
      }
    }
  }
  invalidate();
}

bool TTBXCustomToolPalette::moveHot(int col, int row) {
  if (!CellVisible(col, row)) return false;
  m_hot = TCell{col, row};
  invalidate();
  return true;
}

bool TTBXCustomToolPalette::KeyDown(PaletteKey key) {
  const int c = m_hot.col, r = m_hot.row;
  switch (key) {
    case PaletteKey::Enter:
      if (!CellVisible(c, r)) return false;
      HandleClickCell(c, r);
      Click();
      return true;
    case PaletteKey::PageUp: return moveHot(c, 0);
    case PaletteKey::PageDown: return moveHot(c, m_rowCount - 1);
    case PaletteKey::Home: return moveHot(0, r);
    case PaletteKey::End: return moveHot(m_colCount - 1, r);
    case PaletteKey::Left: return c > 0 ? moveHot(c - 1, r) : moveHot(m_colCount - 1, r - 1);
    case PaletteKey::Right: return c < m_colCount - 1 ? moveHot(c + 1, r) : moveHot(0, r + 1);
    case PaletteKey::Up: return moveHot(c, r - 1);
    case PaletteKey::Down: return moveHot(c, r + 1);
  }
  return false;
}

std::u16string TTBXCustomToolPalette::HintAt(int x, int y) {
  TCell cell;
  return CellAt(x, y, cell) ? DoGetHint(cell.col, cell.row) : std::u16string();
}

// ---- TTBXToolPalette ----

void TTBXToolPalette::SetToolValue(LONG value) {
  m_toolValue = value;
  // Truncating division: -1 gives (-1, 0), no cell.
  SetSelectedCell(value % ColCount(), value / ColCount());
}

LONG TTBXToolPalette::GetCellToolValue(int col, int row) const {
  LONG value = col + row * ColCount();
  if (m_onGetCellToolValue) m_onGetCellToolValue(col, row, value);
  return value;
}

void TTBXToolPalette::SetOnGetCellToolValue(std::function<void(int, int, LONG&)> handler) {
  m_onGetCellToolValue = std::move(handler);
  SetToolValue(m_toolValue);
}

// ---- colour sets ----

TTBXCustomColorSet::~TTBXCustomColorSet() {
  // The palettes revert to the default set (invariant 2).
  const std::vector<TTBXColorPalette*> palettes = m_palettes;
  for (TTBXColorPalette* palette : palettes) palette->SetColorSet(nullptr);
}

void TTBXCustomColorSet::SetCounts(int cols, int rows) {
  m_colCount = cols;
  m_rowCount = rows;
  for (TTBXColorPalette* palette : m_palettes) palette->takeCounts();
}

void TTBXCustomColorSet::GetColorInfo(int col, int row, TColor& color, std::u16string& name) {
  color = clNone;
  name.clear();
  if (OnGetColorInfo) OnGetColorInfo(col, row, color, name);
}

TColor TTBXCustomColorSet::GetColor(int col, int row) {
  TColor color = clNone;
  std::u16string name;
  GetColorInfo(col, row, color, name);
  return color;
}

std::u16string TTBXCustomColorSet::ColorToString(TColor color) {
  if (color == clNone) return u"None";
  const TColor rgb = ColorToRGB(color) & 0xFFFFFF;
  for (int row = 0; row < m_rowCount; ++row) {
    for (int col = 0; col < m_colCount; ++col) {
      TColor cell = clNone;
      std::u16string name;
      GetColorInfo(col, row, cell, name);
      if (cell == clNone || (cell & 0xFFFFFF) != rgb) continue;
      if (!name.empty()) return name;
      row = m_rowCount;
      break;
    }
  }
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string text = u"#";
  for (int shift : {4, 0, 12, 8, 20, 16}) text += kHex[(rgb >> shift) & 0xF];
  return text;
}

void BuiltInDefaultColor(int col, int row, TColor& color, std::u16string& name) {
  if (col < 0 || col >= 8 || row < 0 || row >= 5) return;
  color = kDefaultColors[row][col].color;
  name = kDefaultColors[row][col].name;
}

void SetDefaultColorProvider(DefaultColorProvider value) {
  provider() = value ? std::move(value) : DefaultColorProvider(&BuiltInDefaultColor);
}

void TTBXDefaultColorSet::GetColorInfo(int col, int row, TColor& color, std::u16string& name) {
  color = clNone;
  name.clear();
  provider()(col, row, color, name);
  if (OnGetColorInfo) OnGetColorInfo(col, row, color, name);
}

TTBXDefaultColorSet& DefaultColorSet() {
  static TTBXDefaultColorSet set;
  return set;
}

// ---- TTBXColorPalette ----

TTBXColorPalette::TTBXColorPalette() {
  SetPaletteOptions(tpoCustomImages);
  takeCounts();
}

TTBXColorPalette::~TTBXColorPalette() {
  if (m_colorSet) std::erase(m_colorSet->m_palettes, this);
}

TTBXCustomColorSet& TTBXColorPalette::set() const {
  return m_colorSet ? *m_colorSet : static_cast<TTBXCustomColorSet&>(DefaultColorSet());
}

void TTBXColorPalette::takeCounts() {
  SetColCount(set().ColCount());
  SetRowCount(set().RowCount());
  invalidate();
}

void TTBXColorPalette::SetColorSet(TTBXCustomColorSet* value) {
  if (value == m_colorSet) return;
  if (m_colorSet) std::erase(m_colorSet->m_palettes, this);
  m_colorSet = value;
  if (value) value->m_palettes.push_back(this);
  takeCounts();
}

TColor TTBXColorPalette::GetCellColor(int col, int row) { return set().GetColor(col, row); }

LONG TTBXColorPalette::GetCellToolValue(int col, int row) const {
  return static_cast<LONG>(set().GetColor(col, row));
}

void TTBXColorPalette::SetColor(TColor value) {
  m_color = value;
  const TColor wanted = comparable(value);
  for (int row = 0; row < RowCount(); ++row) {
    for (int col = 0; col < ColCount(); ++col) {
      if (comparable(GetCellColor(col, row)) == wanted) {
        SetSelectedCell(col, row);
        return;
      }
    }
  }
  SetSelectedCell(-1, 0);
}

void TTBXColorPalette::DoCalcImageSize(int& width, int& height) {
  width = 12;
  height = 12;
}

void TTBXColorPalette::DoChange() {
  if (SelectedCell().col >= 0) m_color = GetCellColor(SelectedCell().col, SelectedCell().row);
  TTBXCustomToolPalette::DoChange();
}

void TTBXColorPalette::DoDrawCellImage(ControlCanvas& canvas, const RECT& rect, int col, int row, bool selected,
                                       bool hot) {
  canvas.frameRect(rect, clBtnShadow, 1);
  if (Enabled()) canvas.fillRect(Inflated(rect, -1), GetCellColor(col, row));
  TTBXCustomToolPalette::DoDrawCellImage(canvas, rect, col, row, selected, hot);
}

bool TTBXColorPalette::DoGetCellVisible(int col, int row) {
  return GetCellColor(col, row) != clNone && TTBXCustomToolPalette::DoGetCellVisible(col, row);
}

std::u16string TTBXColorPalette::DoGetHint(int col, int row) {
  TColor color = clNone;
  std::u16string name;
  set().GetColorInfo(col, row, color, name);
  return name;
}

}  // namespace shell
