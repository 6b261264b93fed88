#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/document_property_objects.h"
#include "office/module.h"
#include "office/module_state.h"
#include "office/shared_type_library.h"
#include "office/tests/module_paths.h"
#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/registry/tests/temp_home.h"
#include "platform/registry/typelib_registration.h"
#include "writer/core.h"

namespace {

using platform::ComPtr;

VARIANT longValue(LONG value, VARTYPE type = VT_I4) {
  VARIANT v;
  VariantInit(&v);
  v.vt = type;
  v.lVal = value;
  return v;
}

struct Text {
  explicit Text(const char16_t* text) {
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text);
  }
  ~Text() { VariantClear(&value); }
  VARIANT value;
};

// A document that hands out the two collections it was given.
class FakeDocument final : public IQVynDocument {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    *service = nullptr;
    qmxlib::DocumentProperties* which = iid == IID_IQDocumentPropertiesInner2  ? builtIn
                                        : iid == IID_IQDocumentPropertiesInner ? custom
                                                                               : nullptr;
    if (which == nullptr) return E_NOINTERFACE;
    which->AddRef();
    *service = which;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool**) override { return E_NOTIMPL; }

  qmxlib::DocumentProperties* builtIn = nullptr;
  qmxlib::DocumentProperties* custom = nullptr;
};

// Writes down "begin <id>", "attributes <id>=<value>...", "end <id>".
class RecordingAcceptor final : public IQAcceptor {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD id) override {
    log.push_back("begin " + hex(id));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) override {
    std::string line = "attributes";
    lists.emplace_back();
    for (ULONG i = 0; i < list->GetCount(); ++i) {
      LONG id = 0;
      VARIANT* value = nullptr;
      list->GetAt(i, &id, &value);
      line += " " + hex(static_cast<DWORD>(id));
      VARIANT copy;
      VariantInit(&copy);
      VariantCopy(&copy, value);
      lists.back().push_back({static_cast<DWORD>(id), copy});
    }
    log.push_back(line);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndElement(DWORD id) override {
    log.push_back("end " + hex(id));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG) override { return S_OK; }
  ~RecordingAcceptor() {
    for (auto& list : lists)
      for (auto& entry : list) VariantClear(&entry.second);
  }

  static std::string hex(DWORD id) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", id);
    return text;
  }
  std::vector<std::string> log;
  std::vector<std::vector<std::pair<DWORD, VARIANT>>> lists;
};

// A list the loaders read.
class AttrList final : public IQAttrList {
 public:
  ~AttrList() {
    for (auto& entry : m_entries) VariantClear(&entry.second);
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG STDMETHODCALLTYPE GetCount() override { return static_cast<ULONG>(m_entries.size()); }
  HRESULT STDMETHODCALLTYPE GetAt(ULONG index, LONG* id, VARIANT** value) override {
    if (index >= m_entries.size()) return QATTRLIST_E_INDEX;
    *id = static_cast<LONG>(m_entries[index].first);
    *value = &m_entries[index].second;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE Find(DWORD id, VARIANT** value) override {
    for (size_t i = 0; i < m_entries.size(); ++i)
      if (m_entries[i].first == id) {
        *value = &m_entries[i].second;
        return static_cast<LONG>(i);
      }
    return -1;
  }
  AttrList& add(DWORD id, const VARIANT& value) {
    VARIANT copy;
    VariantInit(&copy);
    VariantCopy(&copy, &value);
    m_entries.push_back({id, copy});
    return *this;
  }

 private:
  std::vector<std::pair<DWORD, VARIANT>> m_entries;
};

class DocumentPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(_qmx_CreateDocumentproperties(nullptr, nullptr, TRUE, &builtIn), S_OK);
    ASSERT_EQ(_qmx_CreateDocumentproperties(nullptr, nullptr, FALSE, &custom), S_OK);
    document.builtIn = builtIn;
    document.custom = custom;
  }
  void TearDown() override {
    if (builtIn != nullptr) builtIn->Release();
    if (custom != nullptr) custom->Release();
    EXPECT_EQ(qmx::liveObjectCount(), 0);
  }

