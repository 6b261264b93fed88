// Style look-ups by name and id in a sheet of a few hundred styles, and
// adding styles in undoable transactions.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "office/style_sheet.h"

namespace {

struct Sheet {
  IQDataLayer* layer = nullptr;
  IQStyleSheet* sheet = nullptr;
  std::vector<std::u16string> names;
  explicit Sheet(int count) {
    _qmx_CreateDataLayer(&layer);
    _qmx_CreateStyleSheet(layer, &sheet);
    for (int i = 0; i < count; ++i) {
      names.push_back(u"Style " + std::u16string(1, char16_t(u'A' + i % 26)) + std::u16string(1, char16_t(u'a' + i / 26)));
      sheet->AddStyle(i < 200 ? i : QMX_STYLE_USER_ID, names.back().c_str(), 0, 0, nullptr);
    }
    layer->CommitStep(QMX_COMMIT);
  }
  ~Sheet() {
    sheet->Release();
    layer->Release();
  }
};

void BM_StyleByName(benchmark::State& state) {
  Sheet s(static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    IQStyle* style = nullptr;
    s.sheet->GetStyleByName(s.names[i].c_str(), &style);
    style->Release();
    i = (i + 7) % s.names.size();
  }
}
BENCHMARK(BM_StyleByName)->Arg(50)->Arg(400);

void BM_StyleById(benchmark::State& state) {
  Sheet s(400);
  DWORD id = 0;
  for (auto _ : state) {
    IQStyle* style = nullptr;
    s.sheet->GetStyleById(id, &style);
    style->Release();
    id = (id + 7) % 200;
  }
}
BENCHMARK(BM_StyleById);

void BM_SetNextInTransactions(benchmark::State& state) {
  Sheet s(100);
  IQStyle* a = nullptr;
  IQStyle* b = nullptr;
  s.sheet->GetStyleById(1, &a);
  s.sheet->GetStyleById(2, &b);
  s.layer->SetOption(QMX_OPTION_UNDO_LIMIT, 100);
  for (auto _ : state) {
    a->SetNext(b);
    s.layer->CommitStep(QMX_COMMIT);
  }
  a->Release();
  b->Release();
}
BENCHMARK(BM_SetNextInTransactions);

}  // namespace
