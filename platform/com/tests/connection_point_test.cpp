#include <gtest/gtest.h>

#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/com/connection_point.h"

namespace {

using platform::ComPtr;

// {5A0B1C2D-0000-4000-8000-00000000E001}
constexpr IID IID_ITestEvents = {0x5A0B1C2D, 0x0000, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x01}};

// An event sink that records the dispatch ids and first arguments it receives.
struct Sink : IDispatch {
  ULONG refs = 1;
  std::vector<std::pair<DISPID, LONG>> received;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_ITestEvents) {
      *out = this;
      ++refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    received.emplace_back(id, params->cArgs > 0 ? params->rgvarg[0].lVal : -1);
    return S_OK;
  }
};

struct Unrelated : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

}  // namespace

TEST(ConnectionPointTest, AdviseFireUnadvise) {
  ComPtr<IConnectionPoint> point;
  ASSERT_EQ(platform::createConnectionPoint(nullptr, IID_ITestEvents, point.put()), S_OK);
  Sink first, second;
  DWORD cookie1 = 0, cookie2 = 0;
  ASSERT_EQ(point->Advise(&first, &cookie1), S_OK);
  ASSERT_EQ(point->Advise(&second, &cookie2), S_OK);
  EXPECT_NE(cookie1, 0u);
  EXPECT_NE(cookie2, 0u);
  EXPECT_NE(cookie1, cookie2);

  VARIANT arg = platform::makeI4(17);
  DISPPARAMS params{&arg, nullptr, 1, 0};
  EXPECT_EQ(platform::fireEvent(point.get(), 5, &params), S_OK);
  ASSERT_EQ(first.received.size(), 1u);
  EXPECT_EQ(first.received[0], std::make_pair(DISPID{5}, LONG{17}));
  EXPECT_EQ(second.received.size(), 1u);

  EXPECT_EQ(point->Unadvise(cookie1), S_OK);
  EXPECT_EQ(point->Unadvise(cookie1), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(point->Unadvise(12345), CONNECT_E_NOCONNECTION);
  platform::fireEvent(point.get(), 6, &params);
  EXPECT_EQ(first.received.size(), 1u);
  EXPECT_EQ(second.received.size(), 2u);
  EXPECT_EQ(first.refs, 1u);

  ComPtr<IEnumConnections> connections;
  ASSERT_EQ(point->EnumConnections(connections.put()), S_OK);
  CONNECTDATA data[2];
  ULONG fetched = 0;
  EXPECT_EQ(connections->Next(2, data, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(data[0].dwCookie, cookie2);
  data[0].pUnk->Release();

  Unrelated stranger;
  DWORD cookie3 = 99;
  EXPECT_LT(point->Advise(&stranger, &cookie3), 0);
  EXPECT_EQ(cookie3, 0u);
  connections.reset();
  point->Unadvise(cookie2);
  EXPECT_EQ(second.refs, 1u);
}

TEST(EnumVariantTest, NextSkipClone) {
  VARIANT values[4] = {platform::makeI4(1), platform::makeI4(2), platform::makeI4(3), platform::makeBstr(u"four")};
  ComPtr<IEnumVARIANT> e;
  ASSERT_EQ(platform::createEnumVariant(values, 4, e.put()), S_OK);
  VariantClear(&values[3]);
  VARIANT out[3];
  ULONG fetched = 0;
  ASSERT_EQ(e->Skip(1), S_OK);
  ASSERT_EQ(e->Next(1, out, &fetched), S_OK);
  EXPECT_EQ(out[0].lVal, 2);
  ComPtr<IEnumVARIANT> clone;
  ASSERT_EQ(e->Clone(clone.put()), S_OK);
  EXPECT_EQ(e->Next(3, out, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(out[0].lVal, 3);
  EXPECT_EQ(std::u16string(out[1].bstrVal), u"four");
  VariantClear(&out[1]);
  ASSERT_EQ(clone->Next(1, out, nullptr), S_OK);
  EXPECT_EQ(out[0].lVal, 3);
  EXPECT_EQ(clone->Skip(5), S_FALSE);
  EXPECT_EQ(clone->Next(2, out, nullptr), E_POINTER);
  EXPECT_EQ(clone->Reset(), S_OK);
  ASSERT_EQ(clone->Next(1, out, nullptr), S_OK);
  EXPECT_EQ(out[0].lVal, 1);
}
