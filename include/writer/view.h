#pragma once

// ---- Views, as the interface logic calls them ----
//
// A document view of the word processor's core: its hit test, character
// boxes, pages, geometry (coordinate conversion, zoom, scrolling, painting)
// and the overlay that draws tracking feedback. The view answers IQView for
// its own id and for IID_IQAppEvents (the same face). Lengths are document
// units (twips) unless said otherwise.

#include "office/uil.h"
#include "platform/com/dispatch.h"
#include "shell/view_host.h"
#include "writer/core.h"

// {67EFEBDA-BED0-405D-A60F-B26F167A1748}
inline constexpr IID IID_IQView = {0x67EFEBDA, 0xBED0, 0x405D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
// {1FC639CB-F500-4D90-864A-F1AAF37DEC4E}
inline constexpr IID IID_IQViewOverlay = {0x1FC639CB, 0xF500, 0x4D90, {0x86, 0x4A, 0xF1, 0xAA, 0xF3, 0x7D, 0xEC, 0x4E}};
// {8F8030C1-F478-466A-908B-4CE05A1C3425}
inline constexpr IID IID_IQTableLayoutInfo = {
    0x8F8030C1, 0xF478, 0x466A, {0x90, 0x8B, 0x4C, 0xE0, 0x5A, 0x1C, 0x34, 0x25}};
// {9D801EEF-D3D8-450A-A723-93ACE10F8365}
inline constexpr IID IID_IQViewGeometry = {
    0x9D801EEF, 0xD3D8, 0x450A, {0xA7, 0x23, 0x93, 0xAC, 0xE1, 0x0F, 0x83, 0x65}};
// {2B6F3A10-54C1-4E0B-9D7A-6C1E8F0A4B21}
inline constexpr IID IID_IQmxShapeRangeEx = {
    0x2B6F3A10, 0x54C1, 0x4E0B, {0x9D, 0x7A, 0x6C, 0x1E, 0x8F, 0x0A, 0x4B, 0x21}};
// {00020975-0000-4B30-A977-D214852036FE}: the automation Selection.
inline constexpr IID IID_VynSelection = {0x00020975, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

struct QGpObject;
struct IQUilControl;

// What lies under a point: the hit id (kind in the low 16 bits, area in the
// high 16 bits), an extra word and the laid-out object hit (borrowed; may
// be null).
struct QViewHit {
  DWORD id;
  DWORD extra;
  IUnknown* object;
};

// A rectangle as the view gives it: origin and size.
struct QViewRect {
  LONG x;
  LONG y;
  LONG width;
  LONG height;
};

// The character record at a document position: the corner of the character
// box, its baseline offset, the line height, the text orientation (0 to 3),
// the page the box lies on, flag bits (bit 0: a text position of the
// special cursor variant) and the size of the laid-out object holding the
// box.
struct QCharacterBox {
  LONG x;
  LONG y;
  LONG baseline;
  LONG height;
  LONG orientation;
  LONG page;
  DWORD flags;
  LONG holderWidth;
  LONG holderHeight;
  // ---- Selection tools ----
  // The box's width (its right edge is x + width) and the laid-out line
  // (run) it belongs to: first position and length.
  LONG width;
  LONG lineStart;
  LONG lineLength;
};

// Flags of GetCharacterBox.
inline constexpr DWORD VYN_BOX_BEFORE = 4096;
inline constexpr DWORD VYN_BOX_AFTER = 8192;

struct IQViewGeometry : IUnknown {
  // Converts points in place.
  virtual HRESULT STDMETHODCALLTYPE DeviceToDocument(POINT* points, LONG count) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE DocumentToDevice(POINT* points, LONG count) = 0;  // slot 4
  // The visible part of the document.
  virtual HRESULT STDMETHODCALLTYPE GetClientRect(QViewRect* rect) = 0;  // slot 5
  virtual LONG STDMETHODCALLTYPE GetZoom() = 0;                           // slot 6
  virtual HRESULT STDMETHODCALLTYPE SetZoom(LONG percent) = 0;            // slot 7
  // The graphics comes with a reference for the caller, who releases it
  // before EndPaint ends the geometry's own use of the same handle.
  virtual HRESULT STDMETHODCALLTYPE BeginPaint(HDC dc, DWORD flags, QGpObject** graphics) = 0;  // slot 8
  virtual HRESULT STDMETHODCALLTYPE EndPaint(QGpObject* graphics) = 0;                          // slot 9
  virtual HRESULT STDMETHODCALLTYPE InvalidateRect(LONG x, LONG y, LONG width, LONG height) = 0;  // slot 10
  // -1 keeps that axis.
  virtual HRESULT STDMETHODCALLTYPE ScrollTo(LONG x, LONG y) = 0;  // slot 11

 protected:
  ~IQViewGeometry() = default;
};

struct IQViewOverlay : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetTrackedObject(IUnknown* object) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE Draw(QGpObject* graphics) = 0;           // slot 4

 protected:
  ~IQViewOverlay() = default;
};

struct IQView : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown** application) = 0;             // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetShellApplication(IShellApplication** shell) = 0;       // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch** application) = 0;    // slot 5
  virtual HRESULT STDMETHODCALLTYPE GetAutomationView(IDispatch** view) = 0;                  // slot 6
  virtual HRESULT STDMETHODCALLTYPE QueryViewService(REFIID iid, void** service) = 0;         // slot 7
  virtual HRESULT STDMETHODCALLTYPE QueryDocument(IQVynDocument** document) = 0;              // slot 8
  // The selection object (IQSelection; it answers IQVynSelection and the
  // automation Selection too); E_ACCESSDENIED without one.
  virtual HRESULT STDMETHODCALLTYPE GetSelection(IUnknown** selection) = 0;                   // slot 9
  virtual HRESULT STDMETHODCALLTYPE GetInterfaceControl(IQUilControl** control) = 0;          // slot 10
  virtual HRESULT STDMETHODCALLTYPE HitTest(LONG x, LONG y, QViewHit* hit) = 0;               // slot 11
  // E_ACCESSDENIED when the view has no shell control.
  virtual HRESULT STDMETHODCALLTYPE GetHostControl(IShellControlHost** control) = 0;          // slot 12
  virtual HRESULT STDMETHODCALLTYPE GetGeometry(IQViewGeometry** geometry) = 0;               // slot 13
  virtual HRESULT STDMETHODCALLTYPE GetCommandTarget(IActionTarget** target) = 0;             // slot 14
  // page -1: any page. 1 asks for the lookup with the other flag.
  virtual HRESULT STDMETHODCALLTYPE GetCharacterBox(LONG position, LONG page, DWORD flags,
                                                    QCharacterBox* box) = 0;                  // slot 15
  virtual HRESULT STDMETHODCALLTYPE PointToPosition(const POINT* point, LONG* position) = 0;  // slot 16
  // The page and position at the point within the stories that flags
  // name (story-type bits); 1 when the point lies outside their area.
  virtual HRESULT STDMETHODCALLTYPE PointToStoryPosition(const POINT* point, DWORD flags, LONG* page,
                                                         LONG* position) = 0;  // slot 17
  virtual LONG STDMETHODCALLTYPE GetPageCount() = 0;                                          // slot 18
  // E_FAIL for a page index outside the layout; second may be null.
  virtual HRESULT STDMETHODCALLTYPE GetPageRect(LONG page, QViewRect* rect, QViewRect* second) = 0;  // slot 19
  virtual HRESULT STDMETHODCALLTYPE GetPageStartPosition(LONG page, LONG* position) = 0;             // slot 20
  virtual HRESULT STDMETHODCALLTYPE UpdateView() = 0;                                                // slot 21
  // 1 without painting while it is painting already.
  virtual HRESULT STDMETHODCALLTYPE Paint(QGpObject* graphics, const RECT* clip) = 0;  // slot 22
  // ---- Selection tools ----
  // The first position of the page's first (header) and second (footer)
  // header-or-footer story; -1 when the page has none.
  virtual HRESULT STDMETHODCALLTYPE GetFirstHeaderFooterStart(LONG page, LONG* position) = 0;   // slot 23
  virtual HRESULT STDMETHODCALLTYPE GetSecondHeaderFooterStart(LONG page, LONG* position) = 0;  // slot 24

 protected:
  ~IQView() = default;
};

