#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBitmap>

#include <cstdio>
#include <cstdlib>

#include "shell/actions/action_error.h"
#include "shell/actions/qt/qt_action_link.h"
#include "shell/actions/qt/ugs_image_list.h"

namespace qmx {
namespace {

// The storage reads nothing from disk here: a folder without files gives no
// images, so the list is built over pictures written by the test.
class ImageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "shell_actions_qt_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);  // kept to the end of the process
    m_dir = std::string(std::getenv("OFFICE_TEST_TMP") ? std::getenv("OFFICE_TEST_TMP") : "/tmp") + "/ugs_list/";
    std::system(("mkdir -p " + m_dir).c_str());
    write("zyd.ugs", "P 2 1 0\n");
    write("zyd.ugm", "A P 0\nB P 1\n");
    // A 4 x 1 picture: cell 0 is opaque red and transparent, cell 1 half-alpha blue and opaque green.
    std::string bmp(54 + 16, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, 4);
    put32(22, 1);
    bmp[28] = 32;
    put32(54, 0xFFFF0000);
    put32(58, 0x00000000);
    put32(62, 0x800000FF);
    put32(66, 0xFF00FF00);
    write("P.bmp", bmp);
    std::u16string folder(m_dir.begin(), m_dir.end());
    m_storage = std::make_shared<TUGSDataStorage>(folder, nullptr);
  }
  void write(const std::string& name, const std::string& bytes) {
    FILE* file = std::fopen((m_dir + name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  std::string m_dir;
  std::shared_ptr<TUGSDataStorage> m_storage;
};

TEST_F(ImageListTest, ImagesOverTheBackImageWithFuchsiaMask) {
  TUGSGlobalImageList list(m_storage);
  EXPECT_THROW(list.SetProjectName(u"zyd"), EActionError);
  list.BeginLoad();
  list.SetProjectName(u"zyd");
  list.SetSize(2, 1);
  list.Loaded();
  ASSERT_EQ(list.Count(), 2);
  const QImage first = list.Image(0).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(first.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(qAlpha(first.pixel(1, 0)), 0);  // masked
  QImage back(2, 1, QImage::Format_RGB32);
  back.fill(QColor(0, 0, 0));
  list.SetBackImage(back);
  const QImage second = list.Image(1).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(second.pixel(0, 0), qRgb(0, 0, 128));  // half blue over black
  EXPECT_EQ(second.pixel(1, 0), 0xFF00FF00u);
}

// A menu item or toolbar button shows the list's image at its action's
// ImageIndex, and none for an index the list does not hold.
TEST_F(ImageListTest, LinkedQtActionShowsTheActionsImage) {
  TUGSGlobalImageList list(m_storage);
  list.BeginLoad();
  list.SetProjectName(u"zyd");
  list.SetSize(2, 1);
  list.Loaded();
  QAction action;
  action.SetImageIndex(1);
  ::QAction item;
  QtActionLink link(&action, &item);
  EXPECT_TRUE(item.icon().isNull());  // no list yet
  link.setImages(&list);
  ASSERT_FALSE(item.icon().isNull());
  const QImage shown = item.icon().pixmap(2, 1).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(shown.pixel(1, 0), 0xFF00FF00u);
  struct Case {
    int index;
    bool icon;
  };
  for (const Case& c : {Case{0, true}, Case{2, false}, Case{-1, false}, Case{1, true}}) {
    action.SetImageIndex(c.index);
    EXPECT_EQ(!item.icon().isNull(), c.icon) << c.index;
  }
}

}  // namespace
}  // namespace qmx
