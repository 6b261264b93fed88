// Token lists (ExecTokenVector) and token regions (ExecTokenRegion).
//
// Invariants:
//  1. A kind-2 list keeps its ownership flags exactly as long as its elements.
//  2. An element is destroyed by the list only when it was placed by an owning
//     operation (every element of kind 1, flag 1 in kind 2); never in kind 0.
//  3. A failed call leaves the object unchanged; arrays are grown before
//     anything is moved, so an exhausted allocator changes nothing.

#include <cstdint>
#include <cstring>
#include <vector>

#include "nyxalgo.h"
#include "sheet/tokens/algo_memory.h"
#include "sheet/tokens/counted_object.h"

namespace nyxalgo {
namespace {

ExecToken* asToken(UINT_PTR value) { return reinterpret_cast<ExecToken*>(value); }
UINT_PTR asValue(ExecToken* token) { return reinterpret_cast<UINT_PTR>(token); }

class ExecTokenList final : public IExecTokenVector {
 public:
  explicit ExecTokenList(LONG kind) : m_kind(kind) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_INVALIDARG;
    if (riid == IID_IExecTokenVector || riid == IID_IUnknown) {
      *object = static_cast<IExecTokenVector*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++referenceCount(this)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = --referenceCount(this);
    if (count == 0) destroyCounted(this);
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = size();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetValue(LONG index, UINT_PTR* value) override {
    if (value == nullptr || !validIndex(index)) return E_INVALIDARG;
    *value = m_items[index];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetToken(LONG index, ExecToken** token) override {
    if (m_kind == kTokenListValues) return E_NOTIMPL;
    if (token == nullptr || !validIndex(index)) return E_INVALIDARG;
    if (m_kind == kTokenListMixed && m_owned[index] == 0) {
      *token = nullptr;
      return E_ACCESSDENIED;
    }
    *token = asToken(m_items[index]);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AppendValue(UINT_PTR value) override { return InsertValue(size(), value); }
  HRESULT STDMETHODCALLTYPE InsertValue(LONG index, UINT_PTR value) override {
    if (m_kind == kTokenListOwning) return E_NOTIMPL;
    return insert(index, value, 0);
  }
  HRESULT STDMETHODCALLTYPE SetValue(LONG index, UINT_PTR value) override {
    if (m_kind == kTokenListOwning) return E_NOTIMPL;
    return replace(index, value, 0);
  }
  HRESULT STDMETHODCALLTYPE AppendToken(ExecToken* token) override { return InsertToken(size(), token); }
  HRESULT STDMETHODCALLTYPE InsertToken(LONG index, ExecToken* token) override {
    if (m_kind == kTokenListValues) return E_NOTIMPL;
    return insert(index, asValue(token), 1);
  }
  HRESULT STDMETHODCALLTYPE SetToken(LONG index, ExecToken* token) override {
    if (m_kind == kTokenListValues) return E_NOTIMPL;
    return replace(index, asValue(token), 1);
  }
  HRESULT STDMETHODCALLTYPE Remove(LONG index) override {
    if (!validIndex(index)) return E_INVALIDARG;
    destroyIfOwned(index);
    m_items.erase(m_items.begin() + index);
    if (m_kind == kTokenListMixed) m_owned.erase(m_owned.begin() + index);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    for (LONG i = 0; i < size(); ++i) destroyIfOwned(i);
    m_items.clear();
    m_owned.clear();
    return S_OK;
  }

  // Slot 14, used by Release.
  virtual ~ExecTokenList() { Clear(); }

  // Sizes the list to count zero elements, for a copy filled by index.
  void resizeForCopy(LONG count) { m_items.assign(static_cast<std::size_t>(count), 0); }
  void setCopied(LONG index, UINT_PTR value) { m_items[index] = value; }

 private:
  LONG size() const { return static_cast<LONG>(m_items.size()); }
  bool validIndex(LONG index) const { return index >= 0 && index < size(); }
  bool owns(LONG index) const {
    return m_kind == kTokenListOwning || (m_kind == kTokenListMixed && m_owned[index] != 0);
  }
  void destroyIfOwned(LONG index) {
    if (owns(index)) DestroyExecToken(asToken(m_items[index]));
  }

  // Grows both arrays (invariant 3): to 1 when empty, else to twice the count.
  bool makeRoom() {
    if (m_items.size() < m_items.capacity() && (m_kind != kTokenListMixed || m_owned.size() < m_owned.capacity()))
      return true;
    std::size_t capacity = m_items.empty() ? 1 : m_items.size() * 2;
    try {
      m_items.reserve(capacity);
      if (m_kind == kTokenListMixed) m_owned.reserve(capacity);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  HRESULT insert(LONG index, UINT_PTR value, BYTE owned) {
    if (index < 0 || index > size()) return E_INVALIDARG;
    if (!makeRoom()) return E_OUTOFMEMORY;
    m_items.insert(m_items.begin() + index, value);
    if (m_kind == kTokenListMixed) m_owned.insert(m_owned.begin() + index, owned);
    return S_OK;
  }

  HRESULT replace(LONG index, UINT_PTR value, BYTE owned) {
    if (!validIndex(index)) return E_INVALIDARG;
    // The value being stored is never destroyed, even when it is the old one.
    if (m_items[index] != value) destroyIfOwned(index);
    m_items[index] = value;
    if (m_kind == kTokenListMixed) m_owned[index] = owned;
    return S_OK;
  }

  LONG m_kind;
  std::vector<UINT_PTR, FastAllocator<UINT_PTR>> m_items;
  std::vector<BYTE, FastAllocator<BYTE>> m_owned;  // kind 2 only (invariant 1)
};

class ExecTokenGrid final : public IExecTokenRegion {
 public:
  ExecTokenGrid(LONG kind, LONG columns, LONG rows, UINT_PTR* cells)
      : m_kind(kind), m_columns(columns), m_rows(rows), m_cells(cells) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_INVALIDARG;
    if (riid == IID_IExecTokenRegion || riid == IID_IUnknown) {
      *object = static_cast<IExecTokenRegion*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++referenceCount(this)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = --referenceCount(this);
    if (count == 0) destroyCounted(this);
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE GetBound(LONG* columns, LONG* rows) override {
    if (columns != nullptr) *columns = m_columns;
    if (rows != nullptr) *rows = m_rows;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetValue(LONG column, LONG row, UINT_PTR* value) override {
    if (value == nullptr || !valid(column, row)) return E_INVALIDARG;
    *value = cell(column, row);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetToken(LONG column, LONG row, ExecToken** token) override {
    if (m_kind == kTokenRegionValues) return E_NOTIMPL;
    if (token == nullptr || !valid(column, row)) return E_INVALIDARG;
    *token = asToken(cell(column, row));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetValue(LONG column, LONG row, UINT_PTR value) override {
    if (m_kind == kTokenRegionOwning) return E_NOTIMPL;
    if (!valid(column, row)) return E_INVALIDARG;
    cell(column, row) = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetToken(LONG column, LONG row, ExecToken* token) override {
    if (m_kind == kTokenRegionValues) return E_NOTIMPL;
    if (!valid(column, row)) return E_INVALIDARG;
    UINT_PTR& slot = cell(column, row);
    if (slot != asValue(token)) DestroyExecToken(asToken(slot));
    slot = asValue(token);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    std::size_t count = cellCount();
    if (m_kind == kTokenRegionOwning)
      for (std::size_t i = 0; i < count; ++i) DestroyExecToken(asToken(m_cells[i]));
    if (count != 0) std::memset(m_cells, 0, count * sizeof(UINT_PTR));
    return S_OK;
  }

  virtual ~ExecTokenGrid() {
    Clear();
    fastDeallocate(m_cells, cellCount() * sizeof(UINT_PTR));
  }

 private:
  std::size_t cellCount() const { return static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows); }
  bool valid(LONG column, LONG row) const { return column >= 0 && row >= 0 && column < m_columns && row < m_rows; }
  UINT_PTR& cell(LONG column, LONG row) {
    return m_cells[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns)];
  }

  LONG m_kind;
  LONG m_columns;
  LONG m_rows;
  UINT_PTR* m_cells;
};

}  // namespace
}  // namespace nyxalgo

using namespace nyxalgo;

HRESULT CreateExecTokenVector(LONG kind, IExecTokenVector** list) {
  if (list == nullptr || kind < kTokenListValues || kind > kTokenListMixed) return E_INVALIDARG;
  *list = createCounted<ExecTokenList>(kind);
  return *list != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CloneExecTokenVector(IExecTokenVector* list, LONG kind, IExecTokenVector** copy) {
  if (list == nullptr || copy == nullptr) return E_INVALIDARG;
  *copy = nullptr;
  if (kind != kTokenListValues && kind != kTokenListOwning) return E_NOTIMPL;
  LONG count = 0;
  HRESULT hr = list->GetCount(&count);
  if (FAILED(hr)) return hr;
  if (count < 0) return E_UNEXPECTED;
  ExecTokenList* result = createCounted<ExecTokenList>(kind);
  if (result == nullptr) return E_OUTOFMEMORY;
  try {
    result->resizeForCopy(count);
  } catch (const std::bad_alloc&) {
    result->Release();
    return E_OUTOFMEMORY;
  }
  for (LONG i = count - 1; i >= 0; --i) {
    UINT_PTR value = 0;
    hr = list->GetValue(i, &value);
    if (FAILED(hr)) {
      result->Release();
      return hr;
    }
    if (kind == kTokenListOwning) {
      // A failed element copy leaves that element null, as for vector tokens.
      ExecToken* element = nullptr;
      if (FAILED(CloneExecToken(asToken(value), &element))) element = nullptr;
      value = asValue(element);
    }
    result->setCopied(i, value);
  }
  *copy = result;
  return S_OK;
}

HRESULT CreateExecTokenRegion(LONG kind, LONG columns, LONG rows, IExecTokenRegion** region) {
  if (region == nullptr) return E_INVALIDARG;
  *region = nullptr;
  if ((kind != kTokenRegionValues && kind != kTokenRegionOwning) || columns < 0 || rows < 0) return E_INVALIDARG;
  std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  if (count > SIZE_MAX / sizeof(UINT_PTR)) return E_OUTOFMEMORY;
  UINT_PTR* cells = nullptr;
  if (count != 0) {
    cells = static_cast<UINT_PTR*>(fastAllocate(count * sizeof(UINT_PTR)));
    if (cells == nullptr) return E_OUTOFMEMORY;
    std::memset(cells, 0, count * sizeof(UINT_PTR));
  }
  *region = createCounted<ExecTokenGrid>(kind, columns, rows, cells);
  if (*region == nullptr) {
    fastDeallocate(cells, count * sizeof(UINT_PTR));
    return E_OUTOFMEMORY;
  }
  return S_OK;
}
