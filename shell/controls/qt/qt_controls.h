#pragma once

// Qt widgets over the shell controls' behaviour classes: each widget
// forwards its input to the behaviour object and paints what it computes,
// with QStyle drawing themed frames and buttons.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>

#include "shell/controls/combo_ctrl.h"
#include "shell/controls/font_list.h"
#include "shell/controls/unit_ctrl.h"
#include "shell/controls/virtual_grid.h"

class QPainter;
class QCheckBox;

namespace shell::qt {

QString toQString(const std::u16string& text);
std::u16string fromQString(const QString& text);

// Control helpers: change a control's state without its change signals
// (restored afterwards, also when the change throws), and enable a control
// with all its children.
void SetCheckBoxStateSilently(QCheckBox& box, Qt::CheckState state);
void SetCheckedSilently(QCheckBox& box, bool checked);
void SetLabeledEditTextSilently(QLineEdit& edit, const QString& text);
void EnableControlTree(QWidget& control, bool enabled);

// Draws the frame and buttons of DrawFrameButton with the widget's style:
// a pushed button is drawn sunken.
class QtFramePainter final : public FramePainter {
 public:
  QtFramePainter(QPainter& painter, const QWidget& widget) : m_painter(painter), m_widget(widget) {}
  void drawSunkenEdge(const RECT& rect, UINT flags) override;
  void drawFrameControl(const RECT& rect, UINT kind, UINT state) override;

 private:
  QPainter& m_painter;
  const QWidget& m_widget;
};

// The repeat timer of a combo, over QTimer.
class QtComboTimers final : public ComboTimerHost {
 public:
  explicit QtComboTimers(std::function<void(unsigned)> fire);
  bool startTimer(unsigned id, unsigned milliseconds) override;
  void killTimer(unsigned id) override;

 private:
  std::function<void(unsigned)> m_fire;
  std::map<unsigned, std::unique_ptr<QTimer>> m_timers;
};

// A spin edit: a line edit in the content area, buttons at the right.
class QComboEditWidget : public QWidget {
 public:
  explicit QComboEditWidget(TComboEdit* combo = nullptr, QWidget* parent = nullptr);
  TComboEdit& combo() { return *m_combo; }
  QLineEdit& lineEdit() { return *m_edit; }
  // Writes the behaviour's text into the line edit.
  void syncText();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<TComboEdit> m_owned;
  TComboEdit* m_combo;
  QtComboTimers m_timers;
  QLineEdit* m_edit;
};

// A unit edit: number edit with spin buttons and the unit label beside it.
class QUnitCtrlWidget : public QWidget {
 public:
  explicit QUnitCtrlWidget(QWidget* parent = nullptr);
  TUnitCtrl& unitCtrl() { return m_ctrl; }
  QComboEditWidget& edit() { return *m_edit; }
  QLabel& unitLabel() { return *m_label; }
  void sync();

 private:
  TUnitCtrl m_ctrl;
  QComboEditWidget* m_edit;
  QLabel* m_label;
};

// A font combo box bound to a TFontInfos.
class QFontComboWidget : public QComboBox {
 public:
  explicit QFontComboWidget(QWidget* parent = nullptr);
  TFontComboBox& fonts() { return m_fonts; }
  void sync();

 private:
  TFontComboBox m_fonts;
};

// The item grid, painted with QPainter.
class QVirtualGridWidget : public QWidget {
 public:
  explicit QVirtualGridWidget(QWidget* parent = nullptr);
  TVirtualGrid& grid() { return m_grid; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  TVirtualGrid m_grid;
};

}  // namespace shell::qt
