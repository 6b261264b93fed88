// The crypt document and its provider objects.
//
// Invariants:
//  1. The list holds one reference on each provider, and at most one
//     provider per name (names compare exactly).
//  2. The selected provider is one of the list or null; it holds no
//     reference of its own.
//  3. The list is built at most once: the loaded flag is set before the
//     enumeration, whose adoptions would otherwise start a second build.

#include <atomic>
#include <vector>

#include "office/crypt_document.h"
#include "office/module_memory.h"
#include "office/module_state.h"

namespace qmx {
namespace {

constexpr WCHAR kDefaultProvider[] = u"Microsoft Base Cryptographic Provider v1.0";

bool sameText(const WCHAR* a, const WCHAR* b) {
  if (a == nullptr || b == nullptr) return a == b;
  while (*a != 0 && *a == *b) ++a, ++b;
  return *a == *b;
}

HRESULT copyOut(const WCHAR* text, BSTR* out) {
  if (out == nullptr) return S_OK;
  *out = text != nullptr ? SysAllocString(text) : nullptr;
  return text != nullptr && *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

class CryptProvider final : public IQCryptProvider {
 public:
  CryptProvider() { objectCreated(); }
  ~CryptProvider() {
    ReleaseEncryptionSettings(m_settings);
    objectDestroyed();
  }

  // Takes a share of the record; a record that cannot be shared leaves the
  // provider without settings.
  void share(EncryptionSettings* settings) {
    EncryptionSettings* shared = nullptr;
    if (ShareEncryptionSettings(settings, &shared)) m_settings = shared;
  }
  EncryptionSettings* settings() const { return m_settings; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQCryptProvider) {
      *ppv = static_cast<IQCryptProvider*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) destroyObject(this);
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override {
    return copyOut(GetSettingsProviderName(m_settings), name);
  }
  HRESULT STDMETHODCALLTYPE GetCipherName(BSTR* name) override {
    return copyOut(GetSettingsCipherName(m_settings), name);
  }
  DWORD STDMETHODCALLTYPE GetMinKeyLength() override { return GetSettingsMinKeyLength(m_settings); }
  DWORD STDMETHODCALLTYPE GetMaxKeyLength() override { return GetSettingsMaxKeyLength(m_settings); }
  DWORD STDMETHODCALLTYPE GetKeyLength() override { return GetSettingsKeyLength(m_settings); }
  BOOL STDMETHODCALLTYPE SetKeyLength(DWORD bits) override { return SetSettingsKeyLength(m_settings, bits); }
  BOOL STDMETHODCALLTYPE IsPropertiesEncrypted() override { return GetSettingsPropertiesEncrypted(m_settings); }
  BOOL STDMETHODCALLTYPE SetPropertiesEncrypted(BOOL encrypted) override {
    return SetSettingsPropertiesEncrypted(m_settings, encrypted);
  }
  EncryptionSettingsHandle STDMETHODCALLTYPE GetSettings() override { return EncryptionSettingsToHandle(m_settings); }
  const WCHAR* STDMETHODCALLTYPE GetNameText() override { return GetSettingsProviderName(m_settings); }
  const WCHAR* STDMETHODCALLTYPE GetCipherNameText() override { return GetSettingsCipherName(m_settings); }
  void STDMETHODCALLTYPE Reserved12() override {}
  DWORD STDMETHODCALLTYPE GetDefaultKeyLength() override { return GetSettingsDefaultKeyLength(m_settings); }

 private:
  std::atomic<ULONG> m_refs{1};
  EncryptionSettings* m_settings = nullptr;
};

class CryptDocument final : public IQCryptDocument {
 public:
  CryptDocument() { objectCreated(); }
  ~CryptDocument() {
    for (CryptProvider* provider : m_providers) provider->Release();
    objectDestroyed();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQCryptDocument) {
      *ppv = static_cast<IQCryptDocument*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) destroyObject(this);
    return left;
  }

  DWORD STDMETHODCALLTYPE GetProviderCount() override {
    ensureLoaded();
    return static_cast<DWORD>(m_providers.size());
  }
  HRESULT STDMETHODCALLTYPE GetProvider(DWORD index, IQCryptProvider** provider) override {
    ensureLoaded();
    if (provider == nullptr || index >= m_providers.size()) return E_INVALIDARG;
    *provider = m_providers[index];
    (*provider)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SelectProvider(const WCHAR* name) override {
    ensureLoaded();
    CryptProvider* chosen = find(name);
    if (chosen == nullptr) return E_ACCESSDENIED;
    if (chosen != m_selected) {
      // The password moves along with the selection.
      const WCHAR* password = m_selected != nullptr ? GetSettingsPassword(m_selected->settings()) : nullptr;
      SetSettingsPassword(chosen->settings(), password);
      m_selected = chosen;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSelectedProvider(IQCryptProvider** provider) override {
    ensureLoaded();
    if (provider == nullptr) return E_INVALIDARG;
    if (m_selected == nullptr) return E_ACCESSDENIED;
    *provider = m_selected;
    m_selected->AddRef();
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE IsProtected() override {
    const WCHAR* password = GetPassword();
    return password != nullptr && password[0] != 0;
  }
  const WCHAR* STDMETHODCALLTYPE GetPassword() override {
    if (!m_loaded || m_selected == nullptr) return nullptr;
    return GetSettingsPassword(m_selected->settings());
  }
  BOOL STDMETHODCALLTYPE SetPassword(const WCHAR* password) override {
    ensureLoaded();
    if (m_selected == nullptr) return FALSE;
    return SetSettingsPassword(m_selected->settings(), password);
  }
  IQCryptProvider* STDMETHODCALLTYPE AdoptSettings(EncryptionSettings* settings, BOOL select) override {
    if (settings == nullptr) return nullptr;
    ensureLoaded();
    auto* adopted = makeObject<CryptProvider>();
    if (adopted == nullptr) return nullptr;
    adopted->share(settings);
    const WCHAR* name = adopted->GetNameText();
    if (name == nullptr) {
      adopted->Release();
      return nullptr;
    }
    if (CryptProvider* old = find(name)) {
      for (CryptProvider*& slot : m_providers)
        if (slot == old) slot = adopted;
      if (m_selected == old) m_selected = adopted;
      old->Release();
    } else {
      try {
        m_providers.push_back(adopted);
      } catch (...) {
        adopted->Release();
        return nullptr;
      }
    }
    if (select) m_selected = adopted;
    return adopted;
  }
  IQCryptProvider* STDMETHODCALLTYPE FindProvider(const WCHAR* name) override {
    ensureLoaded();
    return find(name);
  }

 private:
  void ensureLoaded() {
    if (m_loaded) return;
    m_loaded = true;
    EnumEncryptionProviders(this);
    m_selected = find(kDefaultProvider);
  }

  CryptProvider* find(const WCHAR* name) const {
    if (name == nullptr) return nullptr;
    for (CryptProvider* provider : m_providers)
      if (sameText(provider->GetNameText(), name)) return provider;
    return nullptr;
  }

  std::atomic<ULONG> m_refs{1};
  std::vector<CryptProvider*> m_providers;
  CryptProvider* m_selected = nullptr;
  bool m_loaded = false;
};

}  // namespace
}  // namespace qmx

HRESULT qmx_CreateCryptDocument(IQCryptDocument** document) {
  if (document == nullptr) return E_INVALIDARG;
  auto* created = qmx::makeObject<qmx::CryptDocument>();
  if (created == nullptr) return E_OUTOFMEMORY;
  *document = created;
  return S_OK;
}
