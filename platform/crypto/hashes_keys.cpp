// Hashes (MD5, SHA-1) and RC4 keys derived from them.

#include <string.h>

#include <cstring>

#include "platform/base/error.h"
#include "platform/crypto/crypto_objects.h"

using namespace platform::crypto;

namespace {

constexpr size_t kRc4KeyBytes = 16;

BOOL answer(const void* data, DWORD size, BYTE* out, DWORD* outSize) {
  if (out == nullptr) {
    *outSize = size;
    return TRUE;
  }
  if (*outSize < size) {
    *outSize = size;
    return failWin32(ERROR_MORE_DATA);
  }
  std::memcpy(out, data, size);
  *outSize = size;
  return TRUE;
}

// Runs the key stream over the data; a final call restarts the key.
BOOL transform(HCRYPTKEY hKey, BOOL final, BYTE* data, DWORD length) {
  auto* key = static_cast<KeyObject*>(lookup(hKey, Kind::Key));
  if (key == nullptr) return fail(NTE_BAD_KEY);
  if (length > 0) arcfour_crypt(&key->current, length, data, data);
  if (final) key->current = key->initial;
  return TRUE;
}

BOOL hashPlain(HCRYPTHASH hHash, const BYTE* data, DWORD length) {
  if (hHash == 0) return TRUE;
  return CryptHashData(hHash, data, length, 0);
}

}  // namespace

BOOL CryptCreateHash(HCRYPTPROV hProv, ALG_ID Algid, HCRYPTKEY hKey, DWORD dwFlags, HCRYPTHASH* phHash) {
  if (phHash == nullptr) return failWin32(ERROR_INVALID_PARAMETER);
  *phHash = 0;
  auto* context = static_cast<ProviderContext*>(lookup(hProv, Kind::Provider));
  if (context == nullptr) return fail(NTE_BAD_UID);
  if (hKey != 0) return fail(NTE_BAD_KEY);  // keyed hashes are not offered
  if (dwFlags != 0) return fail(NTE_BAD_FLAGS);
  if (Algid != CALG_MD5 && Algid != CALG_SHA1) return fail(NTE_BAD_ALGID);
  auto* hash = new HashObject;
  hash->algorithm = Algid;
  hash->provider = context->info;
  if (Algid == CALG_MD5)
    md5_init(&hash->state.md5);
  else
    sha1_init(&hash->state.sha1);
  *phHash = registerObject(hash);
  return TRUE;
}

BOOL CryptHashData(HCRYPTHASH hHash, const BYTE* pbData, DWORD dwDataLen, DWORD dwFlags) {
  auto* hash = static_cast<HashObject*>(lookup(hHash, Kind::Hash));
  if (hash == nullptr) return fail(NTE_BAD_HASH);
  if (dwFlags != 0) return fail(NTE_BAD_FLAGS);
  if (pbData == nullptr && dwDataLen > 0) return failWin32(ERROR_INVALID_PARAMETER);
  if (hash->finished) return fail(NTE_BAD_HASH_STATE);
  if (dwDataLen > 0) hash->update(pbData, dwDataLen);
  return TRUE;
}

BOOL CryptGetHashParam(HCRYPTHASH hHash, DWORD dwParam, BYTE* pbData, DWORD* pdwDataLen, DWORD dwFlags) {
  auto* hash = static_cast<HashObject*>(lookup(hHash, Kind::Hash));
  if (hash == nullptr) return fail(NTE_BAD_HASH);
  if (pdwDataLen == nullptr) return failWin32(ERROR_INVALID_PARAMETER);
  if (dwFlags != 0) return fail(NTE_BAD_FLAGS);
  switch (dwParam) {
    case HP_ALGID: return answer(&hash->algorithm, sizeof(ALG_ID), pbData, pdwDataLen);
    case HP_HASHSIZE: {
      DWORD size = hash->size();
      return answer(&size, sizeof(size), pbData, pdwDataLen);
    }
    case HP_HASHVAL:
      if (pbData != nullptr && *pdwDataLen >= hash->size()) hash->finish();
      return answer(hash->value, hash->size(), pbData, pdwDataLen);
    default: return fail(NTE_BAD_TYPE);
  }
}

