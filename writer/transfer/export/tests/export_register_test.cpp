#include "writer/transfer/export/export_register.h"

#include <gtest/gtest.h>

#include "writer/transfer/export/live_objects.h"

namespace {

class CountingWriter final : public IQExportWriter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE Attach(DWORD, IQExportContext*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetRanges(ULONG, const QExportSpan*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Write(ULONG, const QExportSpan*, IQAcceptor*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Detach() override { return S_OK; }
  LONG refs = 1;
};

struct RegisterHolder {
  RegisterHolder() { EXPECT_EQ(_TxCreateExportRegister(&reg), S_OK); }
  ~RegisterHolder() {
    if (reg) reg->Release();
  }
  IQExportRegister* reg = nullptr;
};

TEST(ExportRegister, CreatesEmptyAndAnswersItsInterfaces) {
  const LONG before = VynioLiveObjects();
  {
    RegisterHolder holder;
    ASSERT_NE(holder.reg, nullptr);
    EXPECT_EQ(VynioLiveObjects(), before + 1);
    ULONG count = 99;
    EXPECT_EQ(holder.reg->GetCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(holder.reg->GetCount(nullptr), S_OK);
    void* object = nullptr;
    EXPECT_EQ(holder.reg->QueryInterface(IID_IQExportRegister, &object), S_OK);
    EXPECT_EQ(object, holder.reg);
    holder.reg->Release();
    EXPECT_EQ(holder.reg->QueryInterface(IID_IQExportWriter, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_EQ(VynioLiveObjects(), before);
  EXPECT_EQ(_TxCreateExportRegister(nullptr), E_POINTER);
}

TEST(ExportRegister, GetEntriesRefusesANullArrayOrNoCapacity) {
  RegisterHolder holder;
  CountingWriter writer;
  ASSERT_EQ(holder.reg->Add(&writer), S_OK);
  IQExportWriter* slots[2] = {nullptr, nullptr};
  ULONG copied = 77;
  EXPECT_EQ(holder.reg->GetEntries(nullptr, 2, &copied), E_INVALIDARG);
  EXPECT_EQ(holder.reg->GetEntries(slots, 0, &copied), E_INVALIDARG);
  EXPECT_EQ(copied, 77u);
  EXPECT_EQ(slots[0], nullptr);
  EXPECT_EQ(writer.refs, 2);
}

TEST(ExportRegister, CapacityBoundsTheCopyAndEachCopyHasAReference) {
  RegisterHolder holder;
  CountingWriter first, second;
  ASSERT_EQ(holder.reg->Add(&first), S_OK);
  ASSERT_EQ(holder.reg->Add(&second), S_OK);
  struct Case {
    ULONG capacity;
    ULONG expected;
  } cases[] = {{1, 1}, {2, 2}, {5, 2}};
  for (const Case& c : cases) {
    IQExportWriter* slots[5] = {};
    ULONG copied = 0;
    ASSERT_EQ(holder.reg->GetEntries(slots, c.capacity, &copied), S_OK);
    EXPECT_EQ(copied, c.expected) << c.capacity;
    EXPECT_EQ(slots[0], &first);
    if (c.expected > 1) {
      EXPECT_EQ(slots[1], &second);
    }
    EXPECT_EQ(first.refs, 3);
    EXPECT_EQ(second.refs, c.expected > 1 ? 3 : 2);
    for (ULONG i = 0; i < copied; ++i) slots[i]->Release();
  }
}

TEST(ExportRegister, SameWriterTwiceIsHeldTwiceAndNullIsRefused) {
  CountingWriter writer;
  {
    RegisterHolder holder;
    ASSERT_EQ(holder.reg->Add(&writer), S_OK);
    ASSERT_EQ(holder.reg->Add(&writer), S_OK);
    EXPECT_EQ(holder.reg->Add(nullptr), E_INVALIDARG);
    ULONG count = 0;
    holder.reg->GetCount(&count);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(writer.refs, 3);
  }
  // The last release of the register released both entries.
  EXPECT_EQ(writer.refs, 1);
}

}  // namespace
