// Bag look-ups along based-on chains and copy-on-write stores, the two bag
// operations that layout runs for every run of text.

#include <benchmark/benchmark.h>

#include <vector>

#include "office/attr_bag.h"
#include "platform/base/unknown.h"

namespace {

// 64 attributes: index 0 the base, the rest plain.
struct Table {
  AttrDef entries[64];
  AttrDefTable table;
  Table() {
    entries[0] = {kAttrBaseId, 0};
    for (DWORD i = 1; i < 64; ++i) entries[i] = {0x90000000 | i, i};
    table = {64, entries};
  }
};
const Table g_table;

class Holder final : public IUnknown {
 public:
  explicit Holder(QAttrBag* bag) : m_bag(bag) {}
  ~Holder() { AttrBagRelease(m_bag); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  QAttrBag* bag() const { return m_bag; }

 private:
  QAttrBag* m_bag;
};

// A chain of depth bags; each stores a few attributes, the last one (the
// root) the attribute looked up.
struct ChainFixture {
  std::vector<Holder*> holders;
  explicit ChainFixture(int depth) {
    Holder* previous = nullptr;
    for (int level = 0; level < depth; ++level) {
      QAttrBag* bag = nullptr;
      AttrBagCreate(&g_table.table, &bag);
      for (DWORD i = 1; i < 6; ++i) AttrBagSet(bag, 0x90000000 | (i + 6 * level % 50), level);
      if (previous) AttrBagSet(bag, kAttrBaseId, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(previous)));
      if (level == 0) AttrBagSet(bag, 0x90000000 | 63, 777);
      previous = new Holder(bag);
      holders.push_back(previous);
    }
  }
  ~ChainFixture() {
    for (auto it = holders.rbegin(); it != holders.rend(); ++it) delete *it;
  }
  QAttrBag* top() const { return holders.back()->bag(); }
};

void BM_LookupAlongChain(benchmark::State& state) {
  ChainFixture chain(static_cast<int>(state.range(0)));
  DWORD flag = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AttrBagGetInherited(chain.top(), 0x90000000 | 63, &flag));
    benchmark::DoNotOptimize(AttrBagGetInherited(chain.top(), 0x90000000 | 40, &flag));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LookupAlongChain)->Arg(1)->Arg(4)->Arg(16);

// Copy a bag that shares eight groups and change one attribute, as an
// engine does when it applies formatting to a run.
void BM_CopyOnWriteSet(benchmark::State& state) {
  QAttrBag* original = nullptr;
  AttrBagCreate(&g_table.table, &original);
  for (DWORD i = 1; i < 64; ++i) AttrBagSet(original, 0x90000000 | i, i * 3);
  DWORD index = 1;
  for (auto _ : state) {
    original->AddRef();
    QAttrBag* copy = original;
    AttrBagMakeUnique(&copy);
    AttrBagSet(copy, 0x90000000 | index, 5);
    benchmark::DoNotOptimize(copy);
    AttrBagRelease(copy);
    index = index == 63 ? 1 : index + 1;
  }
  AttrBagRelease(original);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyOnWriteSet);

// Repeated stores into a bag that is already unshared.
void BM_SetUnshared(benchmark::State& state) {
  QAttrBag* bag = nullptr;
  AttrBagCreate(&g_table.table, &bag);
  DWORD index = 1;
  for (auto _ : state) {
    AttrBagSet(bag, 0x90000000 | index, index);
    index = index == 63 ? 1 : index + 1;
  }
  AttrBagRelease(bag);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetUnshared);

}  // namespace
