#include "graphics/fonts/font_scanner.h"

#include <gtest/gtest.h>

#include <fstream>

#include "graphics/fonts/tests/font_test_support.h"
#include "graphics/fonts/tests/sfnt_builder.h"
#include "platform/base/codepage.h"

using fonttest::freshFolder;
using qfreetype::FontScanner;

namespace {

std::u16string nameOf(const FontFamilyEntry& f) { return f.name; }

// Scans the files, each written from its bytes, with a scanner of its own.
struct Scan {
  explicit Scan(const std::vector<std::vector<uint8_t>>& files) : folder(freshFolder()), scanner(u"") {
    for (size_t i = 0; i < files.size(); ++i) {
      const std::string path = folder + "/f" + std::to_string(i) + ".ttf";
      sfnt::write(path, files[i]);
      scanner.ReadFontFileInfo(platform::fromUtf8(path));
    }
  }
  std::vector<std::u16string> families() const {
    std::vector<std::u16string> out;
    for (const auto& f : scanner.families()) out.push_back(nameOf(f));
    return out;
  }
  std::string folder;
  FontScanner scanner;
};

sfnt::NameRecord record(uint16_t language, const std::u16string& text, uint16_t nameId = 1) {
  return {3, 1, language, nameId, sfnt::utf16be(text)};
}

sfnt::Face faceWith(std::vector<sfnt::NameRecord> names) {
  sfnt::Face f;
  f.names = std::move(names);
  return f;
}

}  // namespace

TEST(FontScannerTest, CollectionOfTwoFacesGivesTwoFamiliesOneFile) {
  Scan scan({sfnt::collection({sfnt::namedFace(u"First"), sfnt::namedFace(u"Second")})});
  EXPECT_EQ(scan.families(), (std::vector<std::u16string>{u"First", u"Second"}));
  ASSERT_EQ(scan.scanner.faces().size(), 2u);
  EXPECT_EQ(scan.scanner.files().size(), 1u);
  for (DWORD i = 0; i < 2; ++i) {
    EXPECT_EQ(+scan.scanner.faces()[i].faceIndex, i);
    EXPECT_EQ(+scan.scanner.faces()[i].familyIndex, i);
    EXPECT_EQ(+scan.scanner.faces()[i].fileIndex, 0u);
  }
}

TEST(FontScannerTest, ChoosesTheFamilyNameRecord) {
  struct Case {
    std::vector<sfnt::NameRecord> names;
    std::u16string expected;
  };
  sfnt::NameRecord big5{3, 4, 0x0404, 1, {0xB7, 0x73, 0xB2, 0xD3, 0xA9, 0xFA, 0xC5, 0xE9}};
  big5.language = 0x0409;  // chosen as the English record, decoded by its encoding
  sfnt::NameRecord gb{3, 3, 0x0804, 1, {0xCB, 0xCE, 0xCC, 0xE5}};
  sfnt::NameRecord damagedChinese = record(0x0804, u"坏");
  damagedChinese.pointOutside = true;
  sfnt::NameRecord mac{1, 0, 0, 1, {'M', 'a', 'c'}};
  const Case cases[] = {
      {{record(0x0409, u"English"), record(0x0804, u"中文"), record(0x0411, u"日本")}, u"中文"},
      {{record(0x0409, u"US"), record(0x0809, u"UK")}, u"UK"},
      {{record(0x0809, u"UK"), record(0x0409, u"US")}, u"US"},
      {{record(0x0409, u"Only"), record(0x0409, u"Subfamily", 2)}, u"Only"},
      {{record(0x0411, u"日本")}, u""},
      {{big5}, u"新細明體"},
      {{gb}, u"宋体"},
      {{mac}, u""},
      // A damaged Chinese record leaves the sound English one to name the face.
      {{record(0x0409, u"Sound"), damagedChinese}, u"Sound"},
  };
  for (const Case& c : cases) {
    Scan scan({sfnt::font(faceWith(c.names))});
    if (c.expected.empty()) {
      EXPECT_TRUE(scan.families().empty());
    } else {
      EXPECT_EQ(scan.families(), std::vector<std::u16string>{c.expected});
    }
  }
}

TEST(FontScannerTest, NamesCompareIgnoringCaseAndBlanks) {
  Scan scan({sfnt::font(sfnt::namedFace(u" Arial ")), sfnt::font(sfnt::namedFace(u"arial"))});
  EXPECT_EQ(scan.families(), std::vector<std::u16string>{u"Arial"});
  EXPECT_EQ(scan.scanner.faces().size(), 2u);
  EXPECT_EQ(scan.scanner.files().size(), 2u);
}

