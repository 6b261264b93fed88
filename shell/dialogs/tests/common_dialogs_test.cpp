#include "shell/dialogs/common_dialogs.h"

#include <gtest/gtest.h>

#include "shell/controls/qt/tests/qt_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <map>

#include "platform/user/message_box.h"
#include "shell/app/string_list.h"
#include "shell/forms/form_registry.h"

namespace shell::commondlg {
namespace {

using shell::qt::testing::app;

TROStringsAdapter* parameters(std::initializer_list<std::u16string> items) {
  auto* map = new TROStringsAdapter;
  for (const auto& item : items) map->list().Add(item);
  return map;
}

// Every name=value line of a result map.
std::map<std::u16string, std::u16string> resultValues(IUnknown* result) {
  std::map<std::u16string, std::u16string> values;
  IROStringsMap* map = nullptr;
  if (!result || FAILED(result->QueryInterface(IID_IROStringsMap, reinterpret_cast<void**>(&map)))) return values;
  LONG count = 0;
  map->GetCount(&count);
  for (LONG i = 0; i < count; ++i) {
    BSTR name = nullptr;
    BSTR value = nullptr;
    map->GetName(i, &name);
    map->GetValueFromIndex(i, &value);
    values[std::u16string(name, SysStringLen(name))] = std::u16string(value, SysStringLen(value));
    SysFreeString(name);
    SysFreeString(value);
  }
  map->Release();
  return values;
}

struct Outcome {
  INT code = -1;
  bool hasResult = false;
  std::map<std::u16string, std::u16string> values;
};

// Runs an entry with a map (or none for an empty list and withMap false).
Outcome run(int id, std::initializer_list<std::u16string> items, bool withMap = true) {
  TROStringsAdapter* map = withMap ? parameters(items) : nullptr;
  IUnknown* result = nullptr;
  Outcome outcome;
  outcome.code = RunShellEntry(id, map, &result);
  if (map) map->Release();
  outcome.hasResult = result != nullptr;
  outcome.values = resultValues(result);
  if (result) result->Release();
  return outcome;
}

class CommonDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    RegisterCommonDialogEntries();
    SetFileChooser([this](FileDialogRequest& request) {
      requests.push_back(request);
      if (answers.empty()) return false;
      const std::vector<std::u16string> files = answers.front();
      answers.pop_front();
      if (files.empty()) return false;
      request.files = files;
      request.fileName = files.front();
      request.filterIndex = 2;
      return true;
    });
    platform::takeMessageBoxCalls();
  }
  void TearDown() override {
    SetFileChooser(nullptr);
    SetColorChooser(nullptr);
    SetFolderDialogShowingHook(nullptr);
    SetPasswordDialogShowingHook(nullptr);
    UnregisterCommonDialogEntries();
  }
  std::vector<FileDialogRequest> requests;
  std::deque<std::vector<std::u16string>> answers;  // an empty answer cancels
};

TEST_F(CommonDialogs, OpenOptionsAndChosenNames) {
  struct Case {
    std::initializer_list<std::u16string> items;
    std::vector<std::u16string> chosen;
    uint32_t options;
    std::u16string fileNames;
  } cases[] = {
      {{u"Options="}, {u"/a/one.txt"}, 0x80204, u"/a/one.txt"},
      {{u"Options=text"}, {u"/a/one.txt"}, 0x80204, u"/a/one.txt"},
      {{u"Options=524868"}, {u"/a/one.txt", u"/a/two.txt", u"/b/three.txt"}, 0x80244,
       u"/a/one.txt|/a/two.txt|/b/three.txt"},
      {{u"Options=4194305"}, {u"/x"}, 0x1, u"/x"},  // bit 22 is not an option
  };
  for (const Case& c : cases) {
    requests.clear();
    answers = {c.chosen};
    const Outcome outcome = run(kOpenDialogId, c.items);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].options, c.options);
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.values.at(u"FileNames"), c.fileNames);
    EXPECT_EQ(outcome.values.at(u"FileName"), c.chosen.front());
    EXPECT_EQ(outcome.values.count(u"FilterIndex"), 0u);
  }
}

TEST_F(CommonDialogs, OpenReadsEveryValueAndFallsBack) {
  answers = {{u"/f"}, {u"/f"}};
  run(kOpenDialogId, {u"Ctl3D=False", u"Title=Open it", u"FileName=C:\\x\\report?.txt", u"DefaultExt=vyn",
                      u"Filter=Docs|*.vyn|All|*.*", u"InitialDir=/tmp", u"FilterIndex=2"});
  run(kOpenDialogId, {u"Ctl3D=maybe", u"FilterIndex=two"});
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[0].ctl3d);
  EXPECT_EQ(requests[0].title, u"Open it");
  EXPECT_EQ(requests[0].fileName, u"C__x_report_.txt");
  EXPECT_EQ(requests[0].defaultExt, u"vyn");
  EXPECT_EQ(requests[0].filter, u"Docs|*.vyn|All|*.*");
  EXPECT_EQ(requests[0].initialDir, u"/tmp");
  EXPECT_EQ(requests[0].filterIndex, 2);
  EXPECT_TRUE(requests[1].ctl3d);
  EXPECT_EQ(requests[1].filterIndex, 1);
  EXPECT_EQ(QtFilterText(u"Docs|*.vyn;*.vyt|All|*.*"), QStringLiteral("Docs (*.vyn *.vyt);;All (*.*)"));
}

