#include "writer/model/options/tests/options_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/codepage.h"
#include "writer/core/server/attribute_set_store.h"
#include "writer/core/app_options.h"
#include "writer/model/formatting/api_errors.h"
#include "writer/ranges.h"

namespace vyn::optionstest {

// ---- NamedDispatch ------------------------------------------------------------------

NamedDispatch::~NamedDispatch() {
  for (VARIANT& v : m_constants) VariantClear(&v);
}

ULONG NamedDispatch::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT NamedDispatch::QueryInterface(REFIID iid, void** out) {
  bool known = iid == IID_IUnknown || iid == IID_IDispatch;
  for (const IID& extra : extraIids) known = known || iid == extra;
  if (!known) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  *out = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

HRESULT NamedDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  for (UINT i = 0; i < count; ++i) {
    std::u16string name(names[i]);
    if (members.count(name) == 0) return DISP_E_UNKNOWNNAME;
    auto found = std::find(m_ids.begin(), m_ids.end(), name);
    if (found == m_ids.end()) found = m_ids.insert(m_ids.end(), name);
    ids[i] = static_cast<DISPID>(found - m_ids.begin()) + 1;
  }
  return S_OK;
}

HRESULT NamedDispatch::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                              UINT*) {
  if (id < 1 || static_cast<size_t>(id) > m_ids.size()) return DISP_E_MEMBERNOTFOUND;
  std::vector<VARIANT> args;
  if (params != nullptr)
    for (UINT i = params->cArgs; i > 0; --i) args.push_back(params->rgvarg[i - 1]);
  VARIANT ignored;
  VariantInit(&ignored);
  HRESULT hr = members[m_ids[id - 1]](args, result != nullptr ? result : &ignored);
  VariantClear(&ignored);
  return hr;
}

void NamedDispatch::constant(const std::u16string& name, const VARIANT& value) {
  VARIANT copy;
  VariantInit(&copy);
  VariantCopy(&copy, &value);
  size_t index = m_constants.size();
  m_constants.push_back(copy);
  members[name] = [this, index](const std::vector<VARIANT>&, VARIANT* result) {
    return VariantCopy(result, &m_constants[index]);
  };
}

void NamedDispatch::text(const std::u16string& name, const std::u16string& value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
  constant(name, v);
  VariantClear(&v);
}

void NamedDispatch::number(const std::u16string& name, LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  constant(name, v);
}

void NamedDispatch::object(const std::u16string& name, IDispatch* value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = value;
  constant(name, v);  // the copy holds the reference
}

// ---- FakeApplication -----------------------------------------------------------------

namespace {
LONG asLong(const VARIANT& v) {
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&v), 0, VT_I4))) return -12345;
  return converted.lVal;
}
}  // namespace

FakeApplication::FakeApplication() : automation(NamedDispatch::make()) {
  comserver::createAttributeSet(&optionDefinition(), nullptr, nullptr, &store);
  CreateApiOptions(automation.get(), this, options.put());
  automation->object(u"Options", options.get());

  auto documents = NamedDispatch::make();
  documents->members[u"Open"] = [this](const std::vector<VARIANT>& args, VARIANT* result) {
    OpenCall call;
    if (!args.empty() && args[0].vt == VT_BSTR) call.fileName = args[0].bstrVal;
    for (size_t i = 1; i < args.size(); ++i) call.flags.push_back(asLong(args[i]));
    opened.push_back(call);
    auto document = NamedDispatch::make();
    result->vt = VT_DISPATCH;
    result->pdispVal = document.detach();
    return S_OK;
  };
  automation->object(u"Documents", documents.get());
  setActiveDocument(u"", u"文档1");
  setConverters({});
}

FakeApplication::~FakeApplication() {
  options = {};
  automation = {};
  if (store != nullptr) store->Release();
}

void FakeApplication::setConverters(const std::vector<ConverterRow>& rows) {
  std::vector<platform::ComPtr<NamedDispatch>> items;
  for (const ConverterRow& row : rows) {
    auto item = NamedDispatch::make();
    item->text(u"ClassName", row.className);
    item->text(u"Extensions", row.extensions);
    item->text(u"FormatName", row.formatName);
    item->number(u"CanOpen", row.canOpen);
    item->number(u"CanSave", row.canSave);
    items.push_back(item);
  }
  auto converters = NamedDispatch::make();
  converters->number(u"Count", static_cast<LONG>(items.size()));
  converters->members[u"Item"] = [items](const std::vector<VARIANT>& args, VARIANT* result) {
    if (args.size() != 1 || args[0].vt != VT_I4) return E_INVALIDARG;
    LONG index = args[0].lVal;
    if (index < 1 || index > static_cast<LONG>(items.size())) return E_INVALIDARG;
    result->vt = VT_DISPATCH;
    result->pdispVal = items[index - 1].get();
    result->pdispVal->AddRef();
    return S_OK;
  };
  automation->object(u"FileConverters", converters.get());
}

void FakeApplication::setActiveDocument(const std::u16string& path, const std::u16string& name) {
  auto document = NamedDispatch::make();
  document->text(u"Path", path);
  document->text(u"Name", name);
  automation->object(u"ActiveDocument", document.get());
}

HRESULT FakeApplication::QueryInterface(REFIID iid, void** out) {
  if (iid == IID_IUnknown || iid == IID_IQApplication || iid == IID_IQVynApplication) {
    *out = static_cast<IQVynApp*>(this);
    return S_OK;
  }
  if (iid == IID_IQClassNameLookup && answersClassName) {
    *out = static_cast<IQClassNameLookup*>(this);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT FakeApplication::GetShell(IUnknown** shellOut) {
  *shellOut = static_cast<IShellApplication*>(&shell);
  shell.AddRef();
  return S_OK;
}

HRESULT FakeApplication::QueryAppAutomation(IDispatch** application) {
  *application = automation.get();
  if (*application == nullptr) return E_FAIL;
  (*application)->AddRef();
  return S_OK;
}

HRESULT FakeApplication::QueryService(REFIID iid, void** service) {
  if (iid == IID_IQAttributeSet && store != nullptr) return store->QueryInterface(iid, service);
  *service = nullptr;
  return E_NOINTERFACE;
}

HRESULT FakeApplication::ReportError(QApiErrorRecord* record) {
  ++reportedErrors;
  return raiseApiErrorFromTables(record);
}

void* FakeApplication::LookupClass(const char* className) {
  return std::string(className) == "QVynApplication" ? this : nullptr;
}

// ---- Files ------------------------------------------------------------------------------

TempFolder::TempFolder() {
  std::string base = std::filesystem::temp_directory_path().string() + "/vynoptions-XXXXXX";
  char* made = mkdtemp(base.data());
  EXPECT_NE(made, nullptr);
  m_path = base;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::u16string TempFolder::wide() const { return platform::fromUtf8(m_path); }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace vyn::optionstest
