#include "platform/com/registrar.h"

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/base/loader.h"
#include "platform/com/class_registry.h"
#include "platform/com/ref_counted.h"

// The registrar reaches the registry through the registry area's exports,
// bound when first needed: the registry area itself builds on this one.
namespace {

using HKEYRoot = HKEY;
constexpr DWORD kErrorResourceDataNotFound = 1812;
constexpr DWORD kRegSz = 1;
constexpr DWORD kKeyAllAccess = 0xF003F;

using RegCreateKeyExWFn = LONG (*)(HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, DWORD, void*, HKEY*, LPDWORD);
using RegOpenKeyExWFn = LONG (*)(HKEY, LPCWSTR, DWORD, DWORD, HKEY*);
using RegCloseKeyFn = LONG (*)(HKEY);
using RegSetValueExWFn = LONG (*)(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD);
using RegDeleteValueWFn = LONG (*)(HKEY, LPCWSTR);
using RegDeleteKeyWFn = LONG (*)(HKEY, LPCWSTR);
using RegDeleteTreeWFn = LONG (*)(HKEY, LPCWSTR);

struct RegistryCalls {
  RegCreateKeyExWFn create = nullptr;
  RegOpenKeyExWFn open = nullptr;
  RegCloseKeyFn close = nullptr;
  RegSetValueExWFn setValue = nullptr;
  RegDeleteValueWFn deleteValue = nullptr;
  RegDeleteKeyWFn deleteKey = nullptr;
  RegDeleteTreeWFn deleteTree = nullptr;
  bool ready() const { return create && open && close && setValue && deleteValue && deleteKey && deleteTree; }
};

const RegistryCalls& registryCalls() {
  static const RegistryCalls calls = [] {
    RegistryCalls c;
    HMODULE module = LoadLibraryA("platform_registry");  // kept for the process
    if (module == nullptr) return c;
    c.create = reinterpret_cast<RegCreateKeyExWFn>(GetProcAddress(module, "RegCreateKeyExW"));
    c.open = reinterpret_cast<RegOpenKeyExWFn>(GetProcAddress(module, "RegOpenKeyExW"));
    c.close = reinterpret_cast<RegCloseKeyFn>(GetProcAddress(module, "RegCloseKey"));
    c.setValue = reinterpret_cast<RegSetValueExWFn>(GetProcAddress(module, "RegSetValueExW"));
    c.deleteValue = reinterpret_cast<RegDeleteValueWFn>(GetProcAddress(module, "RegDeleteValueW"));
    c.deleteKey = reinterpret_cast<RegDeleteKeyWFn>(GetProcAddress(module, "RegDeleteKeyW"));
    c.deleteTree = reinterpret_cast<RegDeleteTreeWFn>(GetProcAddress(module, "RegDeleteTreeW"));
    return c;
  }();
  return calls;
}

// ---- Parsing -------------------------------------------------------------------

enum class KeyFlag { None, NoRemove, ForceRemove, Delete };

struct ScriptValue {
  std::u16string name;  // empty: the default value
  std::u16string text;
};

struct ScriptKey {
  KeyFlag flag = KeyFlag::None;
  std::u16string name;
  bool hasDefault = false;
  std::u16string defaultText;
  std::vector<ScriptValue> values;
  std::vector<ScriptKey> children;
};

struct ScriptRoot {
  HKEY root;
  std::vector<ScriptKey> keys;
};

bool equalsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}

class Parser {
 public:
  explicit Parser(std::u16string_view text) : m_text(text) {}

  bool parse(std::vector<ScriptRoot>* roots) {
    for (;;) {
      Token t = next();
      if (t.kind == Token::End) return true;
      if (t.kind != Token::Word) return false;
      HKEY root = rootOf(t.text);
      if (root == nullptr) return false;
      ScriptRoot entry{root, {}};
      if (next().kind != Token::Open) return false;
      if (!parseKeys(&entry.keys, nullptr)) return false;
      roots->push_back(std::move(entry));
    }
  }

