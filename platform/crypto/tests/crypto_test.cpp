#include <gtest/gtest.h>
#include <nettle/arcfour.h>
#include <nettle/sha1.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/error.h"
#include "platform/crypto/crypto.h"

namespace {

// Key containers go to a configuration folder of the test's own.
class CryptoEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* base = std::getenv("OFFICE_TEST_TMP");
    std::string dir = std::string(base != nullptr ? base : "/tmp/platform_crypto_tests") + "/config";
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    std::remove((dir + "/velmarin/crypto/keysets").c_str());
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CryptoEnvironment);

std::string hex(const BYTE* data, size_t size) {
  std::string out;
  char buf[3];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(buf, sizeof(buf), "%02x", data[i]);
    out += buf;
  }
  return out;
}

HCRYPTPROV verifyContext(const char16_t* provider) {
  HCRYPTPROV prov = 0;
  EXPECT_TRUE(CryptAcquireContextW(&prov, nullptr, provider, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
  return prov;
}

std::string digest(HCRYPTPROV prov, ALG_ID alg, const std::string& text) {
  HCRYPTHASH hash = 0;
  EXPECT_TRUE(CryptCreateHash(prov, alg, 0, 0, &hash));
  EXPECT_TRUE(CryptHashData(hash, reinterpret_cast<const BYTE*>(text.data()), static_cast<DWORD>(text.size()), 0));
  DWORD size = 0, sizeLength = sizeof(size);
  EXPECT_TRUE(CryptGetHashParam(hash, HP_HASHSIZE, reinterpret_cast<BYTE*>(&size), &sizeLength, 0));
  BYTE value[20] = {};
  DWORD length = sizeof(value);
  EXPECT_TRUE(CryptGetHashParam(hash, HP_HASHVAL, value, &length, 0));
  EXPECT_EQ(length, size);
  // A finished hash takes no more data.
  EXPECT_FALSE(CryptHashData(hash, reinterpret_cast<const BYTE*>("x"), 1, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NTE_BAD_HASH_STATE));
  EXPECT_TRUE(CryptDestroyHash(hash));
  return hex(value, length);
}

TEST(CryptoTest, HashesOfKnownTexts) {
  struct Case {
    ALG_ID alg;
    std::string text, expected;
  };
  const Case cases[] = {
      {CALG_MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {CALG_MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
      {CALG_SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {CALG_SHA1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
  };
  HCRYPTPROV prov = verifyContext(MS_DEF_PROV_W);
  for (const Case& c : cases) EXPECT_EQ(digest(prov, c.alg, c.text), c.expected) << c.alg << " " << c.text;
  HCRYPTHASH hash = 0;
  EXPECT_FALSE(CryptCreateHash(prov, 0x800C, 0, 0, &hash));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NTE_BAD_ALGID));
  EXPECT_TRUE(CryptReleaseContext(prov, 0));
  EXPECT_FALSE(CryptReleaseContext(prov, 0));
  EXPECT_EQ(platform::liveCryptoObjects(), 0);
}

// Keys can only be derived from hashes here, so the published RC4 vector
// (key "Key") pins the cipher that CryptEncrypt runs; the tests below check
// CryptEncrypt against that cipher keyed with the expected bytes.
TEST(CryptoTest, Rc4KnownVector) {
  arcfour_ctx ctx;
  arcfour_set_key(&ctx, 3, reinterpret_cast<const uint8_t*>("Key"));
  BYTE text[9];
  std::memcpy(text, "Plaintext", 9);
  arcfour_crypt(&ctx, 9, text, text);
  EXPECT_EQ(hex(text, 9), "bbf316e8d940af0ad3");
}

std::vector<BYTE> rc4(const std::vector<BYTE>& key, std::vector<BYTE> data) {
  arcfour_ctx ctx;
  arcfour_set_key(&ctx, key.size(), key.data());
  arcfour_crypt(&ctx, data.size(), data.data(), data.data());
  return data;
}

TEST(CryptoTest, DerivedKeysFollowTheDocumentEncryptionRule) {
  // H0 = SHA-1(salt + password), then SHA-1(H0 + block number) is the base.
  std::vector<BYTE> base(24);
  for (size_t i = 0; i < 20; ++i) base[i] = static_cast<BYTE>(i * 7 + 1);  // stands for H0
  const BYTE block[4] = {0, 0, 0, 0};
  std::memcpy(base.data() + 20, block, 4);
  sha1_ctx sha;
  sha1_init(&sha);
  sha1_update(&sha, base.size(), base.data());
  BYTE hashValue[20];
  sha1_digest(&sha, 20, hashValue);

  std::vector<BYTE> plain(512);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<BYTE>(i * 31);

  struct Case {
    const char16_t* provider;
    DWORD bits;
    std::vector<BYTE> key;
  };
  std::vector<BYTE> key40(hashValue, hashValue + 5), key128(hashValue, hashValue + 16);
  key40.resize(16, 0);
  const Case cases[] = {
      {MS_DEF_PROV_W, 40, key40},
      {MS_ENHANCED_PROV_W, 40, key40},
      {MS_ENHANCED_PROV_W, 128, key128},
      {MS_STRONG_PROV_W, 128, key128},
  };
  for (const Case& c : cases) {
    HCRYPTPROV prov = verifyContext(c.provider);
    HCRYPTHASH hash = 0;
    ASSERT_TRUE(CryptCreateHash(prov, CALG_SHA1, 0, 0, &hash));
    ASSERT_TRUE(CryptHashData(hash, base.data(), static_cast<DWORD>(base.size()), 0));
    HCRYPTKEY key = 0;
    ASSERT_TRUE(CryptDeriveKey(prov, CALG_RC4, hash, c.bits << 16, &key)) << std::hex << GetLastError();
    // Two pieces continue one key stream.
    std::vector<BYTE> data = plain;
    DWORD n = 256;
    ASSERT_TRUE(CryptEncrypt(key, 0, FALSE, 0, data.data(), &n, 256));
    ASSERT_TRUE(CryptEncrypt(key, 0, FALSE, 0, data.data() + 256, &n, 256));
    EXPECT_EQ(data, rc4(c.key, plain)) << c.bits;
    // A fresh key from the same hash decrypts it.
    HCRYPTKEY again = 0;
    ASSERT_TRUE(CryptDeriveKey(prov, CALG_RC4, hash, c.bits << 16, &again));
    n = 512;
    ASSERT_TRUE(CryptDecrypt(again, 0, FALSE, 0, data.data(), &n));
    EXPECT_EQ(data, plain);
    EXPECT_TRUE(CryptDestroyKey(key));
    EXPECT_TRUE(CryptDestroyKey(again));
    EXPECT_FALSE(CryptDestroyKey(key));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NTE_BAD_KEY));
    EXPECT_TRUE(CryptDestroyHash(hash));
    EXPECT_TRUE(CryptReleaseContext(prov, 0));
  }

  // Lengths outside the provider's range are refused.
  HCRYPTPROV base56 = verifyContext(MS_DEF_PROV_W);
  HCRYPTHASH hash = 0;
  ASSERT_TRUE(CryptCreateHash(base56, CALG_SHA1, 0, 0, &hash));
  HCRYPTKEY key = 0;
  EXPECT_FALSE(CryptDeriveKey(base56, CALG_RC4, hash, 128 << 16, &key));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NTE_BAD_FLAGS));
  EXPECT_FALSE(CryptDeriveKey(base56, CALG_RC4, hash, 44 << 16, &key));
  EXPECT_TRUE(CryptDeriveKey(base56, CALG_RC4, hash, 56 << 16, &key));
  EXPECT_TRUE(CryptDestroyKey(key));
  EXPECT_TRUE(CryptDestroyHash(hash));
  EXPECT_TRUE(CryptReleaseContext(base56, 0));
  EXPECT_EQ(platform::liveCryptoObjects(), 0);
}

