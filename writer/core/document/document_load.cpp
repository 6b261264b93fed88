#include "writer/core/document/document_load.h"

#include <string>

#include "platform/com/variant.h"
#include "shell/shell_application.h"

namespace vyn::document {

namespace {

const char16_t kLockedText[] = u"文档已被其它应用程序锁定，是否以只读模式打开？\n(%s)";
const char16_t kNotFoundText[] =
    u"无法找到“%s”。请检查文件名的拼写，并检查文件位置是否正确。\n"
    u"如果你正试图从“文件”菜单上最近使用的文件列表中打开文件，请确认文件未被重命名、移动或删除。";
const char16_t kPasswordText[] = u"密码不正确，VYN无法打开文件。\n(%s)";
const char16_t kEncryptionText[] = u"不支持的加密文件，请和文件的作者联系。\n(%s)";
const char16_t kGenericText[] =
    u"VYN在试图打开文件时遇到错误。\n请尝试下列方法。\n*检查文档或驱动器的文件权限。\n"
    u"*确保有足够的内存和磁盘空间。\t\n*用文本恢复转换器打开文件。\n(%s)";
constexpr LONG kYes = 6;

std::u16string format(const char16_t* pattern, const OLECHAR* name) {
  std::u16string text(pattern);
  std::u16string value = name ? std::u16string(reinterpret_cast<const char16_t*>(name)) : std::u16string();
  size_t at = text.find(u"%s");
  if (at != std::u16string::npos) text.replace(at, 2, value);
  return text;
}

LONG showMessage(QVynDocument* d, const std::u16string& text, UINT flags) {
  if (d->application == nullptr) return 0;
  platform::ComPtr<IUnknown> shell;
  if (FAILED(d->application->GetShell(shell.put())) || !shell) return 0;
  platform::ComPtr<IShellApplication> app;
  if (FAILED(shell->QueryInterface(IID_IShellApplication, app.putVoid())) || !app) return 0;
  return static_cast<LONG>(app->ShowMessageBox(reinterpret_cast<const OLECHAR*>(text.c_str()), nullptr, flags));
}

HRESULT fail(QVynDocument* d, HRESULT code) {
  IQVynApp* application = d->application;
  d->terminate();
  if (application != nullptr) {
    QApiErrorRecord record{nullptr, 0, kOpenFailedError};
    application->ReportError(&record);
  }
  return code;
}

}  // namespace

HRESULT AddToRecentFiles(QVynDocument* d, const OLECHAR* fileName) {
  if (d == nullptr || d->application == nullptr || fileName == nullptr) return E_INVALIDARG;
  platform::ComPtr<IDispatch> app;
  HRESULT hr = d->application->QueryAppAutomation(app.put());
  if (FAILED(hr) || !app) return FAILED(hr) ? hr : E_FAIL;
  VARIANT list;
  VariantInit(&list);
  DISPID id = 0;
  auto* name = const_cast<LPOLESTR>(u"RecentFiles");
  hr = app->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS none{};
  hr = app->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &list, nullptr, nullptr);
  if (FAILED(hr)) return hr;
  if (list.vt != VT_DISPATCH || list.pdispVal == nullptr) {
    VariantClear(&list);
    return E_FAIL;
  }
  platform::ComPtr<IDispatch> files = platform::ComPtr<IDispatch>::adopt(list.pdispVal);
  auto* add = const_cast<LPOLESTR>(u"Add");
  hr = files->GetIDsOfNames(IID_NULL, &add, 1, 0, &id);
  if (FAILED(hr)) return hr;
  // Arguments travel last first: ReadOnly, then the file name.
  VARIANT args[2];
  VariantInit(&args[0]);
  args[0].vt = VT_BOOL;
  args[0].boolVal = VARIANT_FALSE;
  VariantInit(&args[1]);
  args[1].vt = VT_BSTR;
  args[1].bstrVal = SysAllocString(fileName);
  if (args[1].bstrVal == nullptr) return E_OUTOFMEMORY;
  DISPPARAMS params{args, nullptr, 2, 0};
  VARIANT result;
  VariantInit(&result);
  hr = files->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
  VariantClear(&result);
  VariantClear(&args[1]);
  return hr;
}

HRESULT LoadDocumentFile(QVynDocument* d, VARIANT_BOOL readOnly, const OLECHAR* converter, const OLECHAR* fileName) {
  if (d == nullptr || fileName == nullptr) return E_INVALIDARG;
  BOOL asReadOnly = readOnly != VARIANT_FALSE;
  HRESULT hr = d->filters.ImportDocumentFile(asReadOnly, converter, fileName);
  // A retry is judged by the same switch (a second refusal asks again).
  while (FAILED(hr)) {
    switch (static_cast<DWORD>(hr)) {
      case 0xFFF10003:
        if (showMessage(d, format(kLockedText, fileName), kAskFlags) != kYes) {
          d->terminate();
          return 1;
        }
        hr = d->filters.ImportDocumentFile(TRUE, converter, fileName);
        continue;
      case 0xFFF10008:
        hr = d->filters.ImportDocumentFile(TRUE, converter, fileName);
        continue;
      case 0xFFF10005:
        showMessage(d, format(kNotFoundText, fileName), kWarnFlags);
        return fail(d, hr);
      case 0xFFF10006:
        showMessage(d, format(kPasswordText, fileName), kWarnFlags);
        return fail(d, hr);
      case 0xFFF1000A:
      case 0xFFF1000B:
      case 0xFFF1000C:
        showMessage(d, format(kEncryptionText, fileName), kWarnFlags);
        return fail(d, hr);
      case 0xFFF10009:
        d->terminate();
        return 1;
      default:
        showMessage(d, format(kGenericText, fileName), kWarnFlags);
        return fail(d, E_ABORT);
    }
  }
  hr = FinishDocumentLoad(d);
  if (FAILED(hr)) return fail(d, hr);
  // A failure to list the file among the recent files leaves the document
  // that loaded well alone.
  AddToRecentFiles(d, fileName);
  return S_OK;
}

HRESULT ImportTemplate(QVynDocument* d, const OLECHAR* templatePath, BOOL newTemplate, LONG counter) {
  if (d == nullptr || templatePath == nullptr) return E_INVALIDARG;
  if (FAILED(d->filters.ImportDocumentFile(TRUE, nullptr, templatePath))) return VYN_E_TEMPLATE_FAILED;
  HRESULT hr = d->filters.SetUntitledName(counter, newTemplate);
  if (FAILED(hr)) return hr;
  return FinishDocumentLoad(d);
}

}  // namespace vyn::document
