#include "shell/actions/cursor_pictures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/user/input.h"
#include "shell/actions/component.h"
#include "shell/actions/name_tables.h"

namespace qmx {
namespace {

namespace fs = std::filesystem;

fs::path testFolder(const std::string& name) {
  const char* base = std::getenv("OFFICE_TEST_TMP");
  fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / ("cursors_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

uint32_t pixelAt(const TCursorPicture& picture, LONG x, LONG y) {
  return picture.pixels[static_cast<size_t>(y * picture.width + x)];
}

TEST(CursorPictures, EveryCursorHasItsOwnPicture) {
  std::set<std::pair<std::vector<uint32_t>, std::pair<LONG, LONG>>> seen;
  for (const CustomCursor& cursor : CustomCursors()) {
    SCOPED_TRACE(cursor.resource);
    TCursorPicture picture;
    ASSERT_TRUE(DrawCustomCursor(cursor.resource, picture));
    ASSERT_EQ(picture.width, kCursorPictureSize);
    ASSERT_EQ(picture.height, kCursorPictureSize);
    ASSERT_EQ(picture.pixels.size(), 32u * 32u);
    ASSERT_GE(picture.hotSpot.x, 0);
    ASSERT_LT(picture.hotSpot.x, 32);
    ASSERT_GE(picture.hotSpot.y, 0);
    ASSERT_LT(picture.hotSpot.y, 32);
    int black = 0;
    for (uint32_t p : picture.pixels) {
      EXPECT_TRUE(p == 0 || p == 0xFF000000 || p == 0xFFFFFFFF) << std::hex << p;
      black += p == 0xFF000000;
    }
    EXPECT_GT(black, 20);
    // The hot spot is on the drawing (or in the clear middle of a cross-hair,
    // whose arms then pass right beside it).
    bool near = false;
    for (LONG dy = -3; dy <= 3; ++dy)
      for (LONG dx = -3; dx <= 3; ++dx) {
        const LONG x = picture.hotSpot.x + dx, y = picture.hotSpot.y + dy;
        if (x >= 0 && y >= 0 && x < 32 && y < 32 && pixelAt(picture, x, y) != 0) near = true;
      }
    EXPECT_TRUE(near);
    EXPECT_TRUE(seen.insert({picture.pixels, {picture.hotSpot.x, picture.hotSpot.y}}).second) << "same as another";
  }
  EXPECT_EQ(seen.size(), 82u);
  TCursorPicture none;
  EXPECT_FALSE(DrawCustomCursor("CURSOR_Unknown", none));
}

TEST(CursorPictures, PointerTipIsTheHotSpot) {
  struct Case {
    const char* name;
    LONG x, y;
  };
  const Case cases[] = {{"CURSOR_CopyObject", 1, 1},          {"CURSOR_RightHeaderSelectText", 30, 1},
                        {"CURSOR_SelectTableCol", 15, 28},    {"CURSOR_SelectTableRow", 28, 15},
                        {"CURSOR_TableDrawLine", 2, 29},      {"CURSOR_SelectCell", 15, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCursorPicture picture;
    ASSERT_TRUE(DrawCustomCursor(c.name, picture));
    EXPECT_EQ(picture.hotSpot.x, c.x);
    EXPECT_EQ(picture.hotSpot.y, c.y);
    EXPECT_NE(pixelAt(picture, c.x, c.y), 0u);
  }
}

TEST(CursorPictures, PngKeepsPixelsAndHotSpot) {
  for (const char* name : {"CURSOR_PressObject", "CURSOR_TableEraser", "CURSOR_MoveVerticalReferLine"}) {
    SCOPED_TRACE(name);
    TCursorPicture drawn;
    ASSERT_TRUE(DrawCustomCursor(name, drawn));
    const std::vector<uint8_t> png = EncodeCursorPng(drawn);
    ASSERT_GT(png.size(), 40u);
    TCursorPicture read;
    ASSERT_TRUE(DecodeCursorPng(png, read));
    EXPECT_EQ(read.width, drawn.width);
    EXPECT_EQ(read.height, drawn.height);
    EXPECT_EQ(read.hotSpot.x, drawn.hotSpot.x);
    EXPECT_EQ(read.hotSpot.y, drawn.hotSpot.y);
    EXPECT_EQ(read.pixels, drawn.pixels);
  }
}

TEST(CursorPictures, DamagedPngIsRefused) {
  TCursorPicture drawn;
  ASSERT_TRUE(DrawCustomCursor("CURSOR_FillCell", drawn));
  const std::vector<uint8_t> png = EncodeCursorPng(drawn);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases{{"empty", {}},
                          {"signature only", {png.begin(), png.begin() + 8}},
                          {"cut in the pixels", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
                          {"not a picture", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0}}};
  // A header claiming 300 pixels across, with its checksum made right.
  std::vector<uint8_t> huge = png;
  huge[16] = 0;
  huge[17] = 0;
  huge[18] = 0x01;
  huge[19] = 0x2C;
  const uLong crc = crc32(0, &huge[12], 17);
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  cases.push_back({"huge", huge});
  std::vector<uint8_t> badCrc = png;
  badCrc[20] ^= 1;  // height changed, checksum not
  cases.push_back({"bad header checksum", badCrc});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCursorPicture picture;
    EXPECT_FALSE(DecodeCursorPng(c.bytes, picture));
  }
}

TEST(CursorPictures, HotSpotTextIsCheckedAndClamped) {
  TCursorPicture drawn;
  ASSERT_TRUE(DrawCustomCursor("CURSOR_FillCell", drawn));
  struct Case {
    LONG x, y;
    LONG expectX, expectY;
  };
  const Case cases[] = {{3, 4, 3, 4}, {31, 31, 31, 31}, {40, 7, 31, 7}, {7, 900, 7, 31}};
  for (const Case& c : cases) {
    drawn.hotSpot = POINT{c.x, c.y};
    TCursorPicture read;
    ASSERT_TRUE(DecodeCursorPng(EncodeCursorPng(drawn), read));
    EXPECT_EQ(read.hotSpot.x, c.expectX);
    EXPECT_EQ(read.hotSpot.y, c.expectY);
  }
  // Without the chunk (a PNG from another program) the hot spot is 0, 0; a
  // chunk whose length runs past the file is not read.
  drawn.hotSpot = POINT{5, 6};
  std::vector<uint8_t> png = EncodeCursorPng(drawn);
  std::vector<uint8_t> plain = png;
  const size_t chunk = 33;  // the hot spot follows the header
  const size_t length = size_t(plain[chunk]) << 24 | size_t(plain[chunk + 1]) << 16 | size_t(plain[chunk + 2]) << 8 |
                        plain[chunk + 3];
  plain.erase(plain.begin() + chunk, plain.begin() + static_cast<long>(chunk + 12 + length));
  TCursorPicture read;
  ASSERT_TRUE(DecodeCursorPng(plain, read));
  EXPECT_EQ(read.hotSpot.x, 0);
  EXPECT_EQ(read.hotSpot.y, 0);
  // Hot-spot texts that are not two small numbers count as no hot spot.
  for (const std::string text : {"7", "a,b", "-1,3", "123456,1", "4,", ",4", "4,5,6"}) {
    SCOPED_TRACE(text);
    std::vector<uint8_t> body{'t', 'E', 'X', 't', 'H', 'o', 't', 'S', 'p', 'o', 't', 0};
    body.insert(body.end(), text.begin(), text.end());
    const uint32_t bodyLength = static_cast<uint32_t>(body.size() - 4);
    std::vector<uint8_t> extra;
    for (int i = 0; i < 4; ++i) extra.push_back(static_cast<uint8_t>(bodyLength >> (24 - 8 * i)));
    extra.insert(extra.end(), body.begin(), body.end());
    const uLong crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
    for (int i = 0; i < 4; ++i) extra.push_back(static_cast<uint8_t>(crc >> (24 - 8 * i)));
    std::vector<uint8_t> odd = plain;
    odd.insert(odd.begin() + static_cast<long>(chunk), extra.begin(), extra.end());
    TCursorPicture oddRead;
    ASSERT_TRUE(DecodeCursorPng(odd, oddRead));
    EXPECT_EQ(oddRead.hotSpot.x, 0);
    EXPECT_EQ(oddRead.hotSpot.y, 0);
  }
}

class CursorRegistration : public ::testing::Test {
 protected:
  void TearDown() override {
    UnregisterCustomCursors();
    Screen() = TScreen{};
  }
};

TEST_F(CursorRegistration, RegistersEveryFileAndShares69With21) {
  const fs::path dir = testFolder("register");
  ASSERT_EQ(WriteCustomCursorFiles(dir.string() + "/"), 82);
  RegisterCustomCursors(dir.string() + "/");
  const std::map<int, HCURSOR>& table = Screen().Cursors;
  ASSERT_EQ(table.size(), 83u);
  EXPECT_EQ(table.at(69), table.at(-21));
  std::set<HCURSOR> distinct;
  for (const CustomCursor& cursor : CustomCursors()) {
    SCOPED_TRACE(cursor.resource);
    HCURSOR handle = table.at(cursor.number);
    ASSERT_NE(handle, nullptr);
    distinct.insert(handle);
    platform::CursorShape shape;
    ASSERT_TRUE(platform::describeCursor(handle, &shape));
    TCursorPicture drawn;
    ASSERT_TRUE(DrawCustomCursor(cursor.resource, drawn));
    EXPECT_EQ(shape.hotSpot.x, drawn.hotSpot.x);
    EXPECT_EQ(shape.hotSpot.y, drawn.hotSpot.y);
    ASSERT_EQ(shape.width, 32);
    EXPECT_TRUE(std::equal(drawn.pixels.begin(), drawn.pixels.end(), shape.pixels));
  }
  EXPECT_EQ(distinct.size(), 82u);
  // Unregistering destroys the cursors and empties the table.
  HCURSOR first = table.at(1);
  UnregisterCustomCursors();
  EXPECT_TRUE(Screen().Cursors.empty());
  EXPECT_FALSE(platform::describeCursor(first, nullptr));
}

TEST_F(CursorRegistration, MissingOrDamagedFilesGiveNoCursor) {
  const fs::path dir = testFolder("damaged");
  ASSERT_EQ(WriteCustomCursorFiles(dir.string() + "/"), 82);
  fs::remove(dir / "CURSOR_PressObject.png");
  writeFile(dir / "CURSOR_MoveObject.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  std::vector<uint8_t> cut = readFile(dir / "CURSOR_SelectObject.png");
  cut.resize(cut.size() - 30);
  writeFile(dir / "CURSOR_SelectObject.png", cut);
  RegisterCustomCursors(dir.string() + "/");
  const std::map<int, HCURSOR>& table = Screen().Cursors;
  EXPECT_EQ(table.at(1), nullptr);
  EXPECT_EQ(table.at(2), nullptr);
  EXPECT_EQ(table.at(3), nullptr);
  EXPECT_NE(table.at(4), nullptr);
}

// The build draws the cursors into the programs' resources, beside the
// executables (the tests run from the same folder).
TEST_F(CursorRegistration, BuildInstallsTheCursors) {
  const std::string folder = CustomCursorFolder();
  EXPECT_EQ(fs::path(folder).parent_path().filename(), "cursors");
  for (const CustomCursor& cursor : CustomCursors()) {
    SCOPED_TRACE(cursor.resource);
    HCURSOR handle = LoadCustomCursorFile(folder, cursor.resource);
    ASSERT_NE(handle, nullptr);
    DestroyCursor(handle);
  }
}

}  // namespace
}  // namespace qmx
