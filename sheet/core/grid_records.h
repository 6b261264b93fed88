#pragma once

// The records a worksheet's cell storage keeps as atoms of the book's data
// layer: slot records (CellRecord, RowColInfo, SheetProps) and atom vectors
// (the row list, a row's cells, the row and column record lists).
//
// Invariants:
//  1. A slot record's payload is {IQmxAtom table, slot-array pointer} and,
//     for a CellRecord, the result token after them. Undo and redo exchange
//     the table and slot-array pointers only (the undo extent), so every slot
//     comes back at once and the result token keeps its value.
//  2. A slot array is words 1..count, the pointer-sized slots, after word 0,
//     which points at the record kind's SlotLayout. A new record's array sits
//     in the record's own block, right after the payload, and word 0 then
//     carries kInlineArray: one allocation per record, and the slots next to
//     the header they are read with. Arrays made for backups are heap blocks.
//     Undo may hand a record's own array to a backup; the backup then leaves
//     the memory alone (the live record outlives its backups, whose pairs
//     count it). Counted slots hold one reference on their object.
//  3. An AtomVector's payload is {IQmxAtom table, begin, end, capacity}, all
//     of it exchanged by undo. The vector owns one reference on every non-null
//     element; entries beyond the end read as null.
//  4. A backup (made by the copy routines when the data layer keeps an atom's
//     bytes for undo) takes its own references on every counted slot and every
//     element, so releasing the live record's entries never frees what a
//     backup still points at.
//  5. Every write follows the modify protocol first (ModifyAtom); a refused
//     backup raises E_ACCESSDENIED before the write.
//  6. Only the live (original) CellRecord destroys its result token, once, when
//     the record itself is destroyed or the token replaced. Backups share the
//     pointer and never free or read it.

#include <cstddef>
#include <memory>

#include "nyxalgo.h"
#include "sheet/core.h"
#include "office/data_layer.h"
#include "sheet/core/core_object.h"

namespace nyxcore {

struct CellFormat;

// Raises E_ACCESSDENIED when the data layer refuses to back the atom up.
inline void ModifyAtom(void* atom) {
  if (QmxAtomNeedsBackup(atom) && FAILED(_qmx_ForceModifyAtom(atom))) raise(E_ACCESSDENIED);
}

// Owns one reference on an atom.
struct AtomReleaser {
  void operator()(IQmxAtom* atom) const { atom->Release(); }
};
using AtomHold = std::unique_ptr<IQmxAtom, AtomReleaser>;

// Allocate an atom's payload beside owner (an atom of the same layer) or in
// layer; raise the allocator's code.
void* AllocateAtomBeside(std::size_t size, void* owner);
void* AllocateAtomIn(std::size_t size, IQDataLayer* layer);
// The QueryInterface of every record: IQmxAtom and IUnknown, the record itself.
HRESULT QueryAtom(IQmxAtom* self, REFIID iid, void** out);

enum class SlotKind : BYTE { Plain, Counted };

struct SlotLayout {
  UINT count;
  const SlotKind* kinds;
  const INT_PTR* defaults;
};

// The common part of every slot record (invariants 1 and 2).
class SlotRecord : public IQmxAtom {
 public:
  static constexpr INT_PTR kInlineArray = 1;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  UINT slotCount() const { return layout().count; }
  INT_PTR word(UINT index) const { return m_values[1 + index]; }
  INT value(UINT index) const { return static_cast<INT>(m_values[1 + index]); }
  // Writes one slot after the modify protocol; a counted slot takes a
  // reference on the new object and releases the old one. Writing the value a
  // slot already holds changes nothing and takes no backup.
  void writeWord(UINT index, INT_PTR value);
  const SlotLayout& layout() const { return *reinterpret_cast<const SlotLayout*>(m_values[0] & ~kInlineArray); }

  // For the creators: the defaults into storage, the array in the record's
  // own block (invariant 2).
  void fillDefaults(const SlotLayout& layout, void* storage);
  // For the copy routines: the source's slot array with references of its
  // own; false when memory runs out (nothing is then held).
  bool copyValues(const SlotRecord& source);

 protected:
  SlotRecord() = default;

  INT_PTR* m_values = nullptr;
};

// One cell: flags, format, content, calculation variable; then the result
// token of a formula cell, outside the undo extent.
class CellRecord final : public SlotRecord {
 public:
  enum Word : UINT { kFlags = 0, kFormat = 1, kContent = 2, kVariable = 3 };

  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;

  // Made beside owner (an atom of the grid); raises the allocator's code.
  static CellRecord* Create(void* owner);

  DWORD flags() const { return static_cast<DWORD>(word(kFlags)); }
  CellFormat* format() const { return reinterpret_cast<CellFormat*>(word(kFormat)); }
  IUnknown* content() const { return reinterpret_cast<IUnknown*>(word(kContent)); }
  IUnknown* variable() const { return reinterpret_cast<IUnknown*>(word(kVariable)); }
  void setFlags(DWORD flags) { writeWord(kFlags, static_cast<INT_PTR>(flags)); }
  void setFormat(CellFormat* format) { writeWord(kFormat, reinterpret_cast<INT_PTR>(format)); }
  void setContent(IUnknown* content) { writeWord(kContent, reinterpret_cast<INT_PTR>(content)); }
  void setVariable(IUnknown* variable) { writeWord(kVariable, reinterpret_cast<INT_PTR>(variable)); }

  // A content object or a formula flag.
  bool hasContent() const;
  // Content, any of the flags 0x1..0x4, or a format.
  bool isOccupied() const;
  // Content or any of the flags 0x1..0x4: more than a format.
  bool holdsMoreThanFormat() const;

