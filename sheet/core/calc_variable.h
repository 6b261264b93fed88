#pragma once

// The nodes of a book's dependency graph and what links them.
//
// A calculation variable stands for one referenced thing (a cell, a region, a
// name, a reference into another book). Its up-river list holds the variables
// it depends on, its down-river list those that depend on it; a link is kept
// on both sides, so the two lists of a graph mirror each other. Links never
// hold references: the variable's store does.
//
// Every variable record is an atom whose first three pointer-sized words are
// its IQmxAtom table, its slot array and its CalcVariable table; those three
// words are its undo extent. The river lists and the link flags live in the
// slot array (undone together); the calculation state word lies behind the
// extent and keeps its current value across undo and redo.
//
// Operators raise nyx_exception and change nothing when they do.

#include <cstddef>

#include "sheet/core/grid_records.h"

namespace nyxcore {

class VarOperator;
class LinkVector;
class BookCalcCtrl;

inline constexpr HRESULT NYX_E_NOVARIABLE = static_cast<HRESULT>(0x8FE31409);

// Variable kinds (GetVarType); the same numbers select the controller's
// operators.
enum CalcVarType : INT {
  CVT_Cell = 1,
  CVT_Region = 2,
  CVT_ArrayRegion = 3,
  CVT_Name = 4,
  CVT_CBR = 5,
};

// The link flags word (undoable).
inline constexpr DWORD kVarInCycle = 0x01;       // the controller's
inline constexpr DWORD kVarVolatile = 0x02;      // in the manager's volatile list
inline constexpr DWORD kVarFromVolatile = 0x04;  // the controller's
inline constexpr DWORD kVarDetached = 0x08;      // its position no longer exists
inline constexpr DWORD kVarNotHeld = 0x10;       // a cell variable no cell holds
inline constexpr DWORD kVarDropped = 0x20;       // out of its store

// The second interface of every variable record. QueryInterface, AddRef and
// Release are the record's IQmxAtom ones.
class CalcVariable {
 public:
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;
  virtual INT GetVarType() = 0;
  virtual VarOperator* GetOperator() = 0;
  virtual IQmxAtom* GetAtom() = 0;

 protected:
  ~CalcVariable() = default;
};

// A walk over variables. A plain object owned by whoever received it, who
// ends it with Delete. Clone gives a new walk standing at the first item,
// wherever this one stands.
class VarEnum {
 public:
  virtual void Reset() = 0;
  virtual void MoveNext() = 0;
  virtual CalcVariable* Current() = 0;
  virtual bool HasCurrent() = 0;
  virtual VarEnum* Clone() = 0;
  virtual void Delete() = 0;

 protected:
  ~VarEnum() = default;
};

// What an operator asks of the book's variable manager when a variable loses
// its position or its last link.
class VarKeeper {
 public:
  // flags |= kVarDetached, joins the detached list, leaves its store.
  virtual void DetachVar(CalcVariable* variable) = 0;
  // Forced: the controller forgets it, it leaves its store, flags |=
  // kVarDropped. Unforced: only a detached variable is dropped (it also
  // leaves the detached list and loses kVarDetached).
  virtual void DropVar(CalcVariable* variable, bool force) = 0;
  // The controller of the book the variables belong to (null for keepers
  // without one).
  virtual BookCalcCtrl* OwningController() { return nullptr; }

 protected:
  ~VarKeeper() = default;
};

// The operations on the variables of one kind, in slot order.
class VarOperator {
 public:
  virtual ~VarOperator() = default;
  virtual void EnumUprivers(CalcVariable* variable, VarEnum** out) = 0;
  virtual void EnumDownrivers(CalcVariable* variable, VarEnum** out) = 0;
  virtual LinkVector* GainUpriver(CalcVariable* variable) = 0;
  virtual LinkVector* GainDownriver(CalcVariable* variable) = 0;
  virtual void AddUpriver(CalcVariable* variable, CalcVariable* precedent) = 0;
  virtual void AddDownriver(CalcVariable* variable, CalcVariable* dependent) = 0;
  virtual void RemoveUpriver(CalcVariable* variable, CalcVariable* precedent) = 0;
  virtual void RemoveDownriver(CalcVariable* variable, CalcVariable* dependent) = 0;
  virtual void ClearUprivers(CalcVariable* variable) = 0;
  virtual void ClearDownrivers(CalcVariable* variable) = 0;
  virtual DWORD GetFlags(CalcVariable* variable) = 0;
  virtual void SetFlags(CalcVariable* variable, DWORD flags) = 0;
  virtual DWORD* StateWordPtr(CalcVariable* variable) = 0;
  // change, when given, receives |new - old| of the variable's value.
  virtual void Calculate(CalcVariable* variable, double* change) = 0;
  virtual INT CountRivers(CalcVariable* variable) = 0;
  // 1 detached, 2 dropped, 0 kept (kinds that are never retired).
  virtual INT Retire(CalcVariable* variable) = 0;
  virtual void RemoveFromStore(CalcVariable* variable) = 0;
  virtual VarKeeper* GetVarMgr() = 0;
};

// A list of raw, non-owning variable pointers in the data layer (the river
// lists, the volatile list). Payload {IQmxAtom table, begin, end, capacity},
// all of it the undo extent. The same pointer may appear more than once.
class LinkVector final : public IQmxAtom {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  // Made in the layer, or beside owner; raise the allocator's code.
  static LinkVector* Create(IQDataLayer* layer);
  static LinkVector* Create(void* owner);

