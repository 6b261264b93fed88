#include "writer/ui/content_commands/content_support.h"

#include "shell/dialog.h"
#include "writer/ranges.h"
#include "writer/ui/core_application.h"

using platform::ComPtr;

bool SelectionInTable(IUnknown* application) {
  const DWORD kind = GetSelectionKind(application);
  return (kind >> 16) == kGroupText && (kind & 0x100) != 0 && (kind & 0xFFFF) != kKindRowEnd;
}

LONG SelectionRangeCount(IUnknown* application) {
  if (!application) return 0;
  ComPtr<IUnknown> object;
  if (FAILED(coreApplication(application)->GetActiveViewSelection(object.put())) || !object) return 0;
  ComPtr<IQVynSelection> selection;
  if (FAILED(object.queryInterface(IID_IQVynSelection, selection)) || !selection) return 0;
  ComPtr<IQTextSelectionSet> set;
  if (FAILED(selection->GetSelectionSet(set.put())) || !set) return 0;
  return set->GetCount();
}

HRESULT ReadCount(IDispatch* collection, LONG* count) {
  *count = 0;
  if (!collection) return E_POINTER;
  return GetAutomationLong(collection, u"Count", count);
}

HRESULT ItemAt(IDispatch* collection, LONG index, ComPtr<IDispatch>* item) {
  if (!collection) return E_POINTER;
  HRESULT hr = GetAutomationItem(collection, AutomationLong(index), item->put());
  if (SUCCEEDED(hr) && !*item) hr = E_FAIL;
  return hr;
}

HRESULT ReadCollection(IDispatch* owner, const OLECHAR* name, ComPtr<IDispatch>* collection, LONG* count) {
  *count = 0;
  HRESULT hr = ReadObject(owner, name, collection);
  if (SUCCEEDED(hr)) hr = ReadCount(collection->get(), count);
  return hr;
}

HRESULT ReadBounds(IDispatch* range, LONG* start, LONG* end) {
  if (!range) return E_POINTER;
  HRESULT hr = GetAutomationLong(range, u"Start", start);
  if (SUCCEEDED(hr)) hr = GetAutomationLong(range, u"End", end);
  return hr;
}

HRESULT ReadRangeOf(IDispatch* owner, const OLECHAR* property, LONG* start, LONG* end) {
  ComPtr<IDispatch> range;
  HRESULT hr = ReadObject(owner, property, &range);
  if (SUCCEEDED(hr)) hr = ReadBounds(range.get(), start, end);
  return hr;
}

namespace {

HRESULT selectionEnd(IDispatch* selection, bool anchor, LONG* position) {
  LONG start = 0, end = 0;
  HRESULT hr = ReadBounds(selection, &start, &end);
  if (FAILED(hr)) return hr;
  const bool startIsActive = ReadLong(selection, u"StartIsActive", 0) != 0;
  *position = (startIsActive == anchor) ? end : start;
  return S_OK;
}

}  // namespace

HRESULT SelectionAnchor(IDispatch* selection, LONG* position) { return selectionEnd(selection, true, position); }

HRESULT SelectionActiveEnd(IDispatch* selection, LONG* position) { return selectionEnd(selection, false, position); }

HRESULT CallWithObject(IDispatch* object, const OLECHAR* name, IDispatch* argument, VARIANT* result) {
  if (!object) return E_POINTER;
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_DISPATCH;
  arg.pdispVal = argument;
  return CallAutomationMethod(object, name, &arg, 1, nullptr, nullptr, 0, result);
}

HRESULT ShowShellMessage(IUnknown* application, const OLECHAR* text, UINT flags) {
  ComPtr<IShellApplication> shell;
  HRESULT hr = GetShellApplication(application, shell.put());
  if (FAILED(hr)) return hr;
  return shell->ShowMessageBox(text, nullptr, flags);
}

HRESULT RunShellDialog(IUnknown* application, INT dialogId, IUnknown* source, IUnknown* dataObject,
                       INT_PTR userData, LONG* modalResult) {
  *modalResult = 0;
  ComPtr<IShellApplication> shell;
  HRESULT hr = GetShellApplication(application, shell.put());
  if (FAILED(hr)) return hr;
  ComPtr<IUnknown> object;
  hr = shell->ShowDialog(dialogId, source, dataObject, nullptr, userData, object.put());
  if (FAILED(hr)) return hr;
  ComPtr<IShellDialog> dialog;
  hr = object ? object.queryInterface(IID_IShellDialog, dialog) : E_FAIL;
  if (SUCCEEDED(hr) && !dialog) hr = E_FAIL;
  if (FAILED(hr)) return hr;
  *modalResult = dialog->ShowModal();
  return S_OK;
}
