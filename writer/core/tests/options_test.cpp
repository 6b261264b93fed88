#include <gtest/gtest.h>

#include "office/folders.h"
#include "platform/qzxml/qzxml.h"
#include "writer/core/app_options.h"
#include "writer/core/tests/core_test_support.h"

namespace {

using comserver::kAttrKindString;
using comserver::kAttrKindValue;

class CountingListener final : public IQOptionListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnOptionChanged(LONG scope) override {
    scopes.push_back(scope);
    return S_OK;
  }
  std::vector<LONG> scopes;
};

std::u16string text(ULONG_PTR value) { return reinterpret_cast<const OLECHAR*>(value); }

std::u16string userDir(int kind) {
  WCHAR buffer[260] = {};
  _qmx_GetUserDirInfo(kind, 0, buffer, 260);
  return buffer;
}

void writeSetting(const OLECHAR* name, const OLECHAR* value) {
  platform::ComPtr<RegistrationFile> file;
  ASSERT_EQ(vyn::openUserConfig(file.put()), S_OK);
  XREGKEY key = nullptr;
  ASSERT_EQ(file->CreateKey(file->GetRootKey(), vyn::kSettingsKey, &key), S_OK);
  ASSERT_EQ(file->SetValue(key, name, value), S_OK);
}

}  // namespace

TEST(OptionsTest, AFreshUserGetsTheTableDefaults) {
  vyntest::ScopedHome home;
  platform::ComPtr<IQOptionStore> store;
  ASSERT_EQ(vyn::createOptionStore(nullptr, store.put()), S_OK);
  const comserver::AttrDefinition& def = vyn::optionDefinition();
  ASSERT_EQ(def.count, 41);
  for (LONG i = 0; i < def.count; ++i) {
    if (def.defaults[i].kind == kAttrKindValue) {
      EXPECT_EQ(store->GetValue(def.entries[i].id), def.defaults[i].value) << i;
    }
  }
  EXPECT_EQ(text(store->GetValue(vyn::kOptionDefaultSaveFormat)), u"Velmarin.VYN.V6");
  std::u16string documents = text(store->GetValue(vyn::kOptionDefaultDocFilePath));
  EXPECT_EQ(documents, vyn::trimTrailingSeparators(userDir(2)));
  ASSERT_FALSE(documents.empty());
  EXPECT_EQ(documents.front(), u'/');  // still absolute
  EXPECT_NE(documents.back(), u'/');
  EXPECT_EQ(text(store->GetValue(0xF0010017)), u"");  // UserName
  EXPECT_EQ(store->GetValue(vyn::kOptionShowWhat), 9u);
  EXPECT_EQ(store->GetValue(0xE0010011), 0xFF000000u);
}

TEST(OptionsTest, TrailingSeparatorsOnly) {
  struct Case {
    std::u16string in;
    std::u16string out;
  };
  for (const Case& c : {Case{u"/home/u/Docs/", u"/home/u/Docs"}, Case{u"/home/u/Docs", u"/home/u/Docs"},
                        Case{u"/home/u/Docs//", u"/home/u/Docs"}, Case{u"\\\\srv\\d\\", u"\\\\srv\\d"},
                        Case{u"", u""}})
    EXPECT_EQ(vyn::trimTrailingSeparators(c.in), c.out);
}

TEST(OptionsTest, SavedSettingsHoldThePersistedEntries) {
  vyntest::ScopedHome home;
  platform::ComPtr<IQOptionStore> store;
  ASSERT_EQ(vyn::createOptionStore(nullptr, store.put()), S_OK);
  ASSERT_EQ(store->SetValue(0xF0010018, reinterpret_cast<ULONG_PTR>(u"")), S_OK);  // UserInitials
  ASSERT_EQ(store->SetValue(0xE0010008, static_cast<DWORD>(-3)), S_OK);            // MeasurementUnit
  ASSERT_EQ(vyn::saveOptionStore(store.get()), S_OK);

  platform::ComPtr<RegistrationFile> file;
  ASSERT_EQ(vyn::openUserConfig(file.put()), S_OK);
  XREGKEY key = nullptr;
  ASSERT_EQ(file->OpenKey(file->GetRootKey(), vyn::kSettingsKey, &key), S_OK);
  const comserver::AttrDefinition& def = vyn::optionDefinition();
  int saved = 0;
  for (LONG i = 0; i < def.count; ++i) {
    if (def.entries[i].name == nullptr) continue;
    BOOL exists = FALSE;
    file->GetValue(key, def.entries[i].name, &exists);
    EXPECT_EQ(exists != FALSE, (def.entries[i].flags & 1) != 0) << i;
    saved += exists ? 1 : 0;
  }
  EXPECT_EQ(saved, 38);
  BOOL exists = FALSE;
  EXPECT_EQ(std::u16string(file->GetValue(key, u"MeasurementUnit", &exists)), u"-3");
  EXPECT_EQ(std::u16string(file->GetValue(key, u"UserInitials", &exists)), u"");
  EXPECT_TRUE(exists);
  file->GetValue(key, u"BookmarksDefaultSorting", &exists);
  EXPECT_FALSE(exists);
  file = {};

  platform::ComPtr<IQOptionStore> loaded;
  ASSERT_EQ(vyn::createOptionStore(nullptr, loaded.put()), S_OK);
  EXPECT_EQ(static_cast<LONG>(loaded->GetValue(0xE0010008)), -3);
  EXPECT_EQ(text(loaded->GetValue(0xF0010018)), u"");
}

