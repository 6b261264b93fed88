#include "shell/actions/prop_id_filter.h"

#include <algorithm>

#include "shell/actions/action_error.h"

namespace qmx {

QPropIDFilter::QPropIDFilter(std::initializer_list<DWORD> ids) {
  for (DWORD id : ids) Add(id);
}

void QPropIDFilter::Add(DWORD id) {
  if (id == 0 || id > 0xFFFF) throw EActionError("QMX_PropID out of range.");
  if (IndexOf(id) >= 0) throw EActionError("QMX_PropID already exists.");
  m_ids.push_back(id);
}

void QPropIDFilter::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  m_ids.erase(m_ids.begin() + index);
}

void QPropIDFilter::Remove(DWORD id) { Delete(IndexOf(id)); }

int QPropIDFilter::IndexOf(DWORD id) const {
  auto it = std::find(m_ids.begin(), m_ids.end(), id);
  return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

void QPropIDFilter::AssignError() { throw EActionError("Assign Error!"); }

std::vector<int> QPropIDFilter::WriteItems() const { return {m_ids.begin(), m_ids.end()}; }

void QPropIDFilter::ReadItems(const std::vector<long long>& items) {
  Clear();
  for (long long item : items) {
    if (item <= 0 || item > 0xFFFF) throw EActionError("QMX_PropID out of range.");
    Add(static_cast<DWORD>(item));
  }
}

}  // namespace qmx
