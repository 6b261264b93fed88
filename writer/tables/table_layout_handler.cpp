#include "writer/tables/table_layout_handler.h"

#include "platform/base/com_ptr.h"
#include "writer/tables.h"
#include "writer/view.h"

namespace vyntables {
namespace {

template <class T>
void hold(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}

inline constexpr LONG kTableLayoutSlot = 2;

}  // namespace

QTableLayoutHandler::~QTableLayoutHandler() { Configure(nullptr, nullptr, nullptr, nullptr, nullptr); }

void QTableLayoutHandler::Configure(IQRenderEngine* engine, IQVynSections* sections, IQVynSubDocuments* stories,
                                    IUnknown* view, IUnknown* shared) {
  hold(m_engine, engine);
  hold(m_sections, sections);
  hold(m_stories, stories);
  m_view = view;
  hold(m_shared, shared);
}

HRESULT QTableLayoutHandler::QueryInterface(REFIID iid, void** out) {
  return answer(iid, IID_IQContainerLayoutHandler, out);
}

HRESULT QTableLayoutHandler::Handle(LONG, IQTextReader*, IQContentSink*) { return S_FALSE; }

HRESULT AttachViewLayout(IUnknown* viewObject, IUnknown** shared) {
  if (viewObject == nullptr || shared == nullptr) return E_FAIL;
  platform::ComPtr<IQView> view;
  if (FAILED(viewObject->QueryInterface(IID_IQView, view.putVoid())) || !view) return E_FAIL;
  platform::ComPtr<IQRenderEngine> engine;
  if (FAILED(view->QueryViewService(IID_IQRenderEngine, engine.putVoid())) || !engine) return E_FAIL;
  platform::ComPtr<IQVynDocument> document;
  if (FAILED(view->QueryDocument(document.put())) || !document) return E_FAIL;
  platform::ComPtr<IQVynSections> sections;
  HRESULT hr = document->QueryDocumentService(IID_IQVynSections, sections.putVoid());
  if (FAILED(hr)) return hr;
  platform::ComPtr<IQVynSubDocuments> stories;
  hr = document->QueryDocumentService(IID_IQVynSubDocuments, stories.putVoid());
  if (FAILED(hr)) return hr;
  platform::ComPtr<IQLayoutSlotTable2> slots;
  if (FAILED(view->QueryViewService(IID_IQLayoutSlotTable2, slots.putVoid())) || !slots) return E_FAIL;

  if (*shared == nullptr) *shared = QSharedTableData::create();
  QTableLayoutHandler* handler = QTableLayoutHandler::create();
  handler->Configure(engine.get(), sections.get(), stories.get(), viewObject, *shared);
  hr = slots->SetHandler(kTableLayoutSlot, handler);
  handler->Release();
  return hr;
}

}  // namespace vyntables
