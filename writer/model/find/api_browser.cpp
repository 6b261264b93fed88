// The Browser object: browse-by for the selection. Its target is an
// application option, so every Browser shares it and it outlasts the
// program. Browsing by search repeats the Find's last search; the other
// targets go to the next or previous page, section, comment or bookmark.

#include "platform/base/com_ptr.h"
#include "writer/application.h"
#include "writer/find.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/ranges/api_range.h"

namespace vyn {
namespace {

using platform::ComPtr;

constexpr LONG kCollapseStart = 1;
constexpr LONG kGoToNext = 2, kGoToPrevious = 3;

TypeInfoHolder g_browserType{&IID_Browser};

// The go-to item of a browse target, or false for the search target and
// for values that name no item.
bool goToItem(LONG target, LONG* item) {
  switch (target) {
    case vynBrowsePage: *item = 1; return true;
    case vynBrowseSection: *item = 0; return true;
    case vynBrowseComment: *item = 6; return true;
    case vynBrowseBookmark: *item = -1; return true;
    default: return false;
  }
}

class QApiBrowser final : public ApiObject<Browser> {
 public:
  QApiBrowser(IDispatch* parent, IQVynApp* application, IQVynDocument* document)
      : ApiObject(g_browserType, parent, nullptr, nullptr, nullptr), m_app(application), m_madeFor(document) {}

  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    if (application == nullptr) return E_INVALIDARG;
    *application = nullptr;
    return m_app != nullptr ? m_app->QueryAppAutomation(application) : E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE get_Target(LONG* target) override {
    if (target == nullptr) return E_INVALIDARG;
    *target = 0;
    ComPtr<IQAttributeSet> options;
    HRESULT hr = optionSet(options.put());
    if (FAILED(hr)) return hr;
    *target = static_cast<LONG>(options->GetValue(VYN_OPTION_BROWSER_TARGET));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Target(LONG target) override {
    ComPtr<IQAttributeSet> options;
    HRESULT hr = optionSet(options.put());
    if (FAILED(hr)) return hr;
    return options->SetValue(VYN_OPTION_BROWSER_TARGET, static_cast<ULONG_PTR>(static_cast<DWORD>(target)));
  }

  HRESULT STDMETHODCALLTYPE Next() override { return browse(+1); }
  HRESULT STDMETHODCALLTYPE Previous() override { return browse(-1); }

 private:
  HRESULT optionSet(IQAttributeSet** options) {
    *options = nullptr;
    if (m_app == nullptr) return E_FAIL;
    HRESULT hr = m_app->QueryService(IID_IQAttributeSet, reinterpret_cast<void**>(options));
    if (SUCCEEDED(hr) && *options == nullptr) hr = E_FAIL;
    return hr;
  }

  HRESULT selection(IDispatch** out) {
    *out = nullptr;
    if (m_app == nullptr) return E_FAIL;
    ComPtr<IDispatch> application;
    HRESULT hr = m_app->QueryAppAutomation(application.put());
    if (FAILED(hr) || !application) return FAILED(hr) ? hr : E_FAIL;
    platform::Variant result;
    hr = invokeByName(application.get(), u"Selection", DISPATCH_PROPERTYGET, nullptr, 0, result.get());
    if (FAILED(hr)) return hr;
    if (result->vt != VT_DISPATCH || result->pdispVal == nullptr) return E_FAIL;
    *out = result->pdispVal;
    (*out)->AddRef();
    return S_OK;
  }

  static HRESULT collapse(IDispatch* selection) {
    VARIANT direction = platform::makeI4(kCollapseStart);
    return invokeByName(selection, u"Collapse", DISPATCH_METHOD, &direction, 1, nullptr);
  }

  // Targets outside 1 to 5 are refused before anything moves; repeating
  // the last go-to request (6) is not recorded anywhere to repeat.
  HRESULT browse(LONG direction) {
    LONG target = 0;
    HRESULT hr = get_Target(&target);
    if (FAILED(hr)) return hr;
    if (target == vynBrowseGoTo) return E_NOTIMPL;
    if (target < vynBrowsePage || target > vynBrowseBookmark) return E_INVALIDARG;
    ComPtr<IDispatch> sel;
    hr = selection(sel.put());
    if (FAILED(hr)) return hr;
    if (direction < 0 || target != vynBrowseFind) {
      hr = collapse(sel.get());
      if (FAILED(hr)) return hr;
    }
    if (target == vynBrowseFind) return repeatSearch(sel.get(), direction);
    LONG item = 0;
    goToItem(target, &item);
    VARIANT args[4] = {platform::makeI4(item), platform::makeI4(direction > 0 ? kGoToNext : kGoToPrevious),
                       platform::makeI4(1), {}};
    VariantInit(&args[3]);
    args[3].vt = VT_ERROR;
    args[3].scode = DISP_E_PARAMNOTFOUND;
    platform::Variant range;
    hr = invokeByName(sel.get(), u"GoTo", DISPATCH_METHOD, args, 4, range.get());
    if (SUCCEEDED(hr)) hr = collapse(sel.get());
    return hr;
  }

  static HRESULT repeatSearch(IDispatch* selection, LONG direction) {
    platform::Variant findObject;
    HRESULT hr = invokeByName(selection, u"Find", DISPATCH_PROPERTYGET, nullptr, 0, findObject.get());
    if (FAILED(hr)) return hr;
    if (findObject->vt != VT_DISPATCH || findObject->pdispVal == nullptr) return E_FAIL;
    ComPtr<Find> search;
    hr = findObject->pdispVal->QueryInterface(IID_Find, search.putVoid());
    if (FAILED(hr)) return hr;
    hr = search->put_Forward(direction > 0 ? VARIANT_TRUE : VARIANT_FALSE);
    if (FAILED(hr)) return hr;
    VARIANT empty[15];
    for (VARIANT& v : empty) VariantInit(&v);
    VARIANT_BOOL found = VARIANT_FALSE;
    return search->Execute(&empty[0], &empty[1], &empty[2], &empty[3], &empty[4], &empty[5], &empty[6], &empty[7],
                           &empty[8], &empty[9], &empty[10], &empty[11], &empty[12], &empty[13], &empty[14], &found);
  }

  IQVynApp* m_app;
  IQVynDocument* m_madeFor;  // the document active when the Browser was made; kept for reference only
};

}  // namespace
}  // namespace vyn

HRESULT CreateApiBrowser(IDispatch* parent, IQVynApp* application, IQVynDocument* document, Browser** browser) {
  if (browser == nullptr) return E_INVALIDARG;
  *browser = new vyn::QApiBrowser(parent, application, document);
  return S_OK;
}
