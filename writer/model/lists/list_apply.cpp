// Putting paragraphs and styles into document lists and taking them out:
// the operations work on paragraph bags that the caller read and writes
// back (through a text selection or an attribute source); they never write
// text themselves.
//
// Paragraph attribute 36 names the document list (a plain pointer that the
// bag does not count) and attribute 37 the 0-based level; both resolve
// through the based-on chain like any paragraph attribute.

#include <algorithm>
#include <cstring>

#include "office/style_sheet.h"
#include "text/store.h"
#include "writer/list_levels.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/tab_stop_list.h"
#include "writer/model/formatting/units.h"
#include "writer/model/lists/list_level_codes.h"
#include "writer/model/lists/list_tab_stops.h"
#include "writer/pages.h"

namespace vyn {
namespace {

constexpr DWORD kImportLevel = plainId(7);  // 2: the paragraph takes no list formatting
constexpr DWORD kStyleTypeParagraph = 1, kStyleTypeList = 4;
constexpr DWORD kStyleInUse = 4, kStyleForwarding = 16;

AttrValue resolved(QAttrBag* bag, DWORD id) {
  DWORD inherited = 0;
  return AttrBagGetInherited(bag, id, &inherited);
}

IQVynListTemplate* listOf(QAttrBag* bag) { return reinterpret_cast<IQVynListTemplate*>(resolved(bag, para::kList)); }
LONG levelOf(QAttrBag* bag) { return static_cast<LONG>(static_cast<DWORD>(resolved(bag, para::kListLevel))); }

// The resolved tab stops of a bag; false when it has none.
bool tabsOf(QAttrBag* bag, TabStopList* list) {
  return TabStopList::read(reinterpret_cast<const void*>(resolved(bag, para::kTabStops)), list);
}

HRESULT storeTabs(QAttrBag* bag, const TabStopList& list) {
  void* buffer = list.write();
  if (buffer == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = AttrBagSet(bag, para::kTabStops, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
  return hr;
}

// One level of a document list, copied out and freed with the object.
struct LevelCopy {
  ListLevelRecord record{};
  LevelCopy() = default;
  LevelCopy(const LevelCopy&) = delete;
  LevelCopy& operator=(const LevelCopy&) = delete;
  ~LevelCopy() { VynFreeListLevelRecords(&record, 1); }
  HRESULT read(IQVynListTemplate* list, LONG level) { return list->GetLevels(static_cast<UINT>(level), 1, &record); }
  // The level's tab stop: its first stop when the number is followed by a
  // tab and its paragraph bag holds stops.
  bool tabStop(SHORT* position, TabDescriptor* descriptor) const {
    if (record.follower != vynTrailingTab || record.paraBag == nullptr) return false;
    TabStopList stops;
    if (!tabsOf(record.paraBag, &stops) || stops.count < 1) return false;
    *position = stops.positions[0];
    *descriptor = stops.descriptors[0];
    return true;
  }
};

// Puts a name into a level's linked style field (null clears it).
class LinkedStyleName final : public IQVynLinkedStyleSource {
 public:
  explicit LinkedStyleName(BSTR name) : m_name(name) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StoreLinkedStyle(BSTR* field) override {
    if (field == nullptr) return E_INVALIDARG;
    if (m_name == nullptr) return S_OK;
    *field = SysAllocStringLen(m_name, SysStringLen(m_name));
    return *field != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  BSTR m_name;
};

IQStyleSheet* styleSheetOf(IQVynDocument* document) {
  IQStyleSheet* sheet = nullptr;
  if (document == nullptr ||
      FAILED(document->QueryDocumentService(IID_IQDocStyleSheet, reinterpret_cast<void**>(&sheet)))) {
    return nullptr;
  }
  return sheet;
}

bool sameObject(IUnknown* a, IUnknown* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  IUnknown* ia = nullptr;
  IUnknown* ib = nullptr;
  bool same = SUCCEEDED(a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ia))) &&
              SUCCEEDED(b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ib))) && ia == ib;
  if (ia != nullptr) ia->Release();
  if (ib != nullptr) ib->Release();
  return same;
}

// A style the sheet does not have yet, for a level's linked style name.
HRESULT addLinkedStyle(IQStyleSheet* sheet, BSTR name, IQStyle** style) {
  *style = nullptr;
  HRESULT hr = sheet->AddStyle(QMX_STYLE_USER_ID, name, kStyleTypeParagraph, kStyleInUse, style);
  if (FAILED(hr) || *style == nullptr) return FAILED(hr) ? hr : E_FAIL;
  QSheetStyleLayout* fields = QSheetStyleLayoutOf(*style);
  if (fields->flags & kStyleForwarding) return S_OK;
  IQStyle* normal = nullptr;
  sheet->GetStyleById(0, &normal);
  QAttrBag* bag = nullptr;
  hr = AttrBagCreate(GetParaAttrDefs(), &bag);
  if (SUCCEEDED(hr) && normal != nullptr) hr = AttrBagSet(bag, kAttrBaseId, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(normal)));
  if (normal != nullptr) normal->Release();
  if (SUCCEEDED(hr) && FAILED(_qmx_ForceModifyAtom(*style))) hr = E_ACCESSDENIED;
  if (FAILED(hr)) {
    if (bag != nullptr) bag->Release();
    (*style)->Release();
    *style = nullptr;
    return hr;
  }
  if (fields->bag != nullptr) fields->bag->Release();
  fields->bag = bag;
  return S_OK;
}

}  // namespace

