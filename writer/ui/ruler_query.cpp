#include "writer/ui/ruler_query.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "office/option_store.h"
#include "platform/base/com_ptr.h"
#include "writer/pages.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/core_application.h"
#include "writer/ui/view_binding.h"

using platform::ComPtr;

TableGrid::TableGrid(LONG rowCount, LONG cellCount)
    : rows(rowCount),
      cells(cellCount),
      rowHeights(new LONG[rowCount]()),
      cellWidths(new LONG[cellCount]()),
      cellEdges(new LONG[cellCount + 1]()),
      cellRects(new RECT[cellCount]()),
      rowSpans(new LONG[static_cast<std::size_t>(rowCount) * 4]()) {}

TableGrid::~TableGrid() {
  delete[] rowHeights;
  delete[] cellWidths;
  delete[] cellEdges;
  delete[] cellRects;
  delete[] rowSpans;
}

namespace {

constexpr LONG kMixed = 9999999;

LONG twips(float points) { return static_cast<LONG>(points * 20.0f); }

template <typename T>
void put(void* record, std::size_t offset, T value) {
  std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

// The view's automation Selection with a reference.
HRESULT viewSelection(IQView* view, ComPtr<IDispatch>& selection) {
  return view->QueryViewService(IID_VynSelection, selection.putVoid());
}

// The paragraph format of the selection, or of the range anchoring selected
// shapes without text; with firstParagraph, that of the first paragraph.
HRESULT paragraphFormat(IDispatch* selection, bool firstParagraph, ComPtr<IDispatch>& format) {
  LONG type = 0;
  GetAutomationLong(selection, u"Type", &type);
  if (type == 8) {
    ComPtr<IDispatch> shapes;
    ComPtr<IDispatch> frame;
    LONG hasText = -1;
    if (GetAutomationObject(selection, u"ShapeRange", shapes.put()) == S_OK &&
        GetAutomationObject(shapes.get(), u"TextFrame", frame.put()) == S_OK &&
        SUCCEEDED(GetAutomationLong(frame.get(), u"HasText", &hasText)) && hasText == 0) {
      ComPtr<IDispatch> anchor;
      HRESULT hr = RequireAutomationObject(shapes.get(), u"Anchor", anchor.put());
      if (FAILED(hr)) return hr;
      return RequireAutomationObject(anchor.get(), u"ParagraphFormat", format.put());
    }
  }
  HRESULT hr;
  if (firstParagraph) {
    ComPtr<IDispatch> range;
    ComPtr<IDispatch> paragraph;
    if (FAILED(hr = RequireAutomationObject(selection, u"Range", range.put()))) return hr;
    hr = GetAutomationChild(range.get(), u"Paragraphs", 1, paragraph.put());
    if (FAILED(hr)) return hr;
    hr = GetAutomationObject(paragraph.get(), u"Format", format.put());
  } else {
    hr = GetAutomationObject(selection, u"ParagraphFormat", format.put());
  }
  return hr == S_OK ? S_OK : (FAILED(hr) ? hr : E_FAIL);
}

HRESULT measurementUnit(IQView* view, LONG* out) {
  ComPtr<IUnknown> application;
  HRESULT hr = view->QueryApplication(application.put());
  if (FAILED(hr)) return hr;
  ComPtr<IQAttributeSet> options;
  hr = coreApplication(application.get())->QueryService(IID_IQAttributeSet, options.putVoid());
  if (FAILED(hr)) return hr;
  if (!options) return E_FAIL;
  *out = options->GetValue(0xE0010016) ? 5 : static_cast<LONG>(options->GetValue(0xE0010008));
  return S_OK;
}

HRESULT pageRect(IQView* view, LONG page, bool second, RECT* out) {
  QViewRect first{};
  QViewRect other{};
  HRESULT hr = view->GetPageRect(page, &first, &other);
  if (FAILED(hr)) return hr;
  const QViewRect& r = second ? other : first;
  *out = RECT{r.x, r.y, r.x + r.width, r.y + r.height};
  return S_OK;
}

HRESULT caretPage(IQView* view, LONG* page) {
  ComPtr<IUnknown> selection;
  HRESULT hr = view->GetSelection(selection.put());
  if (FAILED(hr)) return hr;
  ComPtr<IQVynSelection> vyn;
  hr = selection->QueryInterface(IID_IQVynSelection, vyn.putVoid());
  if (FAILED(hr)) return hr;
  *page = vyn->GetCaretPage();
  return S_OK;
}

// Start and end of a member range (Scope or Reference) of the first or last
// item of a collection of the selection.
HRESULT itemBounds(IDispatch* selection, const OLECHAR* collection, bool last, const OLECHAR* member, LONG* start,
                   LONG* end) {
  ComPtr<IDispatch> items;
  HRESULT hr = RequireAutomationObject(selection, collection, items.put());
  if (FAILED(hr)) return hr;
  LONG index = 1;
  if (last) {
    hr = GetAutomationLong(items.get(), u"Count", &index);
    if (FAILED(hr)) return hr;
  }
  ComPtr<IDispatch> item;
  hr = GetAutomationItem(items.get(), AutomationLong(index), item.put());
  if (FAILED(hr)) return hr;
  ComPtr<IDispatch> range;
  if (FAILED(hr = RequireAutomationObject(item.get(), member, range.put()))) return hr;
  hr = GetAutomationLong(range.get(), u"Start", start);
  if (FAILED(hr)) return hr;
  return GetAutomationLong(range.get(), u"End", end);
}

HRESULT textArea(IQView* view, bool notesToo, RECT* out) {
  ComPtr<IDispatch> selection;
  HRESULT hr = viewSelection(view, selection);
  if (FAILED(hr)) return hr;
  LONG startActive = 0, start = 0, end = 0, story = 0;
  if (FAILED(hr = GetAutomationLong(selection.get(), u"StartIsActive", &startActive))) return hr;
  if (FAILED(hr = GetAutomationLong(selection.get(), u"Start", &start))) return hr;
  if (FAILED(hr = GetAutomationLong(selection.get(), u"End", &end))) return hr;
  if (FAILED(hr = GetAutomationLong(selection.get(), u"StoryType", &story))) return hr;
  const bool empty = start == end;
  if (story == 4) {
    if (FAILED(hr = itemBounds(selection.get(), u"Comments", false, u"Scope", &start, &end))) return hr;
  } else if (notesToo && (story == 2 || story == 3)) {
    const bool first = empty || startActive != 0;
    hr = itemBounds(selection.get(), story == 2 ? u"Footnotes" : u"Endnotes", !first, u"Reference", &start, &end);
    if (FAILED(hr)) return hr;
  }
  const bool fromStart = startActive != 0;
  const LONG position = fromStart ? start : end;
  QCharacterBox box{};
  hr = view->GetCharacterBox(position, -1, (fromStart || empty) ? VYN_BOX_BEFORE : VYN_BOX_AFTER, &box);
  if (hr == S_FALSE) hr = view->GetCharacterBox(position, -1, VYN_BOX_AFTER, &box);
  if (FAILED(hr)) return hr;
  RECT r{box.x, box.y, box.x + box.holderWidth, box.y + box.holderHeight};
  ComPtr<IQViewGeometry> geometry;
  QViewRect visible{};
  if (FAILED(hr = view->GetGeometry(geometry.put()))) return hr;
  if (FAILED(hr = geometry->GetClientRect(&visible))) return hr;
  LONG page = 0;
  if (FAILED(hr = caretPage(view, &page))) return hr;
  RECT p{};
  if (FAILED(hr = pageRect(view, page, false, &p))) return hr;
  const RECT v{visible.x, visible.y, visible.x + visible.width, visible.y + visible.height};
  r.left = std::max(r.left, std::min(v.left - 300, p.left - 300));
  r.top = std::max(r.top, std::min(v.top - 300, p.top - 300));
  r.right = std::min(r.right, std::max(v.right + 300, p.right + 300));
  r.bottom = std::min(r.bottom, std::max(v.bottom + 300, p.bottom + 300));
  *out = r;
  return S_OK;
}

HRESULT indents(IQView* view, LONG* out) {
  ComPtr<IDispatch> selection;
  HRESULT hr = viewSelection(view, selection);
  if (FAILED(hr)) return hr;
  ComPtr<IDispatch> format;
  if (FAILED(hr = paragraphFormat(selection.get(), false, format))) return hr;
  static const OLECHAR* const kNames[3] = {u"FirstLineIndent", u"LeftIndent", u"RightIndent"};
  float values[3] = {};
  bool mixed[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (FAILED(hr = GetAutomationFloat(format.get(), kNames[i], &values[i]))) return hr;
    mixed[i] = values[i] == static_cast<float>(kMixed);
  }
  HRESULT result = S_OK;
  if (mixed[0] || mixed[1] || mixed[2]) {
    ComPtr<IDispatch> first;
    if (FAILED(hr = paragraphFormat(selection.get(), true, first))) return hr;
    for (int i = 0; i < 3; ++i) {
      if (!mixed[i]) continue;
      if (FAILED(hr = GetAutomationFloat(first.get(), kNames[i], &values[i]))) return hr;
    }
    result = S_FALSE;
  }
  for (int i = 0; i < 3; ++i) {
    out[i] = twips(values[i]);
    out[3 + i] = mixed[i] ? 1 : 0;
  }
  return result;
}

HRESULT columns(IQView* view, void* out) {
  ComPtr<IDispatch> selection;
  HRESULT hr = viewSelection(view, selection);
  if (FAILED(hr)) return hr;
  LONG end = 0;
  if (FAILED(hr = GetAutomationLong(selection.get(), u"End", &end))) return hr;
  ComPtr<IDispatch> document, range, setup, textColumns;
  if (FAILED(hr = RequireAutomationObject(selection.get(), u"Document", document.put()))) return hr;
  VARIANT at;
  VariantInit(&at);
  if (FAILED(hr = CallAutomationLongs(document.get(), u"Range", {end, end}, &at))) return hr;
  if (at.vt != VT_DISPATCH || !at.pdispVal) {
    VariantClear(&at);
    return E_FAIL;
  }
  range = ComPtr<IDispatch>::adopt(at.pdispVal);
  if (FAILED(hr = RequireAutomationObject(range.get(), u"PageSetup", setup.put()))) return hr;
  if (FAILED(hr = RequireAutomationObject(setup.get(), u"TextColumns", textColumns.put()))) return hr;
  LONG count = 0, evenly = 0, line = 0;
  if (FAILED(hr = GetAutomationLong(textColumns.get(), u"Count", &count))) return hr;
  if (FAILED(hr = GetAutomationLong(textColumns.get(), u"EvenlySpaced", &evenly))) return hr;
  if (FAILED(hr = GetAutomationLong(textColumns.get(), u"LineBetween", &line))) return hr;
  // The record has room for 44 columns (45 widths, 44 spaces).
  count = std::clamp<LONG>(count, 0, RULER_MAX_COLUMNS);
  put<uint8_t>(out, 0, static_cast<uint8_t>(count));
  put<uint8_t>(out, 1, evenly != 0 ? 1 : 0);
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IDispatch> column;
    if (FAILED(hr = GetAutomationItem(textColumns.get(), AutomationLong(i), column.put()))) return hr;
    float width = 0;
    if (FAILED(hr = GetAutomationFloat(column.get(), u"Width", &width))) return hr;
    put<int16_t>(out, 90 + 2 * (i - 1), static_cast<int16_t>(twips(width)));
    if (i < count) {
      float space = 0;
      if (FAILED(hr = GetAutomationFloat(column.get(), u"SpaceAfter", &space))) return hr;
      put<int16_t>(out, 2 + 2 * (i - 1), static_cast<int16_t>(twips(space)));
    }
  }
  put<int32_t>(out, 180, line == -1 ? 1 : 0);
  return S_OK;
}

HRESULT tabStops(IQView* view, void* out) {
  ComPtr<IDispatch> selection;
  HRESULT hr = viewSelection(view, selection);
  if (FAILED(hr)) return hr;
  ComPtr<IDispatch> document;
  float defaultTab = 400.0f;
  if (GetAutomationObject(selection.get(), u"Document", document.put()) == S_OK) {
    float value = 0;
    if (SUCCEEDED(GetAutomationFloat(document.get(), u"DefaultTabStop", &value))) defaultTab = value;
  }
  ComPtr<IDispatch> format, stops;
  if (FAILED(hr = paragraphFormat(selection.get(), false, format))) return hr;
  if (FAILED(hr = RequireAutomationObject(format.get(), u"TabStops", stops.put()))) return hr;
  LONG count = 0;
  HRESULT result = S_OK;
  if (FAILED(GetAutomationLong(stops.get(), u"Count", &count))) {
    // The paragraphs disagree: the first paragraph's stops.
    ComPtr<IDispatch> first;
    if (FAILED(hr = paragraphFormat(selection.get(), true, first))) return hr;
    if (FAILED(hr = RequireAutomationObject(first.get(), u"TabStops", stops.put()))) return hr;
    if (FAILED(hr = GetAutomationLong(stops.get(), u"Count", &count))) return hr;
    result = S_FALSE;
  }
  count = std::clamp<LONG>(count, 0, RULER_MAX_TABS);
  put<int32_t>(out, 0, twips(defaultTab));
  put<int16_t>(out, 4, static_cast<int16_t>(count));
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IDispatch> stop;
    if (FAILED(hr = GetAutomationItem(stops.get(), AutomationLong(i), stop.put()))) return hr;
    float position = 0;
    LONG leader = 0, alignment = 0;
    if (FAILED(hr = GetAutomationFloat(stop.get(), u"Position", &position))) return hr;
    if (FAILED(hr = GetAutomationLong(stop.get(), u"Leader", &leader))) return hr;
    if (FAILED(hr = GetAutomationLong(stop.get(), u"Alignment", &alignment))) return hr;
    put<int16_t>(out, 6 + 2 * (i - 1), static_cast<int16_t>(twips(position)));
    const std::size_t at = 134 + 6 * (i - 1);
    put<uint16_t>(out, at, static_cast<uint16_t>((alignment & 0x3F) | 0x40));
    auto* bytes = static_cast<unsigned char*>(out) + at + 2;
    bytes[0] = static_cast<unsigned char>(leader);
    bytes[1] = static_cast<unsigned char>(leader >> 8);
    bytes[2] = static_cast<unsigned char>(leader >> 16);
  }
  return result;
}

