#pragma once

// TMRUStringList: a short history of strings, newest first, at most
// MaxItems long. Adding a text that is there already (in any letter case)
// moves the stored item to the top unchanged; a new text drops the oldest
// when the list is full. TMRUComboBox shows such a list and feeds it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/hresult.h"

namespace shell {

class TMRUStringList {
 public:
  bool AdjustOrder = true;
  // Fired before and after every change of the items.
  std::function<void(TMRUStringList&)> OnItemsChanging, OnItemsChange;

  int ItemsCount() const { return static_cast<int>(m_items.size()); }
  int MaxItems() const { return m_maxItems; }
  // Values below 1 are stored as 1; a lower value drops the oldest items in
  // one change.
  void SetMaxItems(int value);

  // Operations of the list's interface. Index operations answer 1 for an
  // index at or beyond the count (negative too), else 0; Item and Data
  // answer E_UNEXPECTED for a bad index.
  HRESULT Item(int index, std::u16string& text) const;
  HRESULT Data(int index, int32_t& value) const;
  HRESULT MoveToTop(int index);
  HRESULT Add(const std::u16string& text, int32_t data);
  HRESULT Delete(int index);
  HRESULT IndexOfText(std::u16string_view text, int& index) const;
  HRESULT IndexOfData(int32_t value, int& index) const;
  HRESULT SetItem(int index, const std::u16string& text, int32_t data);

 private:
  struct Entry {
    std::u16string text;
    int32_t data;
  };
  bool valid(int index) const { return index >= 0 && index < ItemsCount(); }
  void changing() {
    if (OnItemsChanging) OnItemsChanging(*this);
  }
  void change() {
    if (OnItemsChange) OnItemsChange(*this);
  }
  std::vector<Entry> m_items;
  int m_maxItems = 5;
};

enum class TMRUKey { Enter, Down, Other };
enum TMRUShift : unsigned { ssNone = 0, ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// The combo box's behaviour over its items and text; the widget forwards
// its key-downs and reads Items back.
class TMRUComboBox {
 public:
  bool AddMRUWithEnter = true;
  bool DropDownWithArrow = true;
  std::u16string Text;
  std::vector<std::u16string> Items;
  int ItemIndex = -1;
  bool DroppedDown = false;
  int SelStart = 0;

  TMRUStringList* MRUList() const { return m_list; }
  // Attaching copies the list and selects its newest item.
  void SetMRUList(TMRUStringList* list);
  void Refresh();
  // Adds the current text with data 0 (the owner dialog calls this).
  void AddCurrentText();
  // Answers true when the key was swallowed.
  bool KeyDown(TMRUKey key, unsigned shift);

 private:
  TMRUStringList* m_list = nullptr;
};

}  // namespace shell
