#include "writer/ui/selection_tools/text_box_link_tool.h"

#include <new>

#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"

using platform::ComPtr;

namespace {

constexpr DWORD kMove = 0xFFFF0103;
constexpr DWORD kTextBoxHit = 0x10011;
constexpr ULONG_PTR kEndingClassification = 0x7FFFFFFF;
constexpr INT kOverTextBoxCursor = 64;
constexpr INT kLinkCursor = 63;
constexpr UINT kYesNo = 4;
constexpr HRESULT kAnsweredYes = 6;

// TextRange.Start of a text frame.
HRESULT frameStart(IDispatch* frame, LONG* start) {
  ComPtr<IDispatch> range;
  HRESULT hr = RequireAutomationObject(frame, u"TextRange", range.put());
  if (FAILED(hr)) return hr;
  return GetAutomationLong(range.get(), u"Start", start);
}

bool frameIsEmpty(IDispatch* frame) {
  ComPtr<IDispatch> range;
  LONG start = 0, end = 0;
  if (FAILED(RequireAutomationObject(frame, u"TextRange", range.put())) ||
      FAILED(GetAutomationLong(range.get(), u"Start", &start)) || FAILED(GetAutomationLong(range.get(), u"End", &end)))
    return false;
  // At most the final paragraph mark.
  return end - start < 2;
}

bool frameIsChained(IDispatch* frame) {
  ComPtr<IDispatch> other;
  if (GetAutomationObject(frame, u"Previous", other.put()) == S_OK && other) return true;
  return GetAutomationObject(frame, u"Next", other.put()) == S_OK && other;
}

}  // namespace

HRESULT TextBoxLinkTool::bind(IQUilControl* control) {
  if (!control) return E_POINTER;
  m_control = control;
  ComPtr<IUnknown> host;
  HRESULT hr = control->GetContext(host.put());
  if (FAILED(hr)) return hr;
  if (!host) return E_FAIL;
  ComPtr<IQView> view;
  if (FAILED(hr = host->QueryInterface(IID_IQView, view.putVoid()))) return hr;
  m_view = view.get();
  ComPtr<IShellControlHost> shellControl;
  if (SUCCEEDED(m_view->GetHostControl(shellControl.put()))) m_shellControl = shellControl.get();
  return S_OK;
}

void TextBoxLinkTool::end() {
  // Leaving the handlers may free the tool: keep it for this call.
  AddRef();
  ComPtr<IShellMouse> mouse;
  if (m_shellControl && SUCCEEDED(m_shellControl->GetMouse(mouse.put())) && mouse) {
    INT x = 0, y = 0;
    mouse->GetCursorX(&x);
    mouse->GetCursorY(&y);
    QUilHitId id{};
    ComPtr<IQUilHandlerTable> registry;
    DWORD cursor = 0;
    if (SUCCEEDED(ClassifyPoint(m_view, m_control, x, y, kEndingClassification, &id)) &&
        SUCCEEDED(GetHitRegistry(m_control, registry.put())) && registry &&
        SUCCEEDED(registry->GetValue(id.id, &cursor)))
      mouse->SetCursor(static_cast<INT>(cursor));
  }
  if (m_control) m_control->RemoveHandler(this);
  Release();
}

HRESULT TextBoxLinkTool::OnMouse(ULONG_PTR code, ULONG_PTR, LONG_PTR x, LONG_PTR y) {
  const LONG px = static_cast<LONG>(x), py = static_cast<LONG>(y);
  if (code == kMove) {
    QUilHitId id{};
    if (FAILED(ClassifyPoint(m_view, m_control, px, py, 0, &id))) return S_OK;
    ComPtr<IShellMouse> mouse;
    if (m_shellControl && SUCCEEDED(m_shellControl->GetMouse(mouse.put())) && mouse)
      mouse->SetCursor(id.id == kTextBoxHit ? kOverTextBoxCursor : kLinkCursor);
    return S_OK;
  }
  if (code == VIEW_MOUSE_DOWN) linkAt(px, py);
  return S_OK;
}

