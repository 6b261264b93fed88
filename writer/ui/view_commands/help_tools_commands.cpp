#include "writer/ui/view_commands/help_tools_commands.h"

#include "office/crypt_document.h"
#include "office/folders.h"
#include "office/user_info.h"
#include "platform/user/shell_execute.h"
#include "shell/dialog.h"
#include "text/store.h"
#include "writer/ui/command_table.h"
#include "writer/ui/core_application.h"
#include "writer/ui/view_commands/view_command_support.h"

using platform::ComPtr;

namespace {

constexpr const OLECHAR* kNoHelpText = u"没有找到帮助文件或帮助文件出错！";
constexpr UINT kErrorIcon = 16;
constexpr int kHelpFolderKind = 20;
constexpr OLECHAR kHelpPages[] = u"/vyn/index.html";

class HelpCommand final : public AlwaysEnabledCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    const std::u16string page = HelpStartPage();
    const auto opened = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, u"open", page.c_str(), nullptr, nullptr, 1));
    if (opened > 32) return S_OK;
    ComPtr<IShellApplication> shell;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (SUCCEEDED(hr)) shell->ShowMessageBox(kNoHelpText, nullptr, kErrorIcon);
    return hr;
  }
};

class AboutCommand final : public AlwaysEnabledCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IUserInformation> user;
    _qmx_GetUserInformation(user.put());
    return RunPlainDialog(application, kAboutDialog, user.get(), nullptr);
  }
};

class OptionsCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IShellApplication> shell;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (FAILED(hr)) return hr;
    ComPtr<IQVynDocument> document;
    hr = coreApplication(application)->GetActiveDocument(document.put());
    if (FAILED(hr) || !document) return hr;
    ComPtr<IUnknown> crypt;
    hr = document->QueryDocumentService(IID_IQCryptDocument, crypt.putVoid());
    if (FAILED(hr)) return hr;
    hr = RunPlainDialog(application, kOptionsDialog, application, crypt.get());
    if (FAILED(hr)) return hr;
    // The options may move the text: bring the selection back into view.
    ComPtr<IDispatch> selection, view;
    hr = ReadApplicationPath(application, {u"Selection"}, &selection);
    if (SUCCEEDED(hr)) hr = ReadApplicationPath(application, {u"ActiveWindow", u"View"}, &view);
    if (FAILED(hr)) return hr;
    return ScrollSelectionIntoView(view.get(), selection.get());
  }
};

class MacroEditorCommand final : public AlwaysEnabledCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation;
    HRESULT hr = GetAutomation(application, &automation);
    if (FAILED(hr)) return hr;
    return PutLong(automation.get(), u"ShowVisualBasicEditor", 1);
  }
};

// The selection is counted when it is not a caret and every selected
// drawing object (if any) holds text; otherwise the whole document.
bool countsSelection(IDispatch* selection) {
  if (ReadLong(selection, u"Start") == ReadLong(selection, u"End")) return false;
  ComPtr<IDispatch> shapes;
  if (GetAutomationObject(selection, u"ShapeRange", shapes.put()) != S_OK) return true;
  const LONG count = ReadLong(shapes.get(), u"Count");
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IDispatch> shape, frame;
    if (FAILED(GetAutomationItem(shapes.get(), AutomationLong(i), shape.put())) || !shape) return false;
    if (FAILED(ReadObject(shape.get(), u"TextFrame", &frame)) || ReadLong(frame.get(), u"HasText") == 0) return false;
  }
  return true;
}

class WordCountCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IShellApplication> shell;
    ComPtr<IDispatch> automation, selection, document, statistics;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (SUCCEEDED(hr)) hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"Selection", &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ActiveDocument", &document);
    if (FAILED(hr)) return hr;
    hr = ReadObject(countsSelection(selection.get()) ? selection.get() : document.get(), u"WordStat", &statistics);
    if (FAILED(hr)) return hr;
    return RunPlainDialog(application, kWordCountDialog, nullptr, statistics.get());
  }
};

class TrackChangesCommand final : public CommandHandler {
 public:
  // Kept disabled: only a direct execute reaches the switch.
  HRESULT QueryState(DWORD, DWORD, IUnknown*, CommandState* state) override {
    state->SetEnabled(0);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IQVynDocument> document;
    if (FAILED(coreApplication(application)->GetActiveDocument(document.put())) || !document) return S_OK;
    ComPtr<IQTextStream> stream;
    if (SUCCEEDED(document->QueryDocumentService(IID_IQTextStream, stream.putVoid())) && stream)
      stream->ToggleTrackChanges();
    return S_OK;
  }
};

}  // namespace

std::u16string HelpStartPage() {
  WCHAR folder[260] = {};
  if (FAILED(_qmx_GetDirInfo(kHelpFolderKind, -1, 1, folder, 260))) folder[0] = 0;
  return std::u16string(folder) + kHelpPages;
}

ICommandHandler* HelpToolsCommandHandler(DWORD commandId) {
  static HelpCommand help;
  static AboutCommand about;
  static OptionsCommand options;
  static MacroEditorCommand macroEditor;
  static WordCountCommand wordCount;
  static TrackChangesCommand trackChanges;
  switch (commandId) {
    case kCmdHelp:
      return &help;
    case kCmdAbout:
      return &about;
    case kCmdOptions:
      return &options;
    case kCmdMacroEditor:
      return &macroEditor;
    case kCmdWordCount:
    case kCmdWordCountList:
      return &wordCount;
    case kCmdTrackChanges:
      return &trackChanges;
    default:
      return nullptr;
  }
}
