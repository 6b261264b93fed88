// The clipboard data object: its cache, the format enumerator, the medium
// copies it hands out, and the empty data object.

#include "writer/core/documents/clip_data_object.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/com_ptr.h"
#include "platform/storage/global_memory.h"
#include "platform/storage/storage.h"
#include "platform/user/clipboard.h"

using vyn::documents::ClipDataObject;
using vyn::documents::EmptyDataObject;

namespace {

constexpr CLIPFORMAT kPrivateFormat = 0xC123;

// A stream over a new block holding text.
platform::ComPtr<IStream> streamOf(const char* text) {
  size_t size = std::strlen(text);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), text, size);
  GlobalUnlock(block);
  platform::ComPtr<IStream> stream;
  EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, stream.put()), S_OK);
  return stream;
}

STGMEDIUM streamMedium(IStream* stream) {
  STGMEDIUM medium{};
  medium.tymed = TYMED_ISTREAM;
  medium.pstm = stream;
  return medium;
}

FORMATETC formatOf(CLIPFORMAT format, DWORD tymed) { return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, tymed}; }

std::string readAll(IStream* stream) {
  std::string text;
  char buffer[64];
  ULONG got = 0;
  while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &got)) && got > 0) text.append(buffer, got);
  return text;
}

class DataObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { data = ClipDataObject::create(); }
  void TearDown() override { data->Release(); }
  ClipDataObject* data = nullptr;
};

TEST_F(DataObjectTest, QueryGetDataMatchesTheOfferedMediumTypes) {
  platform::ComPtr<IStream> stream = streamOf("xml");
  ASSERT_EQ(data->cacheData(kPrivateFormat, streamMedium(stream.get())), S_OK);
  struct Case {
    CLIPFORMAT format;
    DWORD tymed;
    HRESULT expected;
  };
  const Case cases[] = {
      {kPrivateFormat, TYMED_HGLOBAL, DV_E_FORMATETC},
      {kPrivateFormat, TYMED_ISTREAM, S_OK},
      {kPrivateFormat, 0x7F, S_OK},
      {static_cast<CLIPFORMAT>(CF_UNICODETEXT), TYMED_ISTREAM, DV_E_FORMATETC},
  };
  for (const Case& c : cases) {
    FORMATETC f = formatOf(c.format, c.tymed);
    EXPECT_EQ(data->QueryGetData(&f), c.expected) << c.format << " " << c.tymed;
  }
}

TEST_F(DataObjectTest, CachingAFormatAgainKeepsOneEntryWithTheNewMedium) {
  platform::ComPtr<IStream> first = streamOf("first"), second = streamOf("second");
  data->cacheData(kPrivateFormat, streamMedium(first.get()));
  data->cacheData(kPrivateFormat, streamMedium(second.get()));
  EXPECT_EQ(data->entryCount(), 1u);
  FORMATETC f = formatOf(kPrivateFormat, TYMED_ISTREAM);
  STGMEDIUM got{};
  ASSERT_EQ(data->GetData(&f, &got), S_OK);
  ASSERT_EQ(got.tymed, TYMED_ISTREAM);
  EXPECT_EQ(got.pstm, second.get()) << "readers share the cached stream";
  EXPECT_EQ(readAll(got.pstm), "second");
  ReleaseStgMedium(&got);
}

TEST_F(DataObjectTest, GlobalMemoryIsHandedOutAsACopy) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(block), "text", 4);
  GlobalUnlock(block);
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = block;
  data->cacheData(static_cast<CLIPFORMAT>(CF_TEXT), medium);  // the entry owns the block now
  FORMATETC f = formatOf(static_cast<CLIPFORMAT>(CF_TEXT), TYMED_HGLOBAL);
  STGMEDIUM got{};
  ASSERT_EQ(data->GetData(&f, &got), S_OK);
  ASSERT_EQ(got.tymed, TYMED_HGLOBAL);
  EXPECT_NE(got.hGlobal, block);
  ASSERT_EQ(GlobalSize(got.hGlobal), 4u);
  EXPECT_EQ(std::memcmp(GlobalLock(got.hGlobal), "text", 4), 0);
  GlobalUnlock(got.hGlobal);
  ReleaseStgMedium(&got);
}

