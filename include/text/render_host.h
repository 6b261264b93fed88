#pragma once

// Interfaces of the page-layout library that the text line engine calls: the
// render host with its registered services, the render and read iterators,
// the paragraph-property interpreter, the document grid, the run adjuster and
// the option set. The declaration order fixes the vtable slots.

#include <cstdint>

#include "office/attr_bag.h"
#include "office/option_store.h"
#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/types.h"
#include "platform/base/unknown.h"
#include "text/store.h"

struct IQContentSink;
struct IQRenderIterator;

// The paragraph format record (27 values) that the interpreter and the grid
// fill and the engine's line builder keeps per paragraph.
struct ParagraphFormat {
  LONG values[27];
};

// Per-character measuring record of a text item: 16 bytes.
struct CharMetrics {
  uint16_t advance;
  uint16_t squeeze;
  uint16_t startAdvance;
  uint16_t endAdvance;
  int16_t offset;
  int16_t startOffset;
  uint8_t unused[4];
};
static_assert(sizeof(CharMetrics) == 16);

// An item cut by the text itemizer and measured by the run adjuster.
struct TextItem {
  LONG kind;                // ItemKind
  WCHAR* text;              // own copy; null for span items
  LONG count;               // characters (span: the span's length)
  QAttrBag* properties;     // character property set, one reference held
  CharMetrics* metrics;     // count records, zero-filled; null for spans
  LONG metricValues[3];     // the adjuster's three height values
  LONG flags;               // itemizer flags when the item was made
};
using LayoutRun = TextItem;

// A tab stop found by the paragraph interpreter.
struct TabStop {
  LONG position;
  LONG alignment;  // 0x1100 left, 0x1101 center, 0x1103 decimal, else right
  LONG leader;
};

inline constexpr IID IID_IQRenderHost = {0x89D7F94F, 0x805A, 0x4A0B, {0xBB, 0x13, 0x8D, 0x0A, 0x06, 0x55, 0x64, 0x3F}};
inline constexpr IID IID_IQRenderIterator = {0x8100CEF3, 0xBEC4, 0x483B, {0x97, 0x19, 0x75, 0x57, 0xB8, 0x39, 0xB5, 0x87}};
inline constexpr const IID& IID_IQReadIterator = IID_IQTextReader;
inline constexpr IID IID_IQPapxInterpreter = {0x69A872B8, 0x4676, 0x4FC6, {0xBA, 0xEA, 0x1B, 0x3E, 0x38, 0x74, 0x0C, 0x8B}};
inline constexpr IID IID_IQDocGrid = {0x1045E55B, 0xC762, 0x4153, {0x9A, 0xDC, 0x02, 0xD5, 0xBC, 0xD0, 0x79, 0x01}};
inline constexpr IID IID_IQRunAdjuster = {0xF6C26B0E, 0x76FC, 0x4B76, {0xB5, 0x64, 0x2E, 0xB0, 0xF1, 0x52, 0xEB, 0xE7}};
inline constexpr IID IID_IQParaFilterList = {0x540079BF, 0x53F9, 0x4935, {0x81, 0x53, 0xD1, 0xDD, 0x04, 0xBA, 0x00, 0xBF}};
inline constexpr IID IID_IQCoreDrawer = {0x944C0B7D, 0xD985, 0x4C68, {0xA4, 0x15, 0xC1, 0x57, 0xDE, 0xA3, 0x1E, 0x2F}};
inline constexpr IID IID_IQSectionGrid = {0xEA89DE28, 0x5E89, 0x4A4E, {0xBE, 0xEA, 0xF4, 0x06, 0x52, 0xF8, 0xFC, 0xA1}};

