// RenderHost: the table of layout services of one view, keyed by interface
// id, through which the line engine, the line painter and the other
// word-processor modules find their helpers, plus the two character-size
// calculators from which the drawer and the run adjuster are made.
//
// Invariants:
//   1. Every entry of the table holds one reference on its service; the
//      host holds one on each calculator.
//   2. Entries are only added or replaced while the host lives, never
//      removed.

#include <unordered_map>

#include "writer/core_drawer.h"
#include "writer/layout/char_size_calcer.h"
#include "writer/layout/char_units.h"
#include "writer/layout/doc_grid.h"
#include "writer/layout/document_link.h"
#include "writer/layout/host_parts.h"
#include "writer/layout/layout_object.h"
#include "writer/layout/run_adjuster.h"

namespace vynlayout {
namespace {

// Hosts draw with the page layout's own core drawer unless another maker is
// installed.
HRESULT makeCoreDrawer(IQCharSizeCalcer* western, IQCharSizeCalcer* eastAsian, IQFontTable* fonts,
                       IQCoreDrawer** out) {
  return _TxCreateCoreDrawer(western, eastAsian, fonts, out);
}

CoreDrawerFactory g_coreDrawerFactory = &makeCoreDrawer;

struct IidHash {
  size_t operator()(const IID& id) const noexcept { return id.Data1; }
};


class RenderHost final : public LayoutObject<IQRenderHost, IID_IQRenderHost> {
 public:
  RenderHost() { m_services.reserve(193); }
  ~RenderHost() override {
    for (auto& entry : m_services) entry.second->Release();
    if (m_western) m_western->Release();
    if (m_eastAsian) m_eastAsian->Release();
  }

