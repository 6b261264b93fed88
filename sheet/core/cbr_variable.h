#pragma once

// References into other books: the CBRRef record of where a target was last
// seen, the CBR variable that stands for a cell, region or name of another
// book in this book's graph (bound to its target while that book is open),
// the store that makes, finds, binds and unbinds them and follows the
// linked books' events, and their operator.
//
// Invariants:
//  1. A CBRVariable is a slot record beside the store's list: target (raw,
//     its only precedent), down-river list (made when absent), link flags.
//     The bound flag, the reference, the state word and the store lie
//     outside the undo extent (the three leading words): undo brings the
//     target back, never the reference.
//  2. The list holds one reference per variable, in creation order, until
//     the store ends; variables are never removed before.
//  3. A reference names its book and sheets through a span (book, first
//     sheet, last sheet), appended and never reused: of the book's sheet-span
//     table when the manager has one, else of the store's own table.
//  4. Before every comparison a bound variable refreshes its reference from
//     its target, so a target that moved is still found.

#include <vector>

#include "sheet/core/calc_variable.h"
#include "sheet/core/cell_area.h"

namespace nyxcore {

class BookVarMgr;
class CBRVarStore;

inline constexpr HRESULT NYX_S_CREATED = static_cast<HRESULT>(0x0FE31001);

// Book events of the store (OnBookEvent codes for other books).
inline constexpr DWORD kLinkedBookValues = 0x01;
inline constexpr DWORD kLinkedBookNames = 0x02;
inline constexpr DWORD kLinkedBookClosing = 0x04;
inline constexpr DWORD kLinkedBookOpened = 0x08;

struct CBRRef {
  INT kind = 4;  // 1 cell, 2 region, 4 name
  INT span = -1;
  INT row = 0;        // first row; the name index for kind 4
  INT lastRow = 0;
  INT column = 0;     // first column (16-bit, sign-extended)
  INT lastColumn = 0;
};
static_assert(sizeof(CBRRef) == 24);

bool CBRRefEquals(const CBRRef& a, const CBRRef& b);

// The books this book links to, by their index in its external book table.
class LinkedBooks {
 public:
  // The open book's variable manager, or null while it is closed.
  virtual BookVarMgr* LinkedVarMgr(INT book) = 0;
  // The new index of a name of that book after its names were renumbered;
  // false when the mapper knows none.
  virtual bool MapNameIndex(INT book, INT name, INT* mapped, void* mapper, UINT_PTR extra) = 0;

 protected:
  ~LinkedBooks() = default;
};

class CBRVariable final : public SlotRecord, public CalcVariable {
 public:
  enum Word : UINT { kTarget = 0, kDownrivers = 1, kFlags = 2 };

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return SlotRecord::QueryInterface(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return SlotRecord::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return SlotRecord::Release(); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;

  INT GetVarType() override { return CVT_CBR; }
  VarOperator* GetOperator() override;
  IQmxAtom* GetAtom() override { return this; }

  static CBRVariable* Create(void* owner);
  static CBRVariable* Of(CalcVariable* variable);

  CalcVariable* target() const { return reinterpret_cast<CalcVariable*>(word(kTarget)); }
  // The book index of the reference's span (-1 without one).
  INT book() const;

  // Takes the target's current position into the reference (invariant 4).
  void Refresh();
  // Binds to the target in other (made there when missing) and links to it:
  // 1 when already bound, E_FAIL without another manager, else S_OK.
  HRESULT Attach(BookVarMgr* other);

  // Position queries: from the target while there is one, else from the
  // reference. E_INVALIDARG for null outs, NYX_E_VARKIND for another kind.
  void GetCellPos(INT* sheet, INT* row, INT* column);
  void GetRegionBounds(AreaBounds* bounds);
  void GetNameIndex(INT* index);

  DWORD m_bound = 0;
  CBRRef m_ref;
  DWORD m_state = 0;
  CBRVarStore* m_store = nullptr;

 private:
  friend HRESULT copyCBRVariable(void*, void*);
};

// The operator of kind 5: the target is the one precedent.
class CBROperator final : public RiverOperator {
 public:
  explicit CBROperator(VarKeeper* keeper)
      : RiverOperator(0, CBRVariable::kDownrivers, CBRVariable::kFlags, keeper) {}
  void EnumUprivers(CalcVariable* variable, VarEnum** out) override;
  void EnumDownrivers(CalcVariable* variable, VarEnum** out) override;
  LinkVector* GainUpriver(CalcVariable*) override { return nullptr; }
  void AddUpriver(CalcVariable* variable, CalcVariable* precedent) override;
  void RemoveUpriver(CalcVariable* variable, CalcVariable* precedent) override;
  void ClearUprivers(CalcVariable* variable) override;
  DWORD* StateWordPtr(CalcVariable* variable) override;
  void Calculate(CalcVariable* variable, double* change) override;
  INT CountRivers(CalcVariable*) override { return 1; }
  INT Retire(CalcVariable*) override { return 0; }
  void RemoveFromStore(CalcVariable*) override {}

 private:
  static CBRVariable* cbr(CalcVariable* variable);
};

class CBRVarStore {
 public:
  CBRVarStore(BookVarMgr* mgr, IQDataLayer* layer, LinkedBooks* links);
  ~CBRVarStore();
  CBRVarStore(const CBRVarStore&) = delete;
  CBRVarStore& operator=(const CBRVarStore&) = delete;

  void setOperator(VarOperator* op) { m_operator = op; }
  VarOperator* cbrOperator() const { return m_operator; }
  LinkedBooks* links() const { return m_links; }
  BookVarMgr* mgr() const { return m_mgr; }
  INT Count() const { return m_list->size(); }
  CBRVariable* At(INT index) const;

  CBRRef MakeCellRef(INT book, INT sheet, INT row, INT column);
  CBRRef MakeRegionRef(INT book, const CellArea& area);
  CBRRef MakeNameRef(INT book, INT name);
  CalcVariable* FindVar(const CBRRef& ref);
  // S_OK when found, NYX_S_CREATED when made.
  HRESULT GainVar(const CBRRef& ref, bool loading, CalcVariable** out);
  // 0, or E_INVALIDARG for an other-book event with 0x04 and other bits.
  HRESULT OnBookEvent(INT book, DWORD code, void* mapper, UINT_PTR extra);

  // Spans (invariant 3): the index of (book, first, last), appended when
  // absent; false for an unknown span.
  INT FindOrAddSpan(INT book, INT firstSheet, INT lastSheet);
  bool SpanOf(INT span, INT* book, INT* firstSheet, INT* lastSheet) const;

 private:
  BookVarMgr* m_mgr;
  AtomVector* m_list;
  LinkedBooks* m_links;
  VarOperator* m_operator = nullptr;
  struct Span {
    INT book, first, last;
  };
  std::vector<Span> m_spans;
};

}  // namespace nyxcore
