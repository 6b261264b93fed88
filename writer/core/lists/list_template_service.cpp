// The document's list template service: creates templates with fresh or
// given ids, finds them by id and name, enumerates them, tells which are in
// use and removes those no paragraph uses any more. Its range-class owner
// face unlinks the entries of ranges that deleted text swallowed.
//
// The range class holds its listener with a reference, and the templates
// hold the class; so the class listens through a small face of its own that
// the service cuts off when it goes, and no cycle keeps the service alive.
//
// A removed template is kept (not indexed) until the service goes: undo may
// bring its entries back, and they name it.

#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "writer/core.h"
#include "writer/core/server/ref_object.h"
#include "writer/core/lists/list_template.h"

namespace vynlists {

namespace {

DWORD g_idCounter = 1;

// A fresh id: the time in seconds and eleven times a process-wide counter.
DWORD drawId() {
  DWORD id = static_cast<DWORD>(std::time(nullptr)) + 11u * g_idCounter;
  ++g_idCounter;
  return id;
}

class ListTemplateService;

class RangeOwnerFace final : public comserver::RefObject<IQRangeClassListener, IID_IQVynListRangeOwner> {
 public:
  explicit RangeOwnerFace(ListTemplateService* service) : m_service(service) {}
  HRESULT STDMETHODCALLTYPE OnRangeRemoved(IQRangeClass* range) override;

  void detach() { m_service = nullptr; }

 private:
  ListTemplateService* m_service;
};

class TemplateEnum final : public comserver::RefObject<IQVynListTemplateEnum, IID_IQVynListTemplateEnum> {
 public:
  using Snapshot = std::vector<platform::ComPtr<ListTemplate>>;
  explicit TemplateEnum(std::shared_ptr<const Snapshot> templates) : m_templates(std::move(templates)) {}

