#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/gdi/gdiplus.h"

namespace {

// A Windows metafile written record by record: map mode 8, window
// 100×100, a red brush, and a rectangle from (10, 10) to (50, 50).
class WmfBuilder {
 public:
  void record(uint16_t fn, std::initializer_list<int> words) {
    put32(static_cast<uint32_t>(3 + words.size()));
    put16(fn);
    for (int w : words) put16(static_cast<uint16_t>(w));
  }
  void record(uint16_t fn, const std::vector<uint16_t>& words) {
    put32(static_cast<uint32_t>(3 + words.size()));
    put16(fn);
    for (uint16_t w : words) put16(w);
  }
  std::vector<BYTE> finish(uint16_t objects) {
    record(0x0000, {});
    std::vector<BYTE> out;
    auto p16 = [&](uint16_t v) { out.push_back(static_cast<BYTE>(v)), out.push_back(static_cast<BYTE>(v >> 8)); };
    auto p32 = [&](uint32_t v) { p16(static_cast<uint16_t>(v)), p16(static_cast<uint16_t>(v >> 16)); };
    p16(1), p16(9), p16(0x0300), p32(static_cast<uint32_t>(9 + m_body.size() / 2)), p16(objects), p32(8), p16(0);
    out.insert(out.end(), m_body.begin(), m_body.end());
    return out;
  }

 private:
  void put16(uint16_t v) { m_body.push_back(static_cast<BYTE>(v)), m_body.push_back(static_cast<BYTE>(v >> 8)); }
  void put32(uint32_t v) { put16(static_cast<uint16_t>(v)), put16(static_cast<uint16_t>(v >> 16)); }
  std::vector<BYTE> m_body;
};

std::vector<BYTE> redSquareWmf() {
  WmfBuilder b;
  b.record(0x0103, {8});                       // map mode anisotropic
  b.record(0x020B, {0, 0});                    // window origin
  b.record(0x020C, {100, 100});                // window extent (y, x)
  b.record(0x02FC, {0, 0x00FF, 0x0000, 0});    // brush: solid, red
  b.record(0x012D, {0});                       // select it
  b.record(0x041B, {50, 50, 10, 10});          // rectangle: bottom, right, top, left
  b.record(0x01F0, {0});                       // delete object 0
  return b.finish(1);
}

std::vector<BYTE> placeable(const std::vector<BYTE>& wmf) {
  std::vector<BYTE> out = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 0xA0, 0x05, 0, 0, 0, 0};
  uint16_t sum = 0;
  for (size_t i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(out[i] | (out[i + 1] << 8));
  out.push_back(static_cast<BYTE>(sum)), out.push_back(static_cast<BYTE>(sum >> 8));
  out.insert(out.end(), wmf.begin(), wmf.end());
  return out;
}

// A minimal stream over bytes in memory, for the player's input.
class MemoryStream final : public IStream {
 public:
  explicit MemoryStream(std::vector<BYTE> b) : m_bytes(std::move(b)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    *ppv = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* got) override {
    const size_t n = std::min<size_t>(cb, m_bytes.size() - m_pos);
    std::copy_n(m_bytes.begin() + static_cast<long>(m_pos), n, static_cast<BYTE*>(pv));
    m_pos += n;
    if (got) *got = static_cast<ULONG>(n);
    return n == cb ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER d, DWORD, ULARGE_INTEGER* p) override {
    m_pos = static_cast<size_t>(d.QuadPart);
    if (p) p->QuadPart = m_pos;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* s, DWORD) override {
    *s = STATSTG{};
    s->cbSize.QuadPart = m_bytes.size();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

 private:
  std::vector<BYTE> m_bytes;
  size_t m_pos = 0;
};

// Plays the bytes as the graphics layer does: an optional placeable header
// skipped, the rest through SetMetaFileBitsEx onto a 100×100 device with a
// 100×100 viewport.
struct Played {
  COLORREF inside = 0, outside = 0;
  bool made = false;
};

Played play(const std::vector<BYTE>& bytes) {
  Played r;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 100, 100);
  SelectObject(dc, bmp);
  RECT all{0, 0, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  size_t skip = bytes.size() >= 4 && bytes[0] == 0xD7 && bytes[1] == 0xCD && bytes[2] == 0xC6 && bytes[3] == 0x9A ? 22 : 0;
  HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(bytes.size() - skip), bytes.data() + skip);
  r.made = mf != nullptr;
  if (mf) {
    SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExtEx(dc, 100, 100, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    PlayMetaFile(dc, mf);
    RestoreDC(dc, -1);
    DeleteMetaFile(mf);
  }
  r.inside = GetPixel(dc, 30, 30);
  r.outside = GetPixel(dc, 5, 5);
  DeleteDC(dc);
  DeleteObject(bmp);
  ReleaseDC(nullptr, screen);
  return r;
}

TEST(Metafile, RectangleRecordPaintsItsArea) {
  for (const auto& bytes : {redSquareWmf(), placeable(redSquareWmf())}) {
    const Played p = play(bytes);
    ASSERT_TRUE(p.made);
    EXPECT_EQ(p.inside, RGB(255, 0, 0));
    EXPECT_EQ(p.outside, RGB(255, 255, 255));
  }
}

TEST(Metafile, JunkAndDamageAreRefused) {
  const std::vector<BYTE> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(junk.size()), junk.data()), nullptr);
  EXPECT_EQ(SetMetaFileBitsEx(0, nullptr), nullptr);
  const std::vector<BYTE> good = redSquareWmf();
  for (size_t cut = 0; cut < good.size(); ++cut) EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(cut), good.data()), nullptr) << cut;
  // A record whose size runs past the end is refused before playing.
  std::vector<BYTE> bad = good;
  bad[18] = 0xFF, bad[19] = 0x7F;
  EXPECT_EQ(SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data()), nullptr);
  // Object indexes beyond the table are ignored without harm.
  WmfBuilder b;
  b.record(0x012D, {500});
  b.record(0x01F0, {7});
  b.record(0x041B, {50, 50, 10, 10});
  const std::vector<BYTE> wild = b.finish(1);
  EXPECT_TRUE(play(wild).made);
  // Every flipped byte plays or is refused, never crashes.
  for (size_t i = 0; i < good.size(); ++i) {
    std::vector<BYTE> f = good;
    f[i] ^= 0xA5;
    play(f);
  }
}

