#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "graphics/print/paper_table.h"
#include "graphics/print/printer.h"
#include "graphics/print/tests/print_test_files.h"
#include "include/graphics/qprint.h"
#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/printing.h"
#include "platform/user/messages.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

using platform::ComPtr;

namespace {

// The PDF printers of a test; restored to the default afterwards.
struct PdfPrinters {
  explicit PdfPrinters(std::vector<std::u16string> names) { platform::setPdfPrinters(names); }
  ~PdfPrinters() { platform::setPdfPrinters({u"Print to PDF"}); }
};

ComPtr<IQPrinterSet> makeSet() {
  IQPrinterSet* set = nullptr;
  EXPECT_EQ(QGpCreatePrinterSet(&set), S_OK);
  return ComPtr<IQPrinterSet>::adopt(set);
}

ComPtr<IQPrinter> printerNamed(IQPrinterSet* set, const char16_t* name) {
  IQPrinter* p = nullptr;
  EXPECT_EQ(set->FindByName(name, &p), S_OK);
  return ComPtr<IQPrinter>::adopt(p);
}

std::string folder() { return printtest::folder("/tmp/qprint_tests"); }
using printtest::run;

}  // namespace

TEST(PrinterTest, SettingsInTwips) {
  PdfPrinters pdf({u"Print to PDF"});
  auto set = makeSet();
  auto printer = printerNamed(set.get(), u"Print to PDF");
  ASSERT_TRUE(printer);
  LONG code = 0;
  SIZE size{};
  ASSERT_EQ(printer->GetPaper(&code, &size), S_OK);
  EXPECT_EQ(code, 9);
  EXPECT_EQ(size.cx, 11914);
  EXPECT_EQ(size.cy, 16851);

  struct Case {
    LONG code, width, length;
    HRESULT hr;
    LONG readCode, readWidth, readLength;
  };
  const Case cases[] = {
      {256, 11906, 16838, S_OK, 256, 11903, 16834},  // kept as 2098 x 2967 tenths of a millimetre
      {256, 0, 16838, E_INVALIDARG, 256, 11903, 16834},
      {9, -1, 100, E_INVALIDARG, 256, 11903, 16834},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printer->SetPaper(c.code, c.width, c.length), c.hr);
    ASSERT_EQ(printer->GetPaper(&code, &size), S_OK);
    EXPECT_EQ(code, c.readCode);
    EXPECT_EQ(size.cx, c.readWidth);
    EXPECT_EQ(size.cy, c.readLength);
  }
  // A standard code on a fresh printer object reads from the paper table.
  auto set2 = makeSet();
  auto fresh = printerNamed(set2.get(), u"Print to PDF");
  EXPECT_EQ(fresh->SetPaper(1, 100, 100), S_OK);
  ASSERT_EQ(fresh->GetPaper(&code, &size), S_OK);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(size.cx, 12198);
  EXPECT_EQ(size.cy, 15829);
  EXPECT_EQ(fresh->GetPaper(&code, nullptr), E_INVALIDARG);

  LONG copies = 0;
  EXPECT_EQ(printer->SetCopies(3), S_OK);
  EXPECT_EQ(printer->SetCopies(0), E_INVALIDARG);
  EXPECT_EQ(printer->GetCopies(&copies), S_OK);
  EXPECT_EQ(copies, 3);

  LONG orientation = -1;
  EXPECT_EQ(printer->SetOrientation(0), S_OK);
  EXPECT_EQ(printer->GetOrientation(&orientation), S_OK);
  EXPECT_EQ(orientation, 0);
  EXPECT_EQ(printer->SetOrientation(1), S_OK);
  EXPECT_EQ(printer->GetOrientation(&orientation), S_OK);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(printer->GetOrientation(nullptr), E_INVALIDARG);

  LONG duplex = 0, collate = -1;
  EXPECT_EQ(printer->SetDuplex(4), E_INVALIDARG);
  EXPECT_EQ(printer->SetDuplex(2), S_OK);
  EXPECT_EQ(printer->GetDuplex(&duplex), S_OK);
  EXPECT_EQ(duplex, 2);
  EXPECT_EQ(printer->SetCollate(7), S_OK);
  EXPECT_EQ(printer->GetCollate(&collate), S_OK);
  EXPECT_EQ(collate, 1);

  // No settings dialog exists here: editing fails and changes nothing.
  EXPECT_EQ(printer->EditSettings(nullptr), E_FAIL);
  const PrinterInfo* info = printer->GetInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(std::u16string(info->name), u"Print to PDF");
  EXPECT_FALSE(printer->CanMultipleCopies());
  LONG maxWidth = 0, maxHeight = 0;
  EXPECT_EQ(printer->GetMaxPaperSize(&maxWidth, &maxHeight), S_OK);
  EXPECT_EQ(maxWidth, qprint::tenthMmToTwips(2970));
}

