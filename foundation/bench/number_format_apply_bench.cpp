#include <benchmark/benchmark.h>

#include <iterator>

#include "foundation/number_format.h"
#include "foundation/number_format_apply.h"
#include "foundation/number_format_engine.h"
#include "foundation/ole_dates.h"

namespace {

struct Workload {
  const WCHAR* code;
  double values[6];
};

// The codes a spreadsheet shows most, with values of everyday size.
const Workload kWorkloads[] = {
    {u"G/通用格式", {1234.5, 0.1, 42, -17.25, 1e-7, 123456789}},
    {u"#,##0.00;[红色]-#,##0.00", {1234.5, 0.1, 42, -17.25, 1e-7, 123456789}},
    {u"0.00%", {0.125, 0.5, 1, -0.033, 2.5, 0.0001}},
    {u"0.00E+00", {1234.5, 0.1, 42, -17.25, 1e-7, 123456789}},
    {u"yyyy-mm-dd", {38711, 45000.5, 1, 2958465, 36526, 40000.25}},
    {u"yyyy\"年\"m\"月\"d\"日\" h:mm", {38711, 45000.5, 1, 2958465, 36526, 40000.25}},
    {u"[DBNum1]yyyy年m月d日", {38711, 45000.5, 1, 2958465, 36526, 40000.25}},
    {u"# ?/?", {1.5, 0.75, 3.25, -2.125, 0.333, 12}},
};

NumberFormat* compileOrNull(const WCHAR* code) {
  NumberFormat* format = nullptr;
  return _XNFCompile(code, &format) == S_OK ? format : nullptr;
}

void BM_FormatCommonCodes(benchmark::State& state) {
  const Workload& workload = kWorkloads[state.range(0)];
  NumberFormat* format = compileOrNull(workload.code);
  qjv::FormattedText text;
  SectionInfo info;
  for (auto _ : state) {
    for (double value : workload.values) {
      benchmark::DoNotOptimize(qjv::FormatNumber(format, qjv::FormatInput::fromNumber(value), &text, &info));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(workload.values)));
  _XNFRelease(format);
}
BENCHMARK(BM_FormatCommonCodes)->DenseRange(0, static_cast<int>(std::size(kWorkloads)) - 1);

// The exported path as a cell display uses it: a VARIANT in, a BSTR out.
void BM_ExportedCellDisplay(benchmark::State& state) {
  NumberFormat* format = compileOrNull(u"#,##0.00;[红色]-#,##0.00");
  const double values[] = {1234.5, 0.1, 42, -17.25, 1e-7, 123456789};
  SectionInfo info;
  for (auto _ : state) {
    for (double number : values) {
      VARIANT value{};
      value.vt = VT_R8;
      value.dblVal = number;
      BSTR text = nullptr;
      benchmark::DoNotOptimize(_XNFFormatEx(&value, format, &text, &info));
      SysFreeString(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(values)));
  _XNFRelease(format);
}
BENCHMARK(BM_ExportedCellDisplay);

void BM_FittedGeneral(benchmark::State& state) {
  NumberFormat* format = compileOrNull(u"G/通用格式");
  const double values[] = {1234.5, 0.1, 1.0 / 3, -17.25, 1e-7, 123456789012.0};
  qjv::FormattedText text;
  SectionInfo info;
  for (auto _ : state) {
    for (double value : values) {
      benchmark::DoNotOptimize(qjv::FormatNumberFitted(format, qjv::FormatInput::fromNumber(value), &text, &info, 10));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(values)));
  _XNFRelease(format);
}
BENCHMARK(BM_FittedGeneral);

void BM_WordDatePicture(benchmark::State& state) {
  for (auto _ : state) {
    BSTR text = nullptr;
    benchmark::DoNotOptimize(_XWordNF_FormatDateTime(38711.75, u"yyyy'年'M'月'd'日' HH:mm", &text));
    SysFreeString(text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WordDatePicture);

}  // namespace
