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

HRESULT CompileFormula(const WCHAR* text, LONG mode, void* sink) {
  return callCompiler<HRESULT (*)(const WCHAR*, LONG, void*)>(g_compile, text, mode, sink);
}
HRESULT ConstRecognize(const WCHAR* text, void* sink) {
  return callCompiler<HRESULT (*)(const WCHAR*, void*)>(g_constRecognize, text, sink);
}
HRESULT DecompileFormula(void* tokens, void* context, void* sink) {
  return callCompiler<HRESULT (*)(void*, void*, void*)>(g_decompile, tokens, context, sink);
}
HRESULT WordAnaylsis2(const WCHAR* text, UINT_PTR first, UINT_PTR second) {
  return callCompiler<HRESULT (*)(const WCHAR*, UINT_PTR, UINT_PTR)>(g_wordAnalysis, text, first, second);
}
HRESULT CompileRange(const WCHAR* text, LONG mode, void** regions) {
  return callCompiler<HRESULT (*)(const WCHAR*, LONG, void**)>(g_compileRange, text, mode, regions);
}
HRESULT PartCompileFormula(const WCHAR* text, LONG mode, void** regions) {
  return callCompiler<HRESULT (*)(const WCHAR*, LONG, void**)>(g_partCompile, text, mode, regions);
}
HRESULT DeCompileRange(void* regions, DWORD flags, BSTR* text) {
  return callCompiler<HRESULT (*)(void*, DWORD, BSTR*)>(g_decompileRange, regions, flags, text);
}
bool IsValidSheetNameBinding(const WCHAR* name) {
  return callCompiler<HRESULT (*)(const WCHAR*)>(g_sheetName, name) == S_OK;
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
