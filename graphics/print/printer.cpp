// One installed printer: its description and settings read from the
// spooler on first need (a failed read is final), settings edited in place
// and merged into the driver's before a device context is made, and print
// jobs on that device context.

#include "graphics/print/printer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/print/paper_table.h"
#include "platform/gdi/printing.h"
#include "platform/user/messages.h"
#include "platform/user/queue.h"

namespace qprint {

namespace {

enum class ReadState { NotRead = 1, Read = 2, Failed = 3 };

// Job state shared by every printer of the module.
struct JobState {
  LONG continueJob = 1;
  LONG ignoreCancel = 0;
  HWND dialog = nullptr;
};
JobState g_job;

// Empties the thread's message queue so the user interface stays alive
// while a job runs, then tells whether the job may go on.
BOOL abortProcedure(HDC, int) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // There is no dialog manager here: messages for the dialog are
    // dispatched like every other.
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return g_job.ignoreCancel != 0 ? 1 : g_job.continueJob;
}

LPWSTR duplicate(LPCWSTR s) {
  if (s == nullptr) return nullptr;
  const size_t n = std::char_traits<char16_t>::length(s);
  auto* out = new WCHAR[n + 1];
  std::copy_n(s, n + 1, out);
  return out;
}

class Printer final : public IQPrinter {
 public:
  Printer(std::u16string name, DWORD attributes) : m_name(std::move(name)), m_attributes(attributes) { ++liveObjects(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQPrinter) {
      *ppv = static_cast<IQPrinter*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

  LPCWSTR STDMETHODCALLTYPE GetName() override { return m_name.c_str(); }
  DWORD STDMETHODCALLTYPE GetAttributes() override { return m_attributes; }

  const PrinterInfo* STDMETHODCALLTYPE GetInfo() override { return readDescription() ? &m_info : nullptr; }

  HRESULT STDMETHODCALLTYPE GetMaxPaperSize(LONG* width, LONG* height) override {
    if (!readDescription()) return E_ACCESSDENIED;
    if (width == nullptr || height == nullptr) return E_FAIL;
    const int extent = capability(DC_MAXEXTENT);
    if (extent == -1) return E_FAIL;
    *width = tenthMmToTwips(LOWORD(static_cast<DWORD>(extent)));
    *height = tenthMmToTwips(HIWORD(static_cast<DWORD>(extent)));
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE CanDuplex() override { return readDescription() && capability(DC_DUPLEX) == 1; }
  BOOL STDMETHODCALLTYPE CanMultipleCopies() override { return readDescription() && capability(DC_COPIES) > 1; }
  BOOL STDMETHODCALLTYPE CanCollate() override {
    if (!readDescription()) return FALSE;
    const int answer = capability(DC_COLLATE);
    return answer != 0 && answer != -1;
  }

  HRESULT STDMETHODCALLTYPE GetDuplex(LONG* mode) override {
    if (mode == nullptr) return E_INVALIDARG;
    DEVMODEW* dm = settings();
    if (dm == nullptr || !(dm->dmFields & DM_DUPLEX) || dm->dmDuplex < 1 || dm->dmDuplex > 3) return E_ACCESSDENIED;
    *mode = dm->dmDuplex;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCopies(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    DEVMODEW* dm = settings();
    if (dm == nullptr || !(dm->dmFields & DM_COPIES)) return E_ACCESSDENIED;
    *count = copiesOf(*dm);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCollate(LONG* collate) override {
    if (collate == nullptr) return E_INVALIDARG;
    DEVMODEW* dm = settings();
    if (dm == nullptr || !(dm->dmFields & DM_COLLATE)) return E_ACCESSDENIED;
    *collate = dm->dmCollate == 1 ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPaper(LONG* code, SIZE* size) override {
    if (code == nullptr || size == nullptr) return E_INVALIDARG;
    DEVMODEW* dm = settings();
    if (dm == nullptr) return E_ACCESSDENIED;
    if ((dm->dmFields & DM_PAPERLENGTH) && (dm->dmFields & DM_PAPERWIDTH)) {
      *code = QPRINT_PAPER_USER;
      size->cx = tenthMmToTwips(dm->dmPaperWidth);
      size->cy = tenthMmToTwips(dm->dmPaperLength);
      return S_OK;
    }
    *code = dm->dmPaperSize;
    const PaperSize* row = paperRow(dm->dmPaperSize);
    const double width = row && row->width >= 0 ? row->width : 210;
    const double length = row && row->length >= 0 ? row->length : 297;
    size->cx = paperTwips(width);
    size->cy = paperTwips(length);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetOrientation(LONG* portrait) override {
    if (portrait == nullptr) return E_INVALIDARG;
    DEVMODEW* dm = settings();
    if (dm == nullptr || !(dm->dmFields & DM_ORIENTATION)) return E_ACCESSDENIED;
    *portrait = dm->dmOrientation == DMORIENT_LANDSCAPE ? 0 : 1;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetDuplex(LONG mode) override {
    DEVMODEW* dm = settings();
    if (dm == nullptr) return E_ACCESSDENIED;
    if (mode < 1 || mode > 3) return E_INVALIDARG;
    dm->dmDuplex = static_cast<SHORT>(mode);
    dm->dmFields |= DM_DUPLEX;
    m_settingsChanged = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCopies(LONG count) override {
    DEVMODEW* dm = settings();
    if (dm == nullptr) return E_ACCESSDENIED;
    if (count <= 0) return E_INVALIDARG;
    dm->dmCopies = static_cast<SHORT>(std::min<LONG>(count, 0x7FFF));
    dm->dmFields |= DM_COPIES;
    m_settingsChanged = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCollate(LONG collate) override {
    DEVMODEW* dm = settings();
    if (dm == nullptr) return E_ACCESSDENIED;
    dm->dmCollate = collate != 0 ? 1 : 0;
    dm->dmFields |= DM_COLLATE;
    m_settingsChanged = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPaper(LONG code, LONG width, LONG length) override {
    DEVMODEW* dm = settings();
    if (dm == nullptr) return E_ACCESSDENIED;
    if (width <= 0 || length <= 0) return E_INVALIDARG;
    if (code == QPRINT_PAPER_USER) {
      dm->dmPaperWidth = static_cast<SHORT>(std::min<LONG>(twipsToTenthMm(width), 0x7FFF));
      dm->dmPaperLength = static_cast<SHORT>(std::min<LONG>(twipsToTenthMm(length), 0x7FFF));
      dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
      dm->dmPaperSize = 0;
      dm->dmFields &= ~DM_PAPERSIZE;
    } else {
      dm->dmPaperSize = static_cast<SHORT>(code);
      dm->dmFields |= DM_PAPERSIZE;
    }
    m_settingsChanged = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOrientation(LONG portrait) override {
    DEVMODEW* dm = settings();
    if (dm == nullptr) return E_ACCESSDENIED;
    dm->dmOrientation = portrait != 0 ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    dm->dmFields |= DM_ORIENTATION;
    m_settingsChanged = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EditSettings(HWND owner) override {
    DEVMODEW* dm = settings();
    if (dm == nullptr) return E_ACCESSDENIED;
    const LONG answer = DocumentPropertiesW(owner, nullptr, const_cast<LPWSTR>(m_name.c_str()), dm, dm,
                                            DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
    if (answer == IDOK) {
      m_settingsChanged = false;
      return S_OK;
    }
    return answer == IDCANCEL ? S_FALSE : E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE GetPaintDevice(PaintDevice** device) override {
    if (device == nullptr) return E_INVALIDARG;
    DEVMODEW* dm = settings();
    if (dm == nullptr) return E_ACCESSDENIED;
    if (m_dc == nullptr) {
      mergeSettings();
      m_dc = CreateDCW(nullptr, m_name.c_str(), nullptr, settings());
      if (m_dc == nullptr) return E_ACCESSDENIED;
    }
    return createPaintDevice(m_dc, device);
  }
  HRESULT STDMETHODCALLTYPE ReleasePaintDevice(PaintDevice* device) override {
    if (device == nullptr) return E_INVALIDARG;
    HDC current = nullptr;
    device->GetDeviceContext(&current);
    if (current == nullptr || current != m_dc) return E_ACCESSDENIED;
    DeleteDC(m_dc);
    m_dc = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPrintableArea(RECT* area) override {
    if (area == nullptr) return E_INVALIDARG;
    if (m_dc == nullptr) return E_ACCESSDENIED;
    LONG x = GetDeviceCaps(m_dc, PHYSICALOFFSETX), y = GetDeviceCaps(m_dc, PHYSICALOFFSETY);
    LONG width = GetDeviceCaps(m_dc, HORZRES), height = GetDeviceCaps(m_dc, VERTRES);
    const LONG dpiX = GetDeviceCaps(m_dc, LOGPIXELSX), dpiY = GetDeviceCaps(m_dc, LOGPIXELSY);
    if (dpiX != 0) x = x * 1440 / dpiX, width = width * 1440 / dpiX;
    if (dpiY != 0) y = y * 1440 / dpiY, height = height * 1440 / dpiY;
    *area = {x, y, x + width, y + height};
    return S_OK;
  }

  int STDMETHODCALLTYPE AttachAbortProc(HWND dialog) override {
    if (m_dc == nullptr) return -1;
    g_job.continueJob = 1;
    g_job.ignoreCancel = 0;
    g_job.dialog = dialog;
    return SetAbortProc(m_dc, abortProcedure);
  }
  HRESULT STDMETHODCALLTYPE SetIgnoreCancel(LONG ignore) override {
    g_job.ignoreCancel = ignore;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCancel(LONG cancel) override {
    g_job.continueJob = cancel == 0 ? 1 : 0;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE IsCancelled() override { return g_job.continueJob == 0 ? 1 : 0; }

  HRESULT STDMETHODCALLTYPE BeginDocument(LPCWSTR name, LPCWSTR output) override {
    if (m_dc == nullptr) return E_ACCESSDENIED;
    DOCINFOW info{};
    info.cbSize = sizeof(DOCINFOW);
    info.lpszDocName = name;
    info.lpszOutput = output;
    return StartDocW(m_dc, &info) > 0 ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE EndDocument() override {
    if (m_dc == nullptr) return E_ACCESSDENIED;
    return EndDoc(m_dc) > 0 ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE AbortDocument() override {
    if (m_dc == nullptr) return E_ACCESSDENIED;
    return AbortDoc(m_dc) > 0 ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE BeginPage() override {
    if (m_dc == nullptr) return E_ACCESSDENIED;
    return StartPage(m_dc) > 0 ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE FinishPage() override {
    if (m_dc == nullptr) return E_ACCESSDENIED;
    // The abort procedure dispatches messages, and a handler may release
    // this printer: it stays alive until the page is finished.
    AddRef();
    HRESULT hr = E_FAIL;
    if (EndPage(m_dc) > 0) hr = abortProcedure(m_dc, 0) ? S_OK : E_FAIL;
    Release();
    return hr;
  }

 private:
  ~Printer() {
    if (m_dc != nullptr) DeleteDC(m_dc);
    for (LPWSTR s : {m_info.driverName, m_info.portName, m_info.location, m_info.comment}) delete[] s;
    --liveObjects();
  }

  bool readDescription() {
    if (m_descriptionState == ReadState::NotRead) {
      m_descriptionState = ReadState::Failed;
      HANDLE handle = nullptr;
      if (OpenPrinterW(const_cast<LPWSTR>(m_name.c_str()), &handle, nullptr)) {
        DWORD needed = 0;
        GetPrinterW(handle, 2, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed);
        if (needed >= sizeof(PRINTER_INFO_2W) && GetPrinterW(handle, 2, buffer.data(), needed, &needed)) {
          const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
          m_info.name = m_name.c_str();
          m_info.driverName = duplicate(info->pDriverName);
          m_info.portName = duplicate(info->pPortName);
          m_info.location = duplicate(info->pLocation);
          m_info.comment = duplicate(info->pComment);
          m_info.status = info->Status;
          m_info.jobs = info->cJobs;
          m_info.attributes = info->Attributes;
          m_attributes = info->Attributes;
          m_descriptionState = ReadState::Read;
        }
        ClosePrinter(handle);
      }
    }
    return m_descriptionState == ReadState::Read;
  }

  int capability(WORD what) {
    return DeviceCapabilitiesW(m_name.c_str(), m_info.portName, what, nullptr, nullptr);
  }

  DEVMODEW* settings() {
    if (m_settingsState == ReadState::NotRead) {
      m_settingsState = ReadState::Failed;
      LPWSTR name = const_cast<LPWSTR>(m_name.c_str());
      const LONG size = DocumentPropertiesW(nullptr, nullptr, name, nullptr, nullptr, 0);
      if (size >= static_cast<LONG>(sizeof(DEVMODEW))) {
        m_settings.assign(static_cast<size_t>(size), 0);
        auto* dm = reinterpret_cast<DEVMODEW*>(m_settings.data());
        if (DocumentPropertiesW(nullptr, nullptr, name, dm, nullptr, DM_OUT_BUFFER) >= 0) {
          m_settingsState = ReadState::Read;
          m_settingsChanged = false;
        } else {
          m_settings.clear();
        }
      }
    }
    return m_settingsState == ReadState::Read ? reinterpret_cast<DEVMODEW*>(m_settings.data()) : nullptr;
  }

  void mergeSettings() {
    DEVMODEW* dm = settings();
    if (dm == nullptr || !m_settingsChanged) return;
    DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(m_name.c_str()), dm, dm, DM_IN_BUFFER | DM_OUT_BUFFER);
    m_settingsChanged = false;
  }

  std::atomic<ULONG> m_refs{1};
  std::u16string m_name;
  DWORD m_attributes;
  std::vector<BYTE> m_settings;  // DEVMODEW with the driver's private part
  PrinterInfo m_info{};
  HDC m_dc = nullptr;
  ReadState m_descriptionState = ReadState::NotRead;
  ReadState m_settingsState = ReadState::NotRead;
  bool m_settingsChanged = false;
};

// Stands in when no printer is installed: a name, A4 paper and its
// printable area. Every other operation with an out-value answers
// E_ACCESSDENIED, as a printer without settings does, so no caller reads
// a value that was never written.
class Placeholder final : public IQPrinter {
 public:
  Placeholder() { ++liveObjects(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQPrinter) {
      *ppv = static_cast<IQPrinter*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }
  LPCWSTR STDMETHODCALLTYPE GetName() override { return u"Velmarin Dummy Printer"; }
  DWORD STDMETHODCALLTYPE GetAttributes() override { return 0; }
  const PrinterInfo* STDMETHODCALLTYPE GetInfo() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetMaxPaperSize(LONG*, LONG*) override { return E_ACCESSDENIED; }
  BOOL STDMETHODCALLTYPE CanDuplex() override { return FALSE; }
  BOOL STDMETHODCALLTYPE CanMultipleCopies() override { return FALSE; }
  BOOL STDMETHODCALLTYPE CanCollate() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE GetDuplex(LONG*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetCopies(LONG*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetCollate(LONG*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetPaper(LONG* code, SIZE* size) override {
    if (code == nullptr || size == nullptr) return E_INVALIDARG;
    *code = 9;
    *size = {11915, 16851};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetOrientation(LONG*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE SetDuplex(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetCopies(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetCollate(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetPaper(LONG, LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetOrientation(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EditSettings(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPaintDevice(PaintDevice**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE ReleasePaintDevice(PaintDevice*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPrintableArea(RECT* area) override {
    if (area == nullptr) return E_INVALIDARG;
    *area = {283, 283, 11349, 16285};
    return S_OK;
  }
  int STDMETHODCALLTYPE AttachAbortProc(HWND) override { return 0; }
  HRESULT STDMETHODCALLTYPE SetIgnoreCancel(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetCancel(LONG) override { return S_OK; }
  LONG STDMETHODCALLTYPE IsCancelled() override { return 0; }
  HRESULT STDMETHODCALLTYPE BeginDocument(LPCWSTR, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndDocument() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AbortDocument() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginPage() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FinishPage() override { return S_OK; }

 private:
  ~Placeholder() { --liveObjects(); }
  std::atomic<ULONG> m_refs{1};
};

// Wraps a printer's device context; the printer deletes the context.
class PrinterPaintDevice final : public PaintDevice {
 public:
  explicit PrinterPaintDevice(HDC hdc) : m_initial(hdc), m_current(hdc) { ++liveObjects(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_PaintDevice) {
      *ppv = static_cast<PaintDevice*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }
  HRESULT STDMETHODCALLTYPE GetDeviceContext(HDC* hdc) override {
    if (hdc == nullptr) return E_INVALIDARG;
    *hdc = m_current;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeviceType(int* type) override {
    if (type == nullptr) return E_INVALIDARG;
    *type = QGP_DEVICE_PRINTER;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDpiX(float* dpi) override { return dpiOf(LOGPIXELSX, dpi); }
  HRESULT STDMETHODCALLTYPE GetDpiY(float* dpi) override { return dpiOf(LOGPIXELSY, dpi); }
  HRESULT STDMETHODCALLTYPE SetDeviceContext(HDC hdc) override {
    if (hdc == nullptr) return E_INVALIDARG;
    m_current = hdc;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ResetDeviceContext() override {
    m_current = m_initial;
    return S_OK;
  }

 private:
  ~PrinterPaintDevice() { --liveObjects(); }
  HRESULT dpiOf(int index, float* dpi) {
    if (dpi == nullptr) return E_INVALIDARG;
    if (m_current == nullptr) return E_FAIL;
    *dpi = static_cast<float>(GetDeviceCaps(m_current, index));
    return S_OK;
  }
  std::atomic<ULONG> m_refs{1};
  HDC m_initial;
  HDC m_current;
};

}  // namespace

LONG copiesOf(const DEVMODEW& settings) { return std::max<LONG>(settings.dmCopies, 1); }

std::atomic<LONG>& liveObjects() {
  static std::atomic<LONG> count{0};
  return count;
}

IQPrinter* createPrinter(const std::u16string& name, DWORD attributes) { return new Printer(name, attributes); }
IQPrinter* createPlaceholder() { return new Placeholder(); }

HRESULT createPaintDevice(HDC hdc, PaintDevice** out) {
  *out = nullptr;
  auto* device = new PrinterPaintDevice(hdc);
  const HRESULT hr = device->QueryInterface(IID_PaintDevice, reinterpret_cast<void**>(out));
  device->Release();
  return hr;
}

}  // namespace qprint
