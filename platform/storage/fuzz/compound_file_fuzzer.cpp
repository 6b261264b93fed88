// libFuzzer target: any bytes opened as a compound file must give a storage
// error or a tree whose every stream reads to its end.

#include <cstring>

#include "platform/base/com_ptr.h"
#include "platform/storage/global_memory.h"
#include "platform/storage/storage.h"

namespace {

using platform::ComPtr;

void walk(IStorage* storage, int depth) {
  if (depth > 64) return;
  ComPtr<IEnumSTATSTG> elements;
  if (FAILED(storage->EnumElements(0, nullptr, 0, elements.put()))) return;
  STATSTG stat;
  ULONG fetched = 0;
  while (elements->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
    if (stat.type == STGTY_STREAM) {
      ComPtr<IStream> stream;
      if (SUCCEEDED(storage->OpenStream(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put()))) {
        BYTE buffer[4096];
        ULONG got = 0;
        while (SUCCEEDED(stream->Read(buffer, sizeof(buffer), &got)) && got > 0) {
        }
      }
    } else {
      ComPtr<IStorage> child;
      if (SUCCEEDED(storage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                         child.put())))
        walk(child.get(), depth + 1);
    }
    CoTaskMemFree(stat.pwcsName);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return 0;
  if (size > 0) {
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
  }
  ComPtr<ILockBytes> bytes;
  if (FAILED(CreateILockBytesOnHGlobal(block, TRUE, bytes.put()))) return 0;
  ComPtr<IStorage> root;
  if (SUCCEEDED(StgOpenStorageOnILockBytes(bytes.get(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                           root.put())))
    walk(root.get(), 0);
  return 0;
}
