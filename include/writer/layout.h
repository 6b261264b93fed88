#pragma once

// The page layout library (libvynlayout.so) as the text line engine and the
// layout object see it: the simple read iterator over a private string, the
// Western and East Asian character-size calculators, the paragraph-property
// interpreter, the render host with its filter list and section grid, the
// render iterators and the layout object's handler tables. The render host,
// the render iterator, the document grid and the run adjuster share their
// interfaces (IQRenderHost, IQRenderIterator, IQDocGrid, IQRunAdjuster), the
// paragraph record (ParagraphFormat), the line engine's runs (LayoutRun) and
// tab stops (TabStop) with the line engine in text/render_host.h.
//
// Lengths are twips (1/20 point). The declaration order of each interface
// fixes its vtable slots.

#include "office/attr_bag.h"
#include "office/font_table.h"
#include "platform/base/export.h"
#include "text/lines.h"
#include "text/render_host.h"
#include "writer/paragraph_borders.h"
#include "text/store.h"

struct IQCharUnitConverter;  // writer/pages.h
struct IQVynDocument;        // writer/core.h
struct IQVynSections;        // writer/core.h
struct IQVynDocEventHub;     // writer/core.h

// {7CCD146B-39F4-446A-A7DF-894F40B4308C}
inline constexpr IID IID_IQParaFilter = {0x7CCD146B, 0x39F4, 0x446A, {0xA7, 0xDF, 0x89, 0x4F, 0x40, 0xB4, 0x30, 0x8C}};
// {16EFEBDA-BED0-405D-A60F-B26F167A1748}
inline constexpr IID IID_IQLayoutSlotTable = {0x16EFEBDA, 0xBED0, 0x405D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
// {C28CDF0E-1FF2-42FA-A62F-DFAB9A048114}
inline constexpr IID IID_IQLayoutSlotTable2 = {0xC28CDF0E, 0x1FF2, 0x42FA, {0xA6, 0x2F, 0xDF, 0xAB, 0x9A, 0x04, 0x81, 0x14}};
// The layout object's own interface, registered with a render host, is the
// line engine's flow site.
inline constexpr const IID& IID_IQLayoutSite = IID_IQFlowSite;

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

// ---- Render host, render iterators and their helpers ----------------------

// Filter kinds of IQParaFilterList: kind 1 holds paragraph-property filters.
inline constexpr int kParaFilterKindOther = 0;
inline constexpr int kParaFilterKindParagraph = 1;

// The filters of a render host, by kind. Each entry holds one reference.
struct IQParaFilterList : IUnknown {
  // S_FALSE (nothing added) when the filter is already in the kind's list;
  // E_INVALIDARG for a null filter or a kind other than 0 and 1.
  virtual HRESULT STDMETHODCALLTYPE Add(int kind, IUnknown* filter) = 0;
  // The number of filters of the kind (0 for a kind other than 0 and 1).
  virtual LONG STDMETHODCALLTYPE GetCount(int kind) = 0;
  // The filter with a reference; E_INVALIDARG for an index not below the
  // count or another kind.
  virtual HRESULT STDMETHODCALLTYPE GetItem(int kind, unsigned index, IUnknown** out) = 0;
  // A new list with the same filters in the same order.
  virtual HRESULT STDMETHODCALLTYPE Clone(IQParaFilterList** out) = 0;

 protected:
  ~IQParaFilterList() = default;
};

// Adjusts a paragraph's properties in the light of its neighbours.
struct IQParaFilter : IUnknown {
  // May replace *bag by a changed copy; 0 when it changed the bag, 1 when it
  // left it alone (also for a null bag). The iterator is the one handing out
  // the bag: its GetParagraphProperties (which 0 and 2) shows the neighbours.
  virtual HRESULT STDMETHODCALLTYPE Apply(QAttrBag** bag, IQRenderIterator* iterator) = 0;

 protected:
  ~IQParaFilter() = default;
};

// The document grid of the section at a position, for the line painter.
struct IQSectionGrid : IUnknown {
  // grid: character pitch (twips), line pitch (twips), grid type, section
  // start kind. 1 and four zeros when no section holds the position.
  virtual HRESULT STDMETHODCALLTYPE GetGrid(int position, int grid[4]) = 0;

 protected:
  ~IQSectionGrid() = default;
};

// A handler that other modules register in the layout object's tables: for
// a special character the key is its code; for a paragraph kind it is
// (kind bit << 16) | nesting level. It reads from the cursor and feeds the
// sink. A paragraph handler's 0 ends the fetch; another result lets the
// paragraph be laid out as ordinary text from the cursor's position.
struct IQLayoutHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Handle(LONG key, IQTextReader* cursor, IQContentSink* sink) = 0;

 protected:
  ~IQLayoutHandler() = default;
};

