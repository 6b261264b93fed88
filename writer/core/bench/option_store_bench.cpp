// Speed of the option store: the line formatter and the views read options
// on every paragraph, so a lookup must not depend on the table's size, and a
// clone must not copy the values until it writes.

#include <benchmark/benchmark.h>

#include "platform/base/com_ptr.h"
#include "writer/core/app_options.h"

namespace {

void BM_OptionLookup(benchmark::State& state) {
  platform::ComPtr<IQOptionStore> store;
  comserver::createAttributeSet(&vyn::optionDefinition(), nullptr, nullptr, store.put());
  store->SetValue(vyn::kOptionShowWhat, 3);
  const DWORD ids[] = {vyn::kOptionShowWhat, vyn::kOptionMeasurementUnit, 0xE0010028, 0xF0010020};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetValue(ids[i++ & 3]));
}
BENCHMARK(BM_OptionLookup);

void BM_CloneAndWriteOne(benchmark::State& state) {
  platform::ComPtr<IQOptionStore> store;
  comserver::createAttributeSet(&vyn::optionDefinition(), nullptr, nullptr, store.put());
  for (LONG i = 2; i < 41; ++i) {
    DWORD id = vyn::optionDefinition().entries[i].id;
    if ((id >> 28) == 0xE) store->SetValue(id, static_cast<ULONG_PTR>(i));
  }
  for (auto _ : state) {
    platform::ComPtr<IQOptionStore> copy;
    store->Clone(copy.put());
    copy->SetValue(vyn::kOptionDisplayGridLines, 1);
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_CloneAndWriteOne);

}  // namespace