  ComPtr<qmxlib::DocumentProperty> item(qmxlib::DocumentProperties* collection, VARIANT index) {
    IDispatch* found = nullptr;
    EXPECT_EQ(collection->get_Item(index, &found), S_OK);
    ComPtr<qmxlib::DocumentProperty> property;
    if (found != nullptr) {
      found->QueryInterface(qmxlib::IID_DocumentProperty, reinterpret_cast<void**>(property.put()));
      found->Release();
    }
    return property;
  }
  std::u16string nameOf(qmxlib::DocumentProperty* property) {
    BSTR name = nullptr;
    property->get_Name(&name);
    std::u16string text = name;
    SysFreeString(name);
    return text;
  }
  HRESULT add(const char16_t* name, VARIANT value) {
    BSTR text = SysAllocString(name);
    VARIANT empty;
    VariantInit(&empty);
    IDispatch* property = nullptr;
    HRESULT hr = custom->Add(text, VARIANT_FALSE, longValue(4), value, empty, &property);
    if (property != nullptr) property->Release();
    SysFreeString(text);
    return hr;
  }

  qmxlib::DocumentProperties* builtIn = nullptr;
  qmxlib::DocumentProperties* custom = nullptr;
  FakeDocument document;
};

TEST_F(DocumentPropertiesTest, ANewBuiltInCollection) {
  LONG count = 0;
  ASSERT_EQ(builtIn->get_Count(&count), S_OK);
  EXPECT_EQ(count, 30);
  EXPECT_EQ(nameOf(item(builtIn, longValue(1)).get()), u"Title");
  EXPECT_EQ(nameOf(item(builtIn, longValue(30)).get()), u"Number of characters (with spaces)");
  Text title(u"title");
  EXPECT_EQ(nameOf(item(builtIn, title.value).get()), u"Title");
  for (LONG i = 1; i <= 30; ++i) {
    auto property = item(builtIn, longValue(i));
    VARIANT value;
    ASSERT_EQ(property->get_Value(&value), S_OK);
    const qmx::BuiltinProperty& row = qmx::kBuiltinProperties[i - 1];
    EXPECT_EQ(value.vt, qmx::variantTypeOf(row.type));
    if (std::u16string(row.name) == u"Application name")
      EXPECT_EQ(std::u16string(value.bstrVal), u"VYN Office");
    else
      EXPECT_EQ(value.llVal, 0) << i;  // zero of its type (a null string)
    VariantClear(&value);
  }
  EXPECT_EQ(std::u16string(_qmx_GetBuildinDocumentpropertyName(0x0102000C)), u"Title");
  EXPECT_EQ(_qmx_GetBuildinDocumentpropertyName(0x01020099), nullptr);
}

TEST_F(DocumentPropertiesTest, ItemErrors) {
  Text unknown(u"No such");
  for (const VARIANT& index : {longValue(0), longValue(31), unknown.value}) {
    IDispatch* found = nullptr;
    EXPECT_EQ(builtIn->get_Item(index, &found), static_cast<HRESULT>(0x800A03E8));
    EXPECT_EQ(found, nullptr);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
    BSTR description = nullptr;
    info->GetDescription(&description);
    EXPECT_EQ(std::u16string(description), u"集合要求对象不存在");
    SysFreeString(description);
    DWORD context = 0;
    info->GetHelpContext(&context);
    EXPECT_EQ(context, 1000u);
  }
  IDispatch* found = nullptr;
  EXPECT_EQ(builtIn->get_Item(longValue(VARIANT_TRUE, VT_BOOL), &found), E_INVALIDARG);
}

