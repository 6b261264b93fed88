// The plain state of the simple controls on the shared dialogs: list and
// combo boxes, edits, buttons. The dialogs' behaviour reads and writes these;
// a view shows them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace shell::dialogs {

struct TListModel {
  std::vector<std::pair<std::u16string, intptr_t>> Items;
  int ItemIndex = -1;
  bool Visible = true;
  bool Enabled = true;

  void Clear() {
    Items.clear();
    ItemIndex = -1;
  }
  void Add(std::u16string text, intptr_t data = 0) { Items.emplace_back(std::move(text), data); }
  int Count() const { return static_cast<int>(Items.size()); }
  int IndexOf(const std::u16string& text) const {
    for (size_t i = 0; i < Items.size(); ++i) {
      if (Items[i].first == text) return static_cast<int>(i);
    }
    return -1;
  }
  int IndexOfData(intptr_t data) const {
    for (size_t i = 0; i < Items.size(); ++i) {
      if (Items[i].second == data) return static_cast<int>(i);
    }
    return -1;
  }
  std::u16string Text() const {
    return ItemIndex >= 0 && ItemIndex < Count() ? Items[static_cast<size_t>(ItemIndex)].first : std::u16string();
  }
  intptr_t Data() const { return ItemIndex >= 0 && ItemIndex < Count() ? Items[static_cast<size_t>(ItemIndex)].second : 0; }
};

struct TEditModel {
  std::u16string Text;
  bool Visible = true;
  bool Enabled = true;
};

struct TButtonModel {
  std::u16string Caption;
  bool Visible = true;
  bool Enabled = true;
  bool Checked = false;
};

}  // namespace shell::dialogs
