#pragma once

// The measuring half of the page layout library (libvynlayout.so): the simple
// read iterator over a private string, the Western and East Asian
// character-size calculators, the paragraph-property interpreter, and the
// records they exchange with the text line engine. The render host of the
// same library creates the document grid and the run adjuster; their
// interfaces (IQDocGrid, IQRunAdjuster), the paragraph record
// (ParagraphFormat), the line engine's runs (LayoutRun) and tab stops
// (TabStop) are declared with the render host in text/render_host.h.
//
// Lengths are twips (1/20 point). The declaration order of each interface
// fixes its vtable slots.

#include "office/attr_bag.h"
#include "office/font_table.h"
#include "platform/base/export.h"
#include "text/render_host.h"
#include "text/store.h"

struct IQCharUnitConverter;  // writer/pages.h

// {5C897E3B-8428-4358-B365-2CABBD8B65F2}
inline constexpr IID IID_IQCharSizeCalcer = {0x5C897E3B, 0x8428, 0x4358, {0xB3, 0x65, 0x2C, 0xAB, 0xBD, 0x8B, 0x65, 0xF2}};

// The font table's metrics of a font key followed by the two values the
// calculators add for fixed-pitch faces.
struct LayoutFontMetrics {
  FontMetrics metrics;
  LONG fixedPitchWidth;  // the face's average character width at the size, fixed-pitch faces only
  LONG isFixedPitch;     // non-zero for a fixed-pitch face
};
static_assert(sizeof(LayoutFontMetrics) == 44);

// Measures characters of a run from its character bag.
struct IQCharSizeCalcer : IUnknown {
  // E_FAIL without a font table; S_OK otherwise (the two added values are
  // left as they were when the key has no face).
  virtual HRESULT STDMETHODCALLTYPE GetFontMetrics(QAttrBag* charBag, WCHAR ch, LayoutFontMetrics* out) = 0;
  // count advance widths; S_OK with nothing written without a font table,
  // E_FAIL when the key has no face.
  virtual HRESULT STDMETHODCALLTYPE GetCharWidths(QAttrBag* charBag, const WCHAR* text, int count, int* widths) = 0;
  // The glyph's left bearing in percent of the em.
  virtual HRESULT STDMETHODCALLTYPE GetGlyphBearing(QAttrBag* charBag, WCHAR ch, int* percent) = 0;

 protected:
  ~IQCharSizeCalcer() = default;
};

#pragma pack(push, 1)
// A paragraph border as a bag holds it (attributes 51 to 55): 14 bytes.
struct Border {
  LONG width;      // twips, default 10
  LONG lineStyle;  // 0 none
  LONG colour;     // default 8
  WORD spacing;    // twips to the text
};
static_assert(sizeof(Border) == 14);

// One tab stop's descriptor: bits 0-5 alignment (0 left, 1 centre, 2 right,
// 3 decimal, 4 bar), bit 6 has a leader, bit 7 the leader value is the
// character itself (else a style: 1 '.', 2 '-', 3 '_', 4 and 5 U+00B7, any
// other a space). The low 24 bits of the leader value count.
struct TabDescriptor {
  WORD flags;
  LONG leader;
};
static_assert(sizeof(TabDescriptor) == 6);

// A paragraph's tab stops as a bag holds them (attribute 15): 518 bytes,
// shared with the core's tab-stop list.
struct TabList {
  LONG defaultInterval;  // 0 or less: none
  WORD count;            // at most 64
  SHORT positions[64];   // ascending
  TabDescriptor descriptors[64];
};
static_assert(sizeof(TabList) == 518);
#pragma pack(pop)

inline constexpr int kTabListCapacity = 64;

// A read iterator over a private copy of count characters, one character run
// and one paragraph, with the two bags (each referenced, either may be null).
// E_POINTER for a null out-pointer, E_INVALIDARG for null text with a
// non-zero count.
QZ_EXPORT HRESULT _TxCreateSimpleReadIterator(const WCHAR* text, unsigned count, QAttrBag* charBag, QAttrBag* paraBag,
                                              IQTextReader** out);
// The Western and the East Asian calculator over a font table (referenced;
// may be null). The first argument is reserved.
QZ_EXPORT HRESULT _TxCreateCharSizeCalcer(void* reserved, IQFontTable* fonts, IQCharSizeCalcer** out);
QZ_EXPORT HRESULT _TxCreateAsiaCharSizeCalcer(void* reserved, IQFontTable* fonts, IQCharSizeCalcer** out);
// A paragraph-property interpreter over the document's character unit and
// the application's options (each referenced; either may be null).
QZ_EXPORT HRESULT _TxCreatePapxInterpreter(IQCharUnitConverter* units, IQAttributeSet* options,
                                           IQPapxInterpreter** out);