TEST_F(DocumentPropertiesTest, AddingAndChanging) {
  Text value(u"x");
  EXPECT_EQ(builtIn->Add(nullptr, VARIANT_FALSE, value.value, value.value, value.value, nullptr), S_FALSE);
  EXPECT_EQ(add(u"Pages", longValue(12)), S_OK);
  EXPECT_EQ(add(u"PAGES", longValue(1)), static_cast<HRESULT>(0x800A03E8));
  auto pages = item(custom, longValue(1));
  LONG type = 0;
  EXPECT_EQ(pages->get_Type(&type), S_OK);
  EXPECT_EQ(type, 1);  // the Type argument is not used

  // Read-only names go by exact case.
  for (const char16_t* name : {u"Application name", u"Template"}) {
    Text key(name);
    EXPECT_EQ(item(builtIn, key.value)->put_Value(value.value), S_FALSE);
  }
  EXPECT_EQ(add(u"Template", longValue(1)), S_OK);
  EXPECT_EQ(item(custom, longValue(2))->put_Value(value.value), S_FALSE);
  EXPECT_EQ(add(u"template2", longValue(1)), S_OK);
  auto lower = item(custom, longValue(3));
  EXPECT_EQ(lower->put_Value(value.value), S_OK);

  // "Number of pages" takes a string and then is a string.
  Text pagesName(u"Number of pages");
  auto builtInPages = item(builtIn, pagesName.value);
  EXPECT_EQ(builtInPages->put_Value(value.value), S_OK);
  EXPECT_EQ(builtInPages->get_Type(&type), S_OK);
  EXPECT_EQ(type, 4);

  // A rename may not take another entry's name.
  BSTR taken = SysAllocString(u"pages");
  EXPECT_EQ(lower->put_Name(taken), static_cast<HRESULT>(0x800A03E8));
  SysFreeString(taken);

  EXPECT_EQ(pages->Delete(), S_OK);
  VARIANT gone;
  EXPECT_EQ(pages->get_Value(&gone), E_ACCESSDENIED);
  EXPECT_EQ(pages->get_Type(&type), E_INVALIDARG);
  EXPECT_EQ(builtInPages->Delete(), S_FALSE);
}

TEST_F(DocumentPropertiesTest, APropertyOutlivesItsCollection) {
  add(u"Kept", longValue(7));
  auto kept = item(custom, longValue(1));
  custom->Release();
  custom = nullptr;
  VARIANT value;
  ASSERT_EQ(kept->get_Value(&value), S_OK);
  EXPECT_EQ(value.lVal, 7);
}

TEST_F(DocumentPropertiesTest, Loading) {
  AttrList info;
  Text templateName(u"Normal.dot");
  Text otherProgram(u"Other");
  info.add(0x01020016, templateName.value)
      .add(0x01020012, otherProgram.value)
      .add(0x0102001F, longValue(5, VT_BOOL))
      .add(0x01020020, longValue(3, VT_I2))
      .add(0x0102000C, Text(u"Report").value);
  EXPECT_EQ(_qmx_LoadBuildinDocumentproperties(&document, &info), S_OK);
  const auto valueOf = [&](const char16_t* name) {
    Text key(name);
    VARIANT value;
    item(builtIn, key.value)->get_Value(&value);
    return value;
  };
  VARIANT loaded = valueOf(u"Template");
  EXPECT_EQ(std::u16string(loaded.bstrVal), u"Normal.dot");
  VariantClear(&loaded);
  loaded = valueOf(u"Application name");
  EXPECT_EQ(std::u16string(loaded.bstrVal), u"VYN Office");
  VariantClear(&loaded);
  loaded = valueOf(u"Number of pages");
  EXPECT_EQ(loaded.vt, VT_BOOL);
  EXPECT_EQ(loaded.boolVal, VARIANT_TRUE);
  loaded = valueOf(u"Number of words");
  EXPECT_EQ(loaded.vt, VT_I4);
  EXPECT_EQ(loaded.lVal, 0);  // a VT_I2 is skipped

  AttrList meta;
  meta.add(3, Text(u"Checked by").value).add(5, Text(u"Li").value);
  EXPECT_EQ(_qmx_LoadCustomDocumentproperties(&document, &meta), S_OK);
  LONG count = 0;
  custom->get_Count(&count);
  EXPECT_EQ(count, 1);

  FakeDocument bare;
  EXPECT_EQ(_qmx_LoadBuildinDocumentproperties(&bare, &info), S_FALSE);
  EXPECT_EQ(_qmx_LoadCustomDocumentproperties(&bare, &meta), S_FALSE);
}

