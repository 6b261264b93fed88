#include <gtest/gtest.h>

#include <cstring>

#include "writer/model/pages/tests/pages_fixture.h"
#include "writer/model/pages/text_columns.h"

namespace vyn::testing {
namespace {

// Columns of a Letter section: total 8640 twips.
class TextColumnsTest : public PagesFixture {
 protected:
  void SetUp() override {
    setup = makeSetup();
    IDispatch* made = nullptr;
    ASSERT_EQ(setup->get_TextColumns(&made), S_OK);
    made->QueryInterface(IID_TextColumns, reinterpret_cast<void**>(columns.put()));
    made->Release();
  }
  TextColumnsRecord record() {
    TextColumnsRecord r;
    EXPECT_TRUE(TextColumnsRecord::read(reinterpret_cast<const void*>(sections.read(0, kSectColumns)), &r));
    return r;
  }
  platform::ComPtr<TextColumn> column(LONG index) {
    platform::ComPtr<TextColumn> c;
    EXPECT_EQ(columns->Item(index, c.put()), S_OK);
    return c;
  }
  void setUneven(int count, const SHORT* widths, const SHORT* spacings) {
    TextColumnsRecord r;
    r.count = static_cast<BYTE>(count);
    for (int j = 0; j < count; ++j) r.width[j] = widths[j];
    for (int j = 0; j + 1 < count; ++j) r.spacing[j] = spacings[j];
    void* buffer = r.write();
    sections.set(0, kSectColumns, reinterpret_cast<AttrValue>(buffer));
    QCountedBufferRelease(buffer);
  }
  platform::ComPtr<PageSetup> setup;
  platform::ComPtr<TextColumns> columns;
};

TEST_F(TextColumnsTest, CountWithoutRecordAndSetCount) {
  LONG count = 0;
  EXPECT_EQ(columns->get_Count(&count), S_FALSE);
  EXPECT_EQ(count, VYN_UNDEFINED);
  struct Case {
    LONG requested, stored;
  } cases[] = {{2, 2}, {0, 1}, {60, 45}, {3, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(columns->SetCount(c.requested), S_OK);
    EXPECT_EQ(columns->get_Count(&count), S_OK);
    EXPECT_EQ(count, c.stored);
  }
  size_t before = undoCount();
  EXPECT_EQ(columns->SetCount(3), S_OK);
  EXPECT_EQ(undoCount(), before);
  LONG even = 0;
  float spacing = 0;
  EXPECT_EQ(columns->get_EvenlySpaced(&even), S_OK);
  EXPECT_EQ(columns->get_Spacing(&spacing), S_OK);
  EXPECT_EQ(even, -1);
  EXPECT_FLOAT_EQ(spacing, 21.25f);
}

TEST_F(TextColumnsTest, EvenWidthsAndTurningThemUneven) {
  columns->SetCount(3);
  float width = 0;
  EXPECT_EQ(columns->get_Width(&width), S_OK);
  EXPECT_NEAR(width, 129.83, 0.01);
  for (LONG i = 1; i <= 3; ++i) {
    EXPECT_EQ(column(i)->get_Width(&width), S_OK);
    EXPECT_FLOAT_EQ(width, 129.8f);
  }
  EXPECT_EQ(columns->put_EvenlySpaced(0), S_OK);
  TextColumnsRecord r = record();
  EXPECT_EQ(r.evenlySpaced, 0);
  EXPECT_EQ(r.width[0], 2596);
  EXPECT_EQ(r.width[1], 2596);
  EXPECT_EQ(r.width[2], 2598);
  EXPECT_EQ(r.spacing[0], 425);
  EXPECT_EQ(r.spacing[1], 425);
  EXPECT_EQ(columns->get_Width(&width), S_OK);
  EXPECT_EQ(width, static_cast<float>(VYN_UNDEFINED));
}

TEST_F(TextColumnsTest, CollectionWidthAndSpacing) {
  columns->SetCount(3);
  EXPECT_EQ(columns->put_Width(200), kRaised3000);
  EXPECT_EQ(record().spacing[0], 425);
  EXPECT_EQ(columns->put_Width(100), S_OK);
  EXPECT_EQ(record().spacing[0], 1320);
  EXPECT_EQ(columns->put_Spacing(-1), kRaised3000);
  EXPECT_EQ(columns->put_Spacing(30), S_OK);
  EXPECT_EQ(record().spacing[0], 600);
}

TEST_F(TextColumnsTest, AddUnevenColumn) {
  VARIANT width, spacing;
  VariantInit(&width);
  VariantInit(&spacing);
  width.vt = VT_R4;
  width.fltVal = 100;
  spacing.vt = VT_I4;
  spacing.lVal = 10;
  platform::ComPtr<TextColumn> added;
  EXPECT_EQ(columns->Add(width, spacing, VARIANT_FALSE, added.put()), S_OK);
  TextColumnsRecord r = record();
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.width[0], 6440);
  EXPECT_EQ(r.width[1], 2000);
  EXPECT_EQ(r.spacing[0], 200);
  float value = 0;
  EXPECT_EQ(added->get_Width(&value), S_OK);
  EXPECT_FLOAT_EQ(value, 100);
  EXPECT_EQ(document.undoNames().front(), u"VBA-TextColumns.Add");
}

TEST_F(TextColumnsTest, FullRecordRefusesAdd) {
  columns->SetCount(45);
  VARIANT missing;
  VariantInit(&missing);
  size_t before = undoCount();
  platform::ComPtr<TextColumn> added;
  EXPECT_EQ(columns->Add(missing, missing, VARIANT_TRUE, added.put()), kRaised1002);
  EXPECT_EQ(added.get(), nullptr);
  EXPECT_EQ(record().count, 45);
  EXPECT_EQ(undoCount(), before);
}

TEST_F(TextColumnsTest, SingleColumnChecks) {
  const SHORT widths[] = {2000, 2000, 2000};
  const SHORT spacings[] = {300, 300};
  setUneven(3, widths, spacings);
  float value = 0;
  EXPECT_EQ(column(3)->get_SpaceAfter(&value), kRaised3003);
  EXPECT_EQ(column(0)->get_SpaceAfter(&value), E_FAIL);
  EXPECT_EQ(column(2)->get_SpaceAfter(&value), S_OK);
  EXPECT_FLOAT_EQ(value, 15);
  EXPECT_EQ(column(3)->put_SpaceAfter(10), kRaised3003);
  // 2000 + 300 + 2000 + 300 + w <= 8640.
  EXPECT_EQ(column(3)->put_Width(202), S_OK);
  EXPECT_EQ(record().width[2], 4040);
  EXPECT_EQ(column(3)->put_Width(203), kRaised3002);
  EXPECT_EQ(column(1)->put_SpaceAfter(100), kRaised3002);
  EXPECT_EQ(record().width[2], 4040);
  EXPECT_EQ(record().spacing[0], 300);

  // Indices outside 1 to count touch nothing.
  for (LONG index : {0L, 4L, 46L, -3L, 100000L}) {
    auto c = column(index);
    EXPECT_EQ(c->put_Width(10), E_FAIL) << index;
    EXPECT_EQ(c->put_SpaceAfter(10), E_FAIL) << index;
    EXPECT_EQ(c->get_Width(&value), E_FAIL) << index;
  }
  TextColumnsRecord r = record();
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.width[3], 0);
  EXPECT_EQ(r.spacing[2], 0);
}

TEST(TextColumnsRecordLayout, FieldsAtTheirOffsets) {
  TextColumnsRecord r;
  r.count = 2;
  r.evenlySpaced = 0xFF;
  r.spacing[0] = 425;
  r.spacing[43] = -2;
  r.width[0] = 0x1234;
  r.width[44] = 7;
  r.lineBetween = 1;
  r.imported = 1;
  void* buffer = r.write();
  ASSERT_NE(buffer, nullptr);
  ASSERT_EQ(QCountedBufferSize(buffer), 188u);
  const BYTE* p = static_cast<const BYTE*>(buffer);
  const BYTE expected[][2] = {{0, 2}, {1, 0xFF}, {2, 0xA9}, {3, 0x01}, {88, 0xFE}, {89, 0xFF},
                              {90, 0x34}, {91, 0x12}, {178, 7}, {180, 1}, {184, 1}};
  for (const auto& e : expected) EXPECT_EQ(p[e[0]], e[1]) << int(e[0]);
  TextColumnsRecord back;
  ASSERT_TRUE(TextColumnsRecord::read(buffer, &back));
  EXPECT_EQ(back.width[44], 7);
  EXPECT_EQ(back.spacing[43], -2);
  // A damaged count is clamped; a short buffer is no record.
  BYTE* writable = static_cast<BYTE*>(buffer);
  writable[0] = 200;
  ASSERT_TRUE(TextColumnsRecord::read(buffer, &back));
  EXPECT_EQ(back.count, 45);
  QCountedBufferRelease(buffer);
  void* shortBuffer = QCountedBufferAlloc(100);
  EXPECT_FALSE(TextColumnsRecord::read(shortBuffer, &back));
  QCountedBufferRelease(shortBuffer);
}

}  // namespace
}  // namespace vyn::testing
