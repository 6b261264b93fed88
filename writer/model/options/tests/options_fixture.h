#pragma once

// Stand-ins for the options, recent-files, dialog and template tests: an
// automation object whose members are named functions, and an application
// whose automation object hands out the real Options and recording
// Documents, ActiveDocument and FileConverters. Templates and configuration
// files live in a temporary folder.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/com_ptr.h"
#include "writer/application.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/formatting.h"

namespace vyn::optionstest {

// An IDispatch whose members are looked up by name; arguments reach the
// member in their written order. Answers IDispatch, IUnknown and the ids
// in extraIids.
class NamedDispatch final : public IDispatch {
 public:
  using Member = std::function<HRESULT(const std::vector<VARIANT>& args, VARIANT* result)>;

  static platform::ComPtr<NamedDispatch> make() {
    platform::ComPtr<NamedDispatch> object;
    *object.put() = new NamedDispatch();
    return object;
  }

  // A property that answers a copy of value.
  void constant(const std::u16string& name, const VARIANT& value);
  void text(const std::u16string& name, const std::u16string& value);
  void number(const std::u16string& name, LONG value);
  void object(const std::u16string& name, IDispatch* value);  // answered with a reference

  std::map<std::u16string, Member> members;
  std::vector<IID> extraIids;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override;

 private:
  NamedDispatch() = default;
  ~NamedDispatch();
  ULONG m_refs = 1;
  std::vector<std::u16string> m_ids;
  std::vector<VARIANT> m_constants;
};

// The main window's units controller: records what it receives.
class UnitsRecorder final : public IUnitsControllerProvider, public IUnitsController {
 public:
  std::vector<LONG> units;
  std::vector<VARIANT_BOOL> characterFlags;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IUnitsControllerProvider) {
      *out = static_cast<IUnitsControllerProvider*>(this);
      return S_OK;
    }
    if (iid == IID_IUnitsController) {
      *out = static_cast<IUnitsController*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetUnitsController(IUnitsController** controller) override {
    *controller = this;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetMeasurementUnit(LONG unit) override {
    units.push_back(unit);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetUseCharacterUnit(VARIANT_BOOL use) override {
    characterFlags.push_back(use);
    return S_OK;
  }
};

// One call of Documents.Open: the file name and the other fourteen
// arguments as 32-bit numbers.
struct OpenCall {
  std::u16string fileName;
  std::vector<LONG> flags;
};

struct ConverterRow {
  std::u16string className, extensions, formatName;
  LONG canOpen, canSave;
};

// The application the object model sees: IQVynApp (with its option store
// and shell), class name "QVynApplication", and an automation object with
// Options (the real one), Documents (recording Open), ActiveDocument and
// FileConverters.
class FakeApplication final : public IQVynApp, public IQClassNameLookup {
 public:
  FakeApplication();
  ~FakeApplication();

  void setConverters(const std::vector<ConverterRow>& rows);
  void setActiveDocument(const std::u16string& path, const std::u16string& name);

  vyntest::FakeShell shell;
  IQAttributeSet* store = nullptr;
  platform::ComPtr<NamedDispatch> automation;
  platform::ComPtr<IDispatch> options;  // the real Options object
  std::vector<OpenCall> opened;
  bool answersClassName = true;

  // IUnknown of both faces.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // IQCoreObject
  HRESULT STDMETHODCALLTYPE Terminate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown** shellOut) override;
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** application) override { return QueryAppAutomation(application); }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  // IQVynApp
  HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** service) override;
  HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument** document) override {
    *document = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown** view) override {
    *view = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetServiceSlots(IQVynServiceTable**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE QueryUilGlobal(IUnknown**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE ReportError(QApiErrorRecord* record) override;
  HRESULT STDMETHODCALLTYPE Reserved19() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved20() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved21() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved22() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved23() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved24() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved25() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved26() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved27() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PasteDataObject(IUnknown*) override { return E_NOTIMPL; }
  // IQClassNameLookup
  void* STDMETHODCALLTYPE LookupClass(const char* className) override;

  LONG reportedErrors = 0;
};

// A temporary folder removed with everything below it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return m_path; }
  std::u16string wide() const;

 private:
  std::string m_path;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

}  // namespace vyn::optionstest
