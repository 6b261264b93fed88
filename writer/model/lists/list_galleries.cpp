// QApiListGalleries and QApiListGallery: the application's four list
// galleries, their built-in and current templates, the bullet history and
// the dialogs' face that forwards to the gallery placement operations.
//
// Invariants:
//  1. A gallery's built-in collection never changes after it is built; its
//     current collection starts as the very same template objects.
//  2. The bullet history holds one reference on each level it holds; an
//     empty entry is null.

#include <map>
#include <vector>

#include "writer/list_levels.h"
#include "writer/model/formatting/dispatch_args.h"

VYN_DISPATCH_ARG(ListGallery)
VYN_DISPATCH_ARG(ListTemplates)
#include "writer/model/formatting/api_object.h"
#include "writer/model/lists/gallery_templates.h"

namespace vyn {
namespace {

constexpr LONG kCreatorCode = 0x0056594E;
constexpr LONG kGalleryTypes[] = {vynBulletGallery, vynNumberGallery, vynOutlineNumberGallery, vynCustomGallery};
constexpr LONG kHistoryFill = 6;
constexpr LONG kGallerySlots = 8;

TypeInfoHolder g_galleryType{&IID_ListGallery};
TypeInfoHolder g_galleriesType{&IID_ListGalleries};

// ListGallery derives from IDispatch itself, so it does not share the
// frame's base; it answers the same faces.
class QApiListGallery final : public ListGallery {
 public:
  static void* operator new(std::size_t size) noexcept { return _XFastAllocate(static_cast<UINT>(size)); }
  static void operator delete(void* block, std::size_t size) noexcept {
    _XFastDeallocate(block, static_cast<UINT>(size));
  }

  QApiListGallery(IDispatch* parent, IQVynApplication* application, LONG type)
      : m_identity(this), m_parent(parent), m_application(application), m_type(type) {
    moduleLock();
  }
  ~QApiListGallery() {
    if (m_current != nullptr) m_current->Release();
    if (m_builtIn != nullptr) m_builtIn->Release();
    moduleUnlock();
  }

