// QListTemplates: an ordered set of list templates, each held with one
// reference. A document's collection is a snapshot built per request; a
// gallery keeps its collections and reorders them through the helpers at
// the end of this file.

#include <algorithm>
#include <strings.h>
#include <vector>

#include "writer/list_levels.h"
#include "writer/model/formatting/dispatch_args.h"

VYN_DISPATCH_ARG(ListTemplate)
#include "writer/model/formatting/api_object.h"
#include "writer/model/lists/list_level_codes.h"

namespace vyn {
namespace {

TypeInfoHolder g_listTemplatesType{&IID_ListTemplates};

class QListTemplates final : public ApiObject<ListTemplates> {
 public:
  QListTemplates(IDispatch* parent, IQVynApplication* application)
      : ApiObject(g_listTemplatesType, parent, application, nullptr, nullptr), m_lookup(this) {}
  ~QListTemplates() override {
    for (ListTemplate* item : m_items) item->Release();
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<LONG>(m_items.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, ListTemplate** item) override {
    if (item == nullptr) return E_INVALIDARG;
    *item = nullptr;
    if (index < 1 || index > static_cast<LONG>(m_items.size())) return E_INVALIDARG;
    *item = m_items[static_cast<size_t>(index - 1)];
    (*item)->AddRef();
    return S_OK;
  }
  // The levels of a new template: one level "%1." in arabic numbers with
  // trailing tab, or nine levels made from it as Convert makes a number set.
  HRESULT STDMETHODCALLTYPE Add(VARIANT_BOOL outline, BSTR name, ListTemplate** added) override {
    if (added == nullptr) return E_INVALIDARG;
    *added = nullptr;
    HRESULT hr = S_OK;
    UndoStepGuard guard(undo(), &hr, u"VBA-ListTemplates.Add");
    ListLevelRecord first{};
    first.startAt = 1;
    first.styleWord = 3;
    hr = ParseNumberText(&first, u"%1.");
    ListTemplate* single = nullptr;
    ListLevelArray one{1, &first};
    if (SUCCEEDED(hr)) hr = CreateApiListTemplate(static_cast<ListTemplates*>(this), application(), name, &one, &single);
    VynFreeListLevelRecords(&first, 1);
    if (FAILED(hr)) return hr;
    if (outline != VARIANT_FALSE) {
      ListTemplate* nine = nullptr;
      hr = single->Convert(1, &nine);
      if (SUCCEEDED(hr)) hr = nine->put_Name(name);
      single->Release();
      if (FAILED(hr)) {
        if (nine != nullptr) nine->Release();
        return hr;
      }
      single = nine;
    }
    m_items.push_back(single);
    single->AddRef();
    *added = single;
    return hr;
  }

  std::vector<ListTemplate*>& items() { return m_items; }

 private:
  void* queryFace(REFIID iid) override {
    return iid == IID_IQClassNameLookup ? static_cast<IQClassNameLookup*>(&m_lookup) : nullptr;
  }
  class Lookup final : public ObjectFace<IQClassNameLookup> {
   public:
    explicit Lookup(QListTemplates* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    void* STDMETHODCALLTYPE LookupClass(const char* name) override {
      return name != nullptr && strcasecmp(name, "QListTemplates") == 0 ? m_owner : nullptr;
    }

   private:
    QListTemplates* m_owner;
  };

  std::vector<ListTemplate*> m_items;
  Lookup m_lookup;
};

platform::TypeDesc listTemplatesType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_ListTemplates;
  type.name = u"ListTemplates";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&ListTemplates::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                           FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&ListTemplates::get_Count>(u"Count", 2),
      platform::method<&ListTemplates::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index")}),
      platform::method<&ListTemplates::Add>(u"Add", 100, {platform::param(u"OutlineNumbered"), platform::param(u"Name")}),
  };
  return type;
}

const TypeRegistration g_registerListTemplates(&listTemplatesType);

QListTemplates* implementationOf(ListTemplates* collection) {
  if (collection == nullptr) return nullptr;
  IQClassNameLookup* lookup = nullptr;
  if (FAILED(collection->QueryInterface(IID_IQClassNameLookup, reinterpret_cast<void**>(&lookup))) ||
      lookup == nullptr) {
    return nullptr;
  }
  auto* found = static_cast<QListTemplates*>(lookup->LookupClass("QListTemplates"));
  lookup->Release();
  return found;
}

bool sameTemplate(ListTemplate* a, ListTemplate* b) {
  if (a == b) return true;
  ListLevels* first = nullptr;
  ListLevels* second = nullptr;
  a->get_ListLevels(&first);
  b->get_ListLevels(&second);
  bool equal = first != nullptr && second != nullptr && LevelSetsEqual(first, second);
  if (first != nullptr) first->Release();
  if (second != nullptr) second->Release();
  return equal;
}

}  // namespace

HRESULT CreateApiListTemplates(IDispatch* parent, IQVynApplication* application, LONG count,
                               const ListLevelArray* arrays, ListTemplates** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr) return E_INVALIDARG;
  auto* made = new QListTemplates(parent, application);
  if (made == nullptr) return E_OUTOFMEMORY;
  for (LONG i = 0; i < count; ++i) {
    ListTemplate* item = nullptr;
    HRESULT hr = arrays != nullptr ? CreateApiListTemplate(static_cast<ListTemplates*>(made), application, nullptr,
                                                           &arrays[i], &item)
                                   : E_INVALIDARG;
    if (FAILED(hr)) {
      made->Release();
      return hr;
    }
    made->items().push_back(item);
  }
  *out = made;
  return S_OK;
}

