#include "writer/layout/tests/document_fakes.h"

#include <algorithm>

#include "writer/core.h"

namespace vynlayout::test {
namespace {

template <typename Interface>
class Counted : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_references;
    if (left == 0) delete this;
    return left;
  }
  virtual ~Counted() = default;

 private:
  ULONG m_references = 1;
};

class FakeDocument final : public Counted<IQVynDocument> {
 public:
  explicit FakeDocument(const std::vector<std::pair<IID, IUnknown*>>& services) : m_services(services) {
    for (auto& entry : m_services) entry.second->AddRef();
  }
  ~FakeDocument() override {
    for (auto& entry : m_services) entry.second->Release();
  }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    *service = nullptr;
    for (auto& entry : m_services) {
      if (entry.first == iid) {
        entry.second->AddRef();
        *service = entry.second;
        return S_OK;
      }
    }
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool**) override { return E_NOTIMPL; }

 private:
  std::vector<std::pair<IID, IUnknown*>> m_services;
};

class FakeSections final : public Counted<IQVynSections> {
 public:
  FakeSections(const std::vector<std::pair<LONG, LONG>>& ranges, const std::vector<QAttrBag*>& bags)
      : m_ranges(ranges), m_bags(bags) {
    for (QAttrBag* bag : m_bags) bag->AddRef();
  }
  ~FakeSections() override {
    for (QAttrBag* bag : m_bags) bag->Release();
  }
  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(m_ranges.size()); }
  HRESULT STDMETHODCALLTYPE InsertSectionBreak(GCP, QAttrBag*, QAttrBag*, QAttrBag*, LONG*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindSectionAt(GCP position, LONG* index) override {
    *index = 0;
    for (size_t n = 0; n < m_ranges.size(); ++n) {
      if (position >= m_ranges[n].first && position < m_ranges[n].first + m_ranges[n].second) {
        *index = static_cast<LONG>(n);
        return S_OK;
      }
    }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE GetSectionRange(LONG, TxSpan*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSectionBag(LONG index, QAttrBag** bag) override {
    *bag = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= m_bags.size()) return E_INVALIDARG;
    m_bags[static_cast<size_t>(index)]->AddRef();
    *bag = m_bags[static_cast<size_t>(index)];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSectionBag(LONG, QAttrBag*, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSection(LONG, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindHeaderFooterAt(GCP, LONG*, LONG*) override { return E_NOTIMPL; }

 private:
  std::vector<std::pair<LONG, LONG>> m_ranges;
  std::vector<QAttrBag*> m_bags;
};

class FakeHub final : public Counted<IQVynDocEventHub> {
 public:
  HRESULT STDMETHODCALLTYPE FireInsert(const TxChangeRecord* record) override {
    for (auto& [mask, listener] : m_listeners)
      if (mask & VYN_NOTIFY_INSERT) listener->OnInsert(record);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FireDelete(const TxChangeRecord* record) override {
    for (auto& [mask, listener] : m_listeners)
      if (mask & VYN_NOTIFY_DELETE) listener->OnDelete(record);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FireChange(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireFormatChange(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireReplace(GCP, GCP, LONG, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddListener(DWORD mask, void*, IQTextChangeListener* listener) override {
    m_listeners.emplace_back(mask, listener);
    lastMask = mask;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextChangeListener* listener) override {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [listener](const auto& entry) { return entry.second == listener; });
    if (it == m_listeners.end()) return E_FAIL;
    m_listeners.erase(it);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSuppressed(BOOL) override { return S_OK; }

  std::vector<std::pair<DWORD, IQTextChangeListener*>> m_listeners;
  DWORD lastMask = 0;
};

}  // namespace

IQVynDocument* makeFakeDocument(const std::vector<std::pair<IID, IUnknown*>>& services) {
  return new FakeDocument(services);
}
ULONG releaseDocument(IQVynDocument* document) { return document->Release(); }

IQVynSections* makeFakeSections(const std::vector<std::pair<LONG, LONG>>& ranges, const std::vector<QAttrBag*>& bags) {
  return new FakeSections(ranges, bags);
}
IUnknown* sectionsUnknown(IQVynSections* sections) { return sections; }
ULONG releaseSections(IQVynSections* sections) { return sections->Release(); }
const IID& sectionsIid() { return IID_IQVynSections; }

IQVynDocEventHub* makeFakeHub() { return new FakeHub; }
void fireInsert(IQVynDocEventHub* hub, LONG position, LONG count) {
  const TxChangeRecord record = {position, count, 0};
  hub->FireInsert(&record);
}
void fireDelete(IQVynDocEventHub* hub, LONG position, LONG count) {
  const TxChangeRecord record = {position, count, 0};
  hub->FireDelete(&record);
}
size_t listenerCount(IQVynDocEventHub* hub) { return static_cast<FakeHub*>(hub)->m_listeners.size(); }
DWORD lastListenerMask(IQVynDocEventHub* hub) { return static_cast<FakeHub*>(hub)->lastMask; }
ULONG releaseHub(IQVynDocEventHub* hub) { return hub->Release(); }

}  // namespace vynlayout::test
