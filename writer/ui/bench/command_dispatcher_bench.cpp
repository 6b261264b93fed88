// The shell refreshes, reads and releases every visible action's state on
// each idle pass; this measures that exchange over the full command table.

#include <benchmark/benchmark.h>

#include "writer/ui/command_table.h"
#include "writer/ui/tests/core_fakes.h"

namespace {

void BM_IdlePassOverTable(benchmark::State& state) {
  FakeApplication app;
  AppCommandBinding sink;
  RegisterAppCommandHandlers(&sink, &app, nullptr);
  std::size_t count = 0;
  const CommandRow* rows = commandRows(&count);
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) {
      QCmdDispatcher* d = rows[i].dispatcher == Dispatcher::Application ? sink.applicationDispatcher
                                                                         : sink.documentDispatcher;
      const DWORD id = rows[i].commandId;
      CommandState* command = d->find(id);
      d->TransferProperty(command, id, 0, nullptr);
      ULONG_PTR value = 0;
      d->TransferProperty(command, kPropEnabled << 16 | id, 0, &value);
      benchmark::DoNotOptimize(value);
      d->TransferProperty(command, kPropertyRelease << 16 | id, 0, nullptr);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
  DestroyCmdDispatchers(&app);
}
BENCHMARK(BM_IdlePassOverTable);

}  // namespace
