#include "writer/layout/tests/layout_test_support.h"

#include <array>

#include "foundation/global_mem_blob.h"
#include "writer/layout/layout_object.h"
#include "writer/pages.h"

namespace vynlayout::test {
namespace {

constexpr DWORD kTableSize = 64;

// Attribute 0 is the based-on object, 15 (tabs) and 51 to 55 (borders) are
// counted buffers, the rest plain values with default 0.
std::array<AttrDef, kTableSize> makeDefs() {
  std::array<AttrDef, kTableSize> defs{};
  for (DWORD n = 0; n < kTableSize; ++n) {
    DWORD id = 0xE0000000 | n;
    if (n == 0) id = kAttrBaseId;
    if (n == 15 || (n >= 51 && n <= 55)) id = n;
    defs[n] = {id, 0};
  }
  return defs;
}
const std::array<AttrDef, kTableSize> kDefs = makeDefs();
const AttrDefTable kTable = {kTableSize, kDefs.data()};

LONG g_converterReferences = 0;

class FixedCharUnits final : public IQCharUnitConverter {
 public:
  explicit FixedCharUnits(LONG twips) : m_twips(twips) { ++g_converterReferences; }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    ++g_converterReferences;
    return static_cast<ULONG>(++m_references);
  }
  ULONG STDMETHODCALLTYPE Release() override {
    --g_converterReferences;
    const LONG left = --m_references;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  LONG STDMETHODCALLTYPE CharsToTwips(float characters) override {
    return static_cast<LONG>(characters * static_cast<float>(m_twips));
  }

 private:
  LONG m_twips;
  LONG m_references = 1;
};

// Checked once per test binary: every object the tests made is gone.
class LiveObjectCheck : public ::testing::Environment {
 public:
  void SetUp() override { m_start = liveObjects(); }
  void TearDown() override {
    EXPECT_EQ(liveObjects(), m_start) << "objects of the layout library left alive";
    EXPECT_EQ(g_converterReferences, 0) << "converter references left";
  }

 private:
  LONG m_start = 0;
};
[[maybe_unused]] ::testing::Environment* const g_liveObjectCheck =
    ::testing::AddGlobalTestEnvironment(new LiveObjectCheck);

}  // namespace

const AttrDefTable* charTable() { return &kTable; }
const AttrDefTable* paraTable() { return &kTable; }
const AttrDefTable* sectionTable() { return &kTable; }

Bag::Bag(const AttrDefTable* table, std::initializer_list<std::pair<DWORD, AttrValue>> values) {
  EXPECT_EQ(AttrBagCreate(table, &m_bag), S_OK);
  for (const auto& [id, value] : values) set(id, value);
}

Bag::~Bag() {
  if (m_bag) m_bag->Release();
}

Bag& Bag::set(DWORD id, AttrValue value) {
  EXPECT_EQ(AttrBagSet(m_bag, id, value), S_OK);
  return *this;
}

Bag& Bag::setBuffer(DWORD id, const void* bytes, DWORD size) {
  void* buffer = QCountedBufferAlloc(size);
  std::memcpy(buffer, bytes, size);
  EXPECT_EQ(AttrBagSet(m_bag, id, reinterpret_cast<AttrValue>(buffer)), S_OK);
  QCountedBufferRelease(buffer);
  return *this;
}

IQCharUnitConverter* makeFixedCharUnits(LONG twipsPerCharacter) { return new FixedCharUnits(twipsPerCharacter); }
ULONG releaseCharUnits(IQCharUnitConverter* converter) { return converter->Release(); }
LONG fixedCharUnitReferences() { return g_converterReferences; }

const unsigned char kPng20x10[80] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x0A, 0x08, 0x06, 0x00, 0x00, 0x00, 0xB4, 0x55, 0x7E, 0xE6, 0x00, 0x00, 0x00, 0x17, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x9F, 0x9A, 0x98, 0x61, 0xD4, 0xC0, 0x51, 0x03, 0x87, 0xA3, 0x81, 0x00, 0x7F, 0x44, 0x8E, 0x80, 0x95, 0x5C, 0x17, 0xA3, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

IQGlobalMemBlob* blobOf(const void* bytes, ULONG size) {
  IQGlobalMemBlob* blob = nullptr;
  EXPECT_EQ(_XCreateLBFromBuffer(&blob, bytes, size), S_OK);
  return blob;
}

}  // namespace vynlayout::test