HRESULT ListTemplatesReplaceAt(ListTemplates* collection, LONG position, ListTemplate* item) {
  QListTemplates* impl = implementationOf(collection);
  if (impl == nullptr || item == nullptr) return E_INVALIDARG;
  auto& items = impl->items();
  if (position < 0 || position >= static_cast<LONG>(items.size())) return E_INVALIDARG;
  item->AddRef();
  items[static_cast<size_t>(position)]->Release();
  items[static_cast<size_t>(position)] = item;
  return S_OK;
}

HRESULT ListTemplatesAppend(ListTemplates* collection, ListTemplate* item) {
  QListTemplates* impl = implementationOf(collection);
  if (impl == nullptr || item == nullptr) return E_INVALIDARG;
  item->AddRef();
  impl->items().push_back(item);
  return S_OK;
}

HRESULT GalleryInsertTemplate(ListTemplates* collection, LONG position, ListTemplate* item, LONG limit,
                              BOOL truncate, BOOL keepDuplicates) {
  QListTemplates* impl = implementationOf(collection);
  if (impl == nullptr || item == nullptr) return E_INVALIDARG;
  auto& items = impl->items();
  // Hold the template while an entry that is the template itself leaves.
  item->AddRef();
  if (!keepDuplicates) {
    size_t scanned = std::min<size_t>(items.size(), static_cast<size_t>(std::max<LONG>(limit, 0)));
    for (size_t i = 0; i < scanned; ++i) {
      if (sameTemplate(items[i], item)) {
        items[i]->Release();
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  size_t at = static_cast<size_t>(std::clamp<LONG>(position, 0, static_cast<LONG>(items.size())));
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), item);
  if (truncate && limit >= 0 && items.size() > static_cast<size_t>(limit)) {
    for (size_t i = static_cast<size_t>(limit); i < items.size(); ++i) items[i]->Release();
    items.resize(static_cast<size_t>(limit));
  }
  return S_OK;
}

HRESULT CreateDocumentListTemplates(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                                    ListTemplates** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  HRESULT hr = CreateApiListTemplates(parent, application, 0, nullptr, out);
  if (FAILED(hr) || document == nullptr) return hr;
  IQVynListTemplates* service = nullptr;
  if (FAILED(document->QueryDocumentService(IID_IQVynListTemplates, reinterpret_cast<void**>(&service))) ||
      service == nullptr) {
    return S_OK;
  }
  IQVynListTemplateEnum* lists = nullptr;
  if (SUCCEEDED(service->EnumTemplates(&lists)) && lists != nullptr) {
    IQVynListTemplate* list = nullptr;
    ULONG fetched = 0;
    while (SUCCEEDED(hr) && lists->Next(1, &list, &fetched) == S_OK && fetched == 1) {
      BSTR name = nullptr;
      service->GetTemplateName(list, &name);
      ListTemplate* made = nullptr;
      hr = CreateTemplateFromList(*out, application, name, list, &made);
      SysFreeString(name);
      list->Release();
      if (made != nullptr) {
        hr = ListTemplatesAppend(*out, made);
        made->Release();
      }
    }
    lists->Release();
  }
  service->Release();
  if (FAILED(hr)) {
    (*out)->Release();
    *out = nullptr;
  }
  return hr;
}

}  // namespace vyn
