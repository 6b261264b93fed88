#pragma once

// The cryptographic service as the document formats call it: three fixed
// providers of type PROV_RSA_FULL, MD5 and SHA-1 hashes, RC4 keys derived from
// a hash, and random bytes. RC4 and SHA-1 are here only because the 97-2003
// document encryption requires them; nothing else in the suite should use them.
// Functions answer TRUE or FALSE; the reason for FALSE is in GetLastError (an
// NTE_* code or a Win32 error). Key material and hash states are wiped when
// their handles are destroyed.

#include "platform/base/hresult.h"

using ALG_ID = UINT;
// Handles are pointer-sized.
using HCRYPTPROV = ULONG_PTR;
using HCRYPTHASH = ULONG_PTR;
using HCRYPTKEY = ULONG_PTR;

constexpr DWORD PROV_RSA_FULL = 1;

constexpr ALG_ID CALG_MD5 = 0x8003;
constexpr ALG_ID CALG_SHA = 0x8004;
constexpr ALG_ID CALG_SHA1 = 0x8004;
constexpr ALG_ID CALG_RC4 = 0x6801;

// CryptAcquireContext flags.
constexpr DWORD CRYPT_VERIFYCONTEXT = 0xF0000000;
constexpr DWORD CRYPT_NEWKEYSET = 0x00000008;
constexpr DWORD CRYPT_DELETEKEYSET = 0x00000010;
constexpr DWORD CRYPT_MACHINE_KEYSET = 0x00000020;
constexpr DWORD CRYPT_SILENT = 0x00000040;

// CryptGetProvParam parameters and flags.
constexpr DWORD PP_ENUMALGS = 1;
constexpr DWORD PP_NAME = 4;
constexpr DWORD PP_VERSION = 5;
constexpr DWORD PP_CONTAINER = 6;
constexpr DWORD PP_PROVTYPE = 16;
constexpr DWORD PP_ENUMALGS_EX = 22;
constexpr DWORD CRYPT_FIRST = 1;
constexpr DWORD CRYPT_NEXT = 2;

// CryptGetHashParam parameters.
constexpr DWORD HP_ALGID = 1;
constexpr DWORD HP_HASHVAL = 2;
constexpr DWORD HP_HASHSIZE = 4;

// CryptDeriveKey flags: the key length in bits goes in the high 16 bits.
constexpr DWORD CRYPT_EXPORTABLE = 0x00000001;
constexpr DWORD CRYPT_NO_SALT = 0x00000010;

#define MS_DEF_PROV_W u"Microsoft Base Cryptographic Provider v1.0"
#define MS_ENHANCED_PROV_W u"Microsoft Enhanced Cryptographic Provider v1.0"
#define MS_STRONG_PROV_W u"Microsoft Strong Cryptographic Provider"
#define MS_DEF_PROV_A "Microsoft Base Cryptographic Provider v1.0"
#define MS_ENHANCED_PROV_A "Microsoft Enhanced Cryptographic Provider v1.0"
#define MS_STRONG_PROV_A "Microsoft Strong Cryptographic Provider"

#define QZ_HR(v) static_cast<HRESULT>(v##u)
constexpr HRESULT NTE_BAD_UID = QZ_HR(0x80090001);
constexpr HRESULT NTE_BAD_HASH = QZ_HR(0x80090002);
constexpr HRESULT NTE_BAD_LEN = QZ_HR(0x80090004);
constexpr HRESULT NTE_BAD_FLAGS = QZ_HR(0x80090009);
constexpr HRESULT NTE_BAD_TYPE = QZ_HR(0x8009000A);
constexpr HRESULT NTE_BAD_HASH_STATE = QZ_HR(0x8009000C);
constexpr HRESULT NTE_EXISTS = QZ_HR(0x8009000F);
constexpr HRESULT NTE_BAD_PROV_TYPE = QZ_HR(0x80090014);
constexpr HRESULT NTE_BAD_KEYSET = QZ_HR(0x80090016);
constexpr HRESULT NTE_PROV_TYPE_NOT_DEF = QZ_HR(0x80090017);
constexpr HRESULT NTE_FAIL = QZ_HR(0x80090020);
#undef QZ_HR

