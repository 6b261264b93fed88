#include "writer/transfer/import/transfer_tables.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "writer/model/formatting/byte_order.h"
#include "writer/transfer/frame/attr_list.h"
#include "writer/transfer/import/import_sets.h"

namespace vynimport {

namespace {

using vyn::writeLe16;
using vyn::writeLe24;
using vyn::writeLe32;

LONG store(QAttrBag** bag, DWORD id, AttrValue value) {
  if (FAILED(AttrBagMakeUnique(bag))) return E_OUTOFMEMORY;
  return SUCCEEDED(AttrBagSet(*bag, id, value)) ? kTransferStored : kTransferIgnored;
}
LONG storeWord(QAttrBag** bag, DWORD id, LONG value) { return store(bag, id, static_cast<DWORD>(value)); }
// A counted buffer moves into the bag (the bag takes its own reference).
LONG storeBuffer(QAttrBag** bag, DWORD id, void* buffer) {
  if (!buffer) return E_OUTOFMEMORY;
  LONG status = store(bag, id, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
  return status;
}

// ---- Number converters ------------------------------------------------------

template <LONG (*Rule)(LONG, bool*)>
LONG numberConverter(const TransferRow& row, ReaderState*, const VARIANT* value, QAttrBag** bag) {
  LONG number = 0;
  if (!numberOf(value, &number)) return kTransferIgnored;
  bool skip = false;
  LONG result = Rule(number, &skip);
  if (skip) return result;
  return storeWord(bag, row.target, result);
}

LONG ruleCopy(LONG v, bool*) { return v; }
LONG ruleNonNegative(LONG v, bool*) { return v > 0 ? v : 0; }
LONG ruleAtLeastOne(LONG v, bool*) { return v < 1 ? 1 : v; }
LONG ruleAbsolute(LONG v, bool*) { return v < 0 ? -v : v; }
LONG ruleInverted(LONG v, bool*) { return v == 0 ? 1 : 0; }
LONG ruleHundredths(LONG v, bool*) { return v / 100; }
LONG ruleForeground(LONG v, bool*) { return v == 0 ? 8 : v; }
LONG ruleBackground(LONG v, bool*) { return v == 0 ? 0xFFFFFF : v; }
LONG ruleOneIfOne(LONG v, bool* skip) {
  if (v == 1) return 1;
  *skip = true;
  return kTransferIgnored;
}
LONG ruleTwoIfOne(LONG v, bool* skip) {
  if (v == 1) return 2;
  *skip = true;
  return kTransferIgnored;
}
LONG ruleOneIfOneElseNext(LONG v, bool* skip) {
  if (v == 1) return 1;
  *skip = true;
  return kTransferUnhandled;
}
LONG ruleTwoIfOneElseNext(LONG v, bool* skip) {
  if (v == 1) return 2;
  *skip = true;
  return kTransferUnhandled;
}

constexpr TransferConverter kCopy = numberConverter<ruleCopy>;
constexpr TransferConverter kNonNegative = numberConverter<ruleNonNegative>;
constexpr TransferConverter kAtLeastOne = numberConverter<ruleAtLeastOne>;
constexpr TransferConverter kAbsolute = numberConverter<ruleAbsolute>;
constexpr TransferConverter kInverted = numberConverter<ruleInverted>;
constexpr TransferConverter kHundredths = numberConverter<ruleHundredths>;
constexpr TransferConverter kForeground = numberConverter<ruleForeground>;
constexpr TransferConverter kBackground = numberConverter<ruleBackground>;
constexpr TransferConverter kOneIfOne = numberConverter<ruleOneIfOne>;
constexpr TransferConverter kTwoIfOne = numberConverter<ruleTwoIfOne>;
constexpr TransferConverter kOneIfOneElseNext = numberConverter<ruleOneIfOneElseNext>;
constexpr TransferConverter kTwoIfOneElseNext = numberConverter<ruleTwoIfOneElseNext>;

// The group itself marks the attribute, whatever its value.
LONG constantOne(const TransferRow& row, ReaderState*, const VARIANT*, QAttrBag** bag) {
  return storeWord(bag, row.target, 1);
}

LONG tableMap(const TransferRow& row, ReaderState*, const VARIANT* value, QAttrBag** bag) {
  LONG number = 0;
  if (!numberOf(value, &number)) return kTransferIgnored;
  LONG mapped = number >= 0 && static_cast<DWORD>(number) < row.mapCount ? row.map[number] : row.mapDefault;
  return storeWord(bag, row.target, mapped);
}

// A font id of the stream: its font table index; an unknown id stores nothing.
LONG fontConverter(const TransferRow& row, ReaderState* state, const VARIANT* value, QAttrBag** bag) {
  LONG id = 0;
  if (!numberOf(value, &id)) return kTransferIgnored;
  if (!state) return kTransferStored;
  auto it = state->maps.fonts.find(id);
  if (it == state->maps.fonts.end()) return kTransferStored;
  return storeWord(bag, row.target, it->second);
}

// ---- Composite converters ---------------------------------------------------

LONG numberIn(IQAttrList* list, DWORD id, LONG fallback) {
  LONG number = 0;
  return findNumber(list, id, &number) ? number : fallback;
}

LONG lineSpacing(const TransferRow& row, ReaderState*, const VARIANT* value, QAttrBag** bag) {
  IQAttrList* group = QAttrListOfValue(value);
  if (!group) return kTransferIgnored;
  LONG type = numberIn(group, 0x03FF0014, 2);
  LONG amount = numberIn(group, 0x03FF003D, 10000);
  DWORD stored = 0;
  if (type == 0)
    stored = static_cast<DWORD>(amount) * 8 + 3;
  else if (type == 1)
    stored = static_cast<DWORD>(amount) * 8 + 7;
  else
    stored = ((static_cast<DWORD>(amount / 100)) & 0x1FFFFFFF) * 8 + 1;
  return store(bag, row.target, stored);
}

// Absolute (bit 31, low 30 bits) or relative (hundredths / 100) measure.
bool measureIn(IQAttrList* group, DWORD absoluteId, DWORD relativeId, DWORD* measure) {
  LONG v = 0;
  if (findNumber(group, absoluteId, &v)) {
    *measure = 0x80000000u | (static_cast<DWORD>(v) & 0x3FFFFFFF);
    return true;
  }
  if (findNumber(group, relativeId, &v)) {
    *measure = static_cast<DWORD>(v / 100) & 0x3FFFFFFF;
    return true;
  }
  return false;
}

LONG spacing(const TransferRow&, ReaderState*, const VARIANT* value, QAttrBag** bag) {
  IQAttrList* group = QAttrListOfValue(value);
  if (!group) return kTransferIgnored;
  struct Side {
    DWORD autoId, absoluteId, relativeId, target;
  };
  static constexpr Side kSides[] = {{0x03FF003A, 0x03FF0030, 0x03FF0038, plain(10)},
                                    {0x03FF003B, 0x03FF0031, 0x03FF0039, plain(11)}};
  LONG status = kTransferStored;
  for (const Side& side : kSides) {
    DWORD word = (static_cast<DWORD>(numberIn(group, side.autoId, 0)) & 1) << 30;
    DWORD measure = 0;
    if (measureIn(group, side.absoluteId, side.relativeId, &measure)) word |= measure;
    status = store(bag, side.target, word);
    if (status < 0) return status;
  }
  return status;
}

LONG indents(const TransferRow&, ReaderState*, const VARIANT* value, QAttrBag** bag) {
  IQAttrList* group = QAttrListOfValue(value);
  if (!group) return kTransferIgnored;
  struct Side {
    DWORD absoluteId, relativeId, target;
  };
  static constexpr Side kSides[] = {{0x03FF0015, 0x03FF0016, plain(8)},
                                    {0x03FF0017, 0x03FF0018, plain(20)},
                                    {0x03FF0019, 0x03FF001A, plain(25)}};
  LONG status = kTransferIgnored;
  for (const Side& side : kSides) {
    DWORD measure = 0;
    if (!measureIn(group, side.absoluteId, side.relativeId, &measure)) continue;
    status = store(bag, side.target, measure);
    if (status < 0) return status;
  }
  return status;
}

LONG snapToGrid(const TransferRow&, ReaderState*, const VARIANT* value, QAttrBag** bag) {
  LONG number = 0;
  if (!numberOf(value, &number)) return kTransferIgnored;
  LONG status = storeWord(bag, plain(13), number);
  if (status < 0) return status;
  return storeWord(bag, plain(14), number);
}

const LONG kBorderStyleMap[] = {0, 1, 1, 7, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 3, 20, 21, 22, 23, 24};
constexpr LONG kBorderStyleDefault = 1;

LONG borderLine(const TransferRow& row, ReaderState*, const VARIANT* value, QAttrBag** bag) {
  IQAttrList* group = QAttrListOfValue(value);
  if (!group) return kTransferIgnored;
  auto* record = static_cast<BYTE*>(QCountedBufferAlloc(kBorderRecordSize));
  if (!record) return E_OUTOFMEMORY;
  std::memset(record, 0, kBorderRecordSize);
  LONG v = 0;
  if (findNumber(group, 0x01FF0001, &v)) writeLe32(record, static_cast<DWORD>(v));
  if (findNumber(group, 4, &v)) {
    LONG style = v >= 0 && v < static_cast<LONG>(std::size(kBorderStyleMap)) ? kBorderStyleMap[v] : kBorderStyleDefault;
    writeLe32(record + 4, static_cast<DWORD>(style));
  }
  if (findNumber(group, 0x0100004C, &v)) writeLe32(record + 8, static_cast<DWORD>(v == 0 ? 8 : v));
  if (findNumber(group, 0x0100004E, &v)) writeLe16(record + 12, static_cast<WORD>(v));
  return storeBuffer(bag, row.target, record);
}

// Items beyond the record's 64 stops are dropped.
LONG tabStops(const TransferRow& row, ReaderState*, const VARIANT* value, QAttrBag** bag) {
  IQAttrList* items = QAttrListOfValue(value);
  if (!items) return kTransferIgnored;
  ULONG count = items->GetCount();
  if (count > kTabCapacity) count = kTabCapacity;
  auto* record = static_cast<BYTE*>(QCountedBufferAlloc(kTabRecordSize));
  if (!record) return E_OUTOFMEMORY;
  std::memset(record, 0, kTabRecordSize);
  writeLe16(record + 4, static_cast<WORD>(count));
  for (ULONG i = 0; i < count; ++i) {
    VARIANT* item = nullptr;
    if (FAILED(items->GetAt(i, nullptr, &item))) {
      QCountedBufferRelease(record);
      return E_FAIL;
    }
    IQAttrList* stop = QAttrListOfValue(item);
    if (!stop) continue;
    BYTE* descriptor = record + 134 + 6 * i;
    LONG v = 0;
    if (findNumber(stop, 0x03FF000E, &v)) writeLe16(record + 6 + 2 * i, static_cast<WORD>(v));
    WORD flags = 0;
    if (findNumber(stop, 0x03FF0014, &v)) flags = static_cast<WORD>(v < 0 || v > 4 ? 0 : v);
    VARIANT* leader = nullptr;
    if (stop->Find(0x0303005C, &leader) >= 0 && leader && leader->vt == VT_BSTR) {
      flags |= 0x80;
      if (leader->bstrVal && leader->bstrVal[0]) {
        flags |= 0x40;
        writeLe24(descriptor + 2, leader->bstrVal[0]);
      }
    }
    writeLe16(descriptor, flags);
  }
  return storeBuffer(bag, row.target, record);
}

// Column items beyond the 44th would overrun the spacings; they are dropped.
LONG columns(const TransferRow& row, ReaderState*, const VARIANT* value, QAttrBag** bag) {
  IQAttrList* group = QAttrListOfValue(value);
  if (!group) return kTransferIgnored;
  auto* record = static_cast<BYTE*>(QCountedBufferAlloc(kColumnsRecordSize));
  if (!record) return E_OUTOFMEMORY;
  std::memset(record, 0, kColumnsRecordSize);
  record[0] = static_cast<BYTE>(numberIn(group, 0x03020021, 1));
  record[1] = static_cast<BYTE>(numberIn(group, 0x0302001D, 1));
  writeLe32(record + kColumnsLineOffset, static_cast<DWORD>(numberIn(group, 0x0302001E, 0)));
  writeLe32(record + kColumnsImportedOffset, 1);
  writeLe16(record + kColumnsSpacingOffset, 720);
  DWORD slot = 0;
  ULONG count = group->GetCount();
  for (ULONG i = 0; i < count && slot < kColumnItemCapacity; ++i) {
    LONG id = 0;
    VARIANT* item = nullptr;
    if (FAILED(group->GetAt(i, &id, &item))) {
      QCountedBufferRelease(record);
      return E_FAIL;
    }
    IQAttrList* column = static_cast<DWORD>(id) == 0x03020022 ? QAttrListOfValue(item) : nullptr;
    if (!column) continue;
    LONG v = 0;
    if (findNumber(column, 0x03FF0013, &v)) writeLe16(record + kColumnsSpacingOffset + 2 * slot, static_cast<WORD>(v));
    if (findNumber(column, 0x03020030, &v)) writeLe16(record + kColumnsWidthOffset + 2 * slot, static_cast<WORD>(v));
    ++slot;
  }
  return storeBuffer(bag, row.target, record);
}

// ---- Maps ---------------------------------------------------------------------

const LONG kStrikeMap[] = {0, 1, 3};
const LONG kSpecialCharMap[] = {0, 0, 2, 1, 2};
const LONG kScriptMap[] = {0, 1, -1};
const LONG kUnderlineMap[] = {0, 1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 1, 1, 1, 1, 1, 1, 1,
                              12, 1, 1, 13, 1, 16, 17, 18, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                              1, 1, 1, 19, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 15};
const LONG kShadingMap[] = {0, 1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 31, 30, 22, 23, 51, 48, 27,
                            26, 20, 21, 50, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 9, 9, 9, 11, 12,
                            12, 13, 13, 13, 14, 14, 14, 15, 15, 15, 16, 16, 17, 18, 18, 19, 19, 19, 19, 19, 19};
const LONG kHorizontalAlignMap[] = {1, 2, 3, 4, 5};
const LONG kTextAlignMap[] = {1, 2, 4, 3, 0};
const LONG kSectTypeMap[] = {0, 1, 2, 3, 4};
const LONG kTextFlowMap[] = {0, 13, 3, 5, 8};
const LONG kOrientationMap[] = {0, 0, 1};
const LONG kGutterPositionMap[] = {1, 0};
const LONG kFootnotePositionMap[] = {0, 0, 1};
const LONG kEndnotePositionMap[] = {0, 1, 1, 1};
const LONG kGridModeMap[] = {0, 3, 1, 7};
static_assert(std::size(kUnderlineMap) == 56 && std::size(kShadingMap) == 63 && std::size(kBorderStyleMap) == 27);

// ---- Rows -----------------------------------------------------------------------

constexpr TransferRow row(DWORD source, DWORD target, TransferConverter convert) {
  return {source, target, convert, nullptr, 0, nullptr, 0, 0};
}
template <size_t N>
constexpr TransferRow mapRow(DWORD source, DWORD target, const LONG (&map)[N], LONG fallback) {
  return {source, target, tableMap, nullptr, 0, map, static_cast<DWORD>(N), fallback};
}
template <size_t N>
constexpr TransferRow group(DWORD source, DWORD target, TransferConverter convert, const TransferRow (&nested)[N]) {
  return {source, target, convert, nested, static_cast<DWORD>(N), nullptr, 0, 0};
}

const TransferRow kCharFont[] = {
    row(0x0304007C, plain(8), fontConverter), row(0x0304007D, plain(9), fontConverter),
    row(0x0304007E, plain(10), fontConverter), row(0x03040080, plain(12), kForeground),
    row(0x0304007F, plain(11), kCopy),          row(0x03040083, plain(44), kCopy)};
const TransferRow kCharEmphasis[] = {row(0x03FF0014, plain(19), kOneIfOne)};
const TransferRow kCharUnderline[] = {row(0x03FF0021, plain(17), kCopy),
                                      mapRow(0x03FF0014, plain(16), kUnderlineMap, 0),
                                      row(0x03040085, plain(15), kTwoIfOne)};
const TransferRow kCharShadingInner[] = {row(0x09FF0005, plain(38), kForeground),
                                         row(0x09FF0006, plain(40), kBackground),
                                         mapRow(0x09030006, plain(39), kShadingMap, 14)};
const TransferRow kCharShading[] = {group(0x09030001, 0, nullptr, kCharShadingInner)};
const TransferRow kCharBorder[] = {mapRow(4, plain(32), kBorderStyleMap, kBorderStyleDefault),
                                   row(0x01FF0001, plain(33), kNonNegative), row(0x0100004C, plain(34), kForeground)};
const TransferRow kCharLanguage[] = {row(0x03FF0045, plain(50), kCopy), row(0x03FF0044, plain(49), kCopy)};

const TransferRow kCharacterTable[] = {
    row(0x0304008C, plain(13), kCopy),
    row(0x0304008D, plain(14), kCopy),
    row(0x0304008E, plain(23), kCopy),
    row(0x03FF001E, plain(47), kCopy),
    row(0x03FF001E, plain(47), kCopy),
    mapRow(0x03040090, plain(43), kStrikeMap, 1),
    row(0x03040098, plain(25), kCopy),
    row(0x03040095, plain(27), kCopy),
    mapRow(0x03040094, plain(24), kSpecialCharMap, 0),
    row(0x03040096, plain(30), kNonNegative),
    row(0x03040097, plain(26), kHundredths),
    mapRow(0x0304009B, plain(22), kScriptMap, 0),
    row(0x0304009A, plain(28), kCopy),
    row(0x03040092, plain(36), kForeground),
    row(0x03040093, plain(48), kCopy),
    group(0x0304007B, 0, nullptr, kCharFont),
    group(0x0304008A, 0, nullptr, kCharEmphasis),
    group(0x03040084, plain(15), constantOne, kCharUnderline),
    group(0x0901000B, 0, nullptr, kCharShading),
    group(0x01000047, 0, nullptr, kCharBorder),
    group(0x0304009C, 0, nullptr, kCharLanguage),
};

const TransferRow kParaAlign[] = {mapRow(0x03FF002A, plain(12), kHorizontalAlignMap, 4),
                                  mapRow(0x0303003D, plain(27), kTextAlignMap, 0)};
const TransferRow kParaSpacing[] = {row(0x03FF003C, plain(39), kCopy)};
const TransferRow kParaBorders[] = {row(0x01000048, 51, borderLine), row(0x01000049, 53, borderLine),
                                    row(0x0100004B, 52, borderLine), row(0x0100004A, 54, borderLine),
                                    row(0x0100004F, 55, borderLine)};
const TransferRow kParaShadingInner[] = {row(0x09FF0005, plain(48), kForeground),
                                         row(0x09FF0006, plain(50), kBackground),
                                         mapRow(0x09030006, plain(49), kShadingMap, 14)};
const TransferRow kParaShading[] = {group(0x09030001, 0, nullptr, kParaShadingInner)};

const TransferRow kParagraphTable[] = {
    row(0x03030069, 0, snapToGrid),
    row(0x03030074, plain(16), kCopy),
    row(0x03030068, plain(17), kCopy),
    row(0x03030063, plain(21), kNonNegative),
    row(0x0303005E, plain(22), kCopy),
    row(0x0303005D, plain(23), kCopy),
    row(0x0303005F, plain(24), kCopy),
    row(0x03FF001E, plain(26), kCopy),
    row(0x03030060, plain(28), kInverted),
    row(0x03030061, plain(29), kInverted),
    row(0x03030065, plain(30), kCopy),
    row(0x03030066, plain(31), kCopy),
    row(0x03030067, plain(32), kCopy),
    row(0x03030064, plain(33), kCopy),
    row(0x0303006A, plain(40), kCopy),
    row(0x03030045, plain(9), lineSpacing),
    row(0x03FF001C, 0, indents),
    row(0x0303005A, pap::kTabStops, tabStops),
    group(0x03030071, 0, nullptr, kParaAlign),
    group(0x03030073, 0, spacing, kParaSpacing),
    group(0x01000046, 0, nullptr, kParaBorders),
    group(0x0901000B, 0, nullptr, kParaShading),
};

const TransferRow kSectMargins[] = {row(0x01000043, plain(13), kAbsolute), row(0x01000041, plain(15), kAbsolute),
                                    row(0x01000044, plain(14), kAbsolute), row(0x01000042, plain(16), kAbsolute)};
const TransferRow kSectPageSize[] = {row(0x0100003E, plain(11), kAtLeastOne), row(0x0100003F, plain(12), kAtLeastOne)};
const TransferRow kSectGutter[] = {mapRow(0x03FF000E, plain(18), kGutterPositionMap, 1),
                                   row(0x03FF0010, plain(17), kNonNegative)};
const TransferRow kSectHeaderDistance[] = {row(0x03FF0010, plain(19), kCopy)};
const TransferRow kSectFooterDistance[] = {row(0x03FF0010, plain(20), kCopy)};
const TransferRow kSectPageNumbers[] = {row(0x03FF000D, plain(42), kNonNegative), row(0x03020026, plain(39), kCopy),
                                        row(0x03FF000F, plain(43), kInverted)};
const TransferRow kSectFootnotes[] = {row(0x03FF000D, plain(33), kCopy),
                                      mapRow(0x03FF000E, plain(31), kFootnotePositionMap, 0),
                                      row(0x03FF000F, plain(34), kCopy), row(9, plain(32), kCopy)};
const TransferRow kSectEndnotes[] = {row(0x03FF000D, plain(37), kCopy),
                                     mapRow(0x03FF000E, plain(35), kEndnotePositionMap, 1),
                                     row(0x03FF000F, plain(38), kCopy), row(9, plain(36), kCopy)};
const TransferRow kSectGrid[] = {mapRow(0x0302001B, plain(28), kGridModeMap, 1), row(0x03FF0011, plain(29), kCopy),
                                 row(0x03FF0012, plain(30), kCopy)};

const TransferRow kSectionTable[] = {
    mapRow(0x00000004, plain(8), kSectTypeMap, 2),
    mapRow(0x03020017, plain(9), kTextFlowMap, 0),
    mapRow(0x01000045, plain(50), kOrientationMap, 0),
    row(0x03020015, plain(48), kCopy),
    row(0x03020015, plain(48), kCopy),
    row(0x0302001C, sep::kColumns, columns),
    row(0x03020016, plain(49), kCopy),
    row(0x03020013, plain(53), kOneIfOneElseNext),
    row(0x03020014, plain(53), kTwoIfOneElseNext),
    group(0x01000040, 0, nullptr, kSectMargins),
    group(0x0100003D, 0, nullptr, kSectPageSize),
    group(0x03020010, 0, nullptr, kSectGutter),
    group(0x0302002F, 0, nullptr, kSectHeaderDistance),
    group(0x03020030, 0, nullptr, kSectFooterDistance),
    group(0x03020024, 0, nullptr, kSectPageNumbers),
    group(0x0302000B, 0, nullptr, kSectFootnotes),
    group(0x0302000C, 0, nullptr, kSectEndnotes),
    group(0x03020018, 0, nullptr, kSectGrid),
};

const TransferRow* findRow(const TransferRow* table, DWORD from, DWORD count, DWORD id) {
  for (DWORD i = from; i < count; ++i)
    if (table[i].source == id) return &table[i];
  return nullptr;
}

// The list reference of a paragraph (attribute 0x0303006C, a nested list).
void transferListReference(IQAttrList* list, QAttrBag** bag, ReaderState* state) {
  VARIANT* value = nullptr;
  if (list->Find(0x0303006C, &value) < 0) return;
  IQAttrList* reference = QAttrListOfValue(value);
  if (!reference) return;
  LONG id = 0;
  IQVynListTemplate* target = nullptr;
  if (findNumber(reference, 2, &id) && state) {
    auto it = state->maps.lists.find(id);
    if (it != state->maps.lists.end()) target = it->second;
  }
  if (!target) {
    store(bag, pap::kList, 0);
    return;
  }
  store(bag, pap::kList, reinterpret_cast<AttrValue>(target));
  LONG level = 0;
  if (findNumber(reference, 0x0303006E, &level) || findNumber(list, 0x0303006E, &level))
    storeWord(bag, pap::kListLevel, level);
  LONG restart = 0;
  LONG start = 0;
  LONG value38 = -1;
  if (findNumber(reference, 0x03FF000F, &restart) && restart != 0)
    value38 = findNumber(reference, 0x03FF000D, &start) ? start : -2;
  storeWord(bag, pap::kListRestart, value38);
}

}  // namespace

LONG TransferAttributes(const TransferRow* table, DWORD count, IQAttrList* list, QAttrBag** bag,
                        ReaderState* state) {
  if (!list || !bag || !*bag) return kTransferIgnored;
  LONG last = kTransferStored;
  ULONG entries = list->GetCount();
  for (ULONG i = 0; i < entries; ++i) {
    LONG id = 0;
    VARIANT* value = nullptr;
    HRESULT hr = list->GetAt(i, &id, &value);
    if (FAILED(hr)) return hr;
    const TransferRow* current = findRow(table, 0, count, static_cast<DWORD>(id));
    while (current) {
      LONG status = kTransferStored;
      if (current->convert) {
        status = current->convert(*current, state, value, bag);
        if (status < 0) return status;
        last = status;
      }
      IQAttrList* nested = QAttrListOfValue(value);
      if (nested && current->nested) {
        LONG result = TransferAttributes(current->nested, current->nestedCount, nested, bag, state);
        if (result < 0) return result;
      }
      if (status != kTransferUnhandled) break;
      current = findRow(table, static_cast<DWORD>(current - table) + 1, count, static_cast<DWORD>(id));
    }
  }
  return last;
}

LONG TransferCharacter(IQAttrList* list, QAttrBag** bag, ReaderState* state) {
  LONG status = TransferAttributes(kCharacterTable, CharacterRowCount(), list, bag, state);
  AttrValue* line = *bag ? AttrBagLookup(*bag, chp::kBorderLine) : nullptr;
  if (line && *line != 0) store(bag, chp::kBorderFlag, 1);
  return status;
}

LONG TransferParagraph(IQAttrList* list, QAttrBag** bag, ReaderState* state) {
  LONG status = TransferAttributes(kParagraphTable, ParagraphRowCount(), list, bag, state);
  if (list && *bag) transferListReference(list, bag, state);
  return status;
}

LONG TransferSection(IQAttrList* list, QAttrBag** bag, ReaderState* state) {
  return TransferAttributes(kSectionTable, SectionRowCount(), list, bag, state);
}

DWORD CharacterRowCount() { return static_cast<DWORD>(std::size(kCharacterTable)); }
DWORD ParagraphRowCount() { return static_cast<DWORD>(std::size(kParagraphTable)); }
DWORD SectionRowCount() { return static_cast<DWORD>(std::size(kSectionTable)); }

}  // namespace vynimport