TEST(Metafile, ImagesFromStreamsDrawOnGraphics) {
  MemoryStream stream(placeable(redSquareWmf()));
  GpImage* img = nullptr;
  ASSERT_EQ(GdipLoadImageFromStream(&stream, &img), Ok);
  GpImageType type;
  GdipGetImageType(img, &type);
  EXPECT_EQ(type, ImageTypeMetafile);
  MetafileHeader header{};
  ASSERT_EQ(GdipGetMetafileHeaderFromMetafile(img, &header), Ok);
  EXPECT_EQ(header.Type, MetafileTypeWmfPlaceable);
  GpBitmap* target = nullptr;
  GdipCreateBitmapFromScan0(100, 100, 0, PixelFormat32bppARGB, nullptr, &target);
  GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(target, &g);
  GdipGraphicsClear(g, 0xFFFFFFFF);
  ASSERT_EQ(GdipDrawImageRectI(g, img, 0, 0, 100, 100), Ok);
  ARGB in = 0, out = 0;
  GdipBitmapGetPixel(target, 30, 30, &in);
  GdipBitmapGetPixel(target, 5, 5, &out);
  EXPECT_EQ(in, 0xFFFF0000u);
  EXPECT_EQ(out, 0xFFFFFFFFu);
  GdipDeleteGraphics(g);
  GdipDisposeImage(target);
  GdipDisposeImage(img);
}

struct Enumeration {
  std::vector<INT> types;
};

BOOL collect(INT type, UINT, UINT, const BYTE*, void* data) {
  static_cast<Enumeration*>(data)->types.push_back(type);
  return TRUE;
}

TEST(Metafile, EnumerationVisitsEveryRecord) {
  MemoryStream stream(redSquareWmf());
  GpImage* img = nullptr;
  ASSERT_EQ(GdipLoadImageFromStream(&stream, &img), Ok);
  GpBitmap* target = nullptr;
  GdipCreateBitmapFromScan0(10, 10, 0, PixelFormat32bppARGB, nullptr, &target);
  GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(target, &g);
  Enumeration e;
  GpRectF dest{0, 0, 10, 10};
  ASSERT_EQ(GdipEnumerateMetafileSrcRectDestRect(g, img, &dest, nullptr, UnitPixel, collect, &e, nullptr), Ok);
  ASSERT_EQ(e.types.size(), 8u);
  EXPECT_EQ(e.types.front(), 0x10103);
  EXPECT_EQ(e.types[5], 0x1041B);
  GdipDeleteGraphics(g);
  GdipDisposeImage(target);
  GdipDisposeImage(img);
}

}  // namespace