TEST_F(CommonDialogs, CancelGivesCodeZeroAndNoMap) {
  for (int id : {kOpenDialogId, kSaveDialogId}) {
    answers = {{}};
    const Outcome outcome = run(id, {u"FileName=a"});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_FALSE(outcome.hasResult);
  }
}

TEST_F(CommonDialogs, NoMapRunsWithDefaults) {
  answers = {{u"/only"}};
  const Outcome outcome = run(kOpenDialogId, {}, false);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].options, kDefaultOpenOptions);
  EXPECT_TRUE(requests[0].fileName.empty());
  EXPECT_EQ(outcome.values.at(u"FileName"), u"/only");
}

TEST_F(CommonDialogs, ANameWithABarIsRefusedAndAskedAgain) {
  answers = {{u"/a/b|c.txt"}, {u"/a/good.txt"}};
  const Outcome outcome = run(kOpenDialogId, {});
  EXPECT_EQ(requests.size(), 2u);
  const auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"The file name \"/a/b|c.txt\" holds '|' and cannot be used.");
  EXPECT_EQ(outcome.values.at(u"FileNames"), u"/a/good.txt");
}

TEST_F(CommonDialogs, SaveProposesTheFirstFreeName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"Book1.nyx", "Book2.nyx", "Book4.nyx"}) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const std::u16string folder = dir.path().toStdU16String();
  answers = {{folder + u"/Book3.nyx"}, {u"/given.nyx"}};
  const Outcome outcome = run(kSaveDialogId, {u"DefaultFileName=Book", u"DefaultExt=nyx", u"InitialDir=" + folder,
                                               u"Options=nonsense"});
  run(kSaveDialogId, {u"DefaultFileName=Book", u"DefaultExt=nyx", u"FileName=given"});
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].save);
  EXPECT_EQ(requests[0].options, kDefaultOpenOptions);
  EXPECT_EQ(requests[0].fileName, folder + u"/Book3");
  EXPECT_EQ(requests[1].fileName, u"given");
  EXPECT_EQ(outcome.values.at(u"FilterIndex"), u"2");
  EXPECT_EQ(outcome.values.at(u"FileName"), folder + u"/Book3.nyx");
}

TEST(CommonDialogValues, PrepareFileName) {
  EXPECT_EQ(PrepareFileName(u"a\"b*c/d:e<f>g?h\\i|j"), u"a_b_c_d_e_f_g_h_i_j");
  EXPECT_EQ(PrepareFileName(std::u16string(259, u'x')).size(), 259u);
  EXPECT_EQ(PrepareFileName(std::u16string(300, u'x')).size(), 259u);
  EXPECT_EQ(PrepareFileName(std::u16string(258, u'x')).size(), 258u);
}

TEST(CommonDialogValues, FreeDefaultNameWithoutFolder) {
  const auto none = [](const std::u16string&) { return false; };
  EXPECT_EQ(FreeDefaultName(u"", u"Doc", u"vyn", none), u"Doc1");
  EXPECT_EQ(FreeDefaultName(u"/d/", u"Doc", u"vyn", [](const std::u16string& p) { return p == u"/d/Doc1.vyn"; }),
            u"/d/Doc2");
}

TEST(CommonDialogValues, ColourValues) {
  struct Case {
    std::u16string text;
    bool ok;
    TColor color;
  } cases[] = {{u"clRed", true, 0x0000FF},   {u" CLBTNFACE ", true, 0xFF00000F}, {u"255", true, 255},
               {u"$00FF00", true, 0x00FF00}, {u"0x10", true, 16},              {u"-1", true, 0xFFFFFFFF},
               {u"word", false, 0},          {u"", false, 0},                  {u"$", false, 0},
               {u"$1FFFFFFFF", false, 0},    {u"12x", false, 0}};
  for (const Case& c : cases) {
    TColor color = 0xDEAD;
    EXPECT_EQ(ReadColorValue(c.text, color), c.ok) << std::string(c.text.begin(), c.text.end());
    if (c.ok) {
      EXPECT_EQ(color, c.color);
    }
  }
  std::u16string many;
  for (int i = 0; i < 20; ++i) many += u"1,";
  EXPECT_EQ(ReadCustomColors(many).size(), 16u);
}

