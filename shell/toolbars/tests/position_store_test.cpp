#include "shell/toolbars/position_store.h"
#include "shell/toolbars/tests/test_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace shell::toolbars {
namespace {

using namespace toolbar_testing;

TEST(PositionStore, WithoutAFileTheDesignPlacesStayAndOnlyTheActiveGroupShows) {
  TestForm f(QDir::temp().filePath("no-such-folder-68/none.cfg"));
  f.store->Load();
  EXPECT_EQ(f.store->ActiveToolbarGroupIndex(), 1);
  for (const auto& p : kDesign) {
    TTBXToolbar* t = f.bars[p.name];
    EXPECT_EQ(t->Shown(), InMain(p.name)) << p.name;
    EXPECT_EQ(DockOf(t), QString(p.dock)) << p.name;
    EXPECT_EQ(t->Floating(), QString(p.dock).isEmpty()) << p.name;
    EXPECT_EQ(t->DockRow(), p.row) << p.name;
  }
  // Qt agrees with the manager about the areas.
  EXPECT_EQ(f.form->toolBarArea(f.bars["tbTablesAndBorders"]), Qt::LeftToolBarArea);
  EXPECT_EQ(f.form->toolBarArea(f.bars["tbDrawing"]), Qt::BottomToolBarArea);
  EXPECT_TRUE(f.bars["tbShadowSettings"]->isWindow());
  EXPECT_EQ(f.manager->CurrentToolbars().size(), 8u);
}

TEST(PositionStore, SwitchingGroupsHidesTheOthersAndRestoresPlaces) {
  TestForm f;
  f.store->Load();
  // The user rearranges "Main".
  f.manager->DockToolbar(f.bars["tbFormatting"], f.manager->Dock("tdBottom"), 3, 0);
  f.bars["tbDrawing"]->hide();
  f.manager->FloatToolbar(f.bars["tbWordArt"], QPoint(120, 80));

  f.store->SetActiveToolbarGroupIndex(2);
  for (const auto& p : kDesign) {
    const std::string n = p.name;
    const bool sorter = n == "tbMenuBar" || n == "tbStandard" || n == "tbSlideSorter";
    EXPECT_EQ(f.bars[n]->Shown(), sorter) << n;
  }
  EXPECT_EQ(f.manager->CurrentToolbars().size(), 3u);

  f.store->SetActiveToolbarGroupIndex(1);
  EXPECT_TRUE(f.bars["tbFormatting"]->Shown());
  EXPECT_EQ(DockOf(f.bars["tbFormatting"]), "tdBottom");
  EXPECT_EQ(f.bars["tbFormatting"]->DockRow(), 3);
  EXPECT_EQ(f.form->toolBarArea(f.bars["tbFormatting"]), Qt::BottomToolBarArea);
  EXPECT_FALSE(f.bars["tbDrawing"]->Shown());
  EXPECT_TRUE(f.bars["tbWordArt"]->Floating());
  EXPECT_EQ(f.bars["tbWordArt"]->FloatingPosition(), QPoint(120, 80));
  EXPECT_EQ(f.bars["tbWordArt"]->LastDock()->objectName(), "tdRight");
  EXPECT_FALSE(f.bars["tbSlideSorter"]->Shown());

  // A group without toolbars hides every toolbar.
  f.store->SetActiveToolbarGroupIndex(3);
  for (auto* t : f.manager->AllToolbars()) EXPECT_FALSE(t->Shown()) << t->objectName().toStdString();
}

TEST(PositionStore, AnIndexOutOfBoundFailsAndKeepsTheGroup) {
  TestForm f;
  // Before loading, the index is only kept: nothing is hidden yet.
  EXPECT_EQ(f.store->ActiveToolbarGroupIndex(), 1);
  EXPECT_TRUE(f.bars["tbSlideSorter"]->Shown());
  f.store->Load();
  EXPECT_FALSE(f.bars["tbSlideSorter"]->Shown());
  for (int bad : {99, 6, -2}) {
    try {
      f.store->SetActiveToolbarGroupIndex(bad);
      ADD_FAILURE() << bad;
    } catch (const ToolbarGroupIndexError& e) {
      EXPECT_STREQ(e.what(), "ToolbarGroupIndex out of bound.");
    }
    EXPECT_EQ(f.store->ActiveToolbarGroupIndex(), 1);
    EXPECT_TRUE(f.bars["tbFormatting"]->Shown());
  }
  // -1 leaves no group active and the toolbars as they are.
  f.store->SetActiveToolbarGroupIndex(-1);
  EXPECT_EQ(f.store->ActiveToolbarGroupIndex(), -1);
  EXPECT_TRUE(f.bars["tbFormatting"]->Shown());
}

TEST(PositionStore, TheFileHoldsSixItemsAndOnlyDefaultHasData) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("vyntoolbars.cfg");
  {
    TestForm f(path);
    f.store->Load();
    f.store->Save();
    const std::string expected = QStringLiteral(
                                     "Name=tbStandard;Tag=0;CurrentDockName=tdTop;DockRow=1;DockPos=0;LastDockName=tdTop;"
                                     "Left=%1;Top=%2;Visible=True;Floating=False")
                                     .arg(f.bars["tbStandard"]->x())
                                     .arg(f.bars["tbStandard"]->y())
                                     .toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    FormObject o;
    ASSERT_EQ(ReadFormText(file.readAll().toStdString(), o).error, FormTextError::None);
    EXPECT_EQ(o.name, "TBXToolbarGroupListContainer");
    const FormValue* sets = o.Find("ToolbarSets");
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->items.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(sets->items[k].Find("ToolbarDatas") != nullptr, k == 0) << k;
    EXPECT_EQ(sets->items[3].Find("ToolbarNames"), nullptr);  // the slide show lists none
    EXPECT_EQ(sets->items[1].Find("Shared")->text, "True");
    const auto& datas = sets->items[0].Find("ToolbarDatas")->list;
    ASSERT_EQ(datas.size(), std::size(kDesign));
    EXPECT_EQ(datas[1].text, expected);
  }
}

