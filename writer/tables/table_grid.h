#pragma once

// What the table painter hands the grid builder: per row line its top and
// bottom and per cell its four borders, merge code and horizontal extent;
// for the table its cell spacing and outer borders. Positions are relative
// to the painter's first row line.

#include <cstdint>

#include "graphics/qgdi.h"
#include "writer/tables/table_attrs.h"

namespace vyntables {

// Merge codes: 0 none, 1 first cell of a run, 2 last continuation, 3 other
// continuation. Bit 0: the bottom border only in the last row; bit 1: the
// top border only in the first row.
struct TableGridCell {
  const BorderRecord* left = nullptr;
  const BorderRecord* right = nullptr;
  const BorderRecord* top = nullptr;
  const BorderRecord* bottom = nullptr;
  LONG merge = 0;
  LONG x1 = 0;
  LONG x2 = 0;
};

struct TableGridRow {
  LONG top = 0;
  LONG bottom = 0;
  LONG count = 0;
  TableGridCell* cells = nullptr;  // the source's, until FreeBorders
};

struct TableOuterRecord {
  LONG spaced = 0;  // cell spacing present
  LONG spacing = 0;
  const BorderRecord* top = nullptr;
  const BorderRecord* bottom = nullptr;
  const BorderRecord* left = nullptr;
  const BorderRecord* right = nullptr;
};

// {6073F954-503C-4D10-AF72-ADFE4775CFCC}
inline constexpr IID IID_IQTableGridSource = {
    0x6073F954, 0x503C, 0x4D10, {0xAF, 0x72, 0xAD, 0xFE, 0x47, 0x75, 0xCF, 0xCC}};
struct IQTableGridSource : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RowLineBorders(LONG index, TableGridRow* row) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE TableOuter(TableOuterRecord* outer) = 0;           // slot 4
  virtual LONG STDMETHODCALLTYPE RowLineCount() = 0;                                    // slot 5
  virtual HRESULT STDMETHODCALLTYPE FreeBorders(TableGridRow* row) = 0;                 // slot 6

 protected:
  ~IQTableGridSource() = default;
};

// {C7EC70B4-D662-4B73-BEA8-0DEF4D294101}
inline constexpr IID IID_IQTableGridBuilder = {
    0xC7EC70B4, 0xD662, 0x4B73, {0xBE, 0xA8, 0x0D, 0xEF, 0x4D, 0x29, 0x41, 0x01}};
struct IQTableGridBuilder : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DrawGrid(QGpGraphics* graphics, LONG left, LONG top,
                                             IQTableGridSource* source) = 0;  // slot 3

 protected:
  ~IQTableGridBuilder() = default;
};

}  // namespace vyntables
