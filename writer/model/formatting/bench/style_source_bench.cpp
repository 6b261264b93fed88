// Speed of reading a style's formatting: every read of a style's Font or
// ParagraphFormat flattens the style along its base chain (and, for the
// character formatting of a paragraph style, along the linked styles of the
// chain), so the cost grows with the depth of the chain.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "office/style_sheet.h"
#include "platform/base/com_ptr.h"
#include "writer/formatting.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"

namespace vyn {
namespace {

// A chain of depth paragraph styles, each based on the one before and linked
// to a character style of its own; every level sets a few attributes.
class StyleChain {
 public:
  explicit StyleChain(int depth) {
    _qmx_CreateDataLayer(m_layer.put());
    _qmx_CreateStyleSheet(m_layer.get(), &m_sheet);
    IQStyle* base = nullptr;
    for (int level = 0; level < depth; ++level) {
      std::u16string name = u"Level " + std::u16string(1, static_cast<char16_t>(u'A' + level % 26)) +
                            std::u16string(1, static_cast<char16_t>(u'a' + level / 26));
      IQStyle* paragraph = add(name, 1, base);
      IQStyle* characters = add(name + u" Char", 2, nullptr);
      paragraph->SetLink(characters);
      set(paragraph, plainId(static_cast<DWORD>(8 + level % 7)), static_cast<AttrValue>(level));
      set(characters, plainId(static_cast<DWORD>(11 + level % 30)), static_cast<AttrValue>(200 + level));
      set(characters, chr::kBold, level % 2 == 0 ? 1 : 129);
      base = paragraph;
      top = paragraph;
    }
  }
  ~StyleChain() {
    m_sheet->Release();
    m_layer->CommitStep(QMX_COMMIT_FORGET);
  }
  IQStyle* top = nullptr;
  IQStyleSheet* sheet() const { return m_sheet; }

 private:
  IQStyle* add(const std::u16string& name, DWORD type, IQStyle* base) {
    IQStyle* style = nullptr;
    m_sheet->AddStyle(QMX_STYLE_USER_ID, name.c_str(), type, 0, &style);
    style->Release();
    QAttrBag* bag = nullptr;
    AttrBagCreate(type == 1 ? GetParaAttrDefs() : GetCharAttrDefs(), &bag);
    if (base != nullptr) AttrBagSetBase(bag, style, base);
    QSheetStyleLayoutOf(style)->bag = bag;
    return style;
  }
  static void set(IQStyle* style, DWORD id, AttrValue value) {
    QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
    AttrBagMakeUnique(&layout->bag);
    AttrBagSet(layout->bag, id, value);
  }

  platform::ComPtr<IQDataLayer> m_layer;
  IQStyleSheet* m_sheet = nullptr;
};

void readThrough(benchmark::State& state, LONG kind) {
  StyleChain chain(static_cast<int>(state.range(0)));
  IQAttrSource* source = nullptr;
  if (FAILED(CreateStyleAttrSource(nullptr, chain.sheet(), nullptr, chain.top, kind, &source))) {
    state.SkipWithError("no source");
    return;
  }
  for (auto _ : state) {
    LONG value = 0;
    readPlainAttr(source, kind == kStyleAttrsParagraph ? para::kAlignment : chr::kBold, &value);
    benchmark::DoNotOptimize(value);
  }
  source->Release();
}

void BM_StyleParagraphRead(benchmark::State& state) { readThrough(state, kStyleAttrsParagraph); }
void BM_StyleCharacterRead(benchmark::State& state) { readThrough(state, kStyleAttrsCharacter); }

BENCHMARK(BM_StyleParagraphRead)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_StyleCharacterRead)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
}  // namespace vyn
