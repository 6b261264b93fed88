#pragma once

// QtScrollBarWindow: a TScrollBarQ shown as a QScrollBar. The control's
// range counts the page (positions run to Max - PageSize + 1), the Qt bar's
// maximum is that highest position and its page step the page. The user's
// actions on the Qt bar come back to the control as scroll codes, and the
// position the control settles on is written back to the Qt bar. Positions
// are 32-bit on both sides.

#include <QScrollBar>

#include "shell/controls/scroll_bar.h"

namespace shell {

class QtScrollBarWindow final : public ScrollBarWindow {
 public:
  explicit QtScrollBarWindow(Qt::Orientation orientation, QWidget* parent = nullptr);
  ~QtScrollBarWindow() override;
  QtScrollBarWindow(const QtScrollBarWindow&) = delete;
  QtScrollBarWindow& operator=(const QtScrollBarWindow&) = delete;

  QScrollBar* widget() const { return m_widget; }
  // Sends the Qt bar's actions to the control.
  void attach(TScrollBarQ* control) { m_control = control; }

  void setRange(int min, int max, bool redraw) override;
  void setPage(int page) override;
  void setPosition(int position) override;
  void setEnabled(bool enabled) override { m_widget->setEnabled(enabled); }
  void setVisible(bool visible) override { m_widget->setVisible(visible); }
  int trackPosition() const override { return m_widget->sliderPosition(); }

 private:
  void applyRange();
  void onAction(int action);

  QScrollBar* m_widget;
  TScrollBarQ* m_control = nullptr;
  int m_min = 0;
  int m_max = 100;
  int m_page = 0;
  int m_position = 0;
  bool m_applying = false;
};

}  // namespace shell