HRESULT FindStyleByName(const OLECHAR* name, IQStyleSheet* sheet, IQStyle** style) {
  if (style == nullptr) return E_INVALIDARG;
  *style = nullptr;
  if (name == nullptr || sheet == nullptr) return E_FAIL;
  IQStyleEnum* styles = nullptr;
  if (FAILED(sheet->CreateEnum(&styles)) || styles == nullptr) return E_ACCESSDENIED;
  size_t length = std::char_traits<char16_t>::length(name);
  IQStyle* candidate = nullptr;
  DWORD fetched = 0;
  while (styles->Next(1, &candidate, &fetched) == S_OK && fetched == 1) {
    BSTR candidateName = nullptr;
    bool match = SUCCEEDED(candidate->GetName(&candidateName)) && candidateName != nullptr &&
                 SysStringLen(candidateName) == length &&
                 std::memcmp(candidateName, name, length * sizeof(OLECHAR)) == 0;
    SysFreeString(candidateName);
    if (match) {
      *style = candidate;
      styles->Release();
      return S_OK;
    }
    candidate->Release();
  }
  styles->Release();
  return E_FAIL;
}

HRESULT UpdateLevelTabStop(QAttrBag** holder, IQVynListTemplate* list, BOOL remove) {
  HRESULT answer = S_FALSE;
  if (holder == nullptr || *holder == nullptr || list == nullptr) return answer;
  LONG level = levelOf(*holder);
  if (level < 0 || level > kListLevelCount - 1) return answer;
  LevelCopy copy;
  answer = copy.read(list, level);
  SHORT position = 0;
  TabDescriptor descriptor;
  if (FAILED(answer) || !copy.tabStop(&position, &descriptor)) return answer;
  TabStopList stops;
  bool has = tabsOf(*holder, &stops);
  int found = has ? FindTabStop(&stops, position) : -1;
  TabStopList updated;
  if (remove) {
    if (found < 0) return answer;
    updated = stops;
    updated.remove(found);
  } else {
    if (found >= 0) return answer;
    InsertTabStop(has ? &stops : nullptr, position, TabDescriptor{}, &updated);
  }
  HRESULT hr = AttrBagMakeUnique(holder);
  if (SUCCEEDED(hr)) hr = storeTabs(*holder, updated);
  return FAILED(hr) ? hr : answer;
}

