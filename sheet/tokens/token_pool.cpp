#include "sheet/tokens/token_pool.h"

#include <cstring>
#include <new>

#include "nyxalgo.h"

namespace nyxalgo {
namespace {

constexpr std::size_t roundUp(std::size_t n, std::size_t step) { return (n + step - 1) / step * step; }

// The pools live in raw storage that the load routine constructs and the
// unload routine destroys, so they exist before any exported call whatever
// the order of static initialisation.
alignas(TokenPool) unsigned char g_poolStorage[kPoolCount][sizeof(TokenPool)];
bool g_poolsCreated = false;
std::size_t g_liveBlocks = 0;

TokenPool* poolAt(std::size_t index) { return std::launder(reinterpret_cast<TokenPool*>(g_poolStorage[index])); }

void writeHidden(void* slot, std::uint64_t index) { std::memcpy(slot, &index, sizeof index); }

}  // namespace

TokenPool::TokenPool(std::uint64_t index)
    : m_index(index), m_slotBytes(roundUp(index * 4, 8) + kHiddenWordBytes) {
  m_chunks.reserve(16);
  refill();
}

TokenPool::~TokenPool() {
  for (void* chunk : m_chunks) heapFree(chunk);
}

bool TokenPool::refill() {
  if (m_chunks.size() == m_chunks.capacity()) {
    try {
      m_chunks.reserve(m_chunks.size() * 2);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  auto* chunk = static_cast<unsigned char*>(heapAllocate(kPoolChunkBytes));
  if (chunk == nullptr) return false;
  m_chunks.push_back(chunk);
  // Thread the slots in address order; the last one points at the current
  // head (empty when called from take()).
  std::size_t slots = kPoolChunkBytes / m_slotBytes;
  for (std::size_t i = 0; i < slots; ++i) {
    void* next = i + 1 < slots ? chunk + (i + 1) * m_slotBytes : m_freeHead;
    std::memcpy(chunk + i * m_slotBytes, &next, sizeof next);
  }
  m_freeHead = chunk;
  return true;
}

void* TokenPool::take() {
  void* slot = m_freeHead;
  if (slot == nullptr && !refill()) return nullptr;
  slot = m_freeHead;
  void* next;
  std::memcpy(&next, slot, sizeof next);
  m_freeHead = next;
  if (m_freeHead == nullptr && !refill()) {
    // Invariant 3 cannot be kept: leave the pool as it was.
    m_freeHead = slot;
    return nullptr;
  }
  writeHidden(slot, m_index);
  return static_cast<unsigned char*>(slot) + kHiddenWordBytes;
}

void TokenPool::give(void* block) {
  void* slot = static_cast<unsigned char*>(block) - kHiddenWordBytes;
  std::memcpy(slot, &m_freeHead, sizeof m_freeHead);
  m_freeHead = slot;
}

std::uint64_t poolIndexForSize(std::size_t size) {
  std::size_t rounded = roundUp(size, 4);
  return rounded <= kLargestPooledSize ? rounded / 4 : 0;
}

std::uint64_t poolIndexOfBlock(const void* block) {
  std::uint64_t index;
  std::memcpy(&index, static_cast<const unsigned char*>(block) - kHiddenWordBytes, sizeof index);
  return index;
}

TokenPool& modulePool(std::uint64_t index) { return *poolAt(index); }

std::size_t liveBlockCount() { return g_liveBlocks; }

void createModulePools() {
  if (g_poolsCreated) return;
  for (std::size_t i = 0; i < kPoolCount; ++i) new (g_poolStorage[i]) TokenPool(i);
  g_poolsCreated = true;
}

void destroyModulePools() {
  if (!g_poolsCreated) return;
  for (std::size_t i = 0; i < kPoolCount; ++i) poolAt(i)->~TokenPool();
  g_poolsCreated = false;
}

}  // namespace nyxalgo

using namespace nyxalgo;

void* ExecAlloc(SIZE_T size) {
  if (size == 0 || size > SIZE_MAX - 16) return nullptr;
  std::uint64_t index = poolIndexForSize(size);
  if (index != 0) {
    void* block = modulePool(index).take();
    if (block != nullptr) ++g_liveBlocks;
    return block;
  }
  auto* block = static_cast<unsigned char*>(heapAllocate(roundUp(size, 4) + kHiddenWordBytes));
  if (block == nullptr) return nullptr;
  writeHidden(block, 0);
  ++g_liveBlocks;
  return block + kHiddenWordBytes;
}

void ExecFree(void* block) {
  if (block == nullptr) return;
  --g_liveBlocks;
  std::uint64_t index = poolIndexOfBlock(block);
  if (index == 0)
    heapFree(static_cast<unsigned char*>(block) - kHiddenWordBytes);
  else
    modulePool(index).give(block);
}
