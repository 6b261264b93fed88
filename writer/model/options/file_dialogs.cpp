// The open and save dialogs: the core describes the dialog in a bag of named
// strings, the shell runs it and answers with a string map. The filter lists
// come from the application's FileConverters, without the XML formats.

#include "writer/model/options/file_dialogs.h"

#include <new>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "writer/model/options/app_links.h"
#include "writer/model/pages/automation_calls.h"

namespace vyn {

// ---- The property bag -------------------------------------------------------------

HRESULT QDialogPropertyBag::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IROStringsMap) {
    *object = static_cast<IROStringsMap*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT QDialogPropertyBag::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(m_pairs.size());
  return S_OK;
}

namespace {
HRESULT textOut(const std::u16string& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}
std::u16string_view bstrView(BSTR text) {
  return text != nullptr ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}
}  // namespace

HRESULT QDialogPropertyBag::GetName(LONG index, BSTR* name) {
  if (name != nullptr) *name = nullptr;
  if (index < 0 || index >= static_cast<LONG>(m_pairs.size())) return kBagIndexOutOfRange;
  return textOut(m_pairs[index].first, name);
}

HRESULT QDialogPropertyBag::GetValueFromIndex(LONG index, BSTR* value) {
  if (value != nullptr) *value = nullptr;
  if (index < 0 || index >= static_cast<LONG>(m_pairs.size())) return kBagIndexOutOfRange;
  return textOut(m_pairs[index].second, value);
}

HRESULT QDialogPropertyBag::GetValue(BSTR name, BSTR* value) {
  if (value != nullptr) *value = nullptr;
  LONG index = IndexOfName(name);
  if (index < 0) return E_FAIL;
  return textOut(m_pairs[index].second, value);
}

LONG QDialogPropertyBag::IndexOfName(BSTR name) {
  std::u16string_view wanted = bstrView(name);
  for (size_t i = 0; i < m_pairs.size(); ++i)
    if (m_pairs[i].first == wanted) return static_cast<LONG>(i);
  return -1;
}

void SetDialogProperty(QDialogPropertyBag& bag, std::u16string_view name, const char16_t* value) {
  bag.append(name, value != nullptr ? std::u16string_view(value) : std::u16string_view());
}

void SetDialogBoolProperty(QDialogPropertyBag& bag, std::u16string_view name, BOOL flag) {
  bag.append(name, flag != 0 ? u"True" : u"False");
}

// ---- The dialogs --------------------------------------------------------------------

namespace {

constexpr INT kOpenDialog = 12288;
constexpr INT kSaveDialog = 12289;
constexpr DWORD kDefaultSaveFormat = 0xF0010020;
constexpr std::u16string_view kXmlClass = u"XML 文件";  // also covers "XML 文件模板"

bool textProperty(IDispatch* object, const OLECHAR* name, std::u16string* text) {
  VARIANT value;
  VariantInit(&value);
  if (FAILED(autoGet(object, name, &value))) return false;
  bool ok = value.vt == VT_BSTR;
  if (ok) text->assign(bstrView(value.bstrVal));
  VariantClear(&value);
  return ok;
}

struct Converter {
  std::u16string className, extensions, formatName;
  bool canOpen = false, canSave = false;
};

// Every converter of FileConverters in order, or false when one cannot be
// read.
bool readConverters(IDispatch* automation, std::vector<Converter>* out) {
  platform::ComPtr<IDispatch> converters;
  if (FAILED(autoGetObject(automation, u"FileConverters", converters.put()))) return false;
  LONG count = 0;
  if (FAILED(autoGetLong(converters.get(), u"Count", &count))) return false;
  for (LONG i = 1; i <= count; ++i) {
    platform::ComPtr<IDispatch> item;
    if (FAILED(autoGetObject(converters.get(), u"Item", item.put(), {longArg(i)}))) return false;
    Converter c;
    LONG canOpen = 0, canSave = 0;
    if (FAILED(autoGetLong(item.get(), u"CanOpen", &canOpen)) || FAILED(autoGetLong(item.get(), u"CanSave", &canSave)))
      return false;
    if (!textProperty(item.get(), u"ClassName", &c.className) ||
        !textProperty(item.get(), u"Extensions", &c.extensions) ||
        !textProperty(item.get(), u"FormatName", &c.formatName))
      return false;
    c.canOpen = canOpen != 0;
    c.canSave = canSave != 0;
    out->push_back(std::move(c));
  }
  return true;
}

bool isXml(const Converter& c) { return c.className.compare(0, kXmlClass.size(), kXmlClass) == 0; }

// Runs the dialog; on confirmation *answer holds the shell's string map.
bool runDialog(IShellApplication* shell, INT id, QDialogPropertyBag& bag, IROStringsMap** answer) {
  *answer = nullptr;
  platform::ComPtr<IUnknown> result;
  if (shell->RunCommonDialog(id, static_cast<IROStringsMap*>(&bag), result.put()) != 1 || !result) return false;
  return SUCCEEDED(result->QueryInterface(IID_IROStringsMap, reinterpret_cast<void**>(answer))) && *answer != nullptr;
}

bool lookup(IROStringsMap* map, const char16_t* name, std::u16string* value) {
  BSTR key = SysAllocString(name);
  BSTR text = nullptr;
  HRESULT hr = map->GetValue(key, &text);
  SysFreeString(key);
  if (FAILED(hr)) {
    SysFreeString(text);
    return false;
  }
  value->assign(bstrView(text));
  SysFreeString(text);
  return true;
}

bool replaceBstr(BSTR* target, const std::u16string& text) {
  BSTR fresh = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (fresh == nullptr) return false;
  SysFreeString(*target);
  *target = fresh;
  return true;
}

}  // namespace

}  // namespace vyn

