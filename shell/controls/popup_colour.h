#pragma once

// The toolbars' colour buttons: TTBXPopupColorSubmenuItem, a split button
// showing the last chosen colour as a bar under its image, and
// TTBXPopupColor, the hidden first child that puts its own entries into
// the submenu ("No Fill", "Automatic", the scheme, main and custom
// palettes, "More Color..."). Both follow the popup value of their
// QCustomPopupAction: choosing an entry sets the action's value and
// executes it; a value the core sets is shown.
//
// Invariants:
//   1. The split index is -1 until the submenu first pops up, then
//      StandardColorCount.
//   2. Nothing an entry does happens while the item is disabled.
//   3. Decoding never writes the action's value back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "include/shell/popup_colors.h"
#include "shell/controls/tool_palettes.h"

namespace shell {

// ---- The program-wide colour source ----
// Holds one reference; null clears it (and the caches).
void SetPopupColorSource(IPopupColorSource* source);
IPopupColorSource* PopupColorSource();
void SetStandardColorCount(int count);
int StandardColorCount();
// Raised when the source answers a failure.
class EPopupColorSourceError : public std::runtime_error {
 public:
  explicit EPopupColorSourceError(HRESULT code);
  HRESULT code;
};

// "More Color...": runs the colour dialog with colour as both its colour
// and its current colour; true and the chosen colour on OK.
using MoreColorRunner = std::function<bool(TColor& color)>;
void SetMoreColorRunner(MoreColorRunner runner);

enum TPopupItem : unsigned {
  piNone = 1,
  piAutomatic = 2,
  piColorScheme = 4,
  piColorPalette = 8,
  piCustomColor = 16,
  piMoreColor = 32
};
enum TSeparatorItem : unsigned { siNone = 1, siAutomatic = 2, siColorScheme = 4, siColorPalette = 8, siCustomColor = 16 };
enum TAutomaticColorMap { acAutoFillColor, acAutoLineColor, acAutoTextColor };

constexpr LONG kNoColorValue = 0x00FFFFFF;
constexpr LONG ExplicitColorValue(TColor color) { return static_cast<LONG>(0xFF000000u | (color & 0xFFFFFF)); }

// A plain entry of the submenu: an item or a separator.
struct TPopupColorEntry {
  std::u16string Caption;
  bool Separator = false;
  bool Visible = true;
  bool Checked = false;
  bool Enabled = true;
  TColor Color = clNone;  // the "Automatic" item's swatch
};

class TTBXPopupColor : public TPaletteItemBase {
 public:
  TTBXPopupColor();
  ~TTBXPopupColor() override;

  bool DropdownCombo = true;
  std::u16string NoColorCaption, AutomaticCaption, MoreColorCaption;
  unsigned PopupItems() const { return m_popupItems; }
  void SetPopupItems(unsigned value);
  unsigned SeparatorItems() const { return m_separatorItems; }
  void SetSeparatorItems(unsigned value);
  TColor Color() const { return m_color; }
  // Also pushes the popup value to a popup action.
  void SetColor(TColor value);
  TAutomaticColorMap AutomaticColorIndex() const { return m_automaticIndex; }
  void SetAutomaticColorIndex(TAutomaticColorMap value);
  LONG AutomaticValue() const { return 2 << m_automaticIndex; }
  int AutoColorScheme = -1;
  // The main palette's colour set until the list is split (null: the
  // default set).
  TTBXCustomColorSet* ColorPaletteColorSet() const { return m_paletteSet; }
  void SetColorPaletteColorSet(TTBXCustomColorSet* set);
  // Replaces the program-wide runner for this item.
  MoreColorRunner MoreColorDialog;

  LONG GetPopupValue() const { return m_popupValue; }
  void SetPopupValue(LONG value);
  unsigned Marks() const { return m_marks; }
  int ListIndex() const { return m_listIndex; }
  int SplitIndex() const { return m_splitIndex; }
  unsigned DecodePopupValue(LONG value);
  void SetMarks(unsigned marks);
  void UpdateEntries();
  void SplitColorList(int n);
  // The hook the submenu runs as its popup window is made; failures of
  // the source are swallowed.
  void BeforePopup();
  // The end of loading: the entries are shown (they stand in the item's
  // place) and updated.
  void Loaded();
  void SetEnabled(bool value) override;

  // The eleven entries in submenu order.
  TPopupColorEntry& NoFillItem() { return m_noFill; }
  TPopupColorEntry& AutomaticItem() { return m_automatic; }
  TPopupColorEntry& MoreColorItem() { return m_moreColor; }
  TPopupColorEntry& Separator(int index) { return m_separators[index]; }
  TTBXColorPalette& SchemePalette() { return m_schemePalette; }
  TTBXColorPalette& MainPalette() { return m_mainPalette; }
  TTBXColorPalette& CustomPalette() { return m_customPalette; }
  TTBXCustomColorSet& SchemeSet() { return m_schemeSet; }
  TTBXCustomColorSet& MainSet() { return m_mainSet; }
  TTBXCustomColorSet& CustomSet() { return m_customSet; }

  // Choosing an entry.
  void ClickNoFill();
  void ClickAutomatic();
  void ClickMoreColor();
  // Cell clicks reach these through the palettes.
  void ClickSchemeCell(int col, int row);
  void ClickMainCell(int col, int row);
  void ClickCustomCell(int col, int row);

 protected:
  LONG linkValue() const override { return m_popupValue; }
  void setLinkValue(LONG value) override { SetPopupValue(value); }
  void ActionChange(bool checkDefaults) override;

 private:
  void choose(LONG value, TColor color, unsigned marks);
  void syncCaptions();
  TColor listColor(int index) const;

  unsigned m_popupItems = piNone | piColorPalette | piMoreColor;
  unsigned m_separatorItems = siNone | siColorPalette;
  TColor m_color = clNone;
  TAutomaticColorMap m_automaticIndex = acAutoFillColor;
  TTBXCustomColorSet* m_paletteSet = nullptr;
  LONG m_popupValue = 0;
  unsigned m_marks = 0;
  int m_listIndex = -1;
  int m_splitIndex = -1;
  bool m_loaded = false;

  TPopupColorEntry m_noFill, m_automatic, m_moreColor;
  TPopupColorEntry m_separators[5];
  TTBXCustomColorSet m_schemeSet{8, 1}, m_mainSet{8, 1}, m_customSet{8, 1};
  TTBXColorPalette m_schemePalette, m_mainPalette, m_customPalette;
};

// The split button; its bar shows Color.
class TTBXPopupColorSubmenuItem : public TPaletteItemBase {
 public:
  bool DropdownCombo = true;
  TColor Color() const { return m_color; }
  void SetColor(TColor value);
  LONG GetPopupValue() const { return m_popupValue; }
  void SetPopupValue(LONG value);
  // Pushes the popup value to a popup action, then the action executes.
  void Click() override;
  // The bar over the bottom 4 pixels of the image rectangle.
  void ColorBar(ControlCanvas& canvas, const RECT& imageRect);

 protected:
  LONG linkValue() const override { return m_popupValue; }
  void setLinkValue(LONG value) override { SetPopupValue(value); }
  void ActionChange(bool checkDefaults) override;

 private:
  TColor m_color = clNone;
  LONG m_popupValue = 0;
};

}  // namespace shell
