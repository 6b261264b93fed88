// The spooler: printer lists, printer settings, printer device contexts and
// print jobs into PDF files (and through CUPS when the printer is a CUPS
// destination).
//
// A job writes its PDF to a temporary file beside the target and renames it
// at EndDoc, so an aborted job leaves no file and a finished one never
// overwrites an existing file in the documents folder.

#include "platform/gdi/printing.h"

#include <cairo-pdf.h>
#include <cups/cups.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/shell/special_folders.h"

using namespace gdi_impl;

namespace {

constexpr UINT kUtf8 = 65001;
constexpr int kPrinterDpi = 600;
constexpr DWORD ERROR_INVALID_PRINTER_NAME = 1801;
constexpr DWORD ERROR_CANCELLED = 1223;

std::string utf8(const std::u16string& s) { return platform::fromWide(s, kUtf8); }
std::u16string utf16(const std::string& s) { return platform::toWide(s, kUtf8); }

struct Paper {
  SHORT id;
  int width, length;  // tenths of a millimetre
  const char16_t* name;
};
constexpr Paper kPapers[] = {
    {DMPAPER_A4, 2100, 2970, u"A4"},      {DMPAPER_LETTER, 2159, 2794, u"Letter"}, {DMPAPER_LEGAL, 2159, 3556, u"Legal"},
    {DMPAPER_A3, 2970, 4200, u"A3"},      {DMPAPER_A5, 1480, 2100, u"A5"},         {DMPAPER_B5, 1820, 2570, u"B5 (JIS)"},
};

const Paper* paperOf(SHORT id) {
  for (const Paper& p : kPapers)
    if (p.id == id) return &p;
  return nullptr;
}

struct PrinterEntry {
  std::u16string name;
  bool pdf = false;
  std::string cupsName;
  bool isDefault = false;
};

std::mutex g_settingsMutex;
std::vector<std::u16string> g_pdfPrinters = {u"Print to PDF"};

std::vector<PrinterEntry> listPrinters() {
  std::vector<PrinterEntry> out;
  for (const auto& n : platform::pdfPrinters()) out.push_back({n, true, {}, false});
  // CUPS destinations, when a server answers.
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  bool cupsDefault = false;
  for (int i = 0; i < count; ++i) {
    if (dests[i].instance) continue;
    PrinterEntry e{utf16(dests[i].name), false, dests[i].name, dests[i].is_default != 0};
    cupsDefault |= e.isDefault;
    out.push_back(e);
  }
  cupsFreeDests(count, dests);
  // Without a CUPS default the first PDF printer is the default.
  if (!cupsDefault)
    for (auto& e : out)
      if (e.pdf) {
        e.isDefault = true;
        break;
      }
  return out;
}

bool findPrinter(const std::u16string& name, PrinterEntry& out) {
  for (const auto& e : listPrinters())
    if (e.name == name) {
      out = e;
      return true;
    }
  return false;
}

DEVMODEW defaultDevMode(const PrinterEntry& p) {
  DEVMODEW dm{};
  const std::u16string n = p.name.substr(0, CCHDEVICENAME - 1);
  std::copy(n.begin(), n.end(), dm.dmDeviceName);
  dm.dmSpecVersion = 0x0401;
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_COLLATE;
  dm.dmOrientation = DMORIENT_PORTRAIT;
  dm.dmPaperSize = DMPAPER_A4;
  dm.dmScale = 100;
  dm.dmCopies = 1;
  dm.dmPrintQuality = kPrinterDpi;
  dm.dmYResolution = kPrinterDpi;
  dm.dmColor = 2;
  dm.dmDuplex = DMDUP_SIMPLEX;
  dm.dmCollate = 1;
  const std::u16string form = u"A4";
  std::copy(form.begin(), form.end(), dm.dmFormName);
  return dm;
}

// Merges the fields an input DEVMODEW sets into a settings record.
void mergeDevMode(DEVMODEW& dm, const DEVMODEW* in) {
  if (!in || in->dmSize < offsetof(DEVMODEW, dmFormName)) return;
  if ((in->dmFields & DM_ORIENTATION) && (in->dmOrientation == DMORIENT_PORTRAIT || in->dmOrientation == DMORIENT_LANDSCAPE))
    dm.dmOrientation = in->dmOrientation;
  if ((in->dmFields & DM_PAPERSIZE) && paperOf(in->dmPaperSize)) dm.dmPaperSize = in->dmPaperSize;
  if ((in->dmFields & DM_PAPERLENGTH) && in->dmPaperLength > 0) dm.dmPaperLength = in->dmPaperLength, dm.dmFields |= DM_PAPERLENGTH;
  if ((in->dmFields & DM_PAPERWIDTH) && in->dmPaperWidth > 0) dm.dmPaperWidth = in->dmPaperWidth, dm.dmFields |= DM_PAPERWIDTH;
  if ((in->dmFields & DM_COPIES) && in->dmCopies > 0) dm.dmCopies = in->dmCopies;
  if ((in->dmFields & DM_DUPLEX) && in->dmDuplex >= DMDUP_SIMPLEX && in->dmDuplex <= DMDUP_HORIZONTAL) dm.dmDuplex = in->dmDuplex;
  if ((in->dmFields & DM_COLLATE)) dm.dmCollate = in->dmCollate ? 1 : 0;
  if (const Paper* p = paperOf(dm.dmPaperSize)) {
    std::fill(std::begin(dm.dmFormName), std::end(dm.dmFormName), u'\0');
    std::copy_n(p->name, std::char_traits<char16_t>::length(p->name), dm.dmFormName);
  }
}

// Page size in tenths of a millimetre, orientation applied.
void pageSize(const DEVMODEW& dm, int& width, int& length) {
  const Paper* p = paperOf(dm.dmPaperSize);
  width = p ? p->width : 2100;
  length = p ? p->length : 2970;
  if ((dm.dmFields & DM_PAPERWIDTH) && dm.dmPaperWidth > 0) width = dm.dmPaperWidth;
  if ((dm.dmFields & DM_PAPERLENGTH) && dm.dmPaperLength > 0) length = dm.dmPaperLength;
  if (dm.dmOrientation == DMORIENT_LANDSCAPE) std::swap(width, length);
}

// Packs structures followed by their strings into a caller's buffer.
class Packer {
 public:
  Packer(BYTE* buffer, DWORD size, size_t fixed) : m_buffer(buffer), m_size(size), m_tail(fixed) {}
  size_t needed() const { return m_tail; }
  bool fits() const { return m_buffer && m_tail <= m_size; }
  LPWSTR string(const std::u16string& s) {
    const size_t bytes = (s.size() + 1) * sizeof(WCHAR);
    LPWSTR at = nullptr;
    if (m_buffer && m_tail + bytes <= m_size) {
      at = reinterpret_cast<LPWSTR>(m_buffer + m_tail);
      std::memcpy(at, s.c_str(), bytes);
    }
    m_tail += bytes;
    return at;
  }
  DEVMODEW* devmode(const DEVMODEW& dm) {
    m_tail = (m_tail + 7) & ~size_t{7};
    DEVMODEW* at = nullptr;
    if (m_buffer && m_tail + sizeof dm <= m_size) {
      at = reinterpret_cast<DEVMODEW*>(m_buffer + m_tail);
      std::memcpy(at, &dm, sizeof dm);
    }
    m_tail += sizeof dm;
    return at;
  }