TEST(FontScannerTest, FacesWithoutOs2EndTheFile) {
  sfnt::Face noOs2 = sfnt::namedFace(u"NoOs2");
  noOs2.os2 = false;
  sfnt::Face noName = sfnt::namedFace(u"NoName");
  noName.nameTable = false;
  Scan plain({sfnt::font(noOs2), sfnt::font(noName)});
  EXPECT_TRUE(plain.families().empty());

  Scan ttc({sfnt::collection({sfnt::namedFace(u"One"), noOs2, sfnt::namedFace(u"Three")})});
  EXPECT_EQ(ttc.families(), std::vector<std::u16string>{u"One"});
}

TEST(FontScannerTest, StyleAndRepresentative) {
  auto styled = [](const std::u16string& name, uint16_t fsSelection, bool outlines = true) {
    sfnt::Face f = sfnt::namedFace(name);
    f.fsSelection = fsSelection;
    f.outlines = outlines;
    return sfnt::font(f);
  };
  Scan scan({styled(u"Bitmap", 0x21, false), styled(u"BR", 0x20), styled(u"BR", 0x40), styled(u"BI", 0x20),
             styled(u"BI", 0x01), styled(u"BI", 0x21)});
  const auto& faces = scan.scanner.faces();
  ASSERT_EQ(faces.size(), 6u);
  const DWORD styles[] = {0, 1, 0, 1, 2, 3};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(+faces[i].style, styles[i]) << i;
  EXPECT_EQ(scan.scanner.families()[1].representative, 2);  // the regular face
  EXPECT_EQ(scan.scanner.families()[2].representative, 3);  // no regular: the first, bold
}

TEST(FontScannerTest, TableFlagsAndOs2Copy) {
  sfnt::Face f = sfnt::namedFace(u"Flags", {{'A', 0, 0, 500, 700, 600}, {'V', 0, 0, 500, 700, 600}});
  f.vhea = true;
  f.kerning = {{1, 2, -80}};
  f.winAscent = 859;
  f.codePage1 = 0x00040000;
  Scan scan({sfnt::font(f)});
  ASSERT_EQ(scan.scanner.faces().size(), 1u);
  const FontFaceInfo& info = scan.scanner.faces()[0];
  EXPECT_EQ(+info.tableFlags, FONT_TABLE_VHEA | FONT_TABLE_KERN);
  EXPECT_EQ(+info.os2.usWinAscent, 859);
  EXPECT_EQ(+info.os2.ulCodePageRange1, 0x00040000u);
  EXPECT_EQ(+info.os2.panose[0], 2);
  EXPECT_EQ(+info.os2.yStrikeoutPosition, 250);
  EXPECT_EQ(+info.os2.vendor[0], 0);

  sfnt::Face v0 = sfnt::namedFace(u"Version0");
  v0.os2Version = 0;
  Scan old({sfnt::font(v0)});
  ASSERT_EQ(old.scanner.faces().size(), 1u);
  EXPECT_EQ(+old.scanner.faces()[0].os2.ulCodePageRange1, 0u);
  EXPECT_EQ(+old.scanner.faces()[0].os2.usWinDescent, 200);
}

TEST(FontScannerTest, DamagedFilesAddWhatWasReadBefore) {
  std::vector<uint8_t> hugeCount = sfnt::collection({sfnt::namedFace(u"Kept"), sfnt::namedFace(u"Also")});
  hugeCount[8] = 0x7F, hugeCount[9] = hugeCount[10] = hugeCount[11] = 0xFF;
  std::vector<uint8_t> pastEnd = sfnt::collection({sfnt::namedFace(u"Good"), sfnt::namedFace(u"Lost")});
  pastEnd[16] = 0x7F;  // the second face's offset lies far past the end
  std::vector<uint8_t> truncated = sfnt::font(sfnt::namedFace(u"Cut"));
  truncated.resize(truncated.size() / 2);
  std::vector<uint8_t> tableOutside = sfnt::font(sfnt::namedFace(u"Outside"));
  // numTables claims more records than the file holds.
  tableOutside[4] = 0x7F;
  Scan scan({hugeCount, pastEnd, truncated, tableOutside, {}, {'t', 't', 'c', 'f'}});
  const auto families = scan.families();
  EXPECT_EQ(families, (std::vector<std::u16string>{u"Kept", u"Also", u"Good"}));
}

TEST(FontScannerTest, LongNamesAndPaths) {
  const std::u16string longName(300, u'n');
  Scan scan({sfnt::font(sfnt::namedFace(longName))});
  ASSERT_EQ(scan.families().size(), 1u);
  EXPECT_EQ(scan.families()[0], longName.substr(0, 255));
  FontScanner s(u"");
  FontFaceInfo info{};
  s.AddFace(u"Name", std::u16string(260, u'p'), info);
  s.AddFace(u"   ", u"/x.ttf", info);
  EXPECT_TRUE(s.families().empty());
}
