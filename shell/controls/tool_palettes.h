#pragma once

// Tool palettes for menus and toolbars: grids of cells with images
// (TTBXToolPalette) or colours (TTBXColorPalette). A palette carries a
// value (ToolValue, or Color for a colour palette) that follows the popup
// value of a QCustomPopupAction through its action link; a click on a
// cell hands the cell's value to the action before the item's click
// executes it. Colour palettes read their cells from a colour set; the
// program-wide default set holds the 40 standard colours with Chinese
// names.
//
// Invariants:
//   1. The selected cell is (-1, 0) (none) or lies inside the counts.
//   2. A colour set's palettes list holds exactly the palettes whose
//      ColorSet is that set; either side's destruction unlinks them.
//   3. A palette's action link is registered with the action as long as
//      both live.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/actions/action.h"
#include "shell/controls/control_canvas.h"

namespace shell {

enum TTBXToolPaletteOption : unsigned { tpoCustomImages = 1, tpoNoAutoSelect = 2 };
enum class PaletteKey { Enter, PageUp, PageDown, Home, End, Left, Right, Up, Down };

struct TCell {
  int col = -1;
  int row = 0;
  bool operator==(const TCell&) const = default;
};

class TTBXCustomToolPalette;
class TTBXColorPalette;

// The link of a palette (and of the popup colour submenu item) to its
// action.
class TTBXCustomToolPaletteActionLink : public qmx::QActionLink {
 public:
  // Reads and writes the client's value.
  TTBXCustomToolPaletteActionLink(qmx::QCustomAction* action, std::function<LONG()> get,
                                  std::function<void(LONG)> set)
      : QActionLink(action), m_get(std::move(get)), m_set(std::move(set)) {}
  // The action is a popup action and the client shows its value.
  bool IsPopupValueLinked() const;
  void SetPopupValue(LONG value) override;

 private:
  std::function<LONG()> m_get;
  std::function<void(LONG)> m_set;
};
using TTBXPopupColorActionLink = TTBXCustomToolPaletteActionLink;

// What a palette item shares with the toolbar pack's items: enabled
// state, action, click and invalidation.
class TPaletteItemBase {
 public:
  virtual ~TPaletteItemBase();
  bool Enabled() const { return m_enabled; }
  virtual void SetEnabled(bool value);
  bool Visible = true;
  qmx::QCustomAction* Action() const { return m_action; }
  void SetAction(qmx::QCustomAction* action);
  TTBXCustomToolPaletteActionLink* ActionLink() const { return m_link.get(); }
  // The item's click: OnClick, then the action executes.
  virtual void Click();
  std::function<void()> OnClick, OnInvalidate;
  int Invalidations() const { return m_invalidations; }

 protected:
  void invalidate();
  // The item's value as the action link carries it.
  virtual LONG linkValue() const = 0;
  virtual void setLinkValue(LONG value) = 0;
  // After the action is assigned or changed.
  virtual void ActionChange(bool checkDefaults) { (void)checkDefaults; }

 private:
  bool m_enabled = true;
  qmx::QCustomAction* m_action = nullptr;
  std::unique_ptr<TTBXCustomToolPaletteActionLink> m_link;
  int m_invalidations = 0;
};

class TTBXCustomToolPalette : public TPaletteItemBase {
 public:
  TTBXCustomToolPalette();
  ~TTBXCustomToolPalette() override;

  int ColCount() const { return m_colCount; }
  void SetColCount(int value);
  int RowCount() const { return m_rowCount; }
  void SetRowCount(int value);
  unsigned PaletteOptions() const { return m_options; }
  void SetPaletteOptions(unsigned value);
  TCell SelectedCell() const { return m_selected; }
  void SetSelectedCell(int col, int row);

  // The value slots of the pack's item base.
  virtual void SetToolValue(LONG) {}
  virtual LONG GetToolValue() const { return -1; }
  virtual LONG GetCellToolValue(int, int) const { return -1; }
  virtual LONG DefaultToolValue() const { return -1; }
  virtual void DoCalcImageSize(int& width, int& height);
  virtual bool DoCellClick(int& col, int& row);
  virtual void DoChange();
  virtual void DoDrawCellImage(ControlCanvas& canvas, const RECT& rect, int col, int row, bool selected, bool hot);
  virtual bool DoGetCellVisible(int col, int row);
  virtual std::u16string DoGetHint(int col, int row);
  virtual void HandleClickCell(int col, int row);

  // ---- Viewer ----
  // The image list: count and size (none: 16 x 16 and no count limit).
  bool HasImages = false;
  int ImageCount = 0;
  int ImageWidth = 16, ImageHeight = 16;
  // Draws image index into rect (the image list's drawing).
  std::function<void(ControlCanvas&, const RECT&, int index, bool enabled)> DrawImage;

  SIZE ImageSize();
  SIZE CellSize();
  // The viewer's size; a popup adds the theme's image column margin.
  SIZE ViewerSize(int popupMargin = 0);
  RECT CellRect(int col, int row);
  bool CellVisible(int col, int row);
  // The cell under a point of the viewer, or false.
  bool CellAt(int x, int y, TCell& cell);
  TCell HotCell() const { return m_hot; }
  void Paint(ControlCanvas& canvas);
  void MouseMove(int x, int y);
  // A release over a visible cell clicks it, then the item is clicked.
  void MouseUp(int x, int y);
  // Entering the palette in a popup: from below the last visible cell of
  // the last row becomes hot, from above cell (0, 0).
  void Enter(bool fromBelow);
  // Answers whether the key was consumed.
  bool KeyDown(PaletteKey key);
  std::u16string HintAt(int x, int y);

