// Handle records, start-up and shut-down, the printer-set binding and the
// allocator entries.

#include "foundation/module_binding.h"
#include "graphics/handle.h"
#include "platform/base/loader.h"

QGpObject::~QGpObject() {
  if (!native) return;
  switch (kind) {
    case QGpKind::Bitmap:
    case QGpKind::Image:
    case QGpKind::Metafile:
    case QGpKind::CachedBitmap:
      GdipDisposeImage(static_cast<GpImage*>(native));
      break;
    case QGpKind::Brush:
      GdipDeleteBrush(static_cast<GpBrush*>(native));
      break;
    case QGpKind::ImageAttributes:
      GdipDisposeImageAttributes(static_cast<GpImageAttributes*>(native));
      break;
    case QGpKind::Region:
      GdipDeleteRegion(static_cast<GpRegion*>(native));
      break;
    case QGpKind::CustomLineCap:
      GdipDeleteCustomLineCap(static_cast<GpCustomLineCap*>(native));
      break;
    case QGpKind::Matrix:
      GdipDeleteMatrix(static_cast<GpMatrix*>(native));
      break;
    case QGpKind::Pen:
      GdipDeletePen(static_cast<GpPen*>(native));
      break;
    case QGpKind::Graphics:
      GdipDeleteGraphics(static_cast<GpGraphics*>(native));
      break;
    case QGpKind::Path:
      GdipDeletePath(static_cast<GpPath*>(native));
      break;
    case QGpKind::PathIterator:
      GdipDeletePathIter(static_cast<GpPathIterator*>(native));
      break;
    case QGpKind::FontFamily:
      GdipDeleteFontFamily(static_cast<GpFontFamily*>(native));
      break;
    case QGpKind::Font:
      GdipDeleteFont(static_cast<GpFont*>(native));
      break;
    case QGpKind::InstalledFontCollection:
      break;  // the engine's own collection
    case QGpKind::PrivateFontCollection: {
      auto* collection = static_cast<GpFontCollection*>(native);
      GdipDeletePrivateFontCollection(&collection);
      break;
    }
    case QGpKind::StringFormat:
      GdipDeleteStringFormat(static_cast<GpStringFormat*>(native));
      break;
  }
}

LONG QGpAddRef(QGpObject* handle) {
  if (!handle) return 0;
  return ++handle->refs;
}

LONG QGpRelease(QGpObject* handle) {
  if (!handle) return 0;
  const LONG left = --handle->refs;
  if (left == 0) delete handle;
  return left;
}

namespace {

// The printing module and the printer set it made; both are kept until
// shut-down (the set) and unload (the module).
struct PrinterBinding {
  HMODULE module = nullptr;
  IUnknown* printerSet = nullptr;
  ~PrinterBinding() {
    if (module) FreeLibrary(module);
  }
};

PrinterBinding& printers() {
  static PrinterBinding binding;
  return binding;
}

using CreatePrinterSetFn = HRESULT (*)(IQPrinterSet** out);

}  // namespace

namespace qgdi {

void releasePrinterSet() {
  PrinterBinding& b = printers();
  if (b.printerSet) b.printerSet->Release();
  b.printerSet = nullptr;
}

}  // namespace qgdi

GpStatus QGpStartup(ULONG_PTR, ULONG_PTR* token) {
  const GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
  return GdiplusStartup(token, &input, nullptr);
}

GpStatus QGpShutdown(ULONG_PTR token) {
  qgdi::freeGlobalPalette();
  qgdi::releasePrinterSet();
  qgdi::freeDefaultStringFormat();
  GdiplusShutdown(token);
  return Ok;
}

GpStatus QGpGetPrinterSet(IQPrinterSet** out) {
  if (!out) return InvalidParameter;
  PrinterBinding& b = printers();
  if (!b.printerSet) {
    if (b.module) FreeLibrary(b.module);
    b.module = _Xloadlibrary(u"qprint", 0);
    if (!b.module) return GenericError;
    FARPROC entry = nullptr;
    _Xgetprocaddr(b.module, u"QGpCreatePrinterSet", &entry);
    auto create = reinterpret_cast<CreatePrinterSetFn>(entry);
    if (!create) return GenericError;
    IQPrinterSet* set = nullptr;
    create(&set);
    if (!set) return GenericError;
    b.printerSet = reinterpret_cast<IUnknown*>(set);
  }
  b.printerSet->AddRef();
  *out = reinterpret_cast<IQPrinterSet*>(b.printerSet);
  return Ok;
}

GpStatus QGpAlloc(SIZE_T) { return NotImplemented; }
GpStatus QGpFree(void*) { return NotImplemented; }
GpStatus QGpSetBreakAlloc(LONG) { return NotImplemented; }

// Paths: the two members the other families need.