  HRESULT STDMETHODCALLTYPE QueryService(REFIID id, IUnknown** out) override {
    if (!out) return E_POINTER;
    *out = lookup(id);
    if (!*out) return E_FAIL;
    (*out)->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE RegisterService(REFIID id, IUnknown* service) override {
    if (!service) return S_OK;
    try {
      auto [entry, inserted] = m_services.try_emplace(id, service);
      service->AddRef();
      if (!inserted) {
        IUnknown* old = entry->second;
        entry->second = service;
        old->Release();
      }
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(IUnknown* layoutSite, IQRenderIterator* iterator, IQRenderHost** out) override;

  // The service registered under id, borrowed, or null.
  IUnknown* lookup(REFIID id) const {
    auto it = m_services.find(id);
    return it == m_services.end() ? nullptr : it->second;
  }
  template <typename T>
  T* lookupAs(REFIID id) const {
    return static_cast<T*>(lookup(id));
  }

  void setCalcers(IQCharSizeCalcer* western, IQCharSizeCalcer* eastAsian) {
    if (western) western->AddRef();
    if (eastAsian) eastAsian->AddRef();
    if (m_western) m_western->Release();
    if (m_eastAsian) m_eastAsian->Release();
    m_western = western;
    m_eastAsian = eastAsian;
  }

  // The helpers each host makes for itself: core drawer, document grid,
  // run adjuster and paragraph-property interpreter, from the services
  // registered so far. Failures of the grid and the adjuster are ignored;
  // the first other failure is returned.
  HRESULT makeOwnHelpers(bool orderForCreation);

 private:
  IQCharSizeCalcer* m_western = nullptr;
  IQCharSizeCalcer* m_eastAsian = nullptr;
  std::unordered_map<IID, IUnknown*, IidHash> m_services;
};

HRESULT RenderHost::makeOwnHelpers(bool orderForCreation) {
  IQCharUnitConverter* units = converterOf(lookup(charUnitConverterId()));
  auto* fonts = lookupAs<IQFontTable>(IID_IQFontTable);
  auto* options = lookupAs<IQAttributeSet>(IID_IQAttributeSet);

  Held<IQPapxInterpreter> interpreter;
  Held<IQCoreDrawer> drawer;
  Held<IQDocGrid> grid;
  Held<IQRunAdjuster> adjuster;
  HRESULT hr = S_OK;
  auto makeInterpreter = [&] {
    hr = _TxCreatePapxInterpreter(units, options, interpreter.put());
    if (SUCCEEDED(hr)) hr = RegisterService(IID_IQPapxInterpreter, interpreter.p);
    return SUCCEEDED(hr);
  };
  auto makeDrawer = [&] {
    if (!g_coreDrawerFactory) return true;
    hr = g_coreDrawerFactory(m_western, m_eastAsian, fonts, drawer.put());
    if (SUCCEEDED(hr)) hr = RegisterService(IID_IQCoreDrawer, drawer.p);
    return SUCCEEDED(hr);
  };
  auto makeMeasuring = [&] {
    createDocGrid(units, {}, grid.put());
    createRunAdjuster(units, options, m_western, m_eastAsian, fonts, fontEngine().isCJKFont, adjuster.put());
    RegisterService(IID_IQRunAdjuster, adjuster.p);
    RegisterService(IID_IQDocGrid, grid.p);
    return true;
  };
  // A new host makes the interpreter, then the drawer, then grid and
  // adjuster; a clone makes the drawer first and the interpreter last.
  if (orderForCreation) {
    if (makeInterpreter() && makeDrawer()) makeMeasuring();
  } else {
    if (makeDrawer()) {
      makeMeasuring();
      makeInterpreter();
    }
  }
  return hr;
}

HRESULT RenderHost::Clone(IUnknown* layoutSite, IQRenderIterator* iterator, IQRenderHost** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  RenderHost* clone = nullptr;
  HRESULT hr = createObject<RenderHost>(&clone);
  if (FAILED(hr)) return hr;
  clone->setCalcers(m_western, m_eastAsian);
  const IID* carried[] = {&IID_IQFontTable,      &charUnitConverterId(), &IID_IQAttributeSet,
                          &IID_IQLayoutSlotTable2, &IID_IQLayoutSlotTable, &IID_IQDocGrid,
                          &IID_IQParaFilterList};
  for (const IID* id : carried) clone->RegisterService(*id, lookup(*id));
  clone->RegisterService(IID_IQRenderIterator, iterator);
  clone->RegisterService(IID_IQLayoutSite, layoutSite);
  clone->makeOwnHelpers(false);
  clone->RegisterService(IID_IQSectionGrid, lookup(IID_IQSectionGrid));
  *out = clone;
  return S_OK;
}

HRESULT createRenderHost(IQVynDocument* document, IQRenderIterator* iterator, IUnknown* layoutSite,
                         IQAttributeSet* viewAttributes, IQRenderHost** out) {
  RenderHost* host = nullptr;
  HRESULT hr = createObject<RenderHost>(&host);
  if (FAILED(hr)) return hr;
  Held<RenderHost> owner;
  owner.p = host;

  void* converter = nullptr;
  if (SUCCEEDED(documentService(document, charUnitConverterId(), &converter)) && converter) {
    IUnknown* units = converterUnknown(static_cast<IQCharUnitConverter*>(converter));
    host->RegisterService(charUnitConverterId(), units);
    units->Release();
  }
  void* fontTable = nullptr;
  hr = documentService(document, IID_IQFontTable, &fontTable);
  if (SUCCEEDED(hr) && !fontTable) hr = E_FAIL;
  if (FAILED(hr)) return hr;
  Held<IQFontTable> fonts;
  fonts.p = static_cast<IQFontTable*>(fontTable);
  host->RegisterService(IID_IQFontTable, fonts.p);

  Held<IQCharSizeCalcer> western;
  Held<IQCharSizeCalcer> eastAsian;
  hr = _TxCreateCharSizeCalcer(nullptr, fonts.p, western.put());
  if (SUCCEEDED(hr)) hr = _TxCreateAsiaCharSizeCalcer(nullptr, fonts.p, eastAsian.put());
  if (FAILED(hr)) return hr;
  host->setCalcers(western.p, eastAsian.p);
  host->RegisterService(IID_IQAttributeSet, viewAttributes);

  hr = host->makeOwnHelpers(true);
  if (FAILED(hr)) return hr;

  host->RegisterService(IID_IQRenderIterator, iterator);
  host->RegisterService(IID_IQLayoutSite, layoutSite);

  Held<IQParaFilterList> filters;
  hr = createParaFilterList(filters.put());
  if (FAILED(hr)) return hr;
  host->RegisterService(IID_IQParaFilterList, filters.p);

  void* sectionsService = nullptr;
  auto* sections = SUCCEEDED(documentService(document, sectionsId(), &sectionsService))
                       ? static_cast<IQVynSections*>(sectionsService)
                       : nullptr;
  Held<IQSectionGrid> grid;
  hr = createSectionGrid(sections, converterOf(host->lookup(charUnitConverterId())), grid.put());
  dropSections(sections);
  if (FAILED(hr)) return hr;
  host->RegisterService(IID_IQSectionGrid, grid.p);

  owner.p = nullptr;
  *out = host;
  return S_OK;
}

}  // namespace

CoreDrawerFactory setCoreDrawerFactory(CoreDrawerFactory factory) {
  CoreDrawerFactory previous = g_coreDrawerFactory;
  g_coreDrawerFactory = factory;
  return previous;
}

}  // namespace vynlayout

HRESULT _TxCreateRenderHost(IQVynDocument* document, IQRenderIterator* iterator, IUnknown* layoutSite,
                            IQAttributeSet* viewAttributes, IQRenderHost** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  try {
    return vynlayout::createRenderHost(document, iterator, layoutSite, viewAttributes, out);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
