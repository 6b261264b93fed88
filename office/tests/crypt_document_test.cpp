#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "office/crypt_document.h"
#include "office/module_state.h"

namespace qmx_test {
namespace {

namespace fs = std::filesystem;

constexpr WCHAR kBase[] = u"Microsoft Base Cryptographic Provider v1.0";
constexpr WCHAR kEnhanced[] = u"Microsoft Enhanced Cryptographic Provider v1.0";
constexpr WCHAR kStrong[] = u"Microsoft Strong Cryptographic Provider";

std::u16string text(const WCHAR* value) { return value != nullptr ? std::u16string(value) : u"<null>"; }

// Each test gets its own configuration folder, so the key containers that
// building the provider list creates show whether it was built.
class CryptDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_live = qmx::liveObjectCount();
    char pattern[] = "/tmp/cryptdocXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    const char* old = getenv("XDG_CONFIG_HOME");
    m_oldConfig = old != nullptr ? old : "";
    m_hadConfig = old != nullptr;
    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    ASSERT_EQ(qmx_CreateCryptDocument(&m_document), S_OK);
  }
  void TearDown() override {
    if (m_document != nullptr) EXPECT_EQ(m_document->Release(), 0u);
    if (m_hadConfig)
      setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(m_folder);
    EXPECT_EQ(qmx::liveObjectCount(), m_live);
  }
  bool enumerated() const { return !fs::is_empty(m_folder); }

  IQCryptDocument* m_document = nullptr;
  std::string m_folder;
  std::string m_oldConfig;
  bool m_hadConfig = false;
  LONG m_live = 0;
};

TEST_F(CryptDocumentTest, CreateRefusesNullResult) { EXPECT_EQ(qmx_CreateCryptDocument(nullptr), E_INVALIDARG); }

TEST_F(CryptDocumentTest, FreshDocumentIsUnprotectedWithoutEnumerating) {
  EXPECT_EQ(m_document->IsProtected(), 0);
  EXPECT_EQ(m_document->GetPassword(), nullptr);
  EXPECT_FALSE(enumerated());
  EXPECT_EQ(m_document->GetProviderCount(), 3u);
  EXPECT_TRUE(enumerated());
}

TEST_F(CryptDocumentTest, ListHoldsThePlatformProvidersAndSelectsBase) {
  struct Case {
    const WCHAR* name;
    DWORD defaultBits, minBits, maxBits;
  };
  const Case cases[] = {{kBase, 40, 40, 56}, {kEnhanced, 128, 40, 128}, {kStrong, 128, 40, 128}};
  ASSERT_EQ(m_document->GetProviderCount(), 3u);
  std::vector<std::vector<BYTE>> salts;
  for (DWORD i = 0; i < 3; ++i) {
    IQCryptProvider* provider = nullptr;
    ASSERT_EQ(m_document->GetProvider(i, &provider), S_OK);
    const Case& c = cases[i];
    EXPECT_EQ(text(provider->GetNameText()), c.name);
    EXPECT_EQ(text(provider->GetCipherNameText()), u"RC4");
    EXPECT_EQ(provider->GetDefaultKeyLength(), c.defaultBits);
    EXPECT_EQ(provider->GetKeyLength(), c.defaultBits);
    EXPECT_EQ(provider->GetMinKeyLength(), c.minBits);
    EXPECT_EQ(provider->GetMaxKeyLength(), c.maxBits);
    EXPECT_EQ(provider->IsPropertiesEncrypted(), 0);
    BSTR name = nullptr;
    EXPECT_EQ(provider->GetName(&name), S_OK);
    EXPECT_EQ(text(name), c.name);
    SysFreeString(name);
    EXPECT_EQ(provider->GetName(nullptr), S_OK);

    const EncryptionSettings* settings = EncryptionSettingsFromHandle(provider->GetSettings());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->hashAlgorithm, 0x8004u);
    EXPECT_EQ(settings->cipherAlgorithm, 0x6801u);
    EXPECT_EQ(settings->saltLength, 16u);
    EXPECT_EQ(settings->flags, 12u);
    EXPECT_EQ(settings->password, nullptr);
    EXPECT_EQ(settings->providerType, PROV_RSA_FULL);
    salts.emplace_back(settings->salt, settings->salt + 16);
    provider->Release();
  }
  EXPECT_NE(salts[0], salts[1]);
  EXPECT_NE(salts[1], salts[2]);
  IQCryptProvider* provider = nullptr;
  EXPECT_EQ(m_document->GetProvider(3, &provider), E_INVALIDARG);
  EXPECT_EQ(m_document->GetProvider(0, nullptr), E_INVALIDARG);
  ASSERT_EQ(m_document->GetSelectedProvider(&provider), S_OK);
  EXPECT_EQ(text(provider->GetNameText()), kBase);
  provider->Release();
  EXPECT_EQ(m_document->GetSelectedProvider(nullptr), E_INVALIDARG);
}

