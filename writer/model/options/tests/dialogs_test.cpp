// The open and save dialogs as the shell sees them: the property bag's
// pairs in order, and the answers read back.

#include <gtest/gtest.h>

#include "platform/base/codepage.h"
#include "writer/model/options/file_dialogs.h"
#include "writer/model/options/tests/options_fixture.h"

namespace {

using vyn::QDialogPropertyBag;
using vyn::optionstest::ConverterRow;
using vyn::optionstest::FakeApplication;
using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

const std::vector<ConverterRow> kConverters = {
    {u"VYN 文档", u"*.vyn", u"Velmarin.VYN.V6", 1, 1},
    {u"XML 文件", u"*.xml", u"Velmarin.XML", 1, 1},
    {u"Word 文档", u"*.doc;*.dot", u"MSWord.Document", 1, 1},
    {u"XML 文件模板", u"*.xmt", u"Velmarin.XMT", 1, 1},
    {u"纯文本", u"*.txt", u"Text", 1, 1},
    {u"只读格式", u"*.ro", u"ReadOnlyFormat", 1, 0},
    {u"RTF 格式", u"*.rtf", u"RTF", 0, 1},
};

// Reads every pair of the bag the core hands over, through the map's slots.
Pairs pairsOf(IUnknown* argument) {
  Pairs pairs;
  platform::ComPtr<IROStringsMap> map;
  EXPECT_EQ(argument->QueryInterface(IID_IROStringsMap, map.putVoid()), S_OK);
  LONG count = 0;
  map->GetCount(&count);
  for (LONG i = 0; i < count; ++i) {
    BSTR name = nullptr, value = nullptr;
    EXPECT_EQ(map->GetName(i, &name), S_OK);
    EXPECT_EQ(map->GetValueFromIndex(i, &value), S_OK);
    pairs.emplace_back(std::u16string(name, SysStringLen(name)), std::u16string(value, SysStringLen(value)));
    SysFreeString(name);
    SysFreeString(value);
  }
  return pairs;
}

// A shell dialog that records the bag and answers with the given pairs.
struct DialogScript {
  INT id = 0;
  Pairs seen;
  HRESULT result = 1;
  QDialogPropertyBag answer;

  void install(FakeApplication& app) {
    app.shell.commonDialog = [this](INT dialog, IUnknown* argument, IUnknown** out) {
      id = dialog;
      seen = pairsOf(argument);
      *out = static_cast<IROStringsMap*>(&answer);
      return result;
    };
  }
};

std::u16string valueOf(const Pairs& pairs, const std::u16string& name) {
  for (const auto& [n, v] : pairs)
    if (n == name) return v;
  return u"<missing>";
}

struct SaveOutcome {
  bool confirmed;
  std::u16string fileName, formatName;
};

SaveOutcome runSave(FakeApplication& app, const OLECHAR* name, const OLECHAR* format) {
  BSTR file = name != nullptr ? SysAllocString(name) : nullptr;
  BSTR wanted = format != nullptr ? SysAllocString(format) : nullptr;
  SaveOutcome outcome;
  outcome.confirmed = ShowSaveFileDialog(&app, &file, &wanted);
  outcome.fileName = file != nullptr ? std::u16string(file) : u"<null>";
  outcome.formatName = wanted != nullptr ? std::u16string(wanted) : u"<null>";
  SysFreeString(file);
  SysFreeString(wanted);
  return outcome;
}

}  // namespace

TEST(FileDialogs, OpenDialogBag) {
  FakeApplication app;
  app.setConverters(kConverters);
  DialogScript script;
  script.install(app);
  script.answer.append(u"FileName", u"/d/a.vyn");
  script.answer.append(u"FileNames", u"/d/a.vyn|/d/b.doc");
  BSTR names = nullptr;
  ASSERT_TRUE(ShowOpenFileDialog(&app, &names));
  EXPECT_EQ(std::u16string(names), u"/d/a.vyn|/d/b.doc");
  SysFreeString(names);
  EXPECT_EQ(script.id, 12288);
  const Pairs expected = {
      {u"Title", u"打开"},
      {u"Options", u"541254"},
      {u"FilterIndex", u"2"},
      {u"FileName", u""},
      {u"DefaultExt", u"*"},
      {u"Ctl3D", u"False"},
      {u"Filter",
       u"所有文件 (*.*)|*.*|常用文件(*.vyn ; *.vynt; *.doc; *.dot)|*.vyn;*.vynt;*.doc;*.dot|"
       u"VYN 文档|*.vyn|Word 文档|*.doc;*.dot|纯文本|*.txt|只读格式|*.ro|"},
      {u"InitialDir", u""},
  };
  EXPECT_EQ(script.seen, expected);
}