TEST(PrinterTest, CopyCountsBelowOneReadOne) {
  struct Case {
    SHORT stored;
    LONG read;
  };
  const Case cases[] = {{0, 1}, {-4, 1}, {1, 1}, {2, 2}, {0x7FFF, 0x7FFF}};
  for (const Case& c : cases) {
    DEVMODEW settings{};
    settings.dmFields = DM_COPIES;
    settings.dmCopies = c.stored;
    EXPECT_EQ(qprint::copiesOf(settings), c.read) << c.stored;
  }
  // A fresh PDF printer reports the driver's count, and a refused count
  // leaves it as it was.
  PdfPrinters pdf({u"Print to PDF"});
  auto set = makeSet();
  auto printer = printerNamed(set.get(), u"Print to PDF");
  LONG copies = 0;
  ASSERT_EQ(printer->GetCopies(&copies), S_OK);
  EXPECT_EQ(copies, 1);
  for (LONG refused : {0L, -1L}) {
    EXPECT_EQ(printer->SetCopies(refused), E_INVALIDARG);
    ASSERT_EQ(printer->GetCopies(&copies), S_OK);
    EXPECT_EQ(copies, 1);
  }
  EXPECT_EQ(printer->SetCopies(100000), S_OK);  // clamped to what the settings hold
  ASSERT_EQ(printer->GetCopies(&copies), S_OK);
  EXPECT_EQ(copies, 0x7FFF);
  EXPECT_EQ(printer->GetCopies(nullptr), E_INVALIDARG);
}

TEST(PrinterTest, DevicesAndCancelledJobs) {
  PdfPrinters pdf({u"Print to PDF", u"Second PDF"});
  auto set = makeSet();
  auto printer = printerNamed(set.get(), u"Print to PDF");
  auto other = printerNamed(set.get(), u"Second PDF");
  RECT area{};
  EXPECT_EQ(printer->GetPrintableArea(&area), E_ACCESSDENIED);
  EXPECT_EQ(printer->BeginPage(), E_ACCESSDENIED);
  EXPECT_EQ(printer->AttachAbortProc(nullptr), -1);

  PaintDevice* device = nullptr;
  ASSERT_EQ(printer->GetPaintDevice(&device), S_OK);
  ComPtr<PaintDevice> held = ComPtr<PaintDevice>::adopt(device);
  ASSERT_EQ(printer->GetPrintableArea(&area), S_OK);
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 11906);
  EXPECT_EQ(area.bottom, 16838);
  int type = 0;
  float dpi = 0;
  EXPECT_EQ(device->GetDeviceType(&type), S_OK);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(device->GetDpiX(&dpi), S_OK);
  EXPECT_EQ(dpi, 600.0f);

  PaintDevice* otherDevice = nullptr;
  ASSERT_EQ(other->GetPaintDevice(&otherDevice), S_OK);
  EXPECT_EQ(printer->ReleasePaintDevice(otherDevice), E_ACCESSDENIED);
  EXPECT_EQ(other->GetPrintableArea(&area), S_OK);  // nothing was deleted
  EXPECT_EQ(other->ReleasePaintDevice(otherDevice), S_OK);
  otherDevice->Release();

  const std::string dir = folder();
  struct Case {
    LONG ignoreCancel;
    HRESULT finish;
  };
  for (const Case& c : {Case{0, E_FAIL}, Case{1, S_OK}}) {
    const std::u16string out = platform::fromUtf8(dir + "/cancel" + std::to_string(c.ignoreCancel) + ".pdf");
    EXPECT_GT(printer->AttachAbortProc(nullptr), 0);
    ASSERT_EQ(printer->BeginDocument(u"Cancelled", out.c_str()), S_OK);
    ASSERT_EQ(printer->BeginPage(), S_OK);
    printer->SetCancel(1);
    EXPECT_EQ(printer->IsCancelled(), 1);
    printer->SetIgnoreCancel(c.ignoreCancel);
    EXPECT_EQ(printer->FinishPage(), c.finish);
    printer->AbortDocument();
    EXPECT_FALSE(std::filesystem::exists(platform::toUtf8(out)));
  }
  EXPECT_EQ(printer->ReleasePaintDevice(device), S_OK);
  EXPECT_EQ(printer->GetPrintableArea(&area), E_ACCESSDENIED);
}

