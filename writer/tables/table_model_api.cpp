// The automation collections and the preview table of the component object.
// They are made by the table automation classes, which are not part of the
// library yet: until then each answers E_NOTIMPL and leaves its out null.

#include "writer/tables/tables_component.h"

namespace vyntables {
namespace {

HRESULT notYet(IDispatch** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

}  // namespace

HRESULT QVynTables::CreateTables(IDispatch*, IQVynDocument*, IDispatch*, IDispatch** tables) { return notYet(tables); }

HRESULT QVynTables::CreateRows(IDispatch*, IQVynDocument*, IDispatch*, IDispatch** rows) { return notYet(rows); }

HRESULT QVynTables::CreateCells(IDispatch*, IQVynDocument*, IDispatch* const*, LONG, IDispatch** cells) {
  return notYet(cells);
}

HRESULT QVynTables::CreateColumns(IDispatch*, IQVynDocument*, IDispatch* const*, LONG, IDispatch** columns) {
  return notYet(columns);
}

HRESULT QVynTables::BuildPreviewTable(IDispatch*) { return E_NOTIMPL; }

}  // namespace vyntables
