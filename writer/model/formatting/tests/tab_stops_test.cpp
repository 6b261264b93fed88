#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/com_ptr.h"
#include "platform/com/error_info.h"
#include "writer/model/formatting/byte_order.h"
#include "writer/model/formatting/tab_stop_list.h"
#include "writer/model/formatting/tab_stops.h"
#include "writer/model/formatting/tests/formatting_fixture.h"

namespace vyn {
namespace {

using testing::ParagraphSource;
using testing::TestApplication;
using testing::TestDocument;

VARIANT i4(LONG value) { return platform::makeI4(value); }
VARIANT missing() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

struct Fixture {
  TestApplication app;
  TestDocument doc;
  testing::StubDispatch parent;
  ParagraphSource source;
  platform::ComPtr<TabStops> stops;
  explicit Fixture(int paragraphs = 1) : source(paragraphs) {
    EXPECT_EQ(CreateApiTabStops(&parent, &app, &doc, &source, stops.put()), S_OK);
  }
  // The stored list of paragraph 0.
  bool stored(TabStopList* list) {
    return TabStopList::read(reinterpret_cast<const void*>(source.read(0, 0x0000000F)), list);
  }
  std::vector<SHORT> positions() {
    TabStopList list;
    std::vector<SHORT> out;
    if (stored(&list))
      for (int i = 0; i < list.count; ++i) out.push_back(list.positions[i]);
    return out;
  }
  void add(float points, LONG alignment = 0, LONG leader = -1) {
    platform::ComPtr<TabStop> added;
    ASSERT_EQ(stops->Add(points, i4(alignment), leader < 0 ? missing() : i4(leader), added.put()), S_OK);
  }
  platform::ComPtr<TabStop> item(LONG index) {
    platform::ComPtr<TabStop> stop;
    EXPECT_EQ(stops->Item(i4(index), stop.put()), S_OK);
    return stop;
  }
};

TEST(TabStopList, ByteLayout) {
  TabStopList list;
  list.count = 2;
  list.positions[0] = 720;
  list.positions[1] = -40;
  list.descriptors[0].flags = 0x42;
  list.descriptors[0].leader = 5;
  list.descriptors[1].flags = 0xC0;
  list.descriptors[1].leader = 0xB7;
  void* buffer = list.write();
  ASSERT_NE(buffer, nullptr);
  ASSERT_EQ(QCountedBufferSize(buffer), 518u);
  const BYTE* p = static_cast<const BYTE*>(buffer);
  struct Byte {
    DWORD offset;
    BYTE value;
  };
  const Byte bytes[] = {
      {0, 0},      {1, 0},    {2, 0},      {3, 0},                 // reserved
      {4, 2},      {5, 0},                                         // count
      {6, 0xD0},   {7, 0x02}, {8, 0xD8},   {9, 0xFF},              // 720, -40
      {10, 0},     {133, 0},                                       // unused positions
      {134, 0x42}, {135, 0},  {136, 5},    {137, 0}, {138, 0}, {139, 0},  // descriptor 0
      {140, 0xC0}, {141, 0},  {142, 0xB7}, {143, 0}, {144, 0}, {145, 0},  // descriptor 1
      {146, 0},    {517, 0},
  };
  for (const Byte& b : bytes) EXPECT_EQ(p[b.offset], b.value) << b.offset;

  TabStopList back;
  ASSERT_TRUE(TabStopList::read(buffer, &back));
  EXPECT_EQ(back.count, 2);
  EXPECT_EQ(back.positions[1], -40);
  EXPECT_EQ(back.descriptors[1].leader, 0xB7u);
  QCountedBufferRelease(buffer);
}

TEST(TabStopList, ReadersClampTheCount) {
  struct Case {
    WORD stored;
    SHORT expected;
  };
  const Case cases[] = {{0, 0}, {64, 64}, {65, 64}, {0x7FFF, 64}, {0xFFFF, 0}, {0x8000, 0}};
  for (const Case& c : cases) {
    void* buffer = QCountedBufferAlloc(518);
    std::memset(buffer, 0, 518);
    writeLe16(static_cast<BYTE*>(buffer) + 4, c.stored);
    TabStopList list;
    ASSERT_TRUE(TabStopList::read(buffer, &list));
    EXPECT_EQ(list.count, c.expected) << c.stored;
    QCountedBufferRelease(buffer);
  }
  void* small = QCountedBufferAlloc(100);
  TabStopList list;
  EXPECT_FALSE(TabStopList::read(small, &list));
  EXPECT_FALSE(TabStopList::read(nullptr, &list));
  QCountedBufferRelease(small);
}

TEST(TabStops, AddKeepsAscendingOrder) {
  Fixture f;
  f.add(72);
  f.add(36);
  EXPECT_EQ(f.positions(), (std::vector<SHORT>{720, 1440}));
  platform::ComPtr<TabStop> second;
  ASSERT_EQ(f.stops->Add(36, missing(), missing(), second.put()), S_OK);
  EXPECT_EQ(f.positions(), (std::vector<SHORT>{720, 720, 1440}));
  float position = 0;
  EXPECT_EQ(second->get_Position(&position), S_OK);
  EXPECT_FLOAT_EQ(position, 36.0f);
  // The new stop is item 2: one stop before it, one after.
  platform::ComPtr<TabStop> previous, next, none;
  EXPECT_EQ(second->get_Previous(previous.put()), S_OK);
  EXPECT_EQ(second->get_Next(next.put()), S_OK);
  EXPECT_EQ(previous->get_Previous(none.put()), E_FAIL);
  next->get_Position(&position);
  EXPECT_FLOAT_EQ(position, 72.0f);
  LONG count = 0;
  EXPECT_EQ(f.stops->get_Count(&count), S_OK);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(f.doc.undoNames(),
            (std::vector<std::u16string>{u"VBA-TabStops.Add", u"VBA-TabStops.Add", u"VBA-TabStops.Add"}));
}

TEST(TabStops, AlignmentAndLeaderMappings) {
  struct Case {
    LONG alignment, leader;
    BYTE storedFlags;
    DWORD storedLeader;
    LONG readAlignment, readLeader;
  };
  const Case cases[] = {
      {4, -1, 0x00, 0, 0, 0},   // bar stores left
      {6, -1, 0x00, 0, 0, 0},   // list stores left
      {3, -1, 0x03, 0, 3, 0},   // decimal
      {0, 5, 0x40, 5, 0, 5},    // middle dot as code 5 with bit 6
      {2, 1, 0x42, 1, 2, 1},    // right with dots
      {1, 9, 0x01, 0, 1, 0},    // an unknown leader stores none
  };
  for (const Case& c : cases) {
    Fixture f;
    f.add(10, c.alignment, c.leader);
    TabStopList list;
    ASSERT_TRUE(f.stored(&list));
    EXPECT_EQ(list.descriptors[0].flags, c.storedFlags) << c.alignment << "/" << c.leader;
    EXPECT_EQ(list.descriptors[0].leader, c.storedLeader);
    LONG alignment = -1, leader = -1;
    auto stop = f.item(1);
    EXPECT_EQ(stop->get_Alignment(&alignment), S_OK);
    EXPECT_EQ(stop->get_Leader(&leader), S_OK);
    EXPECT_EQ(alignment, c.readAlignment);
    EXPECT_EQ(leader, c.readLeader);
  }

  // Lists written by file readers: characters as leaders, any stored code.
  struct Stored {
    BYTE flags;
    DWORD leader;
    LONG readAlignment, readLeader;
  };
  const Stored stored[] = {
      {0x80 | 0x40 | 0x01, 0xB7, 1, 4},  // the middle-dot character reads heavy
      {0x80 | 0x40, 0x2E, 0, 1},         // a full stop reads dots
      {0x80 | 0x40, 0x41, 0, 0},         // no match reads spaces
      {0x04, 0, 0, 0},                   // a bar tab reads left
      {0x05, 3, 0, 0},                   // bit 6 clear: no leader
  };
  for (const Stored& s : stored) {
    Fixture f;
    TabStopList list;
    list.count = 1;
    list.positions[0] = 100;
    list.descriptors[0].flags = s.flags;
    list.descriptors[0].leader = s.leader;
    void* buffer = list.write();
    f.source.set(0, 0x0000000F, reinterpret_cast<AttrValue>(buffer));
    QCountedBufferRelease(buffer);
    LONG alignment = -1, leader = -1;
    auto stop = f.item(1);
    stop->get_Alignment(&alignment);
    stop->get_Leader(&leader);
    EXPECT_EQ(alignment, s.readAlignment) << int(s.flags);
    EXPECT_EQ(leader, s.readLeader) << int(s.flags);
  }
}

TEST(TabStops, DefaultStopPositions) {
  struct Case {
    std::vector<float> custom;
    ULONG_PTR interval;  // 0: no option
    bool withOptions;
    LONG item;
    float expected;
  };
  const Case cases[] = {
      {{}, 0, false, 3, 75.0f},
      {{}, 0, true, 3, 75.0f},
      {{}, static_cast<ULONG_PTR>(-20), true, 2, 50.0f},  // 0 or less counts as 500
      {{}, 720, true, 1, 36.0f},
      {{30, 100}, 720, true, 3, 108.0f},
      {{30, 100}, 720, true, 2, 100.0f},
      {{30, 100}, 720, true, 5, 180.0f},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.doc.withOptions = c.withOptions;
    if (c.interval != 0) f.doc.options.values[0xE0020001] = static_cast<DWORD>(c.interval);
    for (float p : c.custom) f.add(p);
    float position = 0;
    platform::ComPtr<TabStop> stop;
    ASSERT_EQ(CreateApiTabStop(&f.parent, &f.app, &f.doc, &f.source, c.item, stop.put()), S_OK);
    EXPECT_EQ(stop->get_Position(&position), S_OK);
    EXPECT_FLOAT_EQ(position, c.expected) << c.item;
    VARIANT_BOOL custom = 1;
    stop->get_CustomTab(&custom);
    EXPECT_EQ(custom, c.item <= static_cast<LONG>(c.custom.size()) ? VARIANT_TRUE : VARIANT_FALSE);
  }
}

TEST(TabStops, CountBeforeAfterAndErrors) {
  {
    Fixture f;
    LONG count = 5;
    EXPECT_EQ(f.stops->get_Count(&count), S_FALSE);  // no list
    EXPECT_EQ(count, 0);
  }
  {
    Fixture f(2);  // paragraphs with different tab stops
    TabStopList list;
    list.count = 1;
    list.positions[0] = 200;
    void* buffer = list.write();
    f.source.set(0, 0x0000000F, reinterpret_cast<AttrValue>(buffer));
    QCountedBufferRelease(buffer);
    LONG count = 5;
    EXPECT_EQ(f.stops->get_Count(&count), S_FALSE);
    EXPECT_EQ(count, 0);
  }
  Fixture f;
  f.add(36);
  f.add(72);
  struct Case {
    bool before;
    float position;
    HRESULT result;
    float found;
  };
  const Case cases[] = {
      {true, 36, E_FAIL, 0},   {true, 10, E_FAIL, 0},    {true, 50, S_OK, 36},  {true, 100, S_OK, 72},
      {false, 10, S_OK, 36},   {false, 36, S_OK, 72},    {false, 72, E_FAIL, 0},
  };
  for (const Case& c : cases) {
    platform::ComPtr<TabStop> found;
    HRESULT hr = c.before ? f.stops->Before(c.position, found.put()) : f.stops->After(c.position, found.put());
    EXPECT_EQ(hr, c.result) << c.before << " " << c.position;
    if (SUCCEEDED(hr)) {
      float position = 0;
      found->get_Position(&position);
      EXPECT_FLOAT_EQ(position, c.found);
    }
  }

  platform::ComPtr<TabStop> none;
  EXPECT_EQ(f.stops->Add(1584.5f, missing(), missing(), none.put()), static_cast<HRESULT>(0x800A0BB9));
  EXPECT_EQ(f.stops->Add(-1584.5f, missing(), missing(), none.put()), static_cast<HRESULT>(0x800A0BB9));
  EXPECT_EQ(f.stops->Item(i4(0), none.put()), static_cast<HRESULT>(0x800A03E8));
  EXPECT_EQ(f.stops->Item(i4(-3), none.put()), static_cast<HRESULT>(0x800A03E8));
  EXPECT_EQ(f.stops->Item(i4(1), nullptr), E_INVALIDARG);
  EXPECT_EQ(f.app.raised, (std::vector<LONG>{3001, 3001, 1000, 1000}));
  EXPECT_EQ(f.positions(), (std::vector<SHORT>{720, 1440}));
  EXPECT_EQ(f.doc.tool->GetUndoCount(), 2u);  // the refused Adds left no step
  EXPECT_EQ(f.doc.tool->GetDepth(), 0);
  IUnknown* enumerator = nullptr;
  EXPECT_EQ(f.stops->get__NewEnum(&enumerator), E_NOTIMPL);

  platform::ComPtr<TabStops> bad;
  EXPECT_EQ(CreateApiTabStops(nullptr, &f.app, &f.doc, &f.source, bad.put()), E_INVALIDARG);
  EXPECT_EQ(CreateApiTabStops(&f.parent, nullptr, &f.doc, &f.source, bad.put()), E_INVALIDARG);
  EXPECT_EQ(CreateApiTabStops(&f.parent, &f.app, &f.doc, nullptr, bad.put()), E_INVALIDARG);
}

TEST(TabStops, FullListRefusesAddAndStaysUnchanged) {
  Fixture f;
  TabStopList list;
  list.count = 64;
  for (int i = 0; i < 64; ++i) {
    list.positions[i] = static_cast<SHORT>(100 * (i + 1));
    list.descriptors[i].flags = static_cast<BYTE>(i & 3);
  }
  void* buffer = list.write();
  f.source.set(0, 0x0000000F, reinterpret_cast<AttrValue>(buffer));
  std::vector<BYTE> before(static_cast<BYTE*>(buffer), static_cast<BYTE*>(buffer) + 518);
  QCountedBufferRelease(buffer);

  for (float points : {1.0f, 50.0f, 500.0f}) {
    platform::ComPtr<TabStop> added;
    EXPECT_EQ(f.stops->Add(points, missing(), missing(), added.put()), static_cast<HRESULT>(0x800A03EA));
    EXPECT_EQ(added.get(), nullptr);
  }
  const BYTE* after = reinterpret_cast<const BYTE*>(f.source.read(0, 0x0000000F));
  EXPECT_EQ(std::vector<BYTE>(after, after + 518), before);
  EXPECT_EQ(f.source.applies, 0);
  EXPECT_EQ(f.doc.tool->GetUndoCount(), 0u);
  EXPECT_EQ(f.app.raised, (std::vector<LONG>{1002, 1002, 1002}));

  // A default stop's position put on a full list changes nothing either.
  platform::ComPtr<TabStop> beyond;
  ASSERT_EQ(CreateApiTabStop(&f.parent, &f.app, &f.doc, &f.source, 70, beyond.put()), S_OK);
  EXPECT_EQ(beyond->put_Position(3), S_OK);
  TabStopList stored;
  ASSERT_TRUE(f.stored(&stored));
  EXPECT_EQ(stored.count, 64);
  EXPECT_EQ(stored.positions[0], 100);
}

TEST(TabStops, PositionPutKeepsTheListAscending) {
  Fixture f;
  f.add(36);
  f.add(72);
  auto first = f.item(1);
  EXPECT_EQ(first->put_Position(100), S_OK);
  EXPECT_EQ(f.positions(), (std::vector<SHORT>{1440, 2000}));
  float position = 0;
  EXPECT_EQ(first->get_Position(&position), S_OK);  // the object follows its stop
  EXPECT_FLOAT_EQ(position, 100.0f);
  platform::ComPtr<TabStop> previous;
  EXPECT_EQ(first->get_Previous(previous.put()), S_OK);
  previous->get_Position(&position);
  EXPECT_FLOAT_EQ(position, 72.0f);

  // A default stop put becomes a custom stop in its place.
  platform::ComPtr<TabStop> beyond;
  ASSERT_EQ(CreateApiTabStop(&f.parent, &f.app, &f.doc, &f.source, 9, beyond.put()), S_OK);
  EXPECT_EQ(beyond->put_Position(50), S_OK);
  EXPECT_EQ(f.positions(), (std::vector<SHORT>{1000, 1440, 2000}));
  VARIANT_BOOL custom = 0;
  beyond->get_CustomTab(&custom);
  EXPECT_EQ(custom, VARIANT_TRUE);
  EXPECT_EQ(beyond->put_Position(2000), static_cast<HRESULT>(0x800A0BB9));
  EXPECT_EQ(f.doc.undoNames().front(), u"VBA-TabStop.put_Position");
}

TEST(TabStops, ClearNextPreviousClearAll) {
  Fixture f;
  f.add(10);
  f.add(20);
  f.add(30);
  auto second = f.item(2);
  platform::ComPtr<TabStop> next;
  EXPECT_EQ(second->get_Next(next.put()), S_OK);
  float position = 0;
  next->get_Position(&position);
  EXPECT_FLOAT_EQ(position, 30.0f);
  platform::ComPtr<TabStop> none;
  EXPECT_EQ(next->get_Next(none.put()), E_FAIL);
  EXPECT_EQ(f.item(1)->get_Previous(none.put()), E_FAIL);

  EXPECT_EQ(second->Clear(), S_OK);
  EXPECT_EQ(f.positions(), (std::vector<SHORT>{200, 600}));
  EXPECT_EQ(f.doc.undoNames().front(), u"VBA-TabStop.Clear");
  EXPECT_EQ(f.item(5)->Clear(), S_OK);  // a default stop: nothing stored
  EXPECT_EQ(f.positions(), (std::vector<SHORT>{200, 600}));

  DWORD steps = f.doc.tool->GetUndoCount();
  EXPECT_EQ(f.stops->ClearAll(), S_OK);
  LONG count = 9;
  EXPECT_EQ(f.stops->get_Count(&count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(f.doc.tool->GetUndoCount(), steps);  // outside any named step
  TabStopList stored;
  ASSERT_TRUE(f.stored(&stored));
  EXPECT_EQ(stored.positions[0], 200);  // entries stay in the buffer

  // Interfaces: the collection hands out its private faces, the stop does not.
  void* lookup = nullptr;
  ASSERT_EQ(f.stops->QueryInterface(IID_IQClassNameLookup, &lookup), S_OK);
  EXPECT_NE(static_cast<IQClassNameLookup*>(lookup)->LookupClass("QTabStops"), nullptr);
  EXPECT_EQ(static_cast<IQClassNameLookup*>(lookup)->LookupClass("QApiFont"), nullptr);
  static_cast<IUnknown*>(lookup)->Release();
  void* support = nullptr;
  ASSERT_EQ(f.stops->QueryInterface(IID_ISupportErrorInfo, &support), S_OK);
  EXPECT_EQ(static_cast<ISupportErrorInfo*>(support)->InterfaceSupportsErrorInfo(IID_TabStops), S_OK);
  EXPECT_EQ(static_cast<ISupportErrorInfo*>(support)->InterfaceSupportsErrorInfo(IID_TabStop), S_FALSE);
  static_cast<IUnknown*>(support)->Release();
  void* notHanded = nullptr;
  EXPECT_EQ(second->QueryInterface(IID_ISupportErrorInfo, &notHanded), E_NOINTERFACE);
}

TEST(TabStops, ReachableThroughDispatch) {
  Fixture f;
  IDispatch* disp = f.stops.get();
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"Add")};
  DISPID id = 0;
  ASSERT_EQ(disp->GetIDsOfNames(IID_NULL, names, 1, 0x409, &id), S_OK);
  VARIANT args[1] = {platform::makeI4(18)};
  DISPPARAMS params{args, nullptr, 1, 0};
  platform::Variant result;
  ASSERT_EQ(disp->Invoke(id, IID_NULL, 0x409, DISPATCH_METHOD, &params, result.get(), nullptr, nullptr), S_OK);
  EXPECT_EQ(result->vt, VT_DISPATCH);
  EXPECT_EQ(f.positions(), std::vector<SHORT>{360});
}

}  // namespace
}  // namespace vyn
