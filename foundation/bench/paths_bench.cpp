#include <benchmark/benchmark.h>

#include <string>

#include "foundation/paths.h"

namespace {

void BM_StdPathDeep(benchmark::State& state) {
  std::u16string path = u"C:";
  for (int i = 0; i < 20; ++i) path += u"\\folder" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"\\.\\x\\..";
  path += u"\\file.txt";
  WCHAR out[MAX_PATH];
  for (auto _ : state) {
    benchmark::DoNotOptimize(_XStdPath(out, path.c_str(), nullptr));
  }
}
BENCHMARK(BM_StdPathDeep);

void BM_CmpPath(benchmark::State& state) {
  WCHAR out[MAX_PATH];
  for (auto _ : state) {
    benchmark::DoNotOptimize(_XCmpPath(u"C:/Documents/Reports/2026/Q4/summary.doc",
                                       u"c:\\documents\\reports\\.\\2026\\q3\\..\\Q4\\SUMMARY.DOC"));
    benchmark::DoNotOptimize(_XAbsolutePathToRelativePath(u"C:/Documents/Reports/2026",
                                                          u"C:/Documents/Pictures/2026/p.png", out));
  }
}
BENCHMARK(BM_CmpPath);

}  // namespace
