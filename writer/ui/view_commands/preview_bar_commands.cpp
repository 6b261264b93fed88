#include "writer/ui/view_commands/preview_bar_commands.h"

#include "writer/ranges.h"
#include "writer/ui/core_application.h"
#include "writer/ui/named_command_bar.h"
#include "writer/ui/view_commands/view_command_support.h"
#include "writer/ui/view_commands/view_toggle_commands.h"
#include "writer/ui/view_commands/zoom_preview_commands.h"

using platform::ComPtr;

namespace {

class PreviewBarCommand final : public CommandHandler {
 public:
  explicit PreviewBarCommand(DWORD commandId) : m_command(commandId) {}

  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(IsInPrintPreview(application) ? 1 : 0);
    ComPtr<IDispatch> window;
    if (m_command == kCmdPreviewRuler && SUCCEEDED(ReadApplicationPath(application, {u"ActiveWindow"}, &window))) {
      LONG shown = 0;
      if (SUCCEEDED(GetAutomationLong(window.get(), u"DisplayRulers", &shown))) state->SetChecked(shown == -1 ? 1 : 0);
    }
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> object, zoom;
    HRESULT hr;
    switch (m_command) {
      case kCmdOnePage:
      case kCmdDoublePages:
        hr = GetActiveAutomationView(application, &object);
        if (SUCCEEDED(hr)) hr = ReadObject(object.get(), u"Zoom", &zoom);
        if (FAILED(hr)) return hr;
        return m_command == kCmdOnePage ? PutLong(zoom.get(), u"PageFit", 1) : PutLong(zoom.get(), u"PageColumns", 2);
      case kCmdPreviewRuler:
        hr = ReadApplicationPath(application, {u"ActiveWindow"}, &object);
        return FAILED(hr) ? hr : FlipAutomationFlag(object.get(), u"DisplayRulers");
      default:
        hr = ReadApplicationPath(application, {u"ActiveDocument"}, &object);
        return FAILED(hr) ? hr : CallMethod(object.get(), u"ClosePrintPreview");
    }
  }

 private:
  DWORD m_command;
};

void showBar(IDispatch* automation, const OLECHAR* name, bool visible) {
  ComPtr<IDispatch> bar;
  if (SUCCEEDED(GetNamedCommandBar(automation, name, bar.put())) && bar)
    PutAutomationProperty(bar.get(), u"Visible", AutomationBool(visible));
}

// The selected drawing objects' range and count (0 when there is none).
LONG selectedShapes(IDispatch* selection, ComPtr<IDispatch>* shapes) {
  if (GetAutomationObject(selection, u"ShapeRange", shapes->put()) != S_OK) return 0;
  return ReadLong(shapes->get(), u"Count");
}

ComPtr<IDispatch> firstItem(IDispatch* collection) {
  ComPtr<IDispatch> item;
  if (FAILED(GetAutomationItem(collection, AutomationLong(1), item.put()))) item.reset();
  return item;
}

bool headerFooterBarWanted(IDispatch* selection, IDispatch* shapes, LONG shapeCount) {
  if (IsHeaderFooterStory(ReadLong(selection, u"StoryType"))) return true;
  if (shapeCount < 1) return false;
  ComPtr<IDispatch> shape = firstItem(shapes), anchor;
  return shape && SUCCEEDED(ReadObject(shape.get(), u"Anchor", &anchor)) &&
         IsHeaderFooterStory(ReadLong(anchor.get(), u"StoryType"));
}

bool textBoxBarWanted(IDispatch* shapes, LONG shapeCount) {
  if (shapeCount != 1) return false;
  ComPtr<IDispatch> shape = firstItem(shapes), frame;
  return shape && SUCCEEDED(ReadObject(shape.get(), u"TextFrame", &frame)) && ReadLong(frame.get(), u"HasText") != 0;
}

// Every object of a selected group is word art.
bool groupIsWordArt(IUnknown* application) {
  ComPtr<IUnknown> object;
  ComPtr<IQVynSelection> selection;
  if (FAILED(coreApplication(application)->GetActiveViewSelection(object.put())) || !object ||
      FAILED(object.queryInterface(IID_IQVynSelection, selection)) || !selection)
    return false;
  VARIANT_BOOL grouped = 0;
  if (FAILED(selection->HasDrawingSelection(&grouped)) || !grouped) return false;
  ComPtr<IDispatch> list;
  if (FAILED(selection->GetSelectedShapes(list.put())) || !list) return false;
  const LONG count = ReadLong(list.get(), u"Count");
  if (count < 1) return false;
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IDispatch> item;
    if (FAILED(GetAutomationItem(list.get(), AutomationLong(i), item.put())) || !item) return false;
    if (ReadLong(item.get(), u"Type") != kShapeTypeTextEffect) return false;
  }
  return true;
}

bool wordArtBarWanted(IUnknown* application, IDispatch* selection, IDispatch* shapes, LONG shapeCount) {
  if (shapeCount > 0) {
    const LONG type = ReadLong(shapes, u"Type");
    return type == kShapeTypeTextEffect || (type == kShapeTypeGroup && groupIsWordArt(application));
  }
  ComPtr<IDispatch> inlineShapes;
  if (FAILED(ReadObject(selection, u"InlineShapes", &inlineShapes)) || ReadLong(inlineShapes.get(), u"Count") < 1)
    return false;
  ComPtr<IDispatch> first = firstItem(inlineShapes.get()), effect;
  return first && GetAutomationObject(first.get(), u"TextEffect", effect.put()) == S_OK &&
         (GetSelectionKind(application) >> 16) == kGroupDrawing;
}

class ToolbarGroupCommand final : public HandlerObject {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IUnknown> view;
    state->SetEnabled(SUCCEEDED(coreApplication(application)->GetActiveView(view.put())) && view ? 1 : 0);
    ComPtr<IDispatch> automation;
    if (FAILED(GetAutomation(application, &automation))) {
      state->SetValue(1);
      return S_OK;
    }
    if (IsInPrintPreview(application)) {
      state->SetValue(2);
      showBar(automation.get(), kPrintPreviewBar, true);
    } else {
      state->SetValue(1);
    }
    ComPtr<IDispatch> selection, shapes;
    if (FAILED(ReadObject(automation.get(), u"Selection", &selection))) return S_OK;
    const LONG shapeCount = selectedShapes(selection.get(), &shapes);
    showBar(automation.get(), kHeaderFooterBar, headerFooterBarWanted(selection.get(), shapes.get(), shapeCount));
    showBar(automation.get(), kTextBoxBar, textBoxBarWanted(shapes.get(), shapeCount));
    showBar(automation.get(), kWordArtBar, wordArtBarWanted(application, selection.get(), shapes.get(), shapeCount));
    return S_OK;
  }
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }
  // The group has nothing to run.
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown*) override { return E_NOTIMPL; }
};

}  // namespace

ICommandHandler* PreviewBarCommandHandler(DWORD commandId) {
  static PreviewBarCommand onePage(kCmdOnePage);
  static PreviewBarCommand doublePages(kCmdDoublePages);
  static PreviewBarCommand ruler(kCmdPreviewRuler);
  static PreviewBarCommand close(kCmdClosePreview);
  switch (commandId) {
    case kCmdOnePage:
      return &onePage;
    case kCmdDoublePages:
      return &doublePages;
    case kCmdPreviewRuler:
      return &ruler;
    case kCmdClosePreview:
      return &close;
    default:
      return nullptr;
  }
}

ICommandHandler* ToolbarGroupCommandHandler() {
  static ToolbarGroupCommand handler;
  return &handler;
}
