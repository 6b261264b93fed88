#include "writer/tables/table_row_ops.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "office/atom_guard.h"
#include "writer/tables/table_attrs.h"
#include "writer/tables/table_cell_list.h"

namespace vyntables {
namespace {

using Edges = std::vector<std::int64_t>;
inline constexpr std::int64_t kMinimum = 90;

Edges edgesOf(QAttrBag* row) {
  std::int32_t buffer[512];
  std::size_t n = readEdges(row, buffer, 512);
  std::vector<std::int32_t> all(buffer, buffer + std::min<std::size_t>(n, 512));
  if (n > 512) {
    all.resize(n);
    readEdges(row, all.data(), n);
  }
  return Edges(all.begin(), all.end());
}

void store(QAttrBag** row, DWORD id, AttrValue value) {
  office::check(AttrBagMakeUnique(row));
  office::check(AttrBagSet(*row, id, value));
}

void storeEdges(QAttrBag** row, const Edges& edges) {
  auto* bytes = static_cast<std::uint8_t*>(QCountedBufferAlloc(static_cast<DWORD>(4 * edges.size())));
  if (bytes == nullptr) office::fail(E_OUTOFMEMORY);
  for (std::size_t i = 0; i < edges.size(); ++i) writeU32(bytes + 4 * i, static_cast<std::uint32_t>(edges[i]));
  store(row, row::kEdges, reinterpret_cast<AttrValue>(bytes));
  QCountedBufferRelease(bytes);
}

DWORD preferredOf(QAttrBag* row) { return static_cast<DWORD>(readInt(row, row::kPreferredWidth)); }
void storePreferred(QAttrBag** row, DWORD value) { store(row, row::kPreferredWidth, value); }

DWORD widthAttr(QTableCellList* list, std::size_t i) { return static_cast<DWORD>(readInt(list->cell(i), cell::kWidth)); }

// The cell's bag made unshared with one value changed, put back in place.
void setCellValue(QTableCellList* list, std::size_t i, DWORD id, DWORD value) {
  // The bag is released however the store ends, a refused write included.
  struct Held {
    QAttrBag* bag;
    ~Held() {
      if (bag) bag->Release();
    }
  } held{list->cell(i)};
  held.bag->AddRef();
  HRESULT hr = AttrBagMakeUnique(&held.bag);
  if (SUCCEEDED(hr)) hr = AttrBagSet(held.bag, id, value);
  if (SUCCEEDED(hr)) hr = list->replace(i, held.bag);
  office::check(hr);
}

std::int64_t round10(std::int64_t width) { return width >= kMinimum ? width - width % 10 : kMinimum; }

// A row whose list and edges agree, or null.
QTableCellList* measuredList(QAttrBag* row, Edges* edges) {
  QTableCellList* list = cellListOf(row);
  if (list == nullptr) return nullptr;
  *edges = edgesOf(row);
  return edges->size() >= list->count() + 1 ? list : nullptr;
}

// Recomputes the preferred width from the edges: a percentage of the
// reference width for a percentage row, the row's extent otherwise.
void followPreferred(QAttrBag** row, DWORD old, const Edges& edges, LONG reference) {
  const std::int64_t extent = edges.back() - edges.front();
  if (isPercent(old)) {
    storePreferred(row, kPercentFlag | static_cast<DWORD>(extent * 100 / reference));
  } else {
    storePreferred(row, static_cast<DWORD>(extent));
  }
}

// Percentage cells: the target takes percentage a, the others absorb the
// difference from the last cell towards the first.
HRESULT setPercentWidth(QAttrBag** row, QTableCellList* list, Edges& edges, std::size_t target, LONG a,
                        LONG reference) {
  const std::int64_t extent = edges.back() - edges.front();
  const DWORD old = preferredOf(*row);
  if (a < 0 || a > 100 || extent <= 0 || (isPercent(old) && reference == 0)) return E_FAIL;
  const std::size_t n = list->count();
  std::vector<std::int64_t> pct(n);
  for (std::size_t j = 0; j < n; ++j) pct[j] = widthOf(widthAttr(list, j));
  const std::int64_t m = 9000 / extent;
  const std::int64_t t = std::max<std::int64_t>(a, m);
  if (t == pct[target]) return S_OK;
  std::int64_t delta = t - pct[target];
  std::size_t firstChanged = target;
  for (std::size_t j = n; j-- > 0 && delta != 0;) {
    if (j == target || pct[j] == m) continue;
    const std::int64_t p = pct[j];
    if (p - delta < m) {
      pct[j] = m;
      delta -= p - m;
    } else {
      pct[j] = p - delta;
      delta = 0;
    }
    firstChanged = std::min(firstChanged, j);
    setCellValue(list, j, cell::kWidth, kPercentFlag | static_cast<DWORD>(pct[j]));
  }
  pct[target] = t - delta;
  setCellValue(list, target, cell::kWidth, kPercentFlag | static_cast<DWORD>(pct[target]));
  for (std::size_t j = firstChanged; j < n; ++j) edges[j + 1] = edges[j] + extent * pct[j] / 100;
  storeEdges(row, edges);
  followPreferred(row, old, edges, reference);
  return S_OK;
}

HRESULT setCellWidth(QAttrBag** row, LONG index, LONG width, LONG reference) {
  Edges edges;
  QTableCellList* list = measuredList(*row, &edges);
  if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->count()) return E_FAIL;
  const std::size_t i = static_cast<std::size_t>(index);
  if (isPercent(widthAttr(list, i))) return setPercentWidth(row, list, edges, i, width, reference);
  const DWORD old = preferredOf(*row);
  if (isPercent(old) && reference == 0) return E_FAIL;
  const std::int64_t w = std::max<std::int64_t>(width, kMinimum);
  const std::int64_t d = w - (edges[i + 1] - edges[i]);
  for (std::size_t j = i + 1; j < edges.size(); ++j) edges[j] += d;
  storeEdges(row, edges);
  setCellValue(list, i, cell::kWidth, static_cast<DWORD>(w));
  followPreferred(row, old, edges, reference);
  return S_OK;
}

HRESULT distribute(QAttrBag** row, LONG first, LONG count, BOOL* changed, LONG* firstChanged, LONG* lastChanged) {
  Edges edges;
  QTableCellList* list = measuredList(*row, &edges);
  if (list == nullptr) return E_FAIL;
  const LONG n = static_cast<LONG>(list->count());
  const LONG last = count < 0 ? n - 1 : first + count - 1;
  if (first < 0 || first > last || last >= n) return E_FAIL;
  if (last == first) return S_OK;
  const std::int64_t oldExtent = edges.back() - edges.front();
  const DWORD old = preferredOf(*row);
  if (oldExtent <= 0) return E_FAIL;
  const std::int64_t cells = last - first + 1;
  const std::int64_t common = round10((edges[last + 1] - edges[first]) / cells);
  for (LONG j = first; j <= last; ++j)
    if (widthOf(widthAttr(list, static_cast<std::size_t>(j))) != common)
      setCellValue(list, static_cast<std::size_t>(j), cell::kWidth, static_cast<DWORD>(common));
  bool any = false;
  for (LONG j = first + 1; j <= last + 1; ++j) {
    const std::int64_t edge = edges[j - 1] + common;
    if (edge != edges[j] && !any) {
      any = true;
      if (changed) *changed = 1;
      if (firstChanged) *firstChanged = j - 1;
    }
    edges[j] = edge;
  }
  if (any && lastChanged) *lastChanged = last;
  const std::int64_t extent = edges.back() - edges.front();
  if (extent != oldExtent) {
    storePreferred(row, (old & kPercentFlag) | static_cast<DWORD>(widthOf(old) * extent / oldExtent));
    if (lastChanged) *lastChanged = n - 1;
  }
  storeEdges(row, edges);
  return S_OK;
}

HRESULT proportional(QAttrBag** row, LONG s, LONG w, LONG reference, LONG e, BOOL* changed, LONG* firstChanged,
                     LONG* lastChanged) {
  Edges edges;
  QTableCellList* list = measuredList(*row, &edges);
  if (list == nullptr) return E_FAIL;
  const LONG n = static_cast<LONG>(list->count());
  if (s < 0 || s >= n || e >= n || e < s) return E_FAIL;
  const DWORD old = preferredOf(*row);
  if (isPercent(old) && reference == 0) return E_FAIL;
  const std::int64_t target = std::max<std::int64_t>(w, kMinimum);
  const std::int64_t d = target - (edges[s + 1] - edges[s]);
  if (d == 0) return S_OK;
  const std::int64_t span = edges[e + 1] - edges[s + 1];
  // Nothing to share the change with: cell s alone takes it.
  if (span <= 0) {
    HRESULT hr = setCellWidth(row, s, static_cast<LONG>(target), reference);
    if (hr == S_OK) {
      if (changed) *changed = 1;
      if (firstChanged) *firstChanged = s;
      if (lastChanged) *lastChanged = n - 1;
    }
    return hr;
  }
  const std::int64_t oldExtent = edges.back() - edges.front();
  Edges updated = edges;
  updated[s + 1] = edges[s] + target;
  for (LONG j = s + 1; j <= e; ++j) {
    const long double share = (1.0L - static_cast<long double>(d) / span) * (edges[j + 1] - edges[j]);
    updated[j + 1] = updated[j] + round10(static_cast<std::int64_t>(share));
  }
  const std::int64_t residue = updated[e + 1] - edges[e + 1];
  if (residue != 0) {
    for (std::size_t j = static_cast<std::size_t>(e) + 2; j < updated.size(); ++j) updated[j] += residue;
    if (changed) *changed = 1;
    if (firstChanged) *firstChanged = e;
    if (lastChanged) *lastChanged = n - 1;
  }
  const std::int64_t extent = updated.back() - updated.front();
  const bool percentCell = isPercent(widthAttr(list, static_cast<std::size_t>(s)));
  const LONG from = percentCell ? 0 : s;
  const LONG to = residue == 0 ? e : n - 1;
  bool reported = residue != 0;
  for (LONG j = from; j <= to; ++j) {
    const std::int64_t width = updated[j + 1] - updated[j];
    const DWORD value = percentCell ? kPercentFlag | static_cast<DWORD>(width * 100 / extent) : static_cast<DWORD>(width);
    setCellValue(list, static_cast<std::size_t>(j), cell::kWidth, value);
    if (!reported && j <= e && readInt(list->cell(static_cast<std::size_t>(j)), cell::kVerticalMerge) != 0) {
      reported = true;
      if (changed) *changed = 1;
      if (firstChanged) *firstChanged = j;
    }
  }
  if (!reported && lastChanged) *lastChanged = e;
  storeEdges(row, updated);
  if (extent != oldExtent) followPreferred(row, old, updated, reference);
  return S_OK;
}

}  // namespace

