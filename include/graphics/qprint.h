#pragma once

// The printing module (libqprint.so): the installed printers as IQPrinter
// objects in one IQPrinterSet, their settings with lengths in twips
// (1/1440 inch) and the platform's paper codes, their paint devices and
// print jobs. The graphics device layer loads the module by base name and
// creates the set through QGpCreatePrinterSet. User-interface thread only.

#include "platform/base/unknown.h"
#include "platform/gdi/gdi.h"

struct PaintDevice;

// {7370927C-73EC-4E8A-9651-75232F99AF6E}
inline constexpr IID IID_IQPrinter = {0x7370927C, 0x73EC, 0x4E8A, {0x96, 0x51, 0x75, 0x23, 0x2F, 0x99, 0xAF, 0x6E}};
// {22730DDC-76D8-4DD9-9D90-B0CAB72637E8}
inline constexpr IID IID_IQPrinterSet = {0x22730DDC, 0x76D8, 0x4DD9, {0x9D, 0x90, 0xB0, 0xCA, 0xB7, 0x26, 0x37, 0xE8}};

// A printer's description from the spooler; strings it does not give are null.
struct PrinterInfo {
  LPCWSTR name;  // the printer object's own name
  LPWSTR driverName;
  LPWSTR portName;
  LPWSTR location;
  LPWSTR comment;
  DWORD status;
  DWORD jobs;
  DWORD attributes;
};

// The user-defined paper code: a size of its own.
constexpr LONG QPRINT_PAPER_USER = 256;

struct IQPrinter : IUnknown {
  virtual LPCWSTR STDMETHODCALLTYPE GetName() = 0;
  virtual DWORD STDMETHODCALLTYPE GetAttributes() = 0;
  virtual const PrinterInfo* STDMETHODCALLTYPE GetInfo() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMaxPaperSize(LONG* width, LONG* height) = 0;
  virtual BOOL STDMETHODCALLTYPE CanDuplex() = 0;
  virtual BOOL STDMETHODCALLTYPE CanMultipleCopies() = 0;
  virtual BOOL STDMETHODCALLTYPE CanCollate() = 0;
  // 1 simplex, 2 long edge, 3 short edge.
  virtual HRESULT STDMETHODCALLTYPE GetDuplex(LONG* mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCopies(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCollate(LONG* collate) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPaper(LONG* code, SIZE* size) = 0;
  // 1 portrait, 0 landscape.
  virtual HRESULT STDMETHODCALLTYPE GetOrientation(LONG* portrait) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDuplex(LONG mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCopies(LONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCollate(LONG collate) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPaper(LONG code, LONG width, LONG length) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOrientation(LONG portrait) = 0;
  virtual HRESULT STDMETHODCALLTYPE EditSettings(HWND owner) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPaintDevice(PaintDevice** device) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleasePaintDevice(PaintDevice* device) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPrintableArea(RECT* area) = 0;
  virtual int STDMETHODCALLTYPE AttachAbortProc(HWND dialog) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetIgnoreCancel(LONG ignore) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCancel(LONG cancel) = 0;
  virtual LONG STDMETHODCALLTYPE IsCancelled() = 0;
  virtual HRESULT STDMETHODCALLTYPE BeginDocument(LPCWSTR name, LPCWSTR output) = 0;
  virtual HRESULT STDMETHODCALLTYPE EndDocument() = 0;
  virtual HRESULT STDMETHODCALLTYPE AbortDocument() = 0;
  virtual HRESULT STDMETHODCALLTYPE BeginPage() = 0;
  virtual HRESULT STDMETHODCALLTYPE FinishPage() = 0;

 protected:
  ~IQPrinter() = default;
};

struct IQPrinterSet : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
  virtual LONG STDMETHODCALLTYPE GetCount() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetItem(LONG index, IQPrinter** printer) = 0;
  // Exact, case-sensitive names.
  virtual HRESULT STDMETHODCALLTYPE FindByName(LPCWSTR name, IQPrinter** printer) = 0;
  // S_OK with the default printer, or with null when there is none.
  virtual HRESULT STDMETHODCALLTYPE GetDefault(IQPrinter** printer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPlaceholder(IQPrinter** printer) = 0;
  virtual HRESULT STDMETHODCALLTYPE PaperFromSize(LONG width, LONG length, LONG* code) = 0;
  virtual HRESULT STDMETHODCALLTYPE SizeFromPaper(LONG code, LONG* width, LONG* length) = 0;

 protected:
  ~IQPrinterSet() = default;
};

QZ_EXPORT HRESULT QGpCreatePrinterSet(IQPrinterSet** out);
