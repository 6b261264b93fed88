#include "shell/controls/label_combo.h"

#include <algorithm>

#include "shell/controls/name_match.h"

namespace shell {

void TLabelComboBox::SetItemIndex(int index) {
  m_itemIndex = index;
  if (index >= 0 && index < static_cast<int>(Items.size())) m_caption = Items[static_cast<size_t>(index)];
}

bool TLabelComboBox::ShowsMark(bool hovered, bool focused) const {
  return Items.size() >= 2 && !m_open && (hovered || focused);
}

int TLabelComboBox::indexOfCaption() const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i] == m_caption) return static_cast<int>(i);
  return -1;
}

bool TLabelComboBox::open() {
  if (Items.size() < 2) return false;
  int width = 10;
  for (const auto& item : Items) width = std::max(width, MeasureText(item));
  width += 4;
  int height = ItemHeight * static_cast<int>(Items.size());
  int top = ScreenRect.bottom;
  if (top + height > DesktopBottom) top = ScreenRect.top - height;
  m_listRect = RECT{ScreenRect.left, top, ScreenRect.left + width, top + height};
  m_listSelection = indexOfCaption();
  m_open = true;
  return true;
}

void TLabelComboBox::closeAccept() {
  if (m_listSelection >= 0 && m_listSelection < static_cast<int>(Items.size())) {
    const std::u16string& picked = Items[static_cast<size_t>(m_listSelection)];
    if (!sameNameIgnoringCase(picked, m_caption)) {
      m_caption = picked;
      m_itemIndex = m_listSelection;
      if (OnChange) OnChange();
    }
  }
  m_open = false;
}

void TLabelComboBox::closeCancel() {
  m_listSelection = indexOfCaption();
  m_open = false;
}

void TLabelComboBox::Click() {
  if (m_open)
    closeCancel();
  else
    open();
}

void TLabelComboBox::KeyPress(LabelKey key) {
  if (!m_open) {
    if (!open() || key == LabelKey::Enter || key == LabelKey::Escape) return;
  }
  int last = static_cast<int>(Items.size()) - 1;
  switch (key) {
    case LabelKey::Up: m_listSelection = std::max(0, m_listSelection - 1); break;
    case LabelKey::Down: m_listSelection = std::min(last, m_listSelection + 1); break;
    case LabelKey::Enter: closeAccept(); break;
    case LabelKey::Escape: closeCancel(); break;
    case LabelKey::Other: break;
  }
}

void TLabelComboBox::ListMouseMove(int item) {
  if (m_open && item >= 0 && item < static_cast<int>(Items.size())) m_listSelection = item;
}

void TLabelComboBox::ListClick(int item) {
  if (!m_open) return;
  ListMouseMove(item);
  closeAccept();
}

void TLabelComboBox::FocusLost() {
  if (m_open) closeAccept();
}

}  // namespace shell
