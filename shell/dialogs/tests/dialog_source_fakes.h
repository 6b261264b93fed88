#pragma once

// Recording stand-ins for the objects the cores hand to the shared dialogs,
// used by the dialogs' own tests and by the tests of their Qt views.

#include <string>
#include <vector>

#include "shell/app/string_list.h"
#include "shell/dialogs/about_dialog.h"
#include "shell/dialogs/template_dialog.h"
#include "shell/dialogs/word_art_dialogs.h"

namespace shell::dialogs::testing {

class FakeUser final : public IUserInformation {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IUserInformation) {
      *object = static_cast<IUserInformation*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetUserName(BSTR* v) override {
    *v = SysAllocString(u"");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetUserName(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCompany(BSTR* v) override {
    *v = SysAllocString(u"");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCompany(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetProductName(BSTR* v) override {
    *v = SysAllocString(product.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetBuildVersion(BSTR* v) override {
    *v = SysAllocString(version.c_str());
    return versionAnswer;
  }
  std::u16string product = u"Velmarin Office", version = u"2.1.0.77";
  HRESULT versionAnswer = S_OK;
  ULONG refs = 1;
};

class FakeTemplates final : public INewTemplate {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_INewTemplate) {
      *object = static_cast<INewTemplate*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE SetName(const OLECHAR* path) override {
    chosen.push_back(path ? std::u16string(path) : u"(blank)");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTemplateFolders(IROStrings** out) override {
    auto* list = new TROStringsAdapter;
    for (const auto& folder : folders) list->list().Add(folder);
    *out = list;
    return S_OK;
  }
  std::vector<std::u16string> folders, chosen;
  ULONG refs = 1;
};

class FakeEffect final : public IWordArtTextEffect {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IWordArtTextEffect) {
      *object = static_cast<IWordArtTextEffect*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetEffect(LONG* out) override {
    *out = effect;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetEffect(LONG in) override {
    set.push_back(in);
    return S_OK;
  }
  LONG effect = 0;
  std::vector<LONG> set;
  ULONG refs = 1;
};

class FakeEditText final : public IWordArtEditText {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IWordArtEditText) {
      *object = static_cast<IWordArtEditText*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetValues(BSTR* text, BSTR* font, LONG* size, VARIANT_BOOL* bold,
                                      VARIANT_BOOL* italic) override {
    *text = SysAllocString(u"Word art");
    *font = SysAllocString(u"Arial");
    *size = 24;
    *bold = VARIANT_FALSE;
    *italic = italicValue;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetValues(const OLECHAR* text, const OLECHAR* font, LONG size, SHORT bold,
                                      SHORT italic) override {
    stored = {text, font};
    storedSize = size;
    storedBold = bold;
    storedItalic = italic;
    return S_OK;
  }
  std::vector<std::u16string> stored;
  LONG storedSize = 0;
  SHORT storedBold = 0, storedItalic = 0;
  VARIANT_BOOL italicValue = VARIANT_TRUE;
  ULONG refs = 1;
};

class Fonts final : public FontSource {
 public:
  int FamilyCount() override { return 2; }
  bool Family(int index, FontFamilyRecord& record) override {
    record.Name = index == 0 ? u"Arial" : u"Times New Roman";
    record.Signature[4] = 1;
    return true;
  }
  std::vector<FontUnicodeRange> UnicodeRanges(const std::u16string&) override { return {{0x20, 0x5F}}; }
};

}  // namespace shell::dialogs::testing
