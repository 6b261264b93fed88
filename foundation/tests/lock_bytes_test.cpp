#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/file_stream.h"
#include "foundation/global_mem_blob.h"
#include "foundation/tests/blob_test_support.h"
#include "platform/storage/global_memory.h"

namespace {

using BlobTest = qjv::testing::TempFolderTest;

std::string contents(IQGlobalMemBlob* blob) {
  void* data = nullptr;
  SIZE_T size = 0;
  EXPECT_EQ(blob->Lock(&data, &size), S_OK);
  std::string bytes(static_cast<const char*>(data), size);
  EXPECT_EQ(blob->Unlock(), 0);
  return bytes;
}

std::string contents(HGLOBAL memory) {
  const void* data = GlobalLock(memory);
  std::string bytes(static_cast<const char*>(data), GlobalSize(memory));
  GlobalUnlock(memory);
  return bytes;
}

// A blob of another module: answers IQGlobalMemBlob only.
class ForeignBlob final : public IQGlobalMemBlob {
 public:
  explicit ForeignBlob(std::string bytes) : m_bytes(std::move(bytes)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IQGlobalMemBlob) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
  HRESULT STDMETHODCALLTYPE Lock(void** data, SIZE_T* size) override {
    ++m_locks;
    *data = m_bytes.data();
    *size = m_bytes.size();
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE Unlock() override { return --m_locks > 0; }
  std::string m_bytes;
  ULONG m_refs = 1;
  int m_locks = 0;
};

TEST_F(BlobTest, FromBuffer) {
  struct Case {
    const char* source;
    ULONG count;
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, 16, std::string(16, '\0')},
      {"abcdef", 6, "abcdef"},
      {"abc", 0, ""},
  };
  for (const Case& c : cases) {
    IQGlobalMemBlob* blob = nullptr;
    ASSERT_EQ(_XCreateLBFromBuffer(&blob, c.source, c.count), S_OK);
    EXPECT_EQ(contents(blob), c.expected);
    EXPECT_EQ(blob->Release(), 0u);
  }
  const long blocks = platform::liveGlobalBlocks();
#if !defined(__SANITIZE_ADDRESS__)
  // Memory that cannot be had: E_OUTOFMEMORY and no blob. The address space
  // is limited for the call so that a 4 GB block cannot be had.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = 2ULL << 30;
  if (setrlimit(RLIMIT_AS, &tight) == 0) {
    IQGlobalMemBlob* blob = reinterpret_cast<IQGlobalMemBlob*>(1);
    const HRESULT hr = _XCreateLBFromBuffer(&blob, nullptr, 0xFFFFFFFFu);
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_EQ(hr, E_OUTOFMEMORY);
    EXPECT_EQ(blob, reinterpret_cast<IQGlobalMemBlob*>(1)) << "no blob";
  }
#endif
  EXPECT_EQ(_XCreateLBFromBuffer(nullptr, "x", 1), E_INVALIDARG);
  EXPECT_EQ(platform::liveGlobalBlocks(), blocks);
  EXPECT_EQ(qjv::liveBlobObjects(), 0);
}

TEST_F(BlobTest, InterfacesAndDetach) {
  IQGlobalMemBlob* blob = nullptr;
  ASSERT_EQ(_XCreateLBFromBuffer(&blob, "payload", 7), S_OK);
  void* unknown = nullptr;
  EXPECT_EQ(blob->QueryInterface(IID_IUnknown, &unknown), S_OK);
  EXPECT_EQ(unknown, blob);
  blob->Release();
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(blob->QueryInterface(IID_IStream, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);

  void* data = nullptr;
  SIZE_T size = 0;
  blob->Lock(&data, &size);
  blob->Unlock();
  HGLOBAL handle = GlobalHandle(data);
  HGLOBAL detached = nullptr;
  ASSERT_EQ(_XDetachHGblFromLB(blob, &detached), S_OK);
  EXPECT_EQ(detached, handle) << "the very handle";
  EXPECT_EQ(contents(blob), "") << "the blob holds no memory";
  HGLOBAL again = nullptr;
  EXPECT_EQ(_XDetachHGblFromLB(blob, &again), E_FAIL);
  EXPECT_EQ(blob->Release(), 0u);  // frees nothing
  EXPECT_EQ(contents(detached), "payload");
  EXPECT_EQ(GlobalFree(detached), nullptr);

  ForeignBlob foreign("foreign bytes");
  HGLOBAL copy = nullptr;
  ASSERT_EQ(_XDetachHGblFromLB(&foreign, &copy), S_OK);
  EXPECT_EQ(contents(copy), "foreign bytes");
  EXPECT_EQ(foreign.m_locks, 0);
  EXPECT_EQ(foreign.m_refs, 1u);
  GlobalFree(copy);
  EXPECT_EQ(_XDetachHGblFromLB(nullptr, &copy), E_INVALIDARG);
}

TEST_F(BlobTest, AttachTakesOwnership) {
  const long blocks = platform::liveGlobalBlocks();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 3);
  std::memcpy(GlobalLock(memory), "abc", 3);
  GlobalUnlock(memory);
  IQGlobalMemBlob* blob = nullptr;
  ASSERT_EQ(_XCreateLBAttachHGbl(&blob, memory), S_OK);
  EXPECT_EQ(contents(blob), "abc");
  blob->Release();
  EXPECT_EQ(platform::liveGlobalBlocks(), blocks);
}

TEST_F(BlobTest, FromFileAndStream) {
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7);
  writeFile("data", bytes);
  IQGlobalMemBlob* blob = nullptr;
  ASSERT_EQ(_XCreateLBFromFile(&blob, wide("data").c_str()), S_OK);
  EXPECT_EQ(contents(blob), bytes);
  blob->Release();
  writeFile("empty", "");
  ASSERT_EQ(_XCreateLBFromFile(&blob, wide("empty").c_str()), S_OK);
  EXPECT_EQ(contents(blob), "");
  blob->Release();
  blob = nullptr;
  EXPECT_EQ(_XCreateLBFromFile(&blob, wide("missing").c_str()), E_ACCESSDENIED);
  EXPECT_EQ(blob, nullptr);
  // A file that gives fewer bytes than its stated size (system attribute
  // files state a full page): E_UNEXPECTED and no blob.
  const char* shortFile = "/sys/kernel/profiling";
  std::error_code error;
  if (std::filesystem::file_size(shortFile, error) == 4096 && !error) {
    EXPECT_EQ(_XCreateLBFromFile(&blob, platform::fromUtf8(shortFile).c_str()), E_UNEXPECTED);
  }
  EXPECT_EQ(blob, nullptr);

  IStream* stream = nullptr;
  ASSERT_EQ(_XCreateStreamOnFile(wide("data").c_str(), STGM_READ, &stream), S_OK);
  struct Case {
    ULONGLONG start;
    ULONG count;
    HRESULT result;
  };
  const Case cases[] = {
      {0, 10, S_OK},
      {100, 1000, S_OK},
      {69990, 10, S_OK},
      {69990, 11, E_UNEXPECTED},  // a short read
  };
  for (const Case& c : cases) {
    ULARGE_INTEGER start;
    start.QuadPart = c.start;
    blob = nullptr;
    EXPECT_EQ(_XCreateLBFromStream(&blob, stream, &start, c.count), c.result) << c.start;
    if (c.result != S_OK) {
      EXPECT_EQ(blob, nullptr);
      continue;
    }
    EXPECT_EQ(contents(blob), bytes.substr(c.start, c.count));
    blob->Release();
  }
  stream->Release();
  EXPECT_EQ(qjv::liveBlobObjects(), 0);
}

}  // namespace
