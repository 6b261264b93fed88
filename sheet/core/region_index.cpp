#include "sheet/core/region_index.h"

#include <algorithm>

namespace nyxcore {

namespace {

inline UINT u(INT value) { return static_cast<UINT>(value); }

// New regions wait unsorted until more than this many are there.
constexpr std::size_t kPendingLimit = 32;

bool containsCell(const AreaBounds& b, INT sheet, INT row, INT column) {
  return u(b.firstSheet) <= u(sheet) && u(sheet) <= u(b.lastSheet) && u(b.firstRow) <= u(row) &&
         u(row) <= u(b.lastRow) && u(b.firstColumn) <= u(column) && u(column) <= u(b.lastColumn);
}

bool meets(const AreaBounds& a, const AreaBounds& b) {
  return u(a.firstSheet) <= u(b.lastSheet) && u(b.firstSheet) <= u(a.lastSheet) && u(a.firstRow) <= u(b.lastRow) &&
         u(b.firstRow) <= u(a.lastRow) && u(a.firstColumn) <= u(b.lastColumn) &&
         u(b.firstColumn) <= u(a.lastColumn);
}

bool inside(const AreaBounds& inner, const AreaBounds& outer) {
  return u(outer.firstSheet) <= u(inner.firstSheet) && u(inner.lastSheet) <= u(outer.lastSheet) &&
         u(outer.firstRow) <= u(inner.firstRow) && u(inner.lastRow) <= u(outer.lastRow) &&
         u(outer.firstColumn) <= u(inner.firstColumn) && u(inner.lastColumn) <= u(outer.lastColumn);
}

}  // namespace

std::size_t RegionIndex::KeyHash::operator()(const AreaBounds& b) const {
  std::size_t h = 1469598103934665603ull;
  for (INT v : {b.firstSheet, b.lastSheet, b.firstRow, b.lastRow, b.firstColumn, b.lastColumn}) {
    h ^= u(v);
    h *= 1099511628211ull;
  }
  return h;
}

bool RegionIndex::KeyEqual::operator()(const AreaBounds& a, const AreaBounds& b) const {
  return a.firstSheet == b.firstSheet && a.lastSheet == b.lastSheet && a.firstRow == b.firstRow &&
         a.lastRow == b.lastRow && a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn;
}

RegionIndex::RegionIndex() = default;
RegionIndex::~RegionIndex() = default;

bool RegionIndex::makeItem(Part&, CalcVariable* var, UINT seq, Item* item) const {
  AreaBounds bounds{};
  if (m_bounds == nullptr || !m_bounds(var, &bounds)) return false;
  *item = Item{var, bounds, seq, u(bounds.firstRow), u(bounds.lastRow)};
  return true;
}

void RegionIndex::Add(CalcVariable* region, bool isArray) {
  Part& part = m_parts[isArray ? 1 : 0];
  const UINT seq = m_nextSeq++;
  part.order.push_back(region);
  part.seq[region] = seq;
  Item item{};
  if (!makeItem(part, region, seq, &item)) return;
  part.exact.emplace(item.bounds, region);
  part.pending.push_back(item);
}

bool RegionIndex::Remove(CalcVariable* region, bool isArray) {
  Part& part = m_parts[isArray ? 1 : 0];
  auto found = std::find(part.order.begin(), part.order.end(), region);
  if (found == part.order.end()) return false;
  part.order.erase(found);
  part.seq.erase(region);
  for (auto it = part.exact.begin(); it != part.exact.end(); ++it)
    if (it->second == region) {
      part.exact.erase(it);
      break;
    }
  part.pending.erase(std::remove_if(part.pending.begin(), part.pending.end(),
                                    [&](const Item& item) { return item.var == region; }),
                     part.pending.end());
  part.stale = true;
  return true;
}

void RegionIndex::Assign(const std::vector<CalcVariable*>& plainOrder, const std::vector<CalcVariable*>& arrayOrder) {
  const std::vector<CalcVariable*>* orders[2] = {&plainOrder, &arrayOrder};
  for (int i = 0; i < 2; ++i) {
    Part& part = m_parts[i];
    part.order = *orders[i];
    part.seq.clear();
    for (CalcVariable* var : part.order) part.seq[var] = m_nextSeq++;
    part.pending.clear();
    rebuildExact(part);
    part.stale = true;
  }
}

void RegionIndex::Invalidate() { m_boundsMoved = true; }

void RegionIndex::refresh() {
  if (m_source != nullptr && !m_refreshing) {
    m_refreshing = true;
    try {
      m_source->Refresh(*this);
    } catch (...) {
      m_refreshing = false;
      throw;
    }
    m_refreshing = false;
  }
  if (m_boundsMoved) {
    m_boundsMoved = false;
    for (Part& part : m_parts) {
      part.pending.clear();
      rebuildExact(part);
      part.stale = true;
    }
  }
}

void RegionIndex::rebuildExact(Part& part) {
  part.exact.clear();
  for (CalcVariable* var : part.order) {
    AreaBounds bounds{};
    if (m_bounds != nullptr && m_bounds(var, &bounds)) part.exact.emplace(bounds, var);
  }
}

UINT RegionIndex::buildMax(Part& part, std::size_t first, std::size_t last) {
  if (first >= last) return 0;
  const std::size_t mid = first + (last - first) / 2;
  UINT best = part.tree[mid].hi;
  best = std::max(best, buildMax(part, first, mid));
  best = std::max(best, buildMax(part, mid + 1, last));
  part.maxHi[mid] = best;
  return best;
}

void RegionIndex::rebuildTree(Part& part) {
  part.tree.clear();
  part.tree.reserve(part.order.size());
  for (CalcVariable* var : part.order) {
    Item item{};
    if (makeItem(part, var, part.seq[var], &item)) part.tree.push_back(item);
  }
  part.pending.clear();
  std::sort(part.tree.begin(), part.tree.end(),
            [](const Item& a, const Item& b) { return a.lo != b.lo ? a.lo < b.lo : a.seq < b.seq; });
  part.maxHi.assign(part.tree.size(), 0);
  buildMax(part, 0, part.tree.size());
  part.stale = false;
}

void RegionIndex::prepare(Part& part) {
  if (part.stale) {
    rebuildTree(part);
    return;
  }
  if (part.pending.size() <= kPendingLimit) return;
  // Merge the waiting entries into the sorted ones.
  std::vector<Item> added;
  added.swap(part.pending);
  auto less = [](const Item& a, const Item& b) { return a.lo != b.lo ? a.lo < b.lo : a.seq < b.seq; };
  std::sort(added.begin(), added.end(), less);
  const std::size_t middle = part.tree.size();
  part.tree.insert(part.tree.end(), added.begin(), added.end());
  std::inplace_merge(part.tree.begin(), part.tree.begin() + static_cast<std::ptrdiff_t>(middle), part.tree.end(),
                     less);
  part.maxHi.assign(part.tree.size(), 0);
  buildMax(part, 0, part.tree.size());
}

template <class Test>
void RegionIndex::stab(const Part& part, std::size_t first, std::size_t last, UINT lo, UINT hi, Test& test,
                       std::vector<const Item*>* hits) const {
  // Entries whose rows [item.lo, item.hi] meet [lo, hi].
  while (first < last) {
    const std::size_t mid = first + (last - first) / 2;
    if (part.maxHi[mid] < lo) return;
    stab(part, first, mid, lo, hi, test, hits);
    const Item& item = part.tree[mid];
    if (item.lo > hi) return;  // every entry after it starts later still
    if (item.hi >= lo && test(item)) hits->push_back(&item);
    first = mid + 1;
  }
}

void RegionIndex::emit(std::vector<const Item*>& hits, std::vector<CalcVariable*>* out) const {
  auto bySeq = [](const Item* a, const Item* b) { return a->seq < b->seq; };
  if (!std::is_sorted(hits.begin(), hits.end(), bySeq)) std::sort(hits.begin(), hits.end(), bySeq);
  out->reserve(out->size() + hits.size());
  for (const Item* item : hits) out->push_back(item->var);
}

CalcVariable* RegionIndex::FindExact(const AreaBounds& bounds, bool isArray) {
  refresh();
  Part& part = m_parts[isArray ? 1 : 0];
  auto range = part.exact.equal_range(bounds);
  CalcVariable* best = nullptr;
  UINT bestSeq = 0;
  for (auto it = range.first; it != range.second; ++it) {
    const UINT seq = part.seq[it->second];
    if (best == nullptr || seq < bestSeq) best = it->second, bestSeq = seq;
  }
  return best;
}

void RegionIndex::CollectAt(INT sheet, INT row, INT column, bool isArray, std::vector<CalcVariable*>* out) {
  refresh();
  Part& part = m_parts[isArray ? 1 : 0];
  if (part.order.empty()) return;
  prepare(part);
  auto test = [&](const Item& item) { return containsCell(item.bounds, sheet, row, column); };
  std::vector<const Item*> hits;
  stab(part, 0, part.tree.size(), u(row), u(row), test, &hits);
  for (const Item& item : part.pending)
    if (test(item)) hits.push_back(&item);
  emit(hits, out);
}

bool RegionIndex::AnyAt(INT sheet, INT row, INT column, bool isArray) {
  refresh();
  Part& part = m_parts[isArray ? 1 : 0];
  if (part.order.empty()) return false;
  prepare(part);
  auto test = [&](const Item& item) { return containsCell(item.bounds, sheet, row, column); };
  for (const Item& item : part.pending)
    if (test(item)) return true;
  std::vector<const Item*> hits;
  stab(part, 0, part.tree.size(), u(row), u(row), test, &hits);
  return !hits.empty();
}

void RegionIndex::CollectMeeting(const AreaBounds& area, bool isArray, bool partial, std::vector<CalcVariable*>* out) {
  refresh();
  Part& part = m_parts[isArray ? 1 : 0];
  if (part.order.empty()) return;
  prepare(part);
  auto test = [&](const Item& item) { return meets(item.bounds, area) && !(partial && inside(item.bounds, area)); };
  std::vector<const Item*> hits;
  stab(part, 0, part.tree.size(), u(area.firstRow), u(area.lastRow), test, &hits);
  for (const Item& item : part.pending)
    if (test(item)) hits.push_back(&item);
  emit(hits, out);
}

}  // namespace nyxcore
