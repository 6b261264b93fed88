#include "writer/ui/service_registry.h"

#include <gtest/gtest.h>

#include <vector>

#include "writer/ui/live_objects.h"

namespace {

// An object that answers one interface id with itself and counts references.
struct Service final : IUnknown {
  explicit Service(const IID& iid = IID_IUnknown) : own(iid) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == own || iid == IID_IUnknown) {
      *out = this;
      ++refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  IID own;
  ULONG refs = 1;
};

IID makeIid(DWORD n) { return IID{n, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, static_cast<BYTE>(n)}}; }

TEST(ServiceRegistryTest, FirstRegistrationWins) {
  const IID iid = makeIid(1);
  Service first(iid), second(iid);
  ServiceRegistry* registry = ServiceRegistry::Create();
  EXPECT_EQ(S_OK, registry->RegisterService(iid, &first));
  EXPECT_EQ(S_OK, registry->RegisterService(iid, &second));
  EXPECT_EQ(1, registry->GetCount());
  EXPECT_EQ(2u, first.refs);
  EXPECT_EQ(1u, second.refs);
  void* out = nullptr;
  EXPECT_EQ(S_OK, registry->QueryService(iid, &out));
  EXPECT_EQ(&first, out);
  first.Release();
  EXPECT_EQ(0u, registry->Release());
  EXPECT_EQ(1u, first.refs);
  EXPECT_EQ(1u, second.refs);
}

TEST(ServiceRegistryTest, RevokeUnknownIdChangesNothing) {
  Service a(makeIid(2));
  ServiceRegistry* registry = ServiceRegistry::Create();
  registry->RegisterService(makeIid(2), &a);
  EXPECT_EQ(E_INVALIDARG, registry->RevokeService(makeIid(3)));
  EXPECT_EQ(1, registry->GetCount());
  EXPECT_EQ(2u, a.refs);
  EXPECT_EQ(S_OK, registry->RevokeService(makeIid(2)));
  EXPECT_EQ(0, registry->GetCount());
  EXPECT_EQ(1u, a.refs);
  EXPECT_EQ(E_INVALIDARG, registry->RevokeService(makeIid(2)));
  registry->Release();
}

TEST(ServiceRegistryTest, NullObjectIsCountedButNotReached) {
  ServiceRegistry* registry = ServiceRegistry::Create();
  EXPECT_EQ(S_OK, registry->RegisterService(makeIid(4), nullptr));
  EXPECT_EQ(1, registry->GetCount());
  struct Case {
    IID iid;
  };
  for (const Case& c : {Case{makeIid(4)}, Case{makeIid(5)}}) {
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, registry->QueryService(c.iid, &out));
    EXPECT_EQ(nullptr, out);
    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, registry->QueryInterface(c.iid, &out));
    EXPECT_EQ(nullptr, out);
  }
  registry->Release();
}

TEST(ServiceRegistryTest, OwnIdsComeFirst) {
  Service underUnknown;
  ServiceRegistry* registry = ServiceRegistry::Create();
  registry->RegisterService(IID_IUnknown, &underUnknown);
  void* out = nullptr;
  EXPECT_EQ(S_OK, registry->QueryInterface(IID_IUnknown, &out));
  EXPECT_EQ(static_cast<IQServiceRegistry*>(registry), out);
  EXPECT_EQ(S_OK, registry->QueryInterface(IID_IQServiceRegistry, &out));
  EXPECT_EQ(2u, registry->Release());
  EXPECT_EQ(1u, registry->Release());
  EXPECT_EQ(0u, registry->Release());
  EXPECT_EQ(1u, underUnknown.refs);
}

TEST(ServiceRegistryTest, ManyIdsStayReachableAndAreReleasedOnce) {
  const std::size_t liveBefore = vynuiLiveObjects();
  std::vector<Service> services;
  services.reserve(500);
  for (DWORD n = 0; n < 500; ++n) services.emplace_back(makeIid(1000 + n));
  ServiceRegistry* registry = ServiceRegistry::Create();
  EXPECT_EQ(liveBefore + 1, vynuiLiveObjects());
  for (auto& s : services) registry->RegisterService(s.own, &s);
  EXPECT_EQ(500, registry->GetCount());
  for (auto& s : services) {
    void* out = nullptr;
    ASSERT_EQ(S_OK, registry->QueryInterface(s.own, &out));
    EXPECT_EQ(&s, out);
    s.Release();
    EXPECT_EQ(2u, s.refs);
  }
  EXPECT_EQ(0u, registry->Release());
  for (auto& s : services) EXPECT_EQ(1u, s.refs);
  EXPECT_EQ(liveBefore, vynuiLiveObjects());
}

}  // namespace
