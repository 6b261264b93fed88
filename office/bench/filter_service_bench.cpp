// Registration and lookup speed of a filter service with many formats.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "office/filter_service.h"
#include "office/filters.h"
#include "office/tests/filter_hosts.h"

namespace {

std::vector<std::u16string> g_names;

void registerFormats(int count) {
  g_names.clear();
  for (int i = 0; i < count; ++i) g_names.push_back(u"Bench.Format." + std::u16string(1, char16_t(u'A' + i % 26)) +
                                                    std::u16string(1, char16_t(u'a' + i / 26 % 26)) +
                                                    std::u16string(1, char16_t(u'0' + i / 676 % 10)));
  std::vector<qmx_test::Registration> registrations;
  for (const std::u16string& name : g_names)
    registrations.push_back({0x30000001, name.c_str(), 3, 6, u"*.b", u"bench", nullptr});
  qmx_test::setScriptedRegistrations(std::move(registrations));
}

IQFilterService* createService() {
  IQModule* host = qmx_test::createScriptedHost();
  IQFilterService* service = nullptr;
  _qmx_CreateFilterService(host, nullptr, &service);
  host->Release();
  return service;
}

void BM_CreateService(benchmark::State& state) {
  registerFormats(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    IQFilterService* service = createService();
    benchmark::DoNotOptimize(service);
    service->Release();
  }
}
BENCHMARK(BM_CreateService)->Arg(100)->Arg(5000);

void BM_FindFilter(benchmark::State& state) {
  registerFormats(static_cast<int>(state.range(0)));
  IQFilterService* service = createService();
  size_t next = 0;
  for (auto _ : state) {
    IQFilterEntry* entry = nullptr;
    benchmark::DoNotOptimize(service->FindFilter(g_names[next].c_str(), 2, 1, &entry));
    entry->Release();
    next = (next + 1) % g_names.size();
  }
  service->Release();
}
BENCHMARK(BM_FindFilter)->Arg(100)->Arg(5000);

}  // namespace
