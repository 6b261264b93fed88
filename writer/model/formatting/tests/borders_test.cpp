#include <gtest/gtest.h>

#include "platform/com/error_info.h"
#include "platform/com/variant.h"
#include "writer/formatting.h"
#include "writer/model/formatting/para_border.h"
#include "writer/model/formatting/tests/formatting_fixture.h"

namespace vyn {
namespace {

using testing::ParagraphSource;
using testing::StubDispatch;
using testing::TestApplication;
using testing::TestDocument;
using testing::Ref;

constexpr DWORD kVisible = 0xE000001F, kStyle = 0xE0000020, kWidth = 0xE0000021, kColour = 0xE0000022;
constexpr HRESULT kOutOfRange = static_cast<HRESULT>(0x800A03EA);

ParaBorderRecord recordOf(ParagraphSource& source, size_t paragraph, DWORD id) {
  ParaBorderRecord record;
  record.color = 0xDEAD;
  EXPECT_TRUE(readParaBorder(reinterpret_cast<const void*>(source.read(paragraph, id)), &record));
  return record;
}

void storeRecord(ParagraphSource& source, size_t paragraph, DWORD id, const ParaBorderRecord& record) {
  void* buffer = writeParaBorder(record);
  source.set(paragraph, id, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
}

// The four character border items of a font and the collection over them.
struct CharBorders {
  TestApplication app;
  TestDocument doc;
  StubDispatch parent;
  ParagraphSource runs{2, GetCharAttrDefs()};
  Border* items[4] = {};
  Ref<Borders> borders;

  CharBorders() {
    for (Border*& item : items) EXPECT_EQ(CreateApiBorder(&parent, &app, &doc, &runs, &item), S_OK);
    const LONG keys[4] = {-1, -2, -3, -4};
    EXPECT_EQ(CreateApiBorders(&parent, &app, &runs, 4, items, keys, &borders), S_OK);
  }
  ~CharBorders() {
    for (Border* item : items) item->Release();
  }
};

struct ParaBorders {
  TestApplication app;
  StubDispatch parent;
  ParagraphSource paragraphs{2};
  Border* items[5] = {};
  Ref<Borders> borders;

  ParaBorders() {
    const LONG keys[5] = {-1, -2, -3, -4, -5};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CreateApiParaBorder(&parent, &app, &paragraphs, keys[i], &items[i]), S_OK);
    EXPECT_EQ(CreateApiBorders(&parent, &app, &paragraphs, 5, items, keys, &borders), S_OK);
  }
  ~ParaBorders() {
    for (Border* item : items) item->Release();
  }
  Border* side(LONG key) { return items[-key - 1]; }
};

TEST(CharBorder, MixedRunsReadAutomaticColourAndUndefinedStyle) {
  CharBorders f;
  f.runs.set(0, kColour, 0xFF0000FF);
  f.runs.set(1, kColour, 0xFF00FF00);
  f.runs.set(0, kStyle, 1);
  f.runs.set(1, kStyle, 3);
  for (Border* item : f.items) {
    LONG colour = 0, style = 0;
    EXPECT_EQ(item->get_Color(&colour), S_OK);
    EXPECT_EQ(item->get_LineStyle(&style), S_OK);
    EXPECT_EQ(colour, vynColorAutomatic);
    EXPECT_EQ(style, VYN_UNDEFINED);
  }
}

TEST(CharBorder, SettersStoreTheSharedAttributesAsOneStepEach) {
  CharBorders f;
  struct Case {
    const char* what;
    HRESULT (*set)(Border*);
    DWORD id;
    AttrValue stored;
    const char16_t* step;
  } cases[] = {
      {"width 12", [](Border* b) { return b->put_LineWidth(12); }, kWidth, 30, u"VBA-Border.put_LineWidth"},
      {"width 7", [](Border* b) { return b->put_LineWidth(7); }, kWidth, 20, u"VBA-Border.put_LineWidth"},
      {"style 0", [](Border* b) { return b->put_LineStyle(0); }, kStyle, 0, u"VBA-Border.put_LineStyle"},
      {"red", [](Border* b) { return b->put_Color(0x000000FF); }, kColour, 0xFFFF0000, u"VBA-Border.put_Color"},
      {"automatic", [](Border* b) { return b->put_Color(vynColorAutomatic); }, kColour, 8, u"VBA-Border.put_Color"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.runs.set(0, kVisible, 0);
    f.runs.set(1, kVisible, 0);
    DWORD steps = f.doc.tool->GetUndoCount();
    EXPECT_EQ(c.set(f.items[2]), S_OK);
    for (size_t run = 0; run < 2; ++run) EXPECT_EQ(f.runs.read(run, c.id), c.stored);
    // Style and width make the border visible (style 0 included); colour does not.
    AttrValue visible = c.id == kColour ? 0 : 1;
    EXPECT_EQ(f.runs.read(0, kVisible), visible);
    EXPECT_EQ(f.doc.tool->GetUndoCount(), steps + 1);
    EXPECT_EQ(f.doc.undoNames().front(), c.step);
  }
  LONG width = 0;
  EXPECT_EQ(f.items[0]->put_LineWidth(12), S_OK);
  EXPECT_EQ(f.items[3]->get_LineWidth(&width), S_OK);
  EXPECT_EQ(width, 12);
  VARIANT_BOOL visible = 0, inside = -1;
  EXPECT_EQ(f.items[1]->get_Visible(&visible), S_OK);
  EXPECT_EQ(visible, VARIANT_TRUE);
  EXPECT_EQ(f.items[1]->get_Inside(&inside), S_OK);
  EXPECT_EQ(inside, VARIANT_FALSE);
}

TEST(CharBorder, RefusedApplyIsReturnedAndCancelsTheStep) {
  CharBorders f;
  f.runs.failApply = true;
  DWORD steps = f.doc.tool->GetUndoCount();
  EXPECT_EQ(f.items[0]->put_LineWidth(12), E_ACCESSDENIED);
  EXPECT_EQ(f.items[0]->put_Color(0), E_ACCESSDENIED);
  EXPECT_EQ(f.doc.tool->GetUndoCount(), steps);
  EXPECT_EQ(f.items[0]->ReleaseSource(), S_OK);
  EXPECT_EQ(f.items[0]->put_Visible(VARIANT_TRUE), E_ACCESSDENIED);
}

TEST(ParaBorder, SideWithoutRecordAndMakingItVisible) {
  ParaBorders f;
  Border* top = f.side(-1);
  VARIANT_BOOL visible = -1;
  LONG style = -1, width = -1, colour = -1;
  EXPECT_EQ(top->get_Visible(&visible), S_OK);
  EXPECT_EQ(top->get_LineStyle(&style), S_OK);
  EXPECT_EQ(top->get_LineWidth(&width), S_OK);
  EXPECT_EQ(top->get_Color(&colour), S_OK);
  EXPECT_EQ(visible, VARIANT_FALSE);
  EXPECT_EQ(style, 0);
  EXPECT_EQ(width, VYN_UNDEFINED);
  EXPECT_EQ(colour, vynColorAutomatic);

  EXPECT_EQ(top->put_Visible(VARIANT_TRUE), S_OK);
  for (size_t p = 0; p < 2; ++p) {
    ParaBorderRecord r = recordOf(f.paragraphs, p, para::kBorderTop);
    EXPECT_EQ(r.width, 20);
    EXPECT_EQ(r.style, 1);
    EXPECT_EQ(r.color, 0xFF000000u);
  }
  // The other sides and the paragraphs' other attributes stay as they were.
  EXPECT_EQ(f.paragraphs.read(0, para::kBorderBottom), 0u);
}

TEST(ParaBorder, VisibleOnDoubleLineKeepsItAndOffOnMakesItSingle) {
  ParaBorders f;
  ParaBorderRecord doubled{30, 3, 0xFF00FF00, 40};
  storeRecord(f.paragraphs, 0, para::kBorderLeft, doubled);
  storeRecord(f.paragraphs, 1, para::kBorderLeft, doubled);
  Border* left = f.side(-2);
  EXPECT_EQ(left->put_Visible(VARIANT_TRUE), S_OK);
  EXPECT_EQ(recordOf(f.paragraphs, 0, para::kBorderLeft).style, 3);
  EXPECT_EQ(left->put_Visible(VARIANT_FALSE), S_OK);
  EXPECT_EQ(recordOf(f.paragraphs, 0, para::kBorderLeft).style, 0);
  EXPECT_EQ(left->put_Visible(VARIANT_TRUE), S_OK);
  ParaBorderRecord r = recordOf(f.paragraphs, 1, para::kBorderLeft);
  EXPECT_EQ(r.style, 1);
  EXPECT_EQ(r.width, 30);
  EXPECT_EQ(r.color, 0xFF00FF00u);
  EXPECT_EQ(r.distance, 40);
}

TEST(ParaBorder, InsideOnlyForTheBetweenItem) {
  ParaBorders f;
  for (LONG key = -1; key >= -5; --key) {
    VARIANT_BOOL inside = 1;
    EXPECT_EQ(f.side(key)->get_Inside(&inside), S_OK);
    EXPECT_EQ(inside, key == -5 ? VARIANT_TRUE : VARIANT_FALSE) << key;
  }
}

TEST(ParaBorder, StyleOnSideWithoutRecordWritesZeroWidthAndColour) {
  ParaBorders f;
  Border* right = f.side(-4);
  EXPECT_EQ(right->put_LineStyle(3), S_OK);
  ParaBorderRecord r = recordOf(f.paragraphs, 0, para::kBorderRight);
  EXPECT_EQ(r.style, 3);
  EXPECT_EQ(r.width, 0);
  EXPECT_EQ(r.color, 0u);
  LONG width = 0;
  EXPECT_EQ(right->get_LineWidth(&width), S_OK);
  EXPECT_EQ(width, VYN_UNDEFINED);
  EXPECT_EQ(right->put_LineWidth(12), S_OK);
  EXPECT_EQ(recordOf(f.paragraphs, 1, para::kBorderRight).width, 30);
  EXPECT_EQ(right->put_Color(vynColorAutomatic), S_OK);
  EXPECT_EQ(recordOf(f.paragraphs, 1, para::kBorderRight).color, 8u);
}

TEST(ParaBorder, SourceFailuresAreReported) {
  ParaBorders f;
  f.paragraphs.failGet = true;
  LONG style = 0;
  EXPECT_EQ(f.side(-1)->get_LineStyle(&style), E_ACCESSDENIED);
  f.paragraphs.failGet = false;
  f.paragraphs.failApply = true;
  EXPECT_EQ(f.side(-1)->put_LineStyle(1), E_ACCESSDENIED);
  EXPECT_EQ(f.side(-1)->put_Visible(VARIANT_TRUE), E_ACCESSDENIED);
  Border* none = nullptr;
  EXPECT_EQ(CreateApiParaBorder(&f.parent, &f.app, &f.paragraphs, -6, &none), E_INVALIDARG);
}

TEST(BordersCollection, CountsAndItems) {
  ParaBorders p;
  CharBorders c;
  struct Case {
    Borders* borders;
    LONG count;
    VARIANT_BOOL horizontal, vertical;
  } cases[] = {{p.borders.p, 5, VARIANT_TRUE, VARIANT_FALSE}, {c.borders.p, 4, VARIANT_TRUE, VARIANT_FALSE}};
  for (const Case& k : cases) {
    LONG count = 0;
    VARIANT_BOOL horizontal = 0, vertical = 1;
    EXPECT_EQ(k.borders->get_Count(&count), S_OK);
    EXPECT_EQ(k.borders->get_HasHorizontal(&horizontal), S_OK);
    EXPECT_EQ(k.borders->get_HasVertical(&vertical), S_OK);
    EXPECT_EQ(count, k.count);
    EXPECT_EQ(horizontal, k.horizontal);
    EXPECT_EQ(vertical, k.vertical);
    Ref<Border> one, minusOne, two;
    EXPECT_EQ(k.borders->Item(1, &one), S_OK);
    EXPECT_EQ(k.borders->Item(-1, &minusOne), S_OK);
    EXPECT_EQ(one.p, minusOne.p);
    EXPECT_EQ(k.borders->Item(2, &two), E_INVALIDARG);
    EXPECT_EQ(two.p, nullptr);
  }
  LONG distance = 0;
  EXPECT_EQ(c.borders->get_DistanceFromTop(&distance), E_FAIL);
  EXPECT_EQ(c.borders->put_DistanceFromTop(4), E_FAIL);
  EXPECT_EQ(c.borders->get_Shadow(nullptr), E_NOTIMPL);
}

TEST(BordersCollection, EnumerationYieldsCreationOrder) {
  ParaBorders f;
  Ref<IUnknown> unknown;
  ASSERT_EQ(f.borders->get__NewEnum(&unknown), S_OK);
  Ref<IEnumVARIANT> items;
  ASSERT_EQ(unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items)), S_OK);
  for (Border* expected : f.items) {
    VARIANT v;
    VariantInit(&v);
    ULONG fetched = 0;
    ASSERT_EQ(items->Next(1, &v, &fetched), S_OK);
    EXPECT_EQ(v.pdispVal, static_cast<IDispatch*>(expected));
    VariantClear(&v);
  }
  VARIANT v;
  VariantInit(&v);
  ULONG fetched = 0;
  EXPECT_EQ(items->Next(1, &v, &fetched), S_FALSE);
}

TEST(BordersCollection, Distances) {
  ParaBorders f;
  EXPECT_EQ(f.borders->put_DistanceFromLeft(4), S_OK);
  ParaBorderRecord r = recordOf(f.paragraphs, 0, para::kBorderLeft);
  EXPECT_EQ(r.width, 10);
  EXPECT_EQ(r.style, 0);
  EXPECT_EQ(r.color, 8u);
  EXPECT_EQ(r.distance, 80);
  LONG points = 0;
  EXPECT_EQ(f.borders->get_DistanceFromLeft(&points), S_OK);
  EXPECT_EQ(points, 4);
  VARIANT_BOOL visible = -1;
  EXPECT_EQ(f.side(-2)->get_Visible(&visible), S_OK);
  EXPECT_EQ(visible, VARIANT_FALSE);

  ParaBorderRecord thirty{20, 1, 8, 30};
  storeRecord(f.paragraphs, 0, para::kBorderBottom, thirty);
  storeRecord(f.paragraphs, 1, para::kBorderBottom, thirty);
  EXPECT_EQ(f.borders->get_DistanceFromBottom(&points), S_OK);
  EXPECT_EQ(points, 1);
  // Keeping the existing line, only the distance changes.
  EXPECT_EQ(f.borders->put_DistanceFromBottom(1638), S_OK);
  r = recordOf(f.paragraphs, 1, para::kBorderBottom);
  EXPECT_EQ(r.width, 20);
  EXPECT_EQ(r.style, 1);
  EXPECT_EQ(r.distance, 32760);
  EXPECT_EQ(f.borders->get_DistanceFromTop(&points), S_OK);
  EXPECT_EQ(points, 0);
}

TEST(BordersCollection, DistancesThatDoNotFitAreRefused) {
  ParaBorders f;
  for (LONG points : {-1, 1639, 4000, 100000}) {
    EXPECT_EQ(f.borders->put_DistanceFromRight(points), kOutOfRange) << points;
    EXPECT_EQ(f.app.raised.back(), 1002);
  }
  EXPECT_EQ(f.paragraphs.read(0, para::kBorderRight), 0u);
  f.paragraphs.failApply = true;
  EXPECT_EQ(f.borders->put_DistanceFromRight(3), E_ACCESSDENIED);
}

// The collection and its items reached by name through the type library.
TEST(BordersCollection, ThroughDispatch) {
  ParaBorders f;
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"DistanceFromLeft")};
  DISPID id = 0;
  ASSERT_EQ(f.borders->GetIDsOfNames(IID_NULL, names, 1, 0x409, &id), S_OK);
  EXPECT_EQ(id, 0x14);
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  index.lVal = 1;
  DISPPARAMS args{&index, nullptr, 1, 0};
  platform::Variant item;
  ASSERT_EQ(f.borders->Invoke(DISPID_VALUE, IID_NULL, 0x409, DISPATCH_METHOD, &args, item.get(), nullptr, nullptr),
            S_OK);
  ASSERT_EQ(item->vt, VT_DISPATCH);
  EXPECT_EQ(item->pdispVal, static_cast<IDispatch*>(f.side(-1)));

  VARIANT visible;
  VariantInit(&visible);
  visible.vt = VT_BOOL;
  visible.boolVal = VARIANT_TRUE;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&visible, &named, 1, 1};
  ASSERT_EQ(item->pdispVal->Invoke(DISPID_VALUE, IID_NULL, 0x409, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr,
                                   nullptr),
            S_OK);
  EXPECT_EQ(recordOf(f.paragraphs, 0, para::kBorderTop).style, 1);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  platform::Variant inside;
  ASSERT_EQ(item->pdispVal->Invoke(2, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &none, inside.get(), nullptr, nullptr),
            S_OK);
  EXPECT_EQ(inside->iVal, VARIANT_FALSE);
}

}  // namespace
}  // namespace vyn
