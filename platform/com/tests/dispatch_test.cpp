#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/com/tests/calc_library.h"

namespace {

using platform::ComPtr;

// A dual object whose IDispatch half is the generic one over its type info.
class Calc final : public platform::DualDispatch<ICalcEx> {
 public:
  explicit Calc(ITypeInfo* info) { setTypeInfo(info); }
  ~Calc() { SysFreeString(m_name); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_ICalc || iid == IID_ICalcEx) {
      *out = static_cast<ICalcEx*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }

  HRESULT STDMETHODCALLTYPE Add(LONG a, LONG b, LONG* result) override {
    *result = a + b;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    *name = SysAllocString(m_name != nullptr ? m_name : u"");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    SysReAllocString(&m_name, name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Fail() override {
    return platform::raiseError(static_cast<HRESULT>(0x800A03E8u), u"集合要求对象不存在", nullptr, 1000);
  }
  HRESULT STDMETHODCALLTYPE Describe(VARIANT value, VARIANT_BOOL flag, BSTR* text) override {
    std::u16string s = u"vt=" + std::u16string(1, static_cast<char16_t>(u'0' + value.vt)) + (flag ? u" on" : u" off");
    *text = SysAllocString(s.c_str());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Reverse(BSTR* text, LONG* length) override {
    UINT n = SysStringLen(*text);
    for (UINT i = 0; i < n / 2; ++i) std::swap((*text)[i], (*text)[n - 1 - i]);
    *length = static_cast<LONG>(n);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Multiply(LONG a, LONG b, LONG* result) override {
    *result = a * b;
    return S_OK;
  }

  ULONG m_refs = 1;

 private:
  BSTR m_name = nullptr;
};

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::createTypeLib(&calcLibrary(), lib.put()), S_OK);
    ASSERT_EQ(lib->GetTypeInfoOfGuid(IID_ICalcEx, info.put()), S_OK);
    ASSERT_EQ(lib->GetTypeInfoOfGuid(IID_ICalc, baseInfo.put()), S_OK);
    calc = std::make_unique<Calc>(info.get());
  }

  HRESULT call(DISPID id, WORD flags, std::vector<VARIANT> argsLastFirst, VARIANT* result,
               std::vector<DISPID> named = {}, EXCEPINFO* excep = nullptr) {
    DISPPARAMS params{argsLastFirst.data(), named.empty() ? nullptr : named.data(),
                      static_cast<UINT>(argsLastFirst.size()), static_cast<UINT>(named.size())};
    UINT argErr = 0;
    return calc->Invoke(id, GUID_NULL, 0, flags, &params, result, excep, &argErr);
  }

  ComPtr<ITypeLib> lib;
  ComPtr<ITypeInfo> info;
  ComPtr<ITypeInfo> baseInfo;
  std::unique_ptr<Calc> calc;
};

}  // namespace

TEST_F(DispatchTest, NamesToIds) {
  struct Case {
    std::vector<const char16_t*> names;
    HRESULT expected;
    std::vector<DISPID> ids;
  };
  const Case cases[] = {
      {{u"ADD"}, S_OK, {1}},
      {{u"name"}, S_OK, {2}},
      {{u"Add", u"B", u"a"}, S_OK, {1, 1, 0}},
      {{u"Subtract"}, DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN}},
      {{u"Add", u"c"}, DISP_E_UNKNOWNNAME, {1, DISPID_UNKNOWN}},
  };
  for (const Case& c : cases) {
    std::vector<LPOLESTR> names;
    for (auto* n : c.names) names.push_back(const_cast<LPOLESTR>(n));
    std::vector<DISPID> ids(names.size(), 77);
    EXPECT_EQ(calc->GetIDsOfNames(GUID_NULL, names.data(), static_cast<UINT>(names.size()), 0, ids.data()),
              c.expected);
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_F(DispatchTest, MethodArgumentsAndDefaults) {
  struct Case {
    std::vector<VARIANT> argsLastFirst;
    std::vector<DISPID> named;
    HRESULT expected;
    LONG sum;
  };
  VARIANT shortThree;
  VariantInit(&shortThree);
  shortThree.vt = VT_I2;
  shortThree.iVal = 3;
  VARIANT missing;
  VariantInit(&missing);
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  platform::Variant text;
  *text.get() = platform::makeBstr(u"10");
  platform::Variant word;
  *word.get() = platform::makeBstr(u"ten");
  const Case cases[] = {
      {{shortThree}, {}, S_OK, 8},
      {{platform::makeI4(4), shortThree}, {}, S_OK, 7},
      {{missing, shortThree}, {}, S_OK, 8},
      {{*text.get(), shortThree}, {}, S_OK, 13},
      {{shortThree, platform::makeI4(1), platform::makeI4(2)}, {}, DISP_E_BADPARAMCOUNT, 0},
      {{}, {}, DISP_E_BADPARAMCOUNT, 0},
      {{*word.get()}, {}, DISP_E_TYPEMISMATCH, 0},
      {{platform::makeI4(100), shortThree}, {1, 0}, S_OK, 103},
      {{platform::makeI4(1)}, {7}, DISP_E_PARAMNOTFOUND, 0},
  };
  for (const Case& c : cases) {
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(call(1, DISPATCH_METHOD, c.argsLastFirst, &result, c.named), c.expected);
    if (c.expected == S_OK) {
      EXPECT_EQ(result.vt, VT_I4);
      EXPECT_EQ(result.lVal, c.sum);
    } else {
      EXPECT_EQ(result.vt, VT_EMPTY);
    }
  }
}

TEST_F(DispatchTest, PropertiesNeedTheNamedValue) {
  VARIANT value = platform::makeBstr(u"Calc");
  VARIANT none;
  VariantInit(&none);
  EXPECT_EQ(call(2, DISPATCH_PROPERTYPUT, {value}, &none), DISP_E_PARAMNOTFOUND);
  EXPECT_EQ(call(2, DISPATCH_PROPERTYPUT, {value}, &none, {DISPID_PROPERTYPUT}), S_OK);
  VariantClear(&value);
  platform::Variant got;
  ASSERT_EQ(call(2, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, got.get()), S_OK);
  EXPECT_EQ(got->vt, VT_BSTR);
  EXPECT_EQ(std::u16string(got->bstrVal), u"Calc");
  EXPECT_EQ(call(99, DISPATCH_METHOD, {}, got.get()), DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchTest, ErrorInfoBecomesException) {
  EXCEPINFO excep{};
  VARIANT result;
  VariantInit(&result);
  EXPECT_EQ(call(3, DISPATCH_METHOD, {}, &result, {}, &excep), DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, static_cast<SCODE>(0x800A03E8u));
  ASSERT_NE(excep.bstrDescription, nullptr);
  EXPECT_EQ(std::u16string(excep.bstrDescription), u"集合要求对象不存在");
  EXPECT_EQ(excep.dwHelpContext, 1000u);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrHelpFile);
  IErrorInfo* left = nullptr;
  EXPECT_EQ(GetErrorInfo(0, &left), S_FALSE);
}

TEST_F(DispatchTest, VariantAndBooleanParameters) {
  platform::Variant result;
  VARIANT yes;
  VariantInit(&yes);
  yes.vt = VT_BSTR;
  yes.bstrVal = SysAllocString(u"true");
  ASSERT_EQ(call(4, DISPATCH_METHOD, {yes, platform::makeI4(1)}, result.get()), S_OK);
  EXPECT_EQ(std::u16string(result->bstrVal), u"vt=3 on");
  VariantClear(&yes);
  VariantClear(result.get());  // Invoke writes a fresh result; the old one is the caller's to free
  ASSERT_EQ(call(4, DISPATCH_METHOD, {platform::makeI4(1)}, result.get()), S_OK);
  EXPECT_EQ(std::u16string(result->bstrVal), u"vt=3 off");
}

TEST_F(DispatchTest, ByReferenceAndInheritedMembers) {
  BSTR text = SysAllocString(u"abc");
  VARIANT ref;
  VariantInit(&ref);
  ref.vt = VT_BYREF | VT_BSTR;
  ref.pbstrVal = &text;
  platform::Variant length;
  ASSERT_EQ(call(5, DISPATCH_METHOD, {ref}, length.get()), S_OK);
  EXPECT_EQ(length->lVal, 3);
  EXPECT_EQ(std::u16string(text), u"cba");
  VARIANT plain;
  VariantInit(&plain);
  plain.vt = VT_BSTR;
  plain.bstrVal = text;
  EXPECT_EQ(call(5, DISPATCH_METHOD, {plain}, length.get()), DISP_E_TYPEMISMATCH);
  SysFreeString(text);
  VariantClear(length.get());
  ASSERT_EQ(call(5, DISPATCH_METHOD, {}, length.get()), S_OK);  // optional: empty scratch string
  EXPECT_EQ(length->lVal, 0);
  VariantClear(length.get());
  ASSERT_EQ(call(6, DISPATCH_METHOD, {platform::makeI4(6), platform::makeI4(7)}, length.get()), S_OK);
  EXPECT_EQ(length->lVal, 42);
  LPOLESTR name = const_cast<LPOLESTR>(u"multiply");
  DISPID id = 0;
  EXPECT_EQ(calc->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 6);
}

TEST_F(DispatchTest, TypeInfoReportsSlotsAndNames) {
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(baseInfo->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->cFuncs, 6);
  EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
  EXPECT_EQ(attr->cbSizeVft, 13 * sizeof(void*));
  baseInfo->ReleaseTypeAttr(attr);
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->cFuncs, 1);
  EXPECT_EQ(attr->cImplTypes, 1);
  EXPECT_EQ(attr->cbSizeVft, 14 * sizeof(void*));
  info->ReleaseTypeAttr(attr);
  const int expectedSlots[] = {7, 8, 9, 10, 11, 12};
  const INVOKEKIND kinds[] = {INVOKE_FUNC, INVOKE_PROPERTYGET, INVOKE_PROPERTYPUT,
                              INVOKE_FUNC, INVOKE_FUNC,        INVOKE_FUNC};
  for (UINT i = 0; i < 6; ++i) {
    FUNCDESC* f = nullptr;
    ASSERT_EQ(baseInfo->GetFuncDesc(i, &f), S_OK);
    EXPECT_EQ(f->oVft / static_cast<int>(sizeof(void*)), expectedSlots[i]);
    EXPECT_EQ(f->invkind, kinds[i]);
    baseInfo->ReleaseFuncDesc(f);
  }
  FUNCDESC* multiply = nullptr;
  ASSERT_EQ(info->GetFuncDesc(0, &multiply), S_OK);
  EXPECT_EQ(multiply->oVft / static_cast<int>(sizeof(void*)), 13);
  HREFTYPE href = 0;
  ASSERT_EQ(info->GetRefTypeOfImplType(0, &href), S_OK);
  ComPtr<ITypeInfo> viaRef;
  ASSERT_EQ(info->GetRefTypeInfo(href, viaRef.put()), S_OK);
  EXPECT_EQ(viaRef.get(), baseInfo.get());
  FUNCDESC* reverse = nullptr;
  ASSERT_EQ(baseInfo->GetFuncDesc(5, &reverse), S_OK);
  EXPECT_EQ(reverse->lprgelemdescParam[0].tdesc.vt, VT_BYREF | VT_BSTR);
  FUNCDESC* add = nullptr;
  ASSERT_EQ(baseInfo->GetFuncDesc(0, &add), S_OK);
  EXPECT_EQ(add->cParams, 2);
  EXPECT_EQ(add->cParamsOpt, 1);
  EXPECT_EQ(add->elemdescFunc.tdesc.vt, VT_I4);
  ASSERT_NE(add->lprgelemdescParam[1].paramdesc.pparamdescex, nullptr);
  EXPECT_EQ(add->lprgelemdescParam[1].paramdesc.pparamdescex->varDefaultValue.lVal, 5);
  BSTR names[3] = {};
  UINT count = 0;
  ASSERT_EQ(info->GetNames(1, names, 3, &count), S_OK);  // found through the base
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(std::u16string(names[0]), u"Add");
  EXPECT_EQ(std::u16string(names[2]), u"b");
  for (UINT i = 0; i < count; ++i) SysFreeString(names[i]);
}

TEST_F(DispatchTest, LibraryDescribesItsTypes) {
  EXPECT_EQ(lib->GetTypeInfoCount(), 3u);
  TYPEKIND kind;
  ASSERT_EQ(lib->GetTypeInfoType(2, &kind), S_OK);
  EXPECT_EQ(kind, TKIND_ENUM);
  TLIBATTR* attr = nullptr;
  ASSERT_EQ(lib->GetLibAttr(&attr), S_OK);
  EXPECT_EQ(attr->guid, LIBID_CalcLib);
  EXPECT_EQ(attr->wMajorVerNum, 6);
  BSTR name = nullptr;
  ASSERT_EQ(lib->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(std::u16string(name), u"CalcLib");
  SysFreeString(name);
  ComPtr<ITypeInfo> colour;
  ASSERT_EQ(lib->GetTypeInfo(2, colour.put()), S_OK);
  VARDESC* green = nullptr;
  ASSERT_EQ(colour->GetVarDesc(1, &green), S_OK);
  EXPECT_EQ(green->lpvarValue->lVal, 2);
  OLECHAR query[] = u"calcgreen";
  BOOL found = FALSE;
  ASSERT_EQ(lib->IsName(query, 0, &found), S_OK);
  EXPECT_TRUE(found);
  EXPECT_EQ(std::u16string(query), u"calcGreen");
  ComPtr<ITypeInfo> missing;
  EXPECT_EQ(lib->GetTypeInfoOfGuid(LIBID_CalcLib, missing.put()), TYPE_E_ELEMENTNOTFOUND);
}

TEST(TypeLibLoadTest, LoadsTheTableOfAModule) {
  ComPtr<ITypeLib> lib;
  std::u16string path = platform::fromUtf8(std::string(OFFICE_BIN_DIR) + "/libcalclibrary.so");
  ASSERT_EQ(LoadTypeLib(path.c_str(), lib.put()), S_OK);
  ComPtr<ITypeInfo> info;
  EXPECT_EQ(lib->GetTypeInfoOfGuid(IID_ICalc, info.put()), S_OK);
  ComPtr<ITypeLib> none;
  EXPECT_EQ(LoadTypeLib(u"/nonexistent/libnothing.so", none.put()), TYPE_E_CANTLOADLIBRARY);
  EXPECT_FALSE(none);
}

TEST(TypeLibBuildTest, BaseListedLaterAndLoopsCut) {
  const platform::TypeDesc* calc = nullptr;
  const platform::TypeDesc* calcEx = nullptr;
  for (const auto& t : calcLibrary().types) {
    if (t.name == u"ICalc") calc = &t;
    if (t.name == u"ICalcEx") calcEx = &t;
  }
  ASSERT_NE(calc, nullptr);
  ASSERT_NE(calcEx, nullptr);
  platform::TypeLibDesc desc;
  desc.name = u"Reordered";
  desc.types.push_back(*calcEx);
  desc.types.push_back(*calc);
  desc.types.back().base = u"ICalcEx";  // a loop the table should never hold
  ComPtr<ITypeLib> lib;
  ASSERT_EQ(platform::createTypeLib(&desc, lib.put()), S_OK);
  ComPtr<ITypeInfo> derived;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(IID_ICalcEx, derived.put()), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(derived->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->cbSizeVft, 14 * sizeof(void*));
  LPOLESTR name = const_cast<LPOLESTR>(u"NoSuchMember");
  DISPID id = 0;
  EXPECT_EQ(derived->GetIDsOfNames(&name, 1, &id), DISP_E_UNKNOWNNAME);
}

namespace {

struct IWide : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Sum(LONG a, LONG b, LONG c, LONG d, LONG e, LONG f, LONG g, LONG h, LONG i,
                                        LONG j, LONG* result) = 0;

 protected:
  ~IWide() = default;
};

class Wide final : public platform::DualDispatch<IWide> {
 public:
  explicit Wide(ITypeInfo* info) { setTypeInfo(info); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Sum(LONG a, LONG b, LONG c, LONG d, LONG e, LONG f, LONG g, LONG h, LONG i, LONG j,
                                LONG* result) override {
    *result = a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g + 8 * h + 9 * i + 10 * j;
    return S_OK;
  }
};

}  // namespace

TEST(WideInvokeTest, ManyArgumentsKeepTheirOrder) {
  platform::TypeLibDesc desc;
  platform::TypeDesc wide;
  wide.kind = TKIND_DISPATCH;
  wide.name = u"IWide";
  wide.guid = {0x6E1F4A14, 0x3B2C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
  wide.members.push_back(platform::method<&IWide::Sum>(u"Sum", 1, {}));
  desc.types.push_back(std::move(wide));
  ComPtr<ITypeLib> lib;
  ASSERT_EQ(platform::createTypeLib(&desc, lib.put()), S_OK);
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(lib->GetTypeInfo(0, info.put()), S_OK);
  Wide object(info.get());
  std::vector<VARIANT> lastFirst;
  for (LONG v = 10; v >= 1; --v) lastFirst.push_back(platform::makeI4(v));  // arguments 1..10
  DISPPARAMS params{lastFirst.data(), nullptr, 10, 0};
  platform::Variant result;
  ASSERT_EQ(object.Invoke(1, GUID_NULL, 0, DISPATCH_METHOD, &params, result.get(), nullptr, nullptr), S_OK);
  EXPECT_EQ(result->lVal, 1 + 4 + 9 + 16 + 25 + 36 + 49 + 64 + 81 + 100);
  params.cArgs = 9;
  params.rgvarg = lastFirst.data() + 1;
  EXPECT_EQ(object.Invoke(1, GUID_NULL, 0, DISPATCH_METHOD, &params, result.get(), nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
}
