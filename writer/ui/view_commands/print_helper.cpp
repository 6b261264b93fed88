#include "writer/ui/view_commands/print_helper.h"

#include <new>

#include "graphics/qgdi.h"
#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/view_commands/page_ranges.h"

using platform::ComPtr;

namespace {

HRESULT sharedPrinterSet(IQPrinterSet** set) {
  *set = nullptr;
  return QGpGetPrinterSet(set) == Ok && *set ? S_OK : E_FAIL;
}

PrinterSetSource& defaultSource() {
  static PrinterSetSource source = sharedPrinterSet;
  return source;
}

BSTR copyText(LPCWSTR text) { return text ? SysAllocString(text) : nullptr; }

class PrintHelper final : public IPrintHelper {
 public:
  explicit PrintHelper(PrinterSetSource source) : m_source(source ? source : defaultSource()) {
    ++vynuiLiveObjects();
  }
  PrintHelper(const PrintHelper&) = delete;
  PrintHelper& operator=(const PrintHelper&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IPrintHelper) {
      *out = static_cast<IPrintHelper*>(this);
      ++m_refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
  }

  HRESULT STDMETHODCALLTYPE ShowPrinterProperties(BSTR printerName, HWND parent) override {
    ComPtr<IQPrinter> printer;
    if (FAILED(findPrinter(printerName, &printer))) return E_FAIL;
    // The dialog starts from the helper's settings; a printer that cannot
    // take one keeps its own.
    printer->SetCollate(m_collate);
    printer->SetCopies(m_copies);
    HRESULT hr = printer->EditSettings(parent);
    if (hr != S_OK) return hr;
    if (printer->CanCollate()) {
      LONG collate = 0;
      hr = printer->GetCollate(&collate);
      if (SUCCEEDED(hr)) m_collate = collate;
    }
    if (printer->CanMultipleCopies()) {
      LONG copies = 1;
      hr = printer->GetCopies(&copies);
      if (SUCCEEDED(hr)) m_copies = copies;
    }
    return hr;
  }

  HRESULT STDMETHODCALLTYPE GetPrinterInfo(BSTR printerName, BSTR* comment, BSTR* where, BSTR* type,
                                           ULONG* status, VARIANT_BOOL* found) override {
    if (found) *found = VARIANT_FALSE;
    ComPtr<IQPrinter> printer;
    if (FAILED(findPrinter(printerName, &printer))) return S_OK;
    const PrinterInfo* info = printer->GetInfo();
    if (!info) return S_OK;
    if (comment) *comment = copyText(info->comment);
    if (where) *where = copyText(info->portName);
    if (type) *type = copyText(info->driverName);
    if (status) *status = info->status;
    if (found) *found = VARIANT_TRUE;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetActivePrinter(BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (m_application) GetAutomationText(m_application, u"ActivePrinter", name);
    if (*name && SysStringLen(*name) > 0) return S_OK;
    SysFreeString(*name);
    *name = nullptr;
    ComPtr<IQPrinterSet> set;
    if (FAILED(printerSet(&set)) || set->GetCount() < 1) return S_OK;
    ComPtr<IQPrinter> first;
    if (SUCCEEDED(set->GetItem(0, first.put())) && first) *name = copyText(first->GetName());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetActivePrinter(BSTR name) override {
    if (!m_application) return S_OK;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(name ? name : u"");
    // The application keeps its own choice when the name is unknown.
    PutAutomationProperty(m_application, u"ActivePrinter", value);
    VariantClear(&value);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetPrinterCount(LONG* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    ComPtr<IQPrinterSet> set;
    if (SUCCEEDED(printerSet(&set))) *count = set->GetCount();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetPrinterName(LONG index, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    ComPtr<IQPrinterSet> set;
    if (FAILED(printerSet(&set))) return S_OK;
    ComPtr<IQPrinter> printer;
    if (SUCCEEDED(set->GetItem(index, printer.put())) && printer) *name = copyText(printer->GetName());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetManualDuplex(BSTR, LONG* value) override { return read(m_manualDuplex, value); }
  HRESULT STDMETHODCALLTYPE GetCopies(BSTR, LONG* value) override { return read(m_copies, value); }
  HRESULT STDMETHODCALLTYPE GetCollate(BSTR, LONG* value) override { return read(m_collate, value); }
  HRESULT STDMETHODCALLTYPE SetManualDuplex(BSTR, LONG value) override {
    m_manualDuplex = value;
    return S_OK;
  }
  // A printer takes no fewer than one copy; neither does the helper.
  HRESULT STDMETHODCALLTYPE SetCopies(BSTR, LONG value) override {
    if (value < 1) return E_INVALIDARG;
    m_copies = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCollate(BSTR, LONG value) override {
    m_collate = value;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE CheckPageRanges(BSTR text) override {
    const std::u16string_view view(text ? text : u"", text ? SysStringLen(text) : 0);
    return ParsePageRanges(view, nullptr) ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Attach(IDispatch* application) override {
    m_set.reset();
    IQPrinterSet* set = nullptr;
    if (SUCCEEDED(m_source(&set)) && set) {
      m_set = ComPtr<IQPrinterSet>::adopt(set);
      m_set->Refresh();
    }
    if (application) application->AddRef();
    if (m_application) m_application->Release();
    m_application = application;
    return S_OK;
  }

 private:
  ~PrintHelper() {
    if (m_application) m_application->Release();
    --vynuiLiveObjects();
  }

  static HRESULT read(LONG stored, LONG* value) {
    if (!value) return E_POINTER;
    *value = stored;
    return S_OK;
  }

  // The attached set, or the shared one for a helper not attached yet.
  HRESULT printerSet(ComPtr<IQPrinterSet>* set) {
    if (m_set) {
      *set = m_set;
      return S_OK;
    }
    IQPrinterSet* shared = nullptr;
    HRESULT hr = m_source(&shared);
    if (FAILED(hr) || !shared) return FAILED(hr) ? hr : E_FAIL;
    *set = ComPtr<IQPrinterSet>::adopt(shared);
    return S_OK;
  }

  HRESULT findPrinter(BSTR name, ComPtr<IQPrinter>* printer) {
    if (!name) return E_INVALIDARG;
    ComPtr<IQPrinterSet> set;
    HRESULT hr = printerSet(&set);
    if (FAILED(hr)) return hr;
    hr = set->FindByName(name, printer->put());
    if (SUCCEEDED(hr) && !*printer) hr = E_FAIL;
    return hr;
  }

  ULONG m_refs = 1;
  PrinterSetSource m_source;
  ComPtr<IQPrinterSet> m_set;
  LONG m_manualDuplex = 0;
  LONG m_copies = 1;
  LONG m_collate = 0;
  IDispatch* m_application = nullptr;
};

}  // namespace

IPrintHelper* CreatePrintHelper(PrinterSetSource source) { return new (std::nothrow) PrintHelper(source); }

void SetDefaultPrinterSetSource(PrinterSetSource source) { defaultSource() = source ? source : sharedPrinterSet; }
