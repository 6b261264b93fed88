#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floating_object_double.h"
#include "text/lines/float_manager.h"
#include "text/lines/float_placement.h"
#include "text/lines/line_painter.h"
#include "text/lines/line_record.h"
#include "text/lines/stream_page.h"

using namespace textengine;
using enginetest::FloatingObject;

namespace {

FloatGeometry Page(LONG pageNumber = 1, LONG freePlacement = 1) {
  // A page of 12000 by 16000 with margins 1800 and 1440 around a text area of
  // 9000 by 13000.
  return FloatGeometry{0, 0, 12000, 16000, 1800, 1440, 9000, 13000, pageNumber, freePlacement, 1};
}

FloatLayoutRecord Record(LONG wrapType, LONG hAlign, LONG hRef, LONG vAlign, LONG vRef, LONG anchor = 0) {
  FloatLayoutRecord r{};
  r.wrapType = wrapType;
  r.horizontalAlignment = hAlign;
  r.horizontalReference = hRef;
  r.verticalAlignment = vAlign;
  r.verticalReference = vRef;
  r.anchor = anchor;
  return r;
}

// Objects made by a test, released at its end.
struct Objects {
  ~Objects() {
    for (FloatingObject* o : made) o->Release();
  }
  FloatingObject* Make(const std::string& tag, LONG kind, LONG w, LONG h, const FloatLayoutRecord& record) {
    auto* o = new FloatingObject(tag, kind, w, h, &log);
    o->record = record;
    made.push_back(o);
    return o;
  }
  std::vector<FloatingObject*> made;
  std::vector<std::string> log;
};

struct Manager {
  explicit Manager(const FloatGeometry& g) : m(CreateFloatManager(g)) {}
  ~Manager() { m->Release(); }
  FloatManager* operator->() const { return m; }
  FloatManager* m;
};

TEST(FloatManagerTest, AlignedPlacement) {
  struct Case {
    const char* name;
    LONG pageNumber;
    FloatLayoutRecord record;
    LONG width, height;
    LONG x, y;
  };
  const Case cases[] = {
      {"centred in the text area", 1, Record(0, 2, 0, 1, 0), 3000, 1000, 4800, 1440},
      {"inside, page relative, odd page", 1, Record(0, 1, 0, 4, 1), 3000, 1000, 1800, 660},
      {"inside, page relative, even page", 2, Record(0, 1, 0, 4, 1), 3000, 1000, 1800, 16000 - 1000 - 660},
      {"right of the text area, bottom of the page", 1, Record(0, 3, 0, 3, 1), 3000, 1000, 7800, 15000},
      {"paragraph reference keeps the hint", 1, Record(0, 2, 2, 2, 3), 3000, 1000, 123, 456},
  };
  for (const Case& c : cases) {
    Objects objects;
    Manager manager(Page(c.pageNumber));
    FloatingObject* o = objects.Make("a", 1, c.width, c.height, c.record);
    LONG x = 0, y = 0, displaced = 0;
    EXPECT_EQ(manager->Place(o, nullptr, c.record, 123, 456, -1, &x, &y, &displaced), 0) << c.name;
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
    EXPECT_EQ(o->x, c.x) << c.name;  // the object was told
    EXPECT_EQ(displaced, -1) << c.name;
    EXPECT_EQ(manager->List()->GetEntryCount(), 1) << c.name;
  }
}

TEST(FloatManagerTest, OverlapIsAvoidedUnlessBothAllowIt) {
  struct Case {
    const char* name;
    LONG firstAllows, secondAllows;
    LONG width;  // of the second object
    LONG x, y;
  };
  const Case cases[] = {
      {"both allow overlap", 1, 1, 2000, 1800, 1440},
      {"only one allows it: moved right", 1, 0, 2000, 1800 + 3000 + 1, 1440},
      {"no room on the right: moved down", 0, 0, 7000, 1800, 1440 + 1000 + 1},
  };
  for (const Case& c : cases) {
    Objects objects;
    Manager manager(Page());
    FloatLayoutRecord first = Record(0, 1, 0, 1, 0, 5);
    first.overlapAllowed = c.firstAllows;
    FloatLayoutRecord second = Record(0, 1, 0, 1, 0, 6);
    second.overlapAllowed = c.secondAllows;
    LONG x, y;
    manager->Place(objects.Make("a", 1, 3000, 1000, first), nullptr, first, 1800, 0, -1, &x, &y, nullptr);
    manager->Place(objects.Make("b", 1, c.width, 1000, second), nullptr, second, 1800, 0, -1, &x, &y, nullptr);
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
    EXPECT_EQ(manager->List()->entries[0].x, 1800) << c.name;  // the first stays
  }
}

TEST(FloatManagerTest, KeepingInsideThePage) {
  Objects objects;
  Manager manager(Page(1, 0));
  StreamPage* page = NewStreamPage();
  auto* column = new LinePainter(page, 0);
  page->columns.push_back(column);
  page->cursor = 1;
  ColumnBox box{0, 0, 9000, 13000, 0, 0, nullptr, nullptr, 0};
  column->Reset(box, manager.m);
  FloatLayoutRecord r = Record(0, 6, 0, 6, 0);
  r.horizontalOffset = 11000;  // past the page's right edge
  r.verticalOffset = -5000;    // above its top
  LONG x, y;
  manager->Place(objects.Make("a", 1, 3000, 1000, r), column, r, 0, 0, -1, &x, &y, nullptr);
  EXPECT_EQ(x, 12000 - 3000);
  EXPECT_EQ(y, 0);
  r.positionLocked = 1;
  manager->Place(objects.Make("b", 1, 3000, 1000, r), column, r, 0, 0, -1, &x, &y, nullptr);
  EXPECT_EQ(x, 11000 + 1800);
  DestroyStreamPage(page);
}

TEST(FloatManagerTest, WrapType7KeepsItsPositionAndIsOnlyHit) {
  Objects objects;
  Manager manager(Page());
  FloatLayoutRecord r = Record(kWrapKeepPosition, 2, 0, 2, 0);
  FloatingObject* o = objects.Make("k", 1, 3000, 1000, r);
  LONG x, y, displaced = 0;
  manager->Place(o, nullptr, r, 500, 700, -1, &x, &y, &displaced);
  EXPECT_EQ(x, 500);
  EXPECT_EQ(y, 700);
  EXPECT_EQ(displaced, -1);
  FloatGeometry other = Page(2);
  other.leftMargin = 100;
  manager->SetGeometry(&other.pageX);
  EXPECT_EQ(manager->List()->entries[0].x, 500);
  EXPECT_EQ(o->x, 500);
  for (LONG layer : {1, 2, 4}) manager->List()->Paint(nullptr, 0, 0, layer, nullptr);
  EXPECT_TRUE(objects.log.empty());
  PointKindAnswer answer{};
  EXPECT_EQ(manager->List()->QueryPoint(600, 800, 1, &answer), 0);
  EXPECT_EQ(objects.log, (std::vector<std::string>{"hit k"}));
}

TEST(FloatManagerTest, SetGeometryPlacesEntriesAgain) {
  Objects objects;
  Manager manager(Page());
  FloatLayoutRecord r = Record(0, 3, 0, 1, 0);
  FloatingObject* o = objects.Make("a", 1, 3000, 1000, r);
  manager->Place(o, nullptr, r, 0, 0, -1, nullptr, nullptr, nullptr);
  EXPECT_EQ(o->x, 7800);
  FloatGeometry wider = Page();
  wider.textWidth = 10000;
  manager->SetGeometry(&wider.pageX);
  EXPECT_EQ(o->x, 8800);
  LONG back[11];
  manager->GetGeometry(back);
  EXPECT_EQ(back[6], 10000);
}

// A stream page with one column of ten lines 240 high, 10 characters each.
struct ColumnWithLines {
  explicit ColumnWithLines(IQFloatManager* manager) : page(NewStreamPage()) {
    page->flowStart = 1000;
    column = new LinePainter(page, 0);
    page->columns.push_back(column);
    page->cursor = 1;
    ColumnBox box{0, 0, 9000, 13000, 0, 0, nullptr, nullptr, 0};
    column->Reset(box, manager);
    if (manager) manager->AttachColumn(column);
    for (LONG i = 0; i < 10; ++i) {
      LineInit init{};
      init.top = 240 * i;
      init.right = 9000;
      init.height = 240;
      init.alignment = kAlignLeft;
      auto* line = new LineRecord(init);
      std::u16string text = u"abcdefghij";
      std::vector<LONG> advances(10, 200);
      line->AppendRun(new TextRun(kRunAscii, 10, 10, nullptr, nullptr, 0, nullptr, text.data(), advances.data()));
      column->AppendLine(line);
    }
    column->end = 100;
    column->fillHeight = 2400;
    column->laidOut = true;
  }
  ~ColumnWithLines() { DestroyStreamPage(page); }
  StreamPage* page;
  LinePainter* column;
};

TEST(FloatManagerTest, DisplacedTextAndRemovingFromBeforeEveryAnchor) {
  Objects objects;
  Manager manager(FloatGeometry{0, 0, 9000, 13000, 0, 0, 9000, 13000, 1, 1, 1});
  ColumnWithLines c(manager.m);
  FloatLayoutRecord low = Record(0, 6, 0, 6, 0, 1050);
  low.verticalOffset = 1300;  // meets line 5
  FloatLayoutRecord high = Record(0, 6, 0, 6, 0, 1020);
  high.verticalOffset = 500;  // meets line 2
  high.horizontalOffset = 5000;
  LONG x, y, displaced = 0;
  manager->Place(objects.Make("low", 1, 2000, 200, low), c.column, low, 0, 0, -1, &x, &y, &displaced);
  EXPECT_EQ(displaced, 1000 + 50);
  manager->Place(objects.Make("high", 1, 2000, 200, high), c.column, high, 0, 0, -1, &x, &y, &displaced);
  EXPECT_EQ(displaced, 1000 + 20);
  LONG index = -2;
  EXPECT_EQ(manager->IsPlaced(1, 1050, &index), 1);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(manager->IsPlaced(2, 1050, &index), 0);
  EXPECT_EQ(index, -1);

  LONG smallest = 0;
  manager->RemoveFrom(0, nullptr, 0, &smallest);
  EXPECT_EQ(manager->List()->GetEntryCount(), 0);
  EXPECT_EQ(smallest, 1000 + 20);
  for (FloatingObject* o : objects.made) EXPECT_EQ(o->count, 1);  // the list's references went back
}

TEST(FloatManagerTest, RemovalsByKindRangeAndColumn) {
  struct Case {
    const char* name;
    int operation;  // 0 kind in range, 1 frames from, 2 from with kind, 3 strays
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"kind 1 in [1010, 1030)", 0, {"frame15", "pic40", "frame60"}},
      {"frames from 1020", 1, {"pic10", "frame15", "pic40"}},
      {"kind 1 from 1020", 2, {"pic10", "frame15", "frame60"}},
      {"strays: kind 1 anchored outside the column", 3, {"pic10", "frame15", "pic40", "frame60"}},
  };
  for (const Case& c : cases) {
    Objects objects;
    Manager manager(FloatGeometry{0, 0, 9000, 13000, 0, 0, 9000, 13000, 1, 1, 1});
    ColumnWithLines column(manager.m);
    struct Spec {
      const char* tag;
      LONG kind, anchor;
    };
    for (const Spec& s : {Spec{"pic10", 1, 1010}, Spec{"frame15", 3, 1015}, Spec{"pic40", 1, 1040},
                          Spec{"frame60", 3, 1060}}) {
      FloatLayoutRecord r = Record(kWrapNone, 6, 0, 6, 0, s.anchor);
      manager->Place(objects.Make(s.tag, s.kind, 100, 100, r), column.column, r, 0, 0, -1, nullptr, nullptr,
                     nullptr);
    }
    switch (c.operation) {
      case 0: manager->RemoveKindInRange(1010, 1030, 1, nullptr); break;
      case 1: manager->RemoveFramesFrom(1020, column.column, nullptr); break;
      case 2: manager->RemoveFrom(1020, nullptr, 1, nullptr); break;
      case 3: manager->DropStrays(); break;
    }
    std::vector<std::string> left;
    for (const FloatEntry& e : manager->List()->entries) left.push_back(static_cast<FloatingObject*>(e.object)->tag);
    EXPECT_EQ(left, c.left) << c.name;
  }
  // Strays: the column ends before the second picture's anchor.
  Objects objects;
  Manager manager(FloatGeometry{0, 0, 9000, 13000, 0, 0, 9000, 13000, 1, 1, 1});
  ColumnWithLines column(manager.m);
  column.column->end = 30;
  for (LONG anchor : {1010, 1040, 1050}) {
    FloatLayoutRecord r = Record(kWrapNone, 6, 0, 6, 0, anchor);
    manager->Place(objects.Make("p", 1, 100, 100, r), column.column, r, 0, 0, -1, nullptr, nullptr, nullptr);
  }
  manager->DropStrays();
  EXPECT_EQ(manager->List()->GetEntryCount(), 1);
}

