// Speed of the columns record: every section of a document carries one, and
// the columns objects, the preview and the layout read it at each call, so a
// read and a write of the 188 bytes must stay cheap.

#include <benchmark/benchmark.h>

#include <vector>

#include "office/attr_bag.h"
#include "writer/model/pages/text_columns.h"

namespace {

vyn::TextColumnsRecord recordOf(int count) {
  vyn::TextColumnsRecord record;
  record.count = static_cast<BYTE>(count);
  record.evenlySpaced = 0;
  for (int j = 0; j < count; ++j) {
    record.width[j] = static_cast<SHORT>(8640 / count - 100);
    if (j + 1 < count) record.spacing[j] = 100;
  }
  record.lineBetween = 1;
  return record;
}

// One write and one read of a record of range(0) columns.
void BM_ColumnsRecordRoundTrip(benchmark::State& state) {
  const vyn::TextColumnsRecord record = recordOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    void* buffer = record.write();
    vyn::TextColumnsRecord back;
    bool read = vyn::TextColumnsRecord::read(buffer, &back);
    benchmark::DoNotOptimize(read);
    benchmark::DoNotOptimize(back.occupied());
    QCountedBufferRelease(buffer);
  }
}
BENCHMARK(BM_ColumnsRecordRoundTrip)->Arg(1)->Arg(12)->Arg(45);

// Reading the records of range(0) sections and summing the room they take,
// as a pass over all sections of a document does.
void BM_ColumnsRecordsOfManySections(benchmark::State& state) {
  std::vector<void*> buffers;
  for (int64_t i = 0; i < state.range(0); ++i) buffers.push_back(recordOf(1 + static_cast<int>(i % 45)).write());
  for (auto _ : state) {
    LONG total = 0;
    for (void* buffer : buffers) {
      vyn::TextColumnsRecord record;
      if (vyn::TextColumnsRecord::read(buffer, &record)) total += record.occupied();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  for (void* buffer : buffers) QCountedBufferRelease(buffer);
}
BENCHMARK(BM_ColumnsRecordsOfManySections)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace
