#pragma once

// TextColumnsRecord, the section's newspaper columns (section attribute 21),
// and the creators of the column automation objects.
//
// The record is a 188-byte counted buffer read and written field by field in
// little-endian: count (1 byte, 1 to 45), evenly spaced (1 byte), 44 spacings
// after the columns (16-bit twips), 45 widths (16-bit twips), line between
// (32-bit), and a 32-bit word that imports set.

#include "writer/pages.h"

namespace vyn {

inline constexpr DWORD kSectColumns = 21;  // a buffer attribute: no kind bits
inline constexpr DWORD kTextColumnsRecordSize = 188;
inline constexpr int kMaxTextColumns = 45;

struct TextColumnsRecord {
  BYTE count = 1;
  BYTE evenlySpaced = 0;
  SHORT spacing[kMaxTextColumns - 1] = {};
  SHORT width[kMaxTextColumns] = {};
  DWORD lineBetween = 0;
  DWORD imported = 0;

  // False (record untouched) for a missing or short buffer. A count outside
  // 1 to 45 is clamped into it.
  static bool read(const void* payload, TextColumnsRecord* record);
  // A new counted buffer (count 1) holding the record; null when memory runs out.
  void* write() const;

  // Spacings and widths of the columns as they lie on the line.
  LONG occupied() const;
};

// Over the source of a page setup; the total width is taken once from the
// parent's IColumnEx (the section's text width in twips).
HRESULT CreateApiTextColumns(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                             IQAttrSource* source, IDispatch** out);
HRESULT CreateApiTextColumn(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                            IQAttrSource* source, LONG index, TextColumn** out);

// The section source of a columns object of this library; null for any
// other object.
IQAttrSource* textColumnsSource(IDispatch* columns);

}  // namespace vyn
