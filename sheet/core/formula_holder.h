#pragma once

// The formula holder (INYX_CalcControl): a constant or a static formula that
// other libraries compile, read as text, evaluate, compare and build.
//
// Choices: Clear resets the formula flag; NewFormula and SetSingleToken
// release the vector they replace; ShiftReferences and the append operations
// on a holder without a formula vector answer E_INVALIDARG.

#include "sheet/core/formula_binding.h"
#include "sheet/core/formula_compile.h"

namespace nyxcore {

// What a holder works through; all borrowed and outliving the holder. A
// holder without a binder cannot evaluate (E_NOTIMPL).
struct HolderServices {
  ReferenceDirectory* directory = nullptr;
  FormulaCompiler* compiler = nullptr;
  FormulaBinder* binder = nullptr;
};

class CoreRefService final : public INYX_CalcControl {
 public:
  explicit CoreRefService(const HolderServices& services) : m_services(services) {}
  ~CoreRefService();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  NYXCORE_COUNTED_UNKNOWN(CoreRefService)
  HRESULT STDMETHODCALLTYPE Compile(const WCHAR* text, const INT* context, LONG* pair) override;
  HRESULT STDMETHODCALLTYPE GetText(const INT* context, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE GetValue(const INT* context, ExecToken** value) override;
  HRESULT STDMETHODCALLTYPE CallFunction(LONG id, LONG count, ExecToken* const* arguments, const INT* context,
                                         ExecToken** value) override;
  HRESULT STDMETHODCALLTYPE TruthValue(const ExecToken* token, ExecToken** value) override;
  HRESULT STDMETHODCALLTYPE IsEqual(INYX_CalcControl* other) override;
  HRESULT STDMETHODCALLTYPE GetContent(INT* formula, IExecTokenVector** tokens, ExecToken** constant) override;
  HRESULT STDMETHODCALLTYPE SetConstant(ExecToken* token) override;
  HRESULT STDMETHODCALLTYPE SetFormula(IExecTokenVector* tokens) override;
  HRESULT STDMETHODCALLTYPE ShiftReferences(INT rows, INT columns) override;
  HRESULT STDMETHODCALLTYPE SetSingleToken(const ExecToken* token) override;
  HRESULT STDMETHODCALLTYPE NewFormula() override;
  HRESULT STDMETHODCALLTYPE AppendToken(const ExecToken* token) override;
  HRESULT STDMETHODCALLTYPE AppendArea(const CellArea* area) override;
  HRESULT STDMETHODCALLTYPE AppendFunction(LONG id) override;
  HRESULT STDMETHODCALLTYPE CollectAreas(INYX_CoreUtility** list, const CellArea* host) override;
  HRESULT STDMETHODCALLTYPE CallsFunction(LONG id, BYTE* calls) override;

 private:
  void clear();
  IExecTokenVector& formula() const;
  FormulaBinder& binder() const;

  HolderServices m_services;
  INT m_formula = 0;
  IExecTokenVector* m_tokens = nullptr;
  ExecToken* m_constant = nullptr;
};

// A new holder (count 1); with tokens it holds that formula.
CoreRefService* CreateHolder(const HolderServices& services, IExecTokenVector* tokens);

}  // namespace nyxcore

namespace nyxcore {

// A constant or a bound formula kept inside a core record. While it holds a
// bound formula it holds one count on every variable the formula names.
class FormulaContent {
 public:
  explicit FormulaContent(const HolderServices& services) : m_services(services) {}
  ~FormulaContent();
  FormulaContent(const FormulaContent&) = delete;
  FormulaContent& operator=(const FormulaContent&) = delete;

  // Takes the holder's constant, or its formula bound, and holds the
  // variables; what was held before is let go.
  void LoadFromHolder(INYX_CalcControl* holder);
  // A new holder (count 1) with the constant or the unbound formula.
  CoreRefService* ToHolder() const;
  bool Equals(const FormulaContent& other) const;
  // The value at the context, as the holder's GetValue.
  ExecToken* Value(const FormulaContext& context) const;

  INT formula() const { return m_formula; }
  IExecTokenVector* tokens() const { return m_tokens; }  // bound; borrowed
  const ExecToken* constant() const { return m_constant; }

 private:
  void holdVariables(bool add) const;
  void clear();

  HolderServices m_services;
  INT m_formula = 0;
  IExecTokenVector* m_tokens = nullptr;
  ExecToken* m_constant = nullptr;
};

}  // namespace nyxcore
