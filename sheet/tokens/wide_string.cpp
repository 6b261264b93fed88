// The shared wide string of _S_CreateWS: a counted string object pointing at
// an immutable, counted text block. Assignment shares the block; every
// operation that produces new text makes a new block, so a block another
// string shares never changes. All memory comes from the token pools.

#include <cstring>
#include <new>

#include "nyxalgo.h"
#include "sheet/tokens/counted_object.h"

namespace nyxalgo {
namespace {

constexpr OLECHAR kEmptyText[1] = {0};

class TextBlock final : public IWideTextBlock {
 public:
  // A new block holding `first` followed by `second`, or null.
  static TextBlock* create(const OLECHAR* first, size_t firstLength, const OLECHAR* second, size_t secondLength) {
    size_t length = firstLength + secondLength;
    if (length > 0x3FFFFFFF) return nullptr;
    auto* buffer = static_cast<OLECHAR*>(ExecAlloc((length + 1) * sizeof(OLECHAR)));
    if (buffer == nullptr) return nullptr;
    void* memory = ExecAlloc(sizeof(TextBlock));
    if (memory == nullptr) {
      ExecFree(buffer);
      return nullptr;
    }
    if (firstLength != 0) std::memcpy(buffer, first, firstLength * sizeof(OLECHAR));
    if (secondLength != 0) std::memcpy(buffer + firstLength, second, secondLength * sizeof(OLECHAR));
    buffer[length] = 0;
    ++g_liveObjects;
    return new (memory) TextBlock(static_cast<LONG>(length), buffer);
  }

  IWideTextBlock* STDMETHODCALLTYPE AddRef() override {
    ++m_count;
    return this;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = --m_count;
    if (count == 0) {
      ExecFree(m_buffer);
      this->~TextBlock();
      ExecFree(this);
      --g_liveObjects;
    }
    return static_cast<ULONG>(count);
  }
  const OLECHAR* STDMETHODCALLTYPE GetText() override { return m_buffer; }
  LONG STDMETHODCALLTYPE GetLength() override { return m_length; }

 private:
  TextBlock(LONG length, OLECHAR* buffer) : m_length(length), m_buffer(buffer) {}
  ~TextBlock() = default;

  LONG m_count = 1;
  LONG m_length;
  OLECHAR* m_buffer;
};

class WideString final : public IWideString {
 public:
  static WideString* create() {
    void* memory = ExecAlloc(sizeof(WideString));
    if (memory == nullptr) return nullptr;
    ++g_liveObjects;
    return new (memory) WideString();
  }

  IWideString* STDMETHODCALLTYPE AddRef() override {
    ++m_count;
    return this;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = --m_count;
    if (count == 0) {
      Clear();
      this->~WideString();
      ExecFree(this);
      --g_liveObjects;
    }
    return static_cast<ULONG>(count);
  }
  HRESULT STDMETHODCALLTYPE Assign(IWideString* other) override {
    if (other == this) return S_OK;
    IWideTextBlock* block = other != nullptr ? other->GetBlock() : nullptr;
    if (block != nullptr) block->AddRef();
    Clear();
    m_block = block;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetText(const OLECHAR* text) override {
    if (text == nullptr) {
      Clear();
      return S_OK;
    }
    size_t length = 0;
    while (text[length] != 0) ++length;
    return replace(TextBlock::create(text, length, nullptr, 0));
  }
  const OLECHAR* STDMETHODCALLTYPE GetText() override { return m_block != nullptr ? m_block->GetText() : kEmptyText; }
  LONG STDMETHODCALLTYPE GetLength() override { return m_block != nullptr ? m_block->GetLength() : 0; }
  void STDMETHODCALLTYPE Clear() override {
    if (m_block != nullptr) m_block->Release();
    m_block = nullptr;
  }
  HRESULT STDMETHODCALLTYPE Append(IWideString* other) override {
    const OLECHAR* tail = other != nullptr ? other->GetText() : kEmptyText;
    LONG tailLength = other != nullptr ? other->GetLength() : 0;
    return replace(TextBlock::create(GetText(), static_cast<size_t>(GetLength()), tail, static_cast<size_t>(tailLength)));
  }
  IWideTextBlock* STDMETHODCALLTYPE GetBlock() override { return m_block; }
  OLECHAR STDMETHODCALLTYPE CharAt(LONG index) override {
    if (index < 0 || index >= GetLength()) return 0;
    return GetText()[index];
  }
  HRESULT STDMETHODCALLTYPE Mid(IWideString* source, LONG start, LONG count) override {
    LONG n = source != nullptr ? source->GetLength() : 0;
    if (start < 0 || start >= n) {
      Clear();
      return S_OK;
    }
    LONG available = n - start;
    if (count < 0) count = count + available + 1;  // -1 takes up to the end
    if (count > available) count = available;
    if (count <= 0) {
      Clear();
      return S_OK;
    }
    // The source is read before this string's block is replaced, so a
    // string may take a substring of itself.
    return replace(TextBlock::create(source->GetText() + start, static_cast<size_t>(count), nullptr, 0));
  }
  int STDMETHODCALLTYPE Compare(IWideString* other) override {
    const OLECHAR* a = GetText();
    const OLECHAR* b = other != nullptr ? other->GetText() : kEmptyText;
    while (*a != 0 && *a == *b) ++a, ++b;
    return static_cast<int>(*a) - static_cast<int>(*b);
  }

 private:
  WideString() = default;
  ~WideString() = default;

  HRESULT replace(TextBlock* block) {
    if (block == nullptr) return E_OUTOFMEMORY;
    Clear();
    m_block = block;
    return S_OK;
  }

  LONG m_count = 1;
  IWideTextBlock* m_block = nullptr;
};

}  // namespace
}  // namespace nyxalgo

IWideString* _S_CreateWS() { return nyxalgo::WideString::create(); }
