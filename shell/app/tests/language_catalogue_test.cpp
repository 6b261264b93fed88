#include "shell/app/language_catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace shell {
namespace {

std::filesystem::path tempFolder() {
  const char* base = std::getenv("OFFICE_TEST_TMP");
  std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path() / "shell_app_tests";
  folder /= "lng";
  std::filesystem::create_directories(folder);
  return folder;
}

std::string writeFile(const std::string& name, const std::string& text) {
  std::filesystem::path path = tempFolder() / name;
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

TEST(LanguageCatalogue, ParsesVersionStringsAndFormTexts) {
  const std::string text =
      "\xEF\xBB\xBF# catalogue\r\n"
      "version 0x00010002 3\r\n"
      "\n"
      "string 65123 \xE5\x88\x9D\xE5\xA7\x8B\r\n"
      "string 7 a\\tb\\nc\\\\d\\x\n"
      "form TfmMain.btnOk.Caption  OK\n";
  CatalogueError error = CatalogueError::BadLine;
  auto catalogue = LanguageCatalogue::parse(text, &error);
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(error, CatalogueError::None);
  EXPECT_EQ(catalogue->versionMS(), 0x00010002u);
  EXPECT_EQ(catalogue->versionLS(), 3u);
  ASSERT_NE(catalogue->string(65123), nullptr);
  EXPECT_EQ(*catalogue->string(65123), "\xE5\x88\x9D\xE5\xA7\x8B");
  EXPECT_EQ(*catalogue->string(7), "a\tb\nc\\d\\x");
  EXPECT_EQ(catalogue->string(8), nullptr);
  ASSERT_NE(catalogue->formText("TfmMain", "btnOk.Caption"), nullptr);
  EXPECT_EQ(*catalogue->formText("TfmMain", "btnOk.Caption"), " OK");
  EXPECT_EQ(catalogue->formText("TfmMain", "btnNo.Caption"), nullptr);
}

TEST(LanguageCatalogue, RejectsDamagedText) {
  struct Case {
    const char* text;
    CatalogueError error;
    size_t line;
  };
  const Case cases[] = {
      {"", CatalogueError::NoVersion, 0},
      {"string 1 a\n", CatalogueError::NoVersion, 1},
      {"version 1\n", CatalogueError::BadLine, 1},
      {"version 1 2 3\n", CatalogueError::BadLine, 1},
      {"version 1 0xZZ\n", CatalogueError::BadLine, 1},
      {"version 1 99999999999\n", CatalogueError::BadLine, 1},
      {"version 1 2\nversion 1 2\n", CatalogueError::DuplicateVersion, 2},
      {"version 1 2\nstring x a\n", CatalogueError::BadLine, 2},
      {"version 1 2\nform NoDot a\n", CatalogueError::BadLine, 2},
      {"version 1 2\nform .x a\n", CatalogueError::BadLine, 2},
      {"version 1 2\nwhat 1\n", CatalogueError::BadLine, 2},
  };
  for (const Case& c : cases) {
    CatalogueError error = CatalogueError::None;
    size_t line = 99;
    EXPECT_FALSE(LanguageCatalogue::parse(c.text, &error, &line)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
  }
}

TEST(LanguageCatalogue, PathBesideTheProgram) {
  struct Case {
    const char* folder;
    const char* executable;
    const char* expected;
  };
  const Case cases[] = {
      {"/opt/qz/bin", "/opt/qz/bin/zyd", "/opt/qz/bin/zyd.lng"},
      {"/opt/qz/bin/", "/usr/bin/vyn.exe", "/opt/qz/bin/vyn.lng"},
      {"c:\\qz\\bin\\", "c:\\qz\\bin\\nyx.exe", "c:/qz/bin/nyx.lng"},
      {"a/b//", "x/my.prog.bin", "a/b/my.prog.lng"},
      {"", "zyd", "zyd.lng"},
  };
  for (const Case& c : cases) EXPECT_EQ(languageCataloguePath(c.folder, c.executable), c.expected) << c.folder;
}

TEST(LanguageCatalogue, VersionCheckAndNoLanguageSwitch) {
  const std::string good = writeFile("good.lng", "version 0x10002 0x30004\nstring 65123 x\n");
  const std::string lowDiffers = writeFile("low.lng", "version 0x10002 0x30005\n");
  const std::string highDiffers = writeFile("high.lng", "version 0x10003 0x30004\n");
  const std::string damaged = writeFile("damaged.lng", "garbage\n");
  const std::string missing = (tempFolder() / "missing.lng").string();
  struct Case {
    std::string path;
    const char* noLanguage;
    LanguageOutcome outcome;
  };
  const Case cases[] = {
      {good, nullptr, LanguageOutcome::Loaded},       {good, "1", LanguageOutcome::Loaded},
      {lowDiffers, nullptr, LanguageOutcome::Fatal},  {lowDiffers, "1", LanguageOutcome::BuiltIn},
      {highDiffers, "", LanguageOutcome::Fatal},      {damaged, nullptr, LanguageOutcome::Fatal},
      {missing, nullptr, LanguageOutcome::Fatal},     {missing, "yes", LanguageOutcome::BuiltIn},
  };
  for (const Case& c : cases) {
    LanguageLoadResult result = loadLanguage(c.path, "/opt/qz/bin/zyd", 0x10002, 0x30004, c.noLanguage);
    EXPECT_EQ(result.outcome, c.outcome) << c.path;
    EXPECT_EQ(result.catalogue.has_value(), c.outcome == LanguageOutcome::Loaded) << c.path;
    if (c.outcome == LanguageOutcome::Fatal) {
      EXPECT_EQ(result.fatalText,
                "Cannot find language resource file " + c.path + ". Module \"/opt/qz/bin/zyd\" cannot be loaded.");
    } else {
      EXPECT_TRUE(result.fatalText.empty());
    }
  }
}

}  // namespace
}  // namespace shell
