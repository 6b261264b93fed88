// The recent-files list (RecentFiles) and its entries (RecentFile), newest
// first, kept in the user configuration file below "File\RecentFiles".
//
// Invariants:
//  1. No two entries have the same path (exact comparison of the UTF-16
//     text); count never exceeds maximum outside Add and Load.
//  2. The collection and its RecentFile objects share the list state; each
//     entry holds one reference on its object. A RecentFile finds its entry
//     by searching for itself, so one that was deleted, pushed out or
//     replaced finds none.
//  3. Releasing the collection empties the list and marks the state
//     detached: a RecentFile that outlives it answers E_FAIL (Name included)
//     and never reaches freed memory.

#include <algorithm>
#include <list>
#include <memory>
#include <new>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/invoker.h"
#include "platform/qzxml/qzxml.h"
#include "writer/model/formatting/api_errors.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/options/app_links.h"
#include "writer/model/pages/automation_calls.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

constexpr LONG kDefaultMaximum = 4;
constexpr LONG kLargestMaximum = 9;
constexpr LONG kErrorObjectDeleted = 1001;
constexpr UINT kYesNoInformation = 0x44;
constexpr HRESULT kAnswerYes = 6;
constexpr const char16_t* kReadOnlyQuestion = u"文档曾用只读模式打开，是否依然使用用只读模打开？\n(%s)";

class QApiRecentFile;

struct Entry {
  std::u16string path;
  VARIANT_BOOL readOnly = 0;
  QApiRecentFile* object = nullptr;  // one reference (invariant 2)
};

struct ListState {
  std::list<Entry> entries;
  LONG maximum = 0;
  bool detached = false;
};

TypeInfoHolder g_recentFilesType{&IID_RecentFiles};
TypeInfoHolder g_recentFileType{&IID_RecentFile};

LONG decimal(const OLECHAR* text) {
  if (text == nullptr) return 0;
  std::string narrow = platform::toUtf8(text);
  return static_cast<LONG>(std::strtol(narrow.c_str(), nullptr, 10));
}

std::u16string decimalText(LONG value) { return platform::fromUtf8(std::to_string(value)); }

class QApiRecentFile final : public ApiObject<RecentFile> {
 public:
  QApiRecentFile(IDispatch* parent, IQVynApp* application, std::shared_ptr<ListState> state)
      : ApiObject(g_recentFileType, parent, nullptr, nullptr, nullptr),
        m_app(application),
        m_state(std::move(state)) {}