  HRESULT init() {
    HRESULT hr = BuildGalleryTemplates(this, m_application, m_type, &m_builtIn);
    if (SUCCEEDED(hr)) hr = CreateApiListTemplates(this, m_application, 0, nullptr, &m_current);
    LONG count = 0;
    if (SUCCEEDED(hr)) hr = m_builtIn->get_Count(&count);
    for (LONG i = 1; i <= count && SUCCEEDED(hr); ++i) {
      ListTemplate* item = nullptr;
      hr = m_builtIn->Item(i, &item);
      if (SUCCEEDED(hr)) hr = ListTemplatesAppend(m_current, item);
      if (item != nullptr) item->Release();
    }
    return hr;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown) {
      *object = &m_identity;
    } else if (iid == IID_IDispatch || iid == IID_ListGallery) {
      *object = static_cast<ListGallery*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_refs);
    if (count <= 0) {
      delete this;
      return 0;
    }
    return static_cast<ULONG>(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID lcid, ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    return classTypeInfo(g_galleryType, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    ITypeInfo* info = nullptr;
    HRESULT hr = classTypeInfo(g_galleryType, lcid, &info);
    if (FAILED(hr)) return hr;
    hr = info->GetIDsOfNames(names, count, ids);
    info->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excepInfo, UINT* argErr) override {
    ITypeInfo* info = nullptr;
    HRESULT hr = classTypeInfo(g_galleryType, lcid, &info);
    if (FAILED(hr)) return hr;
    hr = info->Invoke(static_cast<ListGallery*>(this), id, flags, params, result, excepInfo, argErr);
    info->Release();
    return hr;
  }

  HRESULT STDMETHODCALLTYPE get_ListTemplates(ListTemplates** templates) override {
    if (templates == nullptr) return E_INVALIDARG;
    *templates = m_current;
    if (m_current == nullptr) return E_FAIL;
    m_current->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    if (application == nullptr) return E_INVALIDARG;
    *application = nullptr;
    if (m_application == nullptr) return E_FAIL;
    return m_application->GetAutomationApplication(application);
  }
  HRESULT STDMETHODCALLTYPE get_Creator(LONG* creator) override {
    if (creator == nullptr) return E_INVALIDARG;
    *creator = kCreatorCode;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override {
    if (parent == nullptr) return E_INVALIDARG;
    *parent = m_parent;
    if (m_parent == nullptr) return E_FAIL;
    m_parent->AddRef();
    return S_OK;
  }
  // True while the current template at index is the built-in object itself
  // (so an untouched gallery reads modified).
  HRESULT STDMETHODCALLTYPE get_Modified(LONG index, VARIANT_BOOL* modified) override {
    if (modified == nullptr || index < 1 || index > kGallerySlots) return E_INVALIDARG;
    *modified = VARIANT_FALSE;
    ListTemplate* current = nullptr;
    HRESULT hr = m_current->Item(index, &current);
    if (FAILED(hr)) return hr;
    ListTemplate* builtIn = nullptr;
    if (SUCCEEDED(m_builtIn->Item(index, &builtIn)) && builtIn == current) *modified = VARIANT_TRUE;
    if (builtIn != nullptr) builtIn->Release();
    current->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Reset(LONG index) override {
    if (index < 1 || index > kGallerySlots) return E_INVALIDARG;
    HRESULT hr = S_OK;
    UndoStepGuard guard(m_undo, &hr, u"VBA-ListGallery.Reset");
    ListTemplate* builtIn = nullptr;
    hr = m_builtIn->Item(index, &builtIn);
    if (FAILED(hr)) return hr;
    hr = ListTemplatesReplaceAt(m_current, index - 1, builtIn);
    builtIn->Release();
    return hr;
  }

 private:
  class Identity final : public IUnknown {
   public:
    explicit Identity(QApiListGallery* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      return m_owner->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }

   private:
    QApiListGallery* m_owner;
  };

  LONG m_refs = 1;
  Identity m_identity;
  IDispatch* m_parent;
  IQVynApplication* m_application;
  LONG m_type;
  ListTemplates* m_current = nullptr;
  ListTemplates* m_builtIn = nullptr;
  UndoHolder m_undo;  // galleries belong to no document: no step is recorded
};

class QApiListGalleries final : public ApiObject<ListGalleries> {
 public:
  QApiListGalleries(IDispatch* parent, IQVynApplication* application)
      : ApiObject(g_galleriesType, parent, application, nullptr, nullptr), m_dialog(this), m_history(this) {}
  ~QApiListGalleries() override {
    for (auto& [type, gallery] : m_galleries) gallery->Release();
    for (ListLevel* level : m_levels) {
      if (level != nullptr) level->Release();
    }
  }

  HRESULT init() {
    for (LONG type : kGalleryTypes) {
      ListGallery* gallery = nullptr;
      HRESULT hr = CreateApiListGallery(parent(), application(), &type, &gallery);
      if (FAILED(hr)) return hr;
      m_galleries[type] = gallery;
    }
    ListTemplates* bullets = nullptr;
    HRESULT hr = m_galleries[vynBulletGallery]->get_ListTemplates(&bullets);
    if (FAILED(hr)) return hr;
    LONG count = 0;
    bullets->get_Count(&count);
    for (LONG i = 1; i <= std::min(count, kHistoryFill); ++i) {
      ListTemplate* item = nullptr;
      ListLevels* levels = nullptr;
      ListLevel* level = nullptr;
      if (SUCCEEDED(bullets->Item(i, &item)) && SUCCEEDED(item->get_ListLevels(&levels)) && levels != nullptr &&
          SUCCEEDED(levels->Item(1, &level))) {
        insert(i, level);
      }
      if (level != nullptr) level->Release();
      if (levels != nullptr) levels->Release();
      if (item != nullptr) item->Release();
    }
    bullets->Release();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<LONG>(m_galleries.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, ListGallery** gallery) override {
    if (gallery == nullptr) return E_INVALIDARG;
    *gallery = nullptr;
    auto found = m_galleries.find(index);
    if (index < 1 || index > static_cast<LONG>(m_galleries.size()) || found == m_galleries.end()) {
      return E_INVALIDARG;
    }
    *gallery = found->second;
    (*gallery)->AddRef();
    return S_OK;
  }

  // The bullet history's insert rule: only the entry at the position is
  // compared; positions beyond the end are reached through empty entries.
  HRESULT insert(LONG position, ListLevel* level) {
    if (level == nullptr || position < 1) return S_FALSE;
    LONG count = static_cast<LONG>(m_levels.size());
    if (position <= count) {
      ListLevel* there = m_levels[static_cast<size_t>(position - 1)];
      if (there == level) return S_OK;
      const ListLevelRecord* a = there != nullptr ? ListLevelRecordOf(there) : nullptr;
      const ListLevelRecord* b = ListLevelRecordOf(level);
      if (a != nullptr && b != nullptr && ListTextEqual(a->text, b->text)) return S_OK;
      level->AddRef();
      m_levels.insert(m_levels.begin() + (position - 1), level);
      return S_OK;
    }
    m_levels.resize(static_cast<size_t>(position - 1), nullptr);
    level->AddRef();
    m_levels.push_back(level);
    return S_OK;
  }

 private:
  void* queryFace(REFIID iid) override {
    if (iid == IID_IListDialogCustom) return static_cast<IListDialogCustom*>(&m_dialog);
    if (iid == IID_IBulletHistory) return static_cast<IBulletHistory*>(&m_history);
    return nullptr;
  }

  class Dialog final : public ObjectFace<IListDialogCustom> {
   public:
    explicit Dialog(QApiListGalleries* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE FindGalleryForSelection(IDispatch* object, LONG* galleryType, LONG* position,
                                                      LONG* level) override {
      return vyn::FindGalleryForSelection(m_owner, object, galleryType, position, level);
    }
    HRESULT STDMETHODCALLTYPE CloneListTemplate(ListTemplate* source, ListTemplate** clone) override {
      return vyn::CloneListTemplate(m_owner->application(), source, clone);
    }
    HRESULT STDMETHODCALLTYPE DrawTemplatePreview(ListLevels* levels, LONG level, HDC dc, const RECT* rect) override {
      return vyn::DrawTemplatePreview(levels, level, dc, rect);
    }
    HRESULT STDMETHODCALLTYPE GetPreviewNumberText(ListLevels* levels, LONG level, BSTR* text) override {
      return vyn::GetPreviewNumberText(levels, level, text);
    }

   private:
    QApiListGalleries* m_owner;
  };

  class History final : public ObjectFace<IBulletHistory> {
   public:
    explicit History(QApiListGalleries* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override {
      if (count == nullptr) return E_INVALIDARG;
      *count = static_cast<LONG>(m_owner->m_levels.size());
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetItem(LONG position, ListLevel** level) override {
      if (level == nullptr) return E_INVALIDARG;
      *level = nullptr;
      if (position < 1 || position > static_cast<LONG>(m_owner->m_levels.size())) return S_OK;
      *level = m_owner->m_levels[static_cast<size_t>(position - 1)];
      if (*level != nullptr) (*level)->AddRef();
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Insert(LONG position, ListLevel* level) override {
      return m_owner->insert(position, level);
    }
    HRESULT STDMETHODCALLTYPE Clone(ListLevel* level, ListLevel** clone) override {
      if (clone == nullptr) return E_INVALIDARG;
      *clone = nullptr;
      const ListLevelRecord* record = level != nullptr ? ListLevelRecordOf(level) : nullptr;
      if (record == nullptr) return S_OK;
      IDispatch* parent = nullptr;
      LONG index = 0;
      level->get_Parent(&parent);
      level->get_Index(&index);
      HRESULT hr = CreateApiListLevel(parent != nullptr ? parent : static_cast<IDispatch*>(static_cast<ListGalleries*>(m_owner)),
                                      m_owner->application(), &index, record, clone);
      if (parent != nullptr) parent->Release();
      return hr;
    }

   private:
    QApiListGalleries* m_owner;
  };

  std::map<LONG, ListGallery*> m_galleries;
  std::vector<ListLevel*> m_levels;
  Dialog m_dialog;
  History m_history;
};

platform::TypeDesc listGalleryType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_ListGallery;
  type.name = u"ListGallery";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&ListGallery::get_ListTemplates>(u"ListTemplates", 1),
      platform::propertyGet<&ListGallery::get_Application>(u"Application", 1000),
      platform::propertyGet<&ListGallery::get_Creator>(u"Creator", 1001),
      platform::propertyGet<&ListGallery::get_Parent>(u"Parent", 1002),
      platform::propertyGet<&ListGallery::get_Modified>(u"Modified", 101, {platform::param(u"Index")}),
      platform::method<&ListGallery::Reset>(u"Reset", 100, {platform::param(u"Index")}),
  };
  return type;
}

platform::TypeDesc listGalleriesType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_ListGalleries;
  type.name = u"ListGalleries";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&ListGalleries::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                           FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&ListGalleries::get_Count>(u"Count", 2),
      platform::method<&ListGalleries::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index")}),
  };
  return type;
}

const TypeRegistration g_registerListGallery(&listGalleryType);
const TypeRegistration g_registerListGalleries(&listGalleriesType);

}  // namespace

HRESULT CreateApiListGallery(IDispatch* parent, IQVynApplication* application, const LONG* galleryType,
                             ListGallery** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr) return E_INVALIDARG;
  auto* made = new QApiListGallery(parent, application, galleryType != nullptr ? *galleryType : 0);
  if (made == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = made->init();
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *out = made;
  return S_OK;
}

HRESULT CreateApiListGalleries(IDispatch* parent, IQVynApplication* application, ListGalleries** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr) return E_INVALIDARG;
  auto* made = new QApiListGalleries(parent, application);
  if (made == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = made->init();
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *out = made;
  return S_OK;
}

HRESULT GetApplicationListGalleries(IQVynApplication* application, ListGalleries** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (application == nullptr) return E_FAIL;
  if (SUCCEEDED(application->QueryAppService(IID_ListGalleries, reinterpret_cast<void**>(out))) && *out != nullptr) {
    return S_OK;
  }
  IDispatch* automation = nullptr;
  HRESULT hr = application->GetAutomationApplication(&automation);
  if (FAILED(hr) || automation == nullptr) return FAILED(hr) ? hr : E_FAIL;
  OLECHAR name[] = u"ListGalleries";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  hr = automation->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  VARIANT result;
  VariantInit(&result);
  if (SUCCEEDED(hr)) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    hr = automation->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
  }
  automation->Release();
  if (SUCCEEDED(hr) && (result.vt == VT_DISPATCH || result.vt == VT_UNKNOWN) && result.punkVal != nullptr) {
    hr = result.punkVal->QueryInterface(IID_ListGalleries, reinterpret_cast<void**>(out));
  } else if (SUCCEEDED(hr)) {
    hr = E_FAIL;
  }
  VariantClear(&result);
  return hr;
}

}  // namespace vyn
