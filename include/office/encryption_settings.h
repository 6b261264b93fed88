#pragma once

// The encryption-settings record of one cryptographic service provider: what
// a binary document reader used to decrypt a file and what a writer will
// encrypt it with. The record is shared between the office module and the
// binary-format library, which compile the helpers below from one source
// (office/encryption_settings.cpp); both allocate it from the foundation
// heap, so either may free what the other made.
//
// Between modules the record travels as a pointer-sized handle
// (EncryptionSettingsHandle; VT_I8 where it goes in a VARIANT).
//
// Secrets: the password and the derived-key state are wiped when they are
// replaced or discarded and when the record is freed.

#include "platform/base/types.h"
#include "platform/crypto/crypto.h"

struct IQCryptDocument;

inline constexpr DWORD ENCRYPTION_PROPERTIES_ENCRYPTED = 4;
inline constexpr DWORD ENCRYPTION_PROPERTIES_CLEAR = 12;
inline constexpr DWORD ENCRYPTION_SALT_BYTES = 16;

// Error codes of the enumeration: a provider whose context cannot be
// acquired, one that does not offer the cipher.
inline constexpr HRESULT ENCRYPTION_E_NOCONTEXT = static_cast<HRESULT>(0xFFF1000Bu);
inline constexpr HRESULT ENCRYPTION_E_NOCIPHER = static_cast<HRESULT>(0xFFF1000Cu);

// The cipher's algorithm information as the provider reports it.
struct EncryptionCipherInfo {
  ALG_ID algorithm;
  DWORD defaultKeyLength;
  DWORD minKeyLength;
  DWORD maxKeyLength;
  WCHAR* shortName;  // owned
};

struct EncryptionSettings {
  WCHAR* providerName;  // owned
  DWORD providerType;
  EncryptionCipherInfo cipher;
  DWORD keyLength;  // bits
  ALG_ID hashAlgorithm;
  ALG_ID cipherAlgorithm;
  BYTE salt[ENCRYPTION_SALT_BYTES];
  DWORD saltLength;
  DWORD flags;      // ENCRYPTION_PROPERTIES_ENCRYPTED or ENCRYPTION_PROPERTIES_CLEAR
  WCHAR* password;  // owned, null for none; wiped when replaced or freed
  LONG refCount;
  BOOL notCounted;  // a record owned elsewhere: never shared or freed here
  // Derived-key state; discarded on every change of key length or password.
  HCRYPTPROV context;
  HCRYPTHASH baseHash;
  HCRYPTKEY key;
};

using EncryptionSettingsHandle = ULONG_PTR;

inline EncryptionSettingsHandle EncryptionSettingsToHandle(EncryptionSettings* settings) {
  return reinterpret_cast<EncryptionSettingsHandle>(settings);
}
inline EncryptionSettings* EncryptionSettingsFromHandle(EncryptionSettingsHandle handle) {
  return reinterpret_cast<EncryptionSettings*>(handle);
}

// A new record (count 1) for the provider, with SHA-1 hashing, the cipher
// at its default key length, salt from the provider's random source, the
// document properties left in clear and no password. The context is used
// for the salt only. Null when memory runs out or the salt cannot be made.
EncryptionSettings* CreateEncryptionSettings(const WCHAR* providerName, DWORD providerType,
                                             const EncryptionCipherInfo& cipher, HCRYPTPROV context);
// Makes a record for each installed provider that can be opened and offers
// the cipher, in the platform's order, and hands each to the document's
// AdoptSettings without selection.
void EnumEncryptionProviders(IQCryptDocument* document);

// 1 and one more reference in *shared; 0 and nothing for a null record, one
// not counted or one whose count is 0.
BOOL ShareEncryptionSettings(EncryptionSettings* settings, EncryptionSettings** shared);
// Drops one reference and frees the record at 0 (wiping its secrets); 0 for
// a record not counted or null.
BOOL ReleaseEncryptionSettings(EncryptionSettings* settings);

const WCHAR* GetSettingsProviderName(const EncryptionSettings* settings);
const WCHAR* GetSettingsCipherName(const EncryptionSettings* settings);
DWORD GetSettingsDefaultKeyLength(const EncryptionSettings* settings);
DWORD GetSettingsMinKeyLength(const EncryptionSettings* settings);
DWORD GetSettingsMaxKeyLength(const EncryptionSettings* settings);
DWORD GetSettingsKeyLength(const EncryptionSettings* settings);
// 0 when null or outside the cipher's smallest and largest length.
BOOL SetSettingsKeyLength(EncryptionSettings* settings, DWORD bits);
const WCHAR* GetSettingsPassword(const EncryptionSettings* settings);
// Wipes the old password; stores a copy of a non-empty text. 1, or 0 for a
// null record (or when the copy cannot be made).
BOOL SetSettingsPassword(EncryptionSettings* settings, const WCHAR* password);
BOOL GetSettingsPropertiesEncrypted(const EncryptionSettings* settings);
BOOL SetSettingsPropertiesEncrypted(EncryptionSettings* settings, BOOL encrypted);
// Destroys the key, the hash and the context.
void DiscardEncryptionKeyState(EncryptionSettings* settings);
