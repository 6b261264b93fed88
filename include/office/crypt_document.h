#pragma once

// The crypt document that every document owns: the installed providers
// that can do the suite's document encryption, the one selected, and the
// password on it. It encrypts nothing itself; readers and writers do that
// with the selected provider's settings record.

#include "office/encryption_settings.h"
#include "platform/base/unknown.h"
#include "platform/com/bstr.h"

// {176B55D0-2C31-4720-A52F-F99F8DC233CB}
inline constexpr IID IID_IQCryptProvider = {
    0x176B55D0, 0x2C31, 0x4720, {0xA5, 0x2F, 0xF9, 0x9F, 0x8D, 0xC2, 0x33, 0xCB}};
// {4E08F133-114D-4DDC-ACB7-0544656F854F}
inline constexpr IID IID_IQCryptDocument = {
    0x4E08F133, 0x114D, 0x4DDC, {0xAC, 0xB7, 0x05, 0x44, 0x65, 0x6F, 0x85, 0x4F}};

// One provider's settings. Every operation answers 0 (or null) when the
// provider holds no settings record.
struct IQCryptProvider : IUnknown {
  // A new copy of the name; a null out pointer receives nothing.
  virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCipherName(BSTR* name) = 0;
  virtual DWORD STDMETHODCALLTYPE GetMinKeyLength() = 0;
  virtual DWORD STDMETHODCALLTYPE GetMaxKeyLength() = 0;
  virtual DWORD STDMETHODCALLTYPE GetKeyLength() = 0;
  // 0 and no change outside the smallest and largest length.
  virtual BOOL STDMETHODCALLTYPE SetKeyLength(DWORD bits) = 0;
  virtual BOOL STDMETHODCALLTYPE IsPropertiesEncrypted() = 0;
  virtual BOOL STDMETHODCALLTYPE SetPropertiesEncrypted(BOOL encrypted) = 0;
  // The settings record as a pointer-sized handle, no reference added.
  virtual EncryptionSettingsHandle STDMETHODCALLTYPE GetSettings() = 0;
  // The record's own texts (no copy).
  virtual const WCHAR* STDMETHODCALLTYPE GetNameText() = 0;
  virtual const WCHAR* STDMETHODCALLTYPE GetCipherNameText() = 0;
  // Kept for the shape of the table; does nothing.
  virtual void STDMETHODCALLTYPE Reserved12() = 0;
  virtual DWORD STDMETHODCALLTYPE GetDefaultKeyLength() = 0;

 protected:
  ~IQCryptProvider() = default;
};

// Every operation but IsProtected and GetPassword first builds the provider
// list when it is not built yet.
struct IQCryptDocument : IUnknown {
  virtual DWORD STDMETHODCALLTYPE GetProviderCount() = 0;
  // E_INVALIDARG for a null out pointer or an index not below the count.
  virtual HRESULT STDMETHODCALLTYPE GetProvider(DWORD index, IQCryptProvider** provider) = 0;
  // E_ACCESSDENIED unless a provider has exactly that name. The previously
  // selected provider's password moves to the new one.
  virtual HRESULT STDMETHODCALLTYPE SelectProvider(const WCHAR* name) = 0;
  // E_ACCESSDENIED when none is selected.
  virtual HRESULT STDMETHODCALLTYPE GetSelectedProvider(IQCryptProvider** provider) = 0;
  virtual BOOL STDMETHODCALLTYPE IsProtected() = 0;
  // The selected provider's own password text (no copy), or null; read it
  // at once.
  virtual const WCHAR* STDMETHODCALLTYPE GetPassword() = 0;
  // An empty or null text removes the password; 0 when none is selected.
  virtual BOOL STDMETHODCALLTYPE SetPassword(const WCHAR* password) = 0;
  // A provider sharing the record, replacing the listed one of the same
  // name or appended; selected when select is non-zero. No reference is
  // added to the answer; null for a null record or a record without a name.
  virtual IQCryptProvider* STDMETHODCALLTYPE AdoptSettings(EncryptionSettings* settings, BOOL select) = 0;
  virtual IQCryptProvider* STDMETHODCALLTYPE FindProvider(const WCHAR* name) = 0;

 protected:
  ~IQCryptDocument() = default;
};

QZ_EXPORT HRESULT qmx_CreateCryptDocument(IQCryptDocument** document);
