#include "writer/ui/view_binding.h"

#include "platform/base/com_ptr.h"
#include "writer/ui/core_application.h"

using platform::ComPtr;

namespace {

// Keeps the pointer without the reference that came with it.
template <typename T>
T* borrow(T* object) {
  if (object) object->Release();
  return object;
}

}  // namespace

HRESULT ViewBinding::bind(IQUilControl* uilControl) {
  control = uilControl;
  if (!control) return E_INVALIDARG;
  IUnknown* host = nullptr;
  HRESULT hr = control->GetContext(&host);
  if (FAILED(hr) || !host) return FAILED(hr) ? hr : E_NOINTERFACE;
  IQView* coreView = nullptr;
  hr = host->QueryInterface(IID_IQView, reinterpret_cast<void**>(&coreView));
  host->Release();
  if (FAILED(hr)) return hr;
  return bindView(borrow(coreView));
}

HRESULT ViewBinding::bindView(IQView* coreView) {
  view = coreView;
  if (!view) return E_INVALIDARG;
  IShellControlHost* host = nullptr;
  if (SUCCEEDED(view->GetHostControl(&host))) shellControl = borrow(host);
  IUnknown* app = nullptr;
  if (SUCCEEDED(view->QueryApplication(&app))) application = borrow(app);
  IQVynDocument* doc = nullptr;
  if (SUCCEEDED(view->QueryDocument(&doc))) document = borrow(doc);
  IQView* mainFace = nullptr;
  if (SUCCEEDED(view->QueryInterface(IID_IQAppEvents, reinterpret_cast<void**>(&mainFace))))
    main = borrow(mainFace);
  IUnknown* sel = nullptr;
  if (SUCCEEDED(view->GetSelection(&sel)) && sel) {
    IDispatch* automation = nullptr;
    if (SUCCEEDED(sel->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&automation))))
      selection = borrow(automation);
    IQVynSelection* vyn = nullptr;
    if (SUCCEEDED(sel->QueryInterface(IID_IQVynSelection, reinterpret_cast<void**>(&vyn))))
      vynSelection = borrow(vyn);
    sel->Release();
  }
  IQViewGeometry* geo = nullptr;
  const HRESULT hr = view->GetGeometry(&geo);
  if (SUCCEEDED(hr)) geometry = borrow(geo);
  return hr;
}

HRESULT GetAppComponent(IUnknown* application, LONG index, REFIID iid, void** component) {
  if (!component) return E_POINTER;
  *component = nullptr;
  if (!application) return E_FAIL;
  ComPtr<IQVynServiceTable> table;
  HRESULT hr = coreApplication(application)->GetServiceSlots(table.put());
  if (FAILED(hr)) return hr;
  if (!table) return E_FAIL;
  return table->GetComponent(index, iid, component);
}

bool SpanHolds(IUnknown* application, IQVynDocument* document, LONG position, LONG length, LONG kind,
               IUnknown** object) {
  if (object) *object = nullptr;
  BOOL found = FALSE;
  TxSpan span{position, length};
  if (kind == 1) {
    ComPtr<IQVynComments> comments;
    if (FAILED(GetAppComponent(application, VYN_COMPONENT_COMMENTS, IID_IQVynComments,
                               reinterpret_cast<void**>(comments.put()))) ||
        !comments)
      return false;
    if (FAILED(comments->QuerySpan(document, &span, kind, &found, nullptr))) return false;
    return found != FALSE;
  }
  ComPtr<IQVynFields> fields;
  if (FAILED(GetAppComponent(application, VYN_COMPONENT_FIELDS, IID_IQVynFields,
                             reinterpret_cast<void**>(fields.put()))) ||
      !fields)
    return false;
  if (FAILED(fields->QuerySpan(document, &span, kind, &found, object))) {
    if (object && *object) {
      (*object)->Release();
      *object = nullptr;
    }
    return false;
  }
  return found != FALSE;
}

HRESULT GetHitRegistry(IQUilControl* control, IQUilHandlerTable** registry) {
  *registry = nullptr;
  if (!control) return E_POINTER;
  return control->QueryService(IID_IQUilHandlerTable, reinterpret_cast<void**>(registry));
}
