#include <gtest/gtest.h>

#include "writer/model/formatting/detached_source.h"
#include "writer/model/formatting/para_border.h"
#include "writer/model/formatting/tab_stop_list.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/model/formatting/undo_step.h"

namespace vyn {
namespace {

// The ids present in a bag, in index order.
std::vector<DWORD> presentIds(QAttrBag* bag) {
  std::vector<DWORD> ids;
  for (DWORD i = 0; i < bag->table->count; ++i)
    if (AttrBagLookup(bag, bag->table->entries[i].id) != nullptr) ids.push_back(bag->table->entries[i].id);
  return ids;
}

void* border(LONG width, DWORD color) {
  ParaBorderRecord record;
  record.width = width;
  record.style = 1;
  record.color = color;
  record.distance = 4;
  return writeParaBorder(record);
}

struct Duplicate {
  DetachedAttrSource* source = CreateDetachedAttrSource();
  BagRef original;
  Duplicate() {
    AttrBagCreate(GetParaAttrDefs(), original.put());
    AttrBagSet(original.get(), para::kAlignment, 1);
    AttrBagSet(original.get(), para::kLineSpacing, 1205);
    void* top = border(20, 8);
    AttrBagSet(original.get(), para::kBorderTop, reinterpret_cast<AttrValue>(top));
    QCountedBufferRelease(top);
    source->fill(original.get());
  }
  ~Duplicate() { source->Release(); }
  BagRef get(LONG difference) {
    BagRef bag;
    EXPECT_EQ(source->GetAttrs(bag.put(), nullptr, 1, difference), S_OK);
    return bag;
  }
  void apply(DWORD id, AttrValue value) {
    BagRef change;
    AttrBagCreate(GetParaAttrDefs(), change.put());
    AttrBagSet(change.get(), id, value);
    EXPECT_EQ(source->ApplyAttrs(change.get(), 0), S_OK);
  }
};

TEST(DetachedAttrSource, PlainAndDifferenceReads) {
  Duplicate d;
  EXPECT_EQ(plainAttrValue(d.get(0).get(), para::kAlignment), 1);

  d.apply(para::kAlignment, 2);
  BagRef whole = d.get(0);
  EXPECT_EQ(plainAttrValue(whole.get(), para::kAlignment), 2);
  EXPECT_EQ(presentIds(whole.get()), (std::vector<DWORD>{para::kLineSpacing, para::kAlignment, para::kBorderTop}));
  BagRef difference = d.get(1);
  EXPECT_EQ(presentIds(difference.get()), std::vector<DWORD>{para::kAlignment});
  EXPECT_EQ(plainAttrValue(difference.get(), para::kAlignment), 2);
  // The difference read works on a copy: the own bag keeps everything.
  EXPECT_EQ(presentIds(d.get(0).get()).size(), 3u);
  // The original bag never changed.
  EXPECT_EQ(plainAttrValue(d.original.get(), para::kAlignment), 1);
}

TEST(DetachedAttrSource, BufferValuesCompareByBytes) {
  struct Case {
    const char* what;
    LONG width;
    DWORD color;
    bool changed;
  };
  const Case cases[] = {
      {"the same bytes in a new buffer", 20, 8, false},
      {"another width", 30, 8, true},
      {"another colour", 20, 0xFFFF0000, true},
  };
  for (const Case& c : cases) {
    Duplicate d;
    void* top = border(c.width, c.color);
    d.apply(para::kBorderTop, reinterpret_cast<AttrValue>(top));
    QCountedBufferRelease(top);
    BagRef difference = d.get(1);
    EXPECT_EQ(AttrBagLookup(difference.get(), para::kBorderTop) != nullptr, c.changed) << c.what;
  }
  // A border set where the reference has none counts as a change.
  Duplicate d;
  void* bottom = border(20, 8);
  d.apply(para::kBorderBottom, reinterpret_cast<AttrValue>(bottom));
  QCountedBufferRelease(bottom);
  EXPECT_EQ(presentIds(d.get(1).get()), std::vector<DWORD>{para::kBorderBottom});
}

TEST(DetachedAttrSource, CopyAttrsTakesTheTableDefault) {
  Duplicate d;
  TabStopList list;
  list.count = 1;
  list.positions[0] = 720;
  void* tabs = list.write();
  d.apply(para::kTabStops, reinterpret_cast<AttrValue>(tabs));
  QCountedBufferRelease(tabs);

  testing::ParagraphSource paragraphs(2);  // no tab stops
  paragraphs.set(1, para::kAlignment, 3);
  const DWORD ids[] = {para::kTabStops, para::kSnapToGrid};
  const LONG count = 2;
  EXPECT_EQ(d.source->CopyAttrs(&count, ids, &paragraphs), S_OK);
  BagRef own = d.get(0);
  AttrValue* tabSlot = AttrBagLookup(own.get(), para::kTabStops);
  ASSERT_NE(tabSlot, nullptr);
  EXPECT_EQ(*tabSlot, 0u);  // "none" overrides the list the duplicate held
  EXPECT_EQ(plainAttrValue(own.get(), para::kSnapToGrid), 1);

  paragraphs.failGet = true;
  EXPECT_EQ(d.source->CopyAttrs(&count, ids, &paragraphs), E_ACCESSDENIED);
}

TEST(DetachedAttrSource, InterfacesAndLifetime) {
  LONG before = moduleLockCount();
  DetachedAttrSource* source = CreateDetachedAttrSource();
  EXPECT_EQ(moduleLockCount(), before + 1);
  void* unknown = nullptr;
  void* attrSource = nullptr;
  ASSERT_EQ(source->QueryInterface(IID_IUnknown, &unknown), S_OK);
  ASSERT_EQ(source->QueryInterface(IID_IQAttrSource, &attrSource), S_OK);
  EXPECT_EQ(unknown, attrSource);
  void* other = source;
  EXPECT_EQ(source->QueryInterface(IID_IDispatch, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  source->Release();
  source->Release();
  EXPECT_EQ(source->TransformAttrs(0xE0000008, 1, nullptr, 0), E_NOTIMPL);

  // An empty source hands out no bag; the pair gets 0 and the undefined value.
  BagRef bag;
  LONG pair[2] = {5, 5};
  EXPECT_EQ(source->GetAttrs(bag.put(), pair, 1, 0), S_OK);
  EXPECT_EQ(bag.get(), nullptr);
  EXPECT_EQ(pair[0], 0);
  EXPECT_EQ(pair[1], VYN_UNDEFINED);

  // Applying to an empty source starts a bag of the applied bag's set.
  BagRef change;
  AttrBagCreate(GetCharAttrDefs(), change.put());
  AttrBagSet(change.get(), chr::kBold, 1);
  EXPECT_EQ(source->ApplyAttrs(change.get(), 7), S_OK);
  EXPECT_EQ(source->GetAttrs(bag.put(), nullptr, 1, 0), S_OK);
  EXPECT_EQ(plainAttrValue(bag.get(), chr::kBold), 1);
  bag.reset();
  EXPECT_EQ(source->Release(), 0u);
  EXPECT_EQ(moduleLockCount(), before);
}

TEST(ParaBorderRecord, ByteLayout) {
  ParaBorderRecord record;
  record.width = 30;
  record.style = 7;
  record.color = 0xFF112233;
  record.distance = 0x0102;
  void* buffer = writeParaBorder(record);
  ASSERT_EQ(QCountedBufferSize(buffer), 14u);
  const BYTE expected[14] = {30, 0, 0, 0, 7, 0, 0, 0, 0x33, 0x22, 0x11, 0xFF, 0x02, 0x01};
  EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(buffer), static_cast<BYTE*>(buffer) + 14),
            std::vector<BYTE>(expected, expected + 14));
  ParaBorderRecord back;
  ASSERT_TRUE(readParaBorder(buffer, &back));
  EXPECT_EQ(back.color, 0xFF112233u);
  EXPECT_EQ(back.distance, 0x0102);
  QCountedBufferRelease(buffer);
  void* shortBuffer = QCountedBufferAlloc(10);
  EXPECT_FALSE(readParaBorder(shortBuffer, &back));
  QCountedBufferRelease(shortBuffer);
}

}  // namespace
}  // namespace vyn
