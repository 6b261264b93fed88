#pragma once

// TScrollBarQ: a scroll bar with a page size, an optional automatic
// visibility and an enabled state that follows whether there is anything to
// scroll. A disabled control stays disabled when its range, page or
// position changes; the thumb is read with full 32-bit precision; a
// horizontal bar in right-to-left mode runs mirrored.
//
// Invariants:
//   1. Min <= Max; 0 <= PageSize <= Max - Min + 1;
//      Min <= Position <= highest position, which is Max - PageSize + 1 when
//      PageSize >= 1, else Max.
//   2. The window is enabled exactly when the control is enabled and
//      PageSize < Max - Min + 1; with AutoVisible it is visible exactly then.

#include <functional>
#include <stdexcept>

namespace shell {

class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TScrollBarKind { sbHorizontal, sbVertical };
enum class TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };

// The window that shows the bar (a platform or Qt scroll bar). Positions
// sent to it are already mirrored for a right-to-left bar.
class ScrollBarWindow {
 public:
  virtual ~ScrollBarWindow() = default;
  virtual void setRange(int min, int max, bool redraw) = 0;
  virtual void setPage(int page) = 0;
  virtual void setPosition(int position) = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual void setVisible(bool visible) = 0;
  // The thumb's position while it is dragged, 32 bits wide.
  virtual int trackPosition() const = 0;
};

class TScrollBarQ {
 public:
  explicit TScrollBarQ(ScrollBarWindow* window = nullptr);

  // Raises "Scrollbar property out of range" when max < min.
  void SetParams(int position, int min, int max);
  int Position() const { return m_position; }
  void SetPosition(int value) { SetParams(value, m_min, m_max); }
  int Min() const { return m_min; }
  void SetMin(int value) { SetParams(m_position, value, m_max); }
  int Max() const { return m_max; }
  void SetMax(int value) { SetParams(m_position, m_min, value); }
  int PageSize() const { return m_pageSize; }
  void SetPageSize(int value);
  // Kept within 1 to 32767.
  int SmallChange() const { return m_smallChange; }
  void SetSmallChange(int value);
  int LargeChange() const { return m_largeChange; }
  void SetLargeChange(int value);
  TScrollBarKind Kind() const { return m_kind; }
  void SetKind(TScrollBarKind kind);
  bool RightToLeft() const { return m_rightToLeft; }
  void SetRightToLeft(bool rightToLeft);
  bool AutoVisible() const { return m_autoVisible; }
  void SetAutoVisible(bool autoVisible);
  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // What the window shows (invariant 2).
  bool windowEnabled() const { return m_enabled && scrollable(); }
  bool visible() const { return m_visible; }
  int highestPosition() const { return m_pageSize >= 1 ? m_max - m_pageSize + 1 : m_max; }

  // A scroll message of the window.
  void Scroll(TScrollCode code);

  std::function<void()> OnChange;
  std::function<void(TScrollCode code, int& position)> OnScroll;

 private:
  bool scrollable() const { return m_pageSize < m_max - m_min + 1; }
  int factor() const { return mirrored() ? -1 : 1; }
  bool mirrored() const { return m_rightToLeft && m_kind == TScrollBarKind::sbHorizontal; }
  void sendPosition();
  void updateWindowState();

  ScrollBarWindow* m_window;
  TScrollBarKind m_kind = TScrollBarKind::sbHorizontal;
  int m_position = 0;
  int m_min = 0;
  int m_max = 100;
  int m_pageSize = 0;
  int m_smallChange = 1;
  int m_largeChange = 10;
  bool m_rightToLeft = false;
  bool m_autoVisible = false;
  bool m_enabled = true;
  bool m_visible = true;
  bool m_updatingVisibility = false;
};

}  // namespace shell