TEST(FloatManagerTest, MovingAndMirroringEntries) {
  Objects objects;
  Manager manager(FloatGeometry{0, 0, 9000, 13000, 0, 0, 9000, 13000, 1, 1, 0});
  ColumnWithLines column(manager.m);
  FloatLayoutRecord paragraph = Record(kWrapNone, 6, 2, 6, 2, 1010);
  FloatLayoutRecord pageBound = Record(kWrapNone, 6, 0, 6, 1, 1020);
  paragraph.overlapAllowed = pageBound.overlapAllowed = 1;
  FloatingObject* moves = objects.Make("moves", 1, 100, 100, paragraph);
  FloatingObject* stays = objects.Make("stays", 1, 100, 100, pageBound);
  manager->Place(moves, column.column, paragraph, 500, 600, -1, nullptr, nullptr, nullptr);
  manager->Place(stays, column.column, pageBound, 500, 600, -1, nullptr, nullptr, nullptr);
  const LONG stayX = stays->x, stayY = stays->y;
  // An absolute manager moves the column's objects with the column.
  column.column->MoveTo(1000, 2000);
  EXPECT_EQ(moves->x, 1500);
  EXPECT_EQ(moves->y, 2600);
  EXPECT_EQ(stays->x, stayX);
  EXPECT_EQ(stays->y, stayY);

  Manager other(Page());
  other->AddObjectsOf(manager->List());
  ASSERT_EQ(other->List()->GetEntryCount(), 2);
  EXPECT_FALSE(other->List()->entries[0].own);
  EXPECT_EQ(other->List()->entries[0].x, 1500);
  EXPECT_EQ(moves->count, 2);  // mirrors hold no reference
  // Moving an entry by its index answers 1.
  EXPECT_EQ(manager->Place(moves, column.column, paragraph, 10, 20, 0, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(manager->List()->entries[0].x, 10);
  EXPECT_EQ(moves->y, 20);
}

TEST(FloatManagerTest, PositionFromPointByKindFlags) {
  struct Case {
    LONG kind;
    LONG flags;
    LONG expected;
  };
  const Case cases[] = {
      {3, 0x02, 0}, {3, 0x08, 1}, {1, 0x08, 0}, {1, 0x02, 1}, {5, 0x40, 0}, {5, 0, 1}, {2, 0, 0}, {5, 0xFFFF, 0},
  };
  for (const Case& c : cases) {
    Objects objects;
    Manager manager(Page());
    FloatLayoutRecord r = Record(kWrapNone, 6, 0, 6, 0, 77);
    manager->Place(objects.Make("a", c.kind, 100, 100, r), nullptr, r, 0, 0, -1, nullptr, nullptr, nullptr);
    PointAnswer answer{};
    EXPECT_EQ(manager->List()->PositionFromPoint(1, 1850, 1450, c.flags, &answer), c.expected)
        << c.kind << " " << c.flags;
    if (c.expected == 0) {
      EXPECT_EQ(answer.position, 77);
    }
  }
}

TEST(FloatManagerTest, LayersAgainstARecordingGraphics) {
  Objects objects;
  Manager manager(Page());
  struct Spec {
    const char* tag;
    LONG wrap, flag, kind;
  };
  const Spec specs[] = {
      {"front", 0, 0, 1}, {"through", 2, 0, 1}, {"behind", 0, 1, 2},
      {"frame", 0, 0, 3}, {"bound", 2, 1, 4},   {"tight", 1, 0, 5},
  };
  LONG stacking = 0;
  for (const Spec& s : specs) {
    FloatLayoutRecord r = Record(s.wrap, 6, 0, 6, 0);
    r.layerFlag = s.flag;
    r.stacking = stacking++;
    r.overlapAllowed = 1;
    manager->Place(objects.Make(s.tag, s.kind, 100, 100, r), nullptr, r, 0, 0, -1, nullptr, nullptr, nullptr);
  }
  // A registered object of a nested column: through wrap, drawn in layer 1 twice.
  FloatLayoutRecord nested = Record(2, 6, 0, 6, 0);
  nested.stacking = 100;
  FloatingObject* registered = objects.Make("nested", 1, 100, 100, nested);
  manager->List()->AddObject(registered);
  const struct {
    LONG layer;
    std::vector<std::string> drawn;
  } cases[] = {
      {2, {"front", "tight"}},
      {1, {"through", "behind", "bound", "nested", "through", "nested"}},
      {4, {"frame", "bound"}},
      {3, {}},
  };
  for (const auto& c : cases) {
    objects.log.clear();
    manager->List()->Paint(nullptr, 0, 0, c.layer, nullptr);
    EXPECT_EQ(objects.log, c.drawn) << c.layer;
  }
  EXPECT_EQ(manager->List()->RemoveObject(registered), 0);
  EXPECT_EQ(manager->List()->RemoveObject(registered), 1);
}

TEST(FloatManagerTest, EqualStackingKeysPaintAndHitInInsertionOrder) {
  Objects objects;
  Manager manager(Page());
  for (const char* tag : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
    FloatLayoutRecord r = Record(0, 6, 0, 6, 0);
    r.overlapAllowed = 1;
    r.stacking = 7;
    manager->Place(objects.Make(tag, 1, 100, 100, r), nullptr, r, 0, 0, -1, nullptr, nullptr, nullptr);
  }
  const std::vector<std::string> order = {"a", "b", "c", "d", "e", "f", "g", "h"};
  for (int paint = 0; paint < 3; ++paint) {
    objects.log.clear();
    manager->List()->Paint(nullptr, 0, 0, 2, nullptr);
    EXPECT_EQ(objects.log, order);
    objects.log.clear();
    PointKindAnswer answer{};
    EXPECT_EQ(manager->List()->QueryPoint(1850, 1450, 1, &answer), 0);
    EXPECT_EQ(objects.log, (std::vector<std::string>{"hit h"}));  // the top entry
  }
}

TEST(FloatManagerTest, RegistryMirrorsAndListenerTakesObjects) {
  Objects objects;
  Manager outer(Page());
  Manager listener(Page());
  Manager inner(Page());
  inner->SetRegistry(outer.m);
  inner->SetListener(listener.m);
  FloatLayoutRecord r = Record(0, 1, 0, 1, 0, 3);
  FloatingObject* o = objects.Make("a", 1, 100, 100, r);
  inner->Place(o, nullptr, r, 0, 0, -1, nullptr, nullptr, nullptr);
  ASSERT_EQ(outer->List()->GetEntryCount(), 1);
  EXPECT_FALSE(outer->List()->entries[0].own);
  EXPECT_EQ(listener->List()->GetObjectCount(), 1);
  // Mirrored entries are neither painted nor hit.
  outer->List()->Paint(nullptr, 0, 0, 2, nullptr);
  PointKindAnswer answer{};
  EXPECT_EQ(outer->List()->QueryPoint(1850, 1450, 1, &answer), 1);
  EXPECT_TRUE(objects.log.empty());
  inner->RemoveFrom(0, nullptr, 0, nullptr);
  EXPECT_EQ(outer->List()->GetEntryCount(), 0);
  EXPECT_EQ(listener->List()->GetObjectCount(), 0);
  EXPECT_EQ(o->count, 1);
}

TEST(FloatManagerTest, BadIndicesAndCaret) {
  Objects objects;
  Manager manager(Page());
  FloatEntryInfo info{};
  IQFloatingObject* out = nullptr;
  EXPECT_EQ(manager->List()->GetEntry(0, &info), E_FAIL);
  EXPECT_EQ(manager->List()->GetEntry(-1, &info), E_FAIL);
  EXPECT_EQ(manager->List()->GetObject(0, &out), E_FAIL);
  FloatLayoutRecord r = Record(0, 6, 0, 6, 0, 42);
  r.horizontalOffset = 100;
  r.verticalOffset = 200;
  manager->Place(objects.Make("a", 1, 100, 100, r), nullptr, r, 0, 0, -1, nullptr, nullptr, nullptr);
  CaretRecord caret{};
  EXPECT_EQ(manager->List()->CaretFromPosition(41, 0, &caret), 1);
  EXPECT_EQ(manager->List()->CaretFromPosition(42, 0, &caret), 0);
  EXPECT_EQ(caret.caretX, 1900);
  EXPECT_EQ(caret.lineTop, 1640);
  ASSERT_EQ(manager->List()->GetEntry(0, &info), S_OK);
  EXPECT_EQ(info.anchor, 42);
}

TEST(FloatManagerTest, WrapRectangleTakesTheDistances) {
  struct Case {
    const char* name;
    LONG wrapType;
    LONG direction;
    WrapRect expected;
  };
  const Case cases[] = {
      {"square", kWrapSquare, 0, {990, 1980, 340, 560}},
      {"top and bottom", kWrapTopBottom, 0, {1000, 1980, 300, 560}},
      {"tight keeps the extent", kWrapTight, 0, {1000, 2000, 300, 500}},
      {"square, vertical text", kWrapSquare, 1, {1980, 970, 560, 340}},
      {"top and bottom, vertical text", kWrapTopBottom, 1, {2000, 970, 500, 340}},
  };
  for (const Case& c : cases) {
    Objects objects;
    Manager manager(Page());
    StreamPage* page = NewStreamPage();
    auto* column = new LinePainter(page, 0);
    page->columns.push_back(column);
    page->cursor = 1;
    column->Reset(ColumnBox{0, 0, 9000, 13000, c.direction, 0, nullptr, nullptr, 0}, manager.m);
    FloatLayoutRecord r = Record(c.wrapType, 6, 0, 6, 0);
    r.distanceLeft = 10;
    r.distanceTop = 20;
    r.distanceRight = 30;
    r.distanceBottom = 40;
    FloatingObject* o = objects.Make("a", 1, 300, 500, r);
    WrapRect got = manager->WrapRectangle(o, r, column, 1000, 2000);
    EXPECT_EQ(got.x, c.expected.x) << c.name;
    EXPECT_EQ(got.y, c.expected.y) << c.name;
    EXPECT_EQ(got.width, c.expected.width) << c.name;
    EXPECT_EQ(got.height, c.expected.height) << c.name;
    DestroyStreamPage(page);
  }
}

}  // namespace
