#pragma once

// Formulas back into text: the formula text source rewrites a static formula
// into the compiler's vocabulary (books, sheets, names and functions by text,
// relative parts in the form the reference style needs) and receives the
// text the compiler renders.

#include <string>
#include <vector>

#include "sheet/core/compile_sinks.h"

namespace nyxcore {

class FormulaTextSource final : public INYX_FormulaTextSource {
 public:
  FormulaTextSource() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  NYXCORE_COUNTED_UNKNOWN(FormulaTextSource)
  HRESULT STDMETHODCALLTYPE Begin() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE End() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PushEntry(UINT_PTR a, UINT_PTR b, UINT_PTR c) override;
  HRESULT STDMETHODCALLTYPE SetText(const OLECHAR* text) override;
  HRESULT STDMETHODCALLTYPE QueryFunctionName(LONG id, const OLECHAR** name, const void** descriptor) override;

  // Stores the directory and the (normalised) context; the converter turns
  // references into offsets for R1C1 and into positions for A1.
  void Bind(ReferenceDirectory* directory, const FormulaContext& context);
  // A new owning vector of the tokens ready for the compiler.
  IExecTokenVector* PrepareForText(IExecTokenVector* tokens) const;
  // A new token: static references by text, function tokens as calls by
  // name, anything else copied.
  ExecToken* TokenForText(const ExecToken* token) const;
  ExecToken* StaticToExternal(const ExecToken* token) const;

  const std::u16string& text() const { return m_text; }

 private:
  ReferenceDirectory* m_directory = nullptr;
  FormulaContext m_context{};
  ReferenceConverter m_converter;
  std::u16string m_text;
  std::vector<UINT_PTR> m_entries;
};

// The first sheet of the first static reference without a sheet qualifier
// whose first sheet is not negative; else that of the last such reference,
// or -2 when there is none.
INT FirstUnqualifiedSheet(IExecTokenVector* tokens);

// The text of a static formula ("=" and the formula) at the context.
std::u16string FormulaText(ReferenceDirectory* directory, IExecTokenVector* tokens, const FormulaContext& context);
// The text of a list of static references; sheet (optional) gets
// FirstUnqualifiedSheet of the list.
std::u16string RangeListText(ReferenceDirectory* directory, IExecTokenVector* tokens, const FormulaContext& context,
                             INT* sheet);

}  // namespace nyxcore
