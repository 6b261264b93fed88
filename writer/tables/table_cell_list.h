#pragma once

// The cell list of a table row: the row's cell bags in column order, one
// reference each, in an atom of the document's data layer, so that changes
// to it are backed up by the open transaction and undone with it. The row
// bag holds the list in 0xA0000055.
//
// The payload is the interface table and a plain array (pointer, size,
// capacity): undo swaps payload bytes, so nothing in it points into itself.
// Every change asks for write access first; a refusal is thrown as an
// AtomFailure carrying E_ACCESSDENIED, which the row operations turn back
// into their result.

#include "office/atom_guard.h"
#include "office/attr_bag.h"
#include "office/data_layer.h"

namespace vyntables {

// {6B1E0D52-3C7A-4E55-9A0B-2F41D7C93E10}: what a cell list answers so that
// it can be told from other atoms.
inline constexpr IID IID_IQTableCellList = {0x6B1E0D52, 0x3C7A, 0x4E55, {0x9A, 0x0B, 0x2F, 0x41, 0xD7, 0xC9, 0x3E, 0x10}};

class QTableCellList final : public IQmxAtom {
 public:
  // A new, empty list in the layer (count 1); without a layer the list goes
  // into a layer of the library's own that keeps no undo. Null when the
  // atom cannot be allocated.
  static QTableCellList* create(IQDataLayer* layer);
  // In the data layer of another atom.
  static QTableCellList* createNear(void* sibling);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(_qmx_IncrementAtomRef(this)); }
  ULONG STDMETHODCALLTYPE Release() override { return QmxReleaseAtom(this); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  std::size_t count() const { return static_cast<std::size_t>(m_size); }
  QAttrBag* cell(std::size_t index) const { return index < count() ? m_data[index] : nullptr; }

  // Each asks for write access and throws office::AtomFailure when refused.
  // Inserts with a reference; E_FAIL for a null bag or a position past the end.
  HRESULT insert(std::size_t index, QAttrBag* bag);
  // Releases the bags of [first, first + n), cut at the end.
  void erase(std::size_t first, std::size_t n);
  // The bag at index becomes bag (with a reference; the old one is released).
  HRESULT replace(std::size_t index, QAttrBag* bag);
  // The import's store: an index equal to the count appends, a smaller one
  // replaces. E_FAIL for a null bag or an index beyond the count; refused
  // write access is returned.
  HRESULT setCell(std::size_t index, QAttrBag* bag);

 private:
  QTableCellList() = default;
  static HRESULT copy(void* destination, void* source);
  void reserveFor(std::size_t extra);

  QAttrBag** m_data = nullptr;
  LONG m_size = 0;
  LONG m_capacity = 0;
};

// The cell list held in a row bag (no reference added), or null.
QTableCellList* cellListOf(QAttrBag* rowBag);

}  // namespace vyntables