TEST_F(CommonDialogs, ColourCustomsAndResult) {
  ColorDialogRequest seen;
  int calls = 0;
  SetColorChooser([&](ColorDialogRequest& request) {
    seen = request;
    ++calls;
    request.color = 0x123456;
    return calls == 1;
  });
  const Outcome outcome =
      run(kPlatformColorDialogId, {u"Options=35", u"CustomsColor=clRed, 255, word, $00FF00", u"Color=clBlue"});
  EXPECT_EQ(outcome.code, 1);
  EXPECT_EQ(outcome.values.at(u"Color"), u"0x00123456");
  EXPECT_EQ(seen.options, 3u);
  EXPECT_TRUE(seen.hasColor);
  EXPECT_EQ(seen.color, 0xFF0000u);
  EXPECT_EQ(CustomColorLines(seen.customColors),
            (std::vector<std::u16string>{u"ColorA=000000FF", u"ColorB=000000FF", u"ColorC=0000FF00"}));

  const Outcome cancelled = run(kPlatformColorDialogId, {u"Color=nothing"});
  EXPECT_EQ(cancelled.code, 0);
  EXPECT_FALSE(cancelled.hasResult);
  EXPECT_FALSE(seen.hasColor);
}

TEST_F(CommonDialogs, FolderOpensAtAnExistingFolderOrAtTheRoot) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data/reports")));
  const QString reports = QDir(dir.path()).filePath(QStringLiteral("data/reports"));
  struct Case {
    std::u16string pathName;
    QString start;  // "" for none
    bool confirm;
  } cases[] = {{reports.toStdU16String(), reports, true},
               {(dir.path() + QStringLiteral("/missing")).toStdU16String(), QString(), true},
               {reports.toStdU16String(), reports, false}};
  for (const Case& c : cases) {
    QString start = QStringLiteral("unset");
    QString root;
    QString caption;
    QString description;
    QString atClose;
    const bool confirm = c.confirm;
    SetFolderDialogShowingHook([&](TBrowseFolderDlg& form) {
      start = form.SelectedFolder();
      root = form.RootFolder();
      caption = form.windowTitle();
      description = form.lbDescription->text();
      QTimer::singleShot(0, &form, [&form, confirm, &atClose] {
        atClose = form.SelectedFolder();
        (confirm ? form.bnOK : form.bnCancel)->click();
      });
    });
    const Outcome outcome = run(kPathDialogId, {u"Title=Pick", u"PathName=" + c.pathName});
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(root, QDir::rootPath());
    EXPECT_EQ(caption, QStringLiteral("Pick"));
    EXPECT_EQ(description, QStringLiteral("Select new template folder:"));
    EXPECT_EQ(outcome.code, c.confirm ? 1 : 0);
    EXPECT_EQ(outcome.hasResult, c.confirm);
    if (c.confirm) {
      EXPECT_EQ(outcome.values.at(u"PathName"), c.start.toStdU16String());
      EXPECT_EQ(atClose, c.start);
    }
  }
}

TEST_F(CommonDialogs, FolderRootAndDefaultTexts) {
  QTemporaryDir dir;
  QString root;
  QString caption;
  SetFolderDialogShowingHook([&](TBrowseFolderDlg& form) {
    root = form.RootFolder();
    caption = form.windowTitle();
    QTimer::singleShot(0, &form, [&form] { form.bnCancel->click(); });
  });
  run(kPathDialogId, {u"Root=" + dir.path().toStdU16String()});
  EXPECT_EQ(root, dir.path());
  EXPECT_EQ(caption, QStringLiteral("Add Folder"));
}

TEST_F(CommonDialogs, PasswordIsReturnedAsTypedAndTheEditIsWiped) {
  struct Case {
    QString typed;
    bool confirm;
  } cases[] = {{QString(), true}, {QStringLiteral("  s3cret  "), true}, {QStringLiteral("x"), false}};
  for (const Case& c : cases) {
    QLineEdit* edit = nullptr;
    QString label;
    SetPasswordDialogShowingHook([&](TInputPasswordDlg& form) {
      edit = form.medPassword;
      label = form.lbFileNamePath->text();
      EXPECT_EQ(form.medPassword->echoMode(), QLineEdit::Password);
      EXPECT_EQ(form.medPassword->contextMenuPolicy(), Qt::NoContextMenu);
      const QString typed = c.typed;
      const bool confirm = c.confirm;
      QTimer::singleShot(0, &form, [&form, typed, confirm] {
        form.medPassword->setText(typed);
        (confirm ? form.bnOK : form.bnCancel)->click();
      });
    });
    const Outcome outcome = run(kPasswordDialogId, {u"PathFileName=/home/user/secret.vyn"});
    EXPECT_EQ(label, QStringLiteral("/home/user/secret.vyn"));
    EXPECT_EQ(outcome.code, c.confirm ? 1 : 0);
    EXPECT_EQ(outcome.hasResult, c.confirm);
    if (c.confirm) {
      EXPECT_EQ(outcome.values.at(u"Password"), c.typed.toStdU16String());
    }
  }
}

TEST(CommonDialogValues, WipeStringEmptiesTheText) {
  std::u16string text = u"secret";
  WipeString(text);
  EXPECT_TRUE(text.empty());
  TInputPasswordDlg form;
  QTest::keyClicks(form.medPassword, QStringLiteral("abc"));
  const QString before = form.medPassword->text();
  form.WipePassword();
  EXPECT_TRUE(form.medPassword->text().isEmpty());
  EXPECT_EQ(before, QString(3, QChar(u'\0')));  // the shared buffer was overwritten
}

}  // namespace
}  // namespace shell::commondlg
