#include <gtest/gtest.h>

#include "writer/core/lists/tests/lists_host.h"
#include "writer/list_levels.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/model/lists/list_level_codes.h"

namespace vyn {
namespace {

using liststest::Levels;
using liststest::ListHost;
using testing::Ref;
using testing::StubDispatch;
using testing::TestApplication;

// A record owning a copy of source, freed with the object.
struct OwnedRecord {
  ListLevelRecord r{};
  OwnedRecord() = default;
  explicit OwnedRecord(const ListLevelRecord& source) { EXPECT_EQ(VynCopyListLevelRecord(&r, &source), S_OK); }
  ~OwnedRecord() { VynFreeListLevelRecords(&r, 1); }
};

TEST(LevelRecords, FieldsOutsideTheComparisonDoNotCount) {
  Levels levels(1);
  OwnedRecord base(levels[0]);
  struct Case {
    void (*change)(ListLevelRecord*);
    bool equal;
  };
  const Case cases[] = {
      {[](ListLevelRecord* r) { r->linkValue = 77; }, true},
      {[](ListLevelRecord* r) { r->reserved32 = 5; }, true},
      {[](ListLevelRecord* r) { r->styleWord |= 0xAB00u; }, true},
      {[](ListLevelRecord* r) { r->reserved44 = 1; }, true},
      {[](ListLevelRecord* r) { r->styleWord |= 0x10000u; }, false},
      {[](ListLevelRecord* r) { r->styleWord |= 0x2u; }, false},
      {[](ListLevelRecord* r) { r->startAt = 9; }, false},
      {[](ListLevelRecord* r) { r->placeholders[4] = 1; }, false},
      {[](ListLevelRecord* r) { r->follower = 1; }, false},
      {[](ListLevelRecord* r) { r->alignment = 2; }, false},
  };
  for (const Case& c : cases) {
    OwnedRecord other(levels[0]);
    c.change(&other.r);
    EXPECT_EQ(LevelRecordsEqual(&base.r, &other.r), c.equal ? TRUE : FALSE) << (&c - cases);
  }
  EXPECT_FALSE(LevelRecordsEqual(&base.r, nullptr));
  EXPECT_TRUE(LevelRecordsEqual(&base.r, &base.r));
}

TEST(LevelRecords, MissingBagEqualsAnEmptyOneAndNullTextAnEmptyOne) {
  OwnedRecord bare;
  OwnedRecord empty;
  ASSERT_EQ(AttrBagCreate(GetCharAttrDefs(), &empty.r.charBag), S_OK);
  empty.r.text = SysAllocString(u"");
  EXPECT_TRUE(LevelRecordsEqual(&bare.r, &empty.r));
  OwnedRecord holding;
  ASSERT_EQ(AttrBagCreate(GetCharAttrDefs(), &holding.r.charBag), S_OK);
  ASSERT_EQ(AttrBagSet(holding.r.charBag, chr::kBold, 0), S_OK);
  EXPECT_FALSE(LevelRecordsEqual(&bare.r, &holding.r));
  // Same attributes with the same values in two distinct bags are equal.
  OwnedRecord twin;
  ASSERT_EQ(AttrBagCreate(GetCharAttrDefs(), &twin.r.charBag), S_OK);
  ASSERT_EQ(AttrBagSet(twin.r.charBag, chr::kBold, 0), S_OK);
  EXPECT_TRUE(LevelRecordsEqual(&holding.r, &twin.r));
  ASSERT_EQ(AttrBagSet(twin.r.charBag, chr::kBold, 1), S_OK);
  EXPECT_FALSE(LevelRecordsEqual(&holding.r, &twin.r));
  EXPECT_TRUE(ListTextEqual(nullptr, empty.r.text));
}

TEST(ListTypes, OfListsAndTemplates) {
  StubDispatch image;  // outlives the lists that hold it
  ListHost host;
  TestApplication app;
  StubDispatch parent;
  LONG type = -1;
  auto none = host.create(Levels(0));
  EXPECT_EQ(GetListType(none.get(), &type), S_OK);
  EXPECT_EQ(type, vynListSimpleNumbering);

  Ref<ListLevels> empty;
  EXPECT_EQ(CreateApiListLevels(&parent, &app, 0, nullptr, &empty), S_FALSE);
  EXPECT_EQ(GetTemplateListType(empty.p, &type), S_OK);
  EXPECT_EQ(type, vynListNoNumbering);

  Levels bullet(1);
  setNumberStyleCode(&bullet[0], 23);
  Ref<ListLevels> bulletTemplate;
  ASSERT_EQ(CreateApiListLevels(&parent, &app, 1, bullet.data(), &bulletTemplate), S_OK);
  EXPECT_EQ(GetTemplateListType(bulletTemplate.p, &type), S_OK);
  EXPECT_EQ(type, vynListBullet);

  Levels picture(1);
  picture[0].pictureBullet = &image;
  image.AddRef();
  auto pictureList = host.create(picture);
  Levels numbered(1);
  auto numberedList = host.create(numbered);
  Levels nine(9);
  auto outlineList = host.create(nine);
  Ref<ListLevels> nineTemplate;
  ASSERT_EQ(CreateApiListLevels(&parent, &app, 9, nine.data(), &nineTemplate), S_OK);

  EXPECT_TRUE(CanContinueList(bulletTemplate.p, pictureList.get()));
  EXPECT_FALSE(CanContinueList(bulletTemplate.p, numberedList.get()));
  EXPECT_TRUE(CanContinueList(nineTemplate.p, numberedList.get()));
  EXPECT_TRUE(CanContinueList(nullptr, numberedList.get()));
  EXPECT_FALSE(CanContinueList(nineTemplate.p, nullptr));

  struct Fit {
    LONG gallery;
    IQVynListTemplate* list;
    BOOL fits;
  };
  const Fit fits[] = {{1, pictureList.get(), TRUE},  {1, numberedList.get(), FALSE}, {2, numberedList.get(), TRUE},
                      {3, outlineList.get(), TRUE},  {2, pictureList.get(), FALSE},  {4, numberedList.get(), FALSE},
                      {4, pictureList.get(), FALSE}, {1, nullptr, FALSE}};
  for (const Fit& f : fits) EXPECT_EQ(ListFitsGallery(f.gallery, f.list), f.fits) << f.gallery;

  EXPECT_TRUE(TemplateMatchesList(nineTemplate.p, outlineList.get()));
  EXPECT_FALSE(TemplateMatchesList(nineTemplate.p, numberedList.get()));
  EXPECT_FALSE(TemplateMatchesList(bulletTemplate.p, numberedList.get()));
  EXPECT_TRUE(TemplateMatchesList(nullptr, nullptr));
}

TEST(ListLevelsCollection, ItemsAreOneBased) {
  TestApplication app;
  StubDispatch parent;
  Ref<ListLevels> levels;
  {
    Levels nine(9);
    nine[8].startAt = 42;
    ASSERT_EQ(CreateApiListLevels(&parent, &app, 9, nine.data(), &levels), S_OK);
  }  // the records the collection was made from are gone
  LONG count = 0;
  EXPECT_EQ(levels->get_Count(&count), S_OK);
  EXPECT_EQ(count, 9);
  Ref<ListLevel> last;
  ASSERT_EQ(levels->Item(9, &last), S_OK);
  LONG start = 0, index = 0;
  EXPECT_EQ(last->get_StartAt(&start), S_OK);
  EXPECT_EQ(start, 42);
  EXPECT_EQ(last->get_Index(&index), S_OK);
  EXPECT_EQ(index, 9);
  for (LONG bad : {0L, 10L, -1L}) {
    ListLevel* item = last.p;
    EXPECT_EQ(levels->Item(bad, &item), E_INVALIDARG);
    EXPECT_EQ(item, nullptr);
  }
  ListLevels* failed = levels.p;
  EXPECT_EQ(CreateApiListLevels(&parent, &app, 2, nullptr, &failed), E_INVALIDARG);
  EXPECT_EQ(failed, nullptr);
  EXPECT_EQ(CreateApiListLevels(nullptr, &app, 2, nullptr, &failed), E_INVALIDARG);

  Ref<ListLevels> same;
  Levels nine(9);
  nine[8].startAt = 42;
  ASSERT_EQ(CreateApiListLevels(&parent, &app, 9, nine.data(), &same), S_OK);
  EXPECT_TRUE(LevelSetsEqual(levels.p, same.p));
  ASSERT_EQ(last->put_StartAt(1), S_OK);
  EXPECT_FALSE(LevelSetsEqual(levels.p, same.p));
}

}  // namespace
}  // namespace vyn
