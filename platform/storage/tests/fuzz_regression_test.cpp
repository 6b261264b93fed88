// Inputs the compound-file fuzzer found, rebuilt from files our own writer
// makes, so each fault stays mended.

#include <cstring>

#include "platform/storage/global_memory.h"
#include "platform/storage/tests/storage_test_support.h"

namespace {

using platform::ComPtr;
using namespace storage_test;

constexpr DWORD kCreateMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

void addStream(IStorage* storage, const char16_t* name, const std::string& text) {
  ComPtr<IStream> stream;
  ASSERT_EQ(storage->CreateStream(name, kCreateMode, 0, 0, stream.put()), S_OK);
  ASSERT_EQ(stream->Write(text.data(), static_cast<ULONG>(text.size()), nullptr), S_OK);
}

// A file with the storages "A" and "B", each holding one stream.
std::vector<BYTE> twoStorages() {
  ComPtr<ILockBytes> bytes;
  EXPECT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.put()), S_OK);
  {
    ComPtr<IStorage> root;
    EXPECT_EQ(StgCreateDocfileOnILockBytes(bytes.get(), kCreateMode, 0, root.put()), S_OK);
    for (const char16_t* name : {u"A", u"B"}) {
      ComPtr<IStorage> sub;
      EXPECT_EQ(root->CreateStorage(name, kCreateMode, 0, 0, sub.put()), S_OK);
      addStream(sub.get(), name[0] == u'A' ? u"InA" : u"InB", name[0] == u'A' ? "first" : "second");
    }
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  HGLOBAL h = nullptr;
  EXPECT_EQ(GetHGlobalFromILockBytes(bytes.get(), &h), S_OK);
  const auto* p = static_cast<const BYTE*>(GlobalLock(h));
  std::vector<BYTE> image(p, p + GlobalSize(h));
  GlobalUnlock(h);
  return image;
}

std::vector<std::string> listBytes(const std::vector<BYTE>& image, HRESULT* failure) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, image.size());
  std::memcpy(GlobalLock(block), image.data(), image.size());
  GlobalUnlock(block);
  ComPtr<ILockBytes> bytes;
  EXPECT_EQ(CreateILockBytesOnHGlobal(block, TRUE, bytes.put()), S_OK);
  ComPtr<IStorage> root;
  *failure = StgOpenStorageOnILockBytes(bytes.get(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                        root.put());
  if (FAILED(*failure)) return {};
  return listStorage(root.get(), failure);
}

TEST(CompoundFileFuzzRegressionTest, SecondStorageOfTheSameNameIsDroppedWithItsChildren) {
  std::vector<BYTE> image = twoStorages();
  HRESULT hr = S_OK;
  const std::vector<std::string> sound = listBytes(image, &hr);
  ASSERT_EQ(hr, S_OK);
  ASSERT_EQ(sound.size(), 5u);  // the root, two storages, two streams

  // Rename "B" to "A" in its directory entry: the reader meets a second
  // storage "A" whose child names it as parent. It used to walk that child
  // after the duplicate had been freed.
  bool renamed = false;
  for (size_t at = 512; at + 128 <= image.size(); at += 128) {
    BYTE* e = &image[at];
    if (e[0] == 'B' && e[1] == 0 && e[2] == 0 && e[64] == 4 && e[66] == 1) {
      e[0] = 'A';
      renamed = true;
    }
  }
  ASSERT_TRUE(renamed);
  const std::vector<std::string> listed = listBytes(image, &hr);
  EXPECT_FALSE(FAILED(hr)) << std::hex << hr;
  // One storage "A" stays, with its own stream; the other's child is gone.
  int storagesNamedA = 0, streamsInA = 0;
  for (const std::string& line : listed) {
    storagesNamedA += line.rfind("storage A ", 0) == 0;
    streamsInA += line.rfind("stream A/", 0) == 0;
  }
  EXPECT_EQ(storagesNamedA, 1);
  EXPECT_EQ(streamsInA, 1);
  EXPECT_EQ(listed.size(), 3u);
  EXPECT_EQ(platform::liveStorageObjects(), 0);
}

}  // namespace
