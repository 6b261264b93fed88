#include "writer/transfer/export/export_context.h"

#include <gtest/gtest.h>

namespace {

class FakeWriter final : public IQExportWriter {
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

class FakeElementWriter final : public IQExportElementWriter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE Write(IQAcceptor*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved() override { return S_OK; }
  LONG refs = 1;
};

TEST(ExportContext, RegistrationsAfterTheWalkBeganAreRefusedAndChangeNothing) {
  FakeWriter writer, other;
  FakeElementWriter element;
  ExportContext context;
  context.reopen(1);
  ASSERT_EQ(context.RegisterObjectWriter(2, &writer), S_OK);
  context.close();
  QExportSpan span{3, 4};
  struct Case {
    const char* name;
    HRESULT result;
  } cases[] = {
      {"element", context.RegisterElementWriter(0x01010005, &element)},
      {"object", context.RegisterObjectWriter(2, &other)},
      {"character", context.RegisterCharacterWriter(19, &other)},
      {"range", context.RegisterRange(&span, &other)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, E_ACCESSDENIED) << c.name;
  EXPECT_EQ(context.objectWriter(2), &writer);
  EXPECT_EQ(context.elementWriter(0x01010005), nullptr);
  EXPECT_EQ(context.characterWriter(19), nullptr);
  EXPECT_TRUE(context.rangeMarks().empty());
  EXPECT_EQ(other.refs, 1);
  EXPECT_EQ(element.refs, 1);
  context.reopen(0);
  EXPECT_EQ(context.RegisterCharacterWriter(19, &other), S_OK);
}

TEST(ExportContext, LaterRegistrationReplacesAndReferencesAreBalanced) {
  FakeWriter first, second;
  {
    ExportContext context;
    ASSERT_EQ(context.RegisterCharacterWriter(40, &first), S_OK);
    ASSERT_EQ(context.RegisterCharacterWriter(40, &second), S_OK);
    EXPECT_EQ(context.characterWriter(40), &second);
    EXPECT_EQ(first.refs, 1);
    EXPECT_EQ(second.refs, 2);
    EXPECT_EQ(context.RegisterCharacterWriter(41, nullptr), E_INVALIDARG);
  }
  EXPECT_EQ(second.refs, 1);
}

TEST(ExportContext, RangesGiveStartAndEndMarks) {
  FakeWriter writer;
  ExportContext context;
  struct Case {
    QExportSpan span;
  } cases[] = {{{10, 5}}, {{2, 0}}};
  for (const Case& c : cases) ASSERT_EQ(context.RegisterRange(&c.span, &writer), S_OK);
  std::vector<std::pair<LONG, ExportRangeMark::Kind>> marks;
  for (const auto& [position, mark] : context.rangeMarks()) marks.emplace_back(position, mark.kind);
  using K = ExportRangeMark::Kind;
  EXPECT_EQ(marks, (std::vector<std::pair<LONG, K>>{{2, K::Start}, {10, K::Start}, {15, K::End}}));
  EXPECT_EQ(writer.refs, 4);
  context.clear();
  EXPECT_EQ(writer.refs, 1);
  EXPECT_EQ(context.RegisterRange(nullptr, &writer), E_INVALIDARG);
}

TEST(ExportContext, LookupValueAndServices) {
  ExportNumbering numbering;
  numbering.fonts = {{7, 2}};
  ExportContext context;
  EXPECT_EQ(context.LookupValue(7), -1);
  context.setNumbering(&numbering);
  EXPECT_EQ(context.LookupValue(7), 2);
  EXPECT_EQ(context.LookupValue(8), -1);
  void* object = &context;
  EXPECT_EQ(context.QueryInterface(IID_IUnknown, &object), E_NOTIMPL);
  IQExportTextServices* services = nullptr;
  ASSERT_EQ(context.GetTextServices(&services), S_OK);
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(services->Reserved1(), E_ACCESSDENIED);
  EXPECT_EQ(services->Reserved2(), E_ACCESSDENIED);
  QExportSpan span{0, 4};
  EXPECT_EQ(services->WriteText(0, &span, nullptr), S_OK);
}

}  // namespace
