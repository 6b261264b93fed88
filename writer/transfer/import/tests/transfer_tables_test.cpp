#include <gtest/gtest.h>

#include "writer/model/formatting/byte_order.h"
#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/transfer_tables.h"
#include "writer/transfer/import/tests/import_host.h"

namespace importtest {
namespace {

using vynimport::plain;

enum class Set { Character, Paragraph, Section };

// Transfers the attributes into a fresh bag of the set.
struct Transferred {
  Transferred(Set set, const Attrs& attributes, vynimport::ReaderState* state = nullptr) {
    bag = set == Set::Character ? charBag() : set == Set::Paragraph ? paraBag() : sectBag();
    QPlainAttrList* list = makeList(attributes);
    status = set == Set::Character   ? vynimport::TransferCharacter(list, &bag, state)
             : set == Set::Paragraph ? vynimport::TransferParagraph(list, &bag, state)
                                     : vynimport::TransferSection(list, &bag, state);
    list->Release();
  }
  ~Transferred() { bag->Release(); }
  AttrValue operator[](DWORD id) const { return own(bag, id); }
  const BYTE* buffer(DWORD id) const {
    AttrValue v = own(bag, id);
    return v == kAbsent ? nullptr : reinterpret_cast<const BYTE*>(v);
  }
  QAttrBag* bag;
  LONG status;
};

AttrValue word(LONG v) { return static_cast<DWORD>(v); }

TEST(TransferTables, RootTablesHaveTheirRows) {
  EXPECT_EQ(vynimport::CharacterRowCount(), 21u);
  EXPECT_EQ(vynimport::ParagraphRowCount(), 22u);
  EXPECT_EQ(vynimport::SectionRowCount(), 18u);
}

TEST(TransferTables, PlainConvertersAndMaps) {
  struct Case {
    Set set;
    Attrs attributes;
    DWORD target;
    AttrValue expected;
  };
  const Case cases[] = {
      {Set::Character, {num(0x03040097, 150)}, plain(26), 1},
      {Set::Character, {num(0x03040097, -250)}, plain(26), word(-2)},
      {Set::Character, {num(0x0304009B, 2)}, plain(22), word(-1)},
      {Set::Character, {num(0x0304009B, 7)}, plain(22), 0},
      {Set::Character, {num(0x03040090, 2)}, plain(43), 3},
      {Set::Character, {num(0x03040090, 9)}, plain(43), 1},
      {Set::Character, {num(0x03040096, -4)}, plain(30), 0},
      {Set::Character, {num(0x03040092, 0)}, plain(36), 8},
      {Set::Character, {num(0x0304008C, 1)}, plain(13), 1},
      {Set::Character, {group(0x03040084, {})}, plain(15), 1},
      {Set::Character, {group(0x03040084, {num(0x03040085, 0)})}, plain(15), 1},
      {Set::Character, {group(0x03040084, {num(0x03040085, 1)})}, plain(15), 2},
      {Set::Character, {group(0x03040084, {num(0x03FF0014, 43)})}, plain(16), 19},
      {Set::Character, {group(0x03040084, {num(0x03FF0014, 99)})}, plain(16), 0},
      {Set::Character, {group(0x0304008A, {num(0x03FF0014, 1)})}, plain(19), 1},
      {Set::Character, {group(0x0304008A, {num(0x03FF0014, 2)})}, plain(19), kAbsent},
      {Set::Character, {group(0x0901000B, {group(0x09030001, {num(0x09FF0006, 0)})})}, plain(40), 0xFFFFFF},
      {Set::Character, {group(0x0901000B, {group(0x09030001, {num(0x09030006, 19)})})}, plain(39), 48},
      {Set::Character, {group(0x01000047, {num(4, 21)})}, plain(32), 3},
      {Set::Character, {group(0x01000047, {num(4, 21)})}, plain(31), 1},
      {Set::Character, {group(0x01000047, {num(4, 0)})}, plain(31), kAbsent},
      {Set::Character, {group(0x0304009C, {num(0x03FF0045, 2052)})}, plain(50), 2052},
      // A converter that expects a number stores nothing for a text.
      {Set::Character, {str(0x0304008C, u"1")}, plain(13), kAbsent},
      {Set::Paragraph, {group(0x03030045, {})}, plain(9), 801},
      {Set::Paragraph, {group(0x03030045, {num(0x03FF0014, 0), num(0x03FF003D, 240)})}, plain(9), 240 * 8 + 3},
      {Set::Paragraph, {group(0x03030045, {num(0x03FF0014, 1), num(0x03FF003D, 300)})}, plain(9), 300 * 8 + 7},
      {Set::Paragraph, {group(0x03030073, {num(0x03FF003A, 1)})}, plain(10), 0x40000000},
      {Set::Paragraph, {group(0x03030073, {num(0x03FF0030, 240)})}, plain(10), 0x800000F0},
      {Set::Paragraph, {group(0x03030073, {num(0x03FF0039, 150)})}, plain(11), 1},
      {Set::Paragraph, {group(0x03030073, {num(0x03FF003C, 1)})}, plain(39), 1},
      {Set::Paragraph, {group(0x03FF001C, {num(0x03FF0016, 200)})}, plain(8), 2},
      {Set::Paragraph, {group(0x03FF001C, {num(0x03FF0019, 420)})}, plain(25), 0x800001A4},
      {Set::Paragraph, {group(0x03FF001C, {num(0x03FF0019, 420)})}, plain(20), kAbsent},
      {Set::Paragraph, {num(0x03030069, 0)}, plain(14), 0},
      {Set::Paragraph, {num(0x03030060, 0)}, plain(28), 1},
      {Set::Paragraph, {group(0x03030071, {num(0x03FF002A, 2)})}, plain(12), 3},
      {Set::Paragraph, {group(0x03030071, {num(0x0303003D, 9)})}, plain(27), 0},
      {Set::Paragraph, {group(0x0303006C, {num(2, 55)})}, plain(36), 0},
      {Set::Paragraph, {group(0x0303006C, {str(2, u"x")})}, plain(36), 0},
      {Set::Section, {num(0x03020014, 0)}, plain(53), kAbsent},
      {Set::Section, {num(0x03020014, 0), num(0x03020016, 1)}, plain(49), 1},
      {Set::Section, {num(0x03020014, 1)}, plain(53), 2},
      {Set::Section, {num(0x03020013, 1)}, plain(53), 1},
      {Set::Section, {num(0x03020017, 1)}, plain(9), 13},
      {Set::Section, {num(0x00000004, 8)}, plain(8), 2},
      {Set::Section, {group(0x01000040, {num(0x01000041, -3000)})}, plain(15), 3000},
      {Set::Section, {group(0x0100003D, {num(0x0100003E, 0)})}, plain(11), 1},
      {Set::Section, {group(0x03020010, {num(0x03FF000E, 0)})}, plain(18), 1},
      {Set::Section, {group(0x03020024, {num(0x03FF000F, 1)})}, plain(43), 0},
      {Set::Section, {group(0x03020018, {num(0x0302001B, 1)})}, plain(28), 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    Transferred t(c.set, c.attributes);
    EXPECT_EQ(t[c.target], c.expected) << "case " << n;
    ++n;
  }
}

TEST(TransferTables, FontIdsGoThroughTheReadersFontMap) {
  vynimport::ReaderState state;
  state.maps.fonts[12] = 4;
  Transferred known(Set::Character, {group(0x0304007B, {num(0x0304007C, 12), num(0x0304007D, 13)})}, &state);
  EXPECT_EQ(known[plain(8)], 4u);
  EXPECT_EQ(known[plain(9)], kAbsent);
  EXPECT_EQ(known.status, vynimport::kTransferStored);
}

TEST(TransferTables, KnownListReferenceSetsListLevelAndRestart) {
  vynimport::ReaderState state;
  auto* list = reinterpret_cast<IQVynListTemplate*>(0x1000);
  state.maps.lists[5] = list;
  Transferred t(Set::Paragraph, {group(0x0303006C, {num(2, 5), num(0x0303006E, 3), num(0x03FF000F, 1)})}, &state);
  EXPECT_EQ(t[plain(36)], reinterpret_cast<AttrValue>(list));
  EXPECT_EQ(t[plain(37)], 3u);
  EXPECT_EQ(t[plain(38)], word(-2));
  Transferred plainList(Set::Paragraph, {group(0x0303006C, {num(2, 5)})}, &state);
  EXPECT_EQ(plainList[plain(38)], word(-1));
  EXPECT_EQ(plainList[plain(37)], kAbsent);
  AttrBagRemove(t.bag, plain(36));  // the fake list is not a counted object
  AttrBagRemove(plainList.bag, plain(36));
}

TEST(TransferTables, BorderLinesAreRecordsOfFourteenBytes) {
  Transferred t(Set::Paragraph, {group(0x01000046, {group(0x01000049, {num(0x01FF0001, 12), num(4, 3),
                                                                      num(0x0100004C, 0), num(0x0100004E, 0x12345)})})});
  const BYTE* record = t.buffer(53);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(QCountedBufferSize(record), 14u);
  EXPECT_EQ(vyn::readLe32(record), 12u);
  EXPECT_EQ(vyn::readLe32(record + 4), 7u);
  EXPECT_EQ(vyn::readLe32(record + 8), 8u);
  EXPECT_EQ(vyn::readLe16(record + 12), 0x2345u);
}

TEST(TransferTables, TabListsKeepTheirFirstSixtyFourStops) {
  Attrs stops;
  for (LONG i = 0; i < 70; ++i)
    stops.push_back(group(0x0303005B, {num(0x03FF000E, 100 * (i + 1)), num(0x03FF0014, i % 6), str(0x0303005C, i ? u"." : u"")}));
  Transferred t(Set::Paragraph, {group(0x0303005A, stops)});
  const BYTE* record = t.buffer(15);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(QCountedBufferSize(record), 518u);
  EXPECT_EQ(vyn::readLe16(record + 4), 64u);
  EXPECT_EQ(vyn::readLe16(record + 6 + 2 * 63), 6400u);
  EXPECT_EQ(record[134], 0x80);                  // empty leader: present, not set
  EXPECT_EQ(record[134 + 6], 0x40 | 0x80 | 1);  // alignment 1 with a leader
  EXPECT_EQ(vyn::readLe24(record + 134 + 6 + 2), u'.');
  EXPECT_EQ(record[134 + 6 * 5] & 0x3F, 0);      // alignment 5 becomes 0
}

TEST(TransferTables, ColumnListsKeepTheirFirstFortyFourItems) {
  Attrs items{num(0x03020021, 50), num(0x0302001D, 0), num(0x0302001E, 1), num(0x03020099, 1)};
  for (LONG i = 0; i < 50; ++i) items.push_back(group(0x03020022, {num(0x03FF0013, 10 + i), num(0x03020030, 1000 + i)}));
  Transferred t(Set::Section, {group(0x0302001C, items)});
  const BYTE* record = t.buffer(21);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(QCountedBufferSize(record), 188u);
  EXPECT_EQ(record[0], 50);
  EXPECT_EQ(record[1], 0);
  EXPECT_EQ(vyn::readLe16(record + 2), 10u);
  EXPECT_EQ(vyn::readLe16(record + 2 + 2 * 43), 53u);
  EXPECT_EQ(vyn::readLe16(record + 90 + 2 * 43), 1043u);
  EXPECT_EQ(vyn::readLe16(record + 90 + 2 * 44), 0u);
  EXPECT_EQ(vyn::readLe32(record + 180), 1u);
  EXPECT_EQ(vyn::readLe32(record + 184), 1u);
  Transferred defaults(Set::Section, {group(0x0302001C, {})});
  const BYTE* one = defaults.buffer(21);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one[0], 1);
  EXPECT_EQ(one[1], 1);
  EXPECT_EQ(vyn::readLe16(one + 2), 720u);
}

}  // namespace
}  // namespace importtest