TEST(OptionsTest, StoredTextsLoadAsTheRuntimeReadsThem) {
  vyntest::ScopedHome home;
  writeSetting(u"MeasurementUnit", u"12abc");
  writeSetting(u"DisplayGridLines", u"abc");
  writeSetting(u"UserAddress", u"");
  writeSetting(u"BookmarksDefaultSorting", u"7");  // not a persisted entry: ignored
  platform::ComPtr<IQOptionStore> store;
  ASSERT_EQ(vyn::createOptionStore(nullptr, store.put()), S_OK);
  EXPECT_EQ(store->GetValue(vyn::kOptionMeasurementUnit), 12u);
  EXPECT_EQ(store->GetValue(vyn::kOptionDisplayGridLines), 0u);
  EXPECT_EQ(text(store->GetValue(0xF0010019)), u"");
  EXPECT_EQ(store->GetValue(vyn::kOptionBookmarksDefaultSorting), 0u);

  struct Case {
    const OLECHAR* in;
    LONG out;
  };
  for (Case c : {Case{u"12abc", 12}, Case{u"abc", 0}, Case{u"  -7x", -7}, Case{u"+5", 5}, Case{u"", 0},
                 Case{u"99999999999999999999", 0x7FFFFFFF}, Case{u"-99999999999", -0x7FFFFFFF - 1},
                 Case{nullptr, 0}})
    EXPECT_EQ(comserver::textToLong(c.in), c.out);
}

TEST(OptionsTest, ChangesReachTheListenerByScope) {
  vyntest::ScopedHome home;
  CountingListener listener;
  platform::ComPtr<IQOptionStore> store;
  ASSERT_EQ(vyn::createOptionStore(&listener, store.put()), S_OK);
  listener.scopes.clear();
  EXPECT_EQ(store->SetValue(vyn::kOptionShowWhat, 3), S_OK);
  EXPECT_TRUE(listener.scopes.empty());
  EXPECT_EQ(store->SetValue(vyn::kOptionDisplayGridLines, 1), S_OK);
  EXPECT_EQ(listener.scopes, (std::vector<LONG>{2}));
  EXPECT_EQ(store->SetValue(0xB0010002, 1), E_INVALIDARG);  // a kind without storage
  EXPECT_EQ(store->SetValue(0xE00100FF, 1), E_INVALIDARG);  // not in the table
  EXPECT_EQ(listener.scopes.size(), 1u);
}

TEST(OptionsTest, ClonesShareUntilWritten) {
  vyntest::ScopedHome home;
  platform::ComPtr<IQOptionStore> store;
  ASSERT_EQ(vyn::createOptionStore(nullptr, store.put()), S_OK);
  store->SetValue(0xF0010017, reinterpret_cast<ULONG_PTR>(u"Ann"));
  platform::ComPtr<IQOptionStore> copy;
  ASSERT_EQ(store->Clone(copy.put()), S_OK);
  EXPECT_EQ(text(copy->GetValue(0xF0010017)), u"Ann");
  copy->SetValue(0xF0010017, reinterpret_cast<ULONG_PTR>(u"Bob"));
  copy->SetValue(vyn::kOptionMeasurementUnit, 5);
  EXPECT_EQ(text(store->GetValue(0xF0010017)), u"Ann");
  EXPECT_EQ(store->GetValue(vyn::kOptionMeasurementUnit), 2u);
  EXPECT_EQ(text(copy->GetValue(0xF0010017)), u"Bob");
}

TEST(OptionsTest, EmergencyBackupNames) {
  struct tm at {};
  at.tm_mon = 2;  // March
  at.tm_mday = 3;
  at.tm_hour = 14;
  at.tm_min = 5;
  at.tm_sec = 9;
  struct Case {
    std::u16string name;
    std::u16string backup;
  };
  for (const Case& c : {Case{u"Report.vyn", u"Report.vyn.0303140509.vyn"}, Case{u"Notes", u"Notes.vyn.0303140509.vyn"},
                        Case{u"a.b.txt", u"a.b.txt.0303140509.vyn"}, Case{u"dir.x/Notes", u"dir.x/Notes.vyn.0303140509.vyn"}})
    EXPECT_EQ(vyn::emergencyBackupName(c.name, at), c.backup);
}
