// A document's windows: the first window after a load, window captions
// with the window number, the title updater's captions, closing, the
// neighbours of a window and the class lookup.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "writer/core/document/document_load.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/tests/core_test_support.h"

using namespace vyn::document;
namespace fs = std::filesystem;

namespace doctest {
namespace {

class NamedTransfer final : public FileTransfer {
 public:
  HRESULT load(const OLECHAR*, FilterMedium*, std::u16string* used) override {
    *used = u"Velmarin.XML.v6";
    return S_OK;
  }
  HRESULT save(const OLECHAR*, FilterMedium*) override { return S_OK; }
};

// A document named Report, loaded, with shell windows that record their
// captions.
class WindowsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    dir = fs::temp_directory_path() / ("vyn_windows_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    std::ofstream(dir / "Report") << "content";
    name = platform::fromUtf8((dir / "Report").string());
    app.shell.makeWindows = true;
    ASSERT_EQ(init(), S_OK);
    doc->filters.setTransfer(&transfer);
  }
  void TearDown() override {
    DocumentTest::TearDown();
    fs::remove_all(dir);
  }
  HRESULT load() { return LoadDocumentFile(doc, VARIANT_FALSE, nullptr, name.c_str()); }
  QWindows* windows() const { return doc->windows; }
  std::u16string shown(LONG index) const {
    QWindow* window = windows()->item(index);
    auto* shell = window ? static_cast<FakeShellWindow*>(window->shellWindow()) : nullptr;
    return shell ? shell->shown() : u"(none)";
  }
  QWindow* addWindow() {
    QWindow* window = nullptr;
    EXPECT_EQ(windows()->Add(nullptr, &window), S_OK);
    if (window) window->Release();  // the collection keeps it
    return window;
  }

