#include "writer/ui/commands/find_replace_command.h"

#include <gtest/gtest.h>

#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/commands/tests/command_rig.h"

namespace {

// The modeless find and replace dialog: its tabs, its visibility and the
// sink it reports to.
class FakeFindDialog final : public IShellDialog, public IShellDialogHost, public IShellTabs {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IShellDialog) {
      *out = static_cast<IShellDialog*>(this);
    } else if (iid == IID_IShellDialogHost) {
      *out = static_cast<IShellDialogHost*>(this);
    } else if (iid == IID_IShellTabs) {
      *out = static_cast<IShellTabs*>(this);
    } else {
      return E_NOINTERFACE;
    }
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetId(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL value) override {
    visible = value;
    ++shows;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Activate() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Refresh() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowModal() override { return E_NOTIMPL; }
  // Tells the sink and lets go of it, as the shell's form does.
  HRESULT STDMETHODCALLTYPE Close() override {
    IGeneralEvent* closing = sink;
    sink = nullptr;
    if (closing) {
      closing->OnEvent(static_cast<IShellDialog*>(this), kEventDialogClosed, 0, 0);
      closing->Release();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MoveDialogOffRect(const RECT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetTabs(IShellTabs** tabs) override {
    *tabs = this;
    ++refs;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetActiveTab(INT index) override {
    tabs.push_back(index);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetTabEnabled(INT, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTabVisible(INT, VARIANT_BOOL) override { return E_NOTIMPL; }

  // Created by the shell: keeps the sink and announces itself.
  void created(IGeneralEvent* eventSink) {
    sink = eventSink;
    sink->AddRef();
    ++creations;
    sink->OnEvent(static_cast<IShellDialog*>(this), kEventDialogCreated, 0, 0);
  }

  ULONG refs = 1;
  IGeneralEvent* sink = nullptr;
  std::vector<INT> tabs;
  VARIANT_BOOL visible = 0;
  int shows = 0;
  int creations = 0;
};

// A rig whose application has an active window with a document and its
// bookmarks, and whose shell creates the given find dialog.
struct FindRig : CommandRig {
  explicit FindRig(FakeFindDialog* findDialog) : dialog(findDialog) {
    automation.objects[u"ActiveWindow"] = &window;
    window.objects[u"Document"] = &documentObject;
    documentObject.objects[u"Bookmarks"] = &bookmarks;
    shell.dialog = static_cast<IShellDialog*>(dialog);
    shell.onShowDialog = [this](INT, IGeneralEvent* sink) { dialog->created(sink); };
  }
  FakeFindDialog* dialog;
  FakeAutomation window, documentObject, bookmarks;
};

TEST(FindReplaceCommandTest, OneDialogSwitchesItsTab) {
  FakeFindDialog dialog;
  {
    FindRig rig(&dialog);
    EXPECT_EQ(rig.enabled(FindReplaceCommandHandler(), kCmdFind), 1);
    EXPECT_EQ(rig.execute(FindReplaceCommandHandler(), kCmdFind), S_OK);
    EXPECT_EQ(rig.execute(FindReplaceCommandHandler(), kCmdReplace), S_OK);
    EXPECT_EQ(dialog.creations, 1);
    EXPECT_EQ(dialog.tabs, (std::vector<INT>{0, 1}));
    EXPECT_EQ(dialog.shows, 2);
    EXPECT_EQ(dialog.visible, VARIANT_TRUE);
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kFindReplaceDialog);
    EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&rig.bookmarks));
    EXPECT_EQ(FindDialogOf(&rig.automation), static_cast<IShellDialog*>(&dialog));
    // The map holds the one reference that opening returned.
    EXPECT_EQ(dialog.refs, 2u);

    dialog.Close();
    EXPECT_EQ(FindDialogOf(&rig.automation), nullptr);
    EXPECT_EQ(dialog.refs, 1u);
    EXPECT_EQ(rig.execute(FindReplaceCommandHandler(), kCmdGoTo), S_OK);
    EXPECT_EQ(dialog.creations, 2);
    EXPECT_EQ(dialog.tabs.back(), 2);
    dialog.Close();
  }
  ClearFindDialogs();
}

TEST(FindReplaceCommandTest, TwoApplicationsGetOneDialogEach) {
  FakeFindDialog first, second;
  {
    FindRig one(&first), two(&second);
    EXPECT_EQ(one.execute(FindReplaceCommandHandler(), kCmdFind), S_OK);
    EXPECT_EQ(two.execute(FindReplaceCommandHandler(), kCmdReplace), S_OK);
    EXPECT_EQ(one.execute(FindReplaceCommandHandler(), kCmdGoTo), S_OK);
    EXPECT_EQ(first.creations, 1);
    EXPECT_EQ(second.creations, 1);
    EXPECT_EQ(first.tabs, (std::vector<INT>{0, 2}));
    EXPECT_EQ(second.tabs, (std::vector<INT>{1}));
    first.Close();
    second.Close();
  }
  ClearFindDialogs();
}

TEST(FindReplaceCommandTest, MissingObjectsOpenNothing) {
  FakeFindDialog dialog;
  {
    FindRig rig(&dialog);
    rig.documentObject.objects.erase(u"Bookmarks");
    EXPECT_TRUE(FAILED(rig.execute(FindReplaceCommandHandler(), kCmdFind)));
    EXPECT_TRUE(rig.shell.dialogRequests.empty());
    EXPECT_EQ(FindDialogOf(&rig.automation), nullptr);

    // A shell that cannot create the dialog leaves the entry empty.
    rig.documentObject.objects[u"Bookmarks"] = &rig.bookmarks;
    rig.shell.dialog = nullptr;
    rig.shell.onShowDialog = nullptr;
    EXPECT_EQ(rig.execute(FindReplaceCommandHandler(), kCmdFind), E_FAIL);
    EXPECT_EQ(FindDialogOf(&rig.automation), nullptr);
  }
  ClearFindDialogs();
}

}  // namespace