// A laid-out table as the ruler reads it. Rows: thirteen values, the second
// the row's top, the fourth its height, the last its cell count.
struct QTableRowRecord {
  LONG values[13];
};
struct QTableInfoRecord {
  LONG values[9];  // values[0]: the current row
};

struct IQTableLayoutInfo : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetInfo(QTableInfoRecord* info) = 0;                     // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetRect(QViewRect* rect) = 0;                            // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetDimensions(LONG* rows, LONG* columns, LONG* total) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE GetRow(LONG row, QTableRowRecord* record, DWORD flags) = 0;  // slot 6
  // count in: room; out: cells. edges: count + 1 values.
  virtual HRESULT STDMETHODCALLTYPE GetRowCells(LONG row, LONG* count, LONG* edges, QViewRect* cells,
                                                DWORD flags) = 0;  // slot 7

 protected:
  ~IQTableLayoutInfo() = default;
};

// The ruler component (component 8).
struct IQVynRuler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AttachTool(IUnknown* view, IQHookMsgHandler* tool) = 0;  // slot 3

 protected:
  ~IQVynRuler() = default;
};

// The drawing objects' selection marks.
struct IQmxShapeRangeEx : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DrawSelectionMarks(QGpObject* graphics, DWORD flags) = 0;        // slot 3
  virtual HRESULT STDMETHODCALLTYPE DrawEditedSelectionMarks(QGpObject* graphics, DWORD flags) = 0;  // slot 4

 protected:
  ~IQmxShapeRangeEx() = default;
};