TEST(CryptoTest, EncryptHashesThePlainText) {
  HCRYPTPROV prov = verifyContext(MS_ENHANCED_PROV_W);
  HCRYPTHASH base = 0, plainHash = 0;
  ASSERT_TRUE(CryptCreateHash(prov, CALG_MD5, 0, 0, &base));
  HCRYPTKEY key = 0;
  ASSERT_TRUE(CryptDeriveKey(prov, CALG_RC4, base, 128 << 16, &key));
  ASSERT_TRUE(CryptCreateHash(prov, CALG_SHA1, 0, 0, &plainHash));
  BYTE data[3] = {'a', 'b', 'c'};
  DWORD n = 3;
  ASSERT_TRUE(CryptEncrypt(key, plainHash, TRUE, 0, data, &n, sizeof(data)));
  BYTE value[20];
  DWORD length = sizeof(value);
  ASSERT_TRUE(CryptGetHashParam(plainHash, HP_HASHVAL, value, &length, 0));
  EXPECT_EQ(hex(value, length), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // After a final call the key starts over.
  BYTE again[3] = {'a', 'b', 'c'};
  ASSERT_TRUE(CryptEncrypt(key, 0, TRUE, 0, again, &n, sizeof(again)));
  EXPECT_EQ(std::memcmp(again, data, 3), 0);
  CryptDestroyKey(key);
  CryptDestroyHash(plainHash);
  CryptDestroyHash(base);
  CryptReleaseContext(prov, 0);
}

TEST(CryptoTest, ProvidersAreListedWithTypeOne) {
  const std::u16string expected[] = {MS_DEF_PROV_W, MS_ENHANCED_PROV_W, MS_STRONG_PROV_W};
  DWORD index = 0;
  for (; index < 10; ++index) {
    DWORD type = 0, bytes = 0;
    if (!CryptEnumProvidersW(index, nullptr, 0, &type, nullptr, &bytes)) break;
    std::u16string name(bytes / 2, u'\0');
    ASSERT_TRUE(CryptEnumProvidersW(index, nullptr, 0, &type, name.data(), &bytes));
    name.resize(bytes / 2 - 1);
    ASSERT_LT(index, 3u);
    EXPECT_EQ(name, expected[index]);
    EXPECT_EQ(type, PROV_RSA_FULL);
  }
  EXPECT_EQ(index, 3u);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);
  char narrow[64];
  DWORD type = 0, bytes = sizeof(narrow);
  ASSERT_TRUE(CryptEnumProvidersA(2, nullptr, 0, &type, narrow, &bytes));
  EXPECT_STREQ(narrow, MS_STRONG_PROV_A);
}