HRESULT SetCellWidth(QAttrBag** row, LONG index, LONG width, LONG reference) {
  if (row == nullptr || *row == nullptr) return E_FAIL;
  return office::guarded([&] { return setCellWidth(row, index, width, reference); });
}

HRESULT SetCellWidthAtEdge(QAttrBag** row, LONG x, LONG width, LONG reference, LONG side) {
  if (row == nullptr || *row == nullptr) return E_FAIL;
  Edges edges;
  QTableCellList* list = measuredList(*row, &edges);
  if (list == nullptr) return E_FAIL;
  const LONG n = static_cast<LONG>(list->count());
  LONG found = -1;
  if (side == 0) {
    for (LONG j = 1; j <= n && edges[j] <= x; ++j)
      if (edges[j] == x) found = j - 1;
  } else {
    for (LONG j = 0; j <= n - 2 && edges[j] <= x; ++j)
      if (edges[j] == x) found = j;
  }
  if (found < 0) return S_FALSE;
  return SetCellWidth(row, found, width, reference);
}

HRESULT SetCellWidthRuler(QAttrBag** row, LONG first, LONG width, RulerStyle style, LONG reference, BOOL* changed,
                          LONG* firstChanged, LONG* lastChanged, LONG rangeEnd) {
  if (changed) *changed = 0;
  if (row == nullptr || *row == nullptr) return E_FAIL;
  return office::guarded([&]() -> HRESULT {
    Edges edges;
    QTableCellList* list = measuredList(*row, &edges);
    if (list == nullptr) return E_FAIL;
    const LONG n = static_cast<LONG>(list->count());
    const LONG e = rangeEnd < 0 ? n - 1 : rangeEnd;
    if (first < 0 || first >= n) return E_FAIL;
    switch (style) {
      case RulerStyle::FirstColumn:
        if (first > 0) return S_OK;
        [[fallthrough]];
      case RulerStyle::None: {
        std::int64_t requested = std::max<std::int64_t>(width, kMinimum);
        const DWORD stored = widthAttr(list, static_cast<std::size_t>(first));
        if (isPercent(stored)) {
          const std::int64_t extent = edges.back() - edges.front();
          if (extent <= 0) return E_FAIL;
          requested = requested * 100 / extent;
        }
        if (requested == widthOf(stored)) return S_OK;
        HRESULT hr = setCellWidth(row, first, static_cast<LONG>(requested), reference);
        if (hr == S_OK) {
          if (changed) *changed = 1;
          if (firstChanged) *firstChanged = first;
          if (lastChanged) *lastChanged = n - 1;
        }
        return hr;
      }
      case RulerStyle::Proportional:
        return proportional(row, first, width, reference, e, changed, firstChanged, lastChanged);
      case RulerStyle::SameWidth: {
        HRESULT hr = proportional(row, first, width, reference, std::min(e, first + 1), changed, firstChanged,
                                  lastChanged);
        if (FAILED(hr) || first + 1 >= e) return hr;
        BOOL spread = 0;
        LONG spreadFirst = -1, spreadLast = -1;
        hr = distribute(row, first + 1, e - first, &spread, &spreadFirst, &spreadLast);
        if (SUCCEEDED(hr) && spread) {
          if (changed) *changed = 1;
          if (firstChanged) *firstChanged = spreadFirst;
          if (lastChanged) *lastChanged = -1;
        }
        return hr;
      }
    }
    return E_FAIL;
  });
}

