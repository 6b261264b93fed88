#pragma once

// QPropIDFilter: the ordered list of property ids that an action pulls from
// its command target when it updates. Ids are distinct and lie in 1..0xFFFF;
// Add refuses anything else, so the list never holds 0 or a duplicate.

#include <vector>

#include "platform/base/types.h"

namespace qmx {

class QPropIDFilter {
 public:
  QPropIDFilter() = default;
  QPropIDFilter(std::initializer_list<DWORD> ids);

  // Raises "QMX_PropID out of range." for 0 or an id above 0xFFFF and
  // "QMX_PropID already exists." for a duplicate.
  void Add(DWORD id);
  void Delete(int index);
  void Remove(DWORD id);
  int IndexOf(DWORD id) const;
  int Count() const { return static_cast<int>(m_ids.size()); }
  DWORD Items(int index) const { return m_ids.at(static_cast<size_t>(index)); }
  void Clear() { m_ids.clear(); }
  bool Equals(const QPropIDFilter& other) const { return m_ids == other.m_ids; }
  void Assign(const QPropIDFilter& other) { m_ids = other.m_ids; }
  // Assign from an object of another class raises "Assign Error!".
  [[noreturn]] static void AssignError();

  // The streamed form's "Items": written as the list of ids, read back with
  // Clear followed by Add of each (so a damaged list raises as Add does).
  std::vector<int> WriteItems() const;
  void ReadItems(const std::vector<long long>& items);

 private:
  std::vector<DWORD> m_ids;
};

}  // namespace qmx
