#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/error.h"
#include "platform/storage/global_memory.h"
#include "platform/user/clipboard.h"
#include "platform/user/data_object.h"
#include "platform/user/tests/test_window.h"

using namespace testing_user;

namespace {

std::vector<BYTE> wideBytes(std::u16string_view text) {
  std::vector<BYTE> out((text.size() + 1) * 2, 0);
  std::memcpy(out.data(), text.data(), text.size() * 2);
  return out;
}

HGLOBAL blockOf(const std::vector<BYTE>& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

std::vector<BYTE> bytesOfBlock(HGLOBAL h) {
  auto* p = static_cast<const BYTE*>(GlobalLock(h));
  std::vector<BYTE> out(p, p + GlobalSize(h));
  GlobalUnlock(h);
  return out;
}

TEST(ClipboardHandles, SetClipboardDataIsReadBackByteEqual) {
  Recorder rec;
  HWND owner = makeWindow(&rec);
  long blocks = platform::liveGlobalBlocks();
  auto text = wideBytes(u"第二 text, αβγ");
  HGLOBAL h = blockOf(text);
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
  ASSERT_TRUE(CloseClipboard());

  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE back = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(bytesOfBlock(back), text);
  HANDLE narrow = GetClipboardData(CF_TEXT);  // converted, in a block of its own
  ASSERT_NE(narrow, nullptr);
  EXPECT_NE(narrow, back);
  EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A handle that is no live block is refused.
  HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 4);
  GlobalFree(freed);
  EXPECT_EQ(SetClipboardData(CF_DIB, freed), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  ASSERT_TRUE(EmptyClipboard());  // frees the clipboard's blocks
  CloseClipboard();
  EXPECT_EQ(platform::liveGlobalBlocks(), blocks);
  DestroyWindow(owner);
}

TEST(DataObject, GivesEachFormatAsGlobalMemoryOrStream) {
  UINT custom = RegisterClipboardFormatW(u"Velmarin XML");
  std::vector<BYTE> xml = {'<', 'a', '/', '>'};
  IDataObject* data = nullptr;
  ASSERT_EQ(platform::createDataObject({{CF_UNICODETEXT, wideBytes(u"hi")}, {custom, xml}}, &data), S_OK);
  struct Case {
    UINT format;
    DWORD tymed;
    HRESULT expected;
    DWORD gotTymed;
  } cases[] = {{custom, TYMED_HGLOBAL, S_OK, TYMED_HGLOBAL},
               {custom, TYMED_ISTREAM, S_OK, TYMED_ISTREAM},
               {custom, TYMED_ISTREAM | TYMED_HGLOBAL, S_OK, TYMED_HGLOBAL},
               {custom, TYMED_GDI, DV_E_TYMED, TYMED_NULL},
               {CF_DIB, TYMED_HGLOBAL, DV_E_FORMATETC, TYMED_NULL}};
  for (const Case& c : cases) {
    FORMATETC f{static_cast<CLIPFORMAT>(c.format), nullptr, DVASPECT_CONTENT, -1, c.tymed};
    STGMEDIUM medium{};
    EXPECT_EQ(data->QueryGetData(&f), c.expected);
    ASSERT_EQ(data->GetData(&f, &medium), c.expected);
    EXPECT_EQ(medium.tymed, c.gotTymed);
    if (c.expected != S_OK) continue;
    std::vector<BYTE> got;
    if (medium.tymed == TYMED_HGLOBAL) {
      got = bytesOfBlock(medium.hGlobal);
    } else {
      got.resize(16);
      ULONG n = 0;
      medium.pstm->Read(got.data(), 16, &n);
      got.resize(n);
    }
    EXPECT_EQ(got, xml);
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.tymed, TYMED_NULL);
  }
  // The enumerator lists both formats.
  IEnumFORMATETC* list = nullptr;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &list), S_OK);
  FORMATETC got[4];
  ULONG n = 0;
  EXPECT_EQ(list->Next(4, got, &n), S_FALSE);
  EXPECT_EQ(n, 2u);
  list->Release();
  // SetData takes a stream's bytes and owns the medium when asked.
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  stream->Write("abc", 3, nullptr);
  STGMEDIUM medium{};
  medium.tymed = TYMED_ISTREAM;
  medium.pstm = stream;
  FORMATETC f{static_cast<CLIPFORMAT>(CF_TEXT), nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
  EXPECT_EQ(data->SetData(&f, &medium, TRUE), S_OK);
  EXPECT_EQ(platform::dataObjectBytes(data, CF_TEXT), (std::vector<BYTE>{'a', 'b', 'c'}));
  EXPECT_EQ(data->Release(), 0u);
}

