// A filter library for the file-filter table tests. The test that loaded it
// first fills testTableScript with the formats to register; the library
// registers them, keeps each Register answer, and answers "filterImport"
// with the scripted result after noting the temporary file's name.

#include <cstring>

#include "office/filter_tables.h"
#include "platform/base/export.h"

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
  std::size_t i = 0;
  for (; temporary != nullptr && temporary[i] != 0 && i < 511; ++i) testTableScript.lastTemporary[i] = temporary[i];
  testTableScript.lastTemporary[i] = 0;
  return testTableScript.importResult;
}
