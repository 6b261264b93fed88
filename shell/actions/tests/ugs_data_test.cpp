#include "shell/actions/ugs_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/com_ptr.h"
#include "platform/user/message_box.h"
#include "shell/actions/action.h"
#include "shell/actions/action_error.h"
#include "shell/app/application.h"
#include "shell/app/shell_application.h"

namespace qmx {
namespace {

namespace fs = std::filesystem;

// A temporary "ugs" folder with a picture list, an image map and pictures.
class UgsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("OFFICE_TEST_TMP");
    m_dir = fs::path(base ? base : fs::temp_directory_path().string()) /
            ("ugs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) / "ugs";
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(m_dir / name, std::ios::binary) << text; }
  // A 32-bit bottom-up picture whose pixel (x, y) holds 0xFF000000 | y << 12 | x.
  void writePicture(const std::string& name, int width, int height) {
    std::string bytes(54 + width * height * 4, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    bytes[28] = 32;
    for (int row = 0; row < height; ++row) {
      const int y = height - 1 - row;
      for (int x = 0; x < width; ++x) put32(54 + (row * width + x) * 4, 0xFF000000u | (y << 12) | x);
    }
    write(name, bytes);
  }
  TUGSDataStorage storage() {
    std::u16string folder;
    for (char c : m_dir.string() + "/") folder += static_cast<char16_t>(c);
    return TUGSDataStorage(folder, [this](const std::u16string& text) { m_messages.push_back(text); });
  }

  fs::path m_dir;
  std::vector<std::u16string> m_messages;
};

TEST_F(UgsDataTest, CellsComeFromRowsOfTen) {
  write("vyn.ugs", "Tools, 16, 16, 0\n");
  write("vyn.ugm", "FileSave Tools 23\nFileOpen Tools 0\n");
  writePicture("Tools.bmp", 160, 48);
  TUGSDataStorage data = storage();
  EXPECT_EQ(data.GetImageIndex(u"vyn", u"filesave"), 0);
  EXPECT_EQ(data.GetImageIndex(u"vyn", u"FileOpen"), 1);
  EXPECT_EQ(data.ImageCount(u"vyn", 16, 16), 2);
  TUGSImage image;
  ASSERT_TRUE(data.GetImage(u"vyn", 0, 16, 16, image));
  EXPECT_EQ(image.pixels[0], 0xFF000000u | (32 << 12) | 48);
  EXPECT_EQ(image.pixels[15 * 16 + 15], 0xFF000000u | (47 << 12) | 63);
  EXPECT_FALSE(data.GetImage(u"vyn", 2, 16, 16, image));
}

TEST_F(UgsDataTest, DuplicatesUnlistedPicturesAndSizes) {
  write("vyn.ugs", "Small, 16, 16, 0\nSmall, 16, 16, 0\nLarge 32 32 0\n");
  write("vyn.ugm", "Cut Small 1\nGone Missing 4\nCopy Small 2\nCut Large 0\nCUT Small 5\n");
  TUGSDataStorage data = storage();
  EXPECT_EQ(data.GetImageIndex(u"vyn", u"Gone"), -1);
  EXPECT_EQ(data.GetImageIndex(u"vyn", u"Copy"), 1);  // the unlisted picture took no index
  EXPECT_EQ(data.GetImageIndex(u"vyn", u"Cut"), 0);    // the first table answers
  EXPECT_EQ(data.ImageCount(u"vyn", 32, 32), 1);
  EXPECT_EQ(data.TableCount(), 2);
  EXPECT_EQ(m_messages, (std::vector<std::u16string>{u"'Small' might be duplicated.", u"'CUT' might be duplicated."}));
  // A picture without its file is blank.
  TUGSImage image;
  ASSERT_TRUE(data.GetImage(u"vyn", 0, 32, 32, image));
  EXPECT_EQ(image.pixels[0], 0u);
}

TEST_F(UgsDataTest, DuplicatesGoToTheMessageBoxByDefault) {
  write("vyn.ugs", "P 16 16 0\nP 16 16 0\n");
  std::vector<std::pair<std::u16string, UINT>> shown;
  Actions().MessageBox = [&](const std::u16string& text, const std::u16string& caption, UINT flags) {
    EXPECT_EQ(caption, u"");  // the application's title
    shown.emplace_back(text, flags);
    return 1;
  };
  std::u16string folder;
  for (char c : m_dir.string() + "/") folder += static_cast<char16_t>(c);
  TUGSDataStorage data(folder, nullptr);
  EXPECT_EQ(data.GetImageIndex(u"vyn", u"A"), -1);
  Actions().MessageBox = nullptr;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, u"'P' might be duplicated.");
  EXPECT_EQ(shown[0].second, MB_ICONINFORMATION);
}

TEST_F(UgsDataTest, FirstProjectWins) {
  write("vyn.ugs", "P 16 16 0\n");
  write("vyn.ugm", "A P 0\n");
  write("other.ugs", "P 16 16 0\n");
  write("other.ugm", "B P 0\n");
  TUGSDataStorage data = storage();
  EXPECT_EQ(data.GetImageIndex(u"vyn", u"A"), 0);
  EXPECT_EQ(data.GetImageIndex(u"other", u"B"), -1);
  EXPECT_EQ(data.GetImageIndex(u"other", u"A"), 0);
}

TEST_F(UgsDataTest, DamagedLinesStopLoading) {
  struct Case {
    std::string list;
    std::string map;
  };
  const Case cases[] = {{"P 16 16\n", ""}, {"P 16 x 0\n", ""}, {"P 16 16 0\n", "A P\n"}, {"P 16 16 0\n", "A P one\n"}};
  for (const Case& c : cases) {
    write("vyn.ugs", c.list);
    write("vyn.ugm", c.map);
    TUGSDataStorage data = storage();
    EXPECT_THROW(data.GetImageIndex(u"vyn", u"A"), EActionError) << c.list << c.map;
    auto shared = std::make_shared<TUGSDataStorage>(storage());
    auto* manager = new TImageManager(shared);
    INT index = 5;
    EXPECT_EQ(manager->GetImageIndex(u"vyn", u"A", &index), E_UNEXPECTED);
    EXPECT_EQ(index, -1);
    manager->Release();
  }
}

TEST_F(UgsDataTest, MissingFilesLeaveEverythingEmpty) {
  TUGSDataStorage data = storage();
  EXPECT_EQ(data.GetImageIndex(u"vyn", u"A"), -1);
  EXPECT_EQ(data.ImageCount(u"vyn", 16, 16), 0);
}

TEST_F(UgsDataTest, ShellApplicationHandsOutTheManager) {
  write("zyd.ugs", "P 16 16 0\n");
  write("zyd.ugm", "FileNew P 0\nFileOpen P 1\n");
  shell::Application application;
  shell::TShellApplication* shellApp = shell::TShellApplication::Create(application, nullptr);
  platform::ComPtr<IImageManager> manager;
  EXPECT_EQ(shellApp->QueryInterface(IID_IImageManager, manager.putVoid()), E_NOINTERFACE);
  auto* images = new TImageManager(std::make_shared<TUGSDataStorage>(storage()));
  shellApp->setImageManager(images);
  images->Release();
  ASSERT_EQ(shellApp->QueryInterface(IID_IImageManager, manager.putVoid()), S_OK);
  INT index = -1;
  EXPECT_EQ(manager->GetImageIndex(u"zyd", u"fileopen", &index), S_OK);
  EXPECT_EQ(index, 1);
  manager.reset();
  EXPECT_EQ(shellApp->Release(), 0u);
}

TEST(ReadBitmap32, RefusesDamagedData) {
  std::vector<uint8_t> bytes(54, 0);
  TUGSImage image;
  EXPECT_FALSE(ReadBitmap32(bytes, image));
  bytes[0] = 'B';
  bytes[1] = 'M';
  bytes[10] = 54;
  bytes[14] = 40;
  bytes[18] = 4;
  bytes[22] = 4;
  bytes[28] = 32;
  EXPECT_FALSE(ReadBitmap32(bytes, image));  // pixels missing
  bytes.resize(54 + 64);
  EXPECT_TRUE(ReadBitmap32(bytes, image));
  bytes[28] = 24;
  EXPECT_FALSE(ReadBitmap32(bytes, image));
}

}  // namespace
}  // namespace qmx