void tableGrid(IQView* view, TableGrid** slot) {
  ComPtr<IDispatch> selection;
  if (FAILED(viewSelection(view, selection))) return;
  LONG start = 0;
  if (FAILED(GetAutomationLong(selection.get(), u"Start", &start))) return;
  QCharacterBox box{};
  if (FAILED(view->GetCharacterBox(start, -1, VYN_BOX_BEFORE, &box))) return;
  QViewHit hit{};
  if (FAILED(view->HitTest(box.x, box.y, &hit)) || !hit.object) return;
  ComPtr<IQTableLayoutInfo> table;
  if (FAILED(hit.object->QueryInterface(IID_IQTableLayoutInfo, table.putVoid())) || !table) return;
  QTableInfoRecord info{};
  LONG rows = 0;
  if (FAILED(table->GetInfo(&info)) || FAILED(table->GetDimensions(&rows, nullptr, nullptr)) || rows <= 0) return;
  LONG row = info.values[0];
  if ((hit.id & 0xFFFF) == 160 && row < rows - 1) ++row;
  QTableRowRecord record{};
  if (FAILED(table->GetRow(row, &record, 0))) return;
  const LONG cells = record.values[12];
  if (cells < 0) return;
  TableGrid* grid = *slot;
  bool reused = grid && grid->rows == rows && grid->cells == cells;
  if (!reused) {
    delete grid;
    *slot = nullptr;
    grid = new (std::nothrow) TableGrid(rows, cells);
    if (!grid) return;
    *slot = grid;
  }
  LONG count = cells;
  std::unique_ptr<QViewRect[]> rects(new QViewRect[cells]());
  std::unique_ptr<LONG[]> edges(new LONG[cells + 1]());
  const bool haveCells = SUCCEEDED(table->GetRowCells(row, &count, edges.get(), rects.get(), 0));
  if (!haveCells && reused) return;
  QViewRect origin{};
  view->GetPageRect(box.page, &origin, nullptr);
  QViewRect own{};
  table->GetRect(&own);
  grid->bounds.left = own.x + origin.x;
  grid->bounds.top = own.y + origin.y;
  grid->bounds.right = grid->bounds.left + own.width;
  grid->bounds.bottom = grid->bounds.top + own.height;
  if (haveCells) {
    for (LONG i = 0; i < cells; ++i) {
      const QViewRect& c = rects[i];
      grid->cellRects[i] = RECT{c.x + origin.x, c.y + origin.y, c.x + origin.x + c.width, c.y + origin.y + c.height};
    }
    for (LONG i = 0; i <= cells; ++i) grid->cellEdges[i] = edges[i] + origin.x;
    for (LONG i = 0; i < cells; ++i) grid->cellWidths[i] = grid->cellEdges[i + 1] - grid->cellEdges[i];
  }
  for (LONG r = 0; r < rows; ++r) {
    QTableRowRecord each{};
    if (FAILED(table->GetRow(r, &each, 0))) return;
    grid->rowHeights[r] = each.values[3];
    const LONG top = origin.y + each.values[1];
    grid->rowSpans[4 * r + 1] = top;
    if (r > 0) grid->rowSpans[4 * (r - 1) + 3] = top - 100;
    if (r == rows - 1) grid->rowSpans[4 * r + 3] = top + each.values[3];
  }
}