 private:
  struct Token {
    enum Kind { End, Word, Quoted, Open, Close, Equals, Bad } kind;
    std::u16string text;
  };

  static HKEY rootOf(std::u16string_view name) {
    auto key = [](ULONG_PTR v) { return reinterpret_cast<HKEY>(v); };
    if (equalsNoCase(name, u"HKCR") || equalsNoCase(name, u"HKEY_CLASSES_ROOT")) return key(0x80000000u);
    if (equalsNoCase(name, u"HKCU") || equalsNoCase(name, u"HKEY_CURRENT_USER")) return key(0x80000001u);
    if (equalsNoCase(name, u"HKLM") || equalsNoCase(name, u"HKEY_LOCAL_MACHINE")) return key(0x80000002u);
    if (equalsNoCase(name, u"HKU") || equalsNoCase(name, u"HKEY_USERS")) return key(0x80000003u);
    return nullptr;
  }

  Token peek() {
    size_t saved = m_pos;
    Token t = next();
    m_pos = saved;
    return t;
  }

  Token next() {
    while (m_pos < m_text.size() && isSpace(m_text[m_pos])) ++m_pos;
    if (m_pos >= m_text.size()) return {Token::End, {}};
    char16_t c = m_text[m_pos];
    if (c == u'{' && m_pos + 1 < m_text.size() && isHex(m_text[m_pos + 1])) {
      // A class id written as a bare key name: "{...}" up to its brace.
      size_t end = m_text.find(u'}', m_pos);
      if (end == std::u16string_view::npos) return {Token::Bad, {}};
      std::u16string word(m_text.substr(m_pos, end - m_pos + 1));
      m_pos = end + 1;
      return {Token::Word, std::move(word)};
    }
    if (c == u'{') return ++m_pos, Token{Token::Open, {}};
    if (c == u'}') return ++m_pos, Token{Token::Close, {}};
    if (c == u'=') return ++m_pos, Token{Token::Equals, {}};
    if (c == u'\'') {
      std::u16string text;
      ++m_pos;
      for (;;) {
        if (m_pos >= m_text.size()) return {Token::Bad, {}};
        char16_t d = m_text[m_pos++];
        if (d == u'\'') {
          if (m_pos < m_text.size() && m_text[m_pos] == u'\'') {
            text.push_back(u'\'');
            ++m_pos;
            continue;
          }
          return {Token::Quoted, std::move(text)};
        }
        text.push_back(d);
      }
    }
    size_t start = m_pos;
    while (m_pos < m_text.size() && !isSpace(m_text[m_pos]) && m_text[m_pos] != u'{' && m_text[m_pos] != u'}' &&
           m_text[m_pos] != u'=' && m_text[m_pos] != u'\'')
      ++m_pos;
    return {Token::Word, std::u16string(m_text.substr(start, m_pos - start))};
  }

  static bool isHex(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  }
  static bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

  // Reads "= s 'text'" after a name; false on anything else.
  bool parseValue(std::u16string* text) {
    if (next().kind != Token::Equals) return false;
    Token type = next();
    if (type.kind != Token::Word || !(equalsNoCase(type.text, u"s"))) return false;
    Token value = next();
    if (value.kind != Token::Quoted && value.kind != Token::Word) return false;
    *text = std::move(value.text);
    return true;
  }

  bool parseKeys(std::vector<ScriptKey>* keys, ScriptKey* owner) {
    for (;;) {
      Token t = next();
      if (t.kind == Token::Close) return true;
      if (t.kind != Token::Word && t.kind != Token::Quoted) return false;
      if (t.kind == Token::Word && equalsNoCase(t.text, u"val")) {
        if (owner == nullptr) return false;
        Token name = next();
        if (name.kind != Token::Word && name.kind != Token::Quoted) return false;
        ScriptValue value{std::move(name.text), {}};
        if (!parseValue(&value.text)) return false;
        owner->values.push_back(std::move(value));
        continue;
      }
      ScriptKey key;
      if (t.kind == Token::Word) {
        if (equalsNoCase(t.text, u"NoRemove")) key.flag = KeyFlag::NoRemove;
        if (equalsNoCase(t.text, u"ForceRemove")) key.flag = KeyFlag::ForceRemove;
        if (equalsNoCase(t.text, u"Delete")) key.flag = KeyFlag::Delete;
      }
      if (key.flag != KeyFlag::None) {
        t = next();
        if (t.kind != Token::Word && t.kind != Token::Quoted) return false;
      }
      key.name = std::move(t.text);
      if (peek().kind == Token::Equals) {
        if (!parseValue(&key.defaultText)) return false;
        key.hasDefault = true;
      }
      if (peek().kind == Token::Open) {
        next();
        if (!parseKeys(&key.children, &key)) return false;
      }
      keys->push_back(std::move(key));
    }
  }

