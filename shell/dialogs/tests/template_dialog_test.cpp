#include "shell/dialogs/template_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/storage/tests/property_set_builder.h"
#include "shell/app/application.h"
#include "shell/app/string_list.h"
#include "shell/dialogs/tests/dialog_source_fakes.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell::dialogs {
namespace {

using namespace shell::dialogs::testing;

namespace fs = std::filesystem;
using platform::testing::PropertySetBuilder;

void put16(std::vector<uint8_t>& v, uint16_t x) { PropertySetBuilder::put16(v, x); }
void put32(std::vector<uint8_t>& v, uint32_t x) { PropertySetBuilder::put32(v, x); }

// A metafile that fills its 100 x 100 window with red.
std::vector<uint8_t> redSquareMetafile() {
  std::vector<uint8_t> w;
  put16(w, 1);
  put16(w, 9);
  put16(w, 0x0300);
  put32(w, 40);
  put16(w, 1);
  put32(w, 7);
  put16(w, 0);
  auto record = [&](uint16_t function, std::vector<uint16_t> params) {
    put32(w, static_cast<uint32_t>(3 + params.size()));
    put16(w, function);
    for (uint16_t p : params) put16(w, p);
  };
  record(0x020B, {0, 0});                     // window origin
  record(0x020C, {100, 100});                 // window extent
  record(0x02FC, {0, 0x00FF, 0x0000, 0});     // solid red brush
  record(0x012D, {0});                        // select it
  record(0x041B, {100, 100, 0, 0});           // rectangle
  record(0x0000, {});                         // end
  return w;
}

// Clipboard data of a metafile picture: format 3, mode, extents, reserved.
std::vector<uint8_t> thumbnail(const std::vector<uint8_t>& metafile, uint16_t mode = 8) {
  std::vector<uint8_t> data;
  put16(data, mode);
  put16(data, 100);
  put16(data, 100);
  put16(data, 0);
  data.insert(data.end(), metafile.begin(), metafile.end());
  return data;
}

void writeTemplate(const fs::path& file, const std::vector<uint8_t>* thumb) {
  IStorage* storage = nullptr;
  const std::u16string name = platform::fromUtf8(file.string());
  ASSERT_EQ(StgCreateDocfile(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage), S_OK);
  if (thumb) {
    PropertySetBuilder set;
    set.addString(PIDSI_TITLE, "Sample");
    set.addClipboard(PIDSI_THUMBNAIL, 3, *thumb);
    const std::vector<uint8_t> bytes = set.bytes(FMTID_SummaryInformation);
    IStream* stream = nullptr;
    ASSERT_EQ(storage->CreateStream(u"\005SummaryInformation", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                    0, &stream),
              S_OK);
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    stream->Release();
  }
  storage->Commit(0);
  storage->Release();
}

class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setShellMainThread();
    RegisterTemplatesDialog();
    const char* tmp = std::getenv("OFFICE_TEST_TMP");
    root = fs::path(tmp ? tmp : "/tmp") / "templates_dialog";
    fs::remove_all(root);
    fs::create_directories(root / "Designs" / "Level1" / "Level2");
    const std::vector<uint8_t> good = thumbnail(redSquareMetafile());
    std::vector<uint8_t> damaged = thumbnail(redSquareMetafile());
    damaged[8 + 18 + 10 + 10] = 0xFF;  // the brush record's size runs past the end
    damaged[8 + 18 + 10 + 10 + 1] = 0x7F;
    writeTemplate(root / "Designs" / "Sunrise.pot", &good);
    writeTemplate(root / "Designs" / "Broken.dpt", &damaged);
    writeTemplate(root / "Designs" / "Plain.pot", nullptr);
    std::ofstream(root / "Designs" / "notes.txt") << "not a template";
    std::ofstream(root / "Designs" / "Level1" / "Inner.pot") << std::string(1024, 'x');
    templates.folders = {platform::fromUtf8((root / "Designs").string())};
  }
  void TearDown() override {
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterTemplatesDialog();
    fs::remove_all(root);
  }
  void create() {
    ASSERT_EQ(ShowShellDialog(kTemplatesDialogId, &templates, nullptr, &sink, 0, &dialog), S_OK);
    form = dynamic_cast<TNewTemplateDlg*>(dialog);
    ASSERT_NE(form, nullptr);
  }
  int indexOf(const char16_t* caption) const {
    for (size_t i = 0; i < form->Items().size(); ++i)
      if (form->Items()[i].Caption == caption) return static_cast<int>(i);
    return -1;
  }
  fs::path root;
  FakeTemplates templates;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  TNewTemplateDlg* form = nullptr;
};

