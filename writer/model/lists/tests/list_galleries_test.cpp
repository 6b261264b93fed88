#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/qgdi.h"
#include "platform/gdi/gdi.h"
#include "writer/common/attr_sets.h"
#include "writer/list_levels.h"
#include "writer/model/formatting/tab_stop_list.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/model/formatting/units.h"
#include "writer/model/lists/level_builder.h"
#include "writer/model/lists/list_level_codes.h"
#include "writer/model/lists/list_previews.h"

namespace vyn {
namespace {

using testing::Ref;
using testing::StubDispatch;
using testing::TestApplication;
using testing::TestFontTable;

std::u16string text(BSTR value) { return value ? std::u16string(value, SysStringLen(value)) : u"<null>"; }

LONG measure(QAttrBag* bag, DWORD id) {
  DWORD inherited = 0;
  return measureAmount(static_cast<DWORD>(AttrBagGetInherited(bag, id, &inherited)));
}

class GalleriesTest : public ::testing::Test {
 protected:
  GalleriesTest() {
    app.fonts = &fonts;
    EXPECT_EQ(CreateApiListGalleries(&parent, &app, &galleries.p), S_OK);
  }
  ListTemplates* templatesOf(LONG type) {
    Ref<ListGallery> gallery;
    EXPECT_EQ(galleries->Item(type, &gallery.p), S_OK);
    ListTemplates* templates = nullptr;
    EXPECT_EQ(gallery->get_ListTemplates(&templates), S_OK);
    return templates;
  }
  ListTemplate* templateOf(LONG type, LONG index) {
    Ref<ListTemplates> templates;
    templates.p = templatesOf(type);
    ListTemplate* t = nullptr;
    templates->Item(index, &t);
    return t;
  }
  const ListLevelRecord* levelOf(ListTemplate* t, LONG index, ListLevel** keep) {
    Ref<ListLevels> levels;
    t->get_ListLevels(&levels.p);
    levels->Item(index, keep);
    return ListLevelRecordOf(*keep);
  }
  LONG countOf(LONG type) {
    Ref<ListTemplates> templates;
    templates.p = templatesOf(type);
    LONG n = -1;
    templates->get_Count(&n);
    return n;
  }
  // A one-level template over a copy of record.
  ListTemplate* single(const ListLevelRecord& record) {
    ListLevelArray array{1, &record};
    ListTemplate* t = nullptr;
    EXPECT_EQ(CreateApiListTemplate(&parent, &app, nullptr, &array, &t), S_OK);
    return t;
  }

