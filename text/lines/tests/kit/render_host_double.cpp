#include "render_host_double.h"

#include <algorithm>

namespace textkit {

long g_liveKitObjects = 0;

// ---- Render host ----------------------------------------------------------

RenderHost::RenderHost() : KitObject(IID_IQRenderHost) {}

RenderHost::~RenderHost() {
  for (auto& entry : m_services) entry.second->Release();
}

HRESULT RenderHost::QueryService(REFIID id, IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  IUnknown* service = Peek(id);
  if (service == nullptr) return E_FAIL;
  service->AddRef();
  *out = service;
  return S_OK;
}

HRESULT RenderHost::RegisterService(REFIID id, IUnknown* service) {
  if (service == nullptr) return S_OK;
  service->AddRef();
  for (auto& entry : m_services) {
    if (entry.first == id) {
      entry.second->Release();
      entry.second = service;
      return S_OK;
    }
  }
  m_services.emplace_back(id, service);
  return S_OK;
}

IUnknown* RenderHost::Peek(REFIID id) const {
  for (const auto& entry : m_services)
    if (entry.first == id) return entry.second;
  return nullptr;
}

HRESULT RenderHost::Clone(IUnknown* flowSite, IQRenderIterator* iterator, IQRenderHost** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (FAILED(cloneResult)) return cloneResult;
  auto* child = new RenderHost();
  for (const auto& entry : m_services) child->RegisterService(entry.first, entry.second);
  if (flowSite != nullptr) child->RegisterService(IID_IQFlowSite, flowSite);
  if (iterator != nullptr) child->RegisterService(IID_IQRenderIterator, iterator);
  auto* own = new PapxInterpreter();
  child->RegisterService(IID_IQPapxInterpreter, own);
  own->Release();
  lastChild = child;
  lastChildOwnInterpreter = own;
  *out = child;
  return S_OK;
}

// ---- Render iterator ------------------------------------------------------

RenderIterator::RenderIterator(std::u16string text, LONG flowStart)
    : KitObject(IID_IQRenderIterator), m_text(std::move(text)), m_flowStart(flowStart) {}

RenderIterator::~RenderIterator() {
  for (auto& entry : m_bags)
    if (entry.second) entry.second->Release();
  for (auto& entry : m_paragraphBags)
    if (entry.second) entry.second->Release();
  if (m_paragraph) m_paragraph->Release();
}

namespace {

// Puts `bag` (with a reference) at `start` of a table sorted by start.
void PutBag(std::vector<std::pair<LONG, QAttrBag*>>* table, LONG start, QAttrBag* bag) {
  if (bag) bag->AddRef();
  auto at = std::lower_bound(table->begin(), table->end(), start,
                             [](const auto& entry, LONG value) { return entry.first < value; });
  if (at != table->end() && at->first == start) {
    if (at->second) at->second->Release();
    at->second = bag;
  } else {
    table->insert(at, {start, bag});
  }
}

}  // namespace

void RenderIterator::SetCharacterBag(LONG start, QAttrBag* bag) { PutBag(&m_bags, start, bag); }

void RenderIterator::SetParagraphBag(QAttrBag* bag) {
  if (bag) bag->AddRef();
  if (m_paragraph) m_paragraph->Release();
  m_paragraph = bag;
}

void RenderIterator::SetParagraphBagFrom(LONG start, QAttrBag* bag) { PutBag(&m_paragraphBags, start, bag); }

HRESULT RenderIterator::FetchParagraph(IQContentSink* sink) {
  ++fetches;
  auto length = static_cast<LONG>(m_text.size());
  if (position >= length) return 1;
  // Up to and including the next paragraph end, cut at property changes.
  LONG end = position;
  while (end < length && m_text[static_cast<size_t>(end)] != 13) ++end;
  if (end < length) ++end;
  while (position < end) {
    QAttrBag* bag = nullptr;
    LONG stop = end;
    for (const auto& entry : m_bags) {
      if (entry.first <= position) bag = entry.second;
      else if (entry.first < stop) {
        stop = entry.first;
        break;
      }
    }
    sink->AddText(reinterpret_cast<const WCHAR*>(m_text.data()) + position, stop - position, bag);
    position = stop;
  }
  return 0;
}

HRESULT RenderIterator::GetParagraphProperties(QAttrBag** out, int) {
  ++paragraphQueries;
  if (out == nullptr) return E_POINTER;
  if (*out) (*out)->Release();
  // The paragraph holding the current position (the one being fetched).
  QAttrBag* bag = m_paragraph;
  for (const auto& entry : m_paragraphBags)
    if (entry.first <= position) bag = entry.second;
  *out = bag;
  if (bag) bag->AddRef();
  return S_OK;
}

HRESULT RenderIterator::Seek(int at) {
  seeks.push_back(at);
  LONG relative = at - m_flowStart;
  if (relative < 0 || relative > static_cast<LONG>(m_text.size())) return E_FAIL;
  position = relative;
  return S_OK;
}

HRESULT RenderIterator::GetRange(int range[2]) {
  range[0] = m_flowStart;
  range[1] = static_cast<int>(m_text.size());
  return S_OK;
}

HRESULT RenderIterator::CreateSubIterator(int, int, int, IQRenderIterator** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

HRESULT RenderIterator::SetParaFilterList(IUnknown* list) {
  filterLists.push_back(list);
  return E_NOTIMPL;
}

// ---- Measurer -------------------------------------------------------------

HRESULT FixedAdvanceMeasurer::MeasureRun(LayoutRun* run, const ParagraphFormat*) {
  ++measured;
  if (run == nullptr || run->metrics == nullptr) return S_OK;
  for (LONG i = 0; i < run->count; ++i) {
    auto advance = static_cast<uint16_t>(run->text[i] < 0x80 ? kAscii : kWide);
    CharMetrics& m = run->metrics[i];
    m.advance = m.squeeze = m.startAdvance = m.endAdvance = advance;
  }
  // Height, descent, ascent.
  run->metricValues[0] = 240;
  run->metricValues[1] = 48;
  run->metricValues[2] = 192;
  return S_OK;
}

HRESULT FixedAdvanceMeasurer::GetObjectExtents(QAttrBag*, IUnknown*, int* above, int* below,
                                               const ParagraphFormat*) {
  if (above) *above = 192;
  if (below) *below = 48;
  return S_OK;
}

HRESULT FixedAdvanceMeasurer::AdjustRun(LayoutRun* previous, LayoutRun* run, LayoutRun* next,
                                        const ParagraphFormat*) {
  adjustments.push_back({previous ? previous->kind : -1, run ? run->kind : -1, next ? next->kind : -1});
  return S_OK;
}

// ---- Paragraph interpreter ------------------------------------------------

PapxInterpreter::~PapxInterpreter() {
  if (m_bag) m_bag->Release();
}

HRESULT PapxInterpreter::SetParagraph(QAttrBag* bag) {
  ++paragraphsSet;
  if (bag) bag->AddRef();
  if (m_bag) m_bag->Release();
  m_bag = bag;
  return S_OK;
}

HRESULT PapxInterpreter::GetParagraphLayout(ParagraphFormat* out) {
  if (out) *out = ParagraphFormat{};
  return S_OK;
}

HRESULT PapxInterpreter::GetTabStop(const ParagraphFormat*, int position, int, TabStop* out, int* usedDefault) {
  if (out == nullptr) return E_POINTER;
  LONG next = m_grid > 0 ? (position / m_grid + 1) * m_grid : position;
  *out = TabStop{next, 0x1100, 0};
  if (usedDefault) *usedDefault = 1;
  return S_OK;
}

// ---- Line heights ---------------------------------------------------------

HRESULT PlainDocGrid::GetCharCellMargins(int, int* before, int* after) {
  if (before) *before = 0;
  if (after) *after = 0;
  return S_OK;
}

HRESULT PlainDocGrid::SnapToCharGrid(int width, int offset, int* w, int* o) {
  if (w) *w = width;
  if (o) *o = offset;
  return S_OK;
}

HRESULT PlainDocGrid::GetLineHeight(int, int natural, int* height, int* again) {
  if (height) *height = natural;
  if (again) *again = natural;
  return S_OK;
}

HRESULT PlainDocGrid::GetLineSpacingKind(unsigned, int* kind) {
  if (kind) *kind = 1;
  return S_OK;
}

HRESULT PlainDocGrid::GetParagraphGeometry(QAttrBag*, QAttrBag*, ParagraphFormat*, int) { return S_OK; }

HRESULT PlainDocGrid::GetLineHeightEx(int single, int a, int d, int a2, int d2, int* height, int* again) {
  int natural = std::max(single, std::max(a, a2) + std::max(d, d2));
  if (height) *height = natural;
  if (again) *again = natural;
  return S_OK;
}

// ---- Flow site ------------------------------------------------------------

RecordingFlowSite::~RecordingFlowSite() {
  if (m_factory) m_factory->Release();
}

HRESULT RecordingFlowSite::SetColumnFactory(IQColumnFactory* factory) {
  if (factory == nullptr) return E_INVALIDARG;
  factory->AddRef();
  if (m_factory) m_factory->Release();
  m_factory = factory;
  return S_OK;
}

HRESULT RecordingFlowSite::GetColumn(LONG position, StreamPage* page, LinePainter** out) {
  positions.push_back(position);
  if (m_factory == nullptr) return E_FAIL;
  return m_factory->NextColumn(&box, page, nullptr, out);
}

HRESULT RecordingFlowSite::GetCharProperties(LONG, QAttrBag** out) {
  if (out) *out = nullptr;
  return S_FALSE;
}

// ---- Bags -----------------------------------------------------------------

namespace {
const AttrDefTable* TestTable() {
  static AttrDef entries[64];
  static AttrDefTable table{0, entries};
  if (table.count == 0) {
    entries[0] = {kAttrBaseId, 0};
    for (DWORD i = 1; i < 64; ++i) entries[i] = {0xE0000000 | i, 0};
    table.count = 64;
  }
  return &table;
}
}  // namespace

QAttrBag* MakeBag(std::initializer_list<std::pair<DWORD, AttrValue>> values) {
  QAttrBag* bag = nullptr;
  if (FAILED(AttrBagCreate(TestTable(), &bag))) return nullptr;
  for (const auto& [id, value] : values) AttrBagSet(bag, id, value);
  return bag;
}

}  // namespace textkit