TEST(FileDialogs, XmlConvertersOnlyAddNothing) {
  FakeApplication app;
  app.setConverters({{u"XML 文件", u"*.xml", u"Velmarin.XML", 1, 1}, {u"XML 文件模板", u"*.xmt", u"X", 1, 1}});
  DialogScript script;
  script.install(app);
  script.answer.append(u"FileNames", u"/d/a.xml");
  script.answer.append(u"FilterIndex", u"1");
  BSTR names = nullptr;
  ASSERT_TRUE(ShowOpenFileDialog(&app, &names));
  SysFreeString(names);
  EXPECT_EQ(valueOf(script.seen, u"Filter"),
            u"所有文件 (*.*)|*.*|常用文件(*.vyn ; *.vynt; *.doc; *.dot)|*.vyn;*.vynt;*.doc;*.dot|");
  runSave(app, u"/d/a.vyn", u"Velmarin.XML");
  EXPECT_EQ(valueOf(script.seen, u"Filter"), u"");
}

TEST(FileDialogs, CancelAnswersFalseAndKeepsTheStrings) {
  FakeApplication app;
  app.setConverters(kConverters);
  DialogScript script;
  script.install(app);
  script.result = 2;
  script.answer.append(u"FileNames", u"/d/chosen.vyn");
  script.answer.append(u"FilterIndex", u"1");
  BSTR names = SysAllocString(u"before");
  EXPECT_FALSE(ShowOpenFileDialog(&app, &names));
  EXPECT_EQ(std::u16string(names), u"before");
  SysFreeString(names);
  SaveOutcome outcome = runSave(app, u"/d/a.vyn", u"Velmarin.VYN.V6");
  EXPECT_FALSE(outcome.confirmed);
  EXPECT_EQ(outcome.fileName, u"/d/a.vyn");
  EXPECT_EQ(outcome.formatName, u"Velmarin.VYN.V6");
  // A shell without dialogs is a cancelled dialog too.
  app.shell.commonDialog = nullptr;
  EXPECT_FALSE(runSave(app, u"/d/a.vyn", u"Velmarin.VYN.V6").confirmed);
}

TEST(FileDialogs, SaveDialogBag) {
  FakeApplication app;
  app.setConverters(kConverters);
  DialogScript script;
  script.install(app);
  script.answer.append(u"FileNames", u"/home/u/docs/a.doc");
  script.answer.append(u"FilterIndex", u"2");
  SaveOutcome outcome = runSave(app, u"/home/u/docs/a.doc", u"MSWord.Document");
  EXPECT_TRUE(outcome.confirmed);
  EXPECT_EQ(script.id, 12289);
  const Pairs expected = {
      {u"Title", u"另存为"},
      {u"Options", u"548870"},
      {u"FilterIndex", u"2"},
      {u"FileName", u"a.doc"},
      {u"DefaultExt", u"doc"},
      {u"DefaultFileName", u"Doc"},
      {u"Ctl3D", u"True"},
      {u"Filter", u"VYN 文档|*.vyn|Word 文档|*.doc;*.dot|纯文本|*.txt|RTF 格式|*.rtf|"},
      {u"InitialDir", u"/home/u/docs"},
  };
  EXPECT_EQ(script.seen, expected);
  EXPECT_EQ(outcome.fileName, u"/home/u/docs/a.doc");
  EXPECT_EQ(outcome.formatName, u"MSWord.Document");
}