bool ShowOpenFileDialog(IQVynApp* application, BSTR* names) {
  using namespace vyn;
  if (names == nullptr) return false;
  try {
    platform::ComPtr<IDispatch> automation;
    if (!appAutomation(application, automation.put())) return false;
    platform::ComPtr<IDispatch> documents;
    if (FAILED(autoGetObject(automation.get(), u"Documents", documents.put()))) return false;
    platform::ComPtr<IShellApplication> shell;
    if (!appShell(application, shell.put())) return false;
    std::vector<Converter> converters;
    if (!readConverters(automation.get(), &converters)) return false;

    std::u16string filter =
        u"所有文件 (*.*)|*.*|常用文件(*.vyn ; *.vynt; *.doc; *.dot)|*.vyn;*.vynt;*.doc;*.dot|";
    for (size_t i = 0; i < converters.size(); ++i) {
      const Converter& c = converters[i];
      if (!c.canOpen || isXml(c)) continue;
      filter += c.className + u"|" + c.extensions;
      if (i + 1 < converters.size()) filter += u"|";
    }
    QDialogPropertyBag bag;
    SetDialogProperty(bag, u"Title", u"打开");
    SetDialogProperty(bag, u"Options", u"541254");  // 0x84246
    SetDialogProperty(bag, u"FilterIndex", u"2");
    SetDialogProperty(bag, u"FileName", u"");
    SetDialogProperty(bag, u"DefaultExt", u"*");
    SetDialogBoolProperty(bag, u"Ctl3D", FALSE);
    SetDialogProperty(bag, u"Filter", filter.c_str());
    SetDialogProperty(bag, u"InitialDir", u"");

    platform::ComPtr<IROStringsMap> answer;
    if (!runDialog(shell.get(), kOpenDialog, bag, answer.put())) return false;
    std::u16string chosen;
    if (!lookup(answer.get(), u"FileNames", &chosen)) return false;
    return replaceBstr(names, chosen);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool ShowSaveFileDialog(IQVynApp* application, BSTR* fileName, BSTR* formatName) {
  using namespace vyn;
  if (fileName == nullptr || formatName == nullptr) return false;
  try {
    std::u16string name(bstrView(*fileName));
    std::u16string wanted(bstrView(*formatName));
    if (wanted.empty() && application != nullptr) {
      platform::ComPtr<IQAttributeSet> options;
      if (SUCCEEDED(application->QueryService(IID_IQAttributeSet, options.putVoid())) && options) {
        const auto* text = reinterpret_cast<const char16_t*>(options->GetValue(kDefaultSaveFormat));
        if (text != nullptr) wanted = text;
      }
    }
    platform::ComPtr<IDispatch> automation;
    if (!appAutomation(application, automation.put())) return false;
    platform::ComPtr<IShellApplication> shell;
    if (!appShell(application, shell.put())) return false;
    std::vector<Converter> converters;
    if (!readConverters(automation.get(), &converters)) return false;

    std::u16string filter, pattern;
    bool havePattern = false, found = false;
    LONG filterIndex = 1, position = 1;
    std::vector<const Converter*> listed;
    for (const Converter& c : converters) {
      if (!c.canSave || isXml(c)) continue;
      filter += c.className + u"|" + c.extensions + u"|";
      if (!havePattern) {
        pattern = c.extensions;
        havePattern = true;
      }
      if (!found && c.formatName == wanted) {
        pattern = c.extensions;
        found = true;
        filterIndex = position;
      }
      listed.push_back(&c);
      ++position;
    }

    // Without the wanted format the extension goes, from the file-name part
    // only: a dot in a folder name is no extension.
    size_t separator = name.find_last_of(u"\\/");
    size_t fileStart = separator == std::u16string::npos ? 0 : separator + 1;
    if (!found) {
      size_t dot = name.rfind(u'.');
      if (dot != std::u16string::npos && dot >= fileStart) name.resize(dot);
    }
    std::u16string folder = separator == std::u16string::npos ? std::u16string() : name.substr(0, separator);
    std::u16string file = name.substr(std::min(fileStart, name.size()));

    if (file.empty() || folder.empty()) {
      platform::ComPtr<IDispatch> active;
      std::u16string activePath;
      if (FAILED(autoGetObject(automation.get(), u"ActiveDocument", active.put()))) return false;
      if (!textProperty(active.get(), u"Path", &activePath)) return false;
      if (file.empty() && !activePath.empty()) {
        if (!textProperty(active.get(), u"Name", &file)) return false;
      }
      if (folder.empty()) folder = activePath;
    }

    std::u16string extension;
    size_t star = pattern.find(u"*.");
    if (star != std::u16string::npos) {
      size_t end = pattern.find(u';', star + 2);
      extension = pattern.substr(star + 2, end == std::u16string::npos ? std::u16string::npos : end - star - 2);
    }

    QDialogPropertyBag bag;
    std::u16string indexText = platform::fromUtf8(std::to_string(filterIndex));
    SetDialogProperty(bag, u"Title", u"另存为");
    SetDialogProperty(bag, u"Options", u"548870");  // 0x86006
    SetDialogProperty(bag, u"FilterIndex", indexText.c_str());
    SetDialogProperty(bag, u"FileName", file.c_str());
    SetDialogProperty(bag, u"DefaultExt", extension.c_str());
    SetDialogProperty(bag, u"DefaultFileName", u"Doc");
    SetDialogBoolProperty(bag, u"Ctl3D", TRUE);
    SetDialogProperty(bag, u"Filter", filter.c_str());
    SetDialogProperty(bag, u"InitialDir", folder.c_str());

    platform::ComPtr<IROStringsMap> answer;
    if (!runDialog(shell.get(), kSaveDialog, bag, answer.put())) return false;
    std::u16string chosenNames, chosenIndex;
    if (!lookup(answer.get(), u"FileNames", &chosenNames) || !lookup(answer.get(), u"FilterIndex", &chosenIndex))
      return false;
    long n = std::strtol(platform::toUtf8(chosenIndex).c_str(), nullptr, 10);
    if (n < 1 || n > static_cast<long>(listed.size())) return false;
    const std::u16string& chosenFormat = listed[static_cast<size_t>(n - 1)]->formatName;
    BSTR outName = SysAllocStringLen(chosenNames.data(), static_cast<UINT>(chosenNames.size()));
    BSTR outFormat = SysAllocStringLen(chosenFormat.data(), static_cast<UINT>(chosenFormat.size()));
    if (outName == nullptr || outFormat == nullptr) {
      SysFreeString(outName);
      SysFreeString(outFormat);
      return false;
    }
    SysFreeString(*fileName);
    SysFreeString(*formatName);
    *fileName = outName;
    *formatName = outFormat;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
