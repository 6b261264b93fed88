#pragma once

// Size-class pools behind ExecAlloc/ExecFree.
//
// Invariants:
//  1. Every block handed out is preceded by an 8-byte hidden word holding the
//     index of its pool (1..15), or 0 for a block taken from the heap, so that
//     ExecFree needs no size.
//  2. A pool slot is round-up-8(4 * index) + 8 bytes, so every block is
//     8-byte aligned (chunks come 16-aligned from the heap).
//  3. After a successful take a pool always holds at least one free slot: the
//     take that empties the free list refills it from a new 4096-byte chunk.
//  4. Chunks are returned to the heap only when the pool is destroyed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sheet/tokens/algo_memory.h"

namespace nyxalgo {

inline constexpr std::size_t kPoolCount = 16;
inline constexpr std::size_t kPoolChunkBytes = 4096;
inline constexpr std::size_t kHiddenWordBytes = 8;
inline constexpr std::size_t kLargestPooledSize = 60;

class TokenPool {
 public:
  explicit TokenPool(std::uint64_t index);
  ~TokenPool();
  TokenPool(const TokenPool&) = delete;
  TokenPool& operator=(const TokenPool&) = delete;

  // The caller's address of a free slot, its hidden word written; null when
  // the heap refuses a chunk (the pool is then unchanged).
  void* take();
  // Pushes the slot of a block from take() back on the free list.
  void give(void* block);

  std::size_t slotBytes() const { return m_slotBytes; }
  std::size_t chunkCount() const { return m_chunks.size(); }
  bool primed() const { return m_freeHead != nullptr; }

 private:
  bool refill();

  std::uint64_t m_index;
  std::size_t m_slotBytes;
  void* m_freeHead = nullptr;
  std::vector<void*, FastAllocator<void*>> m_chunks;
};

// The pool index a block of `size` bytes is served from (0 = heap).
std::uint64_t poolIndexForSize(std::size_t size);
// The hidden word of a block from ExecAlloc.
std::uint64_t poolIndexOfBlock(const void* block);
// The module's pool with that index (1..15); valid between load and unload.
TokenPool& modulePool(std::uint64_t index);

// Blocks handed out by ExecAlloc and not yet freed (for leak and
// double-free checks).
std::size_t liveBlockCount();

// Load and unload work of the module's pools.
void createModulePools();
void destroyModulePools();

}  // namespace nyxalgo