HRESULT DistributeCellWidths(QAttrBag** row, LONG first, LONG count, BOOL* changed, LONG* firstChanged,
                             LONG* lastChanged) {
  if (changed) *changed = 0;
  if (row == nullptr || *row == nullptr) return E_FAIL;
  return office::guarded([&] { return distribute(row, first, count, changed, firstChanged, lastChanged); });
}

HRESULT SetRowWidth(QAttrBag** row, LONG width) {
  if (row == nullptr || *row == nullptr) return E_FAIL;
  return office::guarded([&]() -> HRESULT {
    Edges edges;
    QTableCellList* list = measuredList(*row, &edges);
    if (list == nullptr) return E_FAIL;
    const std::size_t n = list->count();
    const std::int64_t extent = edges.back() - edges.front();
    const DWORD preferred = preferredOf(*row);
    const bool percent = isPercent(preferred);
    // A row without extent or a zero percentage cannot be scaled.
    if (extent <= 0 || (percent && widthOf(preferred) == 0)) return E_FAIL;
    std::int64_t target = percent ? extent * (width / 20) / widthOf(preferred) : width;
    target = std::max<std::int64_t>(target, static_cast<std::int64_t>(n) * kMinimum);
    if (target == extent) return S_OK;
    Edges updated = edges;
    for (std::size_t j = 0; j < n; ++j) {
      const std::int64_t d = edges[j + 1] - edges[j];
      updated[j + 1] = updated[j] + round10(d + d * (target - extent) / extent);
      if (!percent) setCellValue(list, j, cell::kWidth, static_cast<DWORD>(updated[j + 1] - updated[j]));
    }
    storeEdges(row, updated);
    storePreferred(row, percent ? kPercentFlag | static_cast<DWORD>(width / 20)
                                : static_cast<DWORD>(updated.back() - updated.front()));
    return S_OK;
  });
}

