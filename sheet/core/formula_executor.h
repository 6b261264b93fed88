#pragma once

// The formula executor: a stack machine over a bound token vector in postfix
// order that calls the worksheet function library for every operator and
// function, and its argument stack, which functions read through the
// token-vector interface.
//
// Invariants:
//  1. An argument-stack entry holds a token pointer and an owned flag; only
//     owned tokens are destroyed by the stack.
//  2. One stack per executor is reused from evaluation to evaluation while no
//     function keeps a reference to it; otherwise a new one is made.
//  3. A failing function never aborts the formula: its result is #N/A.
//  4. Every other failure aborts with nyx_exception; owned tokens left on the
//     stack are destroyed on the way out.

#include <vector>

#include "nyxalgo.h"
#include "sheet/core.h"
#include "sheet/core/core_object.h"

namespace nyxcore {

class FormulaExecutor;
class VarMgr;

// The content object of a formula cell until the formula content proper
// arrives: it holds the bound token vector (one reference).
inline constexpr IID IID_INYX_BoundFormula = {0x3C1E7A52, 0x94D0, 0x4B7E, {0x8F, 0x11, 0x6A, 0x2D, 0xC4, 0x59, 0x0B, 0x73}};
struct INYX_BoundFormula : IUnknown {
  // Borrowed.
  virtual IExecTokenVector* STDMETHODCALLTYPE Tokens() = 0;

 protected:
  ~INYX_BoundFormula() = default;
};

class BoundFormula final : public INYX_BoundFormula {
 public:
  explicit BoundFormula(IExecTokenVector* tokens);
  ~BoundFormula();
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  NYXCORE_COUNTED_UNKNOWN(BoundFormula)
  IExecTokenVector* STDMETHODCALLTYPE Tokens() override { return m_tokens; }

 private:
  IExecTokenVector* m_tokens;
};

// The bound token vector of a formula cell's content, or null.
IExecTokenVector* FormulaTokensOf(IUnknown* content);

// The book side a name or a user function is evaluated through.
class ExternalCallBridge {
 public:
  virtual HRESULT MapSheetIndex(INT book, INT sheet, INT* mapped, void* mapper, UINT_PTR extra) = 0;
  virtual HRESULT MapNameIndex(INT book, INT name, INT* mapped, void* mapper, UINT_PTR extra) = 0;
  virtual VarMgr* GetLinkedVarMgr(INT book) = 0;
  virtual void Reserved() = 0;
  // New tokens for the caller; failures are raised.
  virtual ExecToken* EvaluateBookName(INT book, INT name, const NYXHostPosition* position) = 0;
  virtual ExecToken* CallBookFunction(INT book, INT name, IExecTokenVector* arguments,
                                      const NYXHostPosition* position) = 0;

 protected:
  ~ExternalCallBridge() = default;
};

// {manager, host book, executor, 1}: made by the manager, owned by the
// executor it was made for.
struct NameResolver {
  VarMgr* mgr;
  ExternalCallBridge* hostBook;
  FormulaExecutor* executor;
  INT one;
};

// The executor's argument stack (invariant 1).
class ArgumentStack final : public IExecTokenVector {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return addRefCounted(this); }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE GetValue(LONG, UINT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetToken(LONG index, ExecToken** token) override;
  HRESULT STDMETHODCALLTYPE AppendValue(UINT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertValue(LONG, UINT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetValue(LONG, UINT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AppendToken(ExecToken*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertToken(LONG, ExecToken*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetToken(LONG, ExecToken*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }

  struct Entry {
    bool owned;
    ExecToken* token;
  };

  // The entry's token is destroyed when the push itself fails.
  void Push(bool owned, ExecToken* token);
  void Frame(INT count);
  void Pop(INT count);
  // Empties without destroying; frame base 0.
  void Forget();
  // Destroys every owned token and empties.
  void DestroyAll();
  // The one entry left as a token for the caller (invariant 1).
  ExecToken* TakeResult();
  INT size() const { return static_cast<INT>(m_entries.size()); }
  INT frameBase() const { return m_base; }
  LONG refs() { return referenceCount(this); }

 private:
  std::vector<Entry> m_entries;
  INT m_base = 0;
};

class FormulaExecutor {
 public:
  // E_INVALIDARG when one of the three is null.
  FormulaExecutor(INYX_FunctionLibrary* library, INYX_BookCalcContext* context, NameResolver* resolver);
  ~FormulaExecutor();
  FormulaExecutor(const FormulaExecutor&) = delete;
  FormulaExecutor& operator=(const FormulaExecutor&) = delete;

  // A new executor over the same library, context and resolver (not owning
  // the resolver); the resolver then points at the clone.
  FormulaExecutor* Clone();
  // Evaluates the vector into a new token for the caller.
  void Execute(IExecTokenVector* vector, ExecToken** result, const NYXHostPosition* position);

  // The function id of an operator code; -1 for an unknown code.
  static LONG OperatorFunction(DWORD code, bool twoOperands);

 private:
  FormulaExecutor(INYX_FunctionLibrary* library, INYX_BookCalcContext* context, NameResolver* resolver, bool owns);
  void run(IExecTokenVector* vector, const NYXHostPosition& position);
  void call(LONG id, INT count, const NYXHostPosition& position);
  void pushReference(ExecToken* token, const NYXHostPosition& position, bool bound);
  ExecToken* nameValue(ExecToken* token, const NYXHostPosition& position);
  ArgumentStack* stack();

  INYX_FunctionLibrary* m_library;
  INYX_BookCalcContext* m_context;
  NameResolver* m_resolver;
  bool m_ownsResolver;
  ExecToken* m_refError = nullptr;
  ArgumentStack* m_stack = nullptr;
};

// Turns the offset parts of a static reference (flag 0x1000) into positions
// from the host cell, in place, and clears the flag.
void ConvertRelativeReference(ExecToken* reference, const NYXHostPosition& position);

// Token helpers shared by the calculation.
inline DWORD TokenKind(const ExecToken* token) { return token->header & kTokenTypeMask; }
INT TokenWord(const ExecToken* token, std::size_t offset);
void SetTokenWord(ExecToken* token, std::size_t offset, INT value);
// Raise the token library's failure code.
ExecToken* NewErrorToken(DWORD code);
ExecToken* NewDblToken(double value);
ExecToken* CloneToken(const ExecToken* token);
void DestroyToken(ExecToken* token);

}  // namespace nyxcore