TEST_F(DocumentPropertiesTest, SavingWritesTheInformationElement) {
  RecordingAcceptor plain;
  EXPECT_EQ(_qmx_SaveDocumentproperties(&document, &plain), S_OK);
  ASSERT_EQ(plain.log.size(), 3u);
  EXPECT_EQ(plain.log[0], "begin 1010003");
  EXPECT_EQ(plain.log[2], "end 1010003");
  EXPECT_EQ(plain.lists[0].size(), 30u);
  EXPECT_EQ(plain.lists[0][0].first, 0x0102000Cu);

  add(u"One", longValue(1));
  add(u"Two", Text(u"2").value);
  RecordingAcceptor withCustom;
  EXPECT_EQ(_qmx_SaveDocumentproperties(&document, &withCustom), S_OK);
  const std::vector<std::string> expected = {
      withCustom.log[0], withCustom.log[1], "begin 1020019", "begin 102001A", "attributes 3 5", "end 102001A",
      "begin 102001A", "attributes 3 5", "end 102001A", "end 1020019", "end 1010003"};
  EXPECT_EQ(withCustom.log, expected);

  FakeDocument bare;
  RecordingAcceptor nothing;
  EXPECT_EQ(_qmx_SaveDocumentproperties(&bare, &nothing), S_FALSE);
  EXPECT_TRUE(nothing.log.empty());
}

TEST_F(DocumentPropertiesTest, SaveThenLoadKeepsTheTemplate) {
  AttrList info;
  info.add(0x01020016, Text(u"Report.dot").value);
  _qmx_LoadBuildinDocumentproperties(&document, &info);
  RecordingAcceptor saved;
  _qmx_SaveDocumentproperties(&document, &saved);

  qmxlib::DocumentProperties* fresh = nullptr;
  _qmx_CreateDocumentproperties(nullptr, nullptr, TRUE, &fresh);
  FakeDocument other;
  other.builtIn = fresh;
  AttrList reread;
  for (auto& [id, value] : saved.lists[0]) reread.add(id, value);
  _qmx_LoadBuildinDocumentproperties(&other, &reread);
  Text key(u"Template");
  VARIANT value;
  item(fresh, key.value)->get_Value(&value);
  EXPECT_EQ(std::u16string(value.bstrVal), u"Report.dot");
  VariantClear(&value);
  fresh->Release();
}

TEST_F(DocumentPropertiesTest, EnumeratesEveryPropertyEachTime) {
  add(u"A", longValue(1));
  add(u"B", longValue(2));
  IUnknown* unknown = nullptr;
  ASSERT_EQ(custom->get_NewEnum_(&unknown), S_OK);
  ComPtr<IEnumVARIANT> enumerator;
  unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(enumerator.put()));
  unknown->Release();
  for (int round = 0; round < 2; ++round) {
    std::vector<std::u16string> names;
    VARIANT value;
    ULONG fetched = 0;
    while (enumerator->Next(1, &value, &fetched) == S_OK) {
      ComPtr<qmxlib::DocumentProperty> property;
      value.pdispVal->QueryInterface(qmxlib::IID_DocumentProperty, reinterpret_cast<void**>(property.put()));
      names.push_back(nameOf(property.get()));
      VariantClear(&value);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"A", u"B"}));
    enumerator->Reset();
  }
}

TEST_F(DocumentPropertiesTest, LateBoundThroughTheSharedLibrary) {
  TempHome home;
  {
    ComPtr<ITypeLib> lib;
    ASSERT_EQ(platform::createTypeLib(&qmx::sharedTypeLibrary(), lib.put()), S_OK);
    const std::u16string path = qmx_test::officeModulePathW();
    ASSERT_EQ(RegisterTypeLib(lib.get(), path.c_str(), path.c_str()), S_OK);
  }
  qmx::moduleState().setLibraryId(LIBID_QMX);  // as the module start does
  OLECHAR name[] = u"Count";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  ASSERT_EQ(builtIn->GetIDsOfNames(IID_NULL, names, 1, 0x0409, &id), S_OK);
  EXPECT_EQ(id, 11);
  DISPPARAMS none = {};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(builtIn->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.lVal, 30);
  BSTR description = nullptr;
  ASSERT_EQ(builtIn->get_Description(&description), S_OK);
  EXPECT_EQ(std::u16string(description), u"VYN V6 API Object");
  SysFreeString(description);
  qmx::moduleState().releaseTypeLib();
}

}  // namespace