HRESULT RemoveParagraphList(QAttrBag** holder, IQVynListTemplate* list, BOOL skipTab) {
  if (holder == nullptr || *holder == nullptr || list == nullptr) return S_FALSE;
  HRESULT hr = AttrBagMakeUnique(holder);
  if (SUCCEEDED(hr)) hr = AttrBagSet(*holder, para::kList, 0);
  if (FAILED(hr)) return hr;
  if (skipTab) return S_FALSE;
  return UpdateLevelTabStop(holder, list, TRUE);
}

HRESULT ApplyListToParagraph(IQVynDocument* document, QAttrBag** holder, IQVynListTemplate* list, BOOL clamp) {
  if (holder == nullptr || *holder == nullptr || list == nullptr) return E_INVALIDARG;
  if (static_cast<DWORD>(resolved(*holder, kImportLevel)) == 2) return S_FALSE;
  IQVynListTemplate* old = listOf(*holder);
  if (old != nullptr) {
    HRESULT hr = RemoveParagraphList(holder, old, FALSE);
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = AttrBagMakeUnique(holder);
  if (SUCCEEDED(hr)) hr = AttrBagSet(*holder, para::kList, reinterpret_cast<AttrValue>(list));
  if (FAILED(hr)) return hr;
  LONG count = static_cast<LONG>(list->GetLevelCount());
  LONG level = levelOf(*holder);
  if (clamp && (level < 0 || level > count - 1)) {
    level = std::min(std::max<LONG>(level, 0), count - 1);
    hr = AttrBagSet(*holder, para::kListLevel, static_cast<DWORD>(level));
    if (FAILED(hr)) return hr;
  }
  HRESULT result = S_OK;
  if (document != nullptr) {
    result = LinkLevelStyles(document, list);
    if (FAILED(result)) return result;
  }
  if (level < 0 || level >= count) return result;
  LevelCopy copy;
  hr = copy.read(list, level);
  if (FAILED(hr)) return hr;
  const ListLevelRecord& record = copy.record;
  if (record.linkedStyle != nullptr && SysStringLen(record.linkedStyle) > 0) {
    IQStyleSheet* sheet = styleSheetOf(document);
    IQStyle* style = nullptr;
    if (sheet != nullptr && FindStyleByName(record.linkedStyle, sheet, &style) == S_OK) {
      // The paragraph takes the list through the style.
      hr = AttrBagRemove(*holder, para::kList);
      if (SUCCEEDED(hr)) {
        hr = AttrBagSet(*holder, kAttrBaseId, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(style)));
      }
      style->Release();
    }
    if (sheet != nullptr) sheet->Release();
    if (FAILED(hr)) return hr;
  }
  if (record.paraBag != nullptr) {
    hr = AttrBagSet(*holder, para::kLeftIndent, resolved(record.paraBag, para::kLeftIndent));
    if (SUCCEEDED(hr)) hr = AttrBagSet(*holder, para::kFirstIndent, resolved(record.paraBag, para::kFirstIndent));
    if (FAILED(hr)) return hr;
    result = hr;
    SHORT position = 0;
    TabDescriptor descriptor;
    if (copy.tabStop(&position, &descriptor)) {
      TabStopList stops, updated;
      if (tabsOf(*holder, &stops)) {
        InsertTabStop(&stops, position, descriptor, &updated);
      } else {
        InsertTabStop(nullptr, position, TabDescriptor{}, &updated);
      }
      hr = storeTabs(*holder, updated);
      if (FAILED(hr)) return hr;
    }
  }
  return result;
}

