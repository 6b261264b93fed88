#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "writer/layout/host_parts.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/tests/layout_test_support.h"

namespace vynlayout::test {
namespace {

// A render iterator that only answers the neighbours' bags.
class NeighbourIterator final : public IQRenderIterator {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE FetchParagraph(IQContentSink*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetParagraphProperties(QAttrBag** out, int which) override {
    *out = nullptr;
    QAttrBag* bag = which == 0 ? previous : which == 2 ? next : nullptr;
    if (!bag) return 1;
    bag->AddRef();
    *out = bag;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Seek(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRange(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateSubIterator(int, int, int, IQRenderIterator**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetParaFilterList(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reset(int, int, int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PlaceListNumber(void*, QAttrBag*) override { return E_NOTIMPL; }
  QAttrBag* previous = nullptr;
  QAttrBag* next = nullptr;
};

constexpr Border kSingle = {10, 1, 8, 40};
constexpr Border kBetween = {10, 1, 8, 40};

// A paragraph bag with the given borders (top, bottom, left, right, between).
Bag bordered(const std::optional<Border> (&borders)[5]) {
  Bag bag(paraTable());
  for (int n = 0; n < 5; ++n)
    if (borders[n]) bag.setBuffer(51 + static_cast<DWORD>(n), &*borders[n], sizeof(Border));
  return bag;
}
Bag boxed(Border border = kSingle) { return bordered({border, border, border, border, kBetween}); }

Border borderOf(QAttrBag* bag, DWORD id) {
  Border border;
  std::memset(&border, 0xEE, sizeof border);
  const void* buffer = reinterpret_cast<const void*>(AttrBagGetInherited(bag, id, nullptr));
  if (buffer && QCountedBufferSize(buffer) >= sizeof border) std::memcpy(&border, buffer, sizeof border);
  return border;
}

struct Filtered {
  HRESULT result;
  LONG topStyle, bottomStyle, betweenStyle;
};

Filtered applyBorderGroup(QAttrBag* self, QAttrBag* previous, QAttrBag* next) {
  IQParaFilter* filter = nullptr;
  EXPECT_EQ(createBorderGroupFilter(&filter), S_OK);
  NeighbourIterator iterator;
  iterator.previous = previous;
  iterator.next = next;
  QAttrBag* bag = self;
  bag->AddRef();
  Filtered out{filter->Apply(&bag, &iterator), 0, 0, 0};
  out.topStyle = borderOf(bag, 51).lineStyle;
  out.bottomStyle = borderOf(bag, 52).lineStyle;
  out.betweenStyle = borderOf(bag, 55).lineStyle;
  bag->Release();
  filter->Release();
  return out;
}

TEST(BorderGroupFilter, JoinsEqualNeighboursIntoOneBlock) {
  Bag first = boxed(), middle = boxed(), last = boxed();
  const Filtered a = applyBorderGroup(first, nullptr, middle);
  const Filtered b = applyBorderGroup(middle, first, last);
  const Filtered c = applyBorderGroup(last, middle, nullptr);
  EXPECT_EQ(a.result, 0);
  // First: top kept, no bottom, between kept.
  EXPECT_EQ(a.topStyle, 1);
  EXPECT_EQ(a.bottomStyle, 0);
  EXPECT_EQ(a.betweenStyle, 1);
  // Middle: neither top nor bottom, between kept.
  EXPECT_EQ(b.topStyle, 0);
  EXPECT_EQ(b.bottomStyle, 0);
  EXPECT_EQ(b.betweenStyle, 1);
  // Last: bottom kept, neither top nor between.
  EXPECT_EQ(c.topStyle, 0);
  EXPECT_EQ(c.bottomStyle, 1);
  EXPECT_EQ(c.betweenStyle, 0);
}

TEST(BorderGroupFilter, SingleParagraphKeepsTopAndBottomAndLosesBetween) {
  Bag alone = boxed();
  Bag plain(paraTable());
  const Filtered f = applyBorderGroup(alone, plain, plain);
  EXPECT_EQ(f.result, 0);
  EXPECT_EQ(f.topStyle, 1);
  EXPECT_EQ(f.bottomStyle, 1);
  EXPECT_EQ(f.betweenStyle, 0);
  // The originals are not changed: the filter wrote a copy.
  EXPECT_EQ(borderOf(alone, 55).lineStyle, 1);
}

TEST(BorderGroupFilter, NeighboursDifferingOnlyInDistanceAreNotJoined) {
  Border farther = kSingle;
  farther.spacing = 41;
  Bag self = boxed(), other = boxed(farther);
  const Filtered f = applyBorderGroup(self, other, other);
  EXPECT_EQ(f.topStyle, 1);
  EXPECT_EQ(f.bottomStyle, 1);
  EXPECT_EQ(f.betweenStyle, 0);
}

TEST(BorderGroupFilter, NoBorderAttributeLeavesTheBagAlone) {
  Bag plain(paraTable(), {{kPapAlignment, 1}});
  IQParaFilter* filter = nullptr;
  ASSERT_EQ(createBorderGroupFilter(&filter), S_OK);
  QAttrBag* bag = plain.get();
  EXPECT_EQ(filter->Apply(&bag, nullptr), 1);
  EXPECT_EQ(bag, plain.get());
  QAttrBag* none = nullptr;
  EXPECT_EQ(filter->Apply(&none, nullptr), 1);
  filter->Release();
}

TEST(BorderGroupFilter, CompoundStylesOccupyTheirExtraWidth) {
  struct {
    LONG width, style, occupied;
  } const rows[] = {
      {15, 19, 105}, {59, 21, 74}, {60, 21, 90}, {60, 22, 90}, {10, 9, 40}, {10, 11, 70}, {15, 12, 29},
      {15, 14, 43},  {10, 15, 55}, {10, 18, 55}, {10, 1, 10},  {10, 0, 10}, {-4, 13, -8},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(lineStyleExtraWidth(row.width, row.style), row.occupied) << row.width << " " << row.style;
    Border border = {row.width, row.style, 8, 0};
    Bag bag = bordered({border, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    IQParaFilter* filter = nullptr;
    ASSERT_EQ(createBorderGroupFilter(&filter), S_OK);
    QAttrBag* held = bag.get();
    held->AddRef();
    EXPECT_EQ(filter->Apply(&held, nullptr), 0);
    EXPECT_EQ(borderOf(held, 51).width, row.occupied);
    held->Release();
    filter->Release();
  }
}

TEST(AutoSpacingFilter, DropsAutomaticSpaceOnlyNextToTheSameList) {
  struct FakeList final : IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
      *o = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
  } one, other;
  const AttrValue autoSpace = kPackedAuto | 100;
  const AttrValue explicitSpace = kPackedTwips | 100;
  struct Row {
    AttrValue before, after;
    IUnknown* previousList;
    IUnknown* nextList;
    HRESULT result;
    AttrValue beforeOut, afterOut;
  } const rows[] = {
      {autoSpace, autoSpace, &one, &one, 0, kPackedTwips, kPackedTwips},
      {autoSpace, autoSpace, &other, nullptr, 1, autoSpace, autoSpace},
      {autoSpace, explicitSpace, &one, &one, 0, kPackedTwips, explicitSpace},
      {explicitSpace, autoSpace, &one, &other, 1, explicitSpace, autoSpace},
      {explicitSpace, explicitSpace, &one, &one, 1, explicitSpace, explicitSpace},
  };
  for (const Row& row : rows) {
    Bag self(paraTable(), {{kPapSpaceBefore, row.before}, {kPapSpaceAfter, row.after}});
    self.set(kPapList, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(&one)));
    Bag previous(paraTable());
    if (row.previousList) previous.set(kPapList, reinterpret_cast<AttrValue>(row.previousList));
    Bag next(paraTable());
    if (row.nextList) next.set(kPapList, reinterpret_cast<AttrValue>(row.nextList));
    NeighbourIterator iterator;
    iterator.previous = previous;
    iterator.next = next;
    IQParaFilter* filter = nullptr;
    ASSERT_EQ(createAutoSpacingFilter(&filter), S_OK);
    QAttrBag* bag = self.get();
    bag->AddRef();
    EXPECT_EQ(filter->Apply(&bag, &iterator), row.result);
    EXPECT_EQ(AttrBagGetInherited(bag, kPapSpaceBefore, nullptr), row.beforeOut);
    EXPECT_EQ(AttrBagGetInherited(bag, kPapSpaceAfter, nullptr), row.afterOut);
    bag->Release();
    filter->Release();
  }
}

TEST(AutoSpacingFilter, ParagraphOutsideAListIsLeftAlone) {
  Bag self(paraTable(), {{kPapSpaceBefore, kPackedAuto}});
  IQParaFilter* filter = nullptr;
  ASSERT_EQ(createAutoSpacingFilter(&filter), S_OK);
  QAttrBag* bag = self.get();
  NeighbourIterator iterator;
  iterator.previous = self.get();
  EXPECT_EQ(filter->Apply(&bag, &iterator), 1);
  filter->Release();
}

}  // namespace
}  // namespace vynlayout::test
