// Paragraph list membership: a change of a paragraph's three list
// attributes (template, level, start) becomes AddEntry or RemoveEntry on the
// templates, at the paragraph's mark. Values are read from a set, then along
// its based-on chain, then from its table's defaults.

#include <unordered_map>

#include "platform/base/com_ptr.h"
#include "writer/core.h"
#include "writer/core/lists/list_entry.h"

namespace {

constexpr DWORD kListAttributes[3] = {VYN_PAP_LIST_TEMPLATE, VYN_PAP_LIST_LEVEL, VYN_PAP_LIST_START};

// The three list values of a paragraph.
struct Membership {
  AttrValue values[3] = {0, 0, 0};
  IQVynListTemplate* list() const { return reinterpret_cast<IQVynListTemplate*>(values[0]); }
  LONG level() const { return static_cast<LONG>(static_cast<DWORD>(values[1])); }
  LONG start() const { return static_cast<LONG>(static_cast<DWORD>(values[2])); }
  bool sameAs(const Membership& other) const {
    return values[0] == other.values[0] && level() == other.level() && start() == other.start();
  }
};

AttrValue defaultOf(const AttrDefTable* table, DWORD id) {
  DWORD index = id & kAttrIndexMask;
  return table && index < table->count ? table->entries[index].defaultValue : 0;
}

Membership membershipOf(QAttrBag* set) {
  Membership result;
  if (!set) return result;
  for (int i = 0; i < 3; ++i) result.values[i] = AttrBagGetInherited(set, kListAttributes[i], nullptr);
  return result;
}

// AddEntry with a start value (0 or above) or a start mode (below 0).
HRESULT addEntry(IQVynListTemplate* list, LONG level, LONG start, GCP position) {
  if (start >= 0) return list->AddEntry(position, static_cast<UINT>(level), VYN_LIST_START_AT, start);
  return list->AddEntry(position, static_cast<UINT>(level), start, 1);
}

bool isForwarding(IUnknown* style) {
  return style && (QSheetStyleLayoutOf(reinterpret_cast<IQStyle*>(style))->flags & QMX_STYLE_FORWARDING) != 0;
}

}  // namespace

HRESULT ApplyListMembership(QAttrBag* oldSet, QAttrBag* newSet, GCP position) {
  const Membership before = membershipOf(oldSet);
  const Membership after = membershipOf(newSet);
  if (!after.list()) return before.list() ? before.list()->RemoveEntry(position) : S_OK;
  if (before.list() == after.list() && before.level() == after.level() && before.start() == after.start())
    return S_OK;
  return addEntry(after.list(), after.level(), after.start(), position);
}

HRESULT MergeListMembership(QAttrBag* current, QAttrBag* change, LONG mode, GCP position) {
  if (!change) return E_FAIL;
  const Membership now = current ? membershipOf(current) : Membership{};
  Membership result = now;
  if (!current)
    for (int i = 0; i < 3; ++i) result.values[i] = defaultOf(change->table, kListAttributes[i]);
  for (int i = 0; i < 3; ++i) {
    const DWORD id = kListAttributes[i];
    DWORD inherited = 1;
    const AttrValue value = AttrBagGetInherited(change, id, &inherited);
    switch (mode) {
      case 0:
        if (inherited == 0) result.values[i] = value;
        break;
      case 1:
        if (AttrBagLookup(change, id)) result.values[i] = defaultOf(change->table, id);
        break;
      case 2:
        result.values[i] = value;
        break;
      default:
        break;
    }
  }
  IQVynListTemplate* was = current ? now.list() : nullptr;
  IQVynListTemplate* becomes = result.list();
  if (!was && !becomes) return S_OK;
  if (!becomes) return was->RemoveEntry(position);
  if (was == becomes && result.sameAs(now)) return S_OK;
  return addEntry(becomes, result.level(), result.start(), position);
}

IUnknown* BasedOnStyle(IUnknown* style, IQVynBaseStyleSource* fallback) {
  if (!style) return nullptr;
  IUnknown* parent = AttrBagGetBase(AttrBagOfHolder(style));
  for (int depth = 0; parent && isForwarding(parent) && depth < kAttrMaxChainDepth; ++depth)
    parent = AttrBagGetBase(AttrBagOfHolder(parent));
  if (parent && !isForwarding(parent)) return parent;
  if (!fallback) return nullptr;
  platform::ComPtr<IUnknown> answer;
  if (FAILED(fallback->GetBasedOnStyle(style, answer.put()))) return nullptr;
  // Styles live as long as their sheet; the answer is borrowed like the
  // parent of a property set.
  return answer.get();
}

HRESULT RenumberStyleParagraphs(IQVynDocument* document, IUnknown* style, QAttrBag* oldSet, QAttrBag* newSet) {
  const Membership before = membershipOf(oldSet);
  const Membership after = membershipOf(newSet);
  if (before.sameAs(after) || (!before.list() && !after.list())) return S_OK;
  if (!document || !style) return E_INVALIDARG;
  platform::ComPtr<IQTextStream> stream;
  HRESULT hr = document->QueryDocumentService(IID_IQTextStream, reinterpret_cast<void**>(stream.put()));
  if (FAILED(hr)) return hr;
  const TxSpan whole{0, stream->GetLength()};
  platform::ComPtr<IQTextReader> reader;
  hr = stream->CreateReader(&whole, reader.put());
  if (FAILED(hr)) return hr;
  try {
    std::unordered_map<IUnknown*, bool> counts;
    auto derived = [&](IUnknown* paragraphStyle) {
      auto known = counts.find(paragraphStyle);
      if (known != counts.end()) return known->second;
      bool found = false;
      IUnknown* at = paragraphStyle;
      for (int depth = 0; at && depth < kAttrMaxChainDepth && !found; ++depth) {
        found = at == style;
        at = BasedOnStyle(at, nullptr);
      }
      counts.emplace(paragraphStyle, found);
      return found;
    };
    for (;;) {
      TxSpan span{};
      if (reader->GetCurrentSpan(&span, TX_READ_PARAGRAPH, FALSE) != S_OK) break;
      platform::ComPtr<QAttrBag> set;
      if (reader->GetProps(set.put(), TX_READ_PARAGRAPH, FALSE) != S_OK) break;
      IUnknown* paragraphStyle = AttrBagGetBase(set.get());
      if (paragraphStyle && derived(paragraphStyle)) {
        const GCP mark = span.gcp + span.ccp - 1;
        // A paragraph that the style stops numbering leaves the old list.
        QAttrBag* previous = membershipOf(set.get()).list() ? nullptr : oldSet;
        ApplyListMembership(previous, set.get(), mark);
      }
      if (reader->Next(TX_READ_PARAGRAPH) != S_OK) break;
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}
