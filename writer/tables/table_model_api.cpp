// The table model service of the component object: the question whether a
// span holds a table, and the automation collections and the preview table.
// The collections are made by the table automation classes, which are not
// part of the library yet: until then each answers E_NOTIMPL and leaves its
// out null.

#include "platform/base/com_ptr.h"
#include "text/store.h"
#include "writer/core.h"
#include "writer/tables/table_attrs.h"
#include "writer/tables/tables_component.h"

namespace vyntables {
namespace {

HRESULT notYet(IDispatch** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

}  // namespace

HRESULT QVynTables::RangeHasTable(IQVynDocument* document, const LONG* span, LONG, BOOL* inTable) {
  if (inTable == nullptr) return E_POINTER;
  *inTable = 0;
  if (document == nullptr || span == nullptr) return E_INVALIDARG;
  platform::ComPtr<IQTextStream> stream;
  HRESULT hr = document->QueryDocumentService(IID_IQTextStream, stream.putVoid());
  if (FAILED(hr)) return hr;
  if (!stream) return E_UNEXPECTED;
  const TxSpan whole{span[0], span[1] - span[0]};
  platform::ComPtr<IQTextReader> reader;
  hr = stream->CreateReader(&whole, reader.put());
  if (FAILED(hr)) return hr;
  // The paragraphs of the span, first to last: the walk ends at the first
  // paragraph with a nesting word, and is bounded by the paragraph count,
  // which cannot exceed the span's length plus one.
  for (LONG steps = 0; steps <= whole.ccp; ++steps) {
    QAttrBag* bag = nullptr;
    hr = reader->GetProps(&bag, TX_READ_PARAGRAPH, FALSE);
    if (hr != S_OK || bag == nullptr) return FAILED(hr) ? hr : S_OK;
    LONG nesting = readInt(bag, para::kNesting);
    AttrBagRelease(bag);
    if (nesting != 0) {
      *inTable = 1;
      return S_OK;
    }
    if (reader->Next(TX_READ_PARAGRAPH) != S_OK) break;
  }
  return S_OK;
}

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