LONG orientation(IQView* view) {
  ComPtr<IDispatch> automationView, selection;
  LONG value = 0;
  if (FAILED(view->GetAutomationView(automationView.put())) || !automationView ||
      GetAutomationObject(automationView.get(), u"Selection", selection.put()) != S_OK ||
      FAILED(GetAutomationLong(selection.get(), u"Orientation", &value)))
    return 1;
  return (value == 1 || value == 2 || value == 3 || value == 10 || value == 11) ? -1 : 1;
}

LONG selectionKind(IQView* view) {
  ComPtr<IUnknown> object;
  ComPtr<IQVynSelection> vyn;
  DWORD kind = 0;
  if (FAILED(view->GetSelection(object.put())) || !object ||
      FAILED(object->QueryInterface(IID_IQVynSelection, vyn.putVoid())) || FAILED(vyn->GetSelectionMode(&kind)))
    return 0;
  ComPtr<IDispatch> selection;
  if (FAILED(viewSelection(view, selection))) return 0;
  const DWORD group = kind >> 16;
  const DWORD low = kind & 0xFFFF;
  if (group == 1) {
    ComPtr<IQTextSelectionSet> set;
    LONG story = 0;
    if (FAILED(vyn->GetSelectionSet(set.put())) || !set) return 0;
    if (FAILED(GetAutomationLong(selection.get(), u"StoryType", &story))) return 0;
    return (set->GetCount() == 1 && story == 5) ? 1 : 0;
  }
  if (group != 3) return 0;
  if ((low >= 256 && low <= 259) || low == 262 || low == 4356) return 3;
  if (low == 1024) return 2;
  if (low != 512 && low != 4608) return 0;
  ComPtr<IDispatch> range, copy, frames, shapes;
  LONG startActive = 0, count = 0;
  if (GetAutomationObject(selection.get(), u"Range", range.put()) != S_OK) return 0;
  if (GetAutomationObject(range.get(), u"Duplicate", copy.put()) != S_OK) return 0;
  if (FAILED(GetAutomationLong(selection.get(), u"StartIsActive", &startActive))) return 0;
  if (FAILED(CallAutomationLongs(copy.get(), u"Collapse", {startActive ? 1 : 0}))) return 0;
  if (GetAutomationObject(copy.get(), u"Frames", frames.put()) == S_OK &&
      SUCCEEDED(GetAutomationLong(frames.get(), u"Count", &count)) && count > 0)
    return 2;
  if (GetAutomationObject(selection.get(), u"ShapeRange", shapes.put()) == S_OK &&
      SUCCEEDED(GetAutomationLong(shapes.get(), u"Count", &count)) && count > 0)
    return 1;
  return 0;
}