// The layout object's two tables of 48 handler slots: special characters
// by code, paragraph kinds by kind bit.
inline constexpr LONG kLayoutSlotCount = 48;
struct IQLayoutSlotTable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetHandler(LONG index, IQLayoutHandler* handler) = 0;
  // The handler with a reference; E_FAIL for an index of 48 or more or an
  // empty slot.
  virtual HRESULT STDMETHODCALLTYPE GetHandler(LONG index, IQLayoutHandler** out) = 0;

 protected:
  ~IQLayoutSlotTable() = default;
};
struct IQLayoutSlotTable2 : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetHandler(LONG index, IQLayoutHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHandler(LONG index, IQLayoutHandler** out) = 0;

 protected:
  ~IQLayoutSlotTable2() = default;
};

// {414C26AC-A5E6-4835-A091-E5AFBF368CB0}
inline constexpr IID IID_IQInlineObject = {0x414C26AC, 0xA5E6, 0x4835, {0xA0, 0x91, 0xE5, 0xAF, 0xBF, 0x36, 0x8C, 0xB0}};

// An object inside a line: it measures and draws itself when the line
// engine places and paints the line. The slots without names are the line
// engine's.
struct IQInlineObject : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Draw(void* graphics, int x, int y, const LONG* drawContext) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4(void* a, void* b, void* c, void* d) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5(void* a, void* b, void* c, void* d) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved6(void* a, void* b, void* c, void* d) = 0;
  // {dx, dy, width, height} in twips.
  virtual HRESULT STDMETHODCALLTYPE GetExtent(int rect[4]) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8(int* a, int* b, int* c, int* d) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9(void* a, void* b, void* c) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10(void* out) = 0;
  virtual LONG STDMETHODCALLTYPE GetKind() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(int ignored, int x, int y) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPosition(int out[2]) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved14(int* a, int* b) = 0;

 protected:
  ~IQInlineObject() = default;
};

// What the line engine passes to PlaceListNumber for the first line of a
// paragraph. Pointer-sized fields in their order.
struct ListNumberContext {
  LONG position;  // a character position inside the paragraph
  LONG reserved;  // 0
  IQRenderHost* host;
  void* line;  // the line being built (line engine)
  IQContentSink* sink;
};

inline constexpr IID IID_IQListNumber = {0x0DD69C80, 0x3632, 0x4212, {0x95, 0x8A, 0x56, 0x11, 0xEF, 0x87, 0x92, 0x63}};

// The list number of one paragraph, made for one placement: Place lays the
// number out and inserts it, with its follower, into the context's line
// (through the sink's IQLineObjectSink face).
struct IQListNumber : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Place(ListNumberContext* context) = 0;

 protected:
  ~IQListNumber() = default;
};

// Counted start-up and shut-down of the module state (the formatting-mark
// images). A shut-down without a matching start-up is ignored. S_OK.
QZ_EXPORT HRESULT _TxInitRenderHost(int reserved);
QZ_EXPORT HRESULT _TxTermRenderHost();

// A render host for one view of a document: the document's converter (when
// it has one), font table and sections, the view's attribute set, the view's
// render iterator and the layout object's site (each may be null), and new
// measuring helpers, drawer, filter list and section grid. Fails without a
// font table; out is written only on success.
QZ_EXPORT HRESULT _TxCreateRenderHost(IQVynDocument* document, IQRenderIterator* iterator, IUnknown* layoutSite,
                                      IQAttributeSet* viewAttributes, IQRenderHost** out);

// The full render iterator over (start, length) of a text stream. The
// stream, sections, hub, tables and attribute set are borrowed and must
// outlive the iterator; the iterator follows the hub's edits. E_INVALIDARG
// without a stream or either table.
QZ_EXPORT HRESULT _TxCreateRenderIterator(IQTextStream* stream, IQVynSections* sections, int start, int length,
                                          int contextMask, IQVynDocEventHub* hub, IQLayoutSlotTable* charHandlers,
                                          IQLayoutSlotTable2* paraHandlers, IQAttributeSet* viewAttributes,
                                          IQRenderIterator** out);

// A render iterator over any read iterator (referenced) without handlers,
// filters or list numbers, for single lines outside the document body.
QZ_EXPORT HRESULT _TxCreateSimpleRenderIterator(IQReadIterator* source, IQAttributeSet* viewAttributes,
                                                IQRenderIterator** out);
