#include "shell/forms/connection_points.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/forms/tests/forms_fakes.h"

namespace shell {
namespace {

using forms_fakes::PlainObject;

// {0A1B2C3D-0000-4000-8000-000000000001}
constexpr IID kEventsA = {0x0A1B2C3D, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
// {0A1B2C3D-0000-4000-8000-000000000002}
constexpr IID kEventsB = {0x0A1B2C3D, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};

class Source final : public IUnknown {
 public:
  Source() : points(*this) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IConnectionPointContainer) return points.QueryInterface(iid, out);
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  ULONG refs = 1;
  TConnectionPoints points;
};

TEST(ConnectionPoints, SingleKindTakesOneSink) {
  Source source;
  std::string log;
  TConnectionPoint& point = source.points.CreateConnectionPoint(
      kEventsA, ConnectionKind::Single, [&](IUnknown*, bool connecting) { log += connecting ? "+" : "-"; });
  PlainObject first, second;
  DWORD cookie = 0;
  EXPECT_EQ(point.Advise(&first, &cookie), S_OK);
  EXPECT_EQ(cookie, 1u);
  EXPECT_EQ(point.Advise(&second, &cookie), static_cast<HRESULT>(0x80040202));
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(second.refs, 1u);
  EXPECT_EQ(point.Unadvise(1), S_OK);
  EXPECT_EQ(point.Advise(&second, &cookie), S_OK);
  EXPECT_EQ(log, "+-+");
  EXPECT_EQ(point.Unadvise(cookie), S_OK);
  EXPECT_EQ(first.refs, 1u);
  EXPECT_EQ(second.refs, 1u);
}

TEST(ConnectionPoints, EmptiedPositionsAreReusedAndBadCookiesRefused) {
  Source source;
  TConnectionPoint& point = source.points.CreateConnectionPoint(kEventsA, ConnectionKind::Multiple);
  PlainObject a, b, c;
  DWORD ca = 0, cb = 0, cc = 0;
  point.Advise(&a, &ca);
  point.Advise(&b, &cb);
  EXPECT_EQ(cb, 2u);
  EXPECT_EQ(point.Unadvise(1), S_OK);
  EXPECT_EQ(point.Advise(&c, &cc), S_OK);
  EXPECT_EQ(cc, 1u);
  struct Case {
    DWORD cookie;
    HRESULT result;
  } cases[] = {{0, static_cast<HRESULT>(0x80040200)}, {3, static_cast<HRESULT>(0x80040200)}, {2, S_OK},
               {2, static_cast<HRESULT>(0x80040200)}};
  for (const Case& k : cases) EXPECT_EQ(point.Unadvise(k.cookie), k.result) << k.cookie;

  IEnumConnections* connections = nullptr;
  ASSERT_EQ(point.EnumConnections(&connections), S_OK);
  CONNECTDATA items[2] = {};
  ULONG fetched = 0;
  EXPECT_EQ(connections->Next(2, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(items[0].pUnk, &c);
  EXPECT_EQ(items[0].dwCookie, 1u);
  items[0].pUnk->Release();
  connections->Release();
  point.Unadvise(1);
  EXPECT_EQ(a.refs, 1u);
  EXPECT_EQ(b.refs, 1u);
  EXPECT_EQ(c.refs, 1u);
}

TEST(ConnectionPoints, HelpersFindThePointByInterface) {
  Source source;
  source.points.CreateConnectionPoint(kEventsA, ConnectionKind::Multiple);
  TConnectionPoint& second = source.points.CreateConnectionPoint(kEventsB, ConnectionKind::Multiple);
  PlainObject sink;
  DWORD cookie = 99;
  InterfaceConnect(&source, kEventsB, &sink, cookie);
  EXPECT_EQ(cookie, 1u);
  EXPECT_EQ(second.sinks().size(), 1u);
  DWORD none = 99;
  PlainObject stranger;
  InterfaceConnect(&stranger, kEventsB, &sink, none);
  EXPECT_EQ(none, 0u);
  IConnectionPoint* point = nullptr;
  EXPECT_EQ(source.points.FindConnectionPoint(IID_IUnknown, &point), static_cast<HRESULT>(0x80040200));
  InterfaceDisconnect(&source, kEventsB, cookie);
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(sink.refs, 1u);
  EXPECT_EQ(source.refs, 1u);
}

}  // namespace
}  // namespace shell
