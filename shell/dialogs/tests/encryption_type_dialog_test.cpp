#include "shell/dialogs/encryption_type_dialog.h"

#include <gtest/gtest.h>

#include "shell/controls/qt/tests/qt_test_support.h"

#include <memory>
#include <vector>

#include "platform/com/ref_counted.h"
#include "platform/user/message_box.h"

namespace shell::dialogs {
namespace {

using shell::qt::testing::app;

class FakeProvider final : public IQCryptProvider {
 public:
  FakeProvider(std::u16string name, std::u16string label, DWORD minimum, DWORD maximum, DWORD proposed,
               BOOL encrypted)
      : m_name(std::move(name)), m_label(std::move(label)), m_min(minimum), m_max(maximum), m_key(proposed),
        m_encrypted(encrypted) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IQCryptProvider)) {
      *object = static_cast<IQCryptProvider*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override {
    *name = SysAllocStringLen(m_name.data(), static_cast<UINT>(m_name.size()));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCipherName(BSTR* name) override {
    *name = SysAllocStringLen(m_label.data(), static_cast<UINT>(m_label.size()));
    return S_OK;
  }
  DWORD STDMETHODCALLTYPE GetMinKeyLength() override { return m_min; }
  DWORD STDMETHODCALLTYPE GetMaxKeyLength() override { return m_max; }
  DWORD STDMETHODCALLTYPE GetKeyLength() override { return m_key; }
  BOOL STDMETHODCALLTYPE SetKeyLength(DWORD) override { return FALSE; }
  BOOL STDMETHODCALLTYPE IsPropertiesEncrypted() override { return m_encrypted; }
  BOOL STDMETHODCALLTYPE SetPropertiesEncrypted(BOOL) override { return FALSE; }
  EncryptionSettingsHandle STDMETHODCALLTYPE GetSettings() override { return 0; }
  const WCHAR* STDMETHODCALLTYPE GetNameText() override { return nullptr; }
  const WCHAR* STDMETHODCALLTYPE GetCipherNameText() override { return nullptr; }
  void STDMETHODCALLTYPE Reserved12() override {}
  DWORD STDMETHODCALLTYPE GetDefaultKeyLength() override { return m_key; }

 private:
  ~FakeProvider() = default;
  std::u16string m_name, m_label;
  DWORD m_min, m_max, m_key;
  BOOL m_encrypted;
};

class FakeProviders final : public IQCryptDocument {
 public:
  explicit FakeProviders(std::vector<FakeProvider*> providers) : m_providers(std::move(providers)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IQCryptDocument)) {
      *object = static_cast<IQCryptDocument*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;
  DWORD STDMETHODCALLTYPE GetProviderCount() override { return static_cast<DWORD>(m_providers.size()); }
  HRESULT STDMETHODCALLTYPE GetProvider(DWORD index, IQCryptProvider** provider) override {
    if (!provider || index >= m_providers.size()) return E_INVALIDARG;
    *provider = m_providers[index];
    (*provider)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SelectProvider(const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectedProvider(IQCryptProvider**) override { return E_ACCESSDENIED; }
  BOOL STDMETHODCALLTYPE IsProtected() override { return FALSE; }
  const WCHAR* STDMETHODCALLTYPE GetPassword() override { return nullptr; }
  BOOL STDMETHODCALLTYPE SetPassword(const WCHAR*) override { return FALSE; }
  IQCryptProvider* STDMETHODCALLTYPE AdoptSettings(EncryptionSettings*, BOOL) override { return nullptr; }
  IQCryptProvider* STDMETHODCALLTYPE FindProvider(const WCHAR*) override { return nullptr; }

 private:
  ~FakeProviders() {
    for (FakeProvider* p : m_providers) p->Release();
  }
  std::vector<FakeProvider*> m_providers;
};

class EncryptionType : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    platform::takeMessageBoxCalls();
    providers = new FakeProviders({new FakeProvider(u"Base Provider", u"RC4", 40, 128, 128, TRUE),
                                   new FakeProvider(u"Strong Provider", u"AES", 128, 256, 192, FALSE),
                                   new FakeProvider(u"Plain Provider", u"  ", 40, 56, 40, FALSE)});
    form = std::make_unique<TEncryptionTypeDlg>();
    form->SetProviders(providers);
  }
  void TearDown() override {
    form.reset();
    providers->Release();
  }
  FakeProviders* providers = nullptr;
  std::unique_ptr<TEncryptionTypeDlg> form;
};

TEST_F(EncryptionType, LinesAreLabelThenName) {
  ASSERT_EQ(form->kdlbxEncryptionType->count(), 3);
  EXPECT_EQ(form->kdlbxEncryptionType->item(0)->text(), QStringLiteral("RC4, Base Provider"));
  EXPECT_EQ(form->kdlbxEncryptionType->item(1)->text(), QStringLiteral("AES, Strong Provider"));
  EXPECT_EQ(form->kdlbxEncryptionType->item(2)->text(), QStringLiteral("  Plain Provider"));
  EXPECT_EQ(form->Labels()[2], u"  ");
  EXPECT_EQ(form->kdlbxEncryptionType->currentRow(), -1);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Encryption Type"));
  EXPECT_FALSE(form->cbEncryptDocAttr->isEnabled());
  EXPECT_EQ(form->iceKeyLength->lineEdit().text(), QStringLiteral("0"));
}

TEST_F(EncryptionType, KeyLengthsAreCheckedOnOk) {
  form->SelectProvider(u"base provider");
  EXPECT_EQ(form->kdlbxEncryptionType->currentRow(), 0);
  EXPECT_EQ(form->iceKeyLength->lineEdit().text(), QStringLiteral("128"));
  EXPECT_EQ(form->EncryptProperties(), -1);
  EXPECT_TRUE(form->cbEncryptDocAttr->isChecked());
  struct Case {
    const char16_t* text;
    bool accepted;
  } cases[] = {{u"64", true}, {u"128", true}, {u"40", true}, {u"100", false},
               {u"136", false}, {u"32", false}, {u"x", false}, {u"", false}};
  for (const Case& c : cases) {
    form->setResult(0);
    form->KeyLengthEdit().SetText(c.text);
    form->bnOKClick();
    const auto calls = platform::takeMessageBoxCalls();
    EXPECT_EQ(form->result() == QDialog::Accepted, c.accepted);
    ASSERT_EQ(calls.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(calls[0].text, u"The key length must be a multiple of 8 between 40 and 128");
      EXPECT_EQ(calls[0].type & 0xF0u, static_cast<UINT>(MB_ICONWARNING));
    }
  }
  form->KeyLengthEdit().SetText(u"64");
  EXPECT_EQ(form->KeyLength(), 64);
}

TEST_F(EncryptionType, PickingAnotherProviderReplacesBoundsAndLength) {
  form->SelectProvider(u"Base Provider");
  form->kdlbxEncryptionType->setCurrentRow(1);
  EXPECT_EQ(form->ProviderName, u"Strong Provider");
  EXPECT_EQ(form->ProviderLabel, u"AES");
  EXPECT_EQ(form->KeyLengthEdit().MinValue, 128);
  EXPECT_EQ(form->KeyLengthEdit().MaxValue, 256);
  EXPECT_EQ(form->iceKeyLength->lineEdit().text(), QStringLiteral("192"));
  EXPECT_EQ(form->KeyLength(), 192);
  EXPECT_EQ(form->EncryptProperties(), 0);
  form->KeyLengthEdit().SetText(u"64");
  form->bnOKClick();
  const auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"The key length must be a multiple of 8 between 128 and 256");
}

TEST_F(EncryptionType, AnUnknownNameSelectsNothingAndKeepsTheEdit) {
  form->SelectProvider(u"Base Provider");
  form->SetKeyLength(56);
  form->SelectProvider(u"Missing");
  EXPECT_EQ(form->ProviderName, u"Missing");
  EXPECT_EQ(form->kdlbxEncryptionType->currentRow(), -1);
  EXPECT_EQ(form->iceKeyLength->lineEdit().text(), QStringLiteral("56"));
  EXPECT_EQ(form->KeyLength(), 56);
}

TEST_F(EncryptionType, CheckBoxSetsTheFlag) {
  form->cbEncryptDocAttr->setEnabled(true);
  form->cbEncryptDocAttr->click();
  EXPECT_EQ(form->EncryptProperties(), -1);
  form->cbEncryptDocAttr->click();
  EXPECT_EQ(form->EncryptProperties(), 0);
}

}  // namespace
}  // namespace shell::dialogs
