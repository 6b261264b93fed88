#pragma once

// Qt faces of the dialog building blocks: the group header, the header
// tab control, the cell grid (optionally bound to a QScrollBar), the
// picture radio control, the framed panel, and the position keeper of a
// dialog widget.

#include <QIcon>
#include <QScrollBar>
#include <QWidget>

#include <memory>

#include "shell/controls/cell_grid.h"
#include "shell/controls/group_header.h"
#include "shell/controls/header_tabs.h"
#include "shell/controls/pos_size_keeper.h"
#include "shell/controls/radio_control.h"

namespace shell::qt {

class QGroupHeaderWidget : public QWidget {
 public:
  explicit QGroupHeaderWidget(const QString& caption = QString(), QWidget* parent = nullptr);
  TQMXGroupHeader& header() { return m_header; }
  // The control the caption's accelerator focuses.
  void SetFocusControl(QWidget* control);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent* event) override;

 private:
  TQMXGroupHeader m_header;
};

class QHeaderTabWidget : public QWidget {
 public:
  explicit QHeaderTabWidget(QWidget* parent = nullptr);
  THeaderTabCtrl& tabs() { return m_tabs; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override;

 private:
  THeaderTabCtrl m_tabs;
  QRect m_closeRect;
  QIcon::Mode m_closeState = QIcon::Normal;
};

class QGridControlWidget : public QWidget {
 public:
  explicit QGridControlWidget(QWidget* parent = nullptr);
  TGridControl& grid() { return m_grid; }
  // Drives the bar as the grid's external scroll bar (null: none).
  void SetScrollBar(QScrollBar* bar);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  void syncBar();
  TGridControl m_grid;
  TGridScrollBar m_bar;
  QScrollBar* m_qtBar = nullptr;
};

// The radio tiles of one parent widget share a TRadioParent, which the
// parent holds as the property "radioParent".
class QRadioControlWidget : public QWidget {
 public:
  explicit QRadioControlWidget(QWidget* parent);
  ~QRadioControlWidget() override;
  TRadioControl& control() { return *m_control; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent*) override;

 private:
  std::unique_ptr<TRadioControl> m_control;
};
// The shared group of a parent widget (made on first use).
TRadioParent& RadioParentOf(QWidget& parent);

class QFramedPanelWidget : public QWidget {
 public:
  explicit QFramedPanelWidget(QWidget* parent = nullptr);
  TFramedControl& panel() { return m_panel; }
  // The frame's insets as the widget's contents margins.
  void syncMargins();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  TFramedControl m_panel;
};

// Keeps a dialog widget's bounds under its object name: made once the
// widget's designed geometry is set; records the bounds when the widget
// hides or the keeper goes.
class QtPosSizeKeeper final : public QObject, private KeeperOwner {
 public:
  explicit QtPosSizeKeeper(QWidget& dialog);
  ~QtPosSizeKeeper() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::u16string Name() const override;
  void GetBounds(int32_t& left, int32_t& top, int32_t& width, int32_t& height) const override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void record();
  QWidget& m_dialog;
  std::unique_ptr<TPosSizeKeeper> m_keeper;
};

}  // namespace shell::qt
