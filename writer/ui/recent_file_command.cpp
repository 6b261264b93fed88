#include "writer/ui/recent_file_command.h"

#include "platform/base/com_ptr.h"
#include "writer/ui/action_item_index.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/core_application.h"
#include "writer/ui/recent_file_list.h"
#include "writer/ui/string_list.h"

using platform::ComPtr;

namespace {

// The automation application and its DisplayRecentFiles as a flag.
HRESULT displayRecentFiles(IUnknown* application, ComPtr<IDispatch>* automation, bool* shown) {
  *shown = false;
  HRESULT hr = GetApplicationAutomation(application, automation->put());
  if (FAILED(hr)) return hr;
  LONG value = 0;
  hr = GetAutomationLong(automation->get(), u"DisplayRecentFiles", &value);
  *shown = SUCCEEDED(hr) && value == VARIANT_TRUE;
  return hr;
}

// The recent-file collection and its count.
HRESULT recentFiles(IDispatch* automation, ComPtr<IDispatch>* files, LONG* count) {
  *count = 0;
  HRESULT hr = GetAutomationObject(automation, u"RecentFiles", files->put());
  if (FAILED(hr)) return hr;
  if (!*files) return E_FAIL;
  return GetAutomationLong(files->get(), u"Count", count);
}

// Invariant: the list is emptied at the start of every rebuild and handed to
// the dispatcher only once it mirrors the core's whole list.
class RecentFileListCommand final : public HandlerObject {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> automation;
    bool shown = false;
    HRESULT hr = displayRecentFiles(application, &automation, &shown);
    if (FAILED(hr)) return hr;
    state->SetEnabled(shown ? 1 : 0);
    return S_OK;
  }

  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    m_strings.Init();
    ComPtr<IDispatch> automation;
    bool shown = false;
    HRESULT hr = displayRecentFiles(application, &automation, &shown);
    if (FAILED(hr)) return hr;
    if (!shown) return S_FALSE;  // Strings stays unset: the menu shows no entries
    ComPtr<IDispatch> files;
    LONG count = 0;
    hr = recentFiles(automation.get(), &files, &count);
    if (FAILED(hr)) return hr;
    for (LONG i = 1; i <= count; ++i) {
      ComPtr<IDispatch> file;
      hr = GetAutomationItem(files.get(), AutomationLong(i), file.put());
      if (FAILED(hr)) return hr;
      BSTR path = nullptr;
      BSTR name = nullptr;
      GetAutomationText(file.get(), u"Path", &path);
      GetAutomationText(file.get(), u"Name", &name);
      const std::u16string text = RecentFileDisplayText(path ? path : u"", name ? name : u"");
      SysFreeString(path);
      SysFreeString(name);
      m_strings.Add(text.c_str());
    }
    state->SetStrings(&m_strings);
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    LONG index = 0;
    HRESULT hr = ReadActionItemIndex(source, group, commandId, &index);
    if (FAILED(hr)) return hr;
    ComPtr<IDispatch> automation;
    hr = GetApplicationAutomation(application, automation.put());
    if (FAILED(hr)) return hr;
    ComPtr<IDispatch> files;
    LONG count = 0;
    hr = recentFiles(automation.get(), &files, &count);
    if (FAILED(hr)) return hr;
    if (index < 0 || index >= count) return E_FAIL;
    ComPtr<IDispatch> file;
    hr = GetAutomationItem(files.get(), AutomationLong(index + 1), file.put());
    if (FAILED(hr)) return hr;
    return CallAutomationMethod(file.get(), u"Open", nullptr, 0, nullptr, nullptr, 0, nullptr);
  }

 private:
  StringList m_strings;
};

}  // namespace

ICommandHandler* RecentFileListCommandHandler() {
  static RecentFileListCommand handler;
  return &handler;
}
