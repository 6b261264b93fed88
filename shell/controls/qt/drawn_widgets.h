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

// The plane, the strip and the honeycomb: input forwarded to the
// behaviour, a double click reported through its OnDblClick.
template <typename Control>
class QPickerWidget : public QWidget {
 public:
  explicit QPickerWidget(QWidget* parent = nullptr);
  Control& control() { return m_control; }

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
  Control m_control;
};

using QHSPickerWidget = QPickerWidget<THSPicker>;
using QLPickerWidget = QPickerWidget<TLPicker>;
using QHexColorPickerWidget = QPickerWidget<THexColorPicker>;
extern template class QPickerWidget<THSPicker>;
extern template class QPickerWidget<TLPicker>;
extern template class QPickerWidget<THexColorPicker>;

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
