#include <gtest/gtest.h>

#include "platform/com/error_info.h"
#include "platform/com/invoker.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/units.h"
#include "writer/model/formatting/tests/formatting_fixture.h"

namespace vyn {
namespace {

using testing::ParagraphSource;
using testing::TestApplication;
using testing::TestDocument;

// {9C3F1E20-5A4B-4C6D-8E7F-0A1B2C3D4E5F}
constexpr IID IID_ITestFormat = {0x9C3F1E20, 0x5A4B, 0x4C6D, {0x8E, 0x7F, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}};

struct ITestFormat : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Bold(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Bold(LONG value) = 0;

 protected:
  ~ITestFormat() = default;
};

TypeInfoHolder g_testFormatType{&IID_ITestFormat};

// A formatting class over the frame: a plain boolean getter and a setter with
// a named step, as every formatting class builds them.
class TestFormat final : public ApiObject<ITestFormat> {
 public:
  using ApiObject::ApiObject;
  TestFormat(IDispatch* parent, IQVynApplication* application, IQVynDocument* owner, IQAttrSource* source)
      : ApiObject(g_testFormatType, parent, application, owner, source) {}

  HRESULT STDMETHODCALLTYPE get_Bold(LONG* value) override {
    if (value == nullptr) return E_INVALIDARG;
    LONG stored = 0;
    HRESULT hr = readPlainAttr(source(), chr::kBold, &stored);
    if (FAILED(hr)) return hr;
    *value = boolFromStored(stored);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Bold(LONG value) override {
    if (value == VYN_UNDEFINED) return S_OK;
    HRESULT hr = E_FAIL;
    UndoStepGuard step(undo(), &hr, u"VBA-TestFormat.put_Bold");
    hr = applyFreshAttr(source(), GetCharAttrDefs(), chr::kBold, boolToStored(value));
    return hr;
  }
};

platform::TypeDesc testFormatType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_ITestFormat;
  type.name = u"TestFormat";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&ITestFormat::get_Bold>(u"Bold", 1),
      platform::propertyPut<&ITestFormat::put_Bold>(u"Bold", 1, {platform::param(u"prop")}),
  };
  return type;
}
const TypeRegistration g_registerTestFormat(&testFormatType);

struct Fixture {
  TestApplication app;
  TestDocument doc;
  testing::StubDispatch parent;
  ParagraphSource source{2, GetCharAttrDefs()};  // two runs of text
  TestFormat* make(IQVynDocument* owner) { return new TestFormat(&parent, &app, owner, &source); }
};

TEST(ApiFrame, InterfacesAndTypeInformation) {
  Fixture f;
  TestFormat* object = f.make(&f.doc);
  void* unknown = nullptr;
  void* dispatch = nullptr;
  void* own = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IUnknown, &unknown), S_OK);
  ASSERT_EQ(object->QueryInterface(IID_IDispatch, &dispatch), S_OK);
  ASSERT_EQ(object->QueryInterface(IID_ITestFormat, &own), S_OK);
  EXPECT_NE(unknown, dispatch);
  EXPECT_EQ(dispatch, own);
  void* other = &f;
  EXPECT_EQ(object->QueryInterface(IID_IQAttrSource, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  static_cast<IUnknown*>(unknown)->Release();
  static_cast<IUnknown*>(own)->Release();

  auto* disp = static_cast<IDispatch*>(dispatch);
  UINT count = 0;
  EXPECT_EQ(disp->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  ITypeInfo* first = nullptr;
  ITypeInfo* fifth = nullptr;
  ASSERT_EQ(disp->GetTypeInfo(0, 0x409, &first), S_OK);
  ASSERT_EQ(disp->GetTypeInfo(5, 0x409, &fifth), S_OK);
  EXPECT_EQ(first, fifth);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(first->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->guid, IID_ITestFormat);
  first->ReleaseTypeAttr(attr);
  first->Release();
  fifth->Release();
  EXPECT_EQ(disp->GetTypeInfo(0, 0x409, nullptr), E_POINTER);

  // The IQmxDispObj members, directly and through Invoke by name.
  LONG creator = 7;
  EXPECT_EQ(object->get_Creator(&creator), S_OK);
  EXPECT_EQ(creator, 0);
  BSTR description = nullptr;
  EXPECT_EQ(object->get_Description(&description), S_OK);
  EXPECT_EQ(std::u16string(description), u"VYN V6 API Object");
  SysFreeString(description);
  for (auto member : {&IQmxDispObj::Reserved1, &IQmxDispObj::Reserved2, &IQmxDispObj::Reserved3,
                      &IQmxDispObj::Reserved4, &IQmxDispObj::Reserved5})
    EXPECT_EQ((object->*member)(), E_NOTIMPL);
  IDispatch* parent = nullptr;
  EXPECT_EQ(object->get_Parent(&parent), S_OK);
  EXPECT_EQ(parent, &f.parent);
  parent->Release();
  IDispatch* application = nullptr;
  EXPECT_EQ(object->get_Application(&application), S_OK);
  EXPECT_EQ(application, &f.app.automation);
  application->Release();

  LPOLESTR names[] = {const_cast<LPOLESTR>(u"Description")};
  DISPID id = 0;
  ASSERT_EQ(disp->GetIDsOfNames(IID_NULL, names, 1, 0x409, &id), S_OK);
  EXPECT_EQ(id, QMX_DISPID_DESCRIPTION);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  platform::Variant result;
  ASSERT_EQ(disp->Invoke(id, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &none, result.get(), nullptr, nullptr), S_OK);
  EXPECT_EQ(std::u16string(result->bstrVal), u"VYN V6 API Object");
  disp->Release();
  EXPECT_EQ(object->Release(), 0u);
}

TEST(ApiFrame, MixedValuesAndUndoSteps) {
  Fixture f;
  f.source.set(0, chr::kBold, 1);  // half the text is bold
  TestFormat* object = f.make(&f.doc);
  LONG value = 0;
  EXPECT_EQ(object->get_Bold(&value), S_OK);
  EXPECT_EQ(value, VYN_UNDEFINED);

  // The undefined value changes nothing and opens no step.
  EXPECT_EQ(object->put_Bold(VYN_UNDEFINED), S_OK);
  EXPECT_EQ(f.source.applies, 0);
  EXPECT_EQ(f.doc.tool->GetUndoCount(), 0u);

  EXPECT_EQ(object->put_Bold(-1), S_OK);
  EXPECT_EQ(object->get_Bold(&value), S_OK);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(f.doc.undoNames(), std::vector<std::u16string>{u"VBA-TestFormat.put_Bold"});

  // A failing apply cancels its step.
  f.source.failApply = true;
  EXPECT_EQ(object->put_Bold(0), E_ACCESSDENIED);
  EXPECT_EQ(f.doc.tool->GetUndoCount(), 1u);
  EXPECT_EQ(f.doc.tool->GetDepth(), 0);
  object->Release();

  // Without an owner the change is made and no step recorded.
  f.source.failApply = false;
  TestFormat* detached = f.make(nullptr);
  EXPECT_EQ(detached->put_Bold(0), S_OK);
  EXPECT_EQ(f.source.read(1, chr::kBold), 0u);
  EXPECT_EQ(f.doc.tool->GetUndoCount(), 1u);
  detached->Release();
}

TEST(ApiFrame, LastReleaseReleasesTheSourceOnce) {
  Fixture f;
  LONG before = moduleLockCount();
  TestFormat* object = f.make(&f.doc);
  EXPECT_EQ(f.source.refs, 2u);
  EXPECT_EQ(moduleLockCount(), before + 1);
  IUnknown* identity = object->identity();
  identity->AddRef();
  object->Release();
  EXPECT_EQ(f.source.releases, 0);
  EXPECT_EQ(identity->Release(), 0u);
  EXPECT_EQ(f.source.releases, 1);
  EXPECT_EQ(f.source.refs, 1u);
  EXPECT_EQ(moduleLockCount(), before);
}

TEST(ApiErrors, RaisedThroughTheApplication) {
  struct Case {
    LONG code;
    HRESULT expected;
    const char16_t* text;
    DWORD helpContext;
  };
  const Case cases[] = {
      {3007, static_cast<HRESULT>(0x800A0BBF), u"度量值必须介于0.5和600之间。", 3007},
      {1000, static_cast<HRESULT>(0x800A03E8), u"集合要求对象不存在", 1000},
      {1002, static_cast<HRESULT>(0x800A03EA), u"数值超出范围", 1002},
      {3001, static_cast<HRESULT>(0x800A0BB9), u"The mesurement must between -1584 pt and 1584 pt.", 3001},
      // Outside the automation range the answer still reads as a failure.
      {42, E_FAIL, u"", 0},
  };
  TestApplication app;
  for (const Case& c : cases) {
    EXPECT_EQ(raiseApiError(&app, c.code), c.expected) << c.code;
    platform::ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK) << c.code;
    BSTR description = nullptr;
    info->GetDescription(&description);
    EXPECT_EQ(std::u16string(description != nullptr ? description : u""), c.text) << c.code;
    SysFreeString(description);
    DWORD help = 99;
    info->GetHelpContext(&help);
    EXPECT_EQ(help, c.helpContext) << c.code;
  }
  EXPECT_EQ(app.raised, (std::vector<LONG>{3007, 1000, 1002, 3001, 42}));
}

TEST(ApiEnumerator, NextSkipResetClone) {
  testing::StubDispatch items[3];
  IDispatch* list[] = {&items[0], &items[1], &items[2]};
  IEnumVARIANT* enumerator = nullptr;
  ASSERT_EQ(NewEnumOverItems(list, 3, &enumerator), S_OK);
  for (auto& item : items) EXPECT_EQ(item.refs, 2u);

  VARIANT values[4];
  ULONG fetched = 9;
  EXPECT_EQ(enumerator->Next(1, nullptr, &fetched), E_POINTER);
  EXPECT_EQ(enumerator->Next(2, values, nullptr), E_POINTER);
  EXPECT_EQ(enumerator->Next(1, values, nullptr), S_OK);
  EXPECT_EQ(values[0].pdispVal, &items[0]);
  VariantClear(&values[0]);

  IEnumVARIANT* clone = nullptr;
  ASSERT_EQ(enumerator->Clone(&clone), S_OK);
  EXPECT_EQ(enumerator->Next(4, values, &fetched), S_FALSE);  // only two remain
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(values[0].pdispVal, &items[1]);
  EXPECT_EQ(values[1].pdispVal, &items[2]);
  for (ULONG i = 0; i < fetched; ++i) VariantClear(&values[i]);
  enumerator->Release();

  // The clone keeps the items and stands where the original stood.
  EXPECT_EQ(clone->Skip(5), S_FALSE);
  EXPECT_EQ(clone->Next(1, values, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(clone->Reset(), S_OK);
  EXPECT_EQ(clone->Skip(2), S_OK);
  EXPECT_EQ(clone->Next(1, values, &fetched), S_OK);
  EXPECT_EQ(values[0].pdispVal, &items[2]);
  VariantClear(&values[0]);
  void* other = nullptr;
  EXPECT_EQ(clone->QueryInterface(IID_IDispatch, &other), E_NOINTERFACE);
  clone->Release();
  for (auto& item : items) EXPECT_EQ(item.refs, 1u);
}

}  // namespace
}  // namespace vyn