  std::function<void()> OnChange;
  std::function<void(int& width, int& height)> OnCalcImageSize;
  std::function<void(int& col, int& row, bool& allowChange)> OnCellClick;
  std::function<void(ControlCanvas&, const RECT&, int col, int row, bool selected, bool hot, bool enabled)>
      OnDrawCellImage;
  std::function<void(int col, int row, bool& visible)> OnGetCellVisible;
  std::function<void(int col, int row, std::u16string& hint)> OnGetCellHint;

 protected:
  LONG linkValue() const override { return GetToolValue(); }
  void setLinkValue(LONG value) override { SetToolValue(value); }
  void ActionChange(bool checkDefaults) override;
  virtual int cellSpaceX() const { return 6; }
  virtual int cellSpaceY() const { return 6; }
  void selectStored(int col, int row) { m_selected = TCell{col, row}; }

 private:
  bool moveHot(int col, int row);
  int m_colCount = 1, m_rowCount = 1;
  unsigned m_options = 0;
  TCell m_selected;
  TCell m_hot{-1, -1};
};

class TTBXToolPalette : public TTBXCustomToolPalette {
 public:
  LONG ToolValue() const { return m_toolValue; }
  void SetToolValue(LONG value) override;
  LONG GetToolValue() const override { return m_toolValue; }
  LONG GetCellToolValue(int col, int row) const override;
  void SetOnGetCellToolValue(std::function<void(int col, int row, LONG& value)> handler);

 private:
  LONG m_toolValue = -1;
  std::function<void(int, int, LONG&)> m_onGetCellToolValue;
};

class TTBXAdjustSpaceToolPalette : public TTBXToolPalette {
 public:
  int HoriSpace = 0, VertSpace = 0;

 protected:
  int cellSpaceX() const override { return HoriSpace; }
  int cellSpaceY() const override { return VertSpace; }
};

// ---- Colour sets ----

class TTBXCustomColorSet {
 public:
  TTBXCustomColorSet(int cols = 1, int rows = 1) : m_colCount(cols), m_rowCount(rows) {}
  virtual ~TTBXCustomColorSet();
  TTBXCustomColorSet(const TTBXCustomColorSet&) = delete;
  TTBXCustomColorSet& operator=(const TTBXCustomColorSet&) = delete;

  int ColCount() const { return m_colCount; }
  int RowCount() const { return m_rowCount; }
  void SetColCount(int value) { SetCounts(value, m_rowCount); }
  void SetRowCount(int value) { SetCounts(m_colCount, value); }
  // Sets both and re-shapes every palette of the set.
  void SetCounts(int cols, int rows);
  // clNone and an empty name, then OnGetColorInfo.
  virtual void GetColorInfo(int col, int row, TColor& color, std::u16string& name);
  TColor GetColor(int col, int row);
  std::u16string ColorToString(TColor color);
  std::function<void(int col, int row, TColor& color, std::u16string& name)> OnGetColorInfo;

 private:
  friend class TTBXColorPalette;
  int m_colCount, m_rowCount;
  std::vector<TTBXColorPalette*> m_palettes;
};
using TTBXColorSet = TTBXCustomColorSet;

// The 8 x 5 standard colours, answered through a replaceable provider.
class TTBXDefaultColorSet : public TTBXCustomColorSet {
 public:
  TTBXDefaultColorSet() : TTBXCustomColorSet(8, 5) {}
  void GetColorInfo(int col, int row, TColor& color, std::u16string& name) override;
};
using DefaultColorProvider = std::function<void(int col, int row, TColor& color, std::u16string& name)>;
// The built-in table (Chinese names); the format utilities may install
// their own provider and put this one back.
void BuiltInDefaultColor(int col, int row, TColor& color, std::u16string& name);
void SetDefaultColorProvider(DefaultColorProvider provider);
TTBXDefaultColorSet& DefaultColorSet();

class TTBXColorPalette : public TTBXCustomToolPalette {
 public:
  TTBXColorPalette();
  ~TTBXColorPalette() override;
  TColor Color() const { return m_color; }
  void SetColor(TColor value);
  // Null means the default set.
  TTBXCustomColorSet* ColorSet() const { return m_colorSet; }
  void SetColorSet(TTBXCustomColorSet* set);
  virtual TColor GetCellColor(int col, int row);

  LONG GetToolValue() const override { return static_cast<LONG>(m_color); }
  void SetToolValue(LONG value) override { SetColor(static_cast<TColor>(value)); }
  LONG GetCellToolValue(int col, int row) const override;
  LONG DefaultToolValue() const override { return static_cast<LONG>(clNone); }
  void DoCalcImageSize(int& width, int& height) override;
  void DoChange() override;
  void DoDrawCellImage(ControlCanvas& canvas, const RECT& rect, int col, int row, bool selected, bool hot) override;
  bool DoGetCellVisible(int col, int row) override;
  std::u16string DoGetHint(int col, int row) override;

 private:
  friend class TTBXCustomColorSet;
  TTBXCustomColorSet& set() const;
  void takeCounts();
  TColor m_color = clNone;
  TTBXCustomColorSet* m_colorSet = nullptr;
};

}  // namespace shell