// The page setup the ruler changes.
HRESULT pageSetup(IQView* view, ComPtr<IDispatch>& setup) {
  ComPtr<IDispatch> selection;
  HRESULT hr = viewSelection(view, selection);
  if (FAILED(hr)) return hr;
  LONG story = 0;
  if (FAILED(hr = GetAutomationLong(selection.get(), u"StoryType", &story))) return hr;
  if (story >= 2 && story <= 5) {
    LONG startActive = 0;
    if (FAILED(hr = GetAutomationLong(selection.get(), u"StartIsActive", &startActive))) return hr;
    ComPtr<IDispatch> sections, section;
    if (FAILED(hr = RequireAutomationObject(selection.get(), u"Sections", sections.put()))) return hr;
    if (FAILED(hr = RequireAutomationObject(sections.get(), startActive ? u"First" : u"Last", section.put()))) return hr;
    hr = GetAutomationObject(section.get(), u"PageSetup", setup.put());
  } else {
    hr = GetAutomationObject(selection.get(), u"PageSetup", setup.put());
  }
  return hr == S_OK ? S_OK : (FAILED(hr) ? hr : E_FAIL);
}

HRESULT gridPitch(IQView* view, bool lines, float* out) {
  ComPtr<IDispatch> setup;
  HRESULT hr = pageSetup(view, setup);
  if (FAILED(hr)) return hr;
  ComPtr<IPageSetupEx> grid;
  if (FAILED(hr = setup->QueryInterface(IID_IPageSetupEx, grid.putVoid()))) return hr;
  float points = 0;
  hr = lines ? grid->GetLinePitch(&points) : grid->GetCharPitch(&points);
  if (FAILED(hr)) return hr;
  *out = static_cast<float>(twips(points));
  return S_OK;
}

}  // namespace

