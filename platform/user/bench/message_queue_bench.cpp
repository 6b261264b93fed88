#include <benchmark/benchmark.h>

#include "platform/user/queue.h"

namespace {

LRESULT CALLBACK countingProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg >= WM_USER) return static_cast<LRESULT>(w + 1);
  return DefWindowProcW(hwnd, msg, w, l);
}

HWND benchWindow() {
  static HWND window = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = countingProc;
    wc.lpszClassName = u"BenchWindow";
    RegisterClassExW(&wc);
    return CreateWindowExW(0, u"BenchWindow", nullptr, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }();
  return window;
}

// Posting a batch and draining it through Peek and Dispatch, as a busy loop does.
void BM_PostPeekDispatch(benchmark::State& state) {
  HWND w = benchWindow();
  const auto batch = state.range(0);
  for (auto _ : state) {
    for (int64_t i = 0; i < batch; ++i) PostMessageW(w, WM_USER, static_cast<WPARAM>(i), 0);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) benchmark::DoNotOptimize(DispatchMessageW(&msg));
  }
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PostPeekDispatch)->Arg(100)->Arg(5000);

void BM_SendSameThread(benchmark::State& state) {
  HWND w = benchWindow();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(w, WM_USER, 1, 0));
}
BENCHMARK(BM_SendSameThread);

// An idle Peek on an empty queue with many windows, each with a timer.
void BM_PeekEmptyWithTimers(benchmark::State& state) {
  HWND w = benchWindow();
  for (UINT_PTR id = 1; id <= 64; ++id) SetTimer(w, id, 60000, nullptr);
  MSG msg;
  for (auto _ : state) benchmark::DoNotOptimize(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  for (UINT_PTR id = 1; id <= 64; ++id) KillTimer(w, id);
}
BENCHMARK(BM_PeekEmptyWithTimers);

}  // namespace
