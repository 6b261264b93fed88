// Writing and reading large streams must stay linear in their size: the
// figures per byte should not grow with the stream.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/storage/storage.h"

namespace {

using platform::ComPtr;
constexpr DWORD kMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

void writeAndRead(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  std::vector<BYTE> piece(4096, 0x5A);
  for (auto _ : state) {
    ComPtr<ILockBytes> bytes;
    CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.put());
    ComPtr<IStorage> root;
    StgCreateDocfileOnILockBytes(bytes.get(), kMode, 0, root.put());
    ComPtr<IStream> stream;
    root->CreateStream(u"Data", kMode, 0, 0, stream.put());
    for (size_t done = 0; done < size; done += piece.size()) stream->Write(piece.data(), 4096, nullptr);
    stream.reset();
    root->Commit(STGC_DEFAULT);
    root.reset();
    StgOpenStorageOnILockBytes(bytes.get(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, root.put());
    root->OpenStream(u"Data", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put());
    ULONG got = 0;
    size_t total = 0;
    while (SUCCEEDED(stream->Read(piece.data(), 4096, &got)) && got > 0) total += got;
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size) * 2);
}
BENCHMARK(writeAndRead)->Arg(1 << 20)->Arg(16 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);

void manySmallStreams(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<BYTE> data(300, 1);
  for (auto _ : state) {
    ComPtr<ILockBytes> bytes;
    CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.put());
    ComPtr<IStorage> root;
    StgCreateDocfileOnILockBytes(bytes.get(), kMode, 0, root.put());
    for (int i = 0; i < count; ++i) {
      std::u16string name = u"s" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
      for (int v = i / 26; v > 0; v /= 26) name += static_cast<char16_t>(u'a' + v % 26);
      ComPtr<IStream> stream;
      root->CreateStream(name.c_str(), kMode, 0, 0, stream.put());
      stream->Write(data.data(), static_cast<ULONG>(data.size()), nullptr);
    }
    root->Commit(STGC_DEFAULT);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(manySmallStreams)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
