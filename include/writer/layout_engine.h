#pragma once

// ---- Page layout engine, as a view drives it ----
//
// A view creates its layout engine in process by class id, registers its
// own face with it, hands it the document and the view and then asks it to
// paint and to answer page and position questions. Lengths are twips.

#include "platform/base/unknown.h"

struct QGpObject;

// {A8E3EC9A-4445-4A24-84FA-925240D31FE4}: the page layout (view mode 1).
inline constexpr CLSID CLSID_VynLayout = {0xA8E3EC9A, 0x4445, 0x4A24, {0x84, 0xFA, 0x92, 0x52, 0x40, 0xD3, 0x1F, 0xE4}};
// {F63BBC40-5006-4DC9-81D4-70442AD1140C}: the engine of view mode 4.
inline constexpr CLSID CLSID_VynLayoutMode4 = {
    0xF63BBC40, 0x5006, 0x4DC9, {0x81, 0xD4, 0x70, 0x44, 0x2A, 0xD1, 0x14, 0x0C}};
// {CE632728-3F9C-45C7-814C-33450BBEAD9A}
inline constexpr IID IID_IQLayoutEngine = {0xCE632728, 0x3F9C, 0x45C7, {0x81, 0x4C, 0x33, 0x45, 0x0B, 0xBE, 0xAD, 0x9A}};
// {C8D48256-0E11-41E8-A533-10CBD8103E8F}
inline constexpr IID IID_IQLayoutKeyedHandlerList = {
    0xC8D48256, 0x0E11, 0x41E8, {0xA5, 0x33, 0x10, 0xCB, 0xD8, 0x10, 0x3E, 0x8F}};
// {3F2BF55A-9FC6-4C8B-8C90-9CA3D8820B55}
inline constexpr IID IID_IQLayoutPageInfo = {
    0x3F2BF55A, 0x9FC6, 0x4C8B, {0x8C, 0x90, 0x9C, 0xA3, 0xD8, 0x82, 0x0B, 0x55}};

// A rectangle of the layout: origin and size.
struct QLayoutRect {
  LONG left;
  LONG top;
  LONG width;
  LONG height;
};

// What lies under a point: two 16-bit values (cursor id, kind) and a word.
struct QLayoutHit {
  WORD cursor;
  WORD kind;
  LONG value;
};

// The page builder's state: its current page (pointer-sized), that page's
// section index and its index in the page list.
struct QLayoutBuildState {
  void* page;
  LONG section;
  LONG index;
};

struct IQLayoutEngine : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* document, IUnknown* view, LONG flags) = 0;       // slot 3
  virtual HRESULT STDMETHODCALLTYPE Attach() = 0;                                                    // slot 4
  virtual HRESULT STDMETHODCALLTYPE Detach() = 0;                                                    // slot 5
  virtual HRESULT STDMETHODCALLTYPE Paint(QGpObject* graphics, const QLayoutRect* clip) = 0;         // slot 6
  virtual HRESULT STDMETHODCALLTYPE IsRelayoutPending() = 0;                                         // slot 7
  virtual HRESULT STDMETHODCALLTYPE GetInterface(REFIID iid, void** out) = 0;                        // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetCaretGeometry(LONG a, LONG b, LONG page, LONG c) = 0;  // slot 9
  virtual HRESULT STDMETHODCALLTYPE HitTestPoint(LONG x, LONG y, QLayoutHit* hit) = 0;               // slot 10
  virtual HRESULT STDMETHODCALLTYPE PointToPosition(LONG x, LONG y, void* out) = 0;                  // slot 11
  virtual HRESULT STDMETHODCALLTYPE MoveCaret(IUnknown* object, LONG kind) = 0;                      // slot 12
  virtual HRESULT STDMETHODCALLTYPE QueryFlag(LONG value) = 0;                                       // slot 13
  virtual HRESULT STDMETHODCALLTYPE GetCaretGeometryAt(const void* position, QLayoutRect* rect) = 0;  // slot 14
  // The count itself.
  virtual LONG STDMETHODCALLTYPE GetPageCount() = 0;  // slot 15
  // S_FALSE for a page outside the layout; extra may be null.
  virtual HRESULT STDMETHODCALLTYPE GetPageRects(LONG page, QLayoutRect* rect, QLayoutRect* extra) = 0;  // slot 16
  virtual HRESULT STDMETHODCALLTYPE GetPageFirstPosition(LONG page, LONG* position) = 0;                 // slot 17
  virtual HRESULT STDMETHODCALLTYPE GetPageNumber(LONG page, LONG* number) = 0;                          // slot 18
  virtual HRESULT STDMETHODCALLTYPE PaintPage(LONG page, QGpObject* graphics) = 0;                       // slot 19
  virtual HRESULT STDMETHODCALLTYPE UpdateAll() = 0;                                                     // slot 20
  virtual HRESULT STDMETHODCALLTYPE EnumPageFrames(LONG page, LONG flag, IUnknown** out) = 0;            // slot 21
  // The position stays -1 when the page has none; kind may be null.
  virtual HRESULT STDMETHODCALLTYPE GetHeaderKind(LONG page, LONG* position, LONG* kind) = 0;          // slot 22
  virtual HRESULT STDMETHODCALLTYPE GetFooterKind(LONG page, LONG* position, LONG* kind) = 0;          // slot 23
  virtual HRESULT STDMETHODCALLTYPE PointToPositionMasked(LONG x, LONG y, LONG mask, void* out) = 0;  // slot 24
  virtual HRESULT STDMETHODCALLTYPE GetBuildState(QLayoutBuildState* state) = 0;                      // slot 25
  virtual HRESULT STDMETHODCALLTYPE PlaceCaret(LONG position, LONG flags, LONG c) = 0;                // slot 26
  virtual HRESULT STDMETHODCALLTYPE Reserved27(LONG) = 0;                                             // slot 27
  virtual HRESULT STDMETHODCALLTYPE Reserved28(LONG) = 0;                                             // slot 28
  virtual HRESULT STDMETHODCALLTYPE Reserved29(LONG) = 0;                                             // slot 29
  virtual HRESULT STDMETHODCALLTYPE Reserved30(LONG) = 0;                                             // slot 30

 protected:
  ~IQLayoutEngine() = default;
};

// Handlers told of sections and pages; the view registers under key 4.
struct IQLayoutKeyedHandlerList : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Add(LONG key, IUnknown* handler) = 0;  // slot 3

 protected:
  ~IQLayoutKeyedHandlerList() = default;
};

// The document's laid-out extent, in twips.
struct IQLayoutPageInfo : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetExtent(LONG* width, LONG* height) = 0;  // slot 3

 protected:
  ~IQLayoutPageInfo() = default;
};

// {700B0540-F837-4827-A0A3-F093922A4B02}: the face a view registers with
// its layout engine's keyed handler list (key 4: told the page count).
inline constexpr IID IID_IQVynView = {0x700B0540, 0xF837, 0x4827, {0xA0, 0xA3, 0xF0, 0x93, 0x92, 0x2A, 0x4B, 0x02}};

struct IQVynView : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnSectionBegun(LONG section) = 0;                             // slot 3
  virtual HRESULT STDMETHODCALLTYPE OnPageAdded(LONG value, LONG reserved) = 0;                   // slot 4
  virtual HRESULT STDMETHODCALLTYPE OnSectionAttributes(LONG section, IUnknown* attributes) = 0;  // slot 5
  // The page count changed: the view hands the engine's page info to its
  // geometry again.
  virtual HRESULT STDMETHODCALLTYPE AttachPageInfo(LONG count) = 0;  // slot 6

 protected:
  ~IQVynView() = default;
};
