#include "sheet/formula/formula_compiler.h"

#include <algorithm>

namespace nyxformula {
namespace {

constexpr LONG kSheetRows = 65536;
constexpr LONG kSheetColumns = 256;
// The span of a token that stands for no text (the boundary marks).
constexpr NYXTokenSpan kNoSpan = {-1, 0};

}  // namespace

FormulaCompiler& FormulaCompiler::Instance() {
  // A function-local static: built once, safely, on first use, and destroyed
  // at process exit.
  static FormulaCompiler compiler;
  return compiler;
}

// Built in this order: the services and their form-to-hint map, the
// constant machine, then the machines it and the scanner call.
FormulaCompiler::FormulaCompiler() {
  m_services = CreateCompilerServices(m_machines);
  m_services->FillFormHints(m_hints);
  m_machines[kConstantMachine] = ConstantMachineTable();
  m_machines[kNumberMachine] = NumberMachineTable();
  m_machines[kTimeMachine] = TimeMachineTable();
  m_machines[kDateMachine] = DateMachineTable();
  m_machines[kFormulaWordMachine] = FormulaWordMachineTable();
  m_machines[kNumberWordMachine] = NumberWordMachineTable();
  m_machines[kNameMachine] = NameMachineTable();
  m_machines[kSheetSpanMachine] = SheetSpanMachineTable();
  m_machines[kBookSheetMachine] = BookSheetMachineTable();
  m_machines[kR1C1RefMachine] = R1C1RefMachineTable();
  m_machines[kA1RefMachine] = A1RefMachineTable();
  m_machines[kSheetNameMachine] = SheetNameMachineTable();
  m_machines[kQuotedSheetNameMachine] = QuotedSheetNameMachineTable();
  m_machines[kQuotedTextMachine] = QuotedTextMachineTable();
  m_machines[kArrayItemMachine] = ArrayItemMachineTable();
  m_services->FillRelationMatrix(m_relations);
}

FormulaCompiler::~FormulaCompiler() { ClearTokens(); }

HRESULT FormulaCompiler::QueryInterface(REFIID, void** object) {
  if (object != nullptr) *object = nullptr;
  return E_NOTIMPL;
}

ULONG FormulaCompiler::AddRef() { return 0; }
ULONG FormulaCompiler::Release() { return 0; }

HRESULT FormulaCompiler::IsValidCell(LONG row, LONG column, BYTE* valid) {
  if (valid == nullptr) return E_INVALIDARG;
  *valid = (row >= 0 && row < kSheetRows && column >= 0 && column < kSheetColumns) ? 1 : 0;
  return S_OK;
}

HRESULT FormulaCompiler::Push(LONG start, LONG length, ExecToken* token) {
  try {
    m_spans.push_back({start, length});
    try {
      m_tokens.push_back(token);
    } catch (...) {
      m_spans.pop_back();
      throw;
    }
  } catch (const std::bad_alloc&) {
    DestroyExecToken(token);
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT FormulaCompiler::Pop(NYXTokenSpan*) {
  // The pair is left as it is; callers pop only what they pushed.
  if (m_tokens.empty()) return E_INVALIDARG;
  DestroyExecToken(m_tokens.back());
  m_tokens.pop_back();
  m_spans.pop_back();
  return S_OK;
}

HRESULT FormulaCompiler::GetTop(ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  *token = m_tokens.empty() ? nullptr : m_tokens.back();
  return S_OK;
}

HRESULT FormulaCompiler::GetBelowTop(ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  if (m_tokens.size() >= 2) *token = m_tokens[m_tokens.size() - 2];
  return S_OK;
}

HRESULT FormulaCompiler::GetCount(LONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = static_cast<LONG>(m_tokens.size());
  return S_OK;
}

void FormulaCompiler::ClearTokens() {
  for (ExecToken* token : m_tokens) DestroyExecToken(token);
  m_tokens.clear();
  m_spans.clear();
}

std::vector<ExecToken*> FormulaCompiler::TakeTokens() {
  std::vector<ExecToken*> taken;
  taken.swap(m_tokens);
  m_spans.clear();
  return taken;
}

void FormulaCompiler::ReplaceToken(size_t index, ExecToken* token) {
  DestroyExecToken(m_tokens.at(index));
  m_tokens[index] = token;
}

void FormulaCompiler::EraseTokens(size_t index, size_t count) {
  const auto first = static_cast<std::ptrdiff_t>(index);
  const auto last = static_cast<std::ptrdiff_t>(std::min(index + count, m_tokens.size()));
  for (auto i = first; i < last; ++i) DestroyExecToken(m_tokens[static_cast<size_t>(i)]);
  m_tokens.erase(m_tokens.begin() + first, m_tokens.begin() + last);
  m_spans.erase(m_spans.begin() + first, m_spans.begin() + last);
}

HRESULT FormulaCompiler::InsertToken(size_t index, ExecToken* token, NYXTokenSpan span) {
  try {
    m_tokens.reserve(m_tokens.size() + 1);
    m_spans.reserve(m_spans.size() + 1);
  } catch (const std::bad_alloc&) {
    DestroyExecToken(token);
    return E_OUTOFMEMORY;
  }
  const auto at = static_cast<std::ptrdiff_t>(std::min(index, m_tokens.size()));
  m_tokens.insert(m_tokens.begin() + at, token);
  m_spans.insert(m_spans.begin() + at, span);
  return S_OK;
}

HRESULT FormulaCompiler::Wrap() {
  ExecToken* front = nullptr;
  ExecToken* back = nullptr;
  HRESULT hr = CreatePropToken(kPropBoundary, &front);
  if (FAILED(hr)) return hr;
  hr = CreatePropToken(kPropBoundary, &back);
  if (FAILED(hr)) {
    DestroyExecToken(front);
    return hr;
  }
  try {
    m_tokens.reserve(m_tokens.size() + 2);
    m_spans.reserve(m_spans.size() + 2);
  } catch (const std::bad_alloc&) {
    DestroyExecToken(front);
    DestroyExecToken(back);
    return E_OUTOFMEMORY;
  }
  m_tokens.insert(m_tokens.begin(), front);
  m_spans.insert(m_spans.begin(), kNoSpan);
  m_tokens.push_back(back);
  m_spans.push_back(kNoSpan);
  return S_OK;
}

}  // namespace nyxformula