namespace {

struct Counts {
  int reddish = 0, bluish = 0, outside = 0;
};

// Draws a fixture into the middle of a white canvas with a margin and counts
// red and blue pixels, and inked pixels in the margin.
Counts drawFixture(const char* name) {
  Counts c;
  const std::string path = std::string(OFFICE_SOURCE_DIR) + "/testdata/gdi/" + name;
  GpImage* img = nullptr;
  EXPECT_EQ(GdipLoadImageFromFile(platform::toWide(path, 65001).c_str(), &img), Ok) << name;
  if (!img) return c;
  GpBitmap* target = nullptr;
  GdipCreateBitmapFromScan0(240, 140, 0, PixelFormat32bppARGB, nullptr, &target);
  GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(target, &g);
  GdipGraphicsClear(g, 0xFFFFFFFF);
  EXPECT_EQ(GdipDrawImageRectI(g, img, 20, 20, 200, 100), Ok) << name;
  for (int y = 0; y < 140; ++y)
    for (int x = 0; x < 240; ++x) {
      ARGB p = 0;
      GdipBitmapGetPixel(target, x, y, &p);
      const int r = (p >> 16) & 0xFF, gr = (p >> 8) & 0xFF, b = p & 0xFF;
      const bool inked = p != 0xFFFFFFFFu;
      if (x < 18 || x > 221 || y < 18 || y > 121) c.outside += inked;
      if (r > 150 && gr < 90 && b < 90) ++c.reddish;
      if (b > 150 && r < 90 && gr < 120) ++c.bluish;
    }
  GdipDeleteGraphics(g);
  GdipDisposeImage(target);
  GdipDisposeImage(img);
  return c;
}

TEST(Metafile, ExportedByAnotherProgramInkInsideTheirBounds) {
  for (const char* name : {"shapes.wmf", "shapes.emf"}) {
    const Counts c = drawFixture(name);
    EXPECT_GT(c.reddish, 1000) << name;
    EXPECT_GT(c.bluish, 1000) << name;
    EXPECT_EQ(c.outside, 0) << name;
  }
}

}  // namespace

namespace {

TEST(Metafile, StretchedBitmapRecordsLandInTheirRectangle) {
  // A 2×2 24-bit bitmap: bottom row blue, top row green.
  std::vector<BYTE> dib(40, 0);
  dib[0] = 40, dib[4] = 2, dib[8] = 2, dib[12] = 1, dib[14] = 24, dib[20] = 16;
  const BYTE rows[16] = {0xFF, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
  dib.insert(dib.end(), rows, rows + 16);
  std::vector<uint16_t> words = {0x0020, 0x00CC, 0, 2, 2, 0, 0, 20, 20, 40, 40};
  for (size_t i = 0; i < dib.size(); i += 2) words.push_back(static_cast<uint16_t>(dib[i] | (dib[i + 1] << 8)));
  WmfBuilder b;
  b.record(0x0103, {8});
  b.record(0x020C, {100, 100});
  b.record(0x0F43, words);
  const std::vector<BYTE> wmf = b.finish(0);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 100, 100);
  SelectObject(dc, bmp);
  RECT all{0, 0, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(wmf.size()), wmf.data());
  ASSERT_NE(mf, nullptr);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportExtEx(dc, 100, 100, nullptr);
  ASSERT_TRUE(PlayMetaFile(dc, mf));
  SetMapMode(dc, MM_TEXT);
  EXPECT_EQ(GetPixel(dc, 45, 44), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 45, 55), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 35, 45), RGB(255, 255, 255));
  DeleteMetaFile(mf);
  DeleteDC(dc);
  DeleteObject(bmp);
  ReleaseDC(nullptr, screen);
}

}  // namespace