  INT size() const { return static_cast<INT>(m_end - m_begin); }
  INT capacity() const { return static_cast<INT>(m_capacity - m_begin); }
  CalcVariable* at(INT index) const { return m_begin[index]; }  // unchecked
  CalcVariable* const* begin() const { return m_begin; }
  CalcVariable* const* end() const { return m_end; }
  bool contains(const CalcVariable* item) const;

  // Appends at the end; a full array grows to length + max(length, 1).
  void append(CalcVariable* item);
  // Removes the first occurrence, later entries moving up; false (and no
  // write) when absent.
  bool removeFirst(const CalcVariable* item);
  void clear();

 private:
  friend HRESULT copyLinkVector(void*, void*);

  CalcVariable** m_begin = nullptr;
  CalcVariable** m_end = nullptr;
  CalcVariable** m_capacity = nullptr;
};

// Walks a LinkVector without holding it; the length is taken at creation and
// at every Reset.
class RiverListEnum final : public VarEnum {
 public:
  explicit RiverListEnum(const LinkVector* list);
  void Reset() override;
  void MoveNext() override { ++m_position; }
  CalcVariable* Current() override { return HasCurrent() ? m_list->at(m_position) : nullptr; }
  bool HasCurrent() override { return m_position < m_length; }
  VarEnum* Clone() override { return new RiverListEnum(m_list); }
  void Delete() override { delete this; }

 private:
  const LinkVector* m_list;
  INT m_position = 0;
  INT m_length = 0;
};

// One item or none.
class SingleItemEnum final : public VarEnum {
 public:
  explicit SingleItemEnum(CalcVariable* item) : m_item(item), m_has(item != nullptr) {}
  void Reset() override { m_has = m_item != nullptr; }
  void MoveNext() override { m_has = false; }
  CalcVariable* Current() override { return m_has ? m_item : nullptr; }
  bool HasCurrent() override { return m_has; }
  VarEnum* Clone() override { return new SingleItemEnum(m_item); }
  void Delete() override { delete this; }

 private:
  CalcVariable* m_item;
  bool m_has;
};

// A first walk, then a second; owns both. State 0 exhausted, 1 in the first,
// 2 in the second.
class TwoPartEnum final : public VarEnum {
 public:
  TwoPartEnum(VarEnum* first, VarEnum* second);
  ~TwoPartEnum();
  void Reset() override;
  void MoveNext() override;
  CalcVariable* Current() override;
  bool HasCurrent() override { return m_state != 0; }
  VarEnum* Clone() override;
  void Delete() override { delete this; }
  INT state() const { return m_state; }

 private:
  void enter();

  VarEnum* m_first;
  VarEnum* m_second;
  INT m_state = 0;
};

// The link operations of kinds that keep both river lists in slots of their
// record (cell, region and name variables). Derived operators give the slot
// indexes and the kind's Calculate, Retire and store handling.
class RiverOperator : public VarOperator {
 public:
  RiverOperator(UINT upSlot, UINT downSlot, UINT flagsSlot, VarKeeper* keeper)
      : m_upSlot(upSlot), m_downSlot(downSlot), m_flagsSlot(flagsSlot), m_keeper(keeper) {}

  LinkVector* GainUpriver(CalcVariable* variable) override { return gain(variable, m_upSlot); }
  LinkVector* GainDownriver(CalcVariable* variable) override { return gain(variable, m_downSlot); }
  void AddUpriver(CalcVariable* variable, CalcVariable* precedent) override;
  void AddDownriver(CalcVariable* variable, CalcVariable* dependent) override;
  void RemoveUpriver(CalcVariable* variable, CalcVariable* precedent) override;
  void RemoveDownriver(CalcVariable* variable, CalcVariable* dependent) override;
  void ClearUprivers(CalcVariable* variable) override;
  void ClearDownrivers(CalcVariable* variable) override;
  DWORD GetFlags(CalcVariable* variable) override;
  void SetFlags(CalcVariable* variable, DWORD flags) override;
  INT CountRivers(CalcVariable* variable) override;
  VarKeeper* GetVarMgr() override { return m_keeper; }
  void setKeeper(VarKeeper* keeper) { m_keeper = keeper; }

 protected:
  // The record of a variable: its atom, whose slots this operator reads.
  static SlotRecord* record(CalcVariable* variable);
  // The list in slot, made beside the variable when absent.
  LinkVector* gain(CalcVariable* variable, UINT slot);
  LinkVector* list(CalcVariable* variable, UINT slot) const;
  // Asks the keeper to drop a variable that lost its last link.
  void dropWhenUnlinked(CalcVariable* variable);
  void add(CalcVariable* variable, CalcVariable* other, UINT slot);
  void remove(CalcVariable* variable, CalcVariable* other, UINT slot);
  void clear(CalcVariable* variable, UINT slot);
  // Part 1 of Retire, shared by the cell and region operators.
  INT retire(CalcVariable* variable);

  UINT m_upSlot;
  UINT m_downSlot;
  UINT m_flagsSlot;
  VarKeeper* m_keeper;
};

}  // namespace nyxcore