  vyntest::ScopedHome home;
  fs::path dir;
  std::u16string name;
  NamedTransfer transfer;
};

TEST_F(WindowsTest, AGoodLoadLeavesOneWindowAndListsTheFile) {
  LONG connects = docIoState()->windowConnects;
  doc->setModified(true);
  ASSERT_EQ(load(), S_OK);
  ASSERT_NE(windows(), nullptr);
  EXPECT_EQ(windows()->count(), 1);
  EXPECT_FALSE(doc->modified());
  ASSERT_EQ(app.shell.windows.size(), 1u);
  FakeShellWindow* shell = app.shell.windows[0].get();
  EXPECT_EQ(shell->formId, 4096);
  EXPECT_EQ(shell->userData, reinterpret_cast<INT_PTR>(windows()->item(1)));
  EXPECT_EQ(shell->shown(), u"Report");
  EXPECT_EQ(docIoState()->windowConnects, connects + 1) << "the user-interface logic hears of the window";
  ASSERT_EQ(app.recentFiles.calls.size(), 1u);
  EXPECT_EQ(app.recentFiles.calls[0], (std::vector<std::u16string>{u"Add", name, u"false"}));
}

TEST_F(WindowsTest, AFailingRecentFilesListLeavesTheGoodLoadAlone) {
  app.recentFiles.failing = {u"Add"};
  EXPECT_EQ(load(), S_OK);
  EXPECT_EQ(app.recentFiles.calls.size(), 1u);
  void* stream = nullptr;
  ASSERT_EQ(doc->queryDocumentService(IID_IQTextStream, &stream), S_OK) << "the document was not shut down";
  static_cast<IUnknown*>(stream)->Release();
  EXPECT_EQ(windows()->count(), 1);
  EXPECT_TRUE(app.reported.empty());
}

TEST_F(WindowsTest, TwoWindowsShowTheirNumbersUntilOneCloses) {
  ASSERT_EQ(load(), S_OK);
  QWindow* first = windows()->item(1);
  QWindow* second = addWindow();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(windows()->count(), 2);
  EXPECT_EQ(shown(1), u"Report:1");
  EXPECT_EQ(shown(2), u"Report:2");
  EXPECT_EQ(first->caption(), u"Report");
  EXPECT_EQ(second->caption(), u"Report");
  VARIANT save;
  VariantInit(&save);
  EXPECT_EQ(windows()->CloseWindow(second, save), S_OK);
  EXPECT_EQ(windows()->count(), 1);
  EXPECT_EQ(shown(1), u"Report");
}

TEST_F(WindowsTest, ModifiedReadOnlyCaptionsFollowTheFlags) {
  ASSERT_EQ(load(), S_OK);
  addWindow();
  doc->filters.setReadOnly(true);
  doc->setModified(true);
  EXPECT_EQ(shown(1), u"Report * (只读):1");
  EXPECT_EQ(shown(2), u"Report * (只读):2");
  EXPECT_EQ(windows()->item(2)->caption(), u"Report * (只读)");
  size_t before = app.shell.windows[1]->captions.size();
  doc->setModified(true);
  EXPECT_EQ(app.shell.windows[1]->captions.size(), before) << "the same flag does not touch the captions";
  doc->setModified(false);
  EXPECT_EQ(shown(2), u"Report (只读):2");
}

TEST_F(WindowsTest, ASuccessfulSaveClearsTheModifiedFlagAndRenamesTheCaptions) {
  ASSERT_EQ(load(), S_OK);
  addWindow();
  doc->setModified(true);
  EXPECT_EQ(shown(2), u"Report *:2");
  std::u16string renamed = platform::fromUtf8((dir / "Renamed").string());
  ASSERT_EQ(doc->filters.SaveDocumentFile(u"Velmarin.XML.v6", renamed.c_str()), S_OK);
  EXPECT_FALSE(doc->modified());
  EXPECT_EQ(shown(1), u"Renamed:1");
  EXPECT_EQ(shown(2), u"Renamed:2");
  EXPECT_TRUE(fs::exists(dir / "Renamed"));
}

TEST_F(WindowsTest, ClosingTheOnlyWindowClosesTheDocumentWithSaveChanges) {
  ASSERT_EQ(load(), S_OK);
  std::vector<VARTYPE> types;
  std::vector<LONG> values;
  doc->closeHandler = [&](const VARIANT& saveChanges) {
    types.push_back(saveChanges.vt);
    values.push_back(saveChanges.lVal);
    return static_cast<HRESULT>(0x2B);
  };
  const LONG kSaveChanges[] = {0, -1, -2};
  for (LONG value : kSaveChanges) {
    VARIANT save;
    VariantInit(&save);
    save.vt = VT_I4;
    save.lVal = value;
    EXPECT_EQ(windows()->CloseWindow(windows()->item(1), save), 0x2B) << "the document's close answers";
  }
  EXPECT_EQ(types, (std::vector<VARTYPE>{VT_I4, VT_I4, VT_I4}));
  EXPECT_EQ(values, (std::vector<LONG>{0, -1, -2}));
  EXPECT_EQ(windows()->count(), 1) << "the document's close decides about its windows";
  doc->closeHandler = nullptr;
}

TEST_F(WindowsTest, NeighboursWrapRound) {
  ASSERT_EQ(load(), S_OK);
  addWindow();
  addWindow();
  QWindow* w[] = {windows()->item(1), windows()->item(2), windows()->item(3)};
  const struct {
    int from, next, previous;
  } kCases[] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
  for (const auto& c : kCases) {
    QWindow* next = nullptr;
    QWindow* previous = nullptr;
    EXPECT_EQ(windows()->Next(w[c.from], &next), S_OK);
    EXPECT_EQ(windows()->Previous(w[c.from], &previous), S_OK);
    EXPECT_EQ(next, w[c.next]) << c.from;
    EXPECT_EQ(previous, w[c.previous]) << c.from;
    LONG index = 0;
    EXPECT_EQ(windows()->IndexOf(w[c.from], &index), S_OK);
    EXPECT_EQ(index, c.from + 1);
  }
  QWindow* out = reinterpret_cast<QWindow*>(1);
  EXPECT_EQ(windows()->Next(nullptr, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  LONG index = 7;
  EXPECT_EQ(windows()->IndexOf(nullptr, &index), E_FAIL);
  EXPECT_EQ(windows()->item(0), nullptr);
  EXPECT_EQ(windows()->item(4), nullptr);
}

TEST_F(WindowsTest, TheClassLookupFindsEachObjectWithoutRegardToCase) {
  ASSERT_EQ(load(), S_OK);
  QWindow* window = windows()->item(1);
  const struct {
    IUnknown* object;
    const char* name;
    void* found;
  } kCases[] = {
      {window, "qwindow", window},   {window, "QWINDOW", window},      {window, "QWindows", nullptr},
      {window, "QPane", nullptr},    {windows(), "qwindows", windows()}, {windows(), "QWindow", nullptr},
  };
  for (const auto& c : kCases) {
    platform::ComPtr<IQClassNameLookup> lookup;
    ASSERT_EQ(c.object->QueryInterface(IID_IQClassNameLookup, lookup.putVoid()), S_OK);
    EXPECT_EQ(lookup->LookupClass(c.name), c.found) << c.name;
  }
}

TEST_F(WindowsTest, AFailingWindowsCollectionIsAnsweredByTheLoadsFinish) {
  // The first window's binding asks the document for its parent, the
  // application: without one, the collection cannot be initialised.
  ASSERT_EQ(doc->filters.ImportDocumentFile(FALSE, nullptr, name.c_str()), S_OK);
  doc->setModified(true);
  IQVynApp* application = doc->application;
  doc->application = nullptr;
  EXPECT_EQ(FinishDocumentLoad(doc), E_FAIL);
  doc->application = application;
  ASSERT_NE(windows(), nullptr);
  EXPECT_EQ(windows()->count(), 0);
  EXPECT_TRUE(doc->modified()) << "the steps after the windows are skipped";
  EXPECT_EQ(doc->changeRecorder, nullptr);
}

}  // namespace
}  // namespace doctest