  HRESULT STDMETHODCALLTYPE Next(ULONG count, IQVynListTemplate** templates, ULONG* fetched) override {
    if (fetched) *fetched = 0;
    if (count && !templates) return E_INVALIDARG;
    ULONG handed = 0;
    while (handed < count && m_position < m_templates->size()) {
      ListTemplate* list = (*m_templates)[m_position++].get();
      list->AddRef();
      templates[handed++] = list;
    }
    if (fetched) *fetched = handed;
    return handed == 0 && count != 0 ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    if (m_position >= m_templates->size()) return S_FALSE;
    m_position = std::min<size_t>(m_templates->size(), m_position + count);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_position = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IQVynListTemplateEnum** copy) override {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    try {
      *copy = new TemplateEnum(m_templates);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

 private:
  std::shared_ptr<const Snapshot> m_templates;
  size_t m_position = 0;
};

class ListTemplateService final : public IQVynListTemplates {
 public:
  ListTemplateService() : m_face(new RangeOwnerFace(this)) {}

  HRESULT init(IQRangeClassMgr* classes, IQVynDocument* document) {
    HRESULT hr = classes->GetOrCreateClass(VYN_RANGE_CLASS_LIST_ENTRIES, m_face, m_entries.put());
    if (FAILED(hr)) return hr;
    if (!m_entries) return E_FAIL;
    return document->QueryDocumentService(IID_IQVynDocEventHub, reinterpret_cast<void**>(m_hub.put()));
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQVynListTemplates || iid == IID_IUnknown) {
      *object = static_cast<IQVynListTemplates*>(this);
      AddRef();
      return S_OK;
    }
    if (iid == IID_IQVynListRangeOwner) return m_face->QueryInterface(iid, object);
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG count = --m_refs;
    if (count == 0) delete this;
    return count;
  }

  HRESULT STDMETHODCALLTYPE CreateTemplate(const ListLevelRecord* records, UINT count, DWORD reserved,
                                           LPCOLESTR name, IQVynListTemplate** out) override {
    return CreateTemplateWithId(records, count, reserved, name, VYN_LIST_FRESH_ID, out);
  }

  HRESULT STDMETHODCALLTYPE CreateTemplateWithId(const ListLevelRecord* records, UINT count, DWORD, LPCOLESTR name,
                                                 DWORD id, IQVynListTemplate** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    try {
      if (id == VYN_LIST_FRESH_ID) {
        // A fresh id may meet one that a loaded document brought: draw again.
        do {
          id = drawId();
        } while (id == VYN_LIST_FRESH_ID || m_ids.count(id));
      }
      if (auto found = m_ids.find(id); found != m_ids.end()) {
        found->second->AddRef();
        *out = found->second;
        return S_OK;
      }
      std::u16string key = name ? std::u16string(name) : std::u16string();
      if (!key.empty() && m_names.count(key)) return S_FALSE;
      ListTemplate* created = nullptr;
      HRESULT hr = ListTemplate::create(m_entries.get(), m_hub.get(), id, &created);
      if (FAILED(hr)) return hr;
      platform::ComPtr<ListTemplate> list = platform::ComPtr<ListTemplate>::adopt(created);
      HRESULT answer = S_OK;
      if (records) {
        answer = list->SetLevels(0, count, records);
        if (FAILED(answer)) return answer;
      }
      m_templates.emplace(created, key);
      try {
        m_ids.emplace(id, created);
        if (!key.empty()) m_names.emplace(key, created);
      } catch (...) {
        m_ids.erase(id);
        m_templates.erase(created);
        throw;
      }
      // The template index keeps the service's reference.
      created->AddRef();
      *out = list.detach();
      return answer;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  HRESULT STDMETHODCALLTYPE RemoveTemplate(IQVynListTemplate* list) override {
    if (!list || m_templates.empty() || m_ids.empty()) return E_FAIL;
    auto found = m_templates.find(static_cast<ListTemplate*>(list));
    if (found == m_templates.end()) return S_FALSE;
    ListTemplate* removed = found->first;
    bool used = false;
    HRESULT hr = guarded([&] {
      walkRanges(m_entries.get(), [&](IQRangeClass* range) {
        ListEntry* entry = ListEntry::fromRange(range);
        used = entry && entry->owner == removed;
        return !used;
      });
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    if (used) return E_FAIL;
    try {
      m_retired.push_back(platform::ComPtr<ListTemplate>::adopt(removed));  // the index's reference moves here
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    if (!found->second.empty()) m_names.erase(found->second);
    m_ids.erase(removed->id());
    m_templates.erase(found);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE EnumTemplates(IQVynListTemplateEnum** templates) override {
    if (!templates) return E_POINTER;
    *templates = nullptr;
    try {
      auto snapshot = std::make_shared<TemplateEnum::Snapshot>();
      snapshot->reserve(m_templates.size());
      for (const auto& [list, name] : m_templates) snapshot->emplace_back(list);
      *templates = new TemplateEnum(std::move(snapshot));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE CollectUsedTemplates(LONG* count, IQVynListCollector* collector) override {
    if (!count) return E_INVALIDARG;
    *count = 0;
    std::set<ListTemplate*> used;
    std::vector<ListTemplate*> order;
    HRESULT hr = guarded([&] {
      walkRanges(m_entries.get(), [&](IQRangeClass* range) {
        ListEntry* entry = ListEntry::fromRange(range);
        if (entry && entry->owner && used.insert(entry->owner).second) order.push_back(entry->owner);
        return true;
      });
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    *count = static_cast<LONG>(used.size());
    if (collector)
      for (ListTemplate* list : order) {
        hr = collector->Collect(static_cast<IQVynListTemplate*>(list));
        if (FAILED(hr)) return hr;
      }
    return S_OK;
  }

  LONG STDMETHODCALLTYPE GetTemplateCount() override { return static_cast<LONG>(m_templates.size()); }

  HRESULT STDMETHODCALLTYPE GetTemplateName(IQVynListTemplate* list, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (!list) return E_FAIL;
    auto found = m_templates.find(static_cast<ListTemplate*>(list));
    if (found == m_templates.end()) return S_FALSE;
    *name = SysAllocStringLen(found->second.data(), static_cast<UINT>(found->second.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  }

  bool isTemplate(ListTemplate* list) const {
    if (m_templates.count(list)) return true;
    for (const auto& retired : m_retired)
      if (retired.get() == list) return true;
    return false;
  }

 private:
  ~ListTemplateService() {
    m_face->detach();
    m_face->Release();
    for (auto& [list, name] : m_templates) list->Release();
  }

  ULONG m_refs = 1;
  RangeOwnerFace* m_face;
  platform::ComPtr<IQRangeSet> m_entries;
  platform::ComPtr<IQVynDocEventHub> m_hub;
  std::map<std::u16string, ListTemplate*> m_names;
  std::map<ListTemplate*, std::u16string> m_templates;  // one reference each
  std::map<DWORD, ListTemplate*> m_ids;
  std::vector<platform::ComPtr<ListTemplate>> m_retired;
};

HRESULT RangeOwnerFace::OnRangeRemoved(IQRangeClass* range) {
  // A class that outlives its service has nobody left to tell.
  if (!m_service) return S_OK;
  ListEntry* entry = ListEntry::fromRange(range);
  if (!entry || !entry->owner || !m_service->isTemplate(entry->owner)) return E_FAIL;
  return guarded([&] {
    entry->owner->unlink(entry);
    return S_OK;
  });
}

}  // namespace

}  // namespace vynlists

HRESULT CreateListTemplateService(IQRangeClassMgr* classes, IQVynDocument* document, IQVynListTemplates** service) {
  if (!service) return E_POINTER;
  *service = nullptr;
  if (!classes || !document) return E_INVALIDARG;
  vynlists::ListTemplateService* created = nullptr;
  try {
    created = new vynlists::ListTemplateService();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  HRESULT hr = created->init(classes, document);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *service = created;
  return S_OK;
}