HRESULT AnswerRulerQuery(IQView* view, DWORD code, DWORD, void* out) {
  const DWORD query = code & 0xFFFF;
  if (query < 10101 || query > 10115) return S_OK;
  if (!view || !out) return E_POINTER;
  HRESULT hr = S_OK;
  switch (query) {
    case 10101:
      return measurementUnit(view, static_cast<LONG*>(out));
    case 10102:
    case 10103: {
      LONG page = 0;
      if (FAILED(hr = caretPage(view, &page))) return hr;
      return pageRect(view, page, query == 10103, static_cast<RECT*>(out));
    }
    case 10104:
    case 10113:
      return textArea(view, query == 10104, static_cast<RECT*>(out));
    case 10105:
      return indents(view, static_cast<LONG*>(out));
    case 10106:
      return columns(view, out);
    case 10107:
      return tabStops(view, out);
    case 10108:
      tableGrid(view, static_cast<TableGrid**>(out));
      return S_OK;
    case 10109:
      *static_cast<LONG*>(out) = orientation(view);
      return S_OK;
    case 10110:
      *static_cast<LONG*>(out) = selectionKind(view);
      return S_OK;
    case 10111:
    case 10112:
      return gridPitch(view, query == 10112, static_cast<float*>(out));
    case 10114:
    case 10115: {
      ComPtr<IDispatch> object;
      if (query == 10114) {
        hr = pageSetup(view, object);
      } else {
        ComPtr<IDispatch> selection;
        if (FAILED(hr = viewSelection(view, selection))) return hr;
        hr = paragraphFormat(selection.get(), false, object);
      }
      if (FAILED(hr)) return hr;
      *static_cast<IDispatch**>(out) = object.detach();
      return S_OK;
    }
  }
  return S_OK;
}
