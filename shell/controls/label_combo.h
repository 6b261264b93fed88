#pragma once

// TLabelComboBox: a label that shows the selected item's text and opens a
// borderless list under itself (above it near the bottom of the desktop)
// when clicked or when a key is pressed. A list of fewer than two items
// never opens. Accepting a pick changes the caption and fires OnChange;
// cancelling (Escape, a click on the label) restores the list's selection
// to the caption.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace shell {

enum class LabelKey { Up, Down, Enter, Escape, Other };

class TLabelComboBox {
 public:
  std::vector<std::u16string> Items;
  std::function<void()> OnChange;
  // Item heights and widths of the list, as the widget measures them.
  int ItemHeight = 16;
  std::function<int(const std::u16string&)> MeasureText = [](const std::u16string& s) {
    return static_cast<int>(s.size()) * 7;
  };

  const std::u16string& Caption() const { return m_caption; }
  void SetCaption(std::u16string caption) { m_caption = std::move(caption); }
  int ItemIndex() const { return m_itemIndex; }
  // An index other than -1 also sets the caption.
  void SetItemIndex(int index);

  bool ListOpen() const { return m_open; }
  int ListSelection() const { return m_listSelection; }
  // The list's rectangle in screen coordinates, valid while it is open.
  const RECT& ListRect() const { return m_listRect; }
  // Where the label sits on the screen and where the desktop ends.
  RECT ScreenRect{0, 0, 20, 17};
  int DesktopBottom = 768;

  // The down-pointing mark shows with two items or more while closed and
  // hovered or focused.
  bool ShowsMark(bool hovered, bool focused) const;

  void Click();
  void KeyPress(LabelKey key);
  // Moving the pointer over the list selects the item under it; a click in
  // it accepts.
  void ListMouseMove(int item);
  void ListClick(int item);
  // Focus leaving the label or the list, or the form deactivating.
  void FocusLost();

 private:
  bool open();
  void closeAccept();
  void closeCancel();
  int indexOfCaption() const;

  std::u16string m_caption;
  int m_itemIndex = -1;
  bool m_open = false;
  int m_listSelection = -1;
  RECT m_listRect{};
};

}  // namespace shell
