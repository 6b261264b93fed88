#include "shell/dialogs/clip_art_pane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "shell/dialogs/tests/window_fakes.h"
#include "shell/forms/tests/forms_fakes.h"
#include "shell/host/folder_helpers.h"

namespace shell::dialogs {
namespace {

namespace fs = std::filesystem;
using namespace testing;

std::u16string g_clipFolder;

std::u16string text(const fs::path& path) { return platform::fromUtf8(path.string()); }

class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("OFFICE_TEST_TMP");
    root = fs::path(tmp ? tmp : "/tmp") / "clip_art";
    fs::remove_all(root);
    for (const char* sub : {"Animals/Birds/Sea", "Animals/Cats", "Buildings", "Capitals"})
      fs::create_directories(root / sub);
    std::ofstream(root / "Animals" / "cat.wmf") << "x";
    std::ofstream(root / "Animals" / "dog.wmf") << "x";
    std::ofstream(root / "Animals" / "notes.txt") << "x";
    std::ofstream(root / "Capitals" / "TOWER.WMF") << "x";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(FolderTest, TheRootListsItsChildrenOneLevelDeeper) {
  TQShellComboBox combo;
  combo.SetRootDisplayName(u"Clip Art");
  combo.SetRoot(text(root));
  ASSERT_EQ(combo.Items().size(), 4u);
  EXPECT_EQ(combo.Items()[0].Caption, u"Clip Art");
  EXPECT_EQ(combo.Items()[0].Level, 0);
  EXPECT_EQ(combo.Items()[1].Caption, u"Animals");
  EXPECT_EQ(combo.Items()[1].Level, 1);
  EXPECT_EQ(combo.Items()[3].Caption, u"Capitals");
  EXPECT_EQ(combo.GetPath(), text(root) + u"/");
  EXPECT_THROW(combo.SetRoot(u"/no/such/folder"), EInvalidPath);
  EXPECT_EQ(combo.Root(), text(root));  // the previous root stays
  try {
    combo.SetPath(u"/no/such/folder");
    FAIL();
  } catch (const EInvalidPath& error) {
    EXPECT_STREQ(error.what(), "Error setting path: \"/no/such/folder\"");
  }
}

TEST_F(FolderTest, PickingADeepFolderInsertsTheChainUnderItsParents) {
  TQShellComboBox combo;
  int changes = 0;
  combo.OnChange = [&] { ++changes; };
  combo.SetRoot(text(root));
  combo.SetPath(text(root / "Animals" / "Birds" / "Sea"));
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(combo.Items().size(), 6u);
  EXPECT_EQ(combo.Items()[1].Caption, u"Animals");
  EXPECT_EQ(combo.Items()[2].Caption, u"Birds");
  EXPECT_EQ(combo.Items()[2].Level, 2);
  EXPECT_EQ(combo.Items()[3].Caption, u"Sea");
  EXPECT_EQ(combo.Items()[3].Level, 3);
  EXPECT_EQ(combo.Items()[4].Caption, u"Buildings");
  EXPECT_EQ(combo.ItemIndex(), 3);
  EXPECT_EQ(combo.GetPath(), text(root / "Animals" / "Birds" / "Sea") + u"/");
  combo.SelectFolder(u"/elsewhere/");
  EXPECT_EQ(combo.GetPath(), u"");
  EXPECT_EQ(RootFolderPath(u"rfMyComputer"), u"/");
  EXPECT_EQ(RootFolderPath(u"C:"), u"");
}

class ClipArtTest : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    g_clipFolder = text(root);
    OfficeModuleFunctions module;
    module.GetDirInfo = [](int kind, int, int, WCHAR* buffer, int size) -> HRESULT {
      if (kind != 17 || g_clipFolder.empty() || static_cast<int>(g_clipFolder.size()) >= size) return E_FAIL;
      std::copy(g_clipFolder.begin(), g_clipFolder.end(), buffer);
      buffer[g_clipFolder.size()] = 0;
      return S_OK;
    };
    setOfficeModuleFunctions(module);
    SetClipArtApplication([this]() -> IUnknown* { return &application; });
    pane = static_cast<TClipArtTp*>(TClipArtTp::newInstance());
    pane->Construct();
    pane->AddRef();  // the reference a creator takes
    shapes.log = shape.log = &log;
    shapes.shape = &shape;
    range.shapes = &shapes;
    selection.range = &range;
    window.selection = &selection;
  }
  void TearDown() override {
    pane->Release();
    forms_fakes::pumpMessages();
    SetClipArtApplication(nullptr);
    setOfficeModuleFunctions(OfficeModuleFunctions());
    FolderTest::TearDown();
  }
  TClipArtTp* pane = nullptr;
  std::vector<std::string> log;
  FakeShape shape;
  FakeShapes shapes;
  FakeSlideRange range;
  FakeSelection selection;
  FakeWindow window;
  FakeApplication application;
};

TEST_F(ClipArtTest, ShowingChoosesTheFirstCategoryAndListsItsClips) {
  INT id = 0;
  pane->GetId(&id);
  EXPECT_EQ(id, kClipArtPaneId);
  pane->PaneShowing();
  EXPECT_EQ(pane->CurrentFolder(), text(root / "Animals") + u"/");
  // In the order the folder lists them.
  std::vector<std::u16string> clips = pane->Clips();
  std::sort(clips.begin(), clips.end());
  EXPECT_EQ(clips, (std::vector<std::u16string>{u"cat.wmf", u"dog.wmf"}));
  EXPECT_EQ(pane->vgdClipArts.Groups()[0].ItemCount, 2);
}

TEST_F(ClipArtTest, AFolderWhoseOnlyClipIsInCapitalsListsNothing) {
  pane->PaneShowing();
  pane->ShellComboBox.SetPath(text(root / "Capitals"));
  EXPECT_EQ(pane->CurrentFolder(), text(root / "Capitals") + u"/");
  EXPECT_TRUE(pane->Clips().empty());
  EXPECT_EQ(pane->vgdClipArts.Groups()[0].ItemCount, 0);
}

TEST_F(ClipArtTest, AMissingDirectoryHidesThePanels) {
  g_clipFolder.clear();
  pane->PaneShowing();
  EXPECT_FALSE(pane->pn1.Visible);
  EXPECT_FALSE(pane->pn2.Visible);
}

TEST_F(ClipArtTest, ADoubleClickInsertsIntoTheActiveWindowOnly) {
  pane->PaneShowing();
  pane->ItemDoubleClicked(0);  // no active window
  EXPECT_TRUE(log.empty());
  application.window = &window;
  pane->ItemDoubleClicked(1);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "AddPicture " + platform::toUtf8(pane->CurrentFolder() + pane->Clips()[1]) + " 0 -1 0");
  EXPECT_EQ(log[1], "Select -1");
  EXPECT_EQ(shape.refs, 1u);
  EXPECT_EQ(window.refs, 1u);
}

TEST_F(ClipArtTest, TheLayoutFollowsTheDock) {
  pane->LayOut(true);
  EXPECT_EQ(pane->pn1.Align, TPanelLayout::alLeft);
  EXPECT_EQ(pane->pn1.Width, 200);
  EXPECT_EQ(pane->pn1.MaxWidth, 200);
  EXPECT_EQ(pane->MinHeight(), 140);
  pane->LayOut(false);
  EXPECT_EQ(pane->pn1.Align, TPanelLayout::alTop);
  EXPECT_EQ(pane->pn1.MaxWidth, 0);
  EXPECT_EQ(pane->MinHeight(), 365);
}

}  // namespace
}  // namespace shell::dialogs
