#include "shell/app/splash_form.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace shell {
namespace {

void put32(std::string& bytes, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
}

// A 24-bit bitmap of the given size with an info header of 40 bytes.
std::string bitmap(int32_t width, int32_t height) {
  std::string bytes = "BM";
  put32(bytes, 54);
  put32(bytes, 0);
  put32(bytes, 54);
  put32(bytes, 40);
  put32(bytes, width);
  put32(bytes, height);
  bytes += std::string(28, '\0');
  return bytes;
}

TEST(SplashForm, SizeFromThePictureAndTheStartCursorWhileShown) {
  const char* base = std::getenv("OFFICE_TEST_TMP");
  const std::filesystem::path folder =
      std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "splash";
  std::filesystem::create_directories(folder);
  struct Case {
    std::string content;  // empty: no file
    bool loaded;
    int width, height;
  };
  const Case cases[] = {{bitmap(40, 30), true, 40, 30},
                        {bitmap(40, -30), true, 40, 30},
                        {"not a bitmap at all, but long enough to read", false, 0, 0},
                        {"", false, 0, 0}};
  for (const Case& c : cases) {
    std::filesystem::remove(folder / "zydstartup.bmp");
    if (!c.content.empty()) std::ofstream(folder / "zydstartup.bmp", std::ios::binary) << c.content;
    Application application;
    SplashForm splash(application, folder.string(), "zydstartup.bmp");
    EXPECT_EQ(splash.pictureLoaded(), c.loaded);
    RECT client{};
    GetClientRect(splash.handle(), &client);
    EXPECT_EQ(client.right, c.width);
    EXPECT_EQ(client.bottom, c.height);
    splash.Show();
    EXPECT_TRUE(IsWindowVisible(splash.handle()));
    EXPECT_EQ(application.screenCursor, kCursorAppStart);
    splash.Hide();
    EXPECT_FALSE(IsWindowVisible(splash.handle()));
    EXPECT_EQ(application.screenCursor, kCursorDefault);
  }
}

}  // namespace
}  // namespace shell