// The render host's layout context: services registered by interface id.
struct IQRenderHost : IUnknown {
  // The service with a reference; E_FAIL and null when none is registered.
  virtual HRESULT STDMETHODCALLTYPE QueryService(REFIID id, IUnknown** out) = 0;
  // Registers (or replaces) a service, taking a reference; null changes nothing.
  virtual HRESULT STDMETHODCALLTYPE RegisterService(REFIID id, IUnknown* service) = 0;
  // A child context serving the flow site and the render iterator (each when
  // given) besides the parent's services and its own drawer, run adjuster and
  // paragraph interpreter.
  virtual HRESULT STDMETHODCALLTYPE Clone(IUnknown* flowSite, IQRenderIterator* iterator, IQRenderHost** out) = 0;

 protected:
  ~IQRenderHost() = default;
};

// Reads text and properties for a render iterator: the text store's reader.
using IQReadIterator = IQTextReader;

// Walks a flow and renders it paragraph by paragraph into a content sink.
struct IQRenderIterator : IUnknown {
  // Delivers the rest of the current paragraph; 1 when nothing more is left.
  virtual HRESULT STDMETHODCALLTYPE FetchParagraph(IQContentSink* sink) = 0;
  // which: 0 previous, 1 current, 2 next paragraph; the bag with a reference.
  virtual HRESULT STDMETHODCALLTYPE GetParagraphProperties(QAttrBag** out, int which) = 0;
  virtual HRESULT STDMETHODCALLTYPE Seek(int position) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRange(int range[2]) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateSubIterator(int start, int length, int contextMask, IQRenderIterator** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetParaFilterList(IUnknown* list) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset(int start, int length, int contextMask) = 0;
  virtual HRESULT STDMETHODCALLTYPE PlaceListNumber(void* context, QAttrBag* paragraphBag) = 0;

 protected:
  ~IQRenderIterator() = default;
};

// The layout library's factory export, bound by name at engine start.
using CreateSimpleRenderIteratorFn = HRESULT (*)(IQReadIterator* source, IQAttributeSet* viewAttributes,
                                                 IQRenderIterator** out);

struct IQPapxInterpreter : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetParagraph(QAttrBag* paragraphBag) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetParagraphLayout(ParagraphFormat* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTabStop(const ParagraphFormat* format, int position, int afterTabCharacter,
                                               TabStop* out, int* usedDefault) = 0;

 protected:
  ~IQPapxInterpreter() = default;
};

// Document grid and line spacing.
struct IQDocGrid : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetProperties(int kind, QAttrBag* bag) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCharCellMargins(int width, int* before, int* after) = 0;
  virtual HRESULT STDMETHODCALLTYPE SnapToCharGrid(int width, int offset, int* snappedWidth, int* snappedOffset) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLineHeight(int singleHeight, int naturalHeight, int* height, int* heightAgain) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLineSpacingKind(unsigned naturalHeight, int* kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetParagraphGeometry(QAttrBag* paraBag, QAttrBag* charBag, ParagraphFormat* out,
                                                         int width) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLineHeightEx(int singleHeight, int ascent, int descent, int ascent2,
                                                    int descent2, int* height, int* heightAgain) = 0;

 protected:
  ~IQDocGrid() = default;
};

// Measures and adjusts the items of a line.
struct IQRunAdjuster : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetSection(QAttrBag* sectionBag) = 0;
  virtual HRESULT STDMETHODCALLTYPE MeasureRun(LayoutRun* run, const ParagraphFormat* paragraph) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetObjectExtents(QAttrBag* charBag, IUnknown* object, int* above, int* below,
                                                     const ParagraphFormat* paragraph) = 0;
  virtual HRESULT STDMETHODCALLTYPE AdjustRun(LayoutRun* previous, LayoutRun* run, LayoutRun* next,
                                              const ParagraphFormat* paragraph) = 0;

 protected:
  ~IQRunAdjuster() = default;
};

// Draws the lines of a column. The column paint record and the line draw
// record are laid out by the column painter.
struct IQCoreDrawer : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BeginColumn(void* graphics, LONG x, LONG y, const void* columnRecord) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawLine(void* graphics, const void* lineRecord) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndColumn(void* graphics) = 0;

 protected:
  ~IQCoreDrawer() = default;
};