  // The application is reached through its own table, not the object
  // model's view of it.
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    if (application == nullptr) return E_INVALIDARG;
    *application = nullptr;
    if (m_app == nullptr) return E_FAIL;
    return m_app->QueryAppAutomation(application);
  }

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    if (name == nullptr) return E_INVALIDARG;
    *name = nullptr;
    const Entry* entry = find();
    if (entry == nullptr) {
      if (m_state->detached) return E_FAIL;  // invariant 3
      return reportAppError(m_app, kErrorObjectDeleted);
    }
    size_t cut = entry->path.find_last_of(u"/\\");
    std::u16string file = cut == std::u16string::npos ? entry->path : entry->path.substr(cut + 1);
    *name = SysAllocStringLen(file.data(), static_cast<UINT>(file.size()));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_Index(LONG* index) override {
    if (index == nullptr) return E_INVALIDARG;
    *index = 0;
    LONG position = 1;
    for (const Entry& entry : m_state->entries) {
      if (entry.object == this) {
        *index = position;
        return S_OK;
      }
      ++position;
    }
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_ReadOnly(VARIANT_BOOL* value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = 0;
    const Entry* entry = find();
    if (entry == nullptr) return E_FAIL;
    *value = entry->readOnly;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ReadOnly(VARIANT_BOOL value) override {
    Entry* entry = find();
    if (entry == nullptr) return E_FAIL;
    entry->readOnly = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) override {
    if (path == nullptr) return E_INVALIDARG;
    *path = nullptr;
    const Entry* entry = find();
    if (entry == nullptr) return E_FAIL;
    size_t cut = entry->path.find_last_of(u"/\\");
    std::u16string folder = cut == std::u16string::npos ? std::u16string() : entry->path.substr(0, cut + 1);
    *path = SysAllocStringLen(folder.data(), static_cast<UINT>(folder.size()));
    return *path != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE Open(IDispatch** document) override {
    if (document != nullptr) *document = nullptr;
    const Entry* entry = find();
    if (entry == nullptr) return E_FAIL;
    std::u16string path = entry->path;
    VARIANT_BOOL readOnly = entry->readOnly;
    platform::ComPtr<IDispatch> automation;
    if (!appAutomation(m_app, automation.put())) return E_FAIL;
    if (readOnly != 0) {
      platform::ComPtr<IShellApplication> shell;
      if (!appShell(m_app, shell.put())) return E_FAIL;
      std::u16string question = formatWithPath(kReadOnlyQuestion, path);
      if (shell->ShowMessageBox(question.c_str(), nullptr, kYesNoInformation) != kAnswerYes) return E_FAIL;
    }
    platform::ComPtr<IDispatch> documents;
    HRESULT hr = autoGetObject(automation.get(), u"Documents", documents.put());
    if (FAILED(hr)) return hr;
    BSTR name = SysAllocStringLen(path.data(), static_cast<UINT>(path.size()));
    if (name == nullptr) return E_OUTOFMEMORY;
    VARIANT fileName;
    VariantInit(&fileName);
    fileName.vt = VT_BSTR;
    fileName.bstrVal = name;
    VARIANT readOnlyArg;
    VariantInit(&readOnlyArg);
    readOnlyArg.vt = VT_BOOL;
    readOnlyArg.boolVal = readOnly;
    VARIANT visible;
    VariantInit(&visible);
    visible.vt = VT_BOOL;
    visible.boolVal = VARIANT_TRUE;
    const VARIANT zero = longArg(0);
    VARIANT result;
    VariantInit(&result);
    hr = autoGet(documents.get(), u"Open", &result,
                 {fileName, zero, readOnlyArg, zero, zero, zero, zero, zero, zero, zero, zero, visible, zero, zero,
                  zero});
    SysFreeString(name);
    if (SUCCEEDED(hr) && document != nullptr && result.vt == VT_DISPATCH) {
      *document = result.pdispVal;
      result.vt = VT_EMPTY;
    }
    VariantClear(&result);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Delete() override {
    auto& entries = m_state->entries;
    auto it = std::find_if(entries.begin(), entries.end(), [this](const Entry& e) { return e.object == this; });
    if (it == entries.end()) return E_FAIL;
    QApiRecentFile* object = it->object;
    entries.erase(it);
    object->Release();  // may free this object: nothing follows
    return S_OK;
  }

 private:
  void* queryFace(REFIID iid) override {
    if (iid == IID_ISupportErrorInfo) return static_cast<ISupportErrorInfo*>(&m_errorInfo);
    return nullptr;
  }

  Entry* find() {
    for (Entry& entry : m_state->entries)
      if (entry.object == this) return &entry;
    return nullptr;
  }

  class ErrorInfoFace final : public ObjectFace<ISupportErrorInfo> {
   public:
    explicit ErrorInfoFace(IUnknown* owner) : ObjectFace<ISupportErrorInfo>(owner) {}
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
      return iid == IID_RecentFile ? S_OK : S_FALSE;
    }
  };

  IQVynApp* m_app;
  std::shared_ptr<ListState> m_state;
  ErrorInfoFace m_errorInfo{identity()};
};

class QApiRecentFiles final : public ApiObject<RecentFiles> {
 public:
  QApiRecentFiles(IDispatch* parent, IQVynApp* application, std::shared_ptr<ListState> state)
      : ApiObject(g_recentFilesType, parent, nullptr, nullptr, nullptr),
        m_app(application),
        m_state(std::move(state)) {}

  // The application is reached through its own table, not the object
  // model's view of it.
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    if (application == nullptr) return E_INVALIDARG;
    *application = nullptr;
    if (m_app == nullptr) return E_FAIL;
    return m_app->QueryAppAutomation(application);
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override {
    if (enumerator != nullptr) *enumerator = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<LONG>(m_state->entries.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Maximum(LONG* maximum) override {
    if (maximum == nullptr) return E_INVALIDARG;
    *maximum = m_state->maximum;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Maximum(LONG maximum) override {
    m_state->maximum = clampMaximum(maximum);
    trimTo(m_state->maximum);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, IDispatch** item) override {
    if (item == nullptr) return E_INVALIDARG;
    *item = nullptr;
    if (index < 1 || index > static_cast<LONG>(m_state->entries.size())) return E_FAIL;
    auto it = std::next(m_state->entries.begin(), index - 1);
    if (it->object == nullptr) return E_FAIL;
    *item = it->object;
    it->object->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Add(VARIANT document, VARIANT_BOOL readOnly, IDispatch** item) override {
    if (item != nullptr) *item = nullptr;
    std::u16string path;
    HRESULT hr = fileNameOf(document, &path);
    if (FAILED(hr)) return hr;
    if (m_state->maximum == 0) return S_FALSE;
    auto* object = new QApiRecentFile(parent(), m_app, m_state);
    if (object == nullptr) return E_OUTOFMEMORY;
    try {
      insertFront(path, readOnly, object);
    } catch (const std::bad_alloc&) {
      object->Release();
      return E_OUTOFMEMORY;
    }
    if (item != nullptr) {
      *item = object;
      object->AddRef();
    }
    return S_OK;
  }

  HRESULT load(const WCHAR* configPath, const WCHAR* key);
  HRESULT save(const WCHAR* configPath, const WCHAR* key);

 private:
  ~QApiRecentFiles() override {
    m_state->detached = true;  // invariant 3
    clear();
  }

  static LONG clampMaximum(LONG maximum) { return maximum < 0 || maximum > kLargestMaximum ? kLargestMaximum : maximum; }

  void clear() {
    std::list<Entry> entries;
    entries.swap(m_state->entries);
    for (Entry& entry : entries)
      if (entry.object != nullptr) entry.object->Release();
  }
  void trimTo(LONG count) {
    while (static_cast<LONG>(m_state->entries.size()) > std::max<LONG>(count, 0)) {
      QApiRecentFile* object = m_state->entries.back().object;
      m_state->entries.pop_back();
      if (object != nullptr) object->Release();
    }
  }
  // Invariant 1: drops the entry with the same path, makes room and puts
  // the new one first.
  void insertFront(const std::u16string& path, VARIANT_BOOL readOnly, QApiRecentFile* object) {
    auto& entries = m_state->entries;
    Entry fresh{path, readOnly, object};
    auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; });
    if (same != entries.end()) {
      QApiRecentFile* old = same->object;
      entries.erase(same);
      if (old != nullptr) old->Release();
    }
    trimTo(m_state->maximum - 1);
    entries.push_front(std::move(fresh));
  }

  static HRESULT fileNameOf(const VARIANT& document, std::u16string* path) {
    const VARIANT* value = &document;
    if (value->vt == (VT_VARIANT | VT_BYREF) && value->pvarVal != nullptr) value = value->pvarVal;
    if (value->vt == VT_BSTR) {
      if (value->bstrVal == nullptr) return E_FAIL;
      path->assign(value->bstrVal, SysStringLen(value->bstrVal));
      return S_OK;
    }
    if (value->vt != VT_DISPATCH && value->vt != VT_UNKNOWN) return E_FAIL;
    IUnknown* object = value->vt == VT_DISPATCH ? value->pdispVal : value->punkVal;
    if (object == nullptr) return E_FAIL;
    platform::ComPtr<IDispatch> doc;
    HRESULT hr = object->QueryInterface(IID__Document, doc.putVoid());
    if (FAILED(hr)) return hr;
    VARIANT name;
    VariantInit(&name);
    hr = autoGet(doc.get(), u"FullName", &name);
    if (FAILED(hr)) return hr;
    if (name.vt != VT_BSTR || name.bstrVal == nullptr) {
      VariantClear(&name);
      return E_FAIL;
    }
    path->assign(name.bstrVal, SysStringLen(name.bstrVal));
    VariantClear(&name);
    return S_OK;
  }

  IQVynApp* m_app;
  std::shared_ptr<ListState> m_state;
};

// Closes the key handles' file at the end of a load or save.
struct FileHolder {
  RegistrationFile* file = nullptr;
  ~FileHolder() {
    if (file != nullptr) file->Release();
  }
};

HRESULT QApiRecentFiles::load(const WCHAR* configPath, const WCHAR* key) {
  clear();
  m_state->maximum = 0;
  if (configPath == nullptr || key == nullptr) return E_INVALIDARG;
  FileHolder holder;
  HRESULT hr = _XCreateRegFileEx(configPath, &holder.file, XREGFILE_CREATE);
  if (FAILED(hr)) return hr;
  RegistrationFile* file = holder.file;
  XREGKEY root = file->GetRootKey();
  XREGKEY list = nullptr;
  if (FAILED(file->OpenKey(root, key, &list))) {
    hr = file->CreateKey(root, key, &list);
    if (FAILED(hr)) return hr;
    hr = file->SetValue(list, u"maximum", decimalText(kDefaultMaximum).c_str());
    if (FAILED(hr)) return hr;
    m_state->maximum = kDefaultMaximum;
  } else {
    const OLECHAR* text = file->GetValue(list, u"maximum", nullptr);
    m_state->maximum = text == nullptr ? kDefaultMaximum : clampMaximum(decimal(text));
  }

  // Entries are read from the highest number down, each going first, so
  // entry 1 ends first.
  try {
    for (LONG n = m_state->maximum; n >= 1; --n) {
      XREGKEY entry = nullptr;
      std::u16string name = u"files\\" + decimalText(n);
      if (FAILED(file->OpenKey(list, name.c_str(), &entry))) continue;
      const OLECHAR* path = file->GetValue(entry, u"path", nullptr);
      const OLECHAR* flag = file->GetValue(entry, u"readonly", nullptr);
      if (path == nullptr || flag == nullptr) continue;
      insertFront(path, static_cast<VARIANT_BOOL>(static_cast<SHORT>(decimal(flag))), nullptr);
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  for (Entry& entry : m_state->entries) {
    entry.object = new QApiRecentFile(parent(), m_app, m_state);
    if (entry.object == nullptr) return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT QApiRecentFiles::save(const WCHAR* configPath, const WCHAR* key) {
  if (configPath == nullptr || key == nullptr) return E_INVALIDARG;
  FileHolder holder;
  HRESULT hr = _XCreateRegFileEx(configPath, &holder.file, XREGFILE_CREATE);
  if (FAILED(hr)) return hr;
  RegistrationFile* file = holder.file;
  XREGKEY list = nullptr;
  hr = file->CreateKey(file->GetRootKey(), key, &list);
  if (FAILED(hr)) return hr;
  hr = file->SetValue(list, u"maximum", decimalText(m_state->maximum).c_str());
  if (FAILED(hr)) return hr;
  hr = file->DeleteKey(list, u"files");
  if (FAILED(hr)) return hr;
  XREGKEY files = nullptr;
  hr = file->CreateKey(list, u"files", &files);
  if (FAILED(hr)) return hr;
  LONG number = 1;
  for (const Entry& entry : m_state->entries) {
    XREGKEY item = nullptr;
    hr = file->CreateKey(files, decimalText(number++).c_str(), &item);
    if (FAILED(hr)) return hr;
    hr = file->SetValue(item, u"path", entry.path.c_str());
    if (FAILED(hr)) return hr;
    hr = file->SetValue(item, u"readonly", decimalText(static_cast<SHORT>(entry.readOnly)).c_str());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

platform::TypeDesc recentFilesType() {
  using platform::param;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_RecentFiles;
  type.name = u"RecentFiles";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&RecentFiles::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
      platform::propertyGet<&RecentFiles::get_Count>(u"Count", 2),
      platform::propertyGet<&RecentFiles::get_Maximum>(u"Maximum", 3),
      platform::propertyPut<&RecentFiles::put_Maximum>(u"Maximum", 3, {param(u"prop")}),
      platform::method<&RecentFiles::Item>(u"Item", DISPID_VALUE, {param(u"Index")}),
      platform::method<&RecentFiles::Add>(u"Add", 4,
                                          {param(u"Document"), platform::optional(u"ReadOnly", 0, VT_BOOL)}),
  };
  return type;
}

platform::TypeDesc recentFileType() {
  using platform::param;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_RecentFile;
  type.name = u"RecentFile";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&RecentFile::get_Name>(u"Name", DISPID_VALUE),
      platform::propertyGet<&RecentFile::get_Index>(u"Index", 1),
      platform::propertyGet<&RecentFile::get_ReadOnly>(u"ReadOnly", 2, {}, VT_BOOL),
      platform::propertyPut<&RecentFile::put_ReadOnly>(u"ReadOnly", 2, {param(u"prop", VT_BOOL)}),
      platform::propertyGet<&RecentFile::get_Path>(u"Path", 3),
      platform::method<&RecentFile::Open>(u"Open", 4),
      platform::method<&RecentFile::Delete>(u"Delete", 5),
  };
  return type;
}

const TypeRegistration g_registerRecentFiles(&recentFilesType);
const TypeRegistration g_registerRecentFile(&recentFileType);

QApiRecentFiles* implementationOf(RecentFiles* list) { return dynamic_cast<QApiRecentFiles*>(list); }

}  // namespace
}  // namespace vyn

HRESULT CreateApiRecentFiles(IDispatch* parent, IQVynApp* application, RecentFiles** list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  std::shared_ptr<vyn::ListState> state;
  try {
    state = std::make_shared<vyn::ListState>();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  auto* object = new vyn::QApiRecentFiles(parent, application, std::move(state));
  if (object == nullptr) return E_OUTOFMEMORY;
  *list = object;
  return S_OK;
}

HRESULT LoadRecentFiles(RecentFiles* list, const WCHAR* configPath, const WCHAR* key) {
  vyn::QApiRecentFiles* object = vyn::implementationOf(list);
  return object != nullptr ? object->load(configPath, key) : E_INVALIDARG;
}

HRESULT SaveRecentFiles(RecentFiles* list, const WCHAR* configPath, const WCHAR* key) {
  vyn::QApiRecentFiles* object = vyn::implementationOf(list);
  return object != nullptr ? object->save(configPath, key) : E_INVALIDARG;
}