  TestFontTable fonts;
  TestApplication app;
  StubDispatch parent;
  Ref<ListGalleries> galleries;
};

TEST_F(GalleriesTest, FourGalleriesWithSevenBuiltInsEach) {
  LONG count = 0;
  ASSERT_EQ(galleries->get_Count(&count), S_OK);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(countOf(1), 7);
  EXPECT_EQ(countOf(2), 7);
  EXPECT_EQ(countOf(3), 7);
  EXPECT_EQ(countOf(4), 0);
  ListGallery* none = nullptr;
  EXPECT_EQ(galleries->Item(0, &none), E_INVALIDARG);
  EXPECT_EQ(galleries->Item(5, &none), E_INVALIDARG);
  Ref<ListGallery> gallery;
  ASSERT_EQ(galleries->Item(1, &gallery.p), S_OK);
  LONG creator = 0;
  gallery->get_Creator(&creator);
  EXPECT_EQ(creator, 0x0056594E);
}

TEST_F(GalleriesTest, ModifiedStaysTrueAfterReset) {
  Ref<ListGallery> gallery;
  ASSERT_EQ(galleries->Item(2, &gallery.p), S_OK);
  VARIANT_BOOL modified = VARIANT_FALSE;
  ASSERT_EQ(gallery->get_Modified(1, &modified), S_OK);
  EXPECT_EQ(modified, VARIANT_TRUE);
  ASSERT_EQ(gallery->Reset(1), S_OK);
  ASSERT_EQ(gallery->get_Modified(1, &modified), S_OK);
  EXPECT_EQ(modified, VARIANT_TRUE);
  // A replaced template reads unmodified until reset.
  Ref<ListTemplates> current;
  gallery->get_ListTemplates(&current.p);
  Ref<ListTemplate> other;
  other.p = templateOf(2, 3);
  ASSERT_EQ(ListTemplatesReplaceAt(current.p, 1, other.p), S_OK);
  gallery->get_Modified(2, &modified);
  EXPECT_EQ(modified, VARIANT_FALSE);
  ASSERT_EQ(gallery->Reset(2), S_OK);
  gallery->get_Modified(2, &modified);
  EXPECT_EQ(modified, VARIANT_TRUE);
  EXPECT_EQ(gallery->get_Modified(0, &modified), E_INVALIDARG);
  EXPECT_EQ(gallery->Reset(9), E_INVALIDARG);
  EXPECT_EQ(gallery->Reset(8), E_INVALIDARG);  // beyond the seven built-ins: the collection's answer
}

TEST_F(GalleriesTest, BulletTemplates) {
  const char16_t texts[] = {0x6C, 0x6E, 0x75, 0x76, 0xD8, 0xFC, 0xB2};
  LONG wingdings = bulletFontIndex(&app);
  ASSERT_GE(wingdings, 0);
  for (LONG i = 1; i <= 7; ++i) {
    SCOPED_TRACE(i);
    Ref<ListTemplate> t;
    t.p = templateOf(1, i);
    Ref<ListLevel> keep;
    const ListLevelRecord* r = levelOf(t.p, 1, &keep.p);
    EXPECT_EQ(text(r->text), std::u16string(1, texts[i - 1]));
    EXPECT_EQ(numberStyleCodeOf(*r), 23u);
    EXPECT_EQ(measure(r->paraBag, para::kLeftIndent), 420);
    EXPECT_EQ(measure(r->paraBag, para::kFirstIndent), -420);
    FLOAT tab = 0;
    EXPECT_EQ(keep->get_TabPosition(&tab), S_OK);
    EXPECT_FLOAT_EQ(tab, 21.0f);
    DWORD inherited = 0;
    EXPECT_EQ(AttrBagGetInherited(r->charBag, chr::kFontAscii, &inherited), static_cast<DWORD>(wingdings));
    EXPECT_EQ(r->styleWord & 0xFFFF, 3u);
    EXPECT_EQ(r->startAt, 1);
  }
}

TEST_F(GalleriesTest, NumberAndOutlineTemplates) {
  struct Case {
    LONG type, t, level;  // t: 1-based position in the gallery
    const char16_t* format;
    DWORD style;
    LONG left, first;
  };
  const Case cases[] = {
      {2, 1, 1, u"%1\u3001", 37, 0, 420},
      {2, 7, 1, u"%1.", 4, 425, -425},
      {3, 6, 3, u"%1.%2.%3.", 0, 1508, -708},
      {3, 2, 4, u"%4 ", 28, 0, 402},
      {3, 7, 9, u"%1.%2.%3.%4.%5.%6.%7.%8.%9.", 0, 1583, -1583},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t * 10 + c.level);
    Ref<ListTemplate> t;
    t.p = templateOf(c.type, c.t);
    Ref<ListLevel> keep;
    const ListLevelRecord* r = levelOf(t.p, c.level, &keep.p);
    BSTR format = nullptr;
    keep->get_NumberFormat(&format);
    EXPECT_EQ(text(format), c.format);
    SysFreeString(format);
    EXPECT_EQ(numberStyleCodeOf(*r), c.style);
    EXPECT_EQ(measure(r->paraBag, para::kLeftIndent), c.left);
    EXPECT_EQ(measure(r->paraBag, para::kFirstIndent), c.first);
  }
  // Outline template 4 (1-based 5), level 3: codes 1 . 2 . 3 . at 1, 3, 5.
  Ref<ListTemplate> t;
  t.p = templateOf(3, 5);
  Ref<ListLevel> keep;
  const ListLevelRecord* r = levelOf(t.p, 3, &keep.p);
  EXPECT_EQ(text(r->text), (std::u16string{1, u'.', 2, u'.', 3, u'.'}));
  EXPECT_EQ(r->placeholders[0], 1);
  EXPECT_EQ(r->placeholders[1], 3);
  EXPECT_EQ(r->placeholders[2], 5);
  // Templates 0 and 6 link their levels to the heading styles.
  for (LONG index : {1L, 7L}) {
    Ref<ListTemplate> linked;
    linked.p = templateOf(3, index);
    for (LONG level = 1; level <= 9; ++level) {
      Ref<ListLevel> item;
      const ListLevelRecord* record = levelOf(linked.p, level, &item.p);
      EXPECT_EQ(text(record->linkedStyle), u"\u6807\u9898 " + std::u16string(1, static_cast<char16_t>(u'0' + level)));
    }
  }
  Ref<ListTemplate> plain;
  plain.p = templateOf(3, 2);
  Ref<ListLevel> item;
  EXPECT_EQ(levelOf(plain.p, 1, &item.p)->linkedStyle, nullptr);
}

TEST_F(GalleriesTest, BulletHistory) {
  Ref<IBulletHistory> history;
  ASSERT_EQ(galleries->QueryInterface(IID_IBulletHistory, reinterpret_cast<void**>(&history.p)), S_OK);
  LONG count = 0;
  history->GetCount(&count);
  ASSERT_EQ(count, 6);
  Ref<ListLevel> second;
  ASSERT_EQ(history->GetItem(2, &second.p), S_OK);
  Ref<ListLevel> clone;
  ASSERT_EQ(history->Clone(second.p, &clone.p), S_OK);
  ASSERT_NE(clone.p, second.p);
  EXPECT_EQ(history->Insert(2, clone.p), S_OK);
  history->GetCount(&count);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(history->Insert(1, clone.p), S_OK);
  history->GetCount(&count);
  EXPECT_EQ(count, 7);
  Ref<IBulletHistory> fresh;
  Ref<ListGalleries> other;
  ASSERT_EQ(CreateApiListGalleries(&parent, &app, &other.p), S_OK);
  other->QueryInterface(IID_IBulletHistory, reinterpret_cast<void**>(&fresh.p));
  EXPECT_EQ(fresh->Insert(9, clone.p), S_OK);
  fresh->GetCount(&count);
  EXPECT_EQ(count, 9);
  Ref<ListLevel> empty, ninth;
  fresh->GetItem(7, &empty.p);
  fresh->GetItem(9, &ninth.p);
  EXPECT_EQ(empty.p, nullptr);
  EXPECT_EQ(ninth.p, clone.p);
  EXPECT_EQ(fresh->Insert(0, clone.p), S_FALSE);
  EXPECT_EQ(fresh->Insert(1, nullptr), S_FALSE);
}

TEST_F(GalleriesTest, PlacementFindsOrAddsTheTemplate) {
  Ref<ListTemplate> third;
  third.p = templateOf(1, 3);
  Ref<ListLevel> keep;
  const ListLevelRecord* record = levelOf(third.p, 1, &keep.p);
  Ref<ListTemplate> equal;
  equal.p = single(*record);
  LONG gallery = 0, position = 0;
  ASSERT_EQ(PlaceTemplateInGallery(galleries.p, vynListBullet, equal.p, &gallery, &position), S_OK);
  EXPECT_EQ(gallery, 1);
  EXPECT_EQ(position, 3);

  // Seven templates found nowhere fill the custom gallery; an eighth drops
  // the oldest.
  std::vector<Ref<ListTemplate>> own(8);
  for (int i = 0; i < 8; ++i) {
    LevelBuffer buffer;
    ParseNumberText(&buffer.records[0], (u"%1-" + std::u16string(1, static_cast<char16_t>(u'a' + i))).c_str());
    own[i].p = single(buffer.records[0]);
    ASSERT_EQ(PlaceTemplateInGallery(galleries.p, vynListSimpleNumbering, own[i].p, &gallery, &position), S_OK);
    EXPECT_EQ(gallery, 4);
    EXPECT_EQ(position, 1);
  }
  EXPECT_EQ(countOf(4), 7);
  Ref<ListTemplate> first;
  first.p = templateOf(4, 1);
  EXPECT_EQ(first.p, own[7].p);
  // Placing it again finds it.
  ASSERT_EQ(PlaceTemplateInGallery(galleries.p, vynListSimpleNumbering, own[7].p, &gallery, &position), S_OK);
  EXPECT_EQ(countOf(4), 7);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(PlaceTemplateInGallery(galleries.p, 2, nullptr, &gallery, &position), E_FAIL);
}

TEST_F(GalleriesTest, TemplatesBeyondTheSeventhAreNotMatched) {
  Ref<ListTemplates> numbers;
  numbers.p = templatesOf(2);
  Ref<ListTemplate> extra;
  LevelBuffer buffer;
  ParseNumberText(&buffer.records[0], u"[%1]");
  extra.p = single(buffer.records[0]);
  ASSERT_EQ(ListTemplatesAppend(numbers.p, extra.p), S_OK);
  Ref<ListTemplate> equal;
  equal.p = single(buffer.records[0]);
  Ref<ListLevels> levels;
  equal->get_ListLevels(&levels.p);
  Ref<ListGallery> gallery;
  galleries->Item(2, &gallery.p);
  LONG position = 0;
  EXPECT_EQ(FindTemplateInGallery(levels.p, gallery.p, &position), S_FALSE);
  EXPECT_EQ(position, -1);
}

TEST_F(GalleriesTest, CloneAndPreviewText) {
  Ref<IListDialogCustom> dialog;
  ASSERT_EQ(galleries->QueryInterface(IID_IListDialogCustom, reinterpret_cast<void**>(&dialog.p)), S_OK);
  Ref<ListTemplate> outline;
  outline.p = templateOf(3, 5);
  Ref<ListTemplate> clone;
  ASSERT_EQ(dialog->CloneListTemplate(outline.p, &clone.p), S_OK);
  Ref<ListLevels> a, b;
  outline->get_ListLevels(&a.p);
  clone->get_ListLevels(&b.p);
  EXPECT_NE(a.p, b.p);
  EXPECT_TRUE(LevelSetsEqual(a.p, b.p));
  BSTR preview = nullptr;
  ASSERT_EQ(dialog->GetPreviewNumberText(a.p, 2, &preview), S_OK);
  EXPECT_EQ(text(preview), u"1.1.1.");
  SysFreeString(preview);
  ListTemplate* none = nullptr;
  EXPECT_EQ(dialog->CloneListTemplate(nullptr, &none), E_INVALIDARG);
  LONG type = 0, position = 0, level = 0;
  ASSERT_EQ(dialog->FindGalleryForSelection(&parent, &type, &position, &level), S_OK);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(level, 1);
}

// A memory device over a white bitmap.
class WhiteBox {
 public:
  WhiteBox(int width, int height) : m_width(width), m_height(height) {
    m_hdc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    m_bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    m_old = SelectObject(m_hdc, m_bitmap);
    PaintDevice* device = nullptr;
    QGpCreatePaintDevice(m_hdc, &device);
    QGpGraphics* graphics = nullptr;
    QGpCreateFromDevice(device, &graphics);
    QGpBrush* white = nullptr;
    QGpCreateSolidFill(0xFFFFFFFF, &white);
    QGpFillRectangleI(graphics, white, 0, 0, width, height);
    QGpDeleteBrush(white);
    QGpDeleteGraphics(graphics);
    device->Release();
  }
  ~WhiteBox() {
    SelectObject(m_hdc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_hdc);
  }
  HDC hdc() const { return m_hdc; }
  // Pixels of the colour (0xRRGGBB after masking) inside a rectangle.
  int count(DWORD colour, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += (GetPixel(m_hdc, x, y) & 0xFFFFFF) == colour;
    return n;
  }
  int dark(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += (GetPixel(m_hdc, x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }
  int width() const { return m_width; }
  int height() const { return m_height; }

 private:
  HDC m_hdc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  int m_width, m_height;
};

TEST_F(GalleriesTest, SingleLevelPreviewNumbersThreeItemsFromTheStart) {
  struct Case {
    const char16_t* format;
    DWORD style;
    LONG start;
    std::vector<std::u16string> texts;
  };
  const Case cases[] = {
      {u"%1.", 0, 1, {u"1.", u"2.", u"3."}},
      {u"(%1)", 2, 4, {u"(iv)", u"(v)", u"(vi)"}},
      {u"%1)", 4, 25, {u"y)", u"z)", u"aa)"}},
  };
  for (const Case& c : cases) {
    LevelBuffer buffer;
    buffer.records[0].startAt = c.start;
    setNumberStyleCode(&buffer.records[0], c.style);
    ParseNumberText(&buffer.records[0], c.format);
    Ref<ListTemplate> t;
    t.p = single(buffer.records[0]);
    Ref<ListLevels> levels;
    t->get_ListLevels(&levels.p);
    EXPECT_EQ(SingleLevelPreviewTexts(levels.p), c.texts);
  }
  EXPECT_TRUE(SingleLevelPreviewTexts(nullptr).empty());
}

TEST_F(GalleriesTest, PreviewsDraw) {
  Ref<IListDialogCustom> dialog;
  galleries->QueryInterface(IID_IListDialogCustom, reinterpret_cast<void**>(&dialog.p));
  {
    // Single level: grey context bars, then three items with black bars.
    WhiteBox box(160, 150);
    Ref<ListTemplate> numbers;
    numbers.p = templateOf(2, 3);
    Ref<ListLevels> levels;
    numbers->get_ListLevels(&levels.p);
    RECT rect{0, 0, 160, 150};
    EXPECT_TRUE(SUCCEEDED(dialog->DrawTemplatePreview(levels.p, 1, box.hdc(), &rect)));
    EXPECT_GT(box.count(0x808080, 19, 10, 150, 12), 100);  // first grey bar at y0 + 6
    EXPECT_GT(box.count(0x000000, 30, 32, 140, 34), 80);   // first item's bar
    EXPECT_EQ(box.dark(0, 0, 160, 2), 0);                  // clipped frame stays white
  }
  {
    WhiteBox box(160, 150);
    Ref<ListTemplate> outline;
    outline.p = templateOf(3, 5);
    Ref<ListLevels> levels;
    outline->get_ListLevels(&levels.p);
    RECT rect{0, 0, 160, 150};
    EXPECT_TRUE(SUCCEEDED(dialog->DrawTemplatePreview(levels.p, 2, box.hdc(), &rect)));
    EXPECT_GT(box.count(0x808080, 0, 0, 160, 150), 50);
    EXPECT_GT(box.count(0x000000, 100, 0, 150, 150), 50);
  }
  {
    WhiteBox box(120, 100);
    RECT rect{0, 0, 120, 100};
    EXPECT_TRUE(SUCCEEDED(dialog->DrawTemplatePreview(nullptr, 1, box.hdc(), &rect)));
    EXPECT_GT(box.dark(30, 20, 90, 80), 20);  // the centred word
    EXPECT_EQ(box.dark(0, 0, 120, 10), 0);
  }
}

}  // namespace
}  // namespace vyn
