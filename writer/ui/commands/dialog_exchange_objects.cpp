#include "writer/ui/commands/dialog_exchange_objects.h"

#include <map>

#include "foundation/paths.h"
#include "office/folders.h"
#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/commands/command_support.h"
#include "writer/ui/core_application.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/string_list.h"

using platform::ComPtr;

namespace {

// The counting frame of the exchange objects: one interface besides
// IUnknown, one reference at creation, counted among the live objects.
template <typename Interface, const IID& kIid>
class ExchangeObject : public Interface {
 public:
  ExchangeObject() { ++vynuiLiveObjects(); }
  ExchangeObject(const ExchangeObject&) = delete;
  ExchangeObject& operator=(const ExchangeObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == kIid) {
      *out = static_cast<Interface*>(this);
      ++m_refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
  }

 protected:
  virtual ~ExchangeObject() { --vynuiLiveObjects(); }

 private:
  ULONG m_refs = 1;
};

template <typename T>
void replaceHeld(T** slot, T* value) {
  if (value) value->AddRef();
  if (*slot) (*slot)->Release();
  *slot = value;
}

class SymbolSelection final : public ExchangeObject<ISymbolSelection, IID_ISymbolSelection> {
 public:
  ~SymbolSelection() override { replaceHeld<IDispatch>(&m_selection, nullptr); }