TEST(CryptoTest, DefaultKeyContainerMustBeMade) {
  HCRYPTPROV prov = 0;
  // An earlier run's container would hide the first answer; start clean.
  CryptAcquireContextW(&prov, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
  EXPECT_FALSE(CryptAcquireContextW(&prov, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NTE_BAD_KEYSET));
  EXPECT_EQ(prov, 0u);
  ASSERT_TRUE(CryptAcquireContextW(&prov, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, CRYPT_NEWKEYSET));
  EXPECT_TRUE(CryptReleaseContext(prov, 0));
  EXPECT_FALSE(CryptAcquireContextW(&prov, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, CRYPT_NEWKEYSET));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NTE_EXISTS));
  ASSERT_TRUE(CryptAcquireContextW(&prov, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, CRYPT_SILENT));
  BYTE random[16] = {};
  BYTE zeros[16] = {};
  ASSERT_TRUE(CryptGenRandom(prov, sizeof(random), random));
  EXPECT_NE(std::memcmp(random, zeros, 16), 0);
  EXPECT_TRUE(CryptReleaseContext(prov, 0));
  ASSERT_TRUE(CryptAcquireContextW(&prov, nullptr, MS_STRONG_PROV_W, PROV_RSA_FULL, 0));
  EXPECT_TRUE(CryptReleaseContext(prov, 0));

  struct Refusal {
    const char16_t* provider;
    DWORD type, flags;
    HRESULT expected;
  };
  const Refusal refusals[] = {
      {u"No Such Provider", PROV_RSA_FULL, 0, NTE_KEYSET_NOT_DEF},
      {MS_DEF_PROV_W, 24, 0, NTE_PROV_TYPE_NOT_DEF},
      {MS_DEF_PROV_W, PROV_RSA_FULL, 0x4000, NTE_BAD_FLAGS},
  };
  for (const Refusal& r : refusals) {
    EXPECT_FALSE(CryptAcquireContextW(&prov, nullptr, r.provider, r.type, r.flags));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(r.expected));
  }
  EXPECT_TRUE(CryptAcquireContextW(&prov, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, CRYPT_DELETEKEYSET));
  EXPECT_FALSE(CryptAcquireContextW(&prov, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NTE_BAD_KEYSET));
}

TEST(CryptoTest, AlgorithmsOfEachProvider) {
  struct Case {
    const char16_t* provider;
    DWORD rc4Default, rc4Min, rc4Max;
  };
  const Case cases[] = {
      {MS_DEF_PROV_W, 40, 40, 56},
      {MS_ENHANCED_PROV_W, 128, 40, 128},
      {MS_STRONG_PROV_W, 128, 40, 128},
  };
  for (const Case& c : cases) {
    HCRYPTPROV prov = verifyContext(c.provider);
    std::vector<PROV_ENUMALGS_EX> seen;
    DWORD flags = CRYPT_FIRST;
    for (int guard = 0; guard < 20; ++guard) {
      PROV_ENUMALGS_EX entry{};
      DWORD size = sizeof(entry);
      if (!CryptGetProvParam(prov, PP_ENUMALGS_EX, reinterpret_cast<BYTE*>(&entry), &size, flags)) break;
      EXPECT_EQ(size, sizeof(entry));
      seen.push_back(entry);
      flags = 0;
    }
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].aiAlgid, CALG_RC4);
    EXPECT_STREQ(seen[0].szName, "RC4");
    EXPECT_EQ(seen[0].dwNameLen, 4u);
    EXPECT_EQ(seen[0].dwDefaultLen, c.rc4Default);
    EXPECT_EQ(seen[0].dwMinLen, c.rc4Min);
    EXPECT_EQ(seen[0].dwMaxLen, c.rc4Max);
    EXPECT_EQ(seen[1].aiAlgid, CALG_SHA1);
    EXPECT_STREQ(seen[1].szName, "SHA-1");
    // CRYPT_FIRST starts over.
    PROV_ENUMALGS_EX entry{};
    DWORD size = sizeof(entry);
    ASSERT_TRUE(CryptGetProvParam(prov, PP_ENUMALGS_EX, reinterpret_cast<BYTE*>(&entry), &size, CRYPT_FIRST));
    EXPECT_EQ(entry.aiAlgid, CALG_RC4);
    char name[64];
    size = sizeof(name);
    ASSERT_TRUE(CryptGetProvParam(prov, PP_NAME, reinterpret_cast<BYTE*>(name), &size, 0));
    EXPECT_EQ(std::u16string(name, name + size - 1), std::u16string(c.provider));
    CryptReleaseContext(prov, 0);
  }
}

}  // namespace
