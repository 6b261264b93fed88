// Encryption-settings records and the enumeration of the installed
// providers. This one source is compiled into every module that reads or
// writes encrypted documents, so the record's layout and its heap are the
// same on both sides.
//
// Invariants:
//  1. A counted record is freed by the ReleaseEncryptionSettings that drops
//     its count to 0, and only then.
//  2. Whenever the password or the key length changes, the derived-key state
//     (context, hash, key) has been discarded first.
//  3. Every password buffer is wiped before it goes back to the heap.

#include <string.h>

#include <string>

#include "foundation/allocator.h"
#include "office/crypt_document.h"
#include "office/encryption_settings.h"

namespace {

std::size_t textLength(const WCHAR* text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

// A copy of text on the foundation heap; null for null text or no memory.
WCHAR* copyText(const WCHAR* text) {
  if (text == nullptr) return nullptr;
  const std::size_t bytes = (textLength(text) + 1) * sizeof(WCHAR);
  if (bytes > 0xFFFFFFFFu) return nullptr;
  auto* copy = static_cast<WCHAR*>(_XFastAllocate(static_cast<UINT>(bytes)));
  if (copy != nullptr) memcpy(copy, text, bytes);
  return copy;
}

void freeText(WCHAR* text) {
  if (text != nullptr) _XFastDeallocate(text, 0);
}

void wipeAndFreeText(WCHAR* text) {
  if (text == nullptr) return;
  explicit_bzero(text, textLength(text) * sizeof(WCHAR));
  _XFastDeallocate(text, 0);
}

// Opens the provider's default key container, creating it when missing.
HCRYPTPROV acquireDefaultContainer(const WCHAR* name, DWORD type) {
  HCRYPTPROV context = 0;
  if (CryptAcquireContextW(&context, nullptr, name, type, 0)) return context;
  if (CryptAcquireContextW(&context, nullptr, name, type, CRYPT_NEWKEYSET)) return context;
  return 0;
}

// The provider's information on the stream cipher; false when it has none.
bool findCipher(HCRYPTPROV context, EncryptionCipherInfo* cipher, std::u16string* shortName) {
  PROV_ENUMALGS_EX algorithm{};
  DWORD flags = CRYPT_FIRST;
  for (;;) {
    DWORD size = sizeof(algorithm);
    if (!CryptGetProvParam(context, PP_ENUMALGS_EX, reinterpret_cast<BYTE*>(&algorithm), &size, flags)) return false;
    flags = CRYPT_NEXT;
    if (algorithm.aiAlgid != CALG_RC4) continue;
    cipher->algorithm = algorithm.aiAlgid;
    cipher->defaultKeyLength = algorithm.dwDefaultLen;
    cipher->minKeyLength = algorithm.dwMinLen;
    cipher->maxKeyLength = algorithm.dwMaxLen;
    shortName->clear();
    for (std::size_t i = 0; i < sizeof(algorithm.szName) && algorithm.szName[i] != 0; ++i)
      shortName->push_back(static_cast<unsigned char>(algorithm.szName[i]));
    return true;
  }
}

void freeRecord(EncryptionSettings* settings) {
  DiscardEncryptionKeyState(settings);
  explicit_bzero(settings->salt, sizeof(settings->salt));
  wipeAndFreeText(settings->password);
  freeText(settings->providerName);
  freeText(settings->cipher.shortName);
  explicit_bzero(settings, sizeof(*settings));
  _XFastDeallocate(settings, 0);
}

}  // namespace

EncryptionSettings* CreateEncryptionSettings(const WCHAR* providerName, DWORD providerType,
                                             const EncryptionCipherInfo& cipher, HCRYPTPROV context) {
  auto* settings = static_cast<EncryptionSettings*>(_XFastAllocate(sizeof(EncryptionSettings)));
  if (settings == nullptr) return nullptr;
  memset(settings, 0, sizeof(*settings));
  settings->refCount = 1;
  settings->providerType = providerType;
  settings->cipher = cipher;
  settings->cipher.shortName = copyText(cipher.shortName);
  settings->providerName = copyText(providerName);
  settings->keyLength = cipher.defaultKeyLength;
  settings->hashAlgorithm = CALG_SHA1;
  settings->cipherAlgorithm = CALG_RC4;
  settings->saltLength = ENCRYPTION_SALT_BYTES;
  settings->flags = ENCRYPTION_PROPERTIES_CLEAR;
  if ((providerName != nullptr && settings->providerName == nullptr) ||
      (cipher.shortName != nullptr && settings->cipher.shortName == nullptr) ||
      !CryptGenRandom(context, ENCRYPTION_SALT_BYTES, settings->salt)) {
    freeRecord(settings);
    return nullptr;
  }
  return settings;
}

void EnumEncryptionProviders(IQCryptDocument* document) {
  if (document == nullptr) return;
  for (DWORD index = 0;; ++index) {
    DWORD type = 0;
    DWORD bytes = 0;
    if (!CryptEnumProvidersW(index, nullptr, 0, &type, nullptr, &bytes)) break;
    std::u16string name(bytes / sizeof(WCHAR), u'\0');
    if (!CryptEnumProvidersW(index, nullptr, 0, &type, name.data(), &bytes)) break;
    name.resize(textLength(name.c_str()));

    const HCRYPTPROV context = acquireDefaultContainer(name.c_str(), type);
    if (context == 0) continue;  // ENCRYPTION_E_NOCONTEXT: left out
    EncryptionCipherInfo cipher{};
    std::u16string shortName;
    EncryptionSettings* settings = nullptr;
    if (findCipher(context, &cipher, &shortName)) {  // else ENCRYPTION_E_NOCIPHER: left out
      cipher.shortName = shortName.data();
      settings = CreateEncryptionSettings(name.c_str(), type, cipher, context);
    }
    CryptReleaseContext(context, 0);
    if (settings == nullptr) continue;
    document->AdoptSettings(settings, FALSE);
    ReleaseEncryptionSettings(settings);
  }
}

BOOL ShareEncryptionSettings(EncryptionSettings* settings, EncryptionSettings** shared) {
  if (settings == nullptr || settings->notCounted || settings->refCount <= 0) return FALSE;
  __atomic_add_fetch(&settings->refCount, 1, __ATOMIC_ACQ_REL);
  if (shared != nullptr) *shared = settings;
  return TRUE;
}

BOOL ReleaseEncryptionSettings(EncryptionSettings* settings) {
  if (settings == nullptr || settings->notCounted) return FALSE;
  if (__atomic_sub_fetch(&settings->refCount, 1, __ATOMIC_ACQ_REL) == 0) freeRecord(settings);
  return TRUE;
}

const WCHAR* GetSettingsProviderName(const EncryptionSettings* settings) {
  return settings != nullptr ? settings->providerName : nullptr;
}
const WCHAR* GetSettingsCipherName(const EncryptionSettings* settings) {
  return settings != nullptr ? settings->cipher.shortName : nullptr;
}
DWORD GetSettingsDefaultKeyLength(const EncryptionSettings* settings) {
  return settings != nullptr ? settings->cipher.defaultKeyLength : 0;
}
DWORD GetSettingsMinKeyLength(const EncryptionSettings* settings) {
  return settings != nullptr ? settings->cipher.minKeyLength : 0;
}
DWORD GetSettingsMaxKeyLength(const EncryptionSettings* settings) {
  return settings != nullptr ? settings->cipher.maxKeyLength : 0;
}
DWORD GetSettingsKeyLength(const EncryptionSettings* settings) {
  return settings != nullptr ? settings->keyLength : 0;
}

BOOL SetSettingsKeyLength(EncryptionSettings* settings, DWORD bits) {
  if (settings == nullptr || bits < settings->cipher.minKeyLength || bits > settings->cipher.maxKeyLength)
    return FALSE;
  DiscardEncryptionKeyState(settings);
  settings->keyLength = bits;
  return TRUE;
}

const WCHAR* GetSettingsPassword(const EncryptionSettings* settings) {
  return settings != nullptr ? settings->password : nullptr;
}

BOOL SetSettingsPassword(EncryptionSettings* settings, const WCHAR* password) {
  if (settings == nullptr) return FALSE;
  DiscardEncryptionKeyState(settings);
  WCHAR* copy = nullptr;
  if (password != nullptr && password[0] != 0) {
    copy = copyText(password);
    if (copy == nullptr) return FALSE;
  }
  wipeAndFreeText(settings->password);
  settings->password = copy;
  return TRUE;
}

BOOL GetSettingsPropertiesEncrypted(const EncryptionSettings* settings) {
  return settings != nullptr && settings->flags == ENCRYPTION_PROPERTIES_ENCRYPTED;
}

BOOL SetSettingsPropertiesEncrypted(EncryptionSettings* settings, BOOL encrypted) {
  if (settings == nullptr) return FALSE;
  settings->flags = encrypted ? ENCRYPTION_PROPERTIES_ENCRYPTED : ENCRYPTION_PROPERTIES_CLEAR;
  return TRUE;
}

void DiscardEncryptionKeyState(EncryptionSettings* settings) {
  if (settings == nullptr) return;
  if (settings->key != 0) CryptDestroyKey(settings->key);
  if (settings->baseHash != 0) CryptDestroyHash(settings->baseHash);
  if (settings->context != 0) CryptReleaseContext(settings->context, 0);
  settings->key = 0;
  settings->baseHash = 0;
  settings->context = 0;
}