namespace {

std::vector<BYTE> fixture(const char* name) {
  std::ifstream f(std::string(OFFICE_SOURCE_DIR) + "/testdata/gdi/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(Metafile, DamagedCopiesOfExportedFilesNeverCrash) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 64, 64);
  SelectObject(dc, bmp);
  RECT r{0, 0, 64, 64};
  const std::vector<BYTE> emf = fixture("shapes.emf");
  const std::vector<BYTE> wmf = fixture("shapes.wmf");
  ASSERT_FALSE(emf.empty());
  ASSERT_FALSE(wmf.empty());
  for (size_t at = 0; at < emf.size(); at += 7) {
    std::vector<BYTE> bad = emf;
    bad[at] ^= 0xFF;
    if (HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(bad.size()), bad.data())) {
      PlayEnhMetaFile(dc, h, &r);
      DeleteEnhMetaFile(h);
    }
  }
  for (size_t cut = 0; cut < emf.size(); cut += 97) EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(cut), emf.data()), nullptr);
  const std::vector<BYTE> raw(wmf.begin() + 22, wmf.end());
  for (size_t at = 0; at < raw.size(); at += 7) {
    std::vector<BYTE> bad = raw;
    bad[at] ^= 0xFF;
    if (HMETAFILE h = SetMetaFileBitsEx(static_cast<UINT>(bad.size()), bad.data())) {
      PlayMetaFile(dc, h);
      DeleteMetaFile(h);
    }
  }
  DeleteDC(dc);
  DeleteObject(bmp);
  ReleaseDC(nullptr, screen);
}

}  // namespace

namespace {

struct Replay {
  GpImage* metafile;
  int played = 0;
};

BOOL replay(INT type, UINT flags, UINT size, const BYTE* data, void* user) {
  auto* r = static_cast<Replay*>(user);
  if (GdipPlayMetafileRecord(r->metafile, type, flags, size, data) == Ok) ++r->played;
  return TRUE;
}

TEST(Metafile, RecordsPlayedFromAnEnumerationShareTheirObjects) {
  struct Case {
    std::vector<BYTE> bytes;
    INT x, y;
    ARGB colour;
  } cases[] = {{placeable(redSquareWmf()), 30, 30, 0xFFFF0000}, {fixture("shapes.emf"), 40, 30, 0xFFD02020}};
  for (const auto& c : cases) {
    MemoryStream stream(c.bytes);
    GpImage* img = nullptr;
    ASSERT_EQ(GdipLoadImageFromStream(&stream, &img), Ok);
    GpBitmap* target = nullptr;
    GdipCreateBitmapFromScan0(200, 100, 0, PixelFormat32bppARGB, nullptr, &target);
    GpGraphics* g = nullptr;
    GdipGetImageGraphicsContext(target, &g);
    GdipGraphicsClear(g, 0xFFFFFFFF);
    Replay r{img};
    GpRectF dest{0, 0, c.bytes.size() > 2000 ? 200.0f : 100.0f, 100};
    ASSERT_EQ(GdipEnumerateMetafileSrcRectDestRect(g, img, &dest, nullptr, UnitPixel, replay, &r, nullptr), Ok);
    EXPECT_GT(r.played, 3);
    ARGB p = 0;
    GdipBitmapGetPixel(target, c.x, c.y, &p);
    EXPECT_EQ(p, c.colour);
    EXPECT_EQ(GdipPlayMetafileRecord(img, 0x1041B, 0, 0, nullptr), WrongState);
    GdipDeleteGraphics(g);
    GdipDisposeImage(target);
    GdipDisposeImage(img);
  }
}

}  // namespace

namespace {

TEST(Metafile, PlainWmfBoundsComeFromItsWindow) {
  MemoryStream stream(redSquareWmf());
  GpImage* img = nullptr;
  ASSERT_EQ(GdipLoadImageFromStream(&stream, &img), Ok);
  REAL w = 0, h = 0;
  ASSERT_EQ(GdipGetImageDimension(img, &w, &h), Ok);
  EXPECT_EQ(w, 100.0f);
  EXPECT_EQ(h, 100.0f);
  MetafileHeader header{};
  GdipGetMetafileHeaderFromMetafile(img, &header);
  EXPECT_EQ(header.Type, MetafileTypeWmf);
  GdipDisposeImage(img);
}

}  // namespace
