#include "sheet/core/formula_bindings.h"

#include "sheet/core/module_seam.h"

namespace nyxcore {
namespace {

// One record per entry; the module handle is freed when the library unloads.
struct CompilerBinding {
  const WCHAR* entryName;
  HMODULE module = nullptr;
  void* entry = nullptr;

  ~CompilerBinding() { freeSuiteModule(module); }

  void* bind() {
    if (entry == nullptr) {
      freeSuiteModule(module);
      module = loadSuiteModule(u"nyxformula");
      entry = findSuiteEntry(module, entryName);
    }
    return entry;
  }
};

template <class Fn, class... Args>
HRESULT callCompiler(CompilerBinding& binding, Args... args) {
  void* entry = binding.bind();
  if (entry == nullptr) return E_FAIL;
  return reinterpret_cast<Fn>(entry)(args...);
}

struct FunctionLibraryBinding {
  HMODULE module = nullptr;
  bool attempted = false;
  void* entry = nullptr;
  ~FunctionLibraryBinding() { freeSuiteModule(module); }
};

CompilerBinding g_compile{u"CompileFormula"};
CompilerBinding g_constRecognize{u"ConstRecognize"};
CompilerBinding g_decompile{u"DecompileFormula"};
CompilerBinding g_wordAnalysis{u"WordAnaylsis2"};
CompilerBinding g_compileRange{u"CompileRange"};
CompilerBinding g_partCompile{u"PartCompileFormula"};
CompilerBinding g_decompileRange{u"DeCompileRange"};
CompilerBinding g_sheetName{u"IsValidSheetName"};
FunctionLibraryBinding g_functions;

}  // namespace

HRESULT CompileFormula(const OLECHAR* text, DWORD flags, INYX_CompileSink* sink) {
  return callCompiler<decltype(&::CompileFormula)>(g_compile, text, flags, sink);
}
HRESULT ConstRecognize(const OLECHAR* text, INYX_CompileSink* sink) {
  return callCompiler<decltype(&::ConstRecognize)>(g_constRecognize, text, sink);
}
HRESULT DecompileFormula(IExecTokenVector* tokens, DWORD flags, INYX_FormulaTextSource* source) {
  return callCompiler<decltype(&::DecompileFormula)>(g_decompile, tokens, flags, source);
}
HRESULT WordAnaylsis2(const OLECHAR* text, DWORD flags, INYX_TokenStack* stack) {
  return callCompiler<decltype(&::WordAnaylsis2)>(g_wordAnalysis, text, flags, stack);
}
HRESULT CompileRange(const OLECHAR* text, DWORD flags, IExecTokenVector* list) {
  return callCompiler<decltype(&::CompileRange)>(g_compileRange, text, flags, list);
}
HRESULT PartCompileFormula(const OLECHAR* text, DWORD flags, IExecTokenVector* list) {
  return callCompiler<decltype(&::PartCompileFormula)>(g_partCompile, text, flags, list);
}
HRESULT DeCompileRange(IExecTokenVector* regions, DWORD flags, BSTR* text) {
  return callCompiler<decltype(&::DeCompileRange)>(g_decompileRange, regions, flags, text);
}
bool IsValidSheetNameBinding(const WCHAR* name) {
  return callCompiler<decltype(&::IsValidSheetName)>(g_sheetName, name) == S_OK;
}

HRESULT CreateFunctionLibrary(void** library) {
  using Factory = HRESULT (*)(REFCLSID, REFIID, void**);
  if (g_functions.entry == nullptr) {
    if (g_functions.attempted) return E_ACCESSDENIED;
    g_functions.attempted = true;
    freeSuiteModule(g_functions.module);
    g_functions.module = loadSuiteModule(u"nyxfuncs");
    if (g_functions.module == nullptr) return E_FAIL;
    g_functions.entry = findSuiteEntry(g_functions.module, u"CreateNYXObject");
    if (g_functions.entry == nullptr) return E_ACCESSDENIED;
  }
  return reinterpret_cast<Factory>(g_functions.entry)(CLSID_NyxFunctionLibrary, IID_INYX_FunctionLibrary, library);
}

}  // namespace nyxcore