  ExecToken* m_pResValue = nullptr;
  // Takes the token (null allowed) and destroys the one held before
  // (invariant 6). Not part of undo.
  void SetResultToken(ExecToken* token);

};

inline constexpr DWORD frCell_HasFormula = 0x1;
inline constexpr DWORD frCell_ArrayFormula = 0x2;
inline constexpr DWORD frCell_HasComment = 0x4;

// A row or column record: format, size, flags, first and last used index.
class RowColInfo final : public SlotRecord {
 public:
  enum Word : UINT { kFormat = 0, kSize = 1, kFlags = 2, kFirstUsed = 3, kLastUsed = 4 };
  static constexpr DWORD kLevelMask = 0x7;
  static constexpr DWORD kCollapsed = 0x8;
  static constexpr DWORD kHidden = 0x10;
  static constexpr DWORD kMark = 0x20;

  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  static RowColInfo* Create(void* owner);

  CellFormat* format() const { return reinterpret_cast<CellFormat*>(word(kFormat)); }
  INT size() const { return value(kSize); }
  DWORD flags() const { return static_cast<DWORD>(word(kFlags)); }
  INT level() const { return static_cast<INT>(flags() & kLevelMask); }
  INT firstUsed() const { return value(kFirstUsed); }
  INT lastUsed() const { return value(kLastUsed); }
  void setFormat(CellFormat* format) { writeWord(kFormat, reinterpret_cast<INT_PTR>(format)); }
  void setSize(INT size) { writeWord(kSize, size); }
  void setFlags(DWORD flags) { writeWord(kFlags, static_cast<INT_PTR>(flags)); }
  void setFlag(DWORD bit, bool on) { setFlags(on ? flags() | bit : flags() & ~bit); }
  void setUsed(INT first, INT last) {
    writeWord(kFirstUsed, first);
    writeWord(kLastUsed, last);
  }
};

// The sheet's extents: default sizes and three pairs of used ranges.
class SheetProps final : public SlotRecord {
 public:
  enum Word : UINT {
    kStdH = 0,
    kStdW = 1,
    kUsedFirstColumn = 2,
    kUsedFirstRow = 3,
    kUsedLastColumn = 4,
    kUsedLastRow = 5,
    kFormattedFirstColumn = 6,
    kFormattedFirstRow = 7,
    kFormattedLastColumn = 8,
    kFormattedLastRow = 9,
    kRecordFirstColumn = 10,
    kRecordFirstRow = 11,
    kRecordLastColumn = 12,
    kRecordLastRow = 13,
  };

  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  // Made in the layer; raises the allocator's code.
  static SheetProps* Create(IQDataLayer* layer);

  INT StdH() const { return value(kStdH); }
  INT StdW() const { return value(kStdW); }
  INT GetLeft() const { return value(kUsedFirstColumn); }
  INT GetTop() const { return value(kUsedFirstRow); }
  INT GetRight() const { return value(kUsedLastColumn); }
  INT GetBottom() const { return value(kUsedLastRow); }
  // A first bound is lowered to index (also from -1), a last bound raised.
  void widenFirst(Word first, INT index);
  void widenLast(Word last, INT index);
};

// A growable vector of counted atom references (invariant 3).
class AtomVector : public IQmxAtom {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  // Made in the layer, or beside owner; raise the allocator's code.
  static AtomVector* Create(IQDataLayer* layer);
  static AtomVector* Create(void* owner);

  INT size() const { return static_cast<INT>(m_end - m_begin); }
  // The entries' array (undo and redo hand the vector another one).
  IQmxAtom* const* data() const { return m_begin; }
  IQmxAtom* at(INT index) const { return index >= 0 && index < size() ? m_begin[index] : nullptr; }

  // The sizing rule: grow to needed entries (new ones null); else, above
  // cap, trim to cap releasing what goes; else leave alone.
  void SizeFor(INT needed, INT cap);
  // Stores atom (a reference is taken) and releases the entry it replaces.
  void set(INT index, IQmxAtom* atom);
  // Hands out the entry's reference and leaves null in its place.
  IQmxAtom* take(INT index);
  void insertNulls(INT index, INT count);
  // Releases and removes entries first..first+count-1.
  void erase(INT first, INT count);
  // Releases and removes every entry from count on.
  void trim(INT count);
  // Moves entries first..first+count-1 by offset places, the entries passed
  // over moving the other way by count places. False (and nothing changed)
  // when the vector is empty or the block or its target leaves the vector;
  // an offset of 0 changes nothing.
  bool MoveEntries(INT first, INT count, INT offset);

 private:
  friend HRESULT copyAtomVector(void*, void*);
  void reserve(std::size_t capacity);

  IQmxAtom** m_begin = nullptr;
  IQmxAtom** m_end = nullptr;
  IQmxAtom** m_capacity = nullptr;
};

// The record factories: each makes an atom in the data layer of an atom of
// the grid (owner), with its defaults, and hands out the creator's reference.
// A failed allocation returns its code and leaves out null.
HRESULT CreateCellRecord(void* owner, CellRecord** out);
HRESULT CreateLineRecord(void* owner, RowColInfo** out);
HRESULT CreateRowCells(void* owner, AtomVector** out);

// Writes one pointer-sized slot of a record by index after the modify
// protocol; an index beyond the record's slots raises NYX_E_OUTOFRANGE.
void SetAtomWord(SlotRecord* atom, UINT index, INT_PTR value);

// Result tokens that live cell records hold (for leak checks).
long liveResultTokens();

}  // namespace nyxcore
