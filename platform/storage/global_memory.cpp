#include "platform/storage/global_memory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/base/error.h"

// Invariants:
//  1. Every live handle is a key of Registry::blocks; a handle not there is
//     refused, so a freed or foreign handle never reaches the heap.
//  2. A fixed block's handle is its data address; a movable block's handle is
//     its Block record, and its data may move while the lock count is 0.
//  3. m_capacity >= m_size; bytes past m_size are not part of the block.

namespace {

struct Block {
  BYTE* data = nullptr;
  SIZE_T size = 0;
  SIZE_T capacity = 0;
  UINT lockCount = 0;
  bool movable = false;
};

struct Registry {
  std::mutex mutex;
  std::unordered_map<HGLOBAL, Block*> blocks;
};

Registry& registry() {
  static Registry* instance = new Registry;  // lives past static destructors
  return *instance;
}

std::atomic<long> g_liveBlocks{0};

// Grows or shrinks the data buffer to hold `size` bytes. Growth is geometric
// so that a block written a piece at a time costs linear time (invariant 3).
bool resizeData(Block& block, SIZE_T size, bool zeroNew) {
  if (size > block.capacity || size < block.capacity / 4) {
    SIZE_T capacity = size > block.capacity ? std::max(size, block.capacity + block.capacity / 2) : size;
    if (capacity == 0) capacity = 1;
    auto* data = static_cast<BYTE*>(std::realloc(block.data, capacity));
    if (data == nullptr) return false;
    block.data = data;
    block.capacity = capacity;
  }
  if (zeroNew && size > block.size) std::memset(block.data + block.size, 0, size - block.size);
  block.size = size;
  return true;
}

Block* find(HGLOBAL handle) {
  auto& reg = registry();
  auto it = reg.blocks.find(handle);
  return it == reg.blocks.end() ? nullptr : it->second;
}

}  // namespace

namespace platform {
long liveGlobalBlocks() { return g_liveBlocks.load(); }
}  // namespace platform

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  auto* block = new (std::nothrow) Block;
  if (block == nullptr || !resizeData(*block, dwBytes, (uFlags & GMEM_ZEROINIT) != 0)) {
    delete block;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  block->movable = (uFlags & GMEM_MOVEABLE) != 0;
  HGLOBAL handle = block->movable ? static_cast<HGLOBAL>(block) : static_cast<HGLOBAL>(block->data);
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  reg.blocks[handle] = block;
  ++g_liveBlocks;
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  Block* block = find(hMem);
  if (block == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (uFlags & GMEM_MODIFY) {
    // Only movable-to-movable or fixed-to-fixed is harmless to the handle.
    if ((uFlags & GMEM_MOVEABLE) && !block->movable) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    return hMem;
  }
  bool mayMove = (uFlags & GMEM_MOVEABLE) || (block->movable && block->lockCount == 0);
  if (!mayMove && dwBytes > block->capacity) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (!mayMove) {
    if ((uFlags & GMEM_ZEROINIT) && dwBytes > block->size) std::memset(block->data + block->size, 0, dwBytes - block->size);
    block->size = dwBytes;
    return hMem;
  }
  if (!resizeData(*block, dwBytes, (uFlags & GMEM_ZEROINIT) != 0)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (block->movable) return hMem;
  // A fixed block's handle is its address (invariant 2): re-key it.
  reg.blocks.erase(hMem);
  reg.blocks[block->data] = block;
  return block->data;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  Block* block = find(hMem);
  if (block == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (block->movable && block->lockCount < GMEM_LOCKCOUNT) ++block->lockCount;
  return block->data;
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  Block* block = find(hMem);
  if (block == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!block->movable) return TRUE;
  if (block->lockCount == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--block->lockCount > 0) return TRUE;
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  Block* block = find(hMem);
  if (block == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return block->size;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  if (hMem == nullptr) return nullptr;
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  auto it = reg.blocks.find(hMem);
  if (it == reg.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return hMem;
  }
  Block* block = it->second;
  reg.blocks.erase(it);
  std::free(block->data);
  delete block;
  --g_liveBlocks;
  return nullptr;
}

UINT GlobalFlags(HGLOBAL hMem) {
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  Block* block = find(hMem);
  if (block == nullptr) return GMEM_INVALID_HANDLE;
  return block->lockCount & GMEM_LOCKCOUNT;
}

HGLOBAL GlobalHandle(LPCVOID pMem) {
  if (pMem == nullptr) return nullptr;
  auto& reg = registry();
  std::lock_guard lock(reg.mutex);
  for (auto& [handle, block] : reg.blocks)
    if (block->data == pMem) return handle;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}
