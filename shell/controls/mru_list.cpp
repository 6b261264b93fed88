#include "shell/controls/mru_list.h"

#include "shell/controls/name_match.h"

namespace shell {

void TMRUStringList::SetMaxItems(int value) {
  if (value < 1) value = 1;
  if (value == m_maxItems) return;
  if (value < ItemsCount()) {
    changing();
    m_items.resize(static_cast<size_t>(value));
    change();
  }
  m_maxItems = value;
}

HRESULT TMRUStringList::Item(int index, std::u16string& text) const {
  if (!valid(index)) return E_UNEXPECTED;
  text = m_items[static_cast<size_t>(index)].text;
  return S_OK;
}

HRESULT TMRUStringList::Data(int index, int32_t& value) const {
  if (!valid(index)) return E_UNEXPECTED;
  value = m_items[static_cast<size_t>(index)].data;
  return S_OK;
}

HRESULT TMRUStringList::MoveToTop(int index) {
  if (!valid(index)) return 1;
  if (index == 0) return 0;
  changing();
  Entry entry = std::move(m_items[static_cast<size_t>(index)]);
  m_items.erase(m_items.begin() + index);
  m_items.insert(m_items.begin(), std::move(entry));
  change();
  return 0;
}

HRESULT TMRUStringList::Add(const std::u16string& text, int32_t data) {
  int found = -1;
  IndexOfText(text, found);
  if (found >= 0) return MoveToTop(found);
  changing();
  if (ItemsCount() >= m_maxItems) m_items.resize(static_cast<size_t>(m_maxItems - 1));
  m_items.insert(m_items.begin(), Entry{text, data});
  change();
  return 0;
}

HRESULT TMRUStringList::Delete(int index) {
  if (!valid(index)) return 1;
  changing();
  m_items.erase(m_items.begin() + index);
  change();
  return 0;
}

HRESULT TMRUStringList::IndexOfText(std::u16string_view text, int& index) const {
  index = -1;
  for (int i = 0; i < ItemsCount(); ++i)
    if (sameNameIgnoringCase(m_items[static_cast<size_t>(i)].text, text)) {
      index = i;
      break;
    }
  return 0;
}

HRESULT TMRUStringList::IndexOfData(int32_t value, int& index) const {
  index = -1;
  for (int i = 0; i < ItemsCount(); ++i)
    if (m_items[static_cast<size_t>(i)].data == value) {
      index = i;
      break;
    }
  return 0;
}

HRESULT TMRUStringList::SetItem(int index, const std::u16string& text, int32_t data) {
  if (!valid(index)) return 1;
  changing();
  m_items[static_cast<size_t>(index)] = Entry{text, data};
  change();
  return 0;
}

void TMRUComboBox::SetMRUList(TMRUStringList* list) {
  m_list = list;
  Refresh();
  if (m_list && m_list->ItemsCount() > 0) {
    ItemIndex = 0;
    Text = Items[0];
  }
}

void TMRUComboBox::Refresh() {
  if (!m_list) return;
  Items.clear();
  for (int i = 0; i < m_list->ItemsCount(); ++i) {
    std::u16string text;
    m_list->Item(i, text);
    Items.push_back(std::move(text));
  }
}

void TMRUComboBox::AddCurrentText() {
  if (!m_list) return;
  m_list->Add(Text, 0);
  Refresh();
}

bool TMRUComboBox::KeyDown(TMRUKey key, unsigned shift) {
  if (key == TMRUKey::Enter && shift == ssNone && !DroppedDown) {
    if (AddMRUWithEnter && m_list) AddCurrentText();
    SelStart = static_cast<int>(Text.size());
    return false;
  }
  if (key == TMRUKey::Down && !DroppedDown && DropDownWithArrow) {
    DroppedDown = true;
    return true;
  }
  return false;
}

}  // namespace shell
