#pragma once

// A page layout engine double registered in the process's class table under
// the page layout's class id, and doubles of the application (its
// notification face) and of a document (its option store).

#include <functional>
#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "writer/application.h"
#include "writer/core/server/attribute_set_store.h"
#include "writer/core/view/tests/view_test_fakes.h"
#include "writer/layout_engine.h"

namespace vyn::view::testing {

class FakeLayoutEngine final : public IQLayoutEngine, public IQLayoutKeyedHandlerList {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IQLayoutEngine) {
      AddRef();
      return *out = static_cast<IQLayoutEngine*>(this), S_OK;
    }
    return *out = nullptr, E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --refs;
    if (left == 0) {
      for (auto& [key, handler] : handlers) handler->Release();
      handlers.clear();
    }
    return left;
  }

  HRESULT STDMETHODCALLTYPE Init(IUnknown* d, IUnknown* v, LONG f) override {
    log.push_back("Init");
    document = d;
    view = v;
    flags = f;
    return initResult;
  }
  HRESULT STDMETHODCALLTYPE Attach() override { return log.push_back("Attach"), S_OK; }
  HRESULT STDMETHODCALLTYPE Detach() override { return log.push_back("Detach"), S_OK; }
  HRESULT STDMETHODCALLTYPE Paint(QGpObject*, const QLayoutRect*) override {
    ++paints;
    if (duringPaint) duringPaint();
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE IsRelayoutPending() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetInterface(REFIID iid, void** out) override {
    if (iid == IID_IQLayoutKeyedHandlerList) {
      AddRef();
      return *out = static_cast<IQLayoutKeyedHandlerList*>(this), S_OK;
    }
    if (iid == IID_IQLayoutPageInfo) {
      if (noPageInfo) return *out = nullptr, E_NOINTERFACE;
      pageInfo.AddRef();
      return *out = static_cast<IQLayoutPageInfo*>(&pageInfo), S_OK;
    }
    ++serviceQueries;
    return *out = nullptr, E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetCaretGeometry(LONG, LONG, LONG, LONG) override { return guarded(); }
  HRESULT STDMETHODCALLTYPE HitTestPoint(LONG, LONG, QLayoutHit*) override { return guarded(); }
  HRESULT STDMETHODCALLTYPE PointToPosition(LONG, LONG, void*) override { return guarded(); }
  HRESULT STDMETHODCALLTYPE MoveCaret(IUnknown*, LONG) override { return guarded(); }
  HRESULT STDMETHODCALLTYPE QueryFlag(LONG) override { return guarded() == S_OK ? 1 : 0; }
  HRESULT STDMETHODCALLTYPE GetCaretGeometryAt(const void*, QLayoutRect*) override { return guarded(); }
  LONG STDMETHODCALLTYPE GetPageCount() override { return pageCount; }
  HRESULT STDMETHODCALLTYPE GetPageRects(LONG page, QLayoutRect* rect, QLayoutRect*) override {
    ++pageQuestions;
    *rect = QLayoutRect{0, page * 16000, 12240, 15840};
    return guarded();
  }
  HRESULT STDMETHODCALLTYPE GetPageFirstPosition(LONG page, LONG* position) override {
    ++pageQuestions;
    *position = page * 1000;
    return guarded();
  }
  HRESULT STDMETHODCALLTYPE GetPageNumber(LONG page, LONG* number) override {
    ++pageQuestions;
    *number = page + 1;
    return guarded();
  }
  HRESULT STDMETHODCALLTYPE PaintPage(LONG, QGpObject*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UpdateAll() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnumPageFrames(LONG, LONG, IUnknown** out) override {
    ++pageQuestions;
    *out = nullptr;
    return guarded();
  }
  HRESULT STDMETHODCALLTYPE GetHeaderKind(LONG, LONG* p, LONG*) override { return *p = -1, plain(); }
  HRESULT STDMETHODCALLTYPE GetFooterKind(LONG, LONG* p, LONG*) override { return *p = -1, plain(); }
  HRESULT STDMETHODCALLTYPE PointToPositionMasked(LONG, LONG, LONG, void*) override { return guarded(); }
  HRESULT STDMETHODCALLTYPE GetBuildState(QLayoutBuildState*) override { return plain(); }
  HRESULT STDMETHODCALLTYPE PlaceCaret(LONG, LONG, LONG) override { return plain(); }
  HRESULT STDMETHODCALLTYPE Reserved27(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved28(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved29(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved30(LONG) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE Add(LONG key, IUnknown* handler) override {
    if (handler == nullptr) return E_INVALIDARG;
    handler->AddRef();
    handlers.emplace_back(key, handler);
    return S_OK;
  }

  // Records the busy count the view shows during the call.
  HRESULT guarded() {
    ++forwards;
    if (whileCalled) whileCalled();
    return answer;
  }
  HRESULT plain() {
    ++forwards;
    if (whileCalled) whileCalled();
    return answer;
  }

  std::atomic<ULONG> refs{1};
  std::vector<std::string> log;
  std::vector<std::pair<LONG, IUnknown*>> handlers;
  IUnknown* document = nullptr;
  IUnknown* view = nullptr;
  LONG flags = -1;
  HRESULT initResult = S_OK;
  HRESULT answer = S_OK;
  LONG pageCount = 3;
  int paints = 0;
  int forwards = 0;
  int pageQuestions = 0;
  int serviceQueries = 0;
  bool noPageInfo = false;
  std::function<void()> duringPaint;
  std::function<void()> whileCalled;
  FakePageInfo pageInfo;
};

// Makes engines for the page layout's class id while registered; each
// created engine is kept for the test to inspect.
class FakeEngineFactory final : public IClassFactory {
 public:
  explicit FakeEngineFactory(const CLSID& clsid) {
    CoRegisterClassObject(clsid, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  }
  ~FakeEngineFactory() {
    CoRevokeClassObject(cookie);
    for (FakeLayoutEngine* engine : engines) engine->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      AddRef();
      return *out = static_cast<IClassFactory*>(this), S_OK;
    }
    return *out = nullptr, E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** out) override {
    auto* engine = new FakeLayoutEngine();
    if (prepare) prepare(*engine);
    HRESULT hr = engine->QueryInterface(iid, out);
    engines.push_back(engine);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

  FakeLayoutEngine* last() const { return engines.empty() ? nullptr : engines.back(); }

  std::atomic<ULONG> refs{1};
  DWORD cookie = 0;
  std::vector<FakeLayoutEngine*> engines;
  std::function<void(FakeLayoutEngine&)> prepare;
};

// The application's notification face.
class FakeApplication final : public IQAppEvents {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IQAppEvents) {
      AddRef();
      return *out = static_cast<IQAppEvents*>(this), S_OK;
    }
    return *out = nullptr, E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Initialize(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE NotifyDocumentCreated(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE NotifyViewAttached(LONG mode, IUnknown* v) override {
    log.push_back("attached " + std::to_string(mode));
    view = v;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NotifyViewDetached(LONG mode, IUnknown*) override {
    log.push_back("detached " + std::to_string(mode));
    return detachResult;
  }
  HRESULT STDMETHODCALLTYPE NotifyDocumentClosing(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Terminate(IUnknown*) override { return S_OK; }

  std::atomic<ULONG> refs{1};
  std::vector<std::string> log;
  IUnknown* view = nullptr;
  HRESULT detachResult = S_OK;
};

// A document whose option store holds the application's display options.
class FakeDocument final : public IUnknown {
 public:
  FakeDocument(LONG showWhat, LONG showEscChar, LONG fieldShading) {
    // The print options first, then the display options.
    static const comserver::AttrDefEntry entries[] = {{0xE0010002, nullptr, 0}, {0xE0010003, nullptr, 0},
                                                      {0xE0010004, nullptr, 0}, {0xE0010005, nullptr, 0},
                                                      {0xE0010023, nullptr, 0}, {0xE0010024, nullptr, 0},
                                                      {0xE0010025, nullptr, 0}};
    static const comserver::AttrDefault defaults[] = {
        {comserver::kAttrKindValue, 0}, {comserver::kAttrKindValue, 0}, {comserver::kAttrKindValue, 0},
        {comserver::kAttrKindValue, 0}, {comserver::kAttrKindValue, 0}, {comserver::kAttrKindValue, 0},
        {comserver::kAttrKindValue, 0}};
    static const comserver::AttrDefinition definition = {1, 7, entries, defaults};
    comserver::createAttributeSet(&definition, nullptr, nullptr, &options);
    options->SetValue(0xE0010023, showWhat);
    options->SetValue(0xE0010024, showEscChar);
    options->SetValue(0xE0010025, fieldShading);
  }
  ~FakeDocument() { options->Release(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IQAttributeSet) return options->QueryInterface(iid, out);
    if (iid == IID_IUnknown) {
      AddRef();
      return *out = this, S_OK;
    }
    return *out = nullptr, E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }

  std::atomic<ULONG> refs{1};
  IQOptionStore* options = nullptr;
};

}  // namespace vyn::view::testing
