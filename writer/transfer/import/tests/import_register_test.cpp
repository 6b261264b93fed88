#include <gtest/gtest.h>

#include "writer/transfer/export/live_objects.h"
#include "writer/transfer/import/tests/import_host.h"

namespace importtest {
namespace {

struct RegisterFixture : ::testing::Test {
  void SetUp() override {
    before = VynioLiveObjects();
    ASSERT_EQ(_TxCreateImportRegister(&reg), S_OK);
  }
  void TearDown() override {
    if (reg) reg->Release();
    EXPECT_EQ(VynioLiveObjects(), before);
  }
  IQImportReader* slot(LONG index) {
    IQImportReader* reader = nullptr;
    EXPECT_EQ(reg->GetHandler(index, &reader), S_OK);
    if (reader) reader->Release();
    return reader;
  }
  LONG before = 0;
  IQImportRegister* reg = nullptr;
};

TEST_F(RegisterFixture, FreshRegisterHoldsTheMainReaderInSlotZeroOnly) {
  IQImportReader* main = slot(0);
  ASSERT_NE(main, nullptr);
  IUnknown* unknown = nullptr;
  EXPECT_EQ(main->QueryInterface(IID_IQImportReader, reinterpret_cast<void**>(&unknown)), S_OK);
  unknown->Release();
  EXPECT_NE(main->GetElementHandler(0x01000000), nullptr);
  for (LONG i = 1; i < 9; ++i) EXPECT_EQ(slot(i), nullptr) << i;
}

TEST_F(RegisterFixture, IndexesOutsideTheSlotsAreRefusedAndChangeNothing) {
  RecordingReader reader;
  for (LONG index : {9L, -1L, 100L}) {
    EXPECT_EQ(reg->SetHandler(index, &reader), E_ACCESSDENIED) << index;
    IQImportReader* out = &reader;
    EXPECT_EQ(reg->GetHandler(index, &out), E_ACCESSDENIED);
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(reader.refs, 1);
  EXPECT_NE(slot(0), nullptr);
  for (LONG i = 1; i < 9; ++i) EXPECT_EQ(slot(i), nullptr);
  EXPECT_EQ(reg->GetHandler(0, nullptr), E_INVALIDARG);
}

TEST_F(RegisterFixture, ReplacingAReaderReleasesTheFirstOnceAndNullEmptiesTheSlot) {
  RecordingReader first, second;
  EXPECT_EQ(reg->SetHandler(6, &first), S_OK);
  EXPECT_EQ(first.refs, 2);
  EXPECT_EQ(reg->SetHandler(6, &second), S_OK);
  EXPECT_EQ(first.refs, 1);
  EXPECT_EQ(second.refs, 2);
  EXPECT_EQ(slot(6), &second);
  EXPECT_EQ(reg->SetHandler(6, &second), S_OK);  // the same reader again keeps one reference
  EXPECT_EQ(second.refs, 2);
  EXPECT_EQ(reg->SetHandler(6, nullptr), S_OK);
  EXPECT_EQ(second.refs, 1);
  EXPECT_EQ(slot(6), nullptr);
}

TEST_F(RegisterFixture, DestructionReleasesEveryReader) {
  RecordingReader readers[8];
  for (LONG i = 1; i < 9; ++i) reg->SetHandler(i, &readers[i - 1]);
  reg->Release();
  reg = nullptr;
  for (const RecordingReader& r : readers) EXPECT_EQ(r.refs, 1);
}

TEST(ImportRegister, NullOutPointerAndInterfaces) {
  EXPECT_EQ(_TxCreateImportRegister(nullptr), E_INVALIDARG);
  IQImportRegister* reg = nullptr;
  ASSERT_EQ(_TxCreateImportRegister(&reg), S_OK);
  void* object = nullptr;
  EXPECT_EQ(reg->QueryInterface(IID_IQImportRegister, &object), S_OK);
  EXPECT_EQ(object, reg);
  reg->Release();
  EXPECT_EQ(reg->QueryInterface(IID_IQAcceptor, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  reg->Release();
}

}  // namespace
}  // namespace importtest
