#pragma once

// Test doubles for bag tests: a based-on holder (an object whose word after
// its method table pointer is its bag) that counts its references, and a
// nine-attribute definition table with one attribute of each storage rule.

#include "office/attr_bag.h"
#include "platform/base/unknown.h"

namespace attrbag_test {

// Counts references; never frees itself, so tests can read the count after
// the last release. Releases its bag when destroyed.
class Holder final : public IUnknown {
 public:
  explicit Holder(QAttrBag* bag = nullptr) : m_bag(bag) {}
  ~Holder() {
    if (m_bag) m_bag->Release();
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_count; }

  // Takes over the caller's reference.
  void setBag(QAttrBag* bag) {
    if (m_bag) m_bag->Release();
    m_bag = bag;
  }
  QAttrBag* bag() const { return m_bag; }
  ULONG count() const { return m_count; }
  AttrValue value() { return reinterpret_cast<AttrValue>(static_cast<IUnknown*>(this)); }

 private:
  QAttrBag* m_bag;  // the word after the method table pointer
  ULONG m_count = 1;
};

// Attribute ids of the test table, index in the low bits.
inline constexpr DWORD kBase = 0xA0000000;
inline constexpr DWORD kBold = 0x90000001;     // plain
inline constexpr DWORD kFont = 0xA0000002;     // interface
inline constexpr DWORD kName = 0x00000003;     // counted buffer
inline constexpr DWORD kSize = 0xC0000004;     // plain
inline constexpr DWORD kColor = 0xD0000005;    // plain
inline constexpr DWORD kIndent = 0xE0000006;   // plain
inline constexpr DWORD kComment = 0xF0000007;  // counted buffer
inline constexpr DWORD kSpacing = 0x90000008;  // plain, second group

inline constexpr AttrDef kEntries[9] = {
    {kBase, 0}, {kBold, 0}, {kFont, 0}, {kName, 0}, {kSize, 21}, {kColor, 0xFF}, {kIndent, 0}, {kComment, 0}, {kSpacing, 240},
};
inline constexpr AttrDefTable kTable = {9, kEntries};

}  // namespace attrbag_test