TEST(FileDialogs, SaveNamesAndIndexes) {
  struct Case {
    const OLECHAR* name;
    const OLECHAR* format;
    std::u16string fileName, initialDir, filterIndex, defaultExt;
  };
  const Case cases[] = {
      // An unknown format drops the extension of the file name only.
      {u"/home/u.v/report", u"Nobody", u"report", u"/home/u.v", u"1", u"vyn"},
      {u"/home/u/a.b.doc", u"Nobody", u"a.b", u"/home/u", u"1", u"vyn"},
      {u"/home/u/a.txt", u"Text", u"a.txt", u"/home/u", u"3", u"txt"},
      {u"C:\\docs\\b.rtf", u"RTF", u"b.rtf", u"C:\\docs", u"4", u"rtf"},
      // Without a folder the active document's folder is proposed.
      {u"文档1", u"Velmarin.VYN.V6", u"文档1", u"/active/folder", u"1", u"vyn"},
      // Without a name the active document's name.
      {u"", u"Velmarin.VYN.V6", u"active.vyn", u"/active/folder", u"1", u"vyn"},
      // With no wanted format the default save format option decides.
      {u"/home/u/c.txt", u"", u"c", u"/home/u", u"1", u"vyn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::toUtf8(c.name));
    FakeApplication app;
    app.setConverters(kConverters);
    app.setActiveDocument(u"/active/folder", u"active.vyn");
    DialogScript script;
    script.install(app);
    script.answer.append(u"FileNames", u"/x/y.vyn");
    script.answer.append(u"FilterIndex", u"1");
    EXPECT_TRUE(runSave(app, c.name, c.format).confirmed);
    EXPECT_EQ(valueOf(script.seen, u"FileName"), c.fileName);
    EXPECT_EQ(valueOf(script.seen, u"InitialDir"), c.initialDir);
    EXPECT_EQ(valueOf(script.seen, u"FilterIndex"), c.filterIndex);
    EXPECT_EQ(valueOf(script.seen, u"DefaultExt"), c.defaultExt);
  }
}

TEST(FileDialogs, DefaultSaveFormatOptionIsTheWantedFormat) {
  FakeApplication app;
  app.setConverters(kConverters);
  app.store->SetValue(0xF0010020, reinterpret_cast<ULONG_PTR>(u"Text"));
  DialogScript script;
  script.install(app);
  script.answer.append(u"FileNames", u"/x/y.txt");
  script.answer.append(u"FilterIndex", u"3");
  EXPECT_TRUE(runSave(app, u"/home/u/c.txt", nullptr).confirmed);
  EXPECT_EQ(valueOf(script.seen, u"FilterIndex"), u"3");
  EXPECT_EQ(valueOf(script.seen, u"FileName"), u"c.txt");
}

TEST(FileDialogs, ChosenFilterGivesTheListedConvertersFormat) {
  struct Case {
    std::u16string index;
    bool confirmed;
    std::u16string format;
  };
  const Case cases[] = {{u"1", true, u"Velmarin.VYN.V6"},
                        {u"2", true, u"MSWord.Document"},
                        {u"3", true, u"Text"},  // the XML converters before it are not listed
                        {u"4", true, u"RTF"},
                        {u"5", false, u"before"},
                        {u"0", false, u"before"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::toUtf8(c.index));
    FakeApplication app;
    app.setConverters(kConverters);
    DialogScript script;
    script.install(app);
    script.answer.append(u"FileNames", u"/x/chosen");
    script.answer.append(u"FilterIndex", c.index);
    SaveOutcome outcome = runSave(app, u"/d/a.vyn", u"before");
    EXPECT_EQ(outcome.confirmed, c.confirmed);
    EXPECT_EQ(outcome.formatName, c.format);
    EXPECT_EQ(outcome.fileName, c.confirmed ? u"/x/chosen" : u"/d/a.vyn");
  }
}

TEST(FileDialogs, AnswerWithoutTheNamesIsACancel) {
  FakeApplication app;
  app.setConverters(kConverters);
  DialogScript script;
  script.install(app);
  script.answer.append(u"FileName", u"/x/y.vyn");
  BSTR names = nullptr;
  EXPECT_FALSE(ShowOpenFileDialog(&app, &names));
  EXPECT_EQ(names, nullptr);
  script.answer.append(u"FileNames", u"/x/y.vyn");
  EXPECT_FALSE(runSave(app, u"/d/a.vyn", u"RTF").confirmed);  // no FilterIndex
  EXPECT_FALSE(ShowOpenFileDialog(nullptr, &names));
}

TEST(FileDialogs, PropertyBagSlots) {
  QDialogPropertyBag bag;
  vyn::SetDialogProperty(bag, u"Title", u"打开");
  vyn::SetDialogProperty(bag, u"Title", u"second");
  vyn::SetDialogProperty(bag, u"Empty", nullptr);
  vyn::SetDialogBoolProperty(bag, u"Yes", 5);
  vyn::SetDialogBoolProperty(bag, u"No", 0);
  EXPECT_EQ(bag.pairs(), (Pairs{{u"Title", u"打开"}, {u"Title", u"second"}, {u"Empty", u""}, {u"Yes", u"True"},
                                {u"No", u"False"}}));
  BSTR title = SysAllocString(u"Title");
  BSTR lower = SysAllocString(u"title");
  BSTR value = nullptr;
  EXPECT_EQ(bag.GetValue(title, &value), S_OK);
  EXPECT_EQ(std::u16string(value), u"打开");
  SysFreeString(value);
  EXPECT_EQ(bag.GetValue(lower, &value), E_FAIL);
  EXPECT_EQ(bag.IndexOfName(title), 0);
  EXPECT_EQ(bag.IndexOfName(lower), -1);
  EXPECT_EQ(bag.GetName(5, &value), static_cast<HRESULT>(0xFFF10001u));
  EXPECT_EQ(bag.GetValueFromIndex(-1, &value), static_cast<HRESULT>(0xFFF10001u));
  EXPECT_EQ(bag.GetItem(0, &value), E_NOTIMPL);
  EXPECT_EQ(bag.IndexOf(title, 0), -1);
  EXPECT_EQ(bag.GetText(&value), E_NOTIMPL);
  EXPECT_EQ(bag.AddRef(), 2u);
  EXPECT_EQ(bag.Release(), 1u);
  platform::ComPtr<IUnknown> other;
  EXPECT_EQ(bag.QueryInterface(IID_IROStrings, other.putVoid()), E_NOINTERFACE);
  SysFreeString(title);
  SysFreeString(lower);
}
