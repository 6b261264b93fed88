#include "writer/tables/table_props_import.h"

#include <algorithm>
#include <vector>

#include "platform/com/variant.h"
#include "writer/tables/table_attrs.h"

namespace vyntables {
namespace {

struct MapEntry;
using Handler = HRESULT (*)(const MapEntry& entry, const VARIANT* value, QAttrBag** bag);

struct MapEntry {
  DWORD element;
  DWORD bagId;
  Handler handler;
  const MapEntry* nested;
  std::size_t nestedCount;
};

template <std::size_t N>
constexpr std::size_t countOf(const MapEntry (&)[N]) {
  return N;
}

HRESULT store(QAttrBag** bag, DWORD id, AttrValue value) {
  HRESULT hr = AttrBagMakeUnique(bag);
  return FAILED(hr) ? hr : AttrBagSet(*bag, id, value);
}

HRESULT storeInt(QAttrBag** bag, DWORD id, LONG value) { return store(bag, id, static_cast<DWORD>(value)); }

// Stores a fresh counted buffer and drops its creation reference.
HRESULT storeBuffer(QAttrBag** bag, DWORD id, void* buffer) {
  if (buffer == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = store(bag, id, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
  return hr;
}

bool plainValue(const VARIANT* value, LONG* out) {
  if (value == nullptr || value->vt != VT_I4) return false;
  *out = value->lVal;
  return true;
}

IQAttrList* listValue(const VARIANT* value) {
  return value != nullptr && value->vt == VT_QATTRLIST ? reinterpret_cast<IQAttrList*>(value->punkVal) : nullptr;
}

bool findLong(IQAttrList* list, DWORD id, LONG* out) {
  VARIANT* value = nullptr;
  return list->Find(id, &value) >= 0 && plainValue(value, out);
}

// ---- Value translations ---------------------------------------------------

template <std::size_t N>
LONG translate(LONG value, const LONG (&table)[N], LONG otherwise) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? table[value] : otherwise;
}

HRESULT storeUnchanged(const MapEntry& entry, const VARIANT* value, QAttrBag** bag) {
  LONG v;
  return plainValue(value, &v) ? storeInt(bag, entry.bagId, v) : kAttrIgnored;
}

#define TRANSLATED_HANDLER(name, otherwise, ...)                                   \
  HRESULT name(const MapEntry& entry, const VARIANT* value, QAttrBag** bag) {      \
    static constexpr LONG kTable[] = {__VA_ARGS__};                               \
    LONG v;                                                                       \
    if (!plainValue(value, &v)) return kAttrIgnored;                              \
    return storeInt(bag, entry.bagId, translate(v, kTable, otherwise));           \
  }

TRANSLATED_HANDLER(cellVerticalAlign, 1, 1, 2, 3, 0)
TRANSLATED_HANDLER(cellTextFlow, 0, 0, 13, 3, 5, 8)
TRANSLATED_HANDLER(cellVerticalMerge, 0, 0, 2, 0, 1)
TRANSLATED_HANDLER(rowAlignment, 1, 1, 2, 3)
TRANSLATED_HANDLER(horizontalCode, 0, 0, 0, 0xFFF8, 0xFFFC, 0xFFF4, 0xFFF0)
TRANSLATED_HANDLER(verticalCode, 0xFFFC, 0xFFFC, 0xFFFC, 0xFFF4, 0xFFF8, 0xFFF0, 0xFFEC)

HRESULT cellWidth(const MapEntry& entry, const VARIANT* value, QAttrBag** bag) {
  LONG v;
  if (!plainValue(value, &v)) return kAttrIgnored;
  return storeInt(bag, entry.bagId, v > 0 ? v : 0);
}

// One part of the placement word: the inherited word with the part replaced.
template <int Shift, DWORD Mask>
HRESULT placementPart(LONG part, QAttrBag** bag) {
  DWORD word = static_cast<DWORD>(readInt(*bag, row::kPlacement));
  word = (word & ~(Mask << Shift)) | ((static_cast<DWORD>(part) & Mask) << Shift);
  return storeInt(bag, row::kPlacement, static_cast<LONG>(word));
}

HRESULT wrapMode(const MapEntry&, const VARIANT* value, QAttrBag** bag) {
  static constexpr LONG kTable[] = {4, 0};
  LONG v;
  return plainValue(value, &v) ? placementPart<0, 0xFFFF>(translate(v, kTable, 4), bag) : kAttrIgnored;
}

HRESULT horizontalReference(const MapEntry&, const VARIANT* value, QAttrBag** bag) {
  static constexpr LONG kTable[] = {2, 0, 1};
  LONG v;
  return plainValue(value, &v) ? placementPart<16, 0xFF>(translate(v, kTable, 2), bag) : kAttrIgnored;
}

HRESULT verticalReference(const MapEntry&, const VARIANT* value, QAttrBag** bag) {
  static constexpr LONG kTable[] = {0, 1, 2};
  LONG v;
  return plainValue(value, &v) ? placementPart<24, 0xFF>(translate(v, kTable, 2), bag) : kAttrIgnored;
}

HRESULT rowHeight(const MapEntry& entry, const VARIANT* value, QAttrBag** bag) {
  IQAttrList* list = listValue(value);
  if (list == nullptr) return kAttrIgnored;
  LONG height = 0, rule = 0;
  findLong(list, 0x01, &height);
  findLong(list, 0x26, &rule);
  DWORD word = static_cast<DWORD>(height) & kWidthMask;
  if (rule == 1) word |= kExactHeightFlag;
  return storeInt(bag, entry.bagId, static_cast<LONG>(word));
}

HRESULT rowSpacing(const MapEntry& entry, const VARIANT* value, QAttrBag** bag) {
  LONG v;
  if (!plainValue(value, &v)) return kAttrIgnored;
  auto half = static_cast<std::uint16_t>(2 * static_cast<DWORD>(v));
  return storeBuffer(bag, entry.bagId, makeSpacingBuffer({half, half}));
}

// A border description: type 0x04, colour 0x0100004C, width 0x01FF0001.
struct BorderFields {
  bool hasType = false, hasWidth = false, hasColor = false;
  LONG type = 0, width = 0, color = 0;
};

BorderFields readBorderFields(IQAttrList* list) {
  BorderFields f;
  f.hasType = findLong(list, 0x04, &f.type);
  f.hasWidth = findLong(list, 0x01FF0001, &f.width);
  f.hasColor = findLong(list, 0x0100004C, &f.color);
  return f;
}

BorderRecord cellBorderOf(const BorderFields& f) {
  BorderRecord border = kImportBorderStart;
  if (f.hasType) border.style = borderStyleOfType(f.type);
  if (f.hasWidth) border.width = static_cast<std::uint16_t>(f.width);
  if (f.hasColor) border.color = static_cast<std::uint32_t>(f.color);
  return border;
}

HRESULT cellBorder(const MapEntry& entry, const VARIANT* value, QAttrBag** bag) {
  IQAttrList* list = listValue(value);
  if (list == nullptr) return kAttrIgnored;
  BorderFields f = readBorderFields(list);
  if (!f.hasType && !f.hasWidth) return S_OK;
  return storeBuffer(bag, entry.bagId, makeBorderBuffer(cellBorderOf(f)));
}

HRESULT rowBorders(const MapEntry& entry, const VARIANT* value, QAttrBag** bag) {
  IQAttrList* list = listValue(value);
  if (list == nullptr) return kAttrIgnored;
  // top, left, bottom, right, inside horizontal, inside vertical
  static constexpr DWORD kSides[kRowBorderCount] = {0x07, 0x06, 0x09, 0x08, 0x0A, 0x0B};
  auto* bytes = static_cast<std::uint8_t*>(QCountedBufferAlloc(kRowBorderSetBytes));
  if (bytes == nullptr) return E_OUTOFMEMORY;
  for (int i = 0; i < kRowBorderCount; ++i) {
    BorderRecord border = kImportBorderStart;
    VARIANT* side = nullptr;
    IQAttrList* sideList = list->Find(kSides[i], &side) >= 0 ? listValue(side) : nullptr;
    if (sideList) {
      BorderFields f = readBorderFields(sideList);
      border = cellBorderOf(f);
      if (f.hasColor && f.color == 0) border.color = 8;
    }
    writeBorder(bytes + i * kBorderRecordBytes, border);
  }
  return storeBuffer(bag, entry.bagId, bytes);
}

HRESULT shading(const MapEntry& entry, const VARIANT* value, QAttrBag** bag) {
  IQAttrList* list = listValue(value);
  if (list == nullptr) return kAttrIgnored;
  ShadingRecord record;
  LONG v = 0;
  if (findLong(list, 0x09FF0005, &v) && v != 0) record.foreground = v;
  if (findLong(list, 0x09FF0006, &v) && v != 0) record.background = v;
  if (findLong(list, 0x09030006, &v)) record.pattern = shadingPatternOfType(v);
  return storeBuffer(bag, entry.bagId, makeShadingBuffer(record));
}

// ---- The maps -------------------------------------------------------------

constexpr MapEntry kCellMargins[] = {
    {0x06, cell::kPaddingLeft, storeUnchanged, nullptr, 0},
    {0x07, cell::kPaddingTop, storeUnchanged, nullptr, 0},
    {0x08, cell::kPaddingRight, storeUnchanged, nullptr, 0},
    {0x09, cell::kPaddingBottom, storeUnchanged, nullptr, 0},
};
constexpr MapEntry kCellBorders[] = {
    {0x06, cell::kBorderLeft, cellBorder, nullptr, 0},
    {0x07, cell::kBorderTop, cellBorder, nullptr, 0},
    {0x08, cell::kBorderRight, cellBorder, nullptr, 0},
    {0x09, cell::kBorderBottom, cellBorder, nullptr, 0},
};
constexpr MapEntry kCellShading[] = {{0x09030001, cell::kShading, shading, nullptr, 0}};
constexpr MapEntry kRowShading[] = {{0x09030001, row::kShading, shading, nullptr, 0}};
constexpr MapEntry kTableWidth[] = {{0x01, row::kPreferredWidth, storeUnchanged, nullptr, 0}};
constexpr MapEntry kRowMargins[] = {
    {0x06, row::kPaddingLeft, storeUnchanged, nullptr, 0},
    {0x08, row::kPaddingRight, storeUnchanged, nullptr, 0},
    {0x07, row::kPaddingTop, storeUnchanged, nullptr, 0},
    {0x09, row::kPaddingBottom, storeUnchanged, nullptr, 0},
};

constexpr MapEntry kCellMap[] = {
    {0x2C, cell::kVerticalAlign, cellVerticalAlign, nullptr, 0},
    {0x11, cell::kTextFlow, cellTextFlow, nullptr, 0},
    {0x24, cell::kWidth, cellWidth, nullptr, 0},
    {0x2E, cell::kVerticalMerge, cellVerticalMerge, nullptr, 0},
    {0x2D, 0, nullptr, kCellMargins, countOf(kCellMargins)},
    {0x0E, 0, nullptr, kCellBorders, countOf(kCellBorders)},
    {0x0901000B, 0, nullptr, kCellShading, countOf(kCellShading)},
};

constexpr MapEntry kRowMap[] = {
    {0x25, row::kHeight, rowHeight, nullptr, 0},
    {0x0E, row::kBorders, rowBorders, nullptr, 0},
    {0x22, row::kCantSplit, storeUnchanged, nullptr, 0},
    {0x23, row::kHeading, storeUnchanged, nullptr, 0},
    {0x28, row::kAlignment, rowAlignment, nullptr, 0},
    {0x2A, row::kSpacing, rowSpacing, nullptr, 0},
    {0x24, 0, nullptr, kTableWidth, countOf(kTableWidth)},
    {0x2B, 0, nullptr, kRowMargins, countOf(kRowMargins)},
    {0x0901000B, 0, nullptr, kRowShading, countOf(kRowShading)},
};

constexpr MapEntry kPositionMap[] = {
    {0x14, row::kTextDistanceLeft, storeUnchanged, nullptr, 0},
    {0x16, row::kTextDistanceRight, storeUnchanged, nullptr, 0},
    {0x15, row::kTextDistanceTop, storeUnchanged, nullptr, 0},
    {0x17, row::kTextDistanceBottom, storeUnchanged, nullptr, 0},
    {0x1A, row::kPlacement, wrapMode, nullptr, 0},
    {0x19, row::kPlacement, horizontalReference, nullptr, 0},
    {0x18, row::kPlacement, verticalReference, nullptr, 0},
    {0x1B, row::kHorizontalPosition, storeUnchanged, nullptr, 0},
    {0x1C, row::kHorizontalPosition, horizontalCode, nullptr, 0},
    {0x1D, row::kVerticalPosition, storeUnchanged, nullptr, 0},
    {0x1E, row::kVerticalPosition, verticalCode, nullptr, 0},
};

constexpr MapEntry kTableMap[] = {{0x13, 0, nullptr, kPositionMap, countOf(kPositionMap)}};

// Walks the list with the map. A handler's kAttrUnhandled tries the next
// entry with the same element id; a failure ends the walk with it.
HRESULT walk(IQAttrList* list, const MapEntry* map, std::size_t count, QAttrBag** bag, int depth = 0) {
  if (depth > 8) return S_OK;  // the maps nest two levels; deeper lists are not ours
  HRESULT result = S_OK;
  ULONG items = list->GetCount();
  for (ULONG i = 0; i < items; ++i) {
    LONG id = 0;
    VARIANT* value = nullptr;
    if (FAILED(list->GetAt(i, &id, &value)) || value == nullptr) continue;
    for (std::size_t e = 0; e < count; ++e) {
      const MapEntry& entry = map[e];
      if (entry.element != static_cast<DWORD>(id)) continue;
      HRESULT hr = S_OK;
      if (entry.handler) hr = entry.handler(entry, value, bag);
      if (hr == kAttrUnhandled) continue;
      if (FAILED(hr)) return hr;
      IQAttrList* nested = listValue(value);
      if (entry.nested && nested) {
        hr = walk(nested, entry.nested, entry.nestedCount, bag, depth + 1);
        if (FAILED(hr)) return hr;
      }
      result = hr;
      break;
    }
  }
  return result;
}

// Diagonal header lines: element 0x32 holds items 0x33, each with a start
// 0x34, an end 0x35 and a border description 0x0F.
HRESULT importDiagonals(IQAttrList* list, QAttrBag** bag) {
  VARIANT* value = nullptr;
  IQAttrList* lines = list->Find(0x32, &value) >= 0 ? listValue(value) : nullptr;
  if (lines == nullptr) return S_OK;
  std::vector<DiagonalLine> read;
  ULONG items = lines->GetCount();
  for (ULONG i = 0; i < items; ++i) {
    LONG id = 0;
    VARIANT* item = nullptr;
    if (FAILED(lines->GetAt(i, &id, &item)) || id != 0x33) continue;
    IQAttrList* line = listValue(item);
    if (line == nullptr) continue;
    DiagonalLine record;
    LONG v = 0;
    if (findLong(line, 0x34, &v)) {
      DiagonalPoint p = decodeDiagonalPoint(v);
      record.startSide = p.side;
      record.startOffset = p.offset;
    } else {
      record.startSide = decodeDiagonalPoint(0).side;
    }
    if (findLong(line, 0x35, &v)) {
      DiagonalPoint p = decodeDiagonalPoint(v);
      record.endSide = p.side;
      record.endOffset = p.offset;
    } else {
      record.endSide = decodeDiagonalPoint(0).side;
    }
    VARIANT* borderValue = nullptr;
    IQAttrList* border = line->Find(0x0F, &borderValue) >= 0 ? listValue(borderValue) : nullptr;
    record.line = border ? cellBorderOf(readBorderFields(border)) : kImportBorderStart;
    read.push_back(record);
  }
  if (read.empty()) return S_OK;
  auto* bytes = static_cast<std::uint8_t*>(QCountedBufferAlloc(static_cast<DWORD>(read.size() * kDiagonalLineBytes)));
  if (bytes == nullptr) return E_OUTOFMEMORY;
  for (std::size_t i = 0; i < read.size(); ++i) writeDiagonal(bytes + i * kDiagonalLineBytes, read[i]);
  HRESULT hr = storeInt(bag, cell::kDiagonalCount, static_cast<LONG>(read.size()));
  if (FAILED(hr)) {
    QCountedBufferRelease(bytes);
    return hr;
  }
  return storeBuffer(bag, cell::kDiagonals, bytes);
}

}  // namespace

WORD borderStyleOfType(LONG type) {
  static constexpr WORD kStyles[] = {0, 1, 1, 7, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12,
                                     13, 14, 15, 16, 17, 18, 19, 3, 20, 21, 22, 23, 24};
  return type >= 0 && static_cast<std::size_t>(type) < std::size(kStyles) ? kStyles[type] : 1;
}

LONG shadingPatternOfType(LONG type) {
  static constexpr LONG kPatterns[] = {0,  1,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 31, 30,
                                      22, 23, 51, 48, 27, 26, 20, 21, 50, 12, 0,  0,  0,  0,  0,  0,
                                      0,  0,  0,  8,  8,  9,  9,  9,  11, 12, 12, 13, 13, 13, 14, 14,
                                      14, 15, 15, 15, 16, 16, 17, 18, 18, 19, 19, 19, 19, 19, 19};
  static_assert(std::size(kPatterns) == 63);
  return type >= 0 && static_cast<std::size_t>(type) < std::size(kPatterns) ? kPatterns[type] : 14;
}

DiagonalPoint decodeDiagonalPoint(LONG value) {
  LONG q = value / 100;
  LONG side = q < 100 ? 1 : q < 200 ? 2 : q < 300 ? 4 : q < 400 ? 8 : 1;
  LONG offset = q % 400 % 100;
  return {side, std::clamp<LONG>(offset, 0, 100)};
}

HRESULT ImportCellProps(IQAttrList* list, QAttrBag** cellBag, LONG* width) {
  if (list == nullptr || cellBag == nullptr || *cellBag == nullptr || width == nullptr) return E_INVALIDARG;
  HRESULT hr = walk(list, kCellMap, countOf(kCellMap), cellBag);
  if (FAILED(hr)) return hr;
  hr = importDiagonals(list, cellBag);
  if (FAILED(hr)) return hr;
  *width = readInt(*cellBag, cell::kWidth);
  return S_OK;
}

HRESULT ImportRowProps(IQAttrList* list, QAttrBag** rowBag, LONG* leftIndent) {
  if (list == nullptr || rowBag == nullptr || *rowBag == nullptr || leftIndent == nullptr) return E_INVALIDARG;
  HRESULT hr = walk(list, kRowMap, countOf(kRowMap), rowBag);
  if (FAILED(hr)) return hr;
  findLong(list, 0x29, leftIndent);
  return S_OK;
}

HRESULT ImportTableProps(IQAttrList* list, QAttrBag** rowBag) {
  if (list == nullptr || rowBag == nullptr || *rowBag == nullptr) return E_INVALIDARG;
  return walk(list, kTableMap, countOf(kTableMap), rowBag);
}

}  // namespace vyntables
