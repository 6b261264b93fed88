#include <sys/stat.h>

#include <list>
#include <memory>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/com/ref_counted.h"
#include "platform/qzxml/qzxml.h"
#include "platform/qzxml/xml_text.h"
#include "platform/registry/atomic_file.h"

// File form:
//   <registration>
//     <key name="LanguageInfo"><value name="Language">2052</value></key>
//   </registration>
//
// Invariants:
//  1. Keys are never freed while the object lives: a deleted key moves to a
//     graveyard and leaves the set of keys, so every handle handed out points
//     at live memory, and handles are checked against the set of keys.
//  2. Every change is also written to a journal; at the last Release the
//     journal is replayed onto the file as it is on disk at that moment,
//     under the file's lock, and the result replaces the file atomically.

namespace {

std::u16string fold(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

struct Key {
  std::u16string name;
  std::vector<std::unique_ptr<Key>> children;
  // Name and text in file order; a list, so the text handed out by GetValue
  // stays where it is while other values come and go.
  std::list<std::pair<std::u16string, std::u16string>> values;

  Key* child(std::u16string_view wanted) {
    std::u16string folded = fold(wanted);
    for (auto& c : children)
      if (fold(c->name) == folded) return c.get();
    return nullptr;
  }
  std::pair<std::u16string, std::u16string>* value(std::u16string_view wanted) {
    std::u16string folded = fold(wanted);
    for (auto& v : values)
      if (fold(v.first) == folded) return &v;
    return nullptr;
  }
};

std::vector<std::u16string> splitPath(std::u16string_view path) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == u'\\') {
      if (i > start) parts.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

void loadKey(xmlNodePtr element, Key& key) {
  for (xmlNodePtr node = element->children; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    xmlChar* name = xmlGetProp(node, reinterpret_cast<const xmlChar*>("name"));
    std::u16string wide = qzxml::fromXml(name);
    xmlFree(name);
    if (xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>("key"))) {
      Key* child = key.child(wide);
      if (child == nullptr) {
        key.children.push_back(std::make_unique<Key>());
        child = key.children.back().get();
        child->name = wide;
      }
      loadKey(node, *child);
    } else if (xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>("value"))) {
      xmlChar* content = xmlNodeGetContent(node);
      std::u16string text = qzxml::fromXml(content);
      xmlFree(content);
      if (auto* existing = key.value(wide))
        existing->second = text;
      else
        key.values.emplace_back(wide, text);
    }
  }
}

void storeKey(const Key& key, xmlNodePtr element) {
  for (const auto& [name, text] : key.values) {
    std::string utf8 = qzxml::toXml(text.c_str());
    xmlNodePtr value = xmlNewChild(element, nullptr, reinterpret_cast<const xmlChar*>("value"), nullptr);
    xmlNewProp(value, reinterpret_cast<const xmlChar*>("name"), qzxml::xmlText(qzxml::toXml(name.c_str())));
    xmlNodeAddContent(value, qzxml::xmlText(utf8));
  }
  for (const auto& child : key.children) {
    xmlNodePtr node = xmlNewChild(element, nullptr, reinterpret_cast<const xmlChar*>("key"), nullptr);
    xmlNewProp(node, reinterpret_cast<const xmlChar*>("name"), qzxml::xmlText(qzxml::toXml(child->name.c_str())));
    storeKey(*child, node);
  }
}

// Loads path into root: S_OK, or a failure for a file that is not ours.
HRESULT loadFile(const std::string& path, Key& root) {
  xmlDocPtr document = qzxml::readDocument(path);
  if (document == nullptr) return HRESULT_FROM_WIN32(13);  // ERROR_INVALID_DATA
  xmlNodePtr top = xmlDocGetRootElement(document);
  HRESULT hr = S_OK;
  if (top == nullptr || !xmlStrEqual(top->name, reinterpret_cast<const xmlChar*>("registration")))
    hr = HRESULT_FROM_WIN32(13);
  else
    loadKey(top, root);
  xmlFreeDoc(document);
  return hr;
}