TEST_F(CryptDocumentTest, PasswordFollowsTheSelection) {
  EXPECT_EQ(m_document->SetPassword(u""), 1);
  EXPECT_EQ(m_document->IsProtected(), 0);
  EXPECT_EQ(m_document->GetPassword(), nullptr);
  EXPECT_EQ(m_document->SetPassword(u"pw"), 1);
  EXPECT_EQ(m_document->IsProtected(), 1);

  struct Case {
    const WCHAR* select;
    HRESULT expected;
    const WCHAR* selectedAfter;
  };
  const Case cases[] = {{kEnhanced, S_OK, kEnhanced},
                        {kEnhanced, S_OK, kEnhanced},
                        {u"microsoft base cryptographic provider v1.0", E_ACCESSDENIED, kEnhanced},
                        {nullptr, E_ACCESSDENIED, kEnhanced},
                        {kBase, S_OK, kBase}};
  for (const Case& c : cases) {
    EXPECT_EQ(m_document->SelectProvider(c.select), c.expected) << text(c.select).size();
    IQCryptProvider* selected = nullptr;
    ASSERT_EQ(m_document->GetSelectedProvider(&selected), S_OK);
    EXPECT_EQ(text(selected->GetNameText()), c.selectedAfter);
    selected->Release();
    EXPECT_EQ(m_document->IsProtected(), 1);
    EXPECT_EQ(text(m_document->GetPassword()), u"pw");
  }
  EXPECT_EQ(m_document->SetPassword(nullptr), 1);
  EXPECT_EQ(m_document->IsProtected(), 0);
}