HRESULT InsertCell(QAttrBag** row, LONG position, QAttrBag* cellBag) {
  if (row == nullptr || *row == nullptr || cellBag == nullptr) return E_FAIL;
  return office::guarded([&]() -> HRESULT {
    QTableCellList* list = cellListOf(*row);
    Edges edges = edgesOf(*row);
    // Every check comes before the first change.
    if (list == nullptr || list->count() == 0 || edges.size() < 2 || position < 0 ||
        static_cast<std::size_t>(position) > list->count() || static_cast<std::size_t>(position) >= edges.size())
      return E_FAIL;
    const DWORD raw = static_cast<DWORD>(readInt(cellBag, cell::kWidth));
    const std::int64_t width =
        isPercent(raw) ? static_cast<std::int64_t>(widthOf(raw)) * (edges.back() - edges.front()) / 100 : widthOf(raw);
    if (width < 0) return E_FAIL;
    // The new cell takes [edge i, edge i + width); the cells after it move right.
    const std::size_t i = static_cast<std::size_t>(position);
    Edges updated(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    for (std::size_t j = i; j < edges.size(); ++j) updated.push_back(edges[j] + width);
    const DWORD preferred = preferredOf(*row);
    office::check(list->insert(i, cellBag));
    storeEdges(row, updated);
    if (!isPercent(preferred)) storePreferred(row, static_cast<DWORD>(widthOf(preferred) + width));
    return S_OK;
  });
}

HRESULT DeleteCell(QAttrBag** row, LONG position) {
  if (row == nullptr || *row == nullptr) return E_FAIL;
  return office::guarded([&]() -> HRESULT {
    QTableCellList* list = cellListOf(*row);
    Edges edges = edgesOf(*row);
    if (list == nullptr || edges.empty() || position < 0 || static_cast<std::size_t>(position) >= list->count() ||
        static_cast<std::size_t>(position) + 1 >= edges.size())
      return E_FAIL;
    const std::size_t i = static_cast<std::size_t>(position);
    const DWORD preferred = preferredOf(*row);
    const DWORD cellWidth = widthOf(widthAttr(list, i));
    const bool moveEdges = list->count() >= 2;
    list->erase(i, 1);
    if (moveEdges) {
      const std::int64_t d = edges[i + 1] - edges[i];
      Edges updated(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      for (std::size_t j = i + 2; j < edges.size(); ++j) updated.push_back(edges[j] - d);
      storeEdges(row, updated);
    }
    if (!isPercent(preferred)) storePreferred(row, widthOf(preferred) - cellWidth);
    return S_OK;
  });
}

HRESULT InsertCellBag(QAttrBag** row, LONG position, QAttrBag* cellBag) {
  if (row == nullptr || *row == nullptr || cellBag == nullptr || position < 0) return E_FAIL;
  return office::guarded([&]() -> HRESULT {
    QTableCellList* list = cellListOf(*row);
    if (list == nullptr) {
      if (position != 0) return E_FAIL;
      list = QTableCellList::create(nullptr);
      if (list == nullptr) return E_OUTOFMEMORY;
      HRESULT hr = AttrBagMakeUnique(row);
      if (SUCCEEDED(hr))
        hr = AttrBagSet(*row, row::kCellList, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(static_cast<IQmxAtom*>(list))));
      list->Release();
      if (FAILED(hr)) return hr;
    }
    if (static_cast<std::size_t>(position) > list->count()) return E_FAIL;
    return list->insert(static_cast<std::size_t>(position), cellBag);
  });
}

HRESULT SetCellsMergeState(QAttrBag** row, LONG value, LONG first, LONG count) {
  if (row == nullptr || *row == nullptr) return E_FAIL;
  return office::guarded([&]() -> HRESULT {
    QTableCellList* list = cellListOf(*row);
    if (list == nullptr) return E_FAIL;
    const LONG last = count < 0 ? static_cast<LONG>(list->count()) - 1 : first + count - 1;
    if (count == 0 || first > last) return S_FALSE;
    for (LONG j = first; j <= last; ++j) {
      if (j < 0 || static_cast<std::size_t>(j) >= list->count()) return E_FAIL;
      setCellValue(list, static_cast<std::size_t>(j), cell::kVerticalMerge, static_cast<DWORD>(value));
    }
    return S_OK;
  });
}

LONG AllCellsMergeState(QAttrBag* row, LONG value, LONG first, LONG count) {
  QTableCellList* list = cellListOf(row);
  if (list == nullptr || count == 0) return 0;
  const LONG last = count < 0 ? static_cast<LONG>(list->count()) - 1 : first + count - 1;
  for (LONG j = first; j <= last; ++j) {
    if (j < 0 || static_cast<std::size_t>(j) >= list->count()) return 0;
    if (readInt(list->cell(static_cast<std::size_t>(j)), cell::kVerticalMerge) != value) return 0;
  }
  return 1;
}

LONG AnyCellMergeState(QAttrBag* row, LONG value, LONG first, LONG count) {
  QTableCellList* list = cellListOf(row);
  if (count == 0) return 1;
  if (list == nullptr) return 0;
  const LONG last = count < 0 ? static_cast<LONG>(list->count()) - 1 : first + count - 1;
  if (first > last) return 0;
  for (LONG j = first; j <= last; ++j) {
    if (j < 0) continue;
    if (static_cast<std::size_t>(j) >= list->count()) return 1;
    if (readInt(list->cell(static_cast<std::size_t>(j)), cell::kVerticalMerge) == value) return 1;
  }
  return 0;
}

}  // namespace vyntables
