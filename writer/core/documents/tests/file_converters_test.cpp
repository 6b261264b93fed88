// The file converter list: numbering, merging of the two directions, the
// hidden format, item lookups and the retry while the registry is away.

#include "writer/core/documents/file_converters.h"

#include <gtest/gtest.h>

#include "platform/com/variant.h"
#include "writer/core/documents/documents.h"
#include "writer/core/documents/tests/fake_registry.h"

using namespace vyn::documents;

namespace doctest {
using vyn::documents::FileConverter;
using vyn::documents::FileConverters;
namespace {

VARIANT index(LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

class FileConvertersTest : public ::testing::Test {
 protected:
  FileConverters list{[this](IQFilterService** out) { return registry.get(out); }};
  FakeRegistry registry;
  const FileConverter* find(const std::u16string& name) {
    LONG count = 0;
    EXPECT_EQ(list.Count(&count), S_OK);
    for (LONG i = 1; i <= count; ++i) {
      const FileConverter* c = nullptr;
      EXPECT_EQ(list.Item(index(i), &c), S_OK);
      if (c->formatName == name) return c;
    }
    return nullptr;
  }
};

TEST_F(FileConvertersTest, NamesTakeTheirNumbersAndBothDirectionsMerge) {
  registry.importers = {{u"Velmarin.XML.v6", u"*.xml", u"XML 文档"},
                        {u"Alpha", u"*.a", u"A"},
                        {u"RTF16", u"*.rtf", u"RTF"},
                        {u"Velmarin.XML.V6", u"*.xm", u"X"},
                        {u"Text", u"*.txt", u"文本"},
                        {u"Velmarin.Any", u"*.*", u"Any"}};
  registry.exporters = {{u"Velmarin.XML.v6", u"*.x2", u"other"},
                        {u"Omega", u"*.o", u"O"},
                        {u"RTF16", u"*.rtf", u"RTF"},
                        {u"Velmarin.Any", u"*.*", u"Any"}};
  struct Case {
    const char16_t* name;
    LONG open, save;  // -1: E_FAIL
    const char16_t* className;
  };
  const Case cases[] = {
      {u"Velmarin.XML.v6", 1, 1, u"XML 文档 (*.xml)"},
      {u"Alpha", 100, -1, u"A (*.a)"},
      {u"RTF16", 3, 3, u"RTF (*.rtf)"},
      {u"Velmarin.XML.V6", 101, -1, u"X (*.xm)"},
      {u"Text", 5, -1, u"文本 (*.txt)"},
      {u"Omega", -1, 100, u"O (*.o)"},
  };
  LONG count = 0;
  ASSERT_EQ(list.Count(&count), S_OK);
  EXPECT_EQ(count, 6);
  for (const Case& c : cases) {
    const FileConverter* converter = find(c.name);
    ASSERT_NE(converter, nullptr);
    LONG value = 12345;
    EXPECT_EQ(converter->OpenFormat(&value), c.open < 0 ? E_FAIL : S_OK);
    EXPECT_EQ(value, c.open < 0 ? 12345 : c.open);
    value = 12345;
    EXPECT_EQ(converter->SaveFormat(&value), c.save < 0 ? E_FAIL : S_OK);
    EXPECT_EQ(value, c.save < 0 ? 12345 : c.save);
    EXPECT_EQ(converter->CanOpen(), c.open >= 0);
    EXPECT_EQ(converter->CanSave(), c.save >= 0);
    EXPECT_EQ(converter->className, c.className);
  }
  EXPECT_EQ(find(u"Velmarin.Any"), nullptr);
  EXPECT_EQ(registry.masks, (std::vector<DWORD>{2, 2}));
}

TEST_F(FileConvertersTest, OpenNamesAreFoundByNumber) {
  registry.importers = {{u"Text", u"*.txt", u"T"}, {u"Alpha", u"*.a", u"A"}, {u"Velmarin.Any", u"*", u"Any"}};
  struct Case {
    LONG number;
    bool found;
    std::u16string name;
  };
  const Case cases[] = {{5, true, u"Text"}, {100, true, u"Alpha"}, {101, false, u""}, {3, false, u""}};
  for (const Case& c : cases) {
    std::u16string name = u"unchanged";
    EXPECT_EQ(list.GetOpenFilterName(c.number, &name), c.found) << c.number;
    EXPECT_EQ(name, c.name);
  }
  std::u16string name = u"unchanged";
  EXPECT_FALSE(list.GetOpenFilterName(-1, &name));
  EXPECT_EQ(name, u"unchanged");
}

TEST_F(FileConvertersTest, ItemAnswersByPositionOnly) {
  registry.importers = {{u"Text", u"*.txt", u"T"}};
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(reinterpret_cast<const OLECHAR*>(u"Text"));
  VARIANT real;
  VariantInit(&real);
  real.vt = VT_R8;
  real.dblVal = 1.0;
  struct Case {
    VARIANT at;
    HRESULT result;
  };
  const Case cases[] = {{index(0), VYN_E_INDEX_OUT_OF_RANGE}, {index(2), VYN_E_INDEX_OUT_OF_RANGE},
                        {text, E_FAIL}, {real, S_OK}, {index(1), S_OK}};
  for (const Case& c : cases) {
    const FileConverter* converter = reinterpret_cast<const FileConverter*>(1);
    EXPECT_EQ(list.Item(c.at, &converter), c.result);
    EXPECT_EQ(converter != nullptr, c.result == S_OK);
  }
  EXPECT_EQ(list.Item(index(1), nullptr), E_INVALIDARG);
  VariantClear(&text);
}

TEST_F(FileConvertersTest, WithoutARegistryTheListIsBuiltOnALaterCall) {
  registry.importers = {{u"Text", u"*.txt", u"T"}};
  registry.available = false;
  LONG count = -7;
  EXPECT_EQ(list.Count(&count), E_FAIL);
  EXPECT_EQ(count, -7);
  EXPECT_FALSE(list.EnsureConverters());
  registry.available = true;
  EXPECT_EQ(list.Count(&count), S_OK);
  EXPECT_EQ(count, 1);
  registry.importers.push_back({u"Later", u"*.l", u"L"});
  EXPECT_EQ(list.Count(&count), S_OK);
  EXPECT_EQ(count, 1) << "the list is not rebuilt";
  EXPECT_EQ(registry.asked, 3);
  EXPECT_EQ(list.Count(nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

TEST(FileConvertersFaceTest, TheAutomationFacesAnswerFromTheList) {
  FakeRegistry registry;
  registry.importers = {{u"RTF16", u"*.rtf", u"RTF"}, {u"Alpha", u"*.a", u"A"}};
  registry.exporters = {{u"RTF16", u"*.rtf", u"RTF"}, {u"Omega", u"*.o", u"O"}};
  vyn::documents::FileConverters list{[&registry](IQFilterService** out) { return registry.get(out); }};
  ::FileConverters* face = list.automation();
  LONG count = 0;
  ASSERT_EQ(face->get_Count(&count), S_OK);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(face->get_Count(nullptr), E_INVALIDARG);
  VARIANT real;
  VariantInit(&real);
  real.vt = VT_R8;
  real.dblVal = 1.0;
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"x");
  struct Case {
    VARIANT at;
    HRESULT expected;
  };
  for (const Case& c : {Case{index(0), VYN_E_INDEX_OUT_OF_RANGE}, Case{index(4), VYN_E_INDEX_OUT_OF_RANGE},
                        Case{text, E_FAIL}, Case{real, S_OK}}) {
    platform::ComPtr<IDispatch> item;
    EXPECT_EQ(face->Item(c.at, item.put()), c.expected) << c.at.vt;
    EXPECT_EQ(item.get() != nullptr, c.expected == S_OK);
  }
  VariantClear(&text);
  platform::ComPtr<IDispatch> rtf, omega;
  ASSERT_EQ(face->Item(index(1), rtf.put()), S_OK);
  ASSERT_EQ(face->Item(index(3), omega.put()), S_OK);
  auto* r = static_cast<::FileConverter*>(rtf.get());
  auto* o = static_cast<::FileConverter*>(omega.get());
  LONG number = -7;
  EXPECT_EQ(r->get_OpenFormat(&number), S_OK);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(r->get_SaveFormat(&number), S_OK);
  EXPECT_EQ(number, 3);
  number = -7;
  EXPECT_EQ(o->get_OpenFormat(&number), E_FAIL);
  EXPECT_EQ(number, -7) << "the value is left alone";
  VARIANT_BOOL can = 0;
  EXPECT_EQ(o->get_CanOpen(&can), S_OK);
  EXPECT_EQ(can, VARIANT_FALSE);
  EXPECT_EQ(o->get_CanSave(&can), S_OK);
  EXPECT_EQ(can, VARIANT_TRUE);
  BSTR name = nullptr;
  ASSERT_EQ(r->get_ClassName(&name), S_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)), u"RTF (*.rtf)");
  SysFreeString(name);
  EXPECT_EQ(r->get_FormatName(nullptr), E_INVALIDARG);
  platform::ComPtr<IUnknown> enumerator;
  ASSERT_EQ(face->get__NewEnum(enumerator.put()), S_OK);
  platform::ComPtr<IEnumVARIANT> items;
  ASSERT_EQ(enumerator->QueryInterface(IID_IEnumVARIANT, items.putVoid()), S_OK);
  VARIANT all[4];
  for (VARIANT& v : all) VariantInit(&v);
  ULONG fetched = 0;
  EXPECT_EQ(items->Next(4, all, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 3u);
  for (VARIANT& v : all) VariantClear(&v);
}

TEST(FileConvertersFaceTest, WithoutARegistryTheFaceFailsAndRetries) {
  bool reachable = false;
  FakeRegistry registry;
  registry.importers = {{u"Text", u"*.txt", u"文本"}};
  vyn::documents::FileConverters list{[&](IQFilterService** out) {
    if (!reachable) return E_FAIL;
    return registry.get(out);
  }};
  LONG count = 0;
  EXPECT_EQ(list.automation()->get_Count(&count), E_FAIL);
  platform::ComPtr<IUnknown> enumerator;
  EXPECT_EQ(list.automation()->get__NewEnum(enumerator.put()), E_FAIL);
  reachable = true;
  EXPECT_EQ(list.automation()->get_Count(&count), S_OK);
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace doctest