TEST_F(CryptDocumentTest, KeyLengthStaysWithinTheCipherRange) {
  IQCryptProvider* base = m_document->FindProvider(kBase);
  ASSERT_NE(base, nullptr);
  struct Case {
    DWORD bits;
    BOOL accepted;
    DWORD after;
  };
  const Case cases[] = {{39, 0, 40}, {57, 0, 40}, {56, 1, 56}, {0, 0, 56}, {40, 1, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(base->SetKeyLength(c.bits), c.accepted) << c.bits;
    EXPECT_EQ(base->GetKeyLength(), c.after) << c.bits;
  }
  EXPECT_EQ(base->SetPropertiesEncrypted(1), 1);
  EXPECT_EQ(base->IsPropertiesEncrypted(), 1);
  EXPECT_EQ(EncryptionSettingsFromHandle(base->GetSettings())->flags, 4u);
  EXPECT_EQ(m_document->FindProvider(u"Microsoft Base"), nullptr);
}

EncryptionSettings* makeRecord(const WCHAR* name, DWORD defaultBits) {
  HCRYPTPROV context = 0;
  EXPECT_TRUE(CryptAcquireContextW(&context, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT));
  EncryptionCipherInfo cipher{CALG_RC4, defaultBits, 40, 128, const_cast<WCHAR*>(u"RC4")};
  EncryptionSettings* settings = CreateEncryptionSettings(name, PROV_RSA_FULL, cipher, context);
  CryptReleaseContext(context, 0);
  return settings;
}

TEST_F(CryptDocumentTest, AdoptingAListedNameReplacesIt) {
  EXPECT_EQ(m_document->AdoptSettings(nullptr, 1), nullptr);
  EXPECT_FALSE(enumerated());

  EncryptionSettings* record = makeRecord(kStrong, 64);
  ASSERT_NE(record, nullptr);
  SetSettingsPassword(record, u"secret");
  IQCryptProvider* adopted = m_document->AdoptSettings(record, 1);
  ASSERT_NE(adopted, nullptr);
  EXPECT_EQ(record->refCount, 2);
  EXPECT_EQ(m_document->GetProviderCount(), 3u);
  EXPECT_EQ(m_document->FindProvider(kStrong), adopted);
  EXPECT_EQ(adopted->GetKeyLength(), 64u);
  IQCryptProvider* last = nullptr;
  ASSERT_EQ(m_document->GetProvider(2, &last), S_OK);
  EXPECT_EQ(last, adopted);
  last->Release();
  // The reader's password is now the document's.
  EXPECT_EQ(text(m_document->GetPassword()), u"secret");

  // A new name is appended; without the flag the selection stays.
  EncryptionSettings* other = makeRecord(u"Other Provider", 40);
  IQCryptProvider* appended = m_document->AdoptSettings(other, 0);
  ASSERT_NE(appended, nullptr);
  EXPECT_EQ(m_document->GetProviderCount(), 4u);
  EXPECT_EQ(text(m_document->GetPassword()), u"secret");

  // A record that cannot be shared gives a provider without name: refused.
  other->notCounted = TRUE;
  EXPECT_EQ(m_document->AdoptSettings(other, 1), nullptr);
  other->notCounted = FALSE;
  EXPECT_EQ(m_document->GetProviderCount(), 4u);

  EXPECT_EQ(ReleaseEncryptionSettings(other), TRUE);
  EXPECT_EQ(ReleaseEncryptionSettings(record), TRUE);
  EXPECT_EQ(record->refCount, 1);  // the document's share
}

TEST_F(CryptDocumentTest, RecordHelpersCountAndCheckTheirArguments) {
  EncryptionSettings* record = makeRecord(u"P", 40);
  ASSERT_NE(record, nullptr);
  EncryptionSettings* shared = nullptr;
  EXPECT_EQ(ShareEncryptionSettings(nullptr, &shared), FALSE);
  EXPECT_EQ(ShareEncryptionSettings(record, &shared), TRUE);
  EXPECT_EQ(shared, record);
  EXPECT_EQ(record->refCount, 2);
  record->notCounted = TRUE;
  shared = nullptr;
  EXPECT_EQ(ShareEncryptionSettings(record, &shared), FALSE);
  EXPECT_EQ(shared, nullptr);
  EXPECT_EQ(ReleaseEncryptionSettings(record), FALSE);
  EXPECT_EQ(record->refCount, 2);
  record->notCounted = FALSE;

  EXPECT_EQ(SetSettingsPassword(nullptr, u"x"), FALSE);
  EXPECT_EQ(SetSettingsPassword(record, u"first"), TRUE);
  EXPECT_EQ(text(GetSettingsPassword(record)), u"first");
  EXPECT_EQ(SetSettingsPassword(record, u""), TRUE);
  EXPECT_EQ(GetSettingsPassword(record), nullptr);
  EXPECT_EQ(SetSettingsKeyLength(nullptr, 40), FALSE);
  EXPECT_EQ(GetSettingsKeyLength(nullptr), 0u);
  EXPECT_EQ(GetSettingsProviderName(nullptr), nullptr);
  EXPECT_EQ(SetSettingsPropertiesEncrypted(nullptr, 1), FALSE);
  SetSettingsPassword(record, u"again");  // freed with the record
  EXPECT_EQ(ReleaseEncryptionSettings(record), TRUE);
  EXPECT_EQ(ReleaseEncryptionSettings(record), TRUE);
  EXPECT_EQ(platform::liveCryptoObjects(), 0);
}

}  // namespace
}  // namespace qmx_test
