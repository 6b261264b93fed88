#pragma once

// TVirtualGrid: an owner-drawn gallery of items arranged in groups, each
// headed by a caption line, holding no item data. The owner gives the
// group sizes; the grid lays out lines of cells, scrolls by lines, walks
// only the elements in view for painting and hit testing, and keeps
// hover, focus and selection.
//
// Invariants:
//   1. A group with ItemCount 0 takes no line, not even a caption; a
//      collapsed group with items takes its caption line only and has no
//      valid item positions.
//   2. 0 <= Position <= Range of each bar; the range is
//      (total lines - lines that fit at the end) x Increment.
//   3. The thumb position is read with its full 32 bits.
//   4. A refused OnItemChanging leaves the focus and fires no OnItemChange.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "shell/controls/colour_model.h"

namespace shell {

struct TVEInfo {
  uint8_t Kind = 0;  // 0 caption, 1 item
  int32_t GroupIndex = -1;
  int32_t ItemIndex = -1;
  RECT Rect{-1, -1, -1, -1};
  bool SameElement(const TVEInfo& other) const {
    return Kind == other.Kind && GroupIndex == other.GroupIndex && ItemIndex == other.ItemIndex;
  }
};

struct TVirtualGridGroup {
  std::u16string Caption;
  bool Collapse = false;
  int ItemCount = 0;
};

enum TVGLayoutStyle { vglsVertical, vglsHorizontal };
enum TArrowKeyStrategy { aksInnerGroup, aksBeyondGroup, aksDeny };
enum TElementState : unsigned { esHover = 1, esSelected = 2, esFocused = 4 };
enum class GridScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };
enum class GridKey { Left = 37, Up = 38, Right = 39, Down = 40 };

struct TVGControlScrollBar {
  int Increment = 8;
  int Range = 0;
  int Position = 0;
};

// What the grid draws on when no handler draws instead.
class GridCanvas {
 public:
  virtual ~GridCanvas() = default;
  virtual void fillRect(const RECT& rect, TColor color) = 0;
  virtual void frameRect(const RECT& rect, TColor color, int width) = 0;
  virtual void drawCaption(const RECT& rect, const std::u16string& caption) = 0;
};

class TCustomVirtualGrid {
 public:
  TCustomVirtualGrid();

  // ---- Properties (setters relay out or repaint as their kind says) ----
  TColor Color = clWindow;
  TColor BorderColor = clWindowFrame;
  TColor SepLineColor = clGradientInactiveCaption;
  bool CanMouseFocus = true;
  bool ContextButtonVisible = true;
  int ContextButtonWidth = 15;
  int ItemBorderVertMargin = 3, ItemBorderHorzMargin = 2, ItemInternalMargin = 2;
  bool ItemHint = false;
  TArrowKeyStrategy ArrowKeyStrategy = aksInnerGroup;

  std::vector<TVirtualGridGroup>& Groups() { return m_groups; }
  // Call after changing Groups().
  void GroupsChanged() { Relayout(); }

  void SetClientSize(int width, int height);
  int ClientWidth() const { return m_width; }
  int ClientHeight() const { return m_height; }
  void SetLayoutStyle(TVGLayoutStyle style);
  TVGLayoutStyle LayoutStyle() const { return m_layout; }
  void SetBorderSize(int value);
  void SetCaptionHeight(int value);
  void SetItemWidth(int value);
  void SetMinItemWidth(int value);
  void SetItemHeight(int value);
  void SetMinItemHeight(int value);
  void SetSepLineWidth(int value);
  void SetSimpleColumn(bool value);
  void SetMultiSelect(bool value);
  int BorderSize() const { return m_borderSize; }
  int CaptionHeight() const { return m_captionHeight; }
  int ItemWidth() const { return m_itemWidth; }
  int MinItemWidth() const { return m_minItemWidth; }
  int ItemHeight() const { return m_itemHeight; }
  int MinItemHeight() const { return m_minItemHeight; }
  int SepLineWidth() const { return m_sepLineWidth; }

  // ---- Layout results ----
  int CellWidth() const { return m_cellWidth; }
  int CellHeight() const { return m_cellHeight; }
  int PerLine() const { return m_perLine; }
  int TotalLines() const { return m_totalLines; }
  TVGControlScrollBar& LayoutBar() { return m_layout == vglsVertical ? m_vert : m_horz; }
  int FirstLineInView() const;