TEST(PositionStore, ALayoutIsKeptAcrossRuns) {
  QTemporaryDir dir;
  const QString path = dir.filePath("layout.cfg");
  {
    TestForm f(path);
    f.store->Load();
    f.manager->DockToolbar(f.bars["tbFormatting"], f.manager->Dock("tdLeft"), 2, 5);
    f.manager->FloatToolbar(f.bars["tbDrawing"], QPoint(300, 200));
    f.bars["tbTablesAndBorders"]->hide();
    f.bars["tbSlideMasterView"]->show();  // only the default group lists it
    f.manager->DockToolbar(f.bars["tbSlideMasterView"], f.manager->Dock("tdBottom"), 1, 0);
    f.store->Save();
  }
  TestForm g(path);
  g.store->Load();
  EXPECT_EQ(DockOf(g.bars["tbFormatting"]), "tdLeft");
  EXPECT_EQ(g.bars["tbFormatting"]->DockRow(), 2);
  EXPECT_EQ(g.bars["tbFormatting"]->DockPos(), 5);
  EXPECT_EQ(g.form->toolBarArea(g.bars["tbFormatting"]), Qt::LeftToolBarArea);
  EXPECT_TRUE(g.bars["tbDrawing"]->Floating());
  EXPECT_EQ(g.bars["tbDrawing"]->FloatingPosition(), QPoint(300, 200));
  EXPECT_EQ(g.bars["tbDrawing"]->LastDock()->objectName(), "tdBottom");
  EXPECT_FALSE(g.bars["tbTablesAndBorders"]->Shown());
  EXPECT_TRUE(g.bars["tbStandard"]->Shown());
  // Hidden at start, in its stored place.
  EXPECT_FALSE(g.bars["tbSlideMasterView"]->Shown());
  EXPECT_EQ(DockOf(g.bars["tbSlideMasterView"]), "tdBottom");
  EXPECT_FALSE(QFile::exists(path + ".bad"));
}