BOOL CryptDestroyHash(HCRYPTHASH hHash) { return destroy(hHash, Kind::Hash) ? TRUE : fail(NTE_BAD_HASH); }

BOOL CryptDeriveKey(HCRYPTPROV hProv, ALG_ID Algid, HCRYPTHASH hBaseData, DWORD dwFlags, HCRYPTKEY* phKey) {
  if (phKey == nullptr) return failWin32(ERROR_INVALID_PARAMETER);
  *phKey = 0;
  auto* context = static_cast<ProviderContext*>(lookup(hProv, Kind::Provider));
  if (context == nullptr) return fail(NTE_BAD_UID);
  auto* hash = static_cast<HashObject*>(lookup(hBaseData, Kind::Hash));
  if (hash == nullptr) return fail(NTE_BAD_HASH);
  if (Algid != CALG_RC4) return fail(NTE_BAD_ALGID);
  if (dwFlags & 0xFFFF & ~(CRYPT_EXPORTABLE | CRYPT_NO_SALT)) return fail(NTE_BAD_FLAGS);
  DWORD bits = dwFlags >> 16;
  const ProviderInfo& provider = *context->info;
  if (bits == 0) bits = provider.rc4DefaultBits;
  if (bits % 8 != 0 || bits < provider.rc4MinBits || bits > provider.rc4MaxBits || bits / 8 > hash->size())
    return fail(NTE_BAD_FLAGS);

  hash->finish();
  // Shorter keys are padded with zero bytes (their salt) to 128 bits.
  BYTE material[kRc4KeyBytes] = {};
  size_t used = bits / 8;
  std::memcpy(material, hash->value, used);
  size_t length = (dwFlags & CRYPT_NO_SALT) ? used : kRc4KeyBytes;
  auto* key = new KeyObject;
  arcfour_set_key(&key->initial, length, material);
  key->current = key->initial;
  explicit_bzero(material, sizeof(material));
  *phKey = registerObject(key);
  return TRUE;
}

BOOL CryptEncrypt(HCRYPTKEY hKey, HCRYPTHASH hHash, BOOL Final, DWORD dwFlags, BYTE* pbData, DWORD* pdwDataLen,
                  DWORD dwBufLen) {
  if (lookup(hKey, Kind::Key) == nullptr) return fail(NTE_BAD_KEY);
  if (pdwDataLen == nullptr) return failWin32(ERROR_INVALID_PARAMETER);
  if (dwFlags != 0) return fail(NTE_BAD_FLAGS);
  // A stream cipher's output is as long as its input.
  if (pbData == nullptr) return TRUE;
  if (*pdwDataLen > dwBufLen) return failWin32(ERROR_MORE_DATA);
  if (!hashPlain(hHash, pbData, *pdwDataLen)) return FALSE;
  return transform(hKey, Final, pbData, *pdwDataLen);
}

BOOL CryptDecrypt(HCRYPTKEY hKey, HCRYPTHASH hHash, BOOL Final, DWORD dwFlags, BYTE* pbData, DWORD* pdwDataLen) {
  if (lookup(hKey, Kind::Key) == nullptr) return fail(NTE_BAD_KEY);
  if (pdwDataLen == nullptr || (pbData == nullptr && *pdwDataLen > 0)) return failWin32(ERROR_INVALID_PARAMETER);
  if (dwFlags != 0) return fail(NTE_BAD_FLAGS);
  if (!transform(hKey, Final, pbData, *pdwDataLen)) return FALSE;
  return hashPlain(hHash, pbData, *pdwDataLen);
}

BOOL CryptDestroyKey(HCRYPTKEY hKey) { return destroy(hKey, Kind::Key) ? TRUE : fail(NTE_BAD_KEY); }
