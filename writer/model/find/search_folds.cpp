#include "writer/model/find/search_folds.h"

#include <map>
#include <mutex>

#include "writer/model/ranges/api_range.h"

namespace vyn::find {

void FoldCase(WCHAR* unit) {
  const WCHAR c = *unit;
  if ((c >= u'a' && c <= u'z') || (c >= 0xFF41 && c <= 0xFF5A)) *unit = static_cast<WCHAR>(c - 0x20);
}

void FoldWidth(WCHAR* unit) { *unit = ToHalfWidth(*unit); }

namespace {

using Table = std::array<WCHAR, 65536>;

// Tables are shared by every list with the same folds in the same order;
// there are only a handful of such lists.
std::shared_ptr<const Table> tableFor(const std::vector<FoldFunction>& folds) {
  static std::mutex lock;
  static std::map<std::vector<FoldFunction>, std::shared_ptr<const Table>> tables;
  std::lock_guard<std::mutex> guard(lock);
  auto& slot = tables[folds];
  if (!slot) {
    auto table = std::make_shared<Table>();
    for (size_t i = 0; i < table->size(); ++i) {
      WCHAR unit = static_cast<WCHAR>(i);
      for (FoldFunction fold : folds) fold(&unit);
      (*table)[i] = unit;
    }
    slot = std::move(table);
  }
  return slot;
}

}  // namespace

FoldList FoldList::forSettings(bool caseSensitive, bool widthSensitive) {
  FoldList list;
  if (!caseSensitive) list.add(&FoldCase);
  if (!widthSensitive) list.add(&FoldWidth);
  return list;
}

void FoldList::add(FoldFunction fold) {
  m_folds.push_back(fold);
  m_table = tableFor(m_folds);
}

void FoldList::apply(WCHAR* units, size_t count) const {
  if (!m_table) return;
  const Table& table = *m_table;
  for (size_t i = 0; i < count; ++i) units[i] = table[units[i]];
}

}  // namespace vyn::find
