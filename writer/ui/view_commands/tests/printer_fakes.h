#pragma once

// A printer set and its printers for the printer helper: names, spooler
// records, copies and collate in the device settings, and a properties
// dialog that answers as told after running a given edit.

#include <functional>
#include <string>
#include <vector>

#include "graphics/qprint.h"

class FakePrinter final : public IQPrinter {
 public:
  explicit FakePrinter(std::u16string printerName) : name(std::move(printerName)) {
    info = PrinterInfo{name.c_str(), driver.data(), port.data(), nullptr, comment.data(), 0, 0, 0};
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  LPCWSTR STDMETHODCALLTYPE GetName() override { return name.c_str(); }
  DWORD STDMETHODCALLTYPE GetAttributes() override { return 0; }
  const PrinterInfo* STDMETHODCALLTYPE GetInfo() override { return withInfo ? &info : nullptr; }
  HRESULT STDMETHODCALLTYPE GetMaxPaperSize(LONG*, LONG*) override { return E_NOTIMPL; }
  BOOL STDMETHODCALLTYPE CanDuplex() override { return FALSE; }
  BOOL STDMETHODCALLTYPE CanMultipleCopies() override { return canCopy; }
  BOOL STDMETHODCALLTYPE CanCollate() override { return canCollate; }
  HRESULT STDMETHODCALLTYPE GetDuplex(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCopies(LONG* count) override { return *count = copies, S_OK; }
  HRESULT STDMETHODCALLTYPE GetCollate(LONG* value) override { return *value = collate, S_OK; }
  HRESULT STDMETHODCALLTYPE GetPaper(LONG*, SIZE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOrientation(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDuplex(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCopies(LONG count) override {
    if (count < 1) return E_INVALIDARG;
    copies = count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCollate(LONG value) override { return collate = value ? 1 : 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetPaper(LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOrientation(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EditSettings(HWND) override {
    ++dialogs;
    if (edit) edit();
    return dialogAnswer;
  }
  HRESULT STDMETHODCALLTYPE GetPaintDevice(PaintDevice**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleasePaintDevice(PaintDevice*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPrintableArea(RECT*) override { return E_NOTIMPL; }
  int STDMETHODCALLTYPE AttachAbortProc(HWND) override { return 0; }
  HRESULT STDMETHODCALLTYPE SetIgnoreCancel(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCancel(LONG) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE IsCancelled() override { return 0; }
  HRESULT STDMETHODCALLTYPE BeginDocument(LPCWSTR, LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndDocument() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AbortDocument() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BeginPage() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FinishPage() override { return E_NOTIMPL; }

  std::u16string name;
  std::u16string driver = u"PDF Writer";
  std::u16string port = u"FILE:";
  std::u16string comment = u"Second floor";
  PrinterInfo info{};
  bool withInfo = true;
  BOOL canCopy = TRUE;
  BOOL canCollate = TRUE;
  LONG copies = 1;
  LONG collate = 0;
  HRESULT dialogAnswer = S_OK;
  std::function<void()> edit;
  int dialogs = 0;
  ULONG refs = 1;
};

class FakePrinterSet final : public IQPrinterSet {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Refresh() override { return ++refreshes, S_OK; }
  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(printers.size()); }
  HRESULT STDMETHODCALLTYPE GetItem(LONG index, IQPrinter** printer) override {
    if (!printer || index < 0 || index >= GetCount()) return E_INVALIDARG;
    printers[index]->AddRef();
    *printer = printers[index];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindByName(LPCWSTR name, IQPrinter** printer) override {
    if (!name || !printer) return E_INVALIDARG;
    for (LONG i = 0; i < GetCount(); ++i)
      if (printers[i]->name == name) return GetItem(i, printer);
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetDefault(IQPrinter**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPlaceholder(IQPrinter**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PaperFromSize(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SizeFromPaper(LONG, LONG*, LONG*) override { return E_NOTIMPL; }

  std::vector<FakePrinter*> printers;
  int refreshes = 0;
  ULONG refs = 1;

  // The set the helper under test takes; one per test.
  static FakePrinterSet*& current() {
    static FakePrinterSet* set = nullptr;
    return set;
  }
  static HRESULT source(IQPrinterSet** set) {
    *set = current();
    if (!*set) return E_FAIL;
    (*set)->AddRef();
    return S_OK;
  }
};
