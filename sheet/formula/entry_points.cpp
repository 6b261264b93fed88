#include <new>
#include <string>

#include "platform/com/bstr.h"
#include "sheet/formula.h"
#include "sheet/formula/constant_recognizer.h"
#include "sheet/formula/formula_scanner.h"
#include "sheet/formula/text_helpers.h"
#include "sheet/formula/name_checks.h"
#include "sheet/formula/postfix_order.h"
#include "sheet/formula/token_tests.h"

// The ten exports. Each makes sure of the one compiler, brings its text into
// a working copy and runs the machines, the ordering step or the renderers;
// no exception leaves an entry point.

namespace nyxformula {
namespace {

constexpr size_t kMaxFormulaLength = 1024;
constexpr size_t kMaxConstantLength = 0x7FFF;
constexpr LONG kPlainHint = 1;

bool isFormulaPrefix(char16_t c) { return c == u'=' || c == 0xFF1D; }
bool isPlusSign(char16_t c) { return c == u'+' || c == 0xFF0B; }
bool isMinusSign(char16_t c) { return c == u'-' || c == 0xFF0D; }

std::u16string copyOf(const OLECHAR* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

template <class Body>
HRESULT guarded(Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT compile(const std::u16string& text, DWORD flags, INYX_CompileSink* sink) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  LONG& status = compiler.Status();
  status = kCompileOk;
  if (sink == nullptr || (flags != 0 && flags != kFormulaFlagR1C1)) return E_FAIL;

  if (!text.empty() && isFormulaPrefix(text[0]) && text.size() > 1) {
    if (text.size() > kMaxFormulaLength) {
      status = kCompileFormulaTooLong;
      return S_OK;
    }
    std::u16string rest = text.substr(1);
    TrimBlanks(rest);
    sink->SetFormula();
    HRESULT hr = ScanFormula(flags, rest);
    if (hr == S_OK && status == kCompileOk) {
      hr = compiler.Wrap();
      if (SUCCEEDED(hr)) Order(compiler, compiler.Services(), sink);
      else status = kCompileSyntax;
    }
    sink->SetStatus(&status);
    compiler.ClearTokens();
    return S_OK;
  }

  if (text.size() > kMaxConstantLength) {
    status = kCompileConstantTooLong;
    return S_OK;
  }
  int32_t form = kNotConstant;
  RecogniseConstant(text, sink, &form);
  if (form == kNotConstant) {
    if (text.size() > 1 && isPlusSign(text[0]))
      compile(u"=" + text.substr(1), flags, sink);
    else if (text.size() > 1 && isMinusSign(text[0]))
      compile(u"=" + text, flags, sink);
    else
      sink->SetString(kPlainHint, text.c_str());
  }
  return sink->SetStatus(&status);
}

// Trims the text and scans it with the compiler as token stack, then hands
// every token to the list in text order.
HRESULT scanInto(std::u16string text, DWORD flags, IExecTokenVector* list) {
  TrimBlanks(text);
  if (text.empty()) return E_FAIL;
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  const HRESULT hr = ScanFormula(flags, text);
  for (ExecToken* token : compiler.TakeTokens()) {
    if (FAILED(list->AppendToken(token))) DestroyExecToken(token);
  }
  return hr;
}

bool admittedReference(const ExecToken* token, DWORD flags) {
  return IsExternalRefToken(token) && ((flags & kFormulaFlagNamesInRanges) != 0 || !IsNamedRefToken(token));
}

}  // namespace
}  // namespace nyxformula

using namespace nyxformula;

QZ_EXPORT HRESULT CompileFormula(const OLECHAR* text, DWORD flags, INYX_CompileSink* sink) {
  return guarded([&] { return compile(copyOf(text), flags, sink); });
}

QZ_EXPORT HRESULT ConstRecognize(const OLECHAR* text, INYX_CompileSink* sink) {
  if (text == nullptr || sink == nullptr) return E_INVALIDARG;
  return guarded([&] {
    FormulaCompiler& compiler = FormulaCompiler::Instance();
    int32_t form = kNotConstant;
    RecogniseConstant(text, sink, &form);
    if (form == kNotConstant) sink->SetString(kPlainHint, text);
    compiler.Status() = kCompileOk;
    return sink->SetStatus(&compiler.Status());
  });
}

QZ_EXPORT HRESULT DecompileFormula(IExecTokenVector* tokens, DWORD flags, INYX_FormulaTextSource* source) {
  if (source == nullptr) return E_INVALIDARG;
  HRESULT hr = source->Begin();
  if (FAILED(hr)) return hr;
  return guarded([&] {
    FormulaCompiler& compiler = FormulaCompiler::Instance();
    std::u16string text;
    HRESULT rendered = compiler.Services().RenderFormula(tokens, flags, source, text);
    if (FAILED(rendered)) return rendered;
    const std::u16string formula = u"=" + text;
    if (FAILED(rendered = source->SetText(formula.c_str()))) return rendered;
    return source->End();
  });
}

QZ_EXPORT HRESULT DeCompileRange(IExecTokenVector* regions, DWORD flags, BSTR* out) {
  if (regions == nullptr || out == nullptr) return E_INVALIDARG;
  return guarded([&] {
    FormulaCompiler& compiler = FormulaCompiler::Instance();
    LONG count = 0;
    HRESULT hr = regions->GetCount(&count);
    if (FAILED(hr)) return hr;
    if (count <= 0) {
      *out = SysAllocString(u"");
      return E_FAIL;
    }
    std::u16string joined;
    for (LONG i = 0; i < count; ++i) {
      ExecToken* token = nullptr;
      if (FAILED(hr = regions->GetToken(i, &token))) return hr;
      if (!admittedReference(token, flags)) return E_FAIL;
      std::u16string piece;
      if (FAILED(hr = compiler.Services().RenderReference(token, flags, piece))) return hr;
      joined += piece;
      if (i + 1 < count) joined += u",";
    }
    BSTR result = SysAllocString(joined.c_str());
    if (result == nullptr) return E_OUTOFMEMORY;
    *out = result;
    return S_OK;
  });
}

QZ_EXPORT HRESULT WordAnaylsis2(const OLECHAR* text, DWORD flags, INYX_TokenStack* stack) {
  if (text == nullptr || !isFormulaPrefix(text[0])) return S_FALSE;
  if (stack == nullptr) return E_INVALIDARG;
  return guarded([&] { return ScanFormula(flags, text, stack); });
}

QZ_EXPORT HRESULT CompileRange(const OLECHAR* text, DWORD flags, IExecTokenVector* list) {
  if (list == nullptr) return E_INVALIDARG;
  return guarded([&] {
    HRESULT hr = scanInto(copyOf(text), flags, list);
    if (FAILED(hr)) return hr;
    LONG count = 0;
    if (FAILED(hr = list->GetCount(&count))) return hr;
    if (count <= 0) return S_OK;
    if (count % 2 == 0) return E_FAIL;
    for (LONG i = 0; i < count; ++i) {
      ExecToken* token = nullptr;
      if (FAILED(hr = list->GetToken(i, &token))) return hr;
      const bool fits = i % 2 == 0 ? admittedReference(token, flags) : IsUnionOpToken(token);
      if (!fits) return E_FAIL;
    }
    for (LONG i = count - 2; i > 0; i -= 2)
      if (FAILED(hr = list->Remove(i))) return hr;
    return S_OK;
  });
}

QZ_EXPORT HRESULT PartCompileFormula(const OLECHAR* text, DWORD flags, IExecTokenVector* list) {
  if (text == nullptr || list == nullptr) return E_INVALIDARG;
  if (!isFormulaPrefix(text[0])) return E_FAIL;
  return guarded([&] { return scanInto(text + 1, flags, list); });
}

QZ_EXPORT HRESULT IsValidName(const OLECHAR* text) {
  return guarded([&] {
    std::u16string name = copyOf(text);
    TrimBlanks(name);
    return NameCheck(name) ? S_OK : E_FAIL;
  });
}

QZ_EXPORT HRESULT IsValidSheetName(const OLECHAR* text) {
  if (text == nullptr) return E_FAIL;
  return guarded([&] { return SheetNameCheck(text); });
}

QZ_EXPORT HRESULT IsValidConstArray(const OLECHAR* text, DWORD flags, IExecTokenVector* list) {
  if (text == nullptr || list == nullptr) return E_INVALIDARG;
  if (!isFormulaPrefix(text[0])) return E_FAIL;
  return guarded([&] {
    FormulaCompiler& compiler = FormulaCompiler::Instance();
    HRESULT hr = scanInto(text + 1, flags, list);
    if (hr != S_OK || compiler.Status() != kCompileOk) return E_FAIL;
    LONG count = 0;
    ExecToken* token = nullptr;
    if (FAILED(list->GetCount(&count)) || count != 1 || FAILED(list->GetToken(0, &token))) return E_FAIL;
    return compiler.Services().IsValidArrayConstant(token) ? S_OK : E_FAIL;
  });
}
