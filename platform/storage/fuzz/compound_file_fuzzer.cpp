// Fuzz target: any bytes opened as a compound file through the lock-bytes
// form must give a storage error or a tree whose every stream states its
// size and reads to its end; the same bytes opened transacted take a new
// stream and a revert.

#include <cstring>

#include "platform/base/com_ptr.h"
#include "platform/storage/global_memory.h"
#include "platform/storage/storage.h"

namespace {

using platform::ComPtr;

// Deeper trees than this are not walked; the reader bounds its own depth.
constexpr int kMaxDepth = 64;

void readToEnd(IStream* stream) {
  STATSTG stat;
  if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME))) {
    // A stream never yields more than its stated size.
    ULONGLONG total = 0;
    BYTE buffer[4096];
    ULONG got = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof(buffer), &got)) && got > 0) total += got;
    if (total > stat.cbSize.QuadPart) __builtin_trap();
  }
}

void walk(IStorage* storage, int depth) {
  if (depth > kMaxDepth) return;
  STATSTG self;
  if (SUCCEEDED(storage->Stat(&self, STATFLAG_DEFAULT))) CoTaskMemFree(self.pwcsName);
  ComPtr<IEnumSTATSTG> elements;
  if (FAILED(storage->EnumElements(0, nullptr, 0, elements.put()))) return;
  STATSTG stat;
  ULONG fetched = 0;
  while (elements->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
    if (stat.type == STGTY_STREAM) {
      ComPtr<IStream> stream;
      if (SUCCEEDED(storage->OpenStream(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put())))
        readToEnd(stream.get());
    } else if (stat.type == STGTY_STORAGE) {
      ComPtr<IStorage> child;
      if (SUCCEEDED(storage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                         child.put())))
        walk(child.get(), depth + 1);
    }
    CoTaskMemFree(stat.pwcsName);
  }
}

void changeAndRevert(ILockBytes* bytes) {
  ComPtr<IStorage> root;
  if (FAILED(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                        nullptr, 0, root.put())))
    return;
  ComPtr<IStream> added;
  if (SUCCEEDED(root->CreateStream(u"Added", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                   added.put()))) {
    const BYTE text[] = {'f', 'u', 'z', 'z'};
    ULONG written = 0;
    added->Write(text, sizeof(text), &written);
  }
  added = nullptr;
  root->Revert();
  walk(root.get(), 0);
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
  if (FAILED(CreateILockBytesOnHGlobal(block, TRUE, bytes.put()))) {
    GlobalFree(block);
    return 0;
  }
  {
    ComPtr<IStorage> root;
    if (SUCCEEDED(StgOpenStorageOnILockBytes(bytes.get(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                             root.put())))
      walk(root.get(), 0);
  }
  changeAndRevert(bytes.get());
  return 0;
}