  // ---- Events ----
  std::function<void(int group, int item, bool& visible)> OnGetItemVisible;
  std::function<void(int group, int& height)> OnGetCaptionHeight;
  std::function<void(GridCanvas&, const RECT&)> OnDrawBkGnd;
  std::function<void(GridCanvas&, const TVEInfo&, const RECT&, bool& defaultDraw, unsigned states)> OnDrawCaption,
      OnDrawItem;
  std::function<void(GridCanvas&, const RECT&, int width)> OnDrawBorder;
  std::function<void(const TVEInfo&)> OnItemClick, OnItemDblClick, OnItemChange;
  std::function<void(const TVEInfo&, bool& allowChange)> OnItemChanging;
  std::function<void(int kind, int position)> OnScroll;

  // ---- Operations ----
  int GetVisibleItemCount(int group) const;
  bool IsValidPosition(int group, int item) const;
  bool FirstElement(TVEInfo& info) const;
  bool NextElement(TVEInfo& info) const;
  void Relayout();
  bool HitTest(int x, int y, TVEInfo& info) const;
  bool SelectItem(int group, int item, bool scrollIntoView, bool extend);
  bool SetItemSelected(int group, int item, bool select);
  bool IsSelected(int group, int item) const;
  int SelectedCount() const { return static_cast<int>(m_selection.size()); }
  bool ClearSelection();
  bool ClearFocus();
  bool IsItemInView(int group, int item) const;
  bool ScrollToItem(int group, int item);
  // Kind 0 horizontal, 1 vertical; pos is the thumb's full 32-bit position.
  int ScrollMessage(int kind, GridScrollCode code, int pos);
  const TVEInfo& Focus() const { return m_focus; }
  const TVEInfo& Hover() const { return m_hover; }
  bool Focused = false;

  // ---- Input ----
  // Answers false when the key was zeroed (not handled).
  void ArrowKey(GridKey key);
  void MouseDown(int x, int y, bool ctrl);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);
  // The auto-scroll timer: enabled while a drag leaves the view.
  bool AutoScrollEnabled() const { return m_timerEnabled; }
  unsigned AutoScrollInterval() const { return m_timerInterval; }
  void AutoScrollTick();

  void Paint(GridCanvas& canvas);
  int Repaints() const { return m_repaints; }

 private:
  int captionHeightOf(int group) const;
  int lineThickness() const { return m_layout == vglsVertical ? m_cellHeight : m_cellWidth; }
  int availAcross() const;
  int viewExtent() const;
  int linesOf(int count) const { return count > 0 ? (count + m_perLine - 1) / m_perLine : 0; }
  int linesFitAtEnd() const;
  RECT makeRect(int along, int alongEnd, int across, int acrossEnd) const;
  int alongStart(const RECT& r) const { return m_layout == vglsVertical ? r.top : r.left; }
  int alongEnd(const RECT& r) const { return m_layout == vglsVertical ? r.bottom : r.right; }
  int acrossEnd(const RECT& r) const { return m_layout == vglsVertical ? r.right : r.bottom; }
  bool captionAt(int group, int along, TVEInfo& info) const;
  bool nextNonEmptyCaption(int fromGroup, int along, TVEInfo& info) const;
  void itemAt(int group, int item, int along, int across, bool startsLine, TVEInfo& info) const;
  bool outside(const TVEInfo& info) const;
  void setPosition(TVGControlScrollBar& bar, int kind, int position);
  void updateViewRange();
  void repaint() { ++m_repaints; }

  std::vector<TVirtualGridGroup> m_groups;
  TVGLayoutStyle m_layout = vglsVertical;
  int m_width = 128, m_height = 128;
  int m_borderSize = 0, m_captionHeight = 18;
  int m_itemWidth = 80, m_minItemWidth = 70, m_itemHeight = 64, m_minItemHeight = 64;
  int m_sepLineWidth = 1;
  bool m_simpleColumn = false, m_multiSelect = false;
  int m_cellWidth = 80, m_cellHeight = 64, m_perLine = 1, m_totalLines = 0;
  TVGControlScrollBar m_horz, m_vert;
  TVEInfo m_hover, m_focus, m_savedFocus, m_firstInView, m_lastInView;
  std::vector<std::pair<int, int>> m_selection;
  int m_pressCounter = 0;
  bool m_timerEnabled = false;
  unsigned m_timerInterval = 0;
  GridScrollCode m_timerCode = GridScrollCode::LineUp;
  int m_repaints = 0;
};

using TVirtualGrid = TCustomVirtualGrid;

}  // namespace shell
