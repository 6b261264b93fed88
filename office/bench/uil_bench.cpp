// Event dispatch speed: a control with a logic object (a fan-out hook over
// a full service table) and attached handlers, as a view sees every mouse
// move and paint request.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "office/tests/recording_handler.h"
#include "office/uil.h"

namespace {

using qmx_test::RecordingHandler;

void BM_ControlMouseEvent(benchmark::State& state) {
  const int handlers = static_cast<int>(state.range(0));
  IQUilGlobal* global = nullptr;
  _qmx_CreateUilGlobal(nullptr, &global);
  IQUilServiceSlots* slots = nullptr;
  global->QueryService(IID_IQUilServiceSlots, reinterpret_cast<void**>(&slots));
  std::vector<std::unique_ptr<RecordingHandler>> owned;
  std::vector<DWORD> ids;
  for (int slot = 0; slot < 32; ++slot) {
    owned.push_back(std::make_unique<RecordingHandler>("s", nullptr));
    slots->SetService(DWORD{1} << slot, owned.back().get());
    ids.push_back(DWORD{1} << slot);
  }
  IQHookMsgHandler* hook = nullptr;
  _qmx_CreateHookMsgHandler(slots, ids.data(), static_cast<UINT>(ids.size()), &hook);
  IQUilControl* control = nullptr;
  _qmx_CreateUilControlEx(&control, hook, nullptr);
  for (int i = 0; i < handlers; ++i) {
    owned.push_back(std::make_unique<RecordingHandler>("h", nullptr));
    control->AddHandler(owned.back().get());
  }
  LONG_PTR x = 0;
  for (auto _ : state) benchmark::DoNotOptimize(control->OnMouse(0x200, 0, ++x, 5));
  state.SetItemsProcessed(state.iterations());
  control->Release();
  hook->Release();
  slots->KeepServices(0);
  slots->Release();
  global->Release();
}
BENCHMARK(BM_ControlMouseEvent)->Arg(0)->Arg(4)->Arg(32);

}  // namespace