 private:
  BYTE* m_buffer;
  DWORD m_size;
  size_t m_tail;
};

template <class Info>
Info* slot(BYTE* buffer, DWORD size, size_t i) {
  return buffer && (i + 1) * sizeof(Info) <= size ? reinterpret_cast<Info*>(buffer) + i : nullptr;
}

PRINTER_INFO_2W info2(const PrinterEntry& e, Packer& p) {
  PRINTER_INFO_2W i{};
  i.pServerName = nullptr;
  i.pPrinterName = p.string(e.name);
  i.pShareName = p.string(u"");
  i.pPortName = p.string(e.pdf ? u"PDF:" : u"CUPS:");
  i.pDriverName = p.string(e.pdf ? u"PDF" : u"CUPS");
  i.pComment = p.string(u"");
  i.pLocation = p.string(u"");
  i.pDevMode = p.devmode(defaultDevMode(e));
  i.pSepFile = p.string(u"");
  i.pPrintProcessor = p.string(u"winprint");
  i.pDatatype = p.string(u"RAW");
  i.pParameters = p.string(u"");
  i.Attributes = PRINTER_ATTRIBUTE_LOCAL | (e.isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0);
  i.Priority = i.DefaultPriority = 1;
  return i;
}

struct PrinterHandle {
  PrinterEntry printer;
};
std::mutex g_handlesMutex;
std::set<PrinterHandle*> g_handles;

PrinterHandle* handleOf(HANDLE h) {
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  auto* p = static_cast<PrinterHandle*>(h);
  return g_handles.count(p) ? p : nullptr;
}

}  // namespace

