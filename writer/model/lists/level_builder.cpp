// Building level records for templates and galleries.

#include "writer/model/lists/level_builder.h"

#include <algorithm>
#include <atomic>

#include "office/font_table.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/tab_stop_list.h"
#include "writer/model/lists/list_level_codes.h"

namespace vyn {

namespace {
constexpr DWORD kCharSymbolFlag = plainId(44);
std::atomic<LONG> g_bulletFont{-1};
}  // namespace

LONG bulletFontIndex(IQVynApplication* application) {
  LONG known = g_bulletFont.load();
  if (known >= 0 || application == nullptr) return known;
  IQFontTable* table = nullptr;
  if (FAILED(application->QueryAppService(IID_IQFontTable, reinterpret_cast<void**>(&table))) || table == nullptr) {
    return -1;
  }
  FontDescription font{};
  font.charSet = 2;
  const char16_t name[] = u"Wingdings";
  std::copy(std::begin(name), std::end(name), font.name);
  LONG index = -1;
  if (FAILED(table->FindFont(&font, &index))) index = -1;
  table->Release();
  if (index >= 0) g_bulletFont.store(index);
  return index;
}

HRESULT setLevelIndents(ListLevelRecord* record, LONG left, LONG first, LONG tab) {
  HRESULT hr = ownParagraphBag(record);
  if (SUCCEEDED(hr)) hr = AttrBagSet(record->paraBag, para::kLeftIndent, absoluteTwips(left));
  if (SUCCEEDED(hr)) hr = AttrBagSet(record->paraBag, para::kFirstIndent, absoluteTwips(first));
  if (FAILED(hr) || tab < 0) return hr;
  TabStopList stops;
  stops.append(static_cast<SHORT>(tab), TabDescriptor{});
  void* buffer = stops.write();
  if (buffer == nullptr) return E_OUTOFMEMORY;
  hr = AttrBagSet(record->paraBag, para::kTabStops, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
  return hr;
}

HRESULT setBulletFont(ListLevelRecord* record, LONG fontIndex) {
  HRESULT hr = ownCharacterBag(record);
  if (SUCCEEDED(hr) && fontIndex >= 0) {
    hr = AttrBagSet(record->charBag, chr::kFontAscii, static_cast<DWORD>(fontIndex));
    if (SUCCEEDED(hr)) hr = AttrBagSet(record->charBag, chr::kFontOther, static_cast<DWORD>(fontIndex));
  }
  if (SUCCEEDED(hr)) hr = AttrBagSet(record->charBag, kCharSymbolFlag, 0);
  return hr;
}

HRESULT copyLevels(ListLevels* levels, ListLevelRecord* records, unsigned* startNumbers, LONG* count) {
  if (count != nullptr) *count = 0;
  if (levels == nullptr || records == nullptr) return E_INVALIDARG;
  LONG total = 0;
  HRESULT hr = levels->get_Count(&total);
  if (FAILED(hr)) return hr;
  total = std::clamp<LONG>(total, 0, kListLevelCount);
  for (LONG i = 0; i < total; ++i) {
    ListLevel* level = nullptr;
    const ListLevelRecord* record = nullptr;
    if (SUCCEEDED(levels->Item(i + 1, &level)) && level != nullptr) record = ListLevelRecordOf(level);
    if (record != nullptr) {
      hr = VynCopyListLevelRecord(&records[i], record);
    } else {
      records[i] = ListLevelRecord{};
    }
    if (startNumbers != nullptr) startNumbers[i] = record != nullptr ? static_cast<unsigned>(record->startAt) : 1u;
    if (level != nullptr) level->Release();
    if (FAILED(hr)) return hr;
  }
  if (count != nullptr) *count = total;
  return S_OK;
}

}  // namespace vyn