// What PP_ENUMALGS_EX hands out, one algorithm per call (no pointers inside).
struct PROV_ENUMALGS_EX {
  ALG_ID aiAlgid;
  DWORD dwDefaultLen;
  DWORD dwMinLen;
  DWORD dwMaxLen;
  DWORD dwProtocols;
  DWORD dwNameLen;
  CHAR szName[20];
  DWORD dwLongNameLen;
  CHAR szLongName[40];
};

struct PROV_ENUMALGS {
  ALG_ID aiAlgid;
  DWORD dwBitLen;
  DWORD dwNameLen;
  CHAR szName[20];
};

// Provider names by index from 0; ERROR_NO_MORE_ITEMS past the last. With a
// null name buffer the byte count (terminator included) goes to *pcbProvName.
QZ_EXPORT BOOL CryptEnumProvidersW(DWORD dwIndex, DWORD* pdwReserved, DWORD dwFlags, DWORD* pdwProvType,
                                   LPWSTR szProvName, DWORD* pcbProvName);
QZ_EXPORT BOOL CryptEnumProvidersA(DWORD dwIndex, DWORD* pdwReserved, DWORD dwFlags, DWORD* pdwProvType,
                                   LPSTR szProvName, DWORD* pcbProvName);
// A null provider name means the Base provider. Key containers (by name; the
// default one is named after the user) are remembered in a file under the
// user's configuration folder; a missing container gives NTE_BAD_KEYSET.
QZ_EXPORT BOOL CryptAcquireContextW(HCRYPTPROV* phProv, LPCWSTR szContainer, LPCWSTR szProvider, DWORD dwProvType,
                                    DWORD dwFlags);
QZ_EXPORT BOOL CryptAcquireContextA(HCRYPTPROV* phProv, LPCSTR szContainer, LPCSTR szProvider, DWORD dwProvType,
                                    DWORD dwFlags);
QZ_EXPORT BOOL CryptReleaseContext(HCRYPTPROV hProv, DWORD dwFlags);
QZ_EXPORT BOOL CryptGetProvParam(HCRYPTPROV hProv, DWORD dwParam, BYTE* pbData, DWORD* pdwDataLen, DWORD dwFlags);
QZ_EXPORT BOOL CryptGenRandom(HCRYPTPROV hProv, DWORD dwLen, BYTE* pbBuffer);
QZ_EXPORT BOOL CryptCreateHash(HCRYPTPROV hProv, ALG_ID Algid, HCRYPTKEY hKey, DWORD dwFlags, HCRYPTHASH* phHash);
QZ_EXPORT BOOL CryptHashData(HCRYPTHASH hHash, const BYTE* pbData, DWORD dwDataLen, DWORD dwFlags);
QZ_EXPORT BOOL CryptGetHashParam(HCRYPTHASH hHash, DWORD dwParam, BYTE* pbData, DWORD* pdwDataLen, DWORD dwFlags);
QZ_EXPORT BOOL CryptDestroyHash(HCRYPTHASH hHash);
// An RC4 key from the hash's value: the first (bits / 8) bytes, padded with
// zero bytes to 16 when shorter than 128 bits (unless CRYPT_NO_SALT). The
// length must lie within the provider's range for RC4; 0 takes its default.
QZ_EXPORT BOOL CryptDeriveKey(HCRYPTPROV hProv, ALG_ID Algid, HCRYPTHASH hBaseData, DWORD dwFlags, HCRYPTKEY* phKey);
// Stream cipher in place; consecutive calls continue the key stream until a
// call with Final, after which the key starts over.
QZ_EXPORT BOOL CryptEncrypt(HCRYPTKEY hKey, HCRYPTHASH hHash, BOOL Final, DWORD dwFlags, BYTE* pbData,
                            DWORD* pdwDataLen, DWORD dwBufLen);
QZ_EXPORT BOOL CryptDecrypt(HCRYPTKEY hKey, HCRYPTHASH hHash, BOOL Final, DWORD dwFlags, BYTE* pbData,
                            DWORD* pdwDataLen);
QZ_EXPORT BOOL CryptDestroyKey(HCRYPTKEY hKey);

namespace platform {
// Providers, hashes and keys alive now, for leak checks in tests.
PLATFORM_API long liveCryptoObjects();
}  // namespace platform