struct Change {
  std::vector<std::u16string> path;  // from the root
  bool removes = false;              // deletes the key at path with its tree
  bool hasValue = false;
  std::u16string name;
  std::u16string text;
};

class RegistrationFileImpl final : public RegistrationFile {
 public:
  explicit RegistrationFileImpl(std::string path) : m_path(std::move(path)) { m_keys.insert(&m_root); }

  HRESULT load() {
    HRESULT hr = loadFile(m_path, m_root);
    if (SUCCEEDED(hr)) remember(m_root);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_RegistrationFile) {
      *ppv = static_cast<RegistrationFile*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return m_refs.add(); }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG remaining;
    if (m_refs.release(&remaining)) {
      flush();
      delete this;
    }
    return remaining;
  }

  XREGKEY STDMETHODCALLTYPE GetRootKey() override { return &m_root; }

  HRESULT STDMETHODCALLTYPE OpenKey(XREGKEY parent, LPCOLESTR name, XREGKEY* key) override {
    if (key == nullptr) return E_POINTER;
    *key = nullptr;
    Key* at = checked(parent);
    if (at == nullptr || name == nullptr) return E_INVALIDARG;
    for (const auto& part : splitPath(name)) {
      at = at->child(part);
      if (at == nullptr) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    *key = at;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE CreateKey(XREGKEY parent, LPCOLESTR name, XREGKEY* key) override {
    if (key == nullptr) return E_POINTER;
    *key = nullptr;
    Key* at = checked(parent);
    if (at == nullptr || name == nullptr) return E_INVALIDARG;
    auto parts = splitPath(name);
    if (parts.empty()) return E_INVALIDARG;
    try {
      bool created = false;
      for (const auto& part : parts) {
        Key* next = at->child(part);
        if (next == nullptr) {
          at->children.push_back(std::make_unique<Key>());
          next = at->children.back().get();
          next->name = part;
          m_keys.insert(next);
          created = true;
        }
        at = next;
      }
      if (created) m_journal.push_back({pathOf(at), false, false, {}, {}});
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    *key = at;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE CloseKey(XREGKEY key) override { return checked(key) != nullptr ? S_OK : E_HANDLE; }

  HRESULT STDMETHODCALLTYPE SetValue(XREGKEY key, LPCOLESTR name, LPCOLESTR text) override {
    Key* at = checked(key);
    if (at == nullptr) return E_HANDLE;
    std::u16string valueName = name != nullptr ? name : u"";
    std::u16string valueText = text != nullptr ? text : u"";
    try {
      if (auto* existing = at->value(valueName)) {
        if (existing->second == valueText) return S_OK;  // nothing to write
        existing->second = valueText;
      } else {
        at->values.emplace_back(valueName, valueText);
      }
      m_journal.push_back({pathOf(at), false, true, valueName, valueText});
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

  LPCOLESTR STDMETHODCALLTYPE GetValue(XREGKEY key, LPCOLESTR name, BOOL* exists) override {
    if (exists != nullptr) *exists = FALSE;
    Key* at = checked(key);
    if (at == nullptr) return nullptr;
    auto* value = at->value(name != nullptr ? name : u"");
    if (value == nullptr) return nullptr;
    if (exists != nullptr) *exists = TRUE;
    return value->second.c_str();
  }

  HRESULT STDMETHODCALLTYPE DeleteKey(XREGKEY parent, LPCOLESTR name) override {
    Key* at = checked(parent);
    if (at == nullptr) return E_HANDLE;
    if (name == nullptr) return E_INVALIDARG;
    auto parts = splitPath(name);
    if (parts.empty()) return E_INVALIDARG;
    try {
      for (size_t i = 0; i + 1 < parts.size(); ++i) {
        at = at->child(parts[i]);
        if (at == nullptr) return S_OK;
      }
      Key* doomed = at->child(parts.back());
      if (doomed == nullptr) return S_OK;
      m_journal.push_back({pathOf(doomed), true, false, {}, {}});
      forget(*doomed);
      for (auto it = at->children.begin(); it != at->children.end(); ++it) {
        if (it->get() != doomed) continue;
        m_graveyard.push_back(std::move(*it));  // invariant 1
        at->children.erase(it);
        break;
      }
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

 private:
  ~RegistrationFileImpl() = default;

  void remember(const Key& key) {
    m_keys.insert(&key);
    for (const auto& child : key.children) remember(*child);
  }

  void forget(const Key& key) {
    m_keys.erase(&key);
    for (const auto& child : key.children) forget(*child);
  }

  Key* checked(XREGKEY key) const {
    auto* k = static_cast<Key*>(key);
    return m_keys.count(k) != 0 ? k : nullptr;  // invariant 1
  }

  std::vector<std::u16string> pathOf(const Key* target) const {
    std::vector<std::u16string> path;
    findPath(&m_root, target, path);
    return path;
  }
  static bool findPath(const Key* at, const Key* target, std::vector<std::u16string>& path) {
    if (at == target) return true;
    for (const auto& child : at->children) {
      path.push_back(child->name);
      if (findPath(child.get(), target, path)) return true;
      path.pop_back();
    }
    return false;
  }

  static void removePath(Key& root, const std::vector<std::u16string>& path) {
    if (path.empty()) return;
    Key* at = &root;
    for (size_t i = 0; i + 1 < path.size() && at != nullptr; ++i) at = at->child(path[i]);
    if (at == nullptr) return;
    std::u16string folded = fold(path.back());
    for (auto it = at->children.begin(); it != at->children.end(); ++it) {
      if (fold((*it)->name) != folded) continue;
      at->children.erase(it);
      return;
    }
  }

  // Invariant 2.
  void flush() {
    if (m_journal.empty()) return;
    platform::FileLock lock(m_path, platform::FileLock::Mode::Exclusive);
    Key current;
    struct stat st {};
    if (stat(m_path.c_str(), &st) != 0 || FAILED(loadFile(m_path, current))) current = Key();
    for (const Change& change : m_journal) {
      Key* at = &current;
      if (change.removes) {
        removePath(current, change.path);
        continue;
      }
      for (const auto& part : change.path) {
        Key* next = at->child(part);
        if (next == nullptr) {
          at->children.push_back(std::make_unique<Key>());
          next = at->children.back().get();
          next->name = part;
        }
        at = next;
      }
      if (!change.hasValue) continue;
      if (auto* existing = at->value(change.name))
        existing->second = change.text;
      else
        at->values.emplace_back(change.name, change.text);
    }
    xmlDocPtr document = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    xmlNodePtr top = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("registration"));
    xmlDocSetRootElement(document, top);
    storeKey(current, top);
    platform::writeFileAtomically(m_path, qzxml::serialize(document));
    xmlFreeDoc(document);
  }

  platform::com_detail::RefCount m_refs;
  std::string m_path;
  Key m_root;
  std::unordered_set<const Key*> m_keys;
  std::vector<std::unique_ptr<Key>> m_graveyard;
  std::vector<Change> m_journal;
};

}  // namespace

HRESULT _XCreateRegFileEx(LPCOLESTR path, RegistrationFile** ppFile, DWORD flags) {
  if (ppFile == nullptr) return E_POINTER;
  *ppFile = nullptr;
  if (path == nullptr || path[0] == 0) return E_INVALIDARG;
  std::string file = qzxml::localPath(path);
  struct stat st {};
  bool exists = stat(file.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return E_ACCESSDENIED;
  if (!exists) {
    if (!(flags & XREGFILE_CREATE)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    size_t slash = file.rfind('/');
    std::string folder = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
    struct stat folderStat {};
    if (stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
      return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  }
  qzxml::initializeParser();
  auto* object = new (std::nothrow) RegistrationFileImpl(file);
  if (object == nullptr) return E_OUTOFMEMORY;
  if (exists) {
    HRESULT hr = object->load();
    if (FAILED(hr)) {
      object->Release();
      return hr;
    }
  }
  *ppFile = object;
  return S_OK;
}