TEST(PositionStore, AFileTheFormDoesNotFitIsSetAside) {
  const char* bad[] = {
      // names a toolbar the form lacks
      "object TBXToolbarGroupListContainer: TTBXToolbarGroupListContainer\n"
      "  ToolbarSets = <\n    item\n      Name = 'Default'\n      ToolbarNames = (\n        'tbGone')\n"
      "      ToolbarDatas = (\n        'Name=tbGone;Visible=True')\n    end>\nend\n",
      // damaged text
      "object TBXToolbarGroupListContainer: TTBXToolbarGroupListContainer\n  ToolbarSets = <\n    item\n",
      // another class
      "object X: TSomethingElse\nend\n",
      // data before names
      "object TBXToolbarGroupListContainer: TTBXToolbarGroupListContainer\n"
      "  ToolbarSets = <\n    item\n      ToolbarDatas = (\n        'Name=tbStandard')\n    end>\nend\n",
  };
  for (const char* text : bad) {
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.cfg");
    {
      QFile older(path + ".bad");
      ASSERT_TRUE(older.open(QIODevice::WriteOnly));
      older.write("older");
    }
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(text);
    }
    TestForm f(path);
    f.store->Load();
    EXPECT_FALSE(QFile::exists(path)) << text;
    QFile kept(path + ".bad");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), std::string(text));
    ASSERT_EQ(f.store->Groups().size(), 6u);
    EXPECT_EQ(f.store->Groups()[2].Name, "SlideSorter");
    for (const auto& p : kDesign) {
      EXPECT_EQ(f.bars[p.name]->Shown(), InMain(p.name)) << p.name;
      EXPECT_EQ(DockOf(f.bars[p.name]), QString(p.dock)) << p.name;
    }
  }
}

TEST(PositionStore, DataTextsReadPairByPair) {
  struct Case {
    const char* text;
    int dockRow;
    bool visible;
    QString dock;
  } cases[] = {
      {"Name=tbX;DockRow=3;Visible=True;CurrentDockName=tdLeft", 3, true, "tdLeft"},
      {"DockRow=abc;Visible=False", 0, false, "tdTop"},
      {"Unknown=1;;=;DockRow", 7, true, "tdTop"},
      {"", 7, true, "tdTop"},
  };
  for (const auto& c : cases) {
    TTBXToolbarData d;
    d.DockRow = 7;
    d.Visible = true;
    d.CurrentDockName = "tdTop";
    d.FromText(c.text);
    EXPECT_EQ(d.DockRow, c.dockRow) << c.text;
    EXPECT_EQ(d.Visible, c.visible) << c.text;
    EXPECT_EQ(d.CurrentDockName, c.dock) << c.text;
  }
  TTBXToolbarData d;
  d.FromText("Name=tbStandard;Tag=4;CurrentDockName=tdTop;DockRow=0;DockPos=0;LastDockName=tdTop;Left=0;Top=0;"
             "Visible=True;Floating=False");
  EXPECT_EQ(d.ToText().toStdString(),
            "Name=tbStandard;Tag=4;CurrentDockName=tdTop;DockRow=0;DockPos=0;LastDockName=tdTop;Left=0;Top=0;"
            "Visible=True;Floating=False");
}

TEST(PositionStore, GroupNamesAreUniqueAndAFreedToolbarLeavesTheLists) {
  TestForm f;
  EXPECT_EQ(f.store->AddGroup("Main", false, {}), -1);
  EXPECT_EQ(f.store->Groups().size(), 6u);
  f.store->Load();
  const int before = static_cast<int>(f.manager->AllToolbars().size());
  delete f.bars["tbWordArt"];
  EXPECT_EQ(static_cast<int>(f.manager->AllToolbars().size()), before - 1);
  EXPECT_EQ(f.manager->FindToolbar("tbWordArt"), nullptr);
  EXPECT_EQ(f.manager->CurrentToolbars().size(), 7u);
  // Switching and saving step over the freed toolbar.
  f.store->SetActiveToolbarGroupIndex(2);
  f.store->SetActiveToolbarGroupIndex(1);
  EXPECT_TRUE(f.bars["tbStandard"]->Shown());
}

}  // namespace
}  // namespace shell::toolbars
