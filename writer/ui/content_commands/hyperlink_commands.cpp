#include "writer/ui/content_commands/hyperlink_commands.h"

#include "writer/ui/commands/dialog_steps.h"
#include "writer/ui/commands/insert_commands.h"
#include "writer/ui/service_registry.h"
#include "writer/view.h"

using platform::ComPtr;

namespace {

HRESULT rangeHyperlinks(IDispatch* selection, ComPtr<IDispatch>* links, LONG* count) {
  ComPtr<IDispatch> range;
  HRESULT hr = ReadObject(selection, u"Range", &range);
  if (SUCCEEDED(hr)) hr = ReadCollection(range.get(), u"Hyperlinks", links, count);
  return hr;
}

class HyperlinkCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> selection, links;
    LONG count = 0;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = rangeHyperlinks(selection.get(), &links, &count);
    if (FAILED(hr)) return hr;
    state->SetEnabled(count == 1 ? 1 : 0);
    state->SetVisible(1);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    switch (commandId) {
      case kCmdSelectHyperlink:
      case kCmdEditHyperlink:
      case kCmdRemoveHyperlink:
        return onLink(commandId, application, selection.get());
      case kCmdOpenHyperlink:
      case kCmdCopyHyperlink:
        return onField(commandId == kCmdOpenHyperlink ? u"DoClick" : u"Copy", selection.get());
      default:
        return E_FAIL;
    }
  }

 private:
  HRESULT onLink(DWORD commandId, IUnknown* application, IDispatch* selection) {
    ComPtr<IDispatch> links, link;
    LONG count = 0;
    HRESULT hr = rangeHyperlinks(selection, &links, &count);
    if (FAILED(hr) || count < 1) return hr;
    if (commandId == kCmdEditHyperlink) return edit(application, selection);
    hr = ItemAt(links.get(), 1, &link);
    if (FAILED(hr)) return hr;
    if (commandId == kCmdSelectHyperlink) {
      ComPtr<IDispatch> range;
      hr = ReadObject(link.get(), u"Range", &range);
      return SUCCEEDED(hr) ? CallMethod(range.get(), u"Select") : hr;
    }
    BeginHandlerUndoStep(this, application);
    hr = CallMethod(link.get(), u"Delete");
    if (pendingStep()) EndHandlerUndoStepByResult(this, u"删除超级链接", hr);
    return hr;
  }

  // The shared hyperlink dialog over the document's hyperlinks; it finds
  // the bookmarks, paragraphs and the selection through the registry.
  HRESULT edit(IUnknown* application, IDispatch* selection) {
    auto registry = ComPtr<ServiceRegistry>::adopt(ServiceRegistry::Create());
    if (!registry) return E_OUTOFMEMORY;
    ComPtr<IDispatch> automation, document, paragraphs, bookmarks, hyperlinks;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ActiveDocument", &document);
    if (SUCCEEDED(hr)) hr = ReadObject(document.get(), u"Paragraphs", &paragraphs);
    if (SUCCEEDED(hr)) hr = ReadObject(document.get(), u"Bookmarks", &bookmarks);
    if (SUCCEEDED(hr)) hr = ReadObject(document.get(), u"Hyperlinks", &hyperlinks);
    if (SUCCEEDED(hr)) hr = registry->RegisterService(IID_VynBookmarks, bookmarks.get());
    if (SUCCEEDED(hr)) hr = registry->RegisterService(IID_VynParagraphs, paragraphs.get());
    if (SUCCEEDED(hr)) hr = registry->RegisterService(IID_VynSelection, selection);
    if (FAILED(hr)) return hr;
    DialogSteps steps;
    steps.dialogId = kHyperlinkDialog;
    steps.source = hyperlinks.get();
    steps.dataObject = static_cast<IQServiceRegistry*>(registry.get());
    steps.stepName = u"插入超级链接";
    return RunDialogSteps(this, application, steps);
  }

  static HRESULT onField(const OLECHAR* action, IDispatch* selection) {
    ComPtr<IDispatch> fields, field;
    LONG count = 0;
    HRESULT hr = ReadCollection(selection, u"Fields", &fields, &count);
    if (FAILED(hr) || count < 1) return hr;
    hr = ItemAt(fields.get(), 1, &field);
    return SUCCEEDED(hr) ? CallMethod(field.get(), action) : hr;
  }
};

}  // namespace

ICommandHandler* HyperlinkCommandHandler() {
  static HyperlinkCommand handler;
  return &handler;
}
