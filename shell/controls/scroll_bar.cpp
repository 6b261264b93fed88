#include "shell/controls/scroll_bar.h"

#include <algorithm>

namespace shell {
namespace {

constexpr int kMaxIncrement = 32767;

}  // namespace

TScrollBarQ::TScrollBarQ(ScrollBarWindow* window) : m_window(window) {
  if (m_window) {
    m_window->setRange(m_min, m_max, true);
    m_window->setPage(m_pageSize);
    sendPosition();
    updateWindowState();
  }
}

void TScrollBarQ::sendPosition() {
  if (m_window) m_window->setPosition(mirrored() ? m_max - m_position : m_position);
}

// Setting range, page or position may enable the platform's bar; the state
// is put back after each of them (invariant 2).
void TScrollBarQ::updateWindowState() {
  if (m_autoVisible) {
    // A visibility update that starts while another runs shows the bar.
    const bool show = m_updatingVisibility || scrollable();
    m_updatingVisibility = true;
    if (show != m_visible) {
      m_visible = show;
      if (m_window) m_window->setVisible(show);
    }
    m_updatingVisibility = false;
  }
  if (m_window) m_window->setEnabled(windowEnabled());
}

void TScrollBarQ::SetParams(int position, int min, int max) {
  if (max < min) throw EInvalidOperation("Scrollbar property out of range");
  const int highest = m_pageSize >= 1 ? m_max - m_pageSize + 1 : m_max;
  position = std::clamp(position, min, std::max(min, highest));
  if (min != m_min || max != m_max) {
    m_min = min;
    m_max = max;
    if (m_window) m_window->setRange(min, max, position == m_position);
    const int rangeSize = m_max - m_min + 1;
    if (m_pageSize > rangeSize) {
      m_pageSize = rangeSize;
      if (m_window) m_window->setPage(m_pageSize);
    }
    position = std::clamp(position, m_min, std::max(m_min, highestPosition()));
    updateWindowState();
  }
  if (position != m_position) {
    m_position = position;
    sendPosition();
    if (m_window) m_window->setEnabled(windowEnabled());
    if (OnChange) OnChange();
  }
}

void TScrollBarQ::SetPageSize(int value) {
  const int rangeSize = m_max - m_min + 1;
  if (value < 0 || value > rangeSize) value = rangeSize;
  if (value == m_pageSize) return;
  m_pageSize = value;
  if (m_window) m_window->setPage(value);
  updateWindowState();
  // The position keeps to the highest position of the new page.
  if (m_position > highestPosition()) SetParams(m_position, m_min, m_max);
}

void TScrollBarQ::SetSmallChange(int value) { m_smallChange = std::clamp(value, 1, kMaxIncrement); }

void TScrollBarQ::SetLargeChange(int value) { m_largeChange = std::clamp(value, 1, kMaxIncrement); }

void TScrollBarQ::SetKind(TScrollBarKind kind) {
  if (kind == m_kind) return;
  m_kind = kind;
  sendPosition();
}

void TScrollBarQ::SetRightToLeft(bool rightToLeft) {
  if (rightToLeft == m_rightToLeft) return;
  m_rightToLeft = rightToLeft;
  sendPosition();
}

void TScrollBarQ::SetAutoVisible(bool autoVisible) {
  m_autoVisible = autoVisible;
  updateWindowState();
}

void TScrollBarQ::SetEnabled(bool enabled) {
  m_enabled = enabled;
  if (m_window) m_window->setEnabled(windowEnabled());
}

void TScrollBarQ::Scroll(TScrollCode code) {
  int position = m_position;
  switch (code) {
    case TScrollCode::scLineUp: position -= m_smallChange * factor(); break;
    case TScrollCode::scLineDown: position += m_smallChange * factor(); break;
    case TScrollCode::scPageUp: position -= m_largeChange * factor(); break;
    case TScrollCode::scPageDown: position += m_largeChange * factor(); break;
    case TScrollCode::scTop: position = m_min; break;
    case TScrollCode::scBottom: position = highestPosition(); break;
    case TScrollCode::scPosition:
    case TScrollCode::scTrack: {
      const int track = m_window ? m_window->trackPosition() : m_position;
      position = mirrored() ? highestPosition() - track : track;
      break;
    }
    case TScrollCode::scEndScroll: break;
  }
  position = std::clamp(position, m_min, std::max(m_min, highestPosition()));
  if (OnScroll) OnScroll(code, position);
  SetPosition(position);
}

}  // namespace shell