  HRESULT STDMETHODCALLTYPE GetInitialSymbol(BSTR* fontName, LONG* symbol, LONG* found) override {
    if (!m_selection) return S_FALSE;
    ComPtr<IDispatch> range;
    if (GetAutomationObject(m_selection, u"Range", range.put()) != S_OK) return S_FALSE;
    LONG value = 0;
    if (FAILED(GetAutomationLong(range.get(), u"Symbol", &value))) return S_FALSE;
    if (symbol) *symbol = value;
    BSTR name = nullptr;
    GetAutomationText(range.get(), u"SymbolFontName", &name);
    if (fontName) {
      *fontName = name;
    } else {
      SysFreeString(name);
    }
    if (found) *found = -1;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE InsertSymbol(const OLECHAR* fontName, LONG character, LONG unicode) override {
    if (!m_selection) return E_FAIL;
    const OLECHAR* names[] = {u"CharacterNumber", u"Font", u"Unicode", u"Bias"};
    VARIANT values[4];
    values[0] = AutomationLong(character & 0xFFFF);
    VariantInit(&values[1]);
    values[1].vt = VT_BSTR;
    values[1].bstrVal = SysAllocString(fontName ? fontName : u"");
    values[2] = AutomationBool(unicode != 0);
    values[3] = AutomationLong(0);
    const HRESULT hr = CallAutomationMethod(m_selection, u"InsertSymbol", nullptr, 0, names, values, 4, nullptr);
    VariantClear(&values[1]);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE SetTarget(IDispatch* selection) override {
    if (!selection) return E_FAIL;
    replaceHeld(&m_selection, selection);
    return S_OK;
  }

 private:
  IDispatch* m_selection = nullptr;
};

class WordArtTextEffect final : public ExchangeObject<IWordArtTextEffect, IID_IWordArtTextEffect> {
 public:
  HRESULT STDMETHODCALLTYPE GetEffect(LONG* effect) override {
    if (!effect) return E_POINTER;
    *effect = m_effect;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetEffect(LONG effect) override {
    m_effect = effect;
    return S_OK;
  }

 private:
  LONG m_effect = 0;
};

class PasteSpecialData final : public ExchangeObject<IPasteSpecial, IID_IPasteSpecial> {
 public:
  PasteSpecialData(IUnknown* application, IDispatch* selection) {
    replaceHeld(&m_application, application);
    replaceHeld(&m_selection, selection);
  }
  ~PasteSpecialData() override {
    replaceHeld<IDispatch>(&m_selection, nullptr);
    replaceHeld<IUnknown>(&m_application, nullptr);
  }

  LONG STDMETHODCALLTYPE GetFormatCount() override {
    return m_application && CanPasteClipboard(m_application) == S_OK ? 1 : 0;
  }

  HRESULT STDMETHODCALLTYPE GetFormat(LONG, PasteSpecialFormat* format) override {
    if (!format) return 0;
    format->name = SysAllocString(u"文本");
    format->description = SysAllocString(u"以文本形式插入剪贴板的内容，但不包含格式。");
    format->first = 0;
    format->second = 0;
    format->third = 1;
    return 0;
  }

  HRESULT STDMETHODCALLTYPE Paste(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override {
    if (m_selection) CallMethod(m_selection, u"Paste");
    return S_OK;
  }

 private:
  IUnknown* m_application = nullptr;
  IDispatch* m_selection = nullptr;
};

StringList& templateFolderList() {
  static StringList list;
  return list;
}

class NewTemplate final : public ExchangeObject<INewTemplate, IID_INewTemplate> {
 public:
  ~NewTemplate() override { SysFreeString(m_name); }

  HRESULT STDMETHODCALLTYPE SetName(const OLECHAR* path) override {
    SysFreeString(m_name);
    m_name = path ? SysAllocString(path) : nullptr;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetTemplateFolders(IROStrings** folders) override {
    if (!folders) return E_POINTER;
    WCHAR buffer[260] = {};
    std::u16string root;
    if (SUCCEEDED(_qmx_GetDirInfo(18, -1, 1, buffer, 260))) root = buffer;
    FillTemplateFolders(root, &templateFolderList());
    *folders = &templateFolderList();
    return S_OK;
  }

  BSTR name() const { return m_name; }

 private:
  BSTR m_name = nullptr;
};

// The open Find and Replace dialog of each application's automation object.
// Each entry holds the one reference that opening the dialog returned.
std::map<IUnknown*, IUnknown*>& findDialogMap() {
  static std::map<IUnknown*, IUnknown*> map;
  return map;
}

class FindDialogSink final : public ExchangeObject<IGeneralEvent, IID_IGeneralEvent> {
 public:
  FindDialogSink(IUnknown* key, IUnknown* window) : m_key(key), m_window(window) {}

  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown* sender, DWORD eventId, ULONG_PTR, ULONG_PTR) override {
    if (eventId == kEventDialogCreated) {
      findDialogMap()[m_key] = sender;
    } else if (eventId == kEventDialogClosed) {
      auto it = findDialogMap().find(m_key);
      if (sender) sender->Release();
      if (it != findDialogMap().end()) it->second = nullptr;
    }
    return S_OK;
  }

 private:
  IUnknown* m_key;
  IUnknown* m_window;  // the window active when the dialog opened
};

}  // namespace

ISymbolSelection* CreateSymbolSelection() { return new (std::nothrow) SymbolSelection(); }
IWordArtTextEffect* CreateWordArtTextEffect() { return new (std::nothrow) WordArtTextEffect(); }
IPasteSpecial* CreatePasteSpecialData(IUnknown* application, IDispatch* selection) {
  return new (std::nothrow) PasteSpecialData(application, selection);
}
INewTemplate* CreateNewTemplate() { return new (std::nothrow) NewTemplate(); }
IGeneralEvent* CreateFindDialogSink(IUnknown* key, IUnknown* window) {
  return new (std::nothrow) FindDialogSink(key, window);
}

IUnknown* FindDialogOf(IUnknown* key) {
  auto it = findDialogMap().find(key);
  return it == findDialogMap().end() ? nullptr : it->second;
}

void ClearFindDialogs() {
  for (auto& [key, dialog] : findDialogMap())
    if (dialog) dialog->Release();
  findDialogMap().clear();
}

void FillTemplateFolders(const std::u16string& templatesFolder, StringList* list) {
  list->Clear();
  if (templatesFolder.empty()) return;
  const std::u16string prefix = templatesFolder + u"/vyn/";
  const std::u16string pattern = prefix + u"*";
  XFindDataW entry{};
  void* search = _XFindFirstW(pattern.c_str(), 0x10, &entry);
  if (!search) return;
  do {
    const std::u16string name = entry.name;
    if ((entry.attributes & ~0x10u) == 0 && (entry.attributes & 0x10u) && name != u"." && name != u"..")
      list->Add((prefix + name).c_str());
  } while (_XFindNextW(search, &entry));
  _XFindClose(search);
}

// ---- View commands: the template chosen in the new-from-template dialog ----
BSTR GetNewTemplateName(INewTemplate* object) {
  ComPtr<INewTemplate> known;
  if (!object || FAILED(object->QueryInterface(IID_INewTemplate, known.putVoid())) || !known) return nullptr;
  const BSTR name = static_cast<NewTemplate*>(known.get())->name();
  return name ? SysAllocString(name) : nullptr;
}
