// A filter library for the file-filter table tests. The test that loaded it
// first fills testTableScript with the formats to register; the library
// registers them, keeps each Register answer, and answers "filterImport"
// with the scripted result after noting the temporary file's name.

#include <cstring>

#include "office/filter_tables.h"
#include "platform/base/export.h"
#include "transfer/output_target.h"

struct TestTableFormat {
  DWORD formatId;
  const WCHAR* name;
  const WCHAR* pattern;
  const WCHAR* description;
  const WCHAR* baseName;
};

struct TestTableScript {
  int count;
  TestTableFormat formats[8];
  HRESULT answers[8];
  int registerCalls;
  HRESULT importResult;
  HRESULT formatCorrectResult;
  WCHAR lastTemporary[512];
  int createCalls;
  DWORD openMode;
  WCHAR openedFile[512];
  LONG filterRefs;
};

QZ_EXPORT TestTableScript testTableScript;
TestTableScript testTableScript = {};

QZ_EXPORT HRESULT filterImportRegister(IQFilterTableRegistrar* registrar) {
  ++testTableScript.registerCalls;
  for (int i = 0; i < testTableScript.count && i < 8; ++i) {
    const TestTableFormat& f = testTableScript.formats[i];
    testTableScript.answers[i] = registrar->Register(f.formatId, f.name, f.pattern, f.description, f.baseName);
  }
  return E_FAIL;  // ignored by the table
}

QZ_EXPORT HRESULT filterFormatCorrect(const WCHAR*, DWORD, void*) { return testTableScript.formatCorrectResult; }

QZ_EXPORT HRESULT filterImport(DWORD, const WCHAR*, const WCHAR* temporary) {
  for (std::size_t i = 0;; ++i) {
    const WCHAR c = temporary != nullptr && i < 511 ? temporary[i] : 0;
    testTableScript.lastTemporary[i] = c;
    if (c == 0) break;
  }
  return testTableScript.importResult;
}

namespace {

void copyText(WCHAR* to, const WCHAR* from) {
  std::size_t i = 0;
  for (; from != nullptr && from[i] != 0 && i < 511; ++i) to[i] = from[i];
  to[i] = 0;
}

// The plug-in filter object: notes the file it is opened on; its count
// lives in the script so the test sees it released.
struct TestFilter final : IQOutputFile {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IQOutputFile) {
      *ppv = static_cast<IQOutputFile*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++testTableScript.filterRefs; }
  ULONG STDMETHODCALLTYPE Release() override { return --testTableScript.filterRefs; }
  HRESULT STDMETHODCALLTYPE SetFile(const WCHAR* path, DWORD mode) override {
    copyText(testTableScript.openedFile, path);
    testTableScript.openMode = mode;
    return S_OK;
  }
};
TestFilter g_filter;

}  // namespace

QZ_EXPORT HRESULT filterImportCreate(DWORD, REFIID iid, void** object) {
  ++testTableScript.createCalls;
  return g_filter.QueryInterface(iid, object);
}
