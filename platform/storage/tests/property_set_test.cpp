#include "platform/storage/property_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/storage/global_memory.h"
#include "platform/storage/tests/property_set_builder.h"

namespace {

using platform::testing::PropertySetBuilder;

IStream* streamOf(const std::vector<uint8_t>& bytes) {
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  return stream;
}

IPropertyStorage* open(const std::vector<uint8_t>& bytes, HRESULT expected = S_OK) {
  IStream* stream = streamOf(bytes);
  IPropertyStorage* storage = nullptr;
  EXPECT_EQ(StgOpenPropStg(stream, FMTID_SummaryInformation, 0, 0, &storage), expected);
  stream->Release();
  return storage;
}

TEST(PropertySet, ReadsStringsNumbersAndClipboardData) {
  PropertySetBuilder set;
  set.addString(PIDSI_TITLE, "Quarterly report");
  set.addI4(14, 12);
  set.addClipboard(PIDSI_THUMBNAIL, 3, {1, 2, 3, 4, 5});
  IPropertyStorage* storage = open(set.bytes(FMTID_SummaryInformation));
  ASSERT_NE(storage, nullptr);
  PROPSPEC specs[4];
  const PROPID ids[4] = {PIDSI_TITLE, 14, PIDSI_THUMBNAIL, 99};
  for (int i = 0; i < 4; ++i) {
    specs[i].ulKind = PRSPEC_PROPID;
    specs[i].propid = ids[i];
  }
  PROPVARIANT values[4];
  ASSERT_EQ(storage->ReadMultiple(4, specs, values), S_OK);
  ASSERT_EQ(values[0].vt, VT_LPSTR);
  EXPECT_STREQ(values[0].pszVal, "Quarterly report");
  ASSERT_EQ(values[1].vt, VT_I4);
  EXPECT_EQ(values[1].lVal, 12);
  ASSERT_EQ(values[2].vt, VT_CF);
  EXPECT_EQ(values[2].pclipdata->ulClipFmt, -1);
  ASSERT_EQ(values[2].pclipdata->cbSize, 4u + 4u + 5u);
  uint32_t format = 0;
  std::memcpy(&format, values[2].pclipdata->pClipData, 4);
  EXPECT_EQ(format, 3u);
  EXPECT_EQ(values[2].pclipdata->pClipData[8], 5);
  EXPECT_EQ(values[3].vt, VT_EMPTY);
  for (auto& value : values) PropVariantClear(&value);
  EXPECT_EQ(storage->WriteMultiple(1, specs, values, 2), STG_E_ACCESSDENIED);
  EXPECT_EQ(storage->Release(), 0u);
}

TEST(PropertySet, DamagedSetsAreRefused) {
  PropertySetBuilder set;
  set.addString(PIDSI_TITLE, "x");
  const std::vector<uint8_t> good = set.bytes(FMTID_SummaryInformation);
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
  } cases[] = {
      {"byte order", 0, 0x00},
      {"set count", 24, 0x40},
      {"section offset", 44, 0xF0},
      {"section size", 48, 0xFF},
      {"property count", 52, 0x7F},
      {"property offset", 60, 0xEE},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.at] = c.value;
    if (c.at == 48) bad[49] = 0x7F;
    IPropertyStorage* storage = open(bad, STG_E_INVALIDHEADER);
    EXPECT_EQ(storage, nullptr) << c.what;
  }
  // A string whose length runs past the section fails the read, not the open.
  std::vector<uint8_t> longString = good;
  longString[48 + 16 + 4] = 0xFF;
  IPropertyStorage* storage = open(longString);
  ASSERT_NE(storage, nullptr);
  PROPSPEC spec;
  spec.ulKind = PRSPEC_PROPID;
  spec.propid = PIDSI_TITLE;
  PROPVARIANT value;
  EXPECT_EQ(storage->ReadMultiple(1, &spec, &value), STG_E_INVALIDHEADER);
  EXPECT_EQ(value.vt, VT_EMPTY);
  storage->Release();
  // Every cut of the stream is refused or read without reading past it.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    IStream* stream = streamOf(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)));
    IPropertyStorage* part = nullptr;
    const HRESULT hr = StgOpenPropStg(stream, FMTID_SummaryInformation, 0, 0, &part);
    stream->Release();
    if (SUCCEEDED(hr)) {
      PROPVARIANT read;
      part->ReadMultiple(1, &spec, &read);
      PropVariantClear(&read);
      part->Release();
    }
  }
}

TEST(PropertySet, AnotherFormatIdIsNotFound) {
  PropertySetBuilder set;
  set.addI4(2, 1);
  const GUID other = {0xD5CDD502, 0x2E9C, 0x101B, {0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE}};
  IPropertyStorage* storage = open(set.bytes(other), STG_E_FILENOTFOUND);
  EXPECT_EQ(storage, nullptr);
}

}  // namespace
