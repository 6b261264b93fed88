// The two paragraph-property filters every render host carries:
// BorderGroupFilter widens compound borders and joins neighbours with equal
// borders into one bordered block; AutoSpacingFilter drops automatic space
// between paragraphs of one list.

#include <cstring>

#include "writer/layout/host_parts.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"
#include "writer/layout/paragraph_borders.h"

namespace vynlayout {
namespace {

// Makes *bag unshared and stores value under id; false when that fails.
bool writeValue(QAttrBag** bag, DWORD id, AttrValue value) {
  return SUCCEEDED(AttrBagMakeUnique(bag)) && SUCCEEDED(AttrBagSet(*bag, id, value));
}

bool writeBorder(QAttrBag** bag, DWORD id, const Border& border) {
  void* buffer = QCountedBufferAlloc(sizeof(Border));
  if (!buffer) return false;
  std::memcpy(buffer, &border, sizeof border);
  const bool written = writeValue(bag, id, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
  return written;
}

// The bag of a neighbour (which 0 previous, 2 next) with a reference, or null.
QAttrBag* neighbour(IQRenderIterator* iterator, int which) {
  QAttrBag* bag = nullptr;
  if (!iterator || iterator->GetParagraphProperties(&bag, which) != S_OK) {
    if (bag) bag->Release();
    return nullptr;
  }
  return bag;
}

// The neighbour's border group equals group.
bool sameBorders(IQRenderIterator* iterator, int which, const BorderGroup& group) {
  QAttrBag* bag = neighbour(iterator, which);
  if (!bag) return false;
  const auto other = borderGroupOf(bag);
  bag->Release();
  return other && *other == group;
}

class BorderGroupFilter final : public LayoutObject<IQParaFilter, IID_IQParaFilter> {
 public:
  HRESULT STDMETHODCALLTYPE Apply(QAttrBag** bag, IQRenderIterator* iterator) override {
    if (!bag || !*bag) return 1;
    const auto read = borderGroupOf(*bag);
    if (!read) return 1;
    const BorderGroup& group = *read;
    for (int n = 0; n < 5; ++n) {
      Border widened = group.borders[n];
      widened.width = lineStyleExtraWidth(widened.width, widened.lineStyle);
      writeBorder(bag, kBorderGroupIds[n], widened);
    }
    Border none;
    if (sameBorders(iterator, 0, group)) {
      none = group.borders[0];
      none.lineStyle = 0;
      writeBorder(bag, kPapBorderTop, none);
    }
    if (sameBorders(iterator, 2, group)) {
      none = group.borders[1];
      none.lineStyle = 0;
      writeBorder(bag, kPapBorderBottom, none);
    } else if (group.borders[4].lineStyle != 0) {
      none = group.borders[4];
      none.lineStyle = 0;
      writeBorder(bag, kPapBorderBetween, none);
    }
    return 0;
  }
};

class AutoSpacingFilter final : public LayoutObject<IQParaFilter, IID_IQParaFilter> {
 public:
  HRESULT STDMETHODCALLTYPE Apply(QAttrBag** bag, IQRenderIterator* iterator) override {
    if (!bag || !*bag) return 1;
    const AttrValue list = readAttr(*bag, kPapList);
    if (!list) return 1;
    bool changed = false;
    const struct {
      DWORD id;
      int which;
    } sides[] = {{kPapSpaceBefore, 0}, {kPapSpaceAfter, 2}};
    for (const auto& side : sides) {
      if (!(readDword(*bag, side.id) & kPackedAuto)) continue;
      QAttrBag* other = neighbour(iterator, side.which);
      if (!other) continue;
      const bool sameList = readAttr(other, kPapList) == list;
      other->Release();
      if (sameList && writeValue(bag, side.id, kPackedTwips)) changed = true;
    }
    return changed ? 0 : 1;
  }
};

}  // namespace

LONG lineStyleExtraWidth(LONG width, LONG style) {
  switch (style) {
    case 9:
    case 10:
      return width + 30;
    case 11:
    case 17:
      return width + 60;
    case 12:
    case 13:
      return width + 2 * (width / 2);
    case 14:
      return width + 4 * (width / 2);
    case 15:
    case 16:
    case 18:
      return width + 45;
    case 19:
      return width + 90;
    case 21:
    case 22:
      return width < 60 ? width + 15 : width + 30;
    default:
      return width;
  }
}

HRESULT createBorderGroupFilter(IQParaFilter** out) { return createObject<BorderGroupFilter>(out); }
HRESULT createAutoSpacingFilter(IQParaFilter** out) { return createObject<AutoSpacingFilter>(out); }

}  // namespace vynlayout