GpStatus QGpCreatePath(GpFillMode fillMode, QGpPath** out) {
  return qgdi::createStrict<GpPath>(QGpKind::Path, out, [&](GpPath** p) { return GdipCreatePath(fillMode, p); });
}

GpStatus QGpDeletePath(QGpPath* path) {
  if (!path) return InvalidParameter;
  QGpRelease(path);
  return Ok;
}

// Matrices.

GpStatus QGpCreateMatrix(QGpMatrix** out) {
  qgdi::createLenient<GpMatrix>(QGpKind::Matrix, out, [](GpMatrix** m) { return GdipCreateMatrix2(1, 0, 0, 1, 0, 0, m); });
  return out ? Ok : InvalidParameter;
}

GpStatus QGpCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, QGpMatrix** out) {
  qgdi::createLenient<GpMatrix>(QGpKind::Matrix, out,
                                [&](GpMatrix** m) { return GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, m); });
  return out ? Ok : InvalidParameter;
}

GpStatus QGpCreateMatrix3(const GpRectF* rect, const GpPointF* points, QGpMatrix** out) {
  if (!rect || !points || !out) return InvalidParameter;
  qgdi::createLenient<GpMatrix>(QGpKind::Matrix, out, [&](GpMatrix** m) { return GdipCreateMatrix3(rect, points, m); });
  return Ok;
}

GpStatus QGpCreateMatrix3I(const GpRect* rect, const GpPoint* points, QGpMatrix** out) {
  if (!rect || !points || !out) return InvalidParameter;
  qgdi::createLenient<GpMatrix>(QGpKind::Matrix, out, [&](GpMatrix** m) { return GdipCreateMatrix3I(rect, points, m); });
  return Ok;
}

GpStatus QGpCloneMatrix(QGpMatrix* matrix, QGpMatrix** out) {
  if (!matrix || !out) return InvalidParameter;
  return qgdi::createStrict<GpMatrix>(QGpKind::Matrix, out, [&](GpMatrix** m) {
    return GdipCloneMatrix(qgdi::nativeOf<GpMatrix>(matrix), m);
  });
}

GpStatus QGpDeleteMatrix(QGpMatrix* matrix) {
  QGpRelease(matrix);
  return Ok;
}

GpStatus QGpMultiplyMatrix(QGpMatrix* matrix, QGpMatrix* other, GpMatrixOrder order) {
  if (!other) return InvalidParameter;
  return qgdi::forward(GdipMultiplyMatrix, matrix, other, order);
}

// Regions.

GpStatus QGpCreateRegion(QGpRegion** out) {
  return qgdi::createStrict<GpRegion>(QGpKind::Region, out, [](GpRegion** r) { return GdipCreateRegion(r); });
}

GpStatus QGpCreateRegionRect(const GpRectF* rect, QGpRegion** out) {
  return qgdi::createStrict<GpRegion>(QGpKind::Region, out, [&](GpRegion** r) { return GdipCreateRegionRect(rect, r); });
}

GpStatus QGpCreateRegionRectI(const GpRect* rect, QGpRegion** out) {
  return qgdi::createStrict<GpRegion>(QGpKind::Region, out, [&](GpRegion** r) { return GdipCreateRegionRectI(rect, r); });
}

GpStatus QGpCreateRegionPath(QGpPath* path, QGpRegion** out) {
  return qgdi::createStrict<GpRegion>(QGpKind::Region, out, [&](GpRegion** r) {
    return GdipCreateRegionPath(qgdi::nativeOf<GpPath>(path), r);
  });
}

GpStatus QGpCreateRegionRgnData(const BYTE* data, INT size, QGpRegion** out) {
  return qgdi::createStrict<GpRegion>(QGpKind::Region, out,
                                      [&](GpRegion** r) { return GdipCreateRegionRgnData(data, size, r); });
}

GpStatus QGpCloneRegion(QGpRegion* region, QGpRegion** out) {
  if (!region || !out) return InvalidParameter;
  qgdi::createLenient<GpRegion>(QGpKind::Region, out, [&](GpRegion** r) {
    return region->native ? GdipCloneRegion(qgdi::nativeOf<GpRegion>(region), r) : Ok;
  });
  return Ok;
}

GpStatus QGpDeleteRegion(QGpRegion* region) {
  if (!region) return InvalidParameter;
  QGpRelease(region);
  return Ok;
}

// The plain forwarders of every family.

#define QGP_DEFINE_FORWARDER(name, gdip, params, args) \
  GpStatus name params { return qgdi::forward(gdip, QGP_EXPAND args); }
#define QGP_DEFINE_CHECKED(name, gdip, params, args) \
  GpStatus name params { return qgdi::forwardChecked(gdip, QGP_EXPAND args); }
#define QGP_EXPAND(...) __VA_ARGS__

QGP_FORWARDERS(QGP_DEFINE_FORWARDER)
QGP_CHECKED_GETTERS(QGP_DEFINE_CHECKED)
