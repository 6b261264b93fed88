// The printer set: the installed printers in the spooler's order, kept as
// the same objects across refreshes so settings chosen earlier survive, the
// default printer, the placeholder, and paper codes.

#include <atomic>
#include <new>
#include <string>
#include <vector>

#include "graphics/print/paper_table.h"
#include "graphics/print/printer.h"
#include "platform/base/error.h"
#include "platform/base/loader.h"
#include "platform/gdi/printing.h"

namespace qprint {

namespace {

struct Enumerated {
  std::u16string name;
  DWORD attributes;
};

std::vector<Enumerated> enumeratePrinters() {
  std::vector<Enumerated> out;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, returned = 0;
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &returned);
  if (needed == 0) return out;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &returned)) return out;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < returned; ++i)
    if (info[i].pPrinterName != nullptr) out.push_back({info[i].pPrinterName, info[i].Attributes});
  return out;
}

enum class DefaultName { Found, None, Failed };

// The default printer's name through the spooler module's GetDefaultPrinterW.
DefaultName defaultPrinterName(std::u16string* name) {
  using GetDefaultPrinter = BOOL (*)(LPWSTR, LPDWORD);
  HMODULE module = LoadLibraryW(u"winspool.drv");
  auto entry = module ? reinterpret_cast<GetDefaultPrinter>(GetProcAddress(module, "GetDefaultPrinterW")) : nullptr;
  DefaultName result = DefaultName::Failed;
  WCHAR buffer[260] = {};
  DWORD size = 260;
  if (entry != nullptr && entry(buffer, &size)) {
    *name = buffer;
    result = DefaultName::Found;
  } else if (GetLastError() == ERROR_FILE_NOT_FOUND) {
    result = DefaultName::None;
  }
  if (module != nullptr) FreeLibrary(module);
  return result;
}

class PrinterSet final : public IQPrinterSet {
 public:
  PrinterSet() {
    ++liveObjects();
    Refresh();
    m_placeholder = createPlaceholder();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQPrinterSet) {
      *ppv = static_cast<IQPrinterSet*>(this);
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

  HRESULT STDMETHODCALLTYPE Refresh() override {
    try {
      const std::vector<Enumerated> installed = enumeratePrinters();
      std::vector<size_t> positions;
      for (const Enumerated& e : installed) {
        size_t at = find(e.name.c_str());
        if (at == m_printers.size()) m_printers.push_back(createPrinter(e.name, e.attributes));
        positions.push_back(at);
      }
      // Printers no longer installed drop out; an enumeration that names no
      // printer keeps the list as it was.
      if (!installed.empty() && installed.size() < m_printers.size()) {
        std::vector<IQPrinter*> kept;
        for (size_t at : positions) {
          m_printers[at]->AddRef();
          kept.push_back(m_printers[at]);
        }
        for (IQPrinter* p : m_printers) p->Release();
        m_printers = std::move(kept);
      }
    } catch (const std::bad_alloc&) {
    }
    return S_OK;
  }

  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(m_printers.size()); }

  HRESULT STDMETHODCALLTYPE GetItem(LONG index, IQPrinter** printer) override {
    if (printer == nullptr || index < 0 || static_cast<size_t>(index) >= m_printers.size()) return E_INVALIDARG;
    *printer = m_printers[static_cast<size_t>(index)];
    (*printer)->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE FindByName(LPCWSTR name, IQPrinter** printer) override {
    if (name == nullptr || printer == nullptr) return E_INVALIDARG;
    const size_t at = find(name);
    if (at == m_printers.size()) return E_FAIL;
    *printer = m_printers[at];
    (*printer)->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetDefault(IQPrinter** printer) override {
    if (printer == nullptr) return E_INVALIDARG;
    *printer = nullptr;
    std::u16string name;
    const DefaultName found = defaultPrinterName(&name);
    if (found == DefaultName::None) return S_OK;
    if (found == DefaultName::Failed) {
      WCHAR device[260] = {};
      GetProfileStringW(u"windows", u"device", u"", device, 260);
      name = device;
      name = name.substr(0, name.find(u','));
      if (name.empty()) return S_OK;
    }
    if (FAILED(FindByName(name.c_str(), printer))) {
      Refresh();
      if (FAILED(FindByName(name.c_str(), printer))) *printer = nullptr;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetPlaceholder(IQPrinter** printer) override {
    if (printer == nullptr) return E_INVALIDARG;
    *printer = m_placeholder;
    m_placeholder->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE PaperFromSize(LONG width, LONG length, LONG* code) override {
    if (width < 0 || length < 0 || code == nullptr) return E_FAIL;
    *code = paperFromSize(width, length);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SizeFromPaper(LONG code, LONG* width, LONG* length) override {
    if (width == nullptr || length == nullptr) return E_INVALIDARG;
    const PaperSize* row = paperRow(code);
    if (row == nullptr || row->width < 0 || row->length < 0) return E_ACCESSDENIED;
    *width = paperTwips(row->width);
    *length = paperTwips(row->length);
    return S_OK;
  }

 private:
  ~PrinterSet() {
    for (IQPrinter* p : m_printers) p->Release();
    m_placeholder->Release();
    --liveObjects();
  }

  size_t find(LPCWSTR name) const {
    for (size_t i = 0; i < m_printers.size(); ++i)
      if (std::u16string_view(m_printers[i]->GetName()) == name) return i;
    return m_printers.size();
  }

  std::atomic<ULONG> m_refs{1};
  std::vector<IQPrinter*> m_printers;
  IQPrinter* m_placeholder = nullptr;
};

}  // namespace

}  // namespace qprint

HRESULT QGpCreatePrinterSet(IQPrinterSet** out) {
  if (out == nullptr) return E_INVALIDARG;
  try {
    *out = new qprint::PrinterSet();
    return S_OK;
  } catch (...) {
    *out = nullptr;
    return E_OUTOFMEMORY;
  }
}
