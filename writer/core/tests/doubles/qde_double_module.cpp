// Stands in for the macro environment host: an environment that records its
// settings, a project collection, projects with tags and document items, and
// an editor.
#include <atomic>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "writer/core/tests/doubles/qde_double.h"

namespace {

QdeDoubleReport g_report{};

template <typename Base>
class Object : public Base {
 public:
  Object() { ++g_report.objectsAlive; }
  virtual ~Object() { --g_report.objectsAlive; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 protected:
  HRESULT answer(REFIID iid, const IID& own, void** out) {
    if (iid == IID_IUnknown || iid == own) {
      *out = static_cast<Base*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }

 private:
  std::atomic<ULONG> m_refs{1};
};

const IID kItemIid = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};

class Item final : public Object<IQMacroItem> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return answer(iid, kItemIid, out); }
  HRESULT STDMETHODCALLTYPE SetTag(VARIANT value) override { return VariantCopy(&tag, &value); }
  ~Item() override { VariantClear(&tag); }
  std::u16string name;
  VARIANT tag{};
};

class Components final : public Object<IQMacroComponentList> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return answer(iid, kItemIid, out); }
  HRESULT STDMETHODCALLTYPE AddDocumentItem(IUnknown*, BSTR name, IQMacroItem** item) override {
    auto* made = new Item();
    made->name = name != nullptr ? name : u"";
    items.push_back(made);
    made->AddRef();
    *item = made;
    return S_OK;
  }
  ~Components() override {
    for (Item* i : items) i->Release();
  }
  std::vector<Item*> items;
};

class Project final : public Object<IQMacroProject> {
 public:
  Project() { components = new Components(); }
  ~Project() override {
    components->Release();
    VariantClear(&tag);
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return answer(iid, kItemIid, out); }
  HRESULT STDMETHODCALLTYPE GetComponents(IQMacroComponentList** out) override {
    components->AddRef();
    *out = components;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetTag(VARIANT value) override { return VariantCopy(&tag, &value); }
  HRESULT STDMETHODCALLTYPE GetTag(VARIANT* out) override {
    VariantInit(out);
    return VariantCopy(out, &tag);
  }
  HRESULT STDMETHODCALLTYPE SetName(BSTR value) override {
    name = value != nullptr ? value : u"";
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close(LONG) override {
    closed = 1;
    return S_OK;
  }
  Components* components;
  VARIANT tag{};
  std::u16string name;
  std::u16string addedAs;  // the name the collection was given
  LONG closed = 0;
};

class Projects final : public Object<IQMacroProjectCollection> {
 public:
  ~Projects() override {
    for (Project* p : projects) p->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return answer(iid, kItemIid, out); }
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override {
    *count = static_cast<LONG>(projects.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetItem(LONG index, IQMacroProject** out) override {
    *out = nullptr;
    if (index < 1 || index > static_cast<LONG>(projects.size())) return E_INVALIDARG;
    *out = projects[index - 1];
    (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Add(BSTR name, IQMacroProject** out) override {
    auto* project = new Project();
    project->name = name != nullptr ? name : u"";
    project->addedAs = project->name;
    projects.push_back(project);
    project->AddRef();
    *out = project;
    return S_OK;
  }
  std::vector<Project*> projects;
};

class Editor final : public Object<IQMacroEditor> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return answer(iid, kItemIid, out); }
  HRESULT STDMETHODCALLTYPE Show(LONG show) override {
    g_report.editorShows = show + 1;
    return S_OK;
  }
};

class Environment final : public Object<IQMacroEnvironment> {
 public:
  Environment() : m_projects(new Projects()), m_editor(new Editor()) {}
  ~Environment() override {
    m_projects->Release();
    m_editor->Release();
    if (g_report.automation != nullptr) g_report.automation->Release();
    g_report.automation = nullptr;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // The environment is its own loop hook.
    if (iid == IID_IQMacroLoopHook) return answer(IID_IUnknown, IID_IUnknown, out);
    return answer(iid, IID_IQMacroEnvironment, out);
  }
  HRESULT STDMETHODCALLTYPE GetProjects(IQMacroProjectCollection** out) override {
    m_projects->AddRef();
    *out = m_projects;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAutomationObject(IDispatch* application) override {
    ++g_report.settingsCalls;
    if (application != nullptr) application->AddRef();
    if (g_report.automation != nullptr) g_report.automation->Release();
    g_report.automation = application;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetFlags(LONG flags) override {
    ++g_report.settingsCalls;
    g_report.flags = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetApplicationName(BSTR name) override {
    ++g_report.settingsCalls;
    std::u16string text = name != nullptr ? name : u"";
    text.resize(std::min<size_t>(text.size(), 63));
    std::char_traits<char16_t>::copy(g_report.applicationName, text.c_str(), text.size() + 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetLocale(LONG locale) override {
    ++g_report.settingsCalls;
    g_report.locale = locale;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEditor(IQMacroEditor** out) override {
    m_editor->AddRef();
    *out = m_editor;
    return S_OK;
  }

 private:
  Projects* m_projects;
  Editor* m_editor;
};

}  // namespace

QZ_EXPORT HRESULT CreateQdeObject(const QdeModuleDescriptor* descriptor, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (descriptor == nullptr || descriptor->clsid != CLSID_QdeMacroHost) return E_INVALIDARG;
  auto* environment = new Environment();
  HRESULT hr = environment->QueryInterface(iid, out);
  environment->Release();
  return hr;
}

QZ_EXPORT QdeDoubleReport* QdeDoubleState() { return &g_report; }

QZ_EXPORT HRESULT QdeDoubleProject(IQMacroProject* project, WCHAR* name, LONG* closed, LONG* items, WCHAR* itemName,
                                   VARIANT* itemTag, WCHAR* addedAs) {
  auto* p = static_cast<Project*>(project);
  std::char_traits<char16_t>::copy(addedAs, p->addedAs.c_str(), p->addedAs.size() + 1);
  std::char_traits<char16_t>::copy(name, p->name.c_str(), p->name.size() + 1);
  *closed = p->closed;
  *items = static_cast<LONG>(p->components->items.size());
  if (!p->components->items.empty()) {
    Item* first = p->components->items.front();
    std::char_traits<char16_t>::copy(itemName, first->name.c_str(), first->name.size() + 1);
    VariantInit(itemTag);
    VariantCopy(itemTag, &first->tag);
  }
  return S_OK;
}