TEST(OleClipboard, OfferIsRenderedOnDemandAndFlushedIntoGlobalMemory) {
  UINT custom = RegisterClipboardFormatW(u"Velmarin XML");
  std::vector<BYTE> xml = {'<', 'b', '/', '>', 0};
  IDataObject* data = nullptr;
  IDataObject* other = nullptr;
  ASSERT_EQ(platform::createDataObject({{CF_UNICODETEXT, wideBytes(u"ole 剪贴板")}, {custom, xml}}, &data), S_OK);
  ASSERT_EQ(platform::createDataObject({}, &other), S_OK);

  ASSERT_EQ(OleSetClipboard(data), S_OK);
  EXPECT_EQ(OleIsCurrentClipboard(data), S_OK);
  EXPECT_EQ(OleIsCurrentClipboard(other), S_FALSE);
  EXPECT_EQ(OleIsCurrentClipboard(nullptr), S_FALSE);
  EXPECT_TRUE(IsClipboardFormatAvailable(custom));
  EXPECT_EQ(platform::clipboardBytes(custom), xml);

  // OleGetClipboard enumerates what is offered and gives the data.
  IDataObject* fromClipboard = nullptr;
  ASSERT_EQ(OleGetClipboard(&fromClipboard), S_OK);
  IEnumFORMATETC* list = nullptr;
  ASSERT_EQ(fromClipboard->EnumFormatEtc(DATADIR_GET, &list), S_OK);
  std::vector<UINT> listed;
  FORMATETC f{};
  while (list->Next(1, &f, nullptr) == S_OK) listed.push_back(f.cfFormat);
  list->Release();
  EXPECT_EQ(listed, (std::vector<UINT>{CF_UNICODETEXT, custom, CF_TEXT}));
  EXPECT_EQ(platform::dataObjectBytes(fromClipboard, CF_UNICODETEXT), wideBytes(u"ole 剪贴板"));

  // Flushing renders everything; the clipboard then lets the object go.
  ASSERT_EQ(OleFlushClipboard(), S_OK);
  EXPECT_EQ(OleIsCurrentClipboard(data), S_FALSE);
  EXPECT_EQ(data->Release(), 0u);  // the clipboard's reference went with the flush
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE h = GetClipboardData(custom);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(bytesOfBlock(h), xml);
  CloseClipboard();
  EXPECT_EQ(platform::dataObjectBytes(fromClipboard, custom), xml);
  fromClipboard->Release();

  // Another owner emptying the clipboard takes the offer off and releases it.
  ASSERT_EQ(OleSetClipboard(other), S_OK);
  EXPECT_EQ(OleIsCurrentClipboard(other), S_OK);
  other->AddRef();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(OleIsCurrentClipboard(other), S_FALSE);
  EXPECT_EQ(other->Release(), 1u);
  EXPECT_EQ(other->Release(), 0u);
  EXPECT_EQ(OleGetClipboard(nullptr), E_INVALIDARG);
}

struct CountedHolder : IUnknown {
  LONG refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

TEST(ReleaseStgMedium, FreesWhatTheReceiverOwnsOrReleasesTheHolder) {
  long blocks = platform::liveGlobalBlocks();
  struct Case {
    bool withHolder;
    long blocksLeft;  // beyond those before
  } cases[] = {{false, 0}, {true, 1}};
  for (const Case& c : cases) {
    CountedHolder holder;
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 8);
    HGLOBAL block = medium.hGlobal;
    medium.pUnkForRelease = c.withHolder ? &holder : nullptr;
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.tymed, TYMED_NULL);
    EXPECT_EQ(medium.pUnkForRelease, nullptr);
    EXPECT_EQ(holder.refs, c.withHolder ? 0 : 1);
    EXPECT_EQ(platform::liveGlobalBlocks(), blocks + c.blocksLeft);
    if (c.withHolder) GlobalFree(block);  // the holder's to free
  }
  STGMEDIUM file{};
  file.tymed = TYMED_FILE;
  file.lpszFileName = static_cast<LPOLESTR>(CoTaskMemAlloc(16));  // freed by the call (ASan checks)
  ReleaseStgMedium(&file);
  ReleaseStgMedium(nullptr);
}

TEST(FileDropBytes, RoundTripAndDamage) {
  std::vector<std::u16string> files = {u"/tmp/a.vyn", u"/tmp/第二.vyn"};
  auto bytes = platform::fileDropBytes(files, POINT{3, 4});
  EXPECT_EQ(bytes[0], 20);
  EXPECT_EQ(bytes[16], 1);  // wide
  EXPECT_EQ(platform::filesOfDropBytes(bytes), files);
  struct Case {
    size_t cut;
  } cuts[] = {{0}, {10}, {bytes.size() - 2}, {bytes.size() - 1}};
  for (const Case& c : cuts) {
    std::vector<BYTE> damaged(bytes.begin(), bytes.begin() + static_cast<long>(c.cut));
    EXPECT_TRUE(platform::filesOfDropBytes(damaged).empty()) << c.cut;
  }
  auto badOffset = bytes;
  badOffset[0] = 0xFF;
  EXPECT_TRUE(platform::filesOfDropBytes(badOffset).empty());
}

}  // namespace
