// Speed of finding styles the way Styles.Item does, and of counting the
// styles in use, in a sheet of many user styles: a name is looked up in the
// sheet's index, a position walks the sheet's enumerator.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "office/style_sheet.h"
#include "platform/base/com_ptr.h"
#include "writer/model/styles/style_internal.h"

namespace vyn {
namespace {

class Sheet {
 public:
  explicit Sheet(int count) {
    _qmx_CreateDataLayer(m_layer.put());
    _qmx_CreateStyleSheet(m_layer.get(), &m_sheet);
    for (int i = 0; i < count; ++i) {
      std::string digits = std::to_string(i);
      std::u16string name = u"Style " + std::u16string(digits.begin(), digits.end());
      names.push_back(name);
      IQStyle* style = nullptr;
      m_sheet->AddStyle(QMX_STYLE_USER_ID, name.c_str(), 1, i % 3 == 0 ? kStyleInUse : 0, &style);
      style->Release();
    }
  }
  ~Sheet() {
    m_sheet->Release();
    m_layer->CommitStep(QMX_COMMIT_FORGET);
  }
  IQStyleSheet* sheet() const { return m_sheet; }
  std::vector<std::u16string> names;

 private:
  platform::ComPtr<IQDataLayer> m_layer;
  IQStyleSheet* m_sheet = nullptr;
};

void ItemByName(benchmark::State& state) {
  Sheet sheet(static_cast<int>(state.range(0)));
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_BSTR;
  size_t next = 0;
  for (auto _ : state) {
    index.bstrVal = const_cast<BSTR>(sheet.names[next].c_str());
    next = (next + 7) % sheet.names.size();
    IQStyle* found = nullptr;
    FindSheetStyle(sheet.sheet(), &index, &found);
    benchmark::DoNotOptimize(found);
    if (found != nullptr) found->Release();
  }
}
BENCHMARK(ItemByName)->Arg(100)->Arg(2000);

void ItemByPosition(benchmark::State& state) {
  Sheet sheet(static_cast<int>(state.range(0)));
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  for (auto _ : state) {
    index.lVal = static_cast<LONG>(state.range(0) / 2);
    IQStyle* found = nullptr;
    FindSheetStyle(sheet.sheet(), &index, &found);
    benchmark::DoNotOptimize(found);
    if (found != nullptr) found->Release();
  }
}
BENCHMARK(ItemByPosition)->Arg(100)->Arg(2000);

}  // namespace
}  // namespace vyn
