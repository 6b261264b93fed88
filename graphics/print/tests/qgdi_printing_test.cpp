// The printing module as the graphics device layer reaches it: loaded by
// base name through QGpGetPrinterSet, shared while the layer runs and loaded
// again after QGpShutdown, and a print job drawn through a graphics made
// from a printer's paint device.
//
// This executable links only libqgdi.so (not the module's objects), so the
// printer objects below all come from the loaded libqprint.so.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "graphics/qgdi.h"
#include "graphics/print/tests/print_test_files.h"
#include "include/graphics/qprint.h"
#include "platform/base/codepage.h"
#include "platform/gdi/gdiplus.h"

namespace {

// Objects the dynamic linker has mapped so far; a new load raises it.
unsigned long long loadsSoFar() {
  unsigned long long adds = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        *static_cast<unsigned long long*>(out) = info->dlpi_adds;
        return 1;
      },
      &adds);
  return adds;
}

bool printingModuleMapped() {
  const std::string path = std::string(OFFICE_BIN_DIR) + "/libqprint.so";
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

// The references an object holds, read without changing them.
ULONG referencesOf(IUnknown* object) {
  const ULONG n = object->AddRef();
  object->Release();
  return n - 1;
}

IUnknown* unknownOf(IQPrinterSet* set) { return reinterpret_cast<IUnknown*>(set); }

class Layer {
 public:
  Layer() { EXPECT_EQ(QGpStartup(0, &m_token), Ok); }
  ~Layer() { QGpShutdown(m_token); }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

 private:
  ULONG_PTR m_token = 0;
};

std::string folder() { return printtest::folder("/tmp/qprint_qgdi_tests"); }
using printtest::run;

// Draws one page through a graphics on the printer's paint device: a rule
// filled through the layer's brush, and the text drawn by the layer's text
// drawing.
void drawPage(PaintDevice* device, const char16_t* text) {
  QGpGraphics* graphics = nullptr;
  ASSERT_EQ(QGpCreateFromDevice(device, &graphics), Ok);
  PaintDevice* held = nullptr;
  ASSERT_EQ(QGpGetDevice(graphics, &held), Ok);
  int type = QGP_DEVICE_OTHER;
  EXPECT_EQ(held->GetDeviceType(&type), S_OK);
  EXPECT_EQ(type, QGP_DEVICE_PRINTER);
  EXPECT_EQ(QGpReleaseDevice(graphics, held), Ok);

  QGpBrush* brush = nullptr;
  ASSERT_EQ(QGpCreateSolidFill(0xFF000000, &brush), Ok);
  EXPECT_EQ(QGpFillRectangle(graphics, brush, 100, 80, 1500, 10), Ok);
  QGpDeleteBrush(brush);

  QGpFont* font = nullptr;
  ASSERT_EQ(QGpCreateFontFromFamilyName(u"Noto Sans CJK SC", 24, 0, UnitPoint, nullptr, &font), Ok);
  ASSERT_EQ(QGpCreateSolidFill(0xFF000000, &brush), Ok);
  const GpRectF layout{100, 150, 3000, 600};
  EXPECT_EQ(QGpDrawString(graphics, text, -1, font, &layout, nullptr, brush), Ok);
  QGpDeleteBrush(brush);
  QGpDeleteFont(font);
  EXPECT_EQ(QGpDeleteGraphics(graphics), Ok);
}

}  // namespace

TEST(QgdiPrinterSetTest, OneSharedSetLoadedAgainAfterShutdown) {
  unsigned long long loadsAfterFirst = 0;
  {
    Layer layer;
    IQPrinterSet* first = nullptr;
    IQPrinterSet* second = nullptr;
    ASSERT_EQ(QGpGetPrinterSet(&first), Ok);
    EXPECT_TRUE(printingModuleMapped());
    EXPECT_EQ(referencesOf(unknownOf(first)), 2u);  // the layer's and ours
    loadsAfterFirst = loadsSoFar();
    ASSERT_EQ(QGpGetPrinterSet(&second), Ok);
    EXPECT_EQ(second, first);
    EXPECT_EQ(referencesOf(unknownOf(first)), 3u);
    EXPECT_EQ(loadsSoFar(), loadsAfterFirst);  // the second call loads nothing
    EXPECT_GE(first->GetCount(), 1);
    unknownOf(second)->Release();
    unknownOf(first)->Release();
    EXPECT_EQ(referencesOf(unknownOf(first)), 1u);  // the layer keeps its own
  }
  // After the shutdown the next call loads the module again and builds a
  // fresh set with the layer's reference and the caller's.
  Layer layer;
  IQPrinterSet* again = nullptr;
  ASSERT_EQ(QGpGetPrinterSet(&again), Ok);
  EXPECT_GT(loadsSoFar(), loadsAfterFirst);
  EXPECT_TRUE(printingModuleMapped());
  EXPECT_EQ(referencesOf(unknownOf(again)), 2u);
  IQPrinter* printer = nullptr;
  EXPECT_EQ(again->FindByName(u"Print to PDF", &printer), S_OK);
  if (printer != nullptr) printer->Release();
  unknownOf(again)->Release();
}

TEST(QgdiPrintingTest, TwoPagesThroughTheLayerAndAnAbortedJob) {
  Layer layer;
  IQPrinterSet* set = nullptr;
  ASSERT_EQ(QGpGetPrinterSet(&set), Ok);
  IQPrinter* printer = nullptr;
  ASSERT_EQ(set->FindByName(u"Print to PDF", &printer), S_OK);
  PaintDevice* device = nullptr;
  ASSERT_EQ(printer->GetPaintDevice(&device), S_OK);

  const std::string dir = folder();
  const std::string path = dir + "/two pages.pdf";
  const std::u16string output = platform::fromUtf8(path);
  ASSERT_GT(printer->AttachAbortProc(nullptr), 0);
  ASSERT_EQ(printer->BeginDocument(u"Two pages", output.c_str()), S_OK);
  for (const char16_t* text : {u"第1页", u"Page 2"}) {
    ASSERT_EQ(printer->BeginPage(), S_OK);
    drawPage(device, text);
    ASSERT_EQ(printer->FinishPage(), S_OK);
  }
  ASSERT_EQ(printer->EndDocument(), S_OK);

  const std::string aborted = dir + "/aborted.pdf";
  const std::u16string abortedOutput = platform::fromUtf8(aborted);
  ASSERT_GT(printer->AttachAbortProc(nullptr), 0);
  ASSERT_EQ(printer->BeginDocument(u"Aborted", abortedOutput.c_str()), S_OK);
  ASSERT_EQ(printer->BeginPage(), S_OK);
  drawPage(device, u"Never printed");
  EXPECT_EQ(printer->AbortDocument(), S_OK);
  EXPECT_FALSE(std::filesystem::exists(aborted));

  EXPECT_EQ(printer->ReleasePaintDevice(device), S_OK);
  device->Release();
  printer->Release();
  unknownOf(set)->Release();

  const std::string info = run("pdfinfo '" + path + "'");
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 2) << info;
  const std::string text = run("pdftotext '" + path + "' -");
  EXPECT_NE(text.find("第1页"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
  EXPECT_EQ(text.find("Never printed"), std::string::npos) << text;
}