  std::u16string_view m_text;
  size_t m_pos = 0;
};

// ---- Applying ------------------------------------------------------------------

HRESULT fromStatus(LONG status) { return status == 0 ? S_OK : HRESULT_FROM_WIN32(static_cast<DWORD>(status)); }

HRESULT setString(const RegistryCalls& reg, HKEY key, const std::u16string& name, const std::u16string& text) {
  return fromStatus(reg.setValue(key, name.empty() ? nullptr : name.c_str(), 0, kRegSz,
                                 reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))));
}

HRESULT registerKeys(const RegistryCalls& reg, HKEY parent, const std::vector<ScriptKey>& keys) {
  for (const ScriptKey& k : keys) {
    if (k.flag == KeyFlag::ForceRemove || k.flag == KeyFlag::Delete) reg.deleteTree(parent, k.name.c_str());
    if (k.flag == KeyFlag::Delete) continue;
    HKEY key = nullptr;
    HRESULT hr = fromStatus(reg.create(parent, k.name.c_str(), 0, nullptr, 0, kKeyAllAccess, nullptr, &key, nullptr));
    if (FAILED(hr)) return hr;
    if (k.hasDefault) hr = setString(reg, key, u"", k.defaultText);
    for (size_t i = 0; SUCCEEDED(hr) && i < k.values.size(); ++i)
      hr = setString(reg, key, k.values[i].name, k.values[i].text);
    if (SUCCEEDED(hr)) hr = registerKeys(reg, key, k.children);
    reg.close(key);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

void unregisterKeys(const RegistryCalls& reg, HKEY parent, const std::vector<ScriptKey>& keys) {
  for (const ScriptKey& k : keys) {
    if (k.flag == KeyFlag::ForceRemove) {
      reg.deleteTree(parent, k.name.c_str());
      continue;
    }
    HKEY key = nullptr;
    if (reg.open(parent, k.name.c_str(), 0, kKeyAllAccess, &key) != 0) continue;
    unregisterKeys(reg, key, k.children);
    for (const ScriptValue& v : k.values) reg.deleteValue(key, v.name.c_str());
    reg.close(key);
    // A key that still has subkeys of its own is left; the registry refuses.
    if (k.flag != KeyFlag::NoRemove) reg.deleteKey(parent, k.name.c_str());
  }
}

class Registrar final : public IRegistrar {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IRegistrar) {
      *ppv = static_cast<IRegistrar*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE AddReplacement(LPCOLESTR key, LPCOLESTR item) override {
    if (key == nullptr || item == nullptr) return E_INVALIDARG;
    for (auto& r : m_replacements) {
      if (equalsNoCase(r.first, key)) {
        r.second = item;
        return S_OK;
      }
    }
    m_replacements.emplace_back(key, item);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ClearReplacements() override {
    m_replacements.clear();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ResourceRegisterSz(LPCOLESTR file, LPCOLESTR id, LPCOLESTR type) override {
    return fromResource(file, id, type, true);
  }
  HRESULT STDMETHODCALLTYPE ResourceUnregisterSz(LPCOLESTR file, LPCOLESTR id, LPCOLESTR type) override {
    return fromResource(file, id, type, false);
  }
  HRESULT STDMETHODCALLTYPE FileRegister(LPCOLESTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FileUnregister(LPCOLESTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StringRegister(LPCOLESTR data) override { return run(data, true); }
  HRESULT STDMETHODCALLTYPE StringUnregister(LPCOLESTR data) override { return run(data, false); }
  HRESULT STDMETHODCALLTYPE ResourceRegister(LPCOLESTR file, UINT id, LPCOLESTR type) override {
    return fromResource(file, id, type, true);
  }
  HRESULT STDMETHODCALLTYPE ResourceUnregister(LPCOLESTR file, UINT id, LPCOLESTR type) override {
    return fromResource(file, id, type, false);
  }

 private:
  ~Registrar() = default;

  HRESULT fromResource(LPCOLESTR file, LPCOLESTR id, LPCOLESTR type, bool reg) {
    if (id == nullptr) return E_INVALIDARG;
    UINT number = 0;
    for (const OLECHAR* p = id; *p != 0; ++p) {
      if (*p < u'0' || *p > u'9') return HRESULT_FROM_WIN32(kErrorResourceDataNotFound);
      number = number * 10 + static_cast<UINT>(*p - u'0');
    }
    return fromResource(file, number, type, reg);
  }

  HRESULT fromResource(LPCOLESTR file, UINT id, LPCOLESTR type, bool reg) {
    if (file == nullptr || type == nullptr) return E_INVALIDARG;
    HMODULE module = LoadLibraryW(file);
    if (module == nullptr) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    HRESULT hr = HRESULT_FROM_WIN32(kErrorResourceDataNotFound);
    auto find = reinterpret_cast<QzFindResourceFunction>(GetProcAddress(module, "QzFindResource"));
    DWORD size = 0;
    const void* data = find != nullptr ? find(type, id, &size) : nullptr;
    if (data != nullptr) {
      std::u16string text = platform::fromUtf8(std::string_view(static_cast<const char*>(data), size));
      hr = run(text.c_str(), reg);
    }
    FreeLibrary(module);
    return hr;
  }

  std::u16string replace(std::u16string_view text) const {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u'%') {
        out.push_back(text[i]);
        continue;
      }
      size_t end = text.find(u'%', i + 1);
      if (end == std::u16string_view::npos) {
        out.append(text.substr(i));
        break;
      }
      std::u16string_view name = text.substr(i + 1, end - i - 1);
      if (name.empty()) {
        out.push_back(u'%');
      } else {
        bool found = false;
        for (const auto& r : m_replacements) {
          if (equalsNoCase(r.first, name)) {
            out.append(r.second);
            found = true;
            break;
          }
        }
        if (!found) out.append(text.substr(i, end - i + 1));
      }
      i = end;
    }
    return out;
  }

  HRESULT run(LPCOLESTR data, bool reg) {
    if (data == nullptr) return E_INVALIDARG;
    std::u16string text = replace(data);
    std::vector<ScriptRoot> roots;
    if (!Parser(text).parse(&roots)) return E_INVALIDARG;
    const RegistryCalls& calls = registryCalls();
    if (!calls.ready()) return CO_E_DLLNOTFOUND;
    for (const ScriptRoot& root : roots) {
      if (reg) {
        HRESULT hr = registerKeys(calls, root.root, root.keys);
        if (FAILED(hr)) return hr;
      } else {
        unregisterKeys(calls, root.root, root.keys);
      }
    }
    return S_OK;
  }

  std::vector<std::pair<std::u16string, std::u16string>> m_replacements;
};

HRESULT createRegistrar(IUnknown* outer, REFIID iid, void** out) {
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* registrar = new (std::nothrow) Registrar();
  if (registrar == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = registrar->QueryInterface(iid, out);
  registrar->Release();
  return hr;
}

// The registrar is a class of the process, registered when this area loads.
const bool g_registered = [] {
  platform::ComPtr<IClassFactory> factory;
  if (FAILED(platform::createClassFactory(createRegistrar, factory.put()))) return false;
  DWORD cookie = 0;
  return SUCCEEDED(
      CoRegisterClassObject(CLSID_Registrar, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
}();

}  // namespace
