#pragma once

// RegionIndex: the book's region variables (plain and array) in list order,
// with an index that answers "regions containing a cell", "regions meeting
// an area" and "the region with exactly these bounds" without per-cell
// lists.
//
// Invariants:
//  1. plain() and array() hold the variables in the order of the region
//     lists; every answer comes in that order.
//  2. Memory grows with the number of regions, never with their area: each
//     region is one entry of a row-interval tree (entries sorted by first
//     row, each node keeping the largest last row below it) and one entry of
//     a map from exact bounds.
//  3. Bounds are read through the bounds reader when an entry is made and
//     cached; Invalidate (after structure changes) makes the next query read
//     them again. A source, when set, is asked to bring the index in line
//     with the region lists (undo and redo change the lists behind the
//     index's back) before every query.
//  4. New regions wait in a short unsorted list until a query finds more
//     than a few there or the tree is rebuilt; removals rebuild the tree at
//     the next query.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "sheet/core/calc_variable.h"
#include "sheet/core/cell_area.h"

namespace nyxcore {

// Reads the bounds of a region variable; false when it has none.
using RegionBoundsFn = bool (*)(CalcVariable* region, AreaBounds* bounds);

class RegionIndex;

// What keeps the index in line with the region lists.
class RegionIndexSource {
 public:
  virtual void Refresh(RegionIndex& index) = 0;

 protected:
  ~RegionIndexSource() = default;
};

class RegionIndex {
 public:
  RegionIndex();
  ~RegionIndex();
  RegionIndex(const RegionIndex&) = delete;
  RegionIndex& operator=(const RegionIndex&) = delete;

  void setBoundsReader(RegionBoundsFn reader) { m_bounds = reader; }
  RegionBoundsFn boundsReader() const { return m_bounds; }
  void setSource(RegionIndexSource* source) { m_source = source; }

  // The variables in list order (invariant 1).
  std::vector<CalcVariable*>& plain() { return m_parts[0].order; }
  std::vector<CalcVariable*>& array() { return m_parts[1].order; }
  // No region of either kind (after following the lists).
  bool empty() {
    refresh();
    return m_parts[0].order.empty() && m_parts[1].order.empty();
  }

  // Appends a region at the end of its list's order.
  void Add(CalcVariable* region, bool isArray);
  // Takes a region out; false when it was not there.
  bool Remove(CalcVariable* region, bool isArray);
  // Asks the source to bring the index in line with the lists.
  void Sync() { refresh(); }
  // Replaces both orders (a rebuild from the lists).
  void Assign(const std::vector<CalcVariable*>& plainOrder, const std::vector<CalcVariable*>& arrayOrder);
  // The cached bounds are re-read at the next query (invariant 3).
  void Invalidate();

  // The first region (list order) with exactly these bounds, or null.
  CalcVariable* FindExact(const AreaBounds& bounds, bool isArray);
  // Appends the regions containing the cell, in list order.
  void CollectAt(INT sheet, INT row, INT column, bool isArray, std::vector<CalcVariable*>* out);
  // Appends the regions meeting the area, in list order; with partial set,
  // those lying wholly inside the area are left out.
  void CollectMeeting(const AreaBounds& area, bool isArray, bool partial, std::vector<CalcVariable*>* out);
  // True when at least one region contains the cell.
  bool AnyAt(INT sheet, INT row, INT column, bool isArray);

 private:
  struct Item {
    CalcVariable* var;
    AreaBounds bounds;
    UINT seq;
    UINT lo, hi;  // rows, unsigned (-1 reaches the end)
  };
  struct KeyHash {
    std::size_t operator()(const AreaBounds& b) const;
  };
  struct KeyEqual {
    bool operator()(const AreaBounds& a, const AreaBounds& b) const;
  };
  struct Part {
    std::vector<CalcVariable*> order;
    std::unordered_map<CalcVariable*, UINT> seq;  // list position keys
    std::unordered_multimap<AreaBounds, CalcVariable*, KeyHash, KeyEqual> exact;
    std::vector<Item> tree;     // sorted by (lo, seq)
    std::vector<UINT> maxHi;    // per node of the implicit tree
    std::vector<Item> pending;  // added since the tree was built
    bool stale = false;         // the tree misses removals or bounds moved
  };

  void refresh();
  bool makeItem(Part& part, CalcVariable* var, UINT seq, Item* item) const;
  void rebuildExact(Part& part);
  void rebuildTree(Part& part);
  void prepare(Part& part);
  UINT buildMax(Part& part, std::size_t first, std::size_t last);
  template <class Test>
  void stab(const Part& part, std::size_t first, std::size_t last, UINT lo, UINT hi, Test& test,
            std::vector<const Item*>* hits) const;
  void emit(std::vector<const Item*>& hits, std::vector<CalcVariable*>* out) const;

  Part m_parts[2];
  UINT m_nextSeq = 0;
  bool m_boundsMoved = false;
  bool m_refreshing = false;
  RegionBoundsFn m_bounds = nullptr;
  RegionIndexSource* m_source = nullptr;
};

// Walks a vector of variables the walk owns.
class OwnedVarEnum final : public VarEnum {
 public:
  explicit OwnedVarEnum(std::vector<CalcVariable*>&& items) : m_items(std::move(items)) {}
  void Reset() override { m_position = 0; }
  void MoveNext() override {
    if (m_position < m_items.size()) ++m_position;
  }
  CalcVariable* Current() override { return HasCurrent() ? m_items[m_position] : nullptr; }
  bool HasCurrent() override { return m_position < m_items.size(); }
  VarEnum* Clone() override { return new OwnedVarEnum(std::vector<CalcVariable*>(m_items)); }
  void Delete() override { delete this; }

 private:
  std::vector<CalcVariable*> m_items;
  std::size_t m_position = 0;
};

}  // namespace nyxcore
