#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/base/loader.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/printing.h"

namespace {

std::string tempDir(const std::string& name) {
  const char* dir = std::getenv("OFFICE_TEST_TMP");
  const std::string path = std::string(dir ? dir : "/tmp") + "/print_" + name;
  std::system(("rm -rf '" + path + "' && mkdir -p '" + path + "'").c_str());
  return path;
}

std::u16string wide(const std::string& s) { return platform::toWide(s, 65001); }

std::string run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
  return out;
}

bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::vector<std::u16string> level4Names(DWORD flags, std::u16string* defaultName) {
  DWORD needed = 0, count = 0;
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buf(needed + 1);
  EXPECT_TRUE(EnumPrintersW(flags, nullptr, 4, buf.data(), needed, &needed, &count));
  std::vector<std::u16string> names;
  auto* info = reinterpret_cast<PRINTER_INFO_4W*>(buf.data());
  for (DWORD i = 0; i < count; ++i) {
    names.push_back(info[i].pPrinterName);
    if (defaultName && (info[i].Attributes & PRINTER_ATTRIBUTE_DEFAULT)) *defaultName = info[i].pPrinterName;
  }
  return names;
}

TEST(Printing, PdfPrinterIsListedAndTheDefaultWithoutCups) {
  std::u16string def;
  const auto names = level4Names(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, &def);
  EXPECT_NE(std::find(names.begin(), names.end(), u"Print to PDF"), names.end());
  if (names.size() == 1) {
    EXPECT_EQ(def, u"Print to PDF");
  }
  DWORD needed = 0, count = 0;
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count));
  EXPECT_GT(needed, sizeof(PRINTER_INFO_4W));
  std::vector<BYTE> small(needed - 1);
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, small.data(), needed - 1, &needed, &count));
  EXPECT_EQ(count, 0u);
}

TEST(Printing, SettingAddsAndRemovesPdfPrinters) {
  platform::setPdfPrinters({u"Print to PDF", u"Second PDF"});
  auto names = level4Names(PRINTER_ENUM_LOCAL, nullptr);
  EXPECT_NE(std::find(names.begin(), names.end(), u"Second PDF"), names.end());
  platform::setPdfPrinters({u"Print to PDF"});
  names = level4Names(PRINTER_ENUM_LOCAL, nullptr);
  EXPECT_EQ(std::find(names.begin(), names.end(), u"Second PDF"), names.end());
  // Level 2 carries the settings record of each printer.
  DWORD needed = 0, count = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
  std::vector<BYTE> buf(needed);
  ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buf.data(), needed, &needed, &count));
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buf.data());
  ASSERT_NE(info[0].pDevMode, nullptr);
  EXPECT_EQ(info[0].pDevMode->dmPaperSize, DMPAPER_A4);
}

TEST(Printing, SpoolerModuleAnswersTheDefault) {
  HMODULE m = LoadLibraryA("winspool");
  ASSERT_NE(m, nullptr);
  auto get = reinterpret_cast<BOOL (*)(LPWSTR, LPDWORD)>(GetProcAddress(m, "GetDefaultPrinterW"));
  ASSERT_NE(get, nullptr);
  DWORD n = 0;
  EXPECT_FALSE(get(nullptr, &n));
  EXPECT_GT(n, 1u);
  std::u16string name(n, u'\0');
  ASSERT_TRUE(get(name.data(), &n));
  platform::setPdfPrinters({});
  const auto names = level4Names(PRINTER_ENUM_LOCAL, nullptr);
  if (names.empty()) {
    n = 64;
    WCHAR buf[64];
    EXPECT_FALSE(get(buf, &n));
    EXPECT_EQ(GetLastError(), 2u);
  }
  platform::setPdfPrinters({u"Print to PDF"});
  WCHAR device[64];
  EXPECT_EQ(GetProfileStringW(u"windows", u"device", u"", device, 64), 0u);
  FreeLibrary(m);
}

TEST(Printing, DocumentPropertiesAndCapabilities) {
  HANDLE h = nullptr;
  WCHAR name[] = u"Print to PDF";
  ASSERT_TRUE(OpenPrinterW(name, &h, nullptr));
  EXPECT_EQ(DocumentPropertiesW(nullptr, h, name, nullptr, nullptr, 0), static_cast<LONG>(sizeof(DEVMODEW)));
  DEVMODEW dm{};
  EXPECT_EQ(DocumentPropertiesW(nullptr, h, name, &dm, nullptr, DM_OUT_BUFFER), IDOK);
  EXPECT_EQ(dm.dmPaperSize, DMPAPER_A4);
  EXPECT_TRUE(dm.dmFields & DM_PAPERSIZE);
  EXPECT_LT(DocumentPropertiesW(nullptr, h, name, &dm, nullptr, DM_IN_PROMPT | DM_OUT_BUFFER), 0);
  DEVMODEW in = dm;
  in.dmFields = DM_ORIENTATION;
  in.dmOrientation = DMORIENT_LANDSCAPE;
  DEVMODEW out{};
  ASSERT_EQ(DocumentPropertiesW(nullptr, h, name, &out, &in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
  EXPECT_EQ(out.dmOrientation, DMORIENT_LANDSCAPE);
  DWORD needed = 0;
  EXPECT_FALSE(GetPrinterW(h, 2, nullptr, 0, &needed));
  std::vector<BYTE> buf(needed);
  ASSERT_TRUE(GetPrinterW(h, 2, buf.data(), needed, &needed));
  EXPECT_EQ(std::u16string(reinterpret_cast<PRINTER_INFO_2W*>(buf.data())->pPrinterName), u"Print to PDF");
  EXPECT_TRUE(ClosePrinter(h));
  EXPECT_FALSE(ClosePrinter(h));
  EXPECT_EQ(DeviceCapabilitiesW(u"Print to PDF", nullptr, DC_COPIES, nullptr, nullptr), 1);
  EXPECT_GT(DeviceCapabilitiesW(u"Print to PDF", nullptr, DC_PAPERS, nullptr, nullptr), 0);
  const int extent = DeviceCapabilitiesW(u"Print to PDF", nullptr, DC_MAXEXTENT, nullptr, nullptr);
  EXPECT_GE(LOWORD(static_cast<DWORD>(extent)), 2100);
  HANDLE none = nullptr;
  WCHAR missing[] = u"No Such Printer";
  EXPECT_FALSE(OpenPrinterW(missing, &none, nullptr));
}

TEST(Printing, PrinterDeviceGeometry) {
  HDC dc = CreateDCW(u"WINSPOOL", u"Print to PDF", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), OBJ_DC);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 4961);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 7016);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  DeleteDC(dc);
  EXPECT_EQ(CreateDCW(u"WINSPOOL", u"No Such Printer", nullptr, nullptr), nullptr);
}

