#include "writer/ui/selection_tools/print_preview_tool.h"

#include <new>

#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/selection_tools/text_positions.h"

using platform::ComPtr;

namespace {

constexpr DWORD kMove = 0xFFFF0103;
constexpr INT kZoomOutCursor = 23;
constexpr INT kZoomInCursor = 22;
constexpr DWORD kPageStories = 1;

}  // namespace

SavedPreviewZoom& SavedPrintPreviewZoom() {
  static SavedPreviewZoom saved{1, 0};
  return saved;
}

PrintPreviewTool::~PrintPreviewTool() {
  if (m_zoom) m_zoom->Release();
}

HRESULT PrintPreviewTool::bind(IQUilControl* control) {
  HRESULT hr = m_bound.bind(control);
  if (FAILED(hr)) return hr;
  if (!m_bound.view) return E_POINTER;
  ComPtr<IDispatch> view;
  if (FAILED(hr = m_bound.view->GetAutomationView(view.put()))) return hr;
  return RequireAutomationObject(view.get(), u"Zoom", &m_zoom);
}

HRESULT PrintPreviewTool::updateCursor() {
  LONG percentage = 0;
  HRESULT hr = GetAutomationLong(m_zoom, u"Percentage", &percentage);
  if (FAILED(hr)) return hr;
  return SetMouseCursor(m_bound, percentage >= 100 ? kZoomOutCursor : kZoomInCursor);
}

HRESULT PrintPreviewTool::toggleZoom() {
  SavedPreviewZoom& saved = SavedPrintPreviewZoom();
  LONG percentage = 0;
  HRESULT hr = GetAutomationLong(m_zoom, u"Percentage", &percentage);
  if (FAILED(hr)) return hr;
  if (percentage == 100) {
    hr = PutAutomationProperty(m_zoom, u"PageFit", AutomationLong(saved.pageFit));
    if (SUCCEEDED(hr) && saved.pageFit == 0)
      hr = PutAutomationProperty(m_zoom, u"Percentage", AutomationLong(saved.percentage));
  } else {
    LONG pageFit = 0;
    if (FAILED(hr = GetAutomationLong(m_zoom, u"PageFit", &pageFit))) return hr;
    saved = SavedPreviewZoom{pageFit, percentage};
    hr = PutAutomationProperty(m_zoom, u"PageFit", AutomationLong(0));
    if (SUCCEEDED(hr)) hr = PutAutomationProperty(m_zoom, u"Percentage", AutomationLong(100));
  }
  if (SUCCEEDED(hr)) updateCursor();
  return hr;
}

// S_FALSE when the point lies on the caret's page.
HRESULT PrintPreviewTool::caretToPage(LONG x, LONG y) {
  if (!m_bound.main || !m_bound.vynSelection) return E_POINTER;
  POINT point{x, y};
  LONG page = 0, position = 0;
  HRESULT hr = m_bound.main->PointToStoryPosition(&point, kPageStories, &page, &position);
  if (FAILED(hr)) return hr;
  if (page == m_bound.vynSelection->GetCaretPage()) return S_FALSE;
  LONG start = 0;
  if (FAILED(hr = m_bound.main->GetPageStartPosition(page, &start))) return hr;
  return SetSelectionRange(m_bound, start, start);
}

HRESULT PrintPreviewTool::OnMouse(ULONG_PTR code, ULONG_PTR, LONG_PTR x, LONG_PTR y) {
  if (code == kMove) return updateCursor();
  if (code != VIEW_MOUSE_DOWN) return S_OK;
  // A point without a page, or a caret move that fails, switches the zoom.
  if (caretToPage(static_cast<LONG>(x), static_cast<LONG>(y)) == S_OK) return S_OK;
  return toggleZoom();
}

HRESULT PrintPreviewTool::OnKey(ULONG_PTR, ULONG_PTR key, ULONG_PTR) {
  if (key != 27 || !m_bound.document) return S_OK;
  ComPtr<IDispatch> document;
  if (SUCCEEDED(m_bound.document->GetAutomationDocument(document.put())) && document)
    CallAutomationMethod(document.get(), u"ClosePrintPreview", nullptr, 0, nullptr, nullptr, 0, nullptr);
  return S_OK;
}

HRESULT PrintPreviewTool::OnCommand(ULONG_PTR, ULONG_PTR command, ULONG_PTR, ULONG_PTR) {
  // The preview command still runs after the tool has left.
  if (command == kPrintPreviewCommand && m_bound.control) m_bound.control->RemoveHandler(this);
  return CMDRES_NOT_HANDLED;
}

HRESULT CreatePrintPreviewTool(IQUilControl* control, IQHookMsgHandler** tool) {
  if (!tool) return E_POINTER;
  *tool = nullptr;
  auto* created = new (std::nothrow) PrintPreviewTool;
  if (!created) return E_OUTOFMEMORY;
  const HRESULT hr = created->bind(control);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *tool = created;
  return hr;
}