HRESULT ShiftListIndents(IQVynListTemplate* list, LONG delta, LONG* lastTab, IQCharUnitConverter* units) {
  if (list == nullptr || delta == 0) return S_FALSE;
  UINT count = std::min<UINT>(list->GetLevelCount(), kListLevelCount);
  if (count == 0) return S_FALSE;
  ListLevelRecord levels[kListLevelCount] = {};
  HRESULT hr = list->GetLevels(0, count, levels);
  if (hr != S_OK) return FAILED(hr) ? hr : S_FALSE;
  for (UINT i = 0; i < count && SUCCEEDED(hr); ++i) {
    ListLevelRecord& level = levels[i];
    hr = ownParagraphBag(&level);
    if (FAILED(hr)) break;
    if (level.follower == vynTrailingTab) {
      TabStopList stops;
      LONG position = delta;
      if (tabsOf(level.paraBag, &stops) && stops.count > 0) position += stops.positions[0];
      if (lastTab != nullptr) *lastTab = position;
      TabStopList single;
      single.append(static_cast<SHORT>(position), TabDescriptor{});
      hr = storeTabs(level.paraBag, single);
      if (FAILED(hr)) break;
    }
    DWORD stored = static_cast<DWORD>(resolved(level.paraBag, para::kLeftIndent));
    LONG amount = measureAmount(stored);
    if (!measureIsTwips(stored) && amount != 0 && units != nullptr) {
      amount = units->CharsToTwips(static_cast<float>(amount) / 100.0f);
    }
    DWORD shifted = (stored & 0x40000000u) | 0x80000000u | (static_cast<DWORD>(amount + delta) & 0x3FFFFFFFu);
    hr = AttrBagSet(level.paraBag, para::kLeftIndent, shifted);
  }
  if (SUCCEEDED(hr)) hr = list->SetLevels(0, count, levels);
  VynFreeListLevelRecords(levels, kListLevelCount);
  return hr;
}

HRESULT LinkStyleToListLevel(IQVynDocument* document, IQStyle* style, IQVynListTemplate* list, LONG level) {
  if (style == nullptr) return S_OK;
  DWORD type = style->GetType();
  if (type != kStyleTypeParagraph && type != kStyleTypeList) return S_OK;
  if (list == nullptr) return E_INVALIDARG;
  IQStyleSheet* sheet = styleSheetOf(document);
  IQAttrSource* source = nullptr;
  HRESULT hr = CreateStyleAttrSource(document, sheet, nullptr, style, kStyleAttrsParagraph, &source);
  if (sheet != nullptr) sheet->Release();
  if (FAILED(hr) || source == nullptr) return FAILED(hr) ? hr : E_FAIL;
  BagRef bag;
  hr = source->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
  if (SUCCEEDED(hr) && bag.get() != nullptr) {
    IQVynListTemplate* current = listOf(bag.get());
    LONG currentLevel = levelOf(bag.get());
    if (current != nullptr) {
      if (sameObject(current, list) && currentLevel == level) {
        source->Release();
        return S_FALSE;
      }
      if (!sameObject(current, list) && currentLevel >= 0) {
        LinkedStyleName none(nullptr);
        current->RefreshLinkedStyle(static_cast<UINT>(currentLevel), &none);
      }
    }
  }
  if (SUCCEEDED(hr)) hr = privateBag(bag.get(), GetParaAttrDefs(), bag.put());
  BSTR name = nullptr;
  if (SUCCEEDED(hr)) hr = style->GetName(&name);
  if (SUCCEEDED(hr)) {
    LinkedStyleName linked(name);
    list->RefreshLinkedStyle(static_cast<UINT>(level), &linked);
    hr = AttrBagSet(bag.get(), para::kList, reinterpret_cast<AttrValue>(list));
  }
  SysFreeString(name);
  if (SUCCEEDED(hr)) hr = AttrBagSet(bag.get(), para::kListLevel, static_cast<DWORD>(level));
  if (SUCCEEDED(hr)) hr = source->ApplyAttrs(bag.get(), QATTR_APPLY_SET);
  source->Release();
  return FAILED(hr) ? hr : S_OK;
}

