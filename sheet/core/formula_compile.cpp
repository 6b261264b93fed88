#include "sheet/core/formula_compile.h"

#include "sheet/core/formula_bindings.h"

namespace nyxcore {

void CompileResult::Clear() {
  formula = 0;
  if (tokens != nullptr) tokens->Release();
  tokens = nullptr;
  if (constant != nullptr) DestroyExecToken(constant);
  constant = nullptr;
}

LONG FormulaCompiler::CompileText(const WCHAR* text, const FormulaContext& context, CompileResult* result,
                                  LONG* pair) const {
  if (result == nullptr) raise(E_INVALIDARG);
  result->Clear();
  if (text == nullptr) raise(E_INVALIDARG);
  const FormulaContext normal = Normalise(context);
  Held<CompileSink> sink{createCounted<CompileSink>()};
  sink.object->Bind(m_directory, normal);
  // The compiler takes formulas only in the two reference styles; names in
  // range lists are for the range operations.
  check(nyxcore::CompileFormula(text, CompilerFlags(normal) & kFormulaFlagR1C1, sink.object));
  const LONG status = sink.object->status();
  if (pair != nullptr) pair[0] = status;
  switch (sink.object->resultKind()) {
    case 1: {
      ExecToken* copy = nullptr;
      check(CloneExecToken(sink.object->constant(), &copy));
      result->constant = copy;
      if (pair != nullptr) pair[1] = sink.object->hint();
      break;
    }
    case 2:
      if (status == kCompileOk) {
        result->formula = 1;
        result->tokens = withReference(sink.object->formula());
      }
      if (pair != nullptr) pair[1] = -1;
      break;
    default:
      raise(E_FAIL);
  }
  return status;
}

IExecTokenVector* FormulaCompiler::compileList(const WCHAR* text, const FormulaContext& context,
                                               bool referencesOnly) const {
  const FormulaContext normal = Normalise(context);
  IExecTokenVector* made = nullptr;
  check(CreateExecTokenVector(kTokenListOwning, &made));
  Held<IExecTokenVector> list{made};
  const DWORD flags = CompilerFlags(normal);
  check(referencesOnly ? nyxcore::CompileRange(text, flags, made) : nyxcore::PartCompileFormula(text, flags, made));
  ReferenceResolver resolver;
  resolver.Bind(m_directory, normal);
  LONG count = 0;
  check(made->GetCount(&count));
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    check(made->GetToken(i, &token));
    if (token == nullptr || tokenType(token) != kTokenTypeFxRef) {
      if (referencesOnly) raise(E_FAIL);
      continue;
    }
    ExecToken* resolved = resolver.ResolveAndConvert(token);
    HRESULT hr = made->SetToken(i, resolved);
    if (FAILED(hr)) {
      DestroyExecToken(resolved);
      raise(hr);
    }
  }
  return list.release();
}

IExecTokenVector* FormulaCompiler::CompileRangeList(const WCHAR* text, const FormulaContext& context) const {
  return compileList(text, context, true);
}

IExecTokenVector* FormulaCompiler::CompilePart(const WCHAR* text, const FormulaContext& context) const {
  return compileList(text, context, false);
}

ExecToken* FormulaCompiler::RecogniseConstant(const WCHAR* text, LONG* hint) const {
  Held<CompileSink> sink{createCounted<CompileSink>()};
  sink.object->Bind(nullptr, Normalise(FormulaContext{kCtxBookDefaults, 0, 0, 0}));
  check(nyxcore::ConstRecognize(text, sink.object));
  if (sink.object->resultKind() != 1) raise(E_FAIL);
  if (hint != nullptr) *hint = sink.object->hint();
  return sink.object->TakeConstant();
}

INYX_TokenStackView* FormulaCompiler::AnalyseWords(const WCHAR* text, const FormulaContext& context) const {
  if (text == nullptr) raise(E_INVALIDARG);
  const FormulaContext normal = Normalise(context);
  Held<TokenStackSink> stack{createCounted<TokenStackSink>()};
  stack.object->Bind(m_directory, normal);
  check(nyxcore::WordAnaylsis2(text, CompilerFlags(normal), stack.object));
  stack.object->ResolveAll();
  return stack.release()->view();
}

}  // namespace nyxcore
