#pragma once

// TColorPanel: a focusable strip of colour items (swatches in sunken
// frames, optionally named) wrapped into rows, one of which may be
// selected. Handlers may supply each item's size, colour, name and
// drawing; without them items are 16 x 16 white swatches.
//
// Invariants:
//   1. Rects().size() == ItemCount() after every layout; colours and names
//      have one entry per item.
//   2. The first item of a row is never moved to a further row, whatever
//      its width.
//   3. SelectedIndex() is -1 or a valid item index.

#include <functional>
#include <string>
#include <vector>

#include "shell/controls/control_canvas.h"

namespace shell {

enum class PanelKey { Left = 37, Up = 38, Right = 39, Down = 40, Other = 0 };

class TCustomColorPanel {
 public:
  TCustomColorPanel();
  virtual ~TCustomColorPanel() = default;

  // Defaults of the published properties.
  static constexpr int kDefaultItemSize = 16;
  // Before any colour is chosen: a value no item colour is expected to have.
  static constexpr TColor kNoSelectedColor = 0x30000000;

  int BorderSize() const { return m_borderSize; }
  void SetBorderSize(int value);
  int ItemCount() const { return m_itemCount; }
  void SetItemCount(int value);
  int ItemWidth() const { return m_itemWidth; }
  void SetItemWidth(int value);
  int ItemHeight() const { return m_itemHeight; }
  void SetItemHeight(int value);
  bool TabStop = true;
  // Themed frames and background (the platform's visual styles).
  bool VisualStyles = false;
  bool Focused = false;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // A resize of the window: lays the items out again.
  void SetBounds(int width, int height);
  // The end of loading from a form: colours, names and layout.
  void Loaded();

  const std::vector<RECT>& Rects() const { return m_rects; }
  const std::vector<TColor>& Colors() const { return m_colors; }
  const std::vector<std::u16string>& Names() const { return m_names; }
  int SelectedIndex() const { return m_selected; }
  void SetSelectedIndex(int index);
  TColor SelectedColor() const { return m_selectedColor; }
  void SetSelectedColor(TColor color);

  int HitTest(int x, int y) const;
  void Paint(ControlCanvas& canvas);

  // Input.
  void MouseClick(int x, int y);
  void MouseDblClick(int x, int y);
  void MouseMove(int x, int y, bool leftDown);
  // Answers true when the key was taken.
  bool KeyDown(PanelKey key, bool alt);
  void FocusChanged(bool focused);

  std::function<void(int index, int& width, int& height)> OnMeasureItem;
  std::function<void(int index, TColor& color)> OnQueryColor;
  std::function<void(int index, std::u16string& name)> OnQueryColorName;
  std::function<void(ControlCanvas&, const RECT&)> OnDrawBackground;
  std::function<void(ControlCanvas&, const RECT&, int index)> OnDrawItem, OnDrawSelected;
  std::function<void(int index)> OnItemClick, OnItemDblClick, OnSelectItem;
  // Areas to repaint (each item rectangle grown by 1) and the focus request.
  std::function<void(const RECT&)> OnInvalidate;
  std::function<void()> OnRepaint, OnTakeFocus;

 private:
  void queryItems();
  void layout();
  void invalidateItem(int index);
  void repaint() {
    if (OnRepaint) OnRepaint();
  }

  int m_borderSize = 0;
  int m_itemCount = 0;
  int m_itemWidth = kDefaultItemSize;
  int m_itemHeight = kDefaultItemSize;
  int m_width = 100, m_height = 100;
  bool m_layingOut = false;
  std::vector<RECT> m_rects;
  std::vector<TColor> m_colors;
  std::vector<std::u16string> m_names;
  int m_selected = -1;
  TColor m_selectedColor = kNoSelectedColor;
};

class TColorPanel : public TCustomColorPanel {};

}  // namespace shell
