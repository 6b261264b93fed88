// Start and stop of the engine, the fixed-box flow site and the one-shot
// single-line and multi-line renders.

#include <new>

#include "engine_state.h"
#include "platform/base/loader.h"
#include "platform/base/sync.h"

namespace textengine {

LONG volatile g_liveObjects = 0;
LONG g_runBytes = 0;

void AddLiveObjects(LONG n) { InterlockedExchangeAdd(&g_liveObjects, n); }
void AddRunBytes(LONG n) { g_runBytes += n; }  // user-interface thread only

namespace {

// Frees the layout library when the module unloads with it still bound.
struct BindingHolder {
  LayoutBinding binding;
  ~BindingHolder() {
    if (binding.library != nullptr) FreeLibrary(binding.library);
  }
};
BindingHolder g_holder;

// The flow site of the one-shot renders: every column is one box of fixed
// size at the origin.
class FixedBoxFlowSite final : public IQFlowSite {
 public:
  FixedBoxFlowSite(LONG direction, LONG widthLimit, LONG heightLimit)
      : m_direction(direction), m_widthLimit(widthLimit), m_heightLimit(heightLimit) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IQFlowSite || iid == IID_IUnknown) {
      *out = static_cast<IQFlowSite*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = --m_count;
    if (count == 0) {
      m_count = 0x7FFFFFFF;
      delete this;
    }
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE SetColumnFactory(IQColumnFactory* factory) override {
    if (factory == nullptr) return E_INVALIDARG;
    factory->AddRef();
    if (m_factory != nullptr) m_factory->Release();  // not leaked when set twice
    m_factory = factory;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetColumn(LONG, StreamPage* page, LinePainter** out) override {
    if (m_factory == nullptr) return E_FAIL;
    ColumnBox box = Box();
    return m_factory->NextColumn(&box, page, nullptr, out);
  }
  HRESULT STDMETHODCALLTYPE OnBreak(LONG, void*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnProgress(void*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCharProperties(LONG, QAttrBag** out) override {
    if (out) *out = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE SetColumnsUsed(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnColumnChanged(LinePainter*, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RepaintVisiblePages() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetColumnSource(LinePainter*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetExistingColumnBox(LONG, LinePainter*, LONG, ColumnBox*) override { return S_FALSE; }

  ColumnBox Box() const {
    LONG width = m_widthLimit > 0 ? m_widthLimit : UNBOUNDED_EXTENT;
    LONG height = m_heightLimit > 0 ? m_heightLimit : UNBOUNDED_EXTENT;
    ColumnBox box{};
    bool vertical = IsVerticalDirection(m_direction);
    box.width = vertical ? height : width;
    box.height = vertical ? width : height;
    box.direction = m_direction;
    box.flags = kFixedBoxColumnFlags;
    return box;
  }

 private:
  ~FixedBoxFlowSite() {
    if (m_factory != nullptr) m_factory->Release();
  }

  LONG m_count = 1;
  IQColumnFactory* m_factory = nullptr;
  LONG m_direction;
  LONG m_widthLimit;
  LONG m_heightLimit;
};

template <typename T>
T* Service(IQRenderHost* context, REFIID iid) {
  IUnknown* service = nullptr;
  if (FAILED(context->QueryService(iid, &service))) {
    if (service) service->Release();
    return nullptr;
  }
  return static_cast<T*>(service);
}

HRESULT RenderOnce(IQReadIterator* source, LONG direction, IQRenderHost* context, LONG widthLimit,
                   LONG heightLimit, bool handDownInterpreter, LinePainter** outColumn) {
  if (outColumn != nullptr) *outColumn = nullptr;
  CreateSimpleRenderIteratorFn create = Binding().createRenderIterator;
  // Not started, or the start failed: nothing to call.
  if (create == nullptr) return E_FAIL;
  if (context == nullptr) return E_INVALIDARG;

  auto* site = new FixedBoxFlowSite(direction, widthLimit, heightLimit);
  auto* options = Service<IQAttributeSet>(context, IID_IQAttributeSet);
  IQRenderIterator* iterator = nullptr;
  IQRenderHost* child = nullptr;
  HRESULT hr = create(source, options, &iterator);
  if (SUCCEEDED(hr) && iterator == nullptr) hr = E_FAIL;
  if (SUCCEEDED(hr)) {
    iterator->SetParaFilterList(nullptr);
    hr = context->Clone(site, iterator, &child);
    if (SUCCEEDED(hr) && child == nullptr) hr = E_FAIL;
  }
  if (SUCCEEDED(hr)) {
    if (handDownInterpreter) {
      if (auto* interpreter = Service<IQPapxInterpreter>(context, IID_IQPapxInterpreter)) {
        child->RegisterService(IID_IQPapxInterpreter, interpreter);
        interpreter->Release();
      }
    }
    hr = _TxCreateStreamPage(child, outColumn, 0);
  }
  site->Release();
  if (options) options->Release();
  if (child) child->Release();
  if (iterator) iterator->Release();
  return hr;
}

}  // namespace

LayoutBinding& Binding() { return g_holder.binding; }

}  // namespace textengine

using textengine::Binding;

HRESULT _TxInitTextEngine(LONG) {
  auto& binding = Binding();
  if (binding.library != nullptr) FreeLibrary(binding.library);
  binding.createRenderIterator = nullptr;
  binding.library = LoadLibraryA("vynlayout.dll");
  if (binding.library == nullptr) return E_FAIL;
  auto entry = GetProcAddress(binding.library, "_TxCreateSimpleRenderIterator");
  if (entry == nullptr) return E_FAIL;
  binding.createRenderIterator = reinterpret_cast<CreateSimpleRenderIteratorFn>(entry);
  return S_OK;
}

HRESULT _TxTermTextEngine() {
  auto& binding = Binding();
  if (binding.library != nullptr) FreeLibrary(binding.library);
  binding.library = nullptr;
  binding.createRenderIterator = nullptr;
  return S_OK;
}

HRESULT _TxRenderSingleLine(IQReadIterator* source, LONG direction, IQRenderHost* context, LONG,
                            LinePainter** outColumn) {
  try {
    return textengine::RenderOnce(source, direction, context, 0, 0, true, outColumn);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT _TxRenderMultiLine(IQReadIterator* source, LONG direction, IQRenderHost* context, LONG widthLimit,
                           LONG heightLimit, LONG, LinePainter** outColumn) {
  try {
    return textengine::RenderOnce(source, direction, context, widthLimit, heightLimit, false, outColumn);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
