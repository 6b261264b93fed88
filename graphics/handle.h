#pragma once

// The handle record behind every QGp object and the helpers the wrappers
// share: unwrapping, the strict and lenient creation styles and the
// forwarding templates that the wrapper tables expand to.

#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "graphics/qgdi.h"

enum class QGpKind {
  Bitmap,
  CachedBitmap,
  Image,
  Brush,
  ImageAttributes,
  Region,
  CustomLineCap,
  Matrix,
  Metafile,
  Pen,
  Graphics,
  Path,
  PathIterator,
  FontFamily,
  Font,
  InstalledFontCollection,
  PrivateFontCollection,
  StringFormat,
};

struct QGpObject {
  explicit QGpObject(QGpKind k, void* n = nullptr) : kind(k), native(n) {}
  QGpObject(const QGpObject&) = delete;
  QGpObject& operator=(const QGpObject&) = delete;
  // Releases the native object with the function that matches its kind.
  virtual ~QGpObject();

  QGpKind kind;
  LONG refs = 1;
  void* native;
};

struct QGpPalette {
  UINT flags = 0;
  std::vector<ARGB> entries;
};

// A graphics keeps its paint device, its unit transform tool and its palette.
struct QGpGraphicsHandle : QGpObject {
  QGpGraphicsHandle() : QGpObject(QGpKind::Graphics) {}
  ~QGpGraphicsHandle() override;

  PaintDevice* device = nullptr;
  UnitTransTool* tool = nullptr;
  std::unique_ptr<QGpPalette> palette;
};

// A font keeps a logical font for the text that GDI draws in its place (the
// vertical '@' families, which have no native font) and the size and unit it
// was made with.
struct QGpFontHandle : QGpObject {
  QGpFontHandle() : QGpObject(QGpKind::Font) {}

  LOGFONTW logfont{};
  REAL size = 0;
  GpUnit unit = UnitWorld;
};

namespace qgdi {

inline QGpGraphicsHandle* graphicsOf(QGpObject* h) {
  return h && h->kind == QGpKind::Graphics ? static_cast<QGpGraphicsHandle*>(h) : nullptr;
}

// A fresh handle of the given kind, or null when memory is exhausted.
inline QGpObject* newHandle(QGpKind kind, void* native = nullptr) { return new (std::nothrow) QGpObject(kind, native); }

template <class T>
T* nativeOf(QGpObject* h) {
  return h ? static_cast<T*>(h->native) : nullptr;
}

// Lenient creation: the handle always goes to the caller (its object may be
// null). Answers the creator's status; Ok with a null handle when the record
// cannot be allocated.
template <class T, class Make>
GpStatus createLenient(QGpKind kind, QGpObject** out, Make make) {
  if (!out) return InvalidParameter;
  QGpObject* h = newHandle(kind);
  *out = h;
  if (!h) return Ok;
  T* obj = nullptr;
  GpStatus st = make(&obj);
  h->native = obj;
  return st;
}

// Strict creation: the handle reaches the caller only when the object was
// made; otherwise the caller's variable stays as it was.
template <class T, class Make>
GpStatus createStrict(QGpKind kind, QGpObject** out, Make make) {
  if (!out) return InvalidParameter;
  T* obj = nullptr;
  GpStatus st = make(&obj);
  if (st != Ok) return st;
  QGpObject* h = newHandle(kind, obj);
  if (!h) {
    QGpObject tmp(kind, obj);  // releases the object
    return OutOfMemory;
  }
  *out = h;
  return Ok;
}

// Argument conversion for the forwarding templates: handles become their
// native objects (null for null), everything else passes as it is.
template <class P, class A>
P arg(A a) {
  if constexpr (std::is_same_v<A, QGpObject*>) {
    return static_cast<P>(a ? a->native : nullptr);
  } else {
    return a;
  }
}

template <class... P, class... A>
GpStatus call(GpStatus (*fn)(P...), A... a) {
  return fn(arg<P>(a)...);
}

template <class A>
bool isNullPointer(A a) {
  if constexpr (std::is_pointer_v<A>) {
    return a == nullptr;
  } else {
    return false;
  }
}

// The first handle is required; the answer is the drawing interface's.
template <class Fn, class... A>
GpStatus forward(Fn fn, QGpObject* first, A... rest) {
  if (!first) return InvalidParameter;
  return call(fn, first, rest...);
}

// Every pointer is required; the answer is the drawing interface's.
template <class Fn, class... A>
GpStatus forwardRequired(Fn fn, QGpObject* first, A... rest) {
  if (!first || (isNullPointer(rest) || ...)) return InvalidParameter;
  return call(fn, first, rest...);
}

// Every pointer is required; the answer is Ok whatever was reported.
template <class Fn, class... A>
GpStatus forwardChecked(Fn fn, QGpObject* first, A... rest) {
  if (!first || (isNullPointer(rest) || ...)) return InvalidParameter;
  call(fn, first, rest...);
  return Ok;
}

// Arc and pie angles run counter-clockwise in the layer and clockwise in
// the drawing interface.
inline REAL startAngle(REAL a) { return 360.0f - a; }
inline REAL sweepAngle(REAL s) { return -s; }

// The red, green and blue of an ARGB value as a GDI colour; alpha is dropped.
inline COLORREF colorRef(ARGB c) {
  return RGB(static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c));
}

// Palette colours: resolution on a graphics (null: the global palette only).
ARGB resolveColor(QGpObject* graphics, ARGB color);
// Resolves the colours of a pen or brush on the graphics and writes the
// result back into the drawing object.
void resolvePen(QGpObject* graphics, QGpObject* pen);
void resolveBrush(QGpObject* graphics, QGpObject* brush);

// Module state kept for shut-down.
void freeGlobalPalette();
void releasePrinterSet();
void freeDefaultStringFormat();

}  // namespace qgdi