TEST(Printing, JobWritesPagesAndText) {
  const std::string dir = tempDir("job");
  const std::string path = dir + "/out.pdf";
  HDC dc = CreateDCW(u"WINSPOOL", u"Print to PDF", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  const std::u16string output = wide(path);
  DOCINFOW bad{20, u"Test", output.c_str(), nullptr, 0};
  EXPECT_EQ(StartDocW(dc, &bad), SP_ERROR);
  DOCINFOW di{static_cast<int>(sizeof(DOCINFOW)), u"Test", output.c_str(), nullptr, 0};
  ASSERT_GT(StartDocW(dc, &di), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    if (page == 0) {
      GpGraphics* g = nullptr;
      ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
      REAL dpi = 0;
      GdipGetDpiX(g, &dpi);
      EXPECT_EQ(dpi, 600.0f);
      GpFontFamily* family = nullptr;
      GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family);
      GpFont* font = nullptr;
      GdipCreateFont(family, 24, FontStyleRegular, UnitPoint, &font);
      GpSolidFill* black = nullptr;
      GdipCreateSolidFill(0xFF000000, &black);
      GpRectF r{300, 300, 3000, 600};
      EXPECT_EQ(GdipDrawString(g, u"Hello \u4e2d\u6587", -1, font, &r, nullptr, black), Ok);
      GdipDeleteBrush(black);
      GdipDeleteFont(font);
      GdipDeleteFontFamily(family);
      GdipDeleteGraphics(g);
    }
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const std::string info = run("pdfinfo '" + path + "' 2>&1");
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2) << info;
  EXPECT_NE(info.find("A4"), std::string::npos) << info;
  const std::string text = run("pdftotext '" + path + "' - 2>&1");
  EXPECT_NE(text.find("Hello \xE4\xB8\xAD\xE6\x96\x87"), std::string::npos) << text;
}

TEST(Printing, AbortedJobLeavesNoFile) {
  const std::string dir = tempDir("abort");
  const std::string path = dir + "/aborted.pdf";
  HDC dc = CreateDCW(nullptr, u"Print to PDF", nullptr, nullptr);
  const std::u16string output = wide(path);
  DOCINFOW di{static_cast<int>(sizeof(DOCINFOW)), u"Aborted", output.c_str(), nullptr, 0};
  ASSERT_GT(StartDocW(dc, &di), 0);
  StartPage(dc);
  EXPECT_GT(AbortDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_FALSE(exists(path));
  EXPECT_EQ(run("ls -A '" + dir + "'"), "");
}

TEST(Printing, JobsWithoutOutputGoToDocumentsWithoutOverwriting) {
  const std::string home = tempDir("home");
  const char* oldHome = std::getenv("HOME");
  const std::string saved = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  for (int i = 0; i < 2; ++i) {
    HDC dc = CreateDCW(nullptr, u"Print to PDF", nullptr, nullptr);
    DOCINFOW di{static_cast<int>(sizeof(DOCINFOW)), u"Re/port:\u0001 one", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(dc, &di), 0);
    StartPage(dc);
    EndPage(dc);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
  }
  EXPECT_TRUE(exists(home + "/Documents/Report one.pdf"));
  EXPECT_TRUE(exists(home + "/Documents/Report one (2).pdf"));
  if (oldHome) setenv("HOME", saved.c_str(), 1);
}

}  // namespace

namespace {

TEST(Printing, CupsDestinationsAreListedWhenAServerAnswers) {
  const auto names = level4Names(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr);
  if (names.size() <= platform::pdfPrinters().size()) GTEST_SKIP() << "no CUPS server or destination";
  const std::u16string cups = names.back();
  HANDLE h = nullptr;
  std::u16string name = cups;
  ASSERT_TRUE(OpenPrinterW(name.data(), &h, nullptr));
  EXPECT_EQ(DeviceCapabilitiesW(cups.c_str(), nullptr, DC_COPIES, nullptr, nullptr), 9999);
  ClosePrinter(h);
}

}  // namespace