HRESULT LinkLevelStyles(IQVynDocument* document, IQVynListTemplate* list) {
  if (document == nullptr || list == nullptr) return E_FAIL;
  IQStyleSheet* sheet = styleSheetOf(document);
  if (sheet == nullptr) return S_FALSE;
  UINT count = std::min<UINT>(list->GetLevelCount(), kListLevelCount);
  ListLevelRecord levels[kListLevelCount] = {};
  HRESULT hr = count > 0 ? list->GetLevels(0, count, levels) : S_FALSE;
  bool linked = false;
  for (UINT i = 0; i < count && hr == S_OK; ++i) {
    BSTR name = levels[i].linkedStyle;
    if (name == nullptr || SysStringLen(name) == 0) continue;
    IQStyle* style = nullptr;
    if (FindStyleByName(name, sheet, &style) != S_OK) {
      HRESULT added = addLinkedStyle(sheet, name, &style);
      if (added == E_ACCESSDENIED) {
        hr = added;
        break;
      }
      if (style == nullptr) continue;
    }
    HRESULT link = LinkStyleToListLevel(document, style, list, static_cast<LONG>(i));
    style->Release();
    if (FAILED(link)) {
      hr = link;
      break;
    }
    if (link != S_FALSE) linked = true;
  }
  VynFreeListLevelRecords(levels, kListLevelCount);
  sheet->Release();
  if (FAILED(hr)) return hr;
  return linked ? S_OK : S_FALSE;
}

HRESULT GetStorySpanAt(IQVynDocument* document, GCP position, TxSpan* span) {
  if (document == nullptr || span == nullptr) return E_INVALIDARG;
  IQVynSubDocuments* stories = nullptr;
  HRESULT hr = document->QueryDocumentService(IID_IQVynSubDocuments, reinterpret_cast<void**>(&stories));
  if (FAILED(hr) || stories == nullptr) return FAILED(hr) ? hr : E_FAIL;
  LONG index = 0;
  hr = stories->FindSubDoc(position, &index);
  if (SUCCEEDED(hr)) hr = stories->GetSubDocInfo(index, span);
  stories->Release();
  return hr;
}

HRESULT FindPreviousList(IQTextReader* reader, IQVynListTemplate** list, LONG* level) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  if (level != nullptr) *level = -1;
  if (reader == nullptr) return E_FAIL;
  while (reader->Prev(1) == S_OK) {
    BagRef bag;
    if (FAILED(reader->GetProps(bag.put(), 1, FALSE)) || bag.get() == nullptr) continue;
    if (level != nullptr) *level = levelOf(bag.get());
    IQVynListTemplate* found = listOf(bag.get());
    if (found != nullptr) {
      found->AddRef();
      *list = found;
      return S_OK;
    }
  }
  return E_FAIL;
}

int FindTabStop(const TabStopList* list, SHORT position) {
  if (list == nullptr) return -1;
  for (int i = 0; i < list->count; ++i) {
    if (list->positions[i] == position) return i;
    if (list->positions[i] > position) return -1;
  }
  return -1;
}

void InsertTabStop(const TabStopList* list, SHORT position, const TabDescriptor& descriptor, TabStopList* out) {
  if (list == nullptr) {
    *out = TabStopList{};
    out->append(position, descriptor);
    return;
  }
  *out = *list;
  int at = 0;
  while (at < out->count && out->positions[at] < position) ++at;
  if (at < out->count && out->positions[at] == position) {
    out->descriptors[at] = descriptor;
    return;
  }
  if (at >= kMaxTabStops) return;
  int last = std::min<int>(out->count, kMaxTabStops - 1);
  for (int i = last; i > at; --i) {
    out->positions[i] = out->positions[i - 1];
    out->descriptors[i] = out->descriptors[i - 1];
  }
  out->positions[at] = position;
  out->descriptors[at] = descriptor;
  out->count = static_cast<SHORT>(std::min<int>(out->count + 1, kMaxTabStops));
}

}  // namespace vyn
