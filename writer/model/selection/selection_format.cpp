// The Selection's paragraph formatting, borders and page setup, handed to the ranges it
// holds.
#include "writer/model/formatting/undo_step.h"
#include "writer/model/selection/selection.h"

namespace vyn {

HRESULT QSelection::put_ParagraphFormat(IDispatch* format) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.put_ParagraphFormat");
  const LONG lists = m_set != nullptr ? m_set->GetCount() : 0;
  if (lists < 1) return hr = E_FAIL;
  for (LONG i = 0; i < lists && SUCCEEDED(hr); ++i) {
    IQTextSelectionList* list = nullptr;
    hr = m_set->GetAt(i, &list);
    if (FAILED(hr)) break;
    for (LONG p = 0; p < list->GetCount() && SUCCEEDED(hr); ++p) hr = list->GetAt(p)->put_ParagraphFormat(format);
    list->Release();
  }
  return hr;
}

HRESULT QSelection::put_Borders(IDispatch* borders) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.put_Borders");
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return hr = E_FAIL;
  Range* range = nullptr;
  hr = list->GetUnionRange(&range);
  if (FAILED(hr)) return hr;
  hr = range->put_Borders(borders);
  range->Release();
  return hr;
}

HRESULT QSelection::put_PageSetup(IDispatch* setup) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.put_PageSetup");
  QVynSelectionRange* piece = firstPiece();
  if (piece == nullptr) return hr = E_NOTIMPL;
  return hr = piece->QVynRange::put_PageSetup(setup);
}

}  // namespace vyn