TEST(TemplateSizes, FollowTheUnitTable) {
  const struct {
    unsigned long long size;
    const char16_t* text;
  } cases[] = {{0, u"0 Byte"},
               {1023, u"1023 Byte"},
               {1024, u"1.0000 KB"},
               {102399, u"99.9990 KB"},
               {102400, u"100.000 KB"},
               {1024000, u"1000.0000 KB"},
               {1048576, u"1.0000 MB"},
               {104857600, u"100.000 MB"},
               {1073741824, u"1.000000 GB"}};
  for (const auto& c : cases) EXPECT_EQ(FormatFileSize(c.size), c.text) << c.size;
}

TEST_F(TemplatesTest, WithoutAGeneralFolderAGeneralTabComesFirst) {
  create();
  ASSERT_EQ(form->Tabs().size(), 2u);
  EXPECT_EQ(form->Tabs()[0].Text, u"General");
  EXPECT_EQ(form->Tabs()[1].Text, u"Designs");
  ASSERT_EQ(form->Items().size(), 1u);  // the blank entry alone
  EXPECT_EQ(form->Items()[0].Caption, u"Blank Presentation");
  EXPECT_EQ(form->Selected(), 0);
  EXPECT_TRUE(form->btnOK.Enabled);
  form->btnOKClick();
  ASSERT_EQ(templates.chosen.size(), 1u);
  EXPECT_EQ(templates.chosen[0], u"(blank)");
}

TEST_F(TemplatesTest, UpWorksTwiceAfterTwoLevels) {
  create();
  form->CtrlTab();
  EXPECT_EQ(form->ActiveTab(), 1);
  EXPECT_FALSE(form->sbnUpPath.Enabled);
  EXPECT_EQ(indexOf(u"notes.txt"), -1);
  ASSERT_GE(indexOf(u"Level1"), 0);
  EXPECT_EQ(form->Items()[0].Caption, u"Level1");  // folders first
  form->OpenItem(indexOf(u"Level1"));
  EXPECT_EQ(form->Items().size(), 2u);
  EXPECT_EQ(form->Items()[static_cast<size_t>(indexOf(u"Inner.pot"))].Size, u"1.0000 KB");
  form->OpenItem(indexOf(u"Level2"));
  EXPECT_TRUE(form->Items().empty());
  EXPECT_TRUE(form->sbnUpPath.Enabled);
  form->UpPath();
  EXPECT_TRUE(form->sbnUpPath.Enabled);
  form->UpPath();
  EXPECT_FALSE(form->sbnUpPath.Enabled);
  EXPECT_GE(indexOf(u"Sunrise.pot"), 0);
  form->CtrlTab();  // back to the first tab
  EXPECT_EQ(form->ActiveTab(), 0);
}

TEST_F(TemplatesTest, ASubfolderDisablesOkAndShowsNoPreview) {
  create();
  form->TabChanged(1);
  form->SelectItem(indexOf(u"Level1"));
  EXPECT_FALSE(form->btnOK.Enabled);
  EXPECT_TRUE(form->lbNotPreview.Visible);
  form->btnOKClick();
  EXPECT_TRUE(templates.chosen.empty());
}

TEST_F(TemplatesTest, AThumbnailIsPlayedIntoThePreview) {
  create();
  form->TabChanged(1);
  form->SelectItem(indexOf(u"Sunrise.pot"));
  EXPECT_TRUE(form->PreviewShown());
  EXPECT_FALSE(form->lbNotPreview.Visible);
  EXPECT_EQ(GetPixel(form->PreviewDC(), 60, 60), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(form->PreviewDC(), 0, 0), RGB(255, 255, 255));  // outside the box
  form->btnOKClick();
  ASSERT_EQ(templates.chosen.size(), 1u);
  EXPECT_EQ(templates.chosen[0], platform::fromUtf8((root / "Designs" / "Sunrise.pot").string()));
}

TEST_F(TemplatesTest, DamagedOrMissingThumbnailsShowNotPreview) {
  create();
  form->TabChanged(1);
  for (const char16_t* name : {u"Broken.dpt", u"Plain.pot"}) {
    form->SelectItem(indexOf(name));
    EXPECT_TRUE(form->btnOK.Enabled);
    EXPECT_FALSE(form->PreviewShown());
    EXPECT_TRUE(form->lbNotPreview.Visible);
    EXPECT_EQ(GetPixel(form->PreviewDC(), 60, 60), RGB(255, 255, 255));
  }
  // Every cut of the thumbnail is refused or drawn inside the box.
  const std::vector<uint8_t> good = thumbnail(redSquareMetafile());
  for (size_t cut = 8; cut < good.size(); cut += 3) {
    writeTemplate(root / "Designs" / "Cut.pot", nullptr);
    std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
    writeTemplate(root / "Designs" / "Cut.pot", &part);
    HDC dc = form->PreviewDC();
    DrawTemplateThumbnail(platform::fromUtf8((root / "Designs" / "Cut.pot").string()), dc, RECT{1, 1, 119, 119});
  }
}

}  // namespace
}  // namespace shell::dialogs
