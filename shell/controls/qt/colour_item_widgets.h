#pragma once

// Qt faces of the toolbar colour items: a palette in a menu or toolbar
// (QToolPaletteWidget), the submenu of a popup colour item with its
// entries (QPopupColorMenu) and the split button with its colour bar
// (QPopupColorButton); and the toggle bitmap button TBitBtnEx and the
// border picker widget.

#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <map>
#include <vector>

#include "shell/controls/border_picker.h"
#include "shell/controls/popup_colour.h"
#include "shell/controls/qt/drawn_widgets.h"
#include "shell/controls/tool_palettes.h"

namespace shell::qt {

class QToolPaletteWidget : public QWidget {
 public:
  QToolPaletteWidget(TTBXCustomToolPalette& palette, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  TTBXCustomToolPalette& palette() { return m_palette; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void closeMenu();
  TTBXCustomToolPalette& m_palette;
};

// The submenu: refreshes the colour caches as it opens (the before-popup
// hook) and shows the entries the item keeps visible.
class QPopupColorMenu : public QMenu {
 public:
  QPopupColorMenu(TTBXPopupColor& item, QWidget* parent = nullptr);
  void rebuild();

 private:
  TTBXPopupColor& m_item;
};

class QPopupColorButton : public QToolButton {
 public:
  QPopupColorButton(TTBXPopupColorSubmenuItem& item, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TTBXPopupColorSubmenuItem& m_item;
};

// A bitmap button that can stay pressed.
class TBitBtnEx : public QPushButton {
 public:
  using QPushButton::QPushButton;
  bool Down() const { return m_down; }
  void SetDown(bool value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_down = false;
};

// A PenCanvas over a QPainter.
class QtPenCanvas final : public PenCanvas {
 public:
  explicit QtPenCanvas(QPainter& painter) : m_painter(painter) {}
  int saveState() override;
  bool restoreState(int saved) override;
  PenHandle createPen(int style, int width, COLORREF color) override;
  PenHandle selectPen(PenHandle pen) override;
  void deletePen(PenHandle pen) override;
  COLORREF currentPenColor() override;
  POINT currentPosition() override { return m_at; }
  bool moveTo(int x, int y) override;
  bool lineTo(int x, int y) override;

 private:
  struct Pen {
    int style, width;
    COLORREF color;
  };
  QPainter& m_painter;
  std::map<PenHandle, Pen> m_pens;
  PenHandle m_next = 0, m_current = 0;
  POINT m_at{0, 0};
  std::vector<PenHandle> m_saved;
};

class QBorderPickerWidget : public QWidget {
 public:
  explicit QBorderPickerWidget(QWidget* parent = nullptr);
  TBorderPicker& picker() { return m_picker; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TBorderPicker m_picker;
};

}  // namespace shell::qt