TEST(PrinterTest, TwoPagesToPdf) {
  PdfPrinters pdf({u"Print to PDF"});
  auto set = makeSet();
  auto printer = printerNamed(set.get(), u"Print to PDF");
  PaintDevice* device = nullptr;
  ASSERT_EQ(printer->GetPaintDevice(&device), S_OK);
  HDC hdc = nullptr;
  device->GetDeviceContext(&hdc);
  ULONG_PTR token = 0;
  GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
  ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);

  const std::string dir = folder();
  const std::string path = dir + "/two pages.pdf";
  const std::u16string output = platform::fromUtf8(path);
  ASSERT_GT(printer->AttachAbortProc(nullptr), 0);
  ASSERT_EQ(printer->BeginDocument(u"Two pages", output.c_str()), S_OK);
  GpFontFamily* family = nullptr;
  ASSERT_EQ(GdipCreateFontFamilyFromName(u"Noto Sans CJK SC", nullptr, &family), Ok);
  GpFont* font = nullptr;
  GdipCreateFont(family, 24, 0, UnitPoint, &font);
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0xFF000000, &brush);
  for (const char16_t* text : {u"第1页", u"Page 2"}) {
    ASSERT_EQ(printer->BeginPage(), S_OK);
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(hdc, &graphics), Ok);
    GpRectF rect{100, 100, 2000, 400};
    EXPECT_EQ(GdipDrawString(graphics, text, -1, font, &rect, nullptr, brush), Ok);
    GdipDeleteGraphics(graphics);
    ASSERT_EQ(printer->FinishPage(), S_OK);
  }
  ASSERT_EQ(printer->EndDocument(), S_OK);
  GdipDeleteBrush(brush);
  GdipDeleteFont(font);
  GdipDeleteFontFamily(family);
  EXPECT_EQ(printer->ReleasePaintDevice(device), S_OK);
  device->Release();
  GdiplusShutdown(token);

  const std::string info = run("pdfinfo '" + path + "'");
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 2) << info;
  const std::string text = run("pdftotext '" + path + "' -");
  EXPECT_NE(text.find("第1页"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
}

namespace {

IQPrinter* g_releasedByHandler = nullptr;

LRESULT CALLBACK releasingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 1 && g_releasedByHandler != nullptr) {
    std::exchange(g_releasedByHandler, nullptr)->Release();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

TEST(PrinterTest, HandlerReleasingThePrinterDuringFinishPage) {
  PdfPrinters pdf({u"Print to PDF", u"Going"});
  auto set = makeSet();
  IQPrinter* going = nullptr;
  ASSERT_EQ(set->FindByName(u"Going", &going), S_OK);
  PaintDevice* device = nullptr;
  ASSERT_EQ(going->GetPaintDevice(&device), S_OK);
  platform::setPdfPrinters({u"Print to PDF"});
  set->Refresh();  // the set lets go of it: the test holds the last reference
  IQPrinter* check = nullptr;
  EXPECT_EQ(set->FindByName(u"Going", &check), E_FAIL);

  WNDCLASSW wc{};
  wc.lpfnWndProc = releasingProc;
  wc.lpszClassName = u"QPrintReleaseTest";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, u"QPrintReleaseTest", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);

  const std::u16string out = platform::fromUtf8(folder() + "/going.pdf");
  going->AttachAbortProc(window);
  ASSERT_EQ(going->BeginDocument(u"Going", out.c_str()), S_OK);
  ASSERT_EQ(going->BeginPage(), S_OK);
  const LONG live = qprint::liveObjects();
  g_releasedByHandler = going;
  PostMessageW(window, WM_USER + 1, 0, 0);
  EXPECT_EQ(going->FinishPage(), S_OK);  // survives its own handler's release
  EXPECT_EQ(g_releasedByHandler, nullptr);
  EXPECT_EQ(qprint::liveObjects(), live - 1);  // and goes once the page is done
  device->Release();
  DestroyWindow(window);
}

TEST(PrinterSetTest, PlaceholderAnswersWithoutSettings) {
  auto set = makeSet();
  IQPrinter* raw = nullptr;
  ASSERT_EQ(set->GetPlaceholder(&raw), S_OK);
  auto placeholder = ComPtr<IQPrinter>::adopt(raw);
  EXPECT_EQ(std::u16string(placeholder->GetName()), u"Velmarin Dummy Printer");
  LONG code = 0;
  SIZE size{};
  ASSERT_EQ(placeholder->GetPaper(&code, &size), S_OK);
  EXPECT_EQ(code, 9);
  EXPECT_EQ(size.cx, 11915);
  EXPECT_EQ(size.cy, 16851);
  RECT area{};
  ASSERT_EQ(placeholder->GetPrintableArea(&area), S_OK);
  EXPECT_EQ(area.left, 283);
  EXPECT_EQ(area.top, 283);
  EXPECT_EQ(area.right, 11349);
  EXPECT_EQ(area.bottom, 16285);
  PaintDevice* device = reinterpret_cast<PaintDevice*>(0x1);
  EXPECT_EQ(placeholder->GetPaintDevice(&device), E_ACCESSDENIED);
  EXPECT_EQ(device, reinterpret_cast<PaintDevice*>(0x1));
  LONG value = 77;
  EXPECT_EQ(placeholder->GetCopies(&value), E_ACCESSDENIED);
  EXPECT_EQ(placeholder->GetOrientation(&value), E_ACCESSDENIED);
  EXPECT_EQ(placeholder->GetDuplex(&value), E_ACCESSDENIED);
  EXPECT_EQ(value, 77);
  EXPECT_EQ(placeholder->GetPaper(nullptr, &size), E_INVALIDARG);
  EXPECT_EQ(set->GetPlaceholder(nullptr), E_INVALIDARG);
}

TEST(PrinterSetTest, ListFindRefreshAndDefault) {
  PdfPrinters pdf({u"Print to PDF", u"PDF B", u"PDF C"});
  auto set = makeSet();
  EXPECT_GE(set->GetCount(), 3);
  IQPrinter* p = nullptr;
  EXPECT_EQ(set->FindByName(u"print to pdf", &p), E_FAIL);
  EXPECT_EQ(set->GetItem(-1, &p), E_INVALIDARG);
  EXPECT_EQ(set->GetItem(set->GetCount(), &p), E_INVALIDARG);
  auto a = printerNamed(set.get(), u"Print to PDF");
  auto c = printerNamed(set.get(), u"PDF C");
  a->SetCopies(2);

  platform::setPdfPrinters({u"Print to PDF", u"PDF C"});
  EXPECT_EQ(set->Refresh(), S_OK);
  EXPECT_EQ(set->FindByName(u"PDF B", &p), E_FAIL);
  EXPECT_EQ(printerNamed(set.get(), u"Print to PDF").get(), a.get());
  EXPECT_EQ(printerNamed(set.get(), u"PDF C").get(), c.get());
  LONG copies = 0;
  EXPECT_EQ(a->GetCopies(&copies), S_OK);
  EXPECT_EQ(copies, 2);  // kept across the refresh

  const LONG count = set->GetCount();
  platform::setPdfPrinters({});
  DWORD needed = 0, returned = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &returned);
  if (needed == 0) {  // no CUPS destination either: the spooler names none
    EXPECT_EQ(set->Refresh(), S_OK);
    EXPECT_EQ(set->GetCount(), count);
    EXPECT_EQ(printerNamed(set.get(), u"PDF C").get(), c.get());
  }
  platform::setPdfPrinters({u"Print to PDF", u"PDF C"});

  IQPrinter* def = nullptr;
  EXPECT_EQ(set->GetDefault(nullptr), E_INVALIDARG);
  ASSERT_EQ(set->GetDefault(&def), S_OK);
  ASSERT_NE(def, nullptr);
  WCHAR name[260];
  DWORD size = 260;
  ASSERT_TRUE(platform::defaultPrinterW(name, &size));
  EXPECT_EQ(std::u16string(def->GetName()), std::u16string(name));
  def->Release();
}

TEST(PrinterSetTest, ObjectsAreCounted) {
  const LONG before = qprint::liveObjects();
  {
    auto set = makeSet();
    EXPECT_GT(qprint::liveObjects(), before);
  }
  EXPECT_EQ(qprint::liveObjects(), before);
  EXPECT_EQ(QGpCreatePrinterSet(nullptr), E_INVALIDARG);
}