// The document window's form as the view connection asks it for the
// window's views (the rulers among them). The shell's document form
// answers it beside IShellWindow.
// {6E0C2B78-4F3A-4C58-9D1E-2B7A5C9E0F41}
inline constexpr IID IID_IShellDocumentFormViews = {
    0x6E0C2B78, 0x4F3A, 0x4C58, {0x9D, 0x1E, 0x2B, 0x7A, 0x5C, 0x9E, 0x0F, 0x41}};

struct IShellDocumentFormViews : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetActiveView(IShellBaseCtrl** view) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetViews(IROShellViews** views) = 0;       // slot 4

 protected:
  ~IShellDocumentFormViews() = default;
};

// ---- Selection tools ----
// Laid-out objects under the pointer and the drawing objects they show.

// {5B1D2E40-7C3A-4F19-9E62-0A8D4C7B3E51}
inline constexpr IID IID_IQLayoutShape = {0x5B1D2E40, 0x7C3A, 0x4F19, {0x9E, 0x62, 0x0A, 0x8D, 0x4C, 0x7B, 0x3E, 0x51}};
// {5B1D2E41-7C3A-4F19-9E62-0A8D4C7B3E51}
inline constexpr IID IID_IQmxShapeEx = {0x5B1D2E41, 0x7C3A, 0x4F19, {0x9E, 0x62, 0x0A, 0x8D, 0x4C, 0x7B, 0x3E, 0x51}};

// A laid-out object that shows a drawing object (an inline picture, an
// embedded object, a text box).
struct IQLayoutShape : IUnknown {
  // The drawing object's automation Shape with a reference.
  virtual HRESULT STDMETHODCALLTYPE GetAutomationShape(IDispatch** shape) = 0;  // slot 3
  // The text frame of the drawing object (automation TextFrame) with a
  // reference; E_FAIL when it holds none.
  virtual HRESULT STDMETHODCALLTYPE GetTextFrame(IDispatch** frame) = 0;  // slot 4

 protected:
  ~IQLayoutShape() = default;
};

// The drawing-object layer's own face of a shape.
struct IQmxShapeEx : IUnknown {
  // Runs an OLE verb (-2: open) on the embedded or linked object the shape
  // holds; 1 when it holds none, else the verb's result.
  virtual HRESULT STDMETHODCALLTYPE DoVerb(LONG verb) = 0;  // slot 3

 protected:
  ~IQmxShapeEx() = default;
};
