#pragma once

// Qt widgets over the owner-drawn controls: each widget holds its
// behaviour object, forwards mouse, key and focus input to it and paints
// through a QtControlCanvas.

#include <QWidget>

#include "shell/controls/colour_panel.h"
#include "shell/controls/colour_pickers.h"
#include "shell/controls/control_canvas.h"

class QPainter;

namespace shell::qt {

// A ControlCanvas over a QPainter; system colours are resolved through
// the colour model's table.
class QtControlCanvas final : public ControlCanvas {
 public:
  explicit QtControlCanvas(QPainter& painter) : m_painter(painter) {}
  void fillRect(const RECT& rect, TColor color) override;
  void frameRect(const RECT& rect, TColor color, int width) override;
  void line(int x1, int y1, int x2, int y2, TColor color, int width) override;
  void polygon(const std::vector<POINT>& points, TColor pen, int penWidth, TColor brush) override;
  void ellipse(const RECT& rect, TColor pen, int penWidth, TColor brush) override;
  void text(const RECT& rect, const std::u16string& text, TColor color, unsigned flags) override;
  SIZE textExtent(const std::u16string& text) override;
  void picture(const RECT& rect, const PixelBuffer& buffer, uint32_t transparent) override;

 private:
  QPainter& m_painter;
};

QColor toQColor(TColor color);

class QDualColorsWidget : public QWidget {
 public:
  explicit QDualColorsWidget(QWidget* parent = nullptr);
  TDualColors& control() { return m_control; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TDualColors m_control;
};

class QHSPickerWidget : public QWidget {
 public:
  explicit QHSPickerWidget(QWidget* parent = nullptr);
  THSPicker& control() { return m_control; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  THSPicker m_control;
};

class QLPickerWidget : public QWidget {
 public:
  explicit QLPickerWidget(QWidget* parent = nullptr);
  TLPicker& control() { return m_control; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  TLPicker m_control;
};

class QHexColorPickerWidget : public QWidget {
 public:
  explicit QHexColorPickerWidget(QWidget* parent = nullptr);
  THexColorPicker& control() { return m_control; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  THexColorPicker m_control;
};

class QColorPanelWidget : public QWidget {
 public:
  explicit QColorPanelWidget(QWidget* parent = nullptr);
  TColorPanel& control() { return m_control; }
  // Sizes the widget as the panel's layout asks.
  void syncSize();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  TColorPanel m_control;
  bool m_syncing = false;
};

}  // namespace shell::qt
