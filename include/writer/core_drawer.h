#pragma once

// The core drawer of the page layout library (libvynlayout.so): it draws the
// laid-out lines of a column for the text line engine's column painter
// through IQCoreDrawer (text/render_host.h), with the records of
// text/lines.h (ColumnPaintRecord, LineDrawRecord, PaintContext).
//
// Lengths are twips. Colours are 32-bit ARGB values; text colours of 31 or
// less are system colour indexes.

#include "office/font_table.h"
#include "platform/base/export.h"
#include "text/lines.h"

// The render host's drawing support (IID_IQSectionGrid): the section start of
// the section that ends at a character position in record[3] (0 continuous,
// 1 new column, 2 new page, 3 even page, 4 odd page); non-zero: no answer.
struct IQDrawSupport : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SectionEndingAt(LONG position, LONG record[4]) = 0;

 protected:
  ~IQDrawSupport() = default;
};

// Makes a drawer (one reference) that keeps the two character-size
// calculators (not called) and draws with the fonts of `fonts`; no
// references are taken on the three. Always S_OK with a non-null out.
QZ_EXPORT HRESULT _TxCreateCoreDrawer(IUnknown* westernCalcer, IUnknown* eastAsianCalcer, IQFontTable* fonts,
                                      IQCoreDrawer** out);
