#pragma once

// The comment balloon column beside a page: the page layout adds a record
// for every comment anchored on the page; the column places the balloons
// without overlaps, squeezes them when the column is too short and paints
// them (marker at the anchor, body, connector, content, overflow marker).
// Lengths are twips.

#include "platform/base/guid.h"
#include "platform/base/types.h"
#include "platform/base/unknown.h"

// The comment's content (its text view) as the column uses it.
struct IQBalloonContent : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetWidth(int width) = 0;
  // shown width, shown height, full height, selected flag.
  virtual HRESULT STDMETHODCALLTYPE GetState(int state[4]) = 0;
  virtual HRESULT STDMETHODCALLTYPE PassValue(void* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Paint(void* graphics, int offsetX, int offsetY, int boxX, int boxY,
                                          void* extra) = 0;
  virtual HRESULT STDMETHODCALLTYPE PassCall() = 0;
  // Gives up to amount of its shown height; done receives what it gave.
  virtual HRESULT STDMETHODCALLTYPE Shrink(int amount, int* done) = 0;
  virtual HRESULT STDMETHODCALLTYPE HitTest(int x, int y, int z) = 0;
  virtual HRESULT STDMETHODCALLTYPE HitTest2(int x, int y, int z) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckHit(int x, int y, int z) = 0;

 protected:
  ~IQBalloonContent() = default;
};

// One comment's balloon as the page layout hands it over.
struct BalloonRecord {
  LONG kind;        // the painter's key
  LONG markerKind;  // 0 none, 2 a triangle turned by 3 radians, else upright
  LONG anchorX;     // page coordinates
  LONG anchorY;
  DWORD colour;     // ARGB of the outline and the connector
  LONG reserved;
  IQBalloonContent* content;  // the column holds one reference
  DWORD flags;                // bit 0: no connector segment to the anchor
};

inline constexpr DWORD kBalloonNoLastSegment = 0x1;

// (x, y, width, height).
struct BalloonRect {
  LONG x;
  LONG y;
  LONG width;
  LONG height;
};

// {D3130625-2542-44F9-AC69-60336B05F385}
inline constexpr IID IID_IQBalloonArea = {0xD3130625, 0x2542, 0x44F9, {0xAC, 0x69, 0x60, 0x33, 0x6B, 0x05, 0xF3, 0x85}};
// {585DC293-C6C1-42E8-9037-F702320465C2}
inline constexpr IID IID_IQBalloonPainterRegistry = {
    0x585DC293, 0xC6C1, 0x42E8, {0x90, 0x37, 0xF7, 0x02, 0x32, 0x04, 0x65, 0xC2}};
// {575DC293-C6C1-42E8-9037-F702320465C2}
inline constexpr IID IID_IQBalloonPainter = {0x575DC293, 0xC6C1, 0x42E8, {0x90, 0x37, 0xF7, 0x02, 0x32, 0x04, 0x65, 0xC2}};

struct IQBalloonArea : IUnknown {
  // Copies the record in (anchor y, anchor x) order after equal anchors.
  virtual HRESULT STDMETHODCALLTYPE AddBalloon(const BalloonRecord* record) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearBalloons() = 0;
  // Lays the balloons out in the column and paints them.
  virtual HRESULT STDMETHODCALLTYPE DrawBalloons(int offsetX, int offsetY, void* graphics, BalloonRect column,
                                                 BalloonRect outer, void* extra) = 0;
  // The content's answer for the first box holding (x, y); 1 for none.
  virtual HRESULT STDMETHODCALLTYPE HitBalloon(int x, int y, int z) = 0;
  // 0 as soon as a content's CheckHit answers 0, else 1.
  virtual HRESULT STDMETHODCALLTYPE CheckBalloons(int x, int y, int z) = 0;
  virtual HRESULT STDMETHODCALLTYPE HitBalloon2(int x, int y, int z) = 0;

 protected:
  ~IQBalloonArea() = default;
};

struct IQBalloonPainter : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetWidth(const BalloonRecord* record, int width) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetState(const BalloonRecord* record, int state[4]) = 0;
  virtual HRESULT STDMETHODCALLTYPE PassValue(const BalloonRecord* record, void* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE PaintBalloon(void* graphics, const BalloonRecord* record, int offsetX,
                                                 int offsetY, int boxX, int boxY, void* extra) = 0;
  virtual HRESULT STDMETHODCALLTYPE PassCall(const BalloonRecord* record) = 0;
  virtual HRESULT STDMETHODCALLTYPE Shrink(const BalloonRecord* record, int amount, int* done) = 0;

 protected:
  ~IQBalloonPainter() = default;
};

struct IQBalloonPainterRegistry : IUnknown {
  // E_INVALIDARG for a null painter; replaces the kind's earlier painter.
  virtual HRESULT STDMETHODCALLTYPE SetPainter(int kind, IQBalloonPainter* painter) = 0;

 protected:
  ~IQBalloonPainterRegistry() = default;
};
