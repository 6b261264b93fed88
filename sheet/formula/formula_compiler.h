#pragma once

// The formula compiler object: the fifteen machine slots, the token list that
// a compilation's scan fills in text order with its parallel span list, the
// status word, the form-to-hint map and the services behind the seam of
// compiler_services.h. There is one per process (Instance); it is not locked,
// so callers must not enter it from two threads at once.
//
// Invariants:
//  1. m_tokens and m_spans always have the same length; entry i of m_spans is
//     the span of token i.
//  2. The token list owns its tokens: whatever it still holds when it is
//     emptied or when the compiler goes away is destroyed. An operation that
//     hands tokens over takes them out of the list first (TakeTokens).

#include <memory>
#include <string_view>
#include <vector>

#include "sheet/formula.h"
#include "sheet/formula/compiler_services.h"
#include "sheet/formula/state_machine.h"

namespace nyxformula {

class FormulaCompiler final : public INYX_TokenStack {
 public:
  // The process-wide compiler, built on first use.
  static FormulaCompiler& Instance();

  FormulaCompiler(const FormulaCompiler&) = delete;
  FormulaCompiler& operator=(const FormulaCompiler&) = delete;

  // The token stack face. The object lives as long as the process, so
  // reference counting does nothing, and it answers no other interface.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE IsValidCell(LONG row, LONG column, BYTE* valid) override;
  HRESULT STDMETHODCALLTYPE Push(LONG start, LONG length, ExecToken* token) override;
  HRESULT STDMETHODCALLTYPE Pop(NYXTokenSpan* span) override;
  HRESULT STDMETHODCALLTYPE GetTop(ExecToken** token) override;
  HRESULT STDMETHODCALLTYPE GetBelowTop(ExecToken** token) override;
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override;

  const MachineArray& Machines() const { return m_machines; }
  CompilerServices& Services() { return *m_services; }
  const FormHintMap& FormHints() const { return m_hints; }
  LONG& Status() { return m_status; }
  const RelationMatrix& Relations() const { return m_relations; }

  const std::vector<ExecToken*>& Tokens() const { return m_tokens; }
  const std::vector<NYXTokenSpan>& Spans() const { return m_spans; }
  // Destroys every token still held and empties both lists.
  void ClearTokens();
  // Hands the held tokens to the caller, who owns them from then on.
  std::vector<ExecToken*> TakeTokens();
  // Edits for the rewriting passes; each keeps the span list parallel
  // (invariant 1). ReplaceToken destroys the token it replaces and
  // EraseTokens the ones it takes out; InsertToken owns its token from the
  // call on, also when it fails.
  void ReplaceToken(size_t index, ExecToken* token);
  void EraseTokens(size_t index, size_t count);
  HRESULT InsertToken(size_t index, ExecToken* token, NYXTokenSpan span);
  // Puts a boundary mark (property token 0) in front of the first token and
  // another after the last.
  HRESULT Wrap();

 private:
  FormulaCompiler();
  ~FormulaCompiler();

  LONG m_status = 0;
  MachineArray m_machines{};
  FormHintMap m_hints;
  RelationMatrix m_relations{};
  std::unique_ptr<CompilerServices> m_services;
  std::vector<ExecToken*> m_tokens;
  std::vector<NYXTokenSpan> m_spans;
};

}  // namespace nyxformula