namespace platform {

std::vector<std::u16string> pdfPrinters() {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  return g_pdfPrinters;
}

void setPdfPrinters(const std::vector<std::u16string>& names) {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  g_pdfPrinters = names;
}

}  // namespace platform

BOOL EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned) {
  if (!pcbNeeded || !pcReturned || (Level != 1 && Level != 2 && Level != 4)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *pcReturned = 0;
  std::vector<PrinterEntry> printers;
  if (Flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NAME | PRINTER_ENUM_DEFAULT)) printers = listPrinters();
  if (Flags & PRINTER_ENUM_DEFAULT)
    printers.erase(std::remove_if(printers.begin(), printers.end(), [](const PrinterEntry& e) { return !e.isDefault; }),
                   printers.end());
  if ((Flags & PRINTER_ENUM_NAME) && Name && *Name)
    printers.erase(std::remove_if(printers.begin(), printers.end(), [&](const PrinterEntry& e) { return e.name != Name; }),
                   printers.end());
  const size_t each = Level == 1 ? sizeof(PRINTER_INFO_1W) : Level == 2 ? sizeof(PRINTER_INFO_2W) : sizeof(PRINTER_INFO_4W);
  // A first pass measures; the second writes when everything fits.
  Packer measure(nullptr, 0, each * printers.size());
  for (const auto& e : printers) {
    if (Level == 1) measure.string(e.name), measure.string(e.name), measure.string(u"");
    if (Level == 2) info2(e, measure);
    if (Level == 4) measure.string(e.name);
  }
  *pcbNeeded = static_cast<DWORD>(measure.needed());
  if (printers.empty()) return TRUE;
  if (!pPrinterEnum || cbBuf < measure.needed()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  Packer p(pPrinterEnum, cbBuf, each * printers.size());
  for (size_t i = 0; i < printers.size(); ++i) {
    const PrinterEntry& e = printers[i];
    if (Level == 1) {
      PRINTER_INFO_1W v{0x00800000 /* icon */, p.string(e.name), p.string(e.name), p.string(u"")};
      *slot<PRINTER_INFO_1W>(pPrinterEnum, cbBuf, i) = v;
    } else if (Level == 2) {
      *slot<PRINTER_INFO_2W>(pPrinterEnum, cbBuf, i) = info2(e, p);
    } else {
      PRINTER_INFO_4W v{p.string(e.name), nullptr, PRINTER_ATTRIBUTE_LOCAL | (e.isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0)};
      *slot<PRINTER_INFO_4W>(pPrinterEnum, cbBuf, i) = v;
    }
  }
  *pcReturned = static_cast<DWORD>(printers.size());
  return TRUE;
}

BOOL platform::defaultPrinterW(LPWSTR pszBuffer, LPDWORD pcchBuffer) {
  if (!pcchBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (const auto& e : listPrinters()) {
    if (!e.isDefault) continue;
    const DWORD need = static_cast<DWORD>(e.name.size() + 1);
    if (!pszBuffer || *pcchBuffer < need) {
      *pcchBuffer = need;
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    std::copy(e.name.begin(), e.name.end(), pszBuffer);
    pszBuffer[e.name.size()] = 0;
    *pcchBuffer = need;
    return TRUE;
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return FALSE;
}

DWORD GetProfileStringW(LPCWSTR, LPCWSTR, LPCWSTR lpDefault, LPWSTR lpReturnedString, DWORD nSize) {
  // No profile file is kept here; every key answers its default.
  if (!lpReturnedString || nSize == 0) return 0;
  const std::u16string value = lpDefault ? lpDefault : u"";
  const DWORD n = std::min<DWORD>(static_cast<DWORD>(value.size()), nSize - 1);
  std::copy_n(value.begin(), n, lpReturnedString);
  lpReturnedString[n] = 0;
  return n;
}

BOOL OpenPrinterW(LPWSTR pPrinterName, HANDLE* phPrinter, PRINTER_DEFAULTSW*) {
  if (!phPrinter) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *phPrinter = nullptr;
  PrinterEntry e;
  if (!pPrinterName || !findPrinter(pPrinterName, e)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  auto* h = new PrinterHandle{e};
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  g_handles.insert(h);
  *phPrinter = h;
  return TRUE;
}

BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded) {
  PrinterHandle* h = handleOf(hPrinter);
  if (!h || !pcbNeeded || Level != 2) {
    SetLastError(h ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Packer measure(nullptr, 0, sizeof(PRINTER_INFO_2W));
  info2(h->printer, measure);
  *pcbNeeded = static_cast<DWORD>(measure.needed());
  if (!pPrinter || cbBuf < measure.needed()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  Packer p(pPrinter, cbBuf, sizeof(PRINTER_INFO_2W));
  *reinterpret_cast<PRINTER_INFO_2W*>(pPrinter) = info2(h->printer, p);
  return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter) {
  std::lock_guard<std::mutex> lock(g_handlesMutex);
  auto* p = static_cast<PrinterHandle*>(hPrinter);
  if (!g_handles.erase(p)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete p;
  return TRUE;
}

LONG DocumentPropertiesW(HWND, HANDLE hPrinter, LPWSTR pDeviceName, DEVMODEW* pDevModeOutput, const DEVMODEW* pDevModeInput,
                         DWORD fMode) {
  PrinterEntry e;
  if (PrinterHandle* h = handleOf(hPrinter)) {
    e = h->printer;
  } else if (!pDeviceName || !findPrinter(pDeviceName, e)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  if (fMode == 0) return static_cast<LONG>(sizeof(DEVMODEW));
  // There is no printer dialog here; a request to show one fails.
  if (fMode & DM_IN_PROMPT) {
    SetLastError(ERROR_CANCELLED);
    return -1;
  }
  DEVMODEW dm = defaultDevMode(e);
  if (fMode & DM_IN_BUFFER) mergeDevMode(dm, pDevModeInput);
  if (fMode & DM_OUT_BUFFER) {
    if (!pDevModeOutput) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return -1;
    }
    *pDevModeOutput = dm;
  }
  return IDOK;
}

int DeviceCapabilitiesW(LPCWSTR pDevice, LPCWSTR, WORD fwCapability, LPWSTR pOutput, const DEVMODEW* pDevMode) {
  PrinterEntry e;
  if (!pDevice || !findPrinter(pDevice, e)) return -1;
  DEVMODEW dm = defaultDevMode(e);
  mergeDevMode(dm, pDevMode);
  const int papers = static_cast<int>(std::size(kPapers));
  switch (fwCapability) {
    case DC_FIELDS: return static_cast<int>(dm.dmFields);
    case DC_PAPERS:
      if (pOutput)
        for (int i = 0; i < papers; ++i) reinterpret_cast<WORD*>(pOutput)[i] = static_cast<WORD>(kPapers[i].id);
      return papers;
    case DC_PAPERSIZE:
      if (pOutput)
        for (int i = 0; i < papers; ++i) reinterpret_cast<POINT*>(pOutput)[i] = {kPapers[i].width, kPapers[i].length};
      return papers;
    case DC_MINEXTENT: return static_cast<int>(MAKELONG(1000, 1000));
    case DC_MAXEXTENT: return static_cast<int>(MAKELONG(2970, 4200));
    case DC_DUPLEX: return e.pdf ? 0 : 1;
    case DC_COPIES: return e.pdf ? 1 : 9999;
    case DC_COLLATE: return e.pdf ? 0 : 1;
    default: return -1;
  }
}

// Printer device contexts and jobs.

namespace {

struct PrintJob {
  PrinterEntry printer;
  DEVMODEW devmode{};
  cairo_surface_t* pdf = nullptr;
  std::FILE* file = nullptr;
  std::string tempPath, finalPath;
  std::u16string title;
  bool started = false, pageOpen = false;
  int pages = 0;
  ABORTPROC abortProc = nullptr;
  double widthPt = 0, heightPt = 0;

  void discard() {
    if (pdf) {
      cairo_surface_finish(pdf);
      cairo_surface_destroy(pdf);
      pdf = nullptr;
    }
    if (file) {
      std::fclose(file);
      file = nullptr;
    }
    if (!tempPath.empty()) {
      std::remove(tempPath.c_str());
      tempPath.clear();
    }
    started = pageOpen = false;
  }
  ~PrintJob() { discard(); }
};

std::atomic<int> g_nextJob{1};

PrintJob* jobOf(DeviceContext* dc) { return dc && dc->kind == DeviceKind::Printer ? static_cast<PrintJob*>(dc->job.get()) : nullptr; }

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// A document name made safe as a file name.
std::string fileNameFor(const std::u16string& title) {
  std::u16string clean;
  for (char16_t c : title)
    if (c >= 0x20 && c != 0x7F && c != u'/' && c != u'\\' && c != u':') clean += c;
  while (!clean.empty() && (clean.back() == u' ' || clean.back() == u'.')) clean.pop_back();
  while (!clean.empty() && clean.front() == u'.') clean.erase(0, 1);
  if (clean.empty()) clean = u"Document";
  std::string name = utf8(clean);
  if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".pdf") != 0) name += ".pdf";
  return name;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::string uniquePath(const std::string& folder, const std::string& name) {
  std::string path = folder + "/" + name;
  const std::string stem = name.substr(0, name.size() - 4);
  for (int i = 2; exists(path) && i < 10000; ++i) path = folder + "/" + stem + " (" + std::to_string(i) + ").pdf";
  return path;
}

void mkdirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0755);
}

}  // namespace

HDC CreateDCW(LPCWSTR pwszDriver, LPCWSTR pwszDevice, LPCWSTR, const DEVMODEW* pdm) {
  const std::u16string device = pwszDevice ? pwszDevice : u"";
  if ((pwszDriver && std::u16string(pwszDriver) == u"DISPLAY") || device == u"DISPLAY" || (device.empty() && !pwszDriver))
    return GetDC(nullptr);
  auto job = std::make_shared<PrintJob>();
  if (!findPrinter(device, job->printer)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
  }
  job->devmode = defaultDevMode(job->printer);
  mergeDevMode(job->devmode, pdm);
  int width = 0, length = 0;
  pageSize(job->devmode, width, length);
  job->widthPt = width * 72.0 / 254.0;
  job->heightPt = length * 72.0 / 254.0;
  auto dc = std::make_unique<DeviceContext>(DeviceKind::Printer);
  {
    // The default objects, as any device starts with.
    HDC probe = CreateCompatibleDC(nullptr);
    if (DeviceContext* m = lookupDC(probe)) dc->state = m->state;
    DeleteDC(probe);
    dc->state.bitmap = nullptr;
  }
  dc->dpiX = dc->dpiY = kPrinterDpi;
  dc->width = static_cast<int>(std::lround(width * kPrinterDpi / 254.0));
  dc->height = static_cast<int>(std::lround(length * kPrinterDpi / 254.0));
  dc->surfaceScale = 72.0 / kPrinterDpi;
  dc->vector = true;
  // Until a page starts, drawing goes to a recording that is thrown away.
  dc->surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  dc->job = job;
  return static_cast<HDC>(insertObject(std::move(dc)));
}

int SetAbortProc(HDC hdc, ABORTPROC proc) {
  PrintJob* job = jobOf(lookupDC(hdc));
  if (!job) return SP_ERROR;
  job->abortProc = proc;
  return 1;
}

int StartDocW(HDC hdc, const DOCINFOW* lpdi) {
  DeviceContext* dc = lookupDC(hdc);
  PrintJob* job = jobOf(dc);
  // The size check keeps callers built against another layout out.
  if (!job || !lpdi || lpdi->cbSize != static_cast<int>(sizeof(DOCINFOW)) || job->started) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return SP_ERROR;
  }
  job->title = lpdi->lpszDocName ? lpdi->lpszDocName : u"";
  if (lpdi->lpszOutput && *lpdi->lpszOutput) {
    job->finalPath = utf8(lpdi->lpszOutput);
  } else if (job->printer.pdf) {
    std::string folder = platform::specialFolder(CSIDL_PERSONAL);
    if (folder.empty()) folder = ".";
    mkdirs(folder);
    job->finalPath = uniquePath(folder, fileNameFor(job->title));
  } else {
    char tmpl[] = "/tmp/office-print-XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd < 0) return SP_ERROR;
    ::close(fd);
    job->finalPath.clear();
    job->tempPath = tmpl;
  }
  if (job->tempPath.empty()) {
    const size_t slash = job->finalPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : job->finalPath.substr(0, slash);
    std::string tmpl = folder + "/.print-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return SP_ERROR;
    }
    ::close(fd);
    job->tempPath = buf.data();
  }
  job->file = std::fopen(job->tempPath.c_str(), "wb");
  if (!job->file) {
    job->discard();
    return SP_ERROR;
  }
  job->pdf = cairo_pdf_surface_create_for_stream(writeToFile, job->file, job->widthPt, job->heightPt);
  if (cairo_surface_status(job->pdf) != CAIRO_STATUS_SUCCESS) {
    job->discard();
    return SP_ERROR;
  }
  const std::string title = utf8(job->title);
  cairo_pdf_surface_set_metadata(job->pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(job->pdf, CAIRO_PDF_METADATA_CREATOR, "Office");
  job->started = true;
  return g_nextJob++;
}

int StartPage(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  PrintJob* job = jobOf(dc);
  if (!job || !job->started || job->pageOpen) return SP_ERROR;
  cairo_pdf_surface_set_size(job->pdf, job->widthPt, job->heightPt);
  cairo_surface_destroy(dc->surface);
  dc->surface = cairo_surface_reference(job->pdf);
  job->pageOpen = true;
  return 1;
}

int EndPage(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  PrintJob* job = jobOf(dc);
  if (!job || !job->pageOpen) return SP_ERROR;
  cairo_surface_show_page(job->pdf);
  job->pageOpen = false;
  ++job->pages;
  cairo_surface_destroy(dc->surface);
  dc->surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  if (job->abortProc && !job->abortProc(hdc, 0)) {
    AbortDoc(hdc);
    return SP_ERROR;
  }
  return 1;
}

int EndDoc(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  PrintJob* job = jobOf(dc);
  if (!job || !job->started) return SP_ERROR;
  if (job->pageOpen) EndPage(hdc);
  cairo_surface_finish(job->pdf);
  const bool ok = cairo_surface_status(job->pdf) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(job->pdf);
  job->pdf = nullptr;
  const bool closed = std::fclose(job->file) == 0;
  job->file = nullptr;
  if (!ok || !closed) {
    job->discard();
    return SP_ERROR;
  }
  int result = 1;
  if (!job->printer.cupsName.empty()) {
    const std::string title = utf8(job->title);
    if (cupsPrintFile2(CUPS_HTTP_DEFAULT, job->printer.cupsName.c_str(), job->tempPath.c_str(), title.c_str(), 0, nullptr) == 0)
      result = SP_ERROR;
    std::remove(job->tempPath.c_str());
  } else if (std::rename(job->tempPath.c_str(), job->finalPath.c_str()) != 0) {
    std::remove(job->tempPath.c_str());
    result = SP_ERROR;
  }
  job->tempPath.clear();
  job->started = false;
  return result;
}

int AbortDoc(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  PrintJob* job = jobOf(dc);
  if (!job) return SP_ERROR;
  job->discard();
  cairo_surface_destroy(dc->surface);
  dc->surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  return 1;
}