HRESULT TextBoxLinkTool::linkAt(LONG x, LONG y) {
  QUilHitId id{};
  IUnknown* object = nullptr;
  const HRESULT classified = ClassifyPoint(m_view, m_control, x, y, 0, &id, &object);
  const OLECHAR* message = kLinkHowTo;
  ComPtr<IShellApplication> shell;
  if (m_view) m_view->GetShellApplication(shell.put());
  if (SUCCEEDED(classified) && id.id == kTextBoxHit) {
    ComPtr<IDispatch> selection, shapes, source, target;
    LONG count = 0;
    ComPtr<IQLayoutShape> box;
    if (m_view && SUCCEEDED(m_view->QueryViewService(IID_VynSelection, selection.putVoid())) && selection &&
        SUCCEEDED(RequireAutomationObject(selection.get(), u"ShapeRange", shapes.put())) &&
        SUCCEEDED(GetAutomationLong(shapes.get(), u"Count", &count)) && count == 1 &&
        SUCCEEDED(RequireAutomationObject(shapes.get(), u"TextFrame", source.put())) && object &&
        SUCCEEDED(object->QueryInterface(IID_IQLayoutShape, box.putVoid())) && box &&
        SUCCEEDED(box->GetTextFrame(target.put())) && target) {
      LONG sourceStart = 0, targetStart = -1;
      frameStart(source.get(), &sourceStart);
      frameStart(target.get(), &targetStart);
      if (sourceStart == targetStart || frameIsChained(target.get())) {
        message = kLinkImpossible;
      } else if (frameIsEmpty(target.get())) {
        LONG sourceOrientation = 0, targetOrientation = 0;
        GetAutomationLong(source.get(), u"Orientation", &sourceOrientation);
        GetAutomationLong(target.get(), u"Orientation", &targetOrientation);
        const bool link = sourceOrientation == targetOrientation ||
                          (shell && shell->ShowMessageBox(kLinkOrientationQuestion, u"", kYesNo) == kAnsweredYes);
        HRESULT hr = S_OK;
        if (link) hr = this->link(source.get(), target.get());
        end();
        return hr;
      } else {
        message = kLinkTargetNotEmpty;
      }
    }
  }
  if (shell) shell->ShowMessageBox(message, u"", 0);
  return S_OK;
}

HRESULT TextBoxLinkTool::link(IDispatch* source, IDispatch* target) {
  if (!m_view) return E_POINTER;
  ComPtr<IQVynDocument> document;
  HRESULT hr = m_view->QueryDocument(document.put());
  if (FAILED(hr)) return hr;
  if (!document) return E_FAIL;
  ComPtr<IQTransactionTool> tool;
  if (FAILED(hr = document->GetTransactionTool(tool.put()))) return hr;
  if (!tool) return E_FAIL;
  if (FAILED(hr = tool->BeginTransaction())) return hr;
  VARIANT next;
  VariantInit(&next);
  next.vt = VT_DISPATCH;
  next.pdispVal = target;
  hr = PutAutomationProperty(source, u"Next", next);
  if (FAILED(hr)) {
    tool->CancelTransaction();
    return hr;
  }
  return tool->EndTransaction(kTextBoxLinkStep, 0);
}

HRESULT TextBoxLinkTool::OnKey(ULONG_PTR, ULONG_PTR key, ULONG_PTR) {
  DWORD kind = 0;
  bool drawingKind = false;
  ComPtr<IUnknown> object;
  ComPtr<IQVynSelection> selection;
  if (m_view && SUCCEEDED(m_view->GetSelection(object.put())) && object &&
      SUCCEEDED(object->QueryInterface(IID_IQVynSelection, selection.putVoid())) &&
      SUCCEEDED(selection->GetSelectionMode(&kind)))
    drawingKind = kind == 1;
  end();
  return key == 27 && !drawingKind ? S_OK : CMDRES_NOT_HANDLED;
}

HRESULT TextBoxLinkTool::OnChar(ULONG_PTR) {
  end();
  return CMDRES_NOT_HANDLED;
}

HRESULT TextBoxLinkTool::OnCommand(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) {
  end();
  return CMDRES_NOT_HANDLED;
}

HRESULT CreateTextBoxLinkTool(IQUilControl* control, IQHookMsgHandler** tool) {
  if (!tool) return E_POINTER;
  *tool = nullptr;
  auto* created = new (std::nothrow) TextBoxLinkTool;
  if (!created) return E_OUTOFMEMORY;
  const HRESULT hr = created->bind(control);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *tool = created;
  return hr;
}
