// Paragraph snapshots, paragraph writes through text selections and the
// number text of a listed paragraph.

#include "writer/model/lists/list_walk.h"

#include <algorithm>

#include "writer/common/attr_sets.h"
#include "writer/layout_lists.h"
#include "writer/ranges.h"

namespace vyn {

namespace {
AttrValue resolved(QAttrBag* bag, DWORD id) {
  DWORD inherited = 0;
  return AttrBagGetInherited(bag, id, &inherited);
}

// Collects the ranges that a document list hands out.
class RangeCollector final : public IQVynListCollector {
 public:
  HRESULT STDMETHODCALLTYPE Clear() override {
    spans.clear();
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(spans.size()); }
  HRESULT STDMETHODCALLTYPE Collect(IUnknown* item) override {
    IQRangeClass* range = nullptr;
    if (item == nullptr || FAILED(item->QueryInterface(IID_IQRangeClass, reinterpret_cast<void**>(&range)))) {
      range = static_cast<IQRangeClass*>(item);
      if (range != nullptr) range->AddRef();
    }
    if (range == nullptr) return S_OK;
    TxSpan span{};
    HRESULT hr = range->GetSpan(&span);
    range->Release();
    if (SUCCEEDED(hr)) spans.push_back(span);
    return S_OK;
  }
  std::vector<TxSpan> spans;
};
}  // namespace

ParagraphSnapshot::~ParagraphSnapshot() {
  for (WalkedParagraph& p : m_items) {
    if (p.bag != nullptr) p.bag->Release();
  }
}

IQTextStream* documentStream(IQVynDocument* document) {
  IQTextStream* stream = nullptr;
  if (document == nullptr ||
      FAILED(document->QueryDocumentService(IID_IQTextStream, reinterpret_cast<void**>(&stream)))) {
    return nullptr;
  }
  return stream;
}

HRESULT ParagraphSnapshot::add(IQTextReader* reader) {
  WalkedParagraph p;
  HRESULT hr = reader->GetCurrentSpan(&p.span, TX_READ_PARAGRAPH, FALSE);
  if (hr == S_OK) hr = reader->GetProps(&p.bag, TX_READ_PARAGRAPH, FALSE);
  if (hr == S_FALSE || (SUCCEEDED(hr) && p.bag == nullptr)) hr = E_FAIL;
  if (FAILED(hr)) {
    if (p.bag != nullptr) p.bag->Release();
    return hr;
  }
  p.list = reinterpret_cast<IQVynListTemplate*>(resolved(p.bag, para::kList));
  p.level = static_cast<LONG>(static_cast<DWORD>(resolved(p.bag, para::kListLevel)));
  m_items.push_back(p);
  return S_OK;
}

HRESULT ParagraphSnapshot::take(IQVynDocument* document, TxSpan span) {
  IQTextStream* stream = documentStream(document);
  if (stream == nullptr) return E_ACCESSDENIED;
  LONG length = stream->GetLength();
  span.gcp = std::clamp<GCP>(span.gcp, 0, std::max<LONG>(length - 1, 0));
  span.ccp = std::clamp<CCP>(span.ccp, 0, length - span.gcp);
  IQTextReader* reader = nullptr;
  HRESULT hr = stream->CreateReader(&span, &reader);
  stream->Release();
  if (FAILED(hr)) return hr;
  hr = reader->Seek(span.gcp);
  while (SUCCEEDED(hr)) {
    hr = add(reader);
    if (FAILED(hr)) break;
    TxSpan current = m_items.back().span;
    if (current.gcp + current.ccp >= span.gcp + span.ccp) break;
    if (reader->Next(TX_READ_PARAGRAPH) != S_OK) break;
  }
  reader->Release();
  return FAILED(hr) ? hr : S_OK;
}

HRESULT ParagraphSnapshot::takeAt(IQVynDocument* document, const std::vector<GCP>& positions) {
  IQTextStream* stream = documentStream(document);
  if (stream == nullptr) return E_ACCESSDENIED;
  HRESULT hr = S_OK;
  for (GCP position : positions) {
    TxSpan at{position, 0};
    IQTextReader* reader = nullptr;
    hr = stream->CreateReader(&at, &reader);
    if (SUCCEEDED(hr)) hr = add(reader);
    if (reader != nullptr) reader->Release();
    if (FAILED(hr)) break;
  }
  stream->Release();
  return hr;
}

HRESULT rangeSpan(IDispatch* range, TxSpan* span) {
  Range* typed = nullptr;
  if (range == nullptr || FAILED(range->QueryInterface(IID_Range, reinterpret_cast<void**>(&typed))) ||
      typed == nullptr) {
    return E_ACCESSDENIED;
  }
  LONG start = 0, end = 0;
  HRESULT hr = typed->get_Start(&start);
  if (SUCCEEDED(hr)) hr = typed->get_End(&end);
  typed->Release();
  *span = {start, std::max<LONG>(end - start, 0)};
  return hr;
}

HRESULT writeParagraphBag(IQVynDocument* document, const TxSpan& paragraph, QAttrBag* bag) {
  IQVynRange* selection = nullptr;
  HRESULT hr = _TxCreateTextSelection(document, paragraph.gcp, 1, &selection);
  if (FAILED(hr) || selection == nullptr) return FAILED(hr) ? hr : E_FAIL;
  hr = selection->ApplyParaAttributes(bag, TX_PROPS_REPLACE);
  selection->Release();
  return hr;
}

HRESULT paragraphNumberText(IQVynListTemplate* list, GCP mark, BSTR* text) {
  *text = nullptr;
  if (list == nullptr) return S_FALSE;
  ListNumberInfo info{};
  HRESULT hr = list->GetEntryNumber(mark, &info);
  if (hr != S_OK || info.levels == nullptr) return FAILED(hr) ? hr : S_FALSE;
  unsigned counters[kListLevelCount];
  for (int i = 0; i < kListLevelCount; ++i) counters[i] = static_cast<unsigned>(std::max<LONG>(info.counters[i], 0));
  LONG count = static_cast<LONG>(std::min<ULONG>(list->GetLevelCount(), kListLevelCount));
  if (info.level < 0 || info.level >= count) return E_FAIL;
  return BuildListNumberText(info.levels, count, counters, static_cast<unsigned>(info.level), text);
}

HRESULT listParagraphMarks(IQVynListTemplate* list, LONG level, std::vector<GCP>* marks) {
  marks->clear();
  if (list == nullptr) return E_INVALIDARG;
  RangeCollector collector;
  LONG count = 0;
  const LONG* filter = level >= 0 ? &level : nullptr;
  HRESULT hr = list->CollectEntries(&count, &collector, filter);
  if (FAILED(hr)) return hr;
  for (const TxSpan& span : collector.spans) marks->push_back(span.gcp);
  std::sort(marks->begin(), marks->end());
  return S_OK;
}

}  // namespace vyn