TEST_F(DataObjectTest, TheEleventhEntryGrowsTheCacheByTen) {
  std::vector<platform::ComPtr<IStream>> streams;
  for (CLIPFORMAT i = 0; i < 11; ++i) {
    streams.push_back(streamOf("x"));
    data->cacheData(static_cast<CLIPFORMAT>(kPrivateFormat + i), streamMedium(streams.back().get()));
    if (i == 9) {
      EXPECT_EQ(data->capacity(), 10u);
    }
  }
  EXPECT_EQ(data->entryCount(), 11u);
  EXPECT_EQ(data->capacity(), 20u);
}

TEST_F(DataObjectTest, FormatsAreEnumeratedInCacheOrderPerDirection) {
  platform::ComPtr<IStream> a = streamOf("a"), b = streamOf("b");
  data->cacheData(static_cast<CLIPFORMAT>(CF_UNICODETEXT), streamMedium(a.get()));
  data->cacheData(kPrivateFormat, streamMedium(b.get()));
  platform::ComPtr<IEnumFORMATETC> set;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_SET, set.put()), S_OK);
  FORMATETC f{};
  EXPECT_EQ(set->Next(1, &f, nullptr), S_FALSE);
  platform::ComPtr<IEnumFORMATETC> get;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, get.put()), S_OK);
  FORMATETC two[3] = {};
  ULONG fetched = 0;
  EXPECT_EQ(get->Next(3, two, &fetched), S_OK);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(two[0].cfFormat, CF_UNICODETEXT);
  EXPECT_EQ(two[1].cfFormat, kPrivateFormat);
  EXPECT_EQ(get->Next(1, &f, nullptr), S_FALSE);
  EXPECT_EQ(get->Reset(), S_OK);
  platform::ComPtr<IEnumFORMATETC> clone;
  ASSERT_EQ(get->Clone(clone.put()), S_OK);
  EXPECT_EQ(clone->Skip(1), S_OK);
  EXPECT_EQ(clone->Next(1, &f, &fetched), S_OK);
  EXPECT_EQ(f.cfFormat, kPrivateFormat);
}

TEST_F(DataObjectTest, AdviseIsNotOffered) {
  DWORD connection = 77;
  EXPECT_EQ(data->DAdvise(nullptr, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
  EXPECT_EQ(connection, 0u);
  EXPECT_EQ(data->DUnadvise(1), OLE_E_ADVISENOTSUPPORTED);
  FORMATETC f = formatOf(kPrivateFormat, TYMED_ISTREAM);
  EXPECT_EQ(data->GetCanonicalFormatEtc(&f, nullptr), DATA_S_SAMEFORMATETC);
}

TEST(EmptyDataObjectTest, OffersNothing) {
  IDataObject* empty = EmptyDataObject();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty, EmptyDataObject()) << "one object for the process";
  FORMATETC f = formatOf(static_cast<CLIPFORMAT>(CF_UNICODETEXT), TYMED_HGLOBAL);
  STGMEDIUM medium{};
  EXPECT_EQ(empty->GetData(&f, &medium), E_FAIL);
  EXPECT_EQ(empty->QueryGetData(&f), E_FAIL);
  EXPECT_EQ(empty->SetData(&f, &medium, FALSE), E_FAIL);
  DWORD connection = 5;
  EXPECT_EQ(empty->DAdvise(&f, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
  platform::ComPtr<IEnumFORMATETC> formats;
  ASSERT_EQ(empty->EnumFormatEtc(DATADIR_GET, formats.put()), S_OK);
  EXPECT_EQ(formats->Next(1, &f, nullptr), S_FALSE);
  EXPECT_EQ(formats->Skip(1), S_FALSE);
  EXPECT_EQ(formats->Reset(), S_OK);
}

}  // namespace
