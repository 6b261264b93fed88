// The user-information object: no state of its own; each call opens the
// configuration file, reads or writes one value and releases the file.
// Every Get sets its out value before anything else (to an empty text), so
// a file that cannot be opened still hands out a valid text.

#include <atomic>

#include "office/folders.h"
#include "office/module_memory.h"
#include "office/module_state.h"
#include "office/user_information.h"
#include "platform/base/com_ptr.h"
#include "platform/qzxml/qzxml.h"

namespace qmx {
namespace {

using platform::ComPtr;

constexpr int kPathBuffer = 260;

enum class File { User, Product };

struct ValueName {
  File file;
  const WCHAR* section;
  const WCHAR* value;
};

constexpr ValueName kUserName{File::User, u"UserInfo", u"UserName"};
constexpr ValueName kCompany{File::User, u"UserInfo", u"Company"};
constexpr ValueName kProductName{File::Product, u"ProductInfo", u"ProductName"};
constexpr ValueName kBuildVersion{File::Product, u"ProductInfo", u"BuildVersion"};

class UserInformation final : public IUserInformation {
 public:
  explicit UserInformation(UserInformationFiles files) : m_files(std::move(files)) { objectCreated(); }
  ~UserInformation() { objectDestroyed(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IUserInformation) {
      *ppv = static_cast<IUserInformation*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) destroyObject(this);
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetUserName(BSTR* name) override { return read(kUserName, name); }
  HRESULT STDMETHODCALLTYPE SetUserName(BSTR name) override { return write(kUserName, name); }
  HRESULT STDMETHODCALLTYPE GetCompany(BSTR* company) override { return read(kCompany, company); }
  HRESULT STDMETHODCALLTYPE SetCompany(BSTR company) override { return write(kCompany, company); }
  HRESULT STDMETHODCALLTYPE GetProductName(BSTR* name) override { return read(kProductName, name); }
  HRESULT STDMETHODCALLTYPE GetBuildVersion(BSTR* version) override { return read(kBuildVersion, version); }

 private:
  std::u16string pathOf(File file) const {
    const std::u16string& fixed = file == File::User ? m_files.user : m_files.product;
    if (!fixed.empty()) return fixed;
    WCHAR buffer[kPathBuffer] = {};
    const HRESULT hr = file == File::User ? _qmx_GetUserCfgInfo(0, 0, 1, buffer, kPathBuffer)
                                          : _qmx_GetCfgInfo(0, 1, buffer, kPathBuffer);
    return SUCCEEDED(hr) ? std::u16string(buffer) : std::u16string();
  }

  // Opens the file and its section (made when missing); false when either
  // cannot be had. The per-user file is made when it does not exist yet.
  bool openSection(const ValueName& name, ComPtr<RegistrationFile>* file, XREGKEY* key) const {
    const std::u16string path = pathOf(name.file);
    if (path.empty()) return false;
    const DWORD flags = name.file == File::User ? XREGFILE_CREATE : 0;
    if (FAILED(_XCreateRegFileEx(path.c_str(), file->put(), flags)) || !*file) return false;
    RegistrationFile* f = file->get();
    if (f->OpenKey(f->GetRootKey(), name.section, key) == S_OK) return true;
    return SUCCEEDED(f->CreateKey(f->GetRootKey(), name.section, key));
  }

  HRESULT read(const ValueName& name, BSTR* out) const {
    if (out == nullptr) return E_POINTER;
    *out = SysAllocString(u"");
    ComPtr<RegistrationFile> file;
    XREGKEY key = nullptr;
    if (!openSection(name, &file, &key)) return S_OK;
    const WCHAR* text = file->GetValue(key, name.value, nullptr);
    if (text != nullptr && text[0] != 0) {
      if (BSTR copy = SysAllocString(text)) {
        SysFreeString(*out);
        *out = copy;
      }
    }
    file->CloseKey(key);
    return S_OK;
  }

  HRESULT write(const ValueName& name, BSTR text) const {
    ComPtr<RegistrationFile> file;
    XREGKEY key = nullptr;
    if (!openSection(name, &file, &key)) return S_OK;
    file->SetValue(key, name.value, text != nullptr ? text : u"");
    file->CloseKey(key);
    return S_OK;
  }

  std::atomic<ULONG> m_refs{1};
  UserInformationFiles m_files;
};

}  // namespace

HRESULT createUserInformation(const UserInformationFiles& files, IUserInformation** information) {
  if (information == nullptr) return E_INVALIDARG;
  UserInformation* created = nullptr;
  try {
    created = makeObject<UserInformation>(files);
  } catch (...) {
    created = nullptr;
  }
  if (created == nullptr) return E_OUTOFMEMORY;
  *information = created;
  return S_OK;
}

}  // namespace qmx

HRESULT _qmx_GetUserInformation(IUserInformation** information) {
  return qmx::createUserInformation({}, information);
}
