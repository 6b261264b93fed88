#pragma once

// A document under the command handlers: the core application with its
// active document and transaction tool, the automation _Application and
// Selection (with Font, ParagraphFormat and the other objects a test adds),
// the view's selection object with its kind word, and the shell with its
// clipboard. Handlers are called the way the dispatchers call them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/user/data_object.h"
#include "shell/clipboard_service.h"
#include "writer/ui/command_dispatcher.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/tests/view_fakes.h"

#define RIG_COUNTING                                            \
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }  \
  ULONG STDMETHODCALLTYPE Release() override { return --refs; } \
  ULONG refs = 1;

// The clipboard: a data object offering a number of formats.
class FakeFormats final : public IEnumFORMATETC {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  RIG_COUNTING
  HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
    ULONG given = 0;
    while (given < count && position < offered) {
      formats[given] = FORMATETC{13, nullptr, 1, -1, 1};
      ++given;
      ++position;
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reset() override { return position = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC**) override { return E_NOTIMPL; }
  ULONG offered = 1;
  ULONG position = 0;
};

class FakeDataObject final : public IDataObject {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  RIG_COUNTING
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** out) override {
    formats.Reset();
    formats.AddRef();
    *out = &formats;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  FakeFormats formats;
};

// The core's shell object: the shell application and its clipboard service.
class CoreShellObject final : public IQClipboardService {
 public:
  explicit CoreShellObject(FakeShell* application) : shell(application) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IShellApplication) return shell->QueryInterface(iid, out);
    if (iid != IID_IUnknown && iid != IID_IQClipboardService) return E_NOINTERFACE;
    *out = static_cast<IQClipboardService*>(this);
    ++refs;
    return S_OK;
  }
  RIG_COUNTING
  HRESULT STDMETHODCALLTYPE GetClipboard(IDataObject** out) override {
    *out = data;
    if (data) data->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetClipboard(IDataObject*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlushClipboard() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsCurrentClipboard(IDataObject*) override { return E_NOTIMPL; }
  FakeShell* shell;
  IDataObject* data = nullptr;
};

// The active view: the core's view and the automation View.
class CommandView final : public IUnknown {
 public:
  explicit CommandView(FakeCoreView* core) : coreView(core) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IQView) return coreView->QueryInterface(iid, out);
    if (iid == kViewIid) return automation.QueryInterface(IID_IDispatch, out);
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    *out = this;
    ++refs;
    return S_OK;
  }
  RIG_COUNTING
  static constexpr IID kViewIid = {0x000209A5, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
  FakeCoreView* coreView;
  FakeAutomation automation;
};

// The values a handler reported for the listed properties; an absent key
// was left unset.
using ReportedState = std::map<DWORD, LONG_PTR>;

struct CommandRig {
  CommandRig() {
    liveBefore = vynuiLiveObjects();
    app.document = &document;
    app.automation = &automation;
    app.selection = static_cast<IQVynSelection*>(&selectionObject);
    app.shell = &shellObject;
    app.view = &activeView;
    view.host = &host;
    automation.objects[u"Selection"] = &selection();
    selection().objects[u"Font"] = &font;
    selection().longs = {{u"Start", 0}, {u"End", 0}, {u"Type", 1}, {u"StoryType", 1}};
    selectionObject.kind = 3u << 16 | 4608;
  }
  ~CommandRig() { EXPECT_EQ(vynuiLiveObjects(), liveBefore); }

  IUnknown* application() { return static_cast<IQVynApp*>(&app); }
  FakeAutomation& selection() { return selectionObject.automation; }

  // A text selection from start to end with the given kind.
  void selectText(LONG start, LONG end, DWORD kind = 512) {
    selection().longs[u"Start"] = start;
    selection().longs[u"End"] = end;
    selectionObject.kind = 3u << 16 | kind;
  }

  ReportedState state(ICommandHandler* handler, DWORD commandId, std::initializer_list<DWORD> properties) {
    CommandState record(handler);
    for (DWORD property : properties) record.addSlot(property, 0);
    handler->QueryState(commandId, 0, application(), &record);
    ReportedState reported;
    for (DWORD i = 0; i < record.slotCount(); ++i) {
      const PropertySlot& slot = record.slot(i);
      if (slot.isSet) reported[slot.propertyId] = static_cast<LONG_PTR>(slot.value);
    }
    record.releaseAll();
    return reported;
  }
  LONG_PTR enabled(ICommandHandler* handler, DWORD commandId) {
    ReportedState reported = state(handler, commandId, {515});
    return reported.count(515) ? reported[515] : -100;
  }

  HRESULT execute(ICommandHandler* handler, DWORD commandId, IDataPump* source = nullptr) {
    return handler->Execute(&kWordGroup, commandId, 0, source, application());
  }

  static constexpr GUID kWordGroup = {0x00010004, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};

  std::size_t liveBefore = 0;
  FakeTool tool;
  FakeDocument document{&tool};
  FakeApplication app;
  FakeAutomation automation;
  FakeSelectionObject selectionObject;
  FakeAutomation font;
  FakeShell shell;
  CoreShellObject shellObject{&shell};
  FakeDataObject clipboardData;
  FakeHostControl host;
  FakeCoreView view;
  CommandView activeView{&view};
};

// An action's data pump that answers given values per property id.
class ValuePump final : public IDataPump {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID*, DWORD code, DWORD, VARIANT* value) override {
    codes.push_back(code);
    const DWORD property = code >> 16;
    if (auto it = texts.find(property); it != texts.end()) {
      value->vt = VT_BSTR;
      value->bstrVal = SysAllocString(it->second.c_str());
      return S_OK;
    }
    if (auto it = longs.find(property); it != longs.end()) {
      value->vt = VT_I4;
      value->lVal = it->second;
      return S_OK;
    }
    return S_OK;
  }
  std::map<DWORD, LONG> longs;
  std::map<DWORD, std::u16string> texts;
  std::vector<DWORD> codes;
};
