#include <gtest/gtest.h>

#include <string>

#include "formats/xml/output_buffer.h"
#include "formats/xml/tests/test_vocabulary.h"
#include "formats/xml/value_writers.h"
#include "foundation/global_mem_blob.h"
#include "transfer/ole_storage_data.h"

namespace {

using xmltest::RecordingStream;

// A blob over fixed bytes that counts its locks and unlocks.
class CountingBlob final : public IQGlobalMemBlob {
 public:
  explicit CountingBlob(std::string bytes) : m_bytes(std::move(bytes)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IQGlobalMemBlob) return E_NOINTERFACE;
    *object = static_cast<IQGlobalMemBlob*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Lock(void** data, SIZE_T* size) override {
    ++locks;
    *data = m_bytes.data();
    *size = m_bytes.size();
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE Unlock() override {
    ++unlocks;
    return FALSE;
  }
  int refs = 1, locks = 0, unlocks = 0;

 private:
  std::string m_bytes;
};

// Saves one stream named "Contents" holding "ole".
class OneStreamObject final : public IQOleStorageData {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IQOleStorageData) return E_NOINTERFACE;
    *object = static_cast<IQOleStorageData*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetClassId(CLSID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStorage* destination) override {
    if (fail) return STG_E_ACCESSDENIED;
    IStream* stream = nullptr;
    HRESULT hr = destination->CreateStream(u"Contents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                           &stream);
    if (FAILED(hr)) return hr;
    hr = stream->Write("ole", 3, nullptr);
    stream->Release();
    return hr;
  }
  int refs = 1;
  bool fail = false;
};

VARIANT unknownValue(IUnknown* object) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_UNKNOWN;
  v.punkVal = object;
  return v;
}

struct ContentTest : ::testing::Test {
  void SetUp() override {
    stream = RecordingStream::create();
    out.setStream(stream);
    out.Write("<office:image");
    out.startTagOpen = true;
  }
  void TearDown() override { stream->Release(); }
  std::string written() {
    out.Flush();
    return stream->bytes;
  }

  OutputBuffer out;
  RecordingStream* stream = nullptr;
  WriterContext context;
};

TEST_F(ContentTest, ImageBytesBecomeUpperCaseHexAfterTheStartTag) {
  CountingBlob blob(std::string("\x00\xAB\xFF", 3));
  VARIANT value = unknownValue(&blob);
  EXPECT_EQ(ImageContent(&context, &out, &value), S_OK);
  EXPECT_EQ(written(), "<office:image>00ABFF");
  EXPECT_FALSE(out.startTagOpen);
  EXPECT_EQ(blob.locks, 1);
  EXPECT_EQ(blob.unlocks, 1);
  EXPECT_EQ(blob.refs, 1);
}

TEST_F(ContentTest, ALargeImageIsWrittenWhole) {
  std::string bytes(100000, '\x5A');
  CountingBlob blob(bytes);
  VARIANT value = unknownValue(&blob);
  EXPECT_EQ(ImageContent(&context, &out, &value), S_OK);
  std::string hex;
  for (size_t i = 0; i < bytes.size(); ++i) hex += "5A";
  EXPECT_EQ(written(), "<office:image>" + hex);
}

TEST_F(ContentTest, AValueWithoutABlobWritesNothing) {
  OneStreamObject notABlob;
  VARIANT value = unknownValue(&notABlob);
  EXPECT_EQ(ImageContent(&context, &out, &value), E_FAIL);
  VARIANT empty;
  VariantInit(&empty);
  EXPECT_EQ(ImageContent(&context, &out, &empty), E_FAIL);
  EXPECT_TRUE(out.startTagOpen);
  EXPECT_EQ(written(), "<office:image");
}

TEST_F(ContentTest, OleDataIsACompoundFileInHex) {
  OneStreamObject object;
  VARIANT value = unknownValue(&object);
  EXPECT_EQ(OleDataContent(&context, &out, &value), S_OK);
  const std::string text = written();
  ASSERT_GT(text.size(), 14u + 1024u);
  EXPECT_EQ(text.substr(0, 14 + 16), "<office:image>D0CF11E0A1B11AE1");
  EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF", 14), std::string::npos);
  std::string file;
  for (size_t i = 14; i + 1 < text.size(); i += 2) file += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
  EXPECT_EQ(file.size() % 512, 0u);
  EXPECT_NE(file.find(std::string("C\0o\0n\0t\0e\0n\0t\0s", 16)), std::string::npos);
  EXPECT_NE(file.find("ole"), std::string::npos);
  EXPECT_EQ(object.refs, 1);

  object.fail = true;
  RecordingStream* second = RecordingStream::create();
  OutputBuffer other;
  other.setStream(second);
  EXPECT_EQ(OleDataContent(&context, &other, &value), STG_E_ACCESSDENIED);
  other.Flush();
  EXPECT_TRUE(second->bytes.empty());
  second->Release();
}

}  // namespace
