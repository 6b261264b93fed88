#include "writer/core/document/tests/document_host.h"

#include "platform/base/loader.h"

#include <algorithm>

#include "platform/com/variant.h"
#include "writer/core/app_options.h"

namespace doctest {

HRESULT FakeAutomation::QueryInterface(REFIID iid, void** o) {
  if (iid == IID_IUnknown || iid == IID_IDispatch) {
    *o = this;
    AddRef();
    return S_OK;
  }
  *o = nullptr;
  return E_NOINTERFACE;
}

HRESULT FakeAutomation::GetIDsOfNames(REFIID, LPOLESTR* list, UINT count, LCID, DISPID* ids) {
  for (UINT i = 0; i < count; ++i) {
    std::u16string name(reinterpret_cast<const char16_t*>(list[i]));
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) {
      names.push_back(name);
      it = names.end() - 1;
    }
    ids[i] = static_cast<DISPID>(it - names.begin() + 1);
  }
  return S_OK;
}

HRESULT FakeAutomation::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO*, UINT*) {
  if (id < 1 || static_cast<size_t>(id) > names.size()) return E_FAIL;
  const std::u16string& name = names[static_cast<size_t>(id - 1)];
  if (flags == DISPATCH_METHOD) {
    std::vector<std::u16string> call{name};
    for (UINT i = params ? params->cArgs : 0; i-- > 0;) {
      const VARIANT& arg = params->rgvarg[i];
      if (arg.vt == VT_BSTR)
        call.emplace_back(arg.bstrVal ? arg.bstrVal : u"");
      else if (arg.vt == VT_BOOL)
        call.emplace_back(arg.boolVal ? u"true" : u"false");
      else
        call.emplace_back(u"?");
    }
    calls.push_back(call);
    return std::find(failing.begin(), failing.end(), name) != failing.end() ? E_FAIL : S_OK;
  }
  if (flags != DISPATCH_PROPERTYGET) return E_FAIL;
  asked.push_back(name);
  if (std::find(failing.begin(), failing.end(), name) != failing.end()) return E_FAIL;
  VariantInit(result);
  if (auto f = floats.find(name); f != floats.end()) {
    result->vt = VT_R4;
    result->fltVal = f->second;
    return S_OK;
  }
  if (auto l = longs.find(name); l != longs.end()) {
    result->vt = VT_I4;
    result->lVal = l->second;
    return S_OK;
  }
  if (auto o = objects.find(name); o != objects.end()) {
    result->vt = VT_DISPATCH;
    result->pdispVal = o->second;
    o->second->AddRef();
    return S_OK;
  }
  return DISP_E_MEMBERNOTFOUND;
}

FakeApplication::FakeApplication() {
  EXPECT_EQ(_qmx_CreateFontTable(&fonts), S_OK);
  EXPECT_EQ(comserver::createAttributeSet(&vyn::optionDefinition(), nullptr, nullptr, &options), S_OK);
  automation.objects[u"Options"] = &optionsObject;
  automation.objects[u"RecentFiles"] = &recentFiles;
  optionsObject.floats = {{u"GridDistanceHorizontal", 10.5f},
                          {u"GridDistanceVertical", 7.8f},
                          {u"GridOriginHorizontal", 90.0f},
                          {u"GridOriginVertical", 72.0f}};
  optionsObject.longs = {{u"SnapToGrid", -1}};
}

FakeApplication::~FakeApplication() {
  if (fonts) fonts->Release();
  if (options) options->Release();
}

HRESULT FakeApplication::QueryInterface(REFIID iid, void** o) {
  if (iid == IID_IUnknown || iid == IID_IQApplication || iid == IID_IQVynApplication) {
    *o = static_cast<IQVynApp*>(this);
  } else if (iid == IID_IQAppEvents) {
    *o = static_cast<IQAppEvents*>(this);
  } else {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT FakeApplication::QueryAppAutomation(IDispatch** application) {
  *application = &automation;
  automation.AddRef();
  return S_OK;
}

HRESULT FakeApplication::QueryService(REFIID iid, void** service) {
  *service = nullptr;
  if (iid == IID_IQFontTable && fonts) return fonts->QueryInterface(iid, service);
  if (iid == IID_IQAttributeSet && options) return options->QueryInterface(iid, service);
  return E_NOINTERFACE;
}

HRESULT MessageShell::RunCommonDialog(INT id, IUnknown* argument, IUnknown** result) {
  if (result != nullptr) *result = nullptr;
  dialogs.push_back(id);
  platform::ComPtr<IROStringsMap> map;
  if (argument != nullptr && SUCCEEDED(argument->QueryInterface(IID_IROStringsMap, map.putVoid())) && map) {
    BSTR name = SysAllocString(u"PathFileName");
    BSTR value = nullptr;
    if (SUCCEEDED(map->GetValue(name, &value)) && value != nullptr) dialogPaths.emplace_back(value);
    SysFreeString(value);
    SysFreeString(name);
  }
  if (dialogAnswer == 1 && result != nullptr) *result = static_cast<IROStringsMap*>(&dialogResult);
  return dialogAnswer;
}

HRESULT MessageShell::CreateDocumentWindow(INT id, IUnknown*, IGeneralEvent*, INT_PTR userData,
                                           IShellWindow** window) {
  *window = nullptr;
  if (!makeWindows) return E_NOTIMPL;
  windows.push_back(std::make_unique<FakeShellWindow>());
  FakeShellWindow* made = windows.back().get();
  made->formId = id;
  made->userData = userData;
  made->AddRef();
  *window = made;
  return S_OK;
}

std::string docIoDoublePath() {
  std::string path = OFFICE_BIN_DIR;
  path += "/libvyncoretest_docio.so";
  return path;
}

void bindDocumentModules() {
  for (const char* name : {"vynio", "xmlin", "xmlout", "vynui"}) platform::overrideModule(name, docIoDoublePath());
}

DocIoState* docIoState() {
  static HMODULE module = LoadLibraryA(docIoDoublePath().c_str());
  auto state = reinterpret_cast<void* (*)()>(GetProcAddress(module, "DocIoDoubleState"));
  return state ? static_cast<DocIoState*>(state()) : nullptr;
}

void DocumentTest::SetUp() {
  bindDocumentModules();
  liveBefore = vyn::document::liveDocumentCount();
  doc = vyn::document::QVynDocument::create();
  ASSERT_NE(doc, nullptr);
}

void DocumentTest::TearDown() {
  if (doc) {
    doc->terminate();
    doc->release();
    doc = nullptr;
  }
  EXPECT_EQ(vyn::document::liveDocumentCount(), liveBefore) << "a document outlived its test";
}

HRESULT DocumentTest::init() { return vyn::document::InitDocument(doc, nullptr, &app, nullptr); }

}  // namespace doctest
