// Selection members of the formatting, list and table areas. The table
// collections and Case are reached through the pieces; the rest is built
// with their areas and answers E_NOTIMPL (out values cleared) until then.

#include "writer/list_levels.h"
#include "writer/model/selection/selection.h"

namespace vyn {

namespace {

template <class T>
HRESULT notBuilt(T* out) {
  if (out != nullptr) *out = {};
  return E_NOTIMPL;
}

}  // namespace

HRESULT QSelection::get_Rows(IDispatch** rows) {
  if (rows == nullptr) return E_INVALIDARG;
  *rows = nullptr;
  QVynSelectionRange* piece = firstPiece();
  return piece != nullptr ? piece->get_Rows(rows) : E_ACCESSDENIED;
}

static HRESULT pieceCollection(IQTextSelectionList* list, IQVynApplication* application, IDispatch* self,
                               IQVynDocument* document, bool cells, IDispatch** out) {
  *out = nullptr;
  if (list == nullptr) return E_ACCESSDENIED;
  IQVynComponentList* components = nullptr;
  HRESULT hr = application->GetComponentList(&components);
  if (FAILED(hr)) return hr;
  IQVynTableModel* tables = nullptr;
  hr = components->GetComponent(VYN_COMPONENT_TABLES, IID_IQVynTableModel, reinterpret_cast<void**>(&tables));
  components->Release();
  if (FAILED(hr)) return hr;
  std::vector<IDispatch*> ranges;
  for (LONG i = 0; i < list->GetCount(); ++i) ranges.push_back(list->GetAt(i));
  const auto n = static_cast<LONG>(ranges.size());
  hr = cells ? tables->CreateCells(self, document, ranges.data(), n, out)
             : tables->CreateColumns(self, document, ranges.data(), n, out);
  tables->Release();
  return hr;
}

HRESULT QSelection::get_Columns(IDispatch** columns) {
  if (columns == nullptr) return E_INVALIDARG;
  return pieceCollection(firstList(), application(), self(), document(), false, columns);
}

HRESULT QSelection::get_Cells(IDispatch** cells) {
  if (cells == nullptr) return E_INVALIDARG;
  return pieceCollection(firstList(), application(), self(), document(), true, cells);
}

HRESULT QSelection::get_Case(LONG* value) {
  if (value == nullptr) return E_INVALIDARG;
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_ACCESSDENIED;
  Range* range = nullptr;
  HRESULT hr = list->GetUnionRange(&range);
  if (FAILED(hr)) return hr;
  hr = range->get_Case(value);
  range->Release();
  return hr;
}

HRESULT QSelection::put_Case(LONG value) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Selection.put_Case");
  QVynSelectionRange* piece = reduce();
  if (piece == nullptr) return hr = E_ACCESSDENIED;
  return hr = piece->QVynRange::put_Case(value);
}

HRESULT QSelection::get_Font(IDispatch** font) { return notBuilt(font); }
HRESULT QSelection::put_Font(IDispatch*) { return E_NOTIMPL; }
HRESULT QSelection::get_ParagraphFormat(IDispatch** format) { return notBuilt(format); }
HRESULT QSelection::get_Style(VARIANT* style) {
  if (style != nullptr) VariantInit(style);
  return E_NOTIMPL;
}
HRESULT QSelection::put_Style(VARIANT) { return E_NOTIMPL; }
HRESULT QSelection::get_Borders(IDispatch** borders) { return notBuilt(borders); }
HRESULT QSelection::get_Orientation(LONG* value) { return notBuilt(value); }
HRESULT QSelection::put_Orientation(LONG) { return E_NOTIMPL; }
HRESULT QSelection::get_HighlightColor(LONG* color) { return notBuilt(color); }
HRESULT QSelection::put_HighlightColor(LONG) { return E_NOTIMPL; }
HRESULT QSelection::get_DropCap(IDispatch** dropCap) { return notBuilt(dropCap); }
HRESULT QSelection::EnableDropCap(VARIANT, VARIANT, VARIANT, VARIANT) { return E_NOTIMPL; }
HRESULT QSelection::ClearFormatting() { return E_NOTIMPL; }
HRESULT QSelection::ApplyListTemplate(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) { return E_NOTIMPL; }
HRESULT QSelection::RemoveNumbers(VARIANT) { return E_NOTIMPL; }
// The list members read the ListFormat of the selection's union range.
HRESULT QSelection::get_ListType(LONG* type) {
  if (type == nullptr) return E_INVALIDARG;
  *type = 0;
  ListFormat* format = nullptr;
  HRESULT hr = unionListFormat(&format);
  if (FAILED(hr)) return hr;
  hr = format->get_ListType(type);
  format->Release();
  return hr;
}

HRESULT QSelection::get_ListTemplate(IDispatch** listTemplate) {
  if (listTemplate == nullptr) return E_INVALIDARG;
  *listTemplate = nullptr;
  ListFormat* format = nullptr;
  HRESULT hr = unionListFormat(&format);
  if (FAILED(hr)) return hr;
  ListTemplate* made = nullptr;
  hr = format->get_ListTemplate(&made);
  format->Release();
  *listTemplate = made;
  return hr;
}

HRESULT QSelection::unionListFormat(ListFormat** format) {
  *format = nullptr;
  IQTextSelectionList* list = firstList();
  if (list == nullptr) return E_ACCESSDENIED;
  Range* range = nullptr;
  HRESULT hr = list->GetUnionRange(&range);
  if (FAILED(hr)) return hr;
  IDispatch* object = nullptr;
  hr = range->get_ListFormat(&object);
  range->Release();
  if (FAILED(hr) || object == nullptr) return FAILED(hr) ? hr : E_FAIL;
  hr = object->QueryInterface(IID_ListFormat, reinterpret_cast<void**>(format));
  object->Release();
  return hr;
}
HRESULT QSelection::CanContinuePreviousList(IDispatch*, LONG* result) { return notBuilt(result); }
HRESULT QSelection::SelectRow() { return E_NOTIMPL; }
HRESULT QSelection::SelectColumn() { return E_NOTIMPL; }
HRESULT QSelection::SplitTable() { return E_NOTIMPL; }
HRESULT QSelection::InsertRows(VARIANT) { return E_NOTIMPL; }
HRESULT QSelection::InsertRowsAbove(VARIANT) { return E_NOTIMPL; }
HRESULT QSelection::InsertRowsBelow(VARIANT) { return E_NOTIMPL; }
HRESULT QSelection::InsertColumns() { return E_NOTIMPL; }
HRESULT QSelection::InsertColumnsRight() { return E_NOTIMPL; }
HRESULT QSelection::InsertCells(VARIANT) { return E_NOTIMPL; }
HRESULT QSelection::InsertCaption(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) { return E_NOTIMPL; }
HRESULT QSelection::CreateTextbox(VARIANT) { return E_NOTIMPL; }

}  // namespace vyn
