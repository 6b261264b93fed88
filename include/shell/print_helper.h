#pragma once

// The printer helper a core hands to the shell's print and page-setup
// dialogs: the printer list, printer details, the active printer, the
// settings that survive a printer's own properties dialog, and the check of
// the page-range text typed into the print dialog. The printer frame of the
// dialogs talks to it only; it never reaches the printing module itself.

#include "platform/com/com.h"

// {A595AC67-4106-458B-B801-EEC166284430}
inline constexpr IID IID_IPrintHelper = {
    0xA595AC67, 0x4106, 0x458B, {0xB8, 0x01, 0xEE, 0xC1, 0x66, 0x28, 0x44, 0x30}};

struct IPrintHelper : IUnknown {
  // S_OK confirmed, S_FALSE cancelled, E_FAIL for an unknown printer.
  virtual HRESULT STDMETHODCALLTYPE ShowPrinterProperties(BSTR printer, HWND parent) = 0;  // slot 3
  // found is set to VARIANT_FALSE first; the other outputs are written only
  // when the printer is found.
  virtual HRESULT STDMETHODCALLTYPE GetPrinterInfo(BSTR printer, BSTR* comment, BSTR* where, BSTR* type,
                                                   ULONG* status, VARIANT_BOOL* found) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetActivePrinter(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetActivePrinter(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPrinterCount(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPrinterName(LONG index, BSTR* name) = 0;
  // The settings belong to the helper, not to a printer: the name is ignored.
  virtual HRESULT STDMETHODCALLTYPE GetManualDuplex(BSTR printer, LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCopies(BSTR printer, LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCollate(BSTR printer, LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetManualDuplex(BSTR printer, LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCopies(BSTR printer, LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCollate(BSTR printer, LONG value) = 0;
  // S_OK for a valid page list ("1,3,5-12", "p2s1", ...), S_FALSE otherwise.
  virtual HRESULT STDMETHODCALLTYPE CheckPageRanges(BSTR text) = 0;
  // Takes the shared printer set anew and holds the application whose
  // ActivePrinter is read and written.
  virtual HRESULT STDMETHODCALLTYPE Attach(IDispatch* application) = 0;  // slot 16

 protected:
  ~IPrintHelper() = default;
};
