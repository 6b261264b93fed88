#include "shell/controls/virtual_grid.h"

#include <algorithm>

namespace shell {

namespace {

bool contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

TCustomVirtualGrid::TCustomVirtualGrid() { Relayout(); }

void TCustomVirtualGrid::SetClientSize(int width, int height) {
  m_width = std::max(0, width);
  m_height = std::max(0, height);
  Relayout();
}

void TCustomVirtualGrid::SetLayoutStyle(TVGLayoutStyle style) {
  if (style == m_layout) return;
  m_layout = style;
  Relayout();
}

#define GRID_RELAYOUT_SETTER(name, member) \
  void TCustomVirtualGrid::name(int value) {  \
    if (value == member) return;            \
    member = value;                         \
    Relayout();                             \
  }
GRID_RELAYOUT_SETTER(SetBorderSize, m_borderSize)
GRID_RELAYOUT_SETTER(SetCaptionHeight, m_captionHeight)
GRID_RELAYOUT_SETTER(SetSepLineWidth, m_sepLineWidth)
#undef GRID_RELAYOUT_SETTER

void TCustomVirtualGrid::SetItemWidth(int value) {
  if (value == m_itemWidth) return;
  m_itemWidth = value;
  if (value < m_minItemWidth) m_minItemWidth = value;
  Relayout();
}

void TCustomVirtualGrid::SetMinItemWidth(int value) {
  if (value == m_minItemWidth) return;
  m_minItemWidth = value;
  if (value > m_itemWidth) m_itemWidth = value;
  Relayout();
}

void TCustomVirtualGrid::SetItemHeight(int value) {
  if (value == m_itemHeight) return;
  m_itemHeight = value;
  if (value < m_minItemHeight) m_minItemHeight = value;
  Relayout();
}

void TCustomVirtualGrid::SetMinItemHeight(int value) {
  if (value == m_minItemHeight) return;
  m_minItemHeight = value;
  if (value > m_itemHeight) m_itemHeight = value;
  Relayout();
}

void TCustomVirtualGrid::SetSimpleColumn(bool value) {
  if (value == m_simpleColumn) return;
  m_simpleColumn = value;
  Relayout();
}

void TCustomVirtualGrid::SetMultiSelect(bool value) {
  m_multiSelect = value;
  if (!value) {
    m_selection.clear();
    repaint();
  }
}

int TCustomVirtualGrid::captionHeightOf(int group) const {
  int height = m_captionHeight;
  if (OnGetCaptionHeight) OnGetCaptionHeight(group, height);
  return height;
}

int TCustomVirtualGrid::GetVisibleItemCount(int group) const {
  const TVirtualGridGroup& g = m_groups[static_cast<size_t>(group)];
  if (g.ItemCount <= 0) return 0;
  int visible = g.ItemCount;
  if (OnGetItemVisible) {
    visible = 0;
    for (int i = 0; i < g.ItemCount; ++i) {
      bool shown = true;
      OnGetItemVisible(group, i, shown);
      visible += shown ? 1 : 0;
    }
  }
  return visible > 0 && g.Collapse ? -1 : visible;
}

bool TCustomVirtualGrid::IsValidPosition(int group, int item) const {
  if (group < 0 || group >= static_cast<int>(m_groups.size())) return false;
  return item >= -1 && item < GetVisibleItemCount(group);
}

int TCustomVirtualGrid::availAcross() const {
  return (m_layout == vglsVertical ? m_width : m_height) - 2 * m_borderSize;
}

int TCustomVirtualGrid::viewExtent() const {
  return (m_layout == vglsVertical ? m_height : m_width) - m_borderSize;
}

void TCustomVirtualGrid::Relayout() {
  if (m_groups.empty()) {
    repaint();
    return;
  }
  const int availW = m_width - 2 * m_borderSize, availH = m_height - 2 * m_borderSize;
  m_perLine = 1;
  if (m_simpleColumn || (availW < m_itemWidth && m_minItemWidth < availW)) {
    m_cellWidth = availW;
  } else if (availW < m_itemWidth) {
    m_cellWidth = m_minItemWidth;
  } else if (m_layout == vglsHorizontal) {
    m_cellWidth = m_itemWidth;
  } else {
    m_perLine = std::max(1, availW / (m_itemWidth + m_sepLineWidth));
    m_cellWidth = m_perLine == 1 ? availW : availW / m_perLine - m_sepLineWidth;
  }
  if (availH < m_itemHeight) {
    m_cellHeight = availH < m_minItemHeight ? m_minItemHeight : availH;
  } else if (m_layout == vglsVertical) {
    m_cellHeight = m_itemHeight;
  } else {
    m_perLine = std::max(1, availH / (m_itemHeight + m_sepLineWidth));
    m_cellHeight = m_perLine == 1 ? availH : availH / m_perLine - m_sepLineWidth;
  }
  m_totalLines = 0;
  for (int g = 0; g < static_cast<int>(m_groups.size()); ++g) {
    int n = GetVisibleItemCount(g);
    if (n == 0) continue;
    m_totalLines += 1 + linesOf(n);
  }
  TVGControlScrollBar& bar = LayoutBar();
  bar.Range = std::max(0, (m_totalLines - linesFitAtEnd()) * bar.Increment);
  if (bar.Position > bar.Range) bar.Position = bar.Range;
  updateViewRange();
  repaint();
}

int TCustomVirtualGrid::linesFitAtEnd() const {
  const int view = viewExtent(), thickness = std::max(1, lineThickness());
  int extent = 0, count = 0;
  for (int g = static_cast<int>(m_groups.size()) - 1; g >= 0; --g) {
    int n = GetVisibleItemCount(g);
    if (n == 0) continue;
    int m = linesOf(n);
    if (extent + m * thickness > view) return count + (view - extent) / thickness;
    extent += m * thickness;
    count += m;
    int caption = captionHeightOf(g);
    if (extent + caption > view) break;
    extent += caption;
    count += 1;
  }
  return count;
}

int TCustomVirtualGrid::FirstLineInView() const {
  const TVGControlScrollBar& bar = m_layout == vglsVertical ? m_vert : m_horz;
  return bar.Position / std::max(1, bar.Increment);
}

RECT TCustomVirtualGrid::makeRect(int along, int alongEndValue, int across, int acrossEndValue) const {
  if (m_layout == vglsVertical) return RECT{across, along, acrossEndValue, alongEndValue};
  return RECT{along, across, alongEndValue, acrossEndValue};
}

bool TCustomVirtualGrid::captionAt(int group, int along, TVEInfo& info) const {
  info.Kind = 0;
  info.GroupIndex = group;
  info.ItemIndex = -1;
  info.Rect = makeRect(along, along + captionHeightOf(group), m_borderSize, m_borderSize + availAcross());
  return true;
}

bool TCustomVirtualGrid::nextNonEmptyCaption(int fromGroup, int along, TVEInfo& info) const {
  // Empty groups take no line: the walk passes them.
  for (int g = fromGroup; g < static_cast<int>(m_groups.size()); ++g)
    if (GetVisibleItemCount(g) != 0) return captionAt(g, along, info);
  return false;
}

void TCustomVirtualGrid::itemAt(int group, int item, int along, int across, bool startsLine, TVEInfo& info) const {
  int thickness = lineThickness();
  int cellAcross = m_layout == vglsVertical ? m_cellWidth : m_cellHeight;
  info.Kind = 1;
  info.GroupIndex = group;
  info.ItemIndex = item;
  int extent = startsLine ? cellAcross : cellAcross + m_sepLineWidth;
  info.Rect = makeRect(along, along + thickness, across, across + extent);
}

bool TCustomVirtualGrid::outside(const TVEInfo& info) const {
  return !(info.Rect.left >= 0 && info.Rect.left < m_width && info.Rect.top >= 0 && info.Rect.top < m_height);
}

bool TCustomVirtualGrid::FirstElement(TVEInfo& info) const {
  info = TVEInfo{};
  const int first = FirstLineInView();
  int lines = 0;
  for (int g = 0; g < static_cast<int>(m_groups.size()); ++g) {
    int n = GetVisibleItemCount(g);
    if (n == 0) continue;
    lines += 1;
    if (first < lines) {
      captionAt(g, m_borderSize, info);
      return !outside(info);
    }
    if (n > 0) {
      int m = linesOf(n);
      lines += m;
      if (first < lines) {
        int item = (first + m - lines) * m_perLine;
        itemAt(g, item, m_borderSize, m_borderSize, true, info);
        return !outside(info);
      }
    }
  }
  return false;
}

bool TCustomVirtualGrid::NextElement(TVEInfo& info) const {
  const int g = info.GroupIndex;
  if (info.Kind == 0) {
    int n = GetVisibleItemCount(g);
    if (n < 1) {
      if (!nextNonEmptyCaption(g + 1, alongEnd(info.Rect), info)) return false;
    } else {
      itemAt(g, 0, alongEnd(info.Rect), m_borderSize, true, info);
    }
  } else {
    int n = GetVisibleItemCount(g);
    int next = info.ItemIndex + 1;
    if (next < n) {
      if (next % m_perLine != 0)
        itemAt(g, next, alongStart(info.Rect), acrossEnd(info.Rect), false, info);
      else
        itemAt(g, next, alongEnd(info.Rect), m_borderSize, true, info);
    } else if (!nextNonEmptyCaption(g + 1, alongEnd(info.Rect), info)) {
      return false;
    }
  }
  return !outside(info);
}

void TCustomVirtualGrid::updateViewRange() {
  m_firstInView = TVEInfo{};
  m_lastInView = TVEInfo{};
  TVEInfo info;
  if (!FirstElement(info)) return;
  m_firstInView = info;
  do m_lastInView = info;
  while (NextElement(info));
}

bool TCustomVirtualGrid::HitTest(int x, int y, TVEInfo& info) const {
  info = TVEInfo{};
  TVEInfo walk;
  if (!FirstElement(walk)) return false;
  do {
    if (contains(walk.Rect, x, y)) {
      info = walk;
      return true;
    }
  } while (NextElement(walk));
  return false;
}

bool TCustomVirtualGrid::IsSelected(int group, int item) const {
  return std::find(m_selection.begin(), m_selection.end(), std::make_pair(group, item)) != m_selection.end();
}

bool TCustomVirtualGrid::SetItemSelected(int group, int item, bool select) {
  if (!IsValidPosition(group, item)) return false;
  bool present = IsSelected(group, item);
  if (select == present) return false;
  if (select) {
    if (!m_multiSelect) m_selection.clear();
    m_selection.emplace_back(group, item);
  } else {
    m_selection.erase(std::find(m_selection.begin(), m_selection.end(), std::make_pair(group, item)));
  }
  repaint();
  return true;
}

bool TCustomVirtualGrid::ClearSelection() {
  bool had = !m_selection.empty();
  m_selection.clear();
  repaint();
  return had;
}

bool TCustomVirtualGrid::ClearFocus() {
  if (m_focus.GroupIndex < 0 || m_focus.ItemIndex < 0) return false;
  m_focus.GroupIndex = m_focus.ItemIndex = -1;
  repaint();
  return true;
}

bool TCustomVirtualGrid::SelectItem(int group, int item, bool scrollIntoView, bool extend) {
  if (!IsValidPosition(group, item) || !IsValidPosition(m_firstInView.GroupIndex, m_firstInView.ItemIndex))
    return false;
  m_focus = TVEInfo{};
  m_focus.Kind = item == -1 ? 0 : 1;
  m_focus.GroupIndex = group;
  m_focus.ItemIndex = item;
  if (!extend || !m_multiSelect) m_selection.clear();
  m_selection.emplace_back(group, item);
  repaint();
  if (scrollIntoView && !IsItemInView(group, item)) ScrollToItem(group, item);
  return true;
}

bool TCustomVirtualGrid::IsItemInView(int group, int item) const {
  const TVEInfo& a = m_firstInView;
  const TVEInfo& b = m_lastInView;
  if (!IsValidPosition(a.GroupIndex, a.ItemIndex) || !IsValidPosition(b.GroupIndex, b.ItemIndex)) return false;
  auto key = [](int g, int i) { return std::make_pair(g, i); };
  return key(a.GroupIndex, a.ItemIndex) <= key(group, item) && key(group, item) <= key(b.GroupIndex, b.ItemIndex);
}

void TCustomVirtualGrid::setPosition(TVGControlScrollBar& bar, int kind, int position) {
  position = std::max(0, std::min(position, bar.Range));
  if (position == bar.Position) return;
  bar.Position = position;
  if (OnScroll) OnScroll(kind, position);
  updateViewRange();
  repaint();
}

bool TCustomVirtualGrid::ScrollToItem(int group, int item) {
  if (!IsValidPosition(group, item) || !IsValidPosition(m_firstInView.GroupIndex, m_firstInView.ItemIndex))
    return false;
  TVGControlScrollBar& bar = LayoutBar();
  int lines = 0;
  for (int g = 0; g < group; ++g) {
    int n = GetVisibleItemCount(g);
    if (n == -1) lines += 1;
    if (n > 0) lines += linesOf(n) + 1;
  }
  item = std::min(item, m_groups[static_cast<size_t>(group)].ItemCount);
  int d = item >= 0 ? item / m_perLine : -1;
  int steps = lines + d >= 0 ? lines + d + 1 : 0;
  setPosition(bar, m_layout == vglsVertical ? 1 : 0, steps * bar.Increment);
  return true;
}

int TCustomVirtualGrid::ScrollMessage(int kind, GridScrollCode code, int pos) {
  TVGControlScrollBar& bar = kind == 0 ? m_horz : m_vert;
  long long p = bar.Position;
  switch (code) {
    case GridScrollCode::LineUp: p -= bar.Increment; break;
    case GridScrollCode::LineDown: p += bar.Increment; break;
    case GridScrollCode::PageUp: p -= 10LL * bar.Increment; break;
    case GridScrollCode::PageDown: p += 10LL * bar.Increment; break;
    // Invariant 3: the whole 32-bit thumb position.
    case GridScrollCode::ThumbPosition:
    case GridScrollCode::ThumbTrack: p = pos; break;
    case GridScrollCode::Top: p = 0; break;
    case GridScrollCode::Bottom: p = bar.Range; break;
    case GridScrollCode::EndScroll: break;
  }
  p = std::max<long long>(0, std::min<long long>(p, bar.Range));
  setPosition(bar, kind, static_cast<int>(p));
  return 0;
}

void TCustomVirtualGrid::ArrowKey(GridKey key) {
  if (ArrowKeyStrategy != aksInnerGroup || m_groups.empty()) return;
  int group = m_focus.GroupIndex;
  if (group < 0 && (key == GridKey::Right || key == GridKey::Down)) group = 0;
  if (group < 0 || group >= static_cast<int>(m_groups.size())) return;
  const int a = m_focus.GroupIndex == group ? m_focus.ItemIndex : -1;
  const int count = m_groups[static_cast<size_t>(group)].ItemCount;
  int next = 0;
  switch (key) {
    case GridKey::Left: next = a > 0 ? a - 1 : 0; break;
    case GridKey::Up: next = a - m_perLine >= 0 ? a - m_perLine : 0; break;
    case GridKey::Right: next = a < count - 1 ? a + 1 : 0; break;
    case GridKey::Down: next = a + m_perLine < count ? a + m_perLine : 0; break;
  }
  if (next == a) return;
  TVEInfo element;
  element.Kind = 1;
  element.GroupIndex = group;
  element.ItemIndex = next;
  bool allow = true;
  if (OnItemChanging) OnItemChanging(element, allow);
  // Invariant 4.
  if (!allow) return;
  SelectItem(group, next, true, false);
  if (OnItemChange) OnItemChange(element);
}

void TCustomVirtualGrid::MouseDown(int x, int y, bool ctrl) {
  if (CanMouseFocus) Focused = true;
  TVEInfo hit;
  if (!HitTest(x, y, hit)) return;
  if (m_pressCounter != 0) {
    m_pressCounter = 0;
    return;
  }
  m_pressCounter = 1;
  if (hit.Kind == 1) {
    if (!(ctrl && m_multiSelect)) {
      bool many = m_selection.size() > 1;
      m_selection.clear();
      if (many) repaint();
    }
    m_savedFocus = m_focus;
    m_focus = hit;
    repaint();
  }
}

void TCustomVirtualGrid::MouseMove(int x, int y) {
  if (m_pressCounter > 0) {
    int d = m_layout == vglsVertical ? y : x;
    int extent = m_layout == vglsVertical ? m_height : m_width;
    if (d < 0) {
      m_timerEnabled = true;
      m_timerInterval = 1000u / (static_cast<unsigned>(-d) * 4u + 1u) + 1u;
      m_timerCode = GridScrollCode::LineUp;
    } else if (d > viewExtent() && d - extent > 0) {
      m_timerEnabled = true;
      m_timerInterval = 1000u / (static_cast<unsigned>(d - extent) * 4u + 1u) + 1u;
      m_timerCode = GridScrollCode::LineDown;
    } else {
      m_timerEnabled = false;
    }
  }
  TVEInfo hit;
  if (!HitTest(x, y, hit)) {
    if (!m_hover.SameElement(TVEInfo{})) repaint();
    m_hover = TVEInfo{};
    return;
  }
  if (m_pressCounter > 0 && hit.Kind == 1) m_focus = hit;
  if (!hit.SameElement(m_hover)) {
    m_hover = hit;
    repaint();
  }
}

void TCustomVirtualGrid::AutoScrollTick() {
  if (m_timerEnabled) ScrollMessage(m_layout == vglsVertical ? 1 : 0, m_timerCode, 0);
}

void TCustomVirtualGrid::MouseUp(int x, int y) {
  m_timerEnabled = false;
  if (m_pressCounter < 1) {
    m_pressCounter = 0;
    return;
  }
  --m_pressCounter;
  repaint();
  TVEInfo hit;
  if (!HitTest(x, y, hit)) {
    m_focus = m_savedFocus;
    return;
  }
  if (hit.Kind == 1) {
    bool allow = true;
    if (OnItemChanging) OnItemChanging(hit, allow);
    if (!allow) return;
    if (!m_multiSelect) m_selection.clear();
    if (!IsSelected(hit.GroupIndex, hit.ItemIndex)) m_selection.emplace_back(hit.GroupIndex, hit.ItemIndex);
    m_focus = hit;
    m_savedFocus = hit;
    if (OnItemChange) OnItemChange(hit);
  }
  if (OnItemClick) OnItemClick(hit);
}

void TCustomVirtualGrid::Paint(GridCanvas& canvas) {
  const RECT client{0, 0, m_width, m_height};
  if (OnDrawBkGnd)
    OnDrawBkGnd(canvas, client);
  else
    canvas.fillRect(client, Color);
  TVEInfo info;
  if (FirstElement(info)) {
    do {
      if (info.Kind == 0) {
        if (captionHeightOf(info.GroupIndex) <= 0) continue;
        bool defaultDraw = true;
        unsigned states = info.SameElement(m_hover) ? static_cast<unsigned>(esHover) : 0u;
        if (OnDrawCaption) OnDrawCaption(canvas, info, info.Rect, defaultDraw, states);
        if (defaultDraw) canvas.drawCaption(info.Rect, m_groups[static_cast<size_t>(info.GroupIndex)].Caption);
        continue;
      }
      if (info.ItemIndex % m_perLine == 0) {
        // The separators of the whole line, drawn even when it is not full.
        int cell = m_layout == vglsVertical ? m_cellWidth : m_cellHeight;
        int start = m_borderSize;
        for (int k = 1; k < m_perLine; ++k) {
          int end = start + k * (cell + m_sepLineWidth);
          canvas.fillRect(makeRect(alongStart(info.Rect), alongEnd(info.Rect), end - m_sepLineWidth, end),
                          SepLineColor);
        }
      }
      RECT rect = info.Rect;
      if (info.ItemIndex % m_perLine != 0) {
        if (m_layout == vglsVertical)
          rect.left += m_sepLineWidth;
        else
          rect.top += m_sepLineWidth;
      }
      unsigned states = 0;
      if (info.SameElement(m_focus) && (!CanMouseFocus || Focused)) states |= esFocused;
      if (IsSelected(info.GroupIndex, info.ItemIndex)) states |= esSelected;
      if (info.SameElement(m_hover)) states |= esHover;
      bool defaultDraw = true;
      if (OnDrawItem) OnDrawItem(canvas, info, rect, defaultDraw, states);
      if (defaultDraw) {
        if (states) {
          RECT frame{rect.left + ItemBorderHorzMargin, rect.top + ItemBorderVertMargin,
                     rect.right - ItemBorderHorzMargin, rect.bottom - ItemBorderVertMargin};
          bool thick = (states & esFocused) || ((states & esSelected) && (states & esHover));
          canvas.frameRect(frame, clHighlight, thick ? 2 : 1);
        }
      }
    } while (NextElement(info));
  }
  if (OnDrawBorder) {
    OnDrawBorder(canvas, client, m_borderSize);
  } else if (m_borderSize > 0) {
    int b = m_borderSize;
    canvas.fillRect({0, 0, m_width, b}, BorderColor);
    canvas.fillRect({0, m_height - b, m_width, m_height}, BorderColor);
    canvas.fillRect({0, b, b, m_height - b}, BorderColor);
    canvas.fillRect({m_width - b, b, m_width, m_height - b}, BorderColor);
  }
}

}  // namespace shell
