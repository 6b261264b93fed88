#include "sheet/formula/array_constant.h"

#include <string>

#include "sheet/formula.h"
#include "sheet/formula/operand_tokens.h"
#include "sheet/formula/text_helpers.h"

namespace nyxformula {
namespace {

constexpr int32_t kElementWord = 97;
constexpr int32_t kElementString = 2;
constexpr int kElementSlot = 60;
constexpr int kStringSlot = 26;

struct Element {
  int32_t kind = 0;
  std::u16string_view text;  // the element's own text (a string with its quotes)
  size_t end = 0;            // where the element ends in the remaining text
};

// Lexes one element at the start of text: the element machine's longest run
// that ends in an accepting state.
bool lexElement(const MachineArray& machines, std::u16string_view text, Element& element) {
  if (text.empty()) return false;
  ScanCursor cursor;
  InitCursor(cursor, text);
  const Machine machine = machines[kArrayItemMachine];
  const MachineState* state = &StateAt(machine, 0);
  int32_t wordKind = 0, subKind = 0;
  while (cursor.pos < static_cast<int32_t>(text.size())) {
    bool advance = true;
    if (Step(machines, machine, state, cursor, wordKind, subKind, advance) != StepResult::Moved) break;
    if (advance) ++cursor.pos;
  }
  if (!state->accepting) return false;
  element.kind = state->wordKind;
  const int slot = element.kind == kElementString ? kStringSlot : kElementSlot;
  const CounterSlot& part = cursor.slots[static_cast<size_t>(slot)];
  if (part.first < 0) return false;
  element.text = text.substr(static_cast<size_t>(part.first), static_cast<size_t>(part.count));
  element.end = static_cast<size_t>(cursor.pos);
  return element.kind == kElementWord || element.kind == kElementString;
}

bool isRowSeparator(char16_t c) { return c == u';' || c == 0xFF1B; }
bool isColumnSeparator(char16_t c) { return c == u',' || c == 0xFF0C; }

}  // namespace

HRESULT MeasureArrayConstant(const MachineArray& machines, std::u16string_view text, LONG& status, LONG& columns,
                             LONG& rows) {
  if (text.empty()) return E_FAIL;
  columns = 1;
  rows = 1;
  LONG inRow = 1;
  for (;;) {
    Element element;
    if (!lexElement(machines, text, element)) return E_FAIL;
    text.remove_prefix(element.end);
    if (text.empty()) break;
    const char16_t next = text.front();
    if (isRowSeparator(next)) {
      ++rows;
      if (rows == 2) {
        columns = inRow;
      } else if (inRow != columns) {
        status = kCompileArrayShape;
        return E_FAIL;
      }
      inRow = 1;
    } else if (isColumnSeparator(next)) {
      ++inRow;
    } else {
      return E_FAIL;
    }
    text.remove_prefix(1);
    if (text.empty()) {
      status = kCompileArrayShape;
      return E_FAIL;
    }
  }
  if (rows == 1) {
    columns = inRow;
  } else if (inRow != columns) {
    status = kCompileArrayShape;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT FillArrayConstant(const MachineArray& machines, std::u16string_view text, std::vector<ExecToken*>& elements) {
  while (!text.empty()) {
    Element element;
    if (!lexElement(machines, text, element)) return E_FAIL;
    ExecToken* token = nullptr;
    HRESULT hr = E_FAIL;
    if (element.kind == kElementWord) {
      std::u16string word(element.text);
      TrimBlanks(word);
      hr = CompileArrayElement(machines, word, &token);
    } else {
      hr = CompileStringConstant(element.text, &token);
    }
    if (FAILED(hr)) return hr;
    elements.push_back(token);
    text.remove_prefix(element.end);
    if (!text.empty()) text.remove_prefix(1);
  }
  return S_OK;
}

HRESULT CompileArrayConstant(const MachineArray& machines, std::u16string_view text, LONG& status, ExecToken** out) {
  if (out == nullptr) return E_INVALIDARG;
  std::u16string trimmed(text);
  TrimBlanks(trimmed);
  LONG columns = 0, rows = 0;
  HRESULT hr = MeasureArrayConstant(machines, trimmed, status, columns, rows);
  if (FAILED(hr)) return hr;
  ExecToken* matrix = nullptr;
  if (FAILED(hr = CreateMatrixToken(columns, rows, &matrix))) return hr;
  std::vector<ExecToken*> elements;
  hr = FillArrayConstant(machines, trimmed, elements);
  if (SUCCEEDED(hr) && elements.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) hr = E_FAIL;
  LONG column = 0, row = 0;
  size_t stored = 0;
  for (; SUCCEEDED(hr) && stored < elements.size(); ++stored) {
    if (FAILED(hr = SetMatrixTokenElement(matrix, column, row, elements[stored]))) break;
    if (++column == columns) {
      column = 0;
      ++row;
    }
  }
  if (FAILED(hr)) {
    // Elements the matrix took are destroyed with it; the others here.
    for (size_t i = stored; i < elements.size(); ++i) DestroyExecToken(elements[i]);
    DestroyExecToken(matrix);
    return hr;
  }
  *out = matrix;
  return S_OK;
}

}  // namespace nyxformula
