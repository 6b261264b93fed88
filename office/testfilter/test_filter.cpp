// A filter plug-in for the office module's tests. Each call of its load and
// unload entries appends a line to the file named by QMX_TEST_FILTER_LOG.
#include <cstdio>
#include <cstdlib>

#include "office/filters.h"

namespace {

void note(const char* line) {
  const char* path = std::getenv("QMX_TEST_FILTER_LOG");
  if (path == nullptr) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fputs(line, file);
    std::fclose(file);
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT filterpluginInitialize(DWORD reserved) {
  note(reserved == 0 ? "init 0\n" : "init other\n");
  return S_OK;
}

extern "C" __attribute__((visibility("default"))) HRESULT filterpluginTerminate() {
  note("term\n");
  return S_OK;
}

extern "C" __attribute__((visibility("default"))) HRESULT filterpluginRegister(FilterRegistrar* registrar) {
  return registrar == nullptr ? E_INVALIDARG : S_OK;
}
