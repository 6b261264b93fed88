#pragma once

// Defined names on the calculation side: the list of name records (a
// name's index is its place in the list), the name variables through which
// formulas depend on names, their operator, and the store that finds,
// defines and describes names and keeps their variables linked.
//
// Invariants:
//  1. A NameRecord is a slot record beside the list: formula (a bound token
//     vector, one reference), flags, its variable (raw). Kind, text and scope
//     lie outside the undo extent and keep their values across undo.
//  2. Indexes are stable: records never move; a freed slot is reused by the
//     next new name.
//  3. A NameVariable is a slot record in the layer: up-river list, down-river
//     list, name-match list (every record of the same text, raw), link
//     flags; then the state word, the index and the store outside undo. The
//     store's list holds one reference on each variable for the store's life.
//  4. A book-level name's variable depends on the formulas of every record
//     of its text, so a sheet-level name of that text, made or taken away,
//     marks it dirty; a sheet-level name's variable means only its own
//     definition.
//  5. Scopes are sheet indexes, -2 for the book, kept in the record until
//     the book's sheet-span table takes over.

#include <string>
#include <vector>

#include "sheet/core/calc_variable.h"

namespace nyxcore {

class BookVarMgr;
class NameVarStore;

inline constexpr INT kBookScope = -2;

// Name flags the store owns (ClassifyFormula).
inline constexpr DWORD kNameConstant = 0x02;
inline constexpr DWORD kNameReferences = 0x04;
inline constexpr DWORD kNameStatic = 0x10;
inline constexpr DWORD kNameVolatileCall = 0x20;

class NameRecord final : public SlotRecord {
 public:
  enum Word : UINT { kFormula = 0, kFlags = 1, kVariable = 2 };

  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;
  static NameRecord* Create(void* owner);

  IExecTokenVector* formula() const { return reinterpret_cast<IExecTokenVector*>(word(kFormula)); }
  DWORD flags() const { return static_cast<DWORD>(word(kFlags)); }
  CalcVariable* variable() const { return reinterpret_cast<CalcVariable*>(word(kVariable)); }
  // Scope, text and kind (outside undo); a null text stores an empty one.
  void Set(INT scope, const WCHAR* text, INT kind);

  INT m_kind = 0;
  INT m_scope = kBookScope;
  std::u16string m_text;

 private:
  friend HRESULT copyNameRecord(void*, void*);
};

// The list of name records (invariant 2).
class NameList {
 public:
  explicit NameList(IQDataLayer* layer);
  ~NameList();
  NameList(const NameList&) = delete;
  NameList& operator=(const NameList&) = delete;

  INT Count() const { return m_list->size(); }
  // Null for a free slot or an index outside the list.
  NameRecord* At(INT index) const;
  // A new empty record in the first free slot, else at the end.
  INT Add();
  void Remove(INT index);

 private:
  AtomVector* m_list;
};

class NameVariable final : public SlotRecord, public CalcVariable {
 public:
  enum Word : UINT { kUprivers = 0, kDownrivers = 1, kMatches = 2, kFlags = 3 };

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return SlotRecord::QueryInterface(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return SlotRecord::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return SlotRecord::Release(); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;

  INT GetVarType() override { return CVT_Name; }
  VarOperator* GetOperator() override;
  IQmxAtom* GetAtom() override { return this; }

  static NameVariable* Create(IQDataLayer* layer);
  static NameVariable* Of(CalcVariable* variable);

  LinkVector* matches() const { return reinterpret_cast<LinkVector*>(word(kMatches)); }
  LinkVector* gainMatches();

  DWORD m_state = 0;
  INT m_index = -1;
  NameVarStore* m_store = nullptr;

 private:
  friend HRESULT copyNameVariable(void*, void*);
};

// The operator of name variables (kind 4): river lists made when absent,
// nothing to calculate, never retired or dropped.
class NameOperator final : public RiverOperator {
 public:
  explicit NameOperator(VarKeeper* keeper)
      : RiverOperator(NameVariable::kUprivers, NameVariable::kDownrivers, NameVariable::kFlags, keeper) {}
  void EnumUprivers(CalcVariable* variable, VarEnum** out) override;
  void EnumDownrivers(CalcVariable* variable, VarEnum** out) override;
  DWORD* StateWordPtr(CalcVariable* variable) override;
  void Calculate(CalcVariable* variable, double* change) override;
  INT CountRivers(CalcVariable*) override { return 1; }
  INT Retire(CalcVariable*) override { return 0; }
  void RemoveFromStore(CalcVariable*) override {}
};

class NameVarStore {
 public:
  // names (may be null: the store makes its own list in layer) is borrowed.
  NameVarStore(BookVarMgr* mgr, IQDataLayer* layer, NameList* names);
  ~NameVarStore();
  NameVarStore(const NameVarStore&) = delete;
  NameVarStore& operator=(const NameVarStore&) = delete;

  void setOperator(VarOperator* op) { m_operator = op; }
  VarOperator* nameOperator() const { return m_operator; }
  NameList& names() { return *m_names; }

  INT FindName(INT sheet, const WCHAR* text, INT kind) const;
  INT FindOrAddName(INT sheet, const WCHAR* text, INT kind, bool create);
  INT DefineName(INT sheet, const WCHAR* text, INT kind, DWORD flags);
  bool GetNameInfo(INT index, INT* sheet, const WCHAR** text, INT* kind, DWORD* flags) const;
  // Takes a bound formula (null clears the name's formula); E_FAIL outside
  // the table, 0x8FE31403 for a free slot or a name of another kind.
  void SetNameFormula(INT index, IExecTokenVector* formula);
  CalcVariable* GainNameVar(INT index, bool* created = nullptr);
  CalcVariable* FindNameVar(INT index) const;
  // The formula the name means for a formula on sheet (borrowed), or null;
  // isStatic (optional) gets the answer's flag 0x10.
  IExecTokenVector* Resolve(CalcVariable* variable, INT sheet, bool* isStatic = nullptr);
  bool IsUserFunctionName(CalcVariable* variable) const;
  // True when the name's formula holds a static cell or area reference into
  // another book; false for a free slot or a name without formula.
  bool RefersToOtherBook(INT index) const;
  // The record of a variable's name (null for a free slot).
  NameRecord* RecordOf(CalcVariable* variable) const;

 private:
  void classify(NameRecord* record, IExecTokenVector* formula);
  void relink(NameRecord* record, IExecTokenVector* formula, bool link);
  void reresolve(NameRecord* record, bool added);
  void bind(NameVariable* variable);
  bool volatileMatches(NameVariable* variable);
  void linkFormula(CalcVariable* variable, IExecTokenVector* formula, bool link);
  static bool sameText(const NameRecord* a, const NameRecord* b);

  BookVarMgr* m_mgr;
  IQDataLayer* m_layer;
  NameList* m_names;
  bool m_ownsNames = false;
  VarOperator* m_operator = nullptr;
  std::vector<NameVariable*> m_vars;  // one reference each, creation order
};

}  // namespace nyxcore
