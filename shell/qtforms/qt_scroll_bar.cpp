#include "shell/qtforms/qt_scroll_bar.h"

#include <QSignalBlocker>
#include <algorithm>

namespace shell {

QtScrollBarWindow::QtScrollBarWindow(Qt::Orientation orientation, QWidget* parent)
    : m_widget(new QScrollBar(orientation, parent)) {
  applyRange();
  QObject::connect(m_widget, &QAbstractSlider::actionTriggered, m_widget, [this](int action) { onAction(action); });
}

QtScrollBarWindow::~QtScrollBarWindow() {
  if (!m_widget->parent()) delete m_widget;
}

void QtScrollBarWindow::applyRange() {
  const QSignalBlocker blocker(m_widget);
  const int highest = m_page >= 1 ? std::max(m_min, m_max - m_page + 1) : m_max;
  m_widget->setRange(m_min, highest);
  m_widget->setPageStep(std::max(m_page, 1));
  m_widget->setValue(std::clamp(m_position, m_min, highest));
}

void QtScrollBarWindow::setRange(int min, int max, bool) {
  m_min = min;
  m_max = max;
  applyRange();
}

void QtScrollBarWindow::setPage(int page) {
  m_page = page;
  applyRange();
}

void QtScrollBarWindow::setPosition(int position) {
  m_position = position;
  if (m_applying) return;  // written back when the action ends
  const QSignalBlocker blocker(m_widget);
  m_widget->setValue(position);
}

void QtScrollBarWindow::onAction(int action) {
  if (!m_control) return;
  TScrollCode code = TScrollCode::scEndScroll;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = TScrollCode::scLineDown; break;
    case QAbstractSlider::SliderSingleStepSub: code = TScrollCode::scLineUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = TScrollCode::scPageDown; break;
    case QAbstractSlider::SliderPageStepSub: code = TScrollCode::scPageUp; break;
    case QAbstractSlider::SliderToMinimum: code = TScrollCode::scTop; break;
    case QAbstractSlider::SliderToMaximum: code = TScrollCode::scBottom; break;
    case QAbstractSlider::SliderMove: code = TScrollCode::scTrack; break;
    default: return;
  }
  if (code != TScrollCode::scTrack) {
    // The Qt bar has already moved its slider for the action; the control
    // decides from its own position.
    const QSignalBlocker blocker(m_widget);
    m_widget->setSliderPosition(m_position);
  }
  m_applying = true;
  m_control->Scroll(code);
  m_applying = false;
  // Qt applies the slider position after this signal: make it the control's.
  m_widget->setSliderPosition(m_position);
}

}  // namespace shell
