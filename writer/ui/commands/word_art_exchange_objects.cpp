#include "writer/ui/commands/word_art_exchange_objects.h"

#include <cstring>
#include <new>
#include <string>

#include "foundation/text_conversion.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/live_objects.h"

namespace {

// The defaults in the system code page (936).
constexpr char kDefaultText[] =
    "\xC7\xEB\xD4\xDA\xB4\xCB\xBC\xFC\xC8\xEB\xC4\xFA\xD7\xD4\xBC\xBA\xB5\xC4\xC4\xDA\xC8\xDD";
constexpr char kDefaultFont[] = "\xCB\xCE\xCC\xE5";
constexpr LONG kDefaultSize = 36;

BSTR copyOf(const OLECHAR* text) { return text ? SysAllocString(text) : nullptr; }

// The reference counting and live-object count every object here shares.
class Counted {
 public:
  Counted() { ++vynuiLiveObjects(); }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

 protected:
  virtual ~Counted() { --vynuiLiveObjects(); }
  ULONG addRef() { return ++m_refs; }
  ULONG release() {
    const ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
  }

 private:
  ULONG m_refs = 1;
};

class WordArtEditText final : public IWordArtEditText, Counted {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IWordArtEditText) return E_NOINTERFACE;
    *out = static_cast<IWordArtEditText*>(this);
    addRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return addRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return release(); }

  HRESULT STDMETHODCALLTYPE GetValues(BSTR* text, BSTR* fontName, LONG* size, VARIANT_BOOL* bold,
                                      VARIANT_BOOL* italic) override {
    if (text) *text = copyOf(m_text);
    if (fontName) *fontName = copyOf(m_fontName);
    if (size) *size = m_size;
    if (bold) *bold = m_bold ? VARIANT_TRUE : VARIANT_FALSE;
    if (italic) *italic = m_italic ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetValues(const OLECHAR* text, const OLECHAR* fontName, LONG size, SHORT bold,
                                      SHORT italic) override {
    SysFreeString(m_text);
    SysFreeString(m_fontName);
    m_text = copyOf(text);
    m_fontName = copyOf(fontName);
    m_size = size;
    m_bold = bold ? -1 : 0;
    m_italic = italic ? -1 : 0;
    return S_OK;
  }

  // The defaults keep the size and bold.
  void setDefaults(BSTR text, BSTR fontName, bool italic) {
    SysFreeString(m_text);
    SysFreeString(m_fontName);
    m_text = text;
    m_fontName = fontName;
    if (italic) m_italic = 1;
  }

 private:
  ~WordArtEditText() override {
    SysFreeString(m_text);
    SysFreeString(m_fontName);
  }
  BSTR m_text = nullptr;
  BSTR m_fontName = nullptr;
  LONG m_size = kDefaultSize;
  LONG m_bold = 0;
  LONG m_italic = 0;
};

class WordArtComposite final : public IUnknown, Counted {
 public:
  WordArtComposite(const IID& firstIid, IUnknown* first, IUnknown* second) : m_firstIid(firstIid) {
    setFirst(first);
    if (second) second->AddRef();
    m_second = second;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown) {
      *out = static_cast<IUnknown*>(this);
      addRef();
      return S_OK;
    }
    IUnknown* part = iid == m_firstIid ? m_first : iid == IID_TextEffectFormat ? m_second : nullptr;
    if (iid != m_firstIid && iid != IID_TextEffectFormat) return E_NOINTERFACE;
    return part ? part->QueryInterface(iid, out) : E_FAIL;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return addRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return release(); }

  void setFirst(IUnknown* part) {
    if (part) part->AddRef();
    if (m_first) m_first->Release();
    m_first = part;
  }
  bool isEditData() const { return m_firstIid == IID_IWordArtEditText; }

 private:
  ~WordArtComposite() override {
    if (m_first) m_first->Release();
    if (m_second) m_second->Release();
  }
  IID m_firstIid;
  IUnknown* m_first = nullptr;
  IUnknown* m_second = nullptr;
};

class InsertObjectData final : public IInsertObject, Counted {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IInsertObject) return E_NOINTERFACE;
    *out = static_cast<IInsertObject*>(this);
    addRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return addRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return release(); }

  HRESULT STDMETHODCALLTYPE SetValues(SHORT reserved, SHORT fromFile, SHORT link, SHORT displayAsIcon,
                                      const OLECHAR* fileName, const OLECHAR* classType, const CLSID* classId,
                                      const OLECHAR* iconFileName, const OLECHAR* iconLabel,
                                      LONG iconIndex) override {
    freeStrings();
    m_record.reserved = reserved;
    m_record.fromFile = fromFile;
    m_record.link = link;
    m_record.displayAsIcon = displayAsIcon;
    m_record.fileName = copyOf(fileName);
    m_record.classType = copyOf(classType);
    if (classId) m_record.classId = *classId;
    m_record.iconFileName = copyOf(iconFileName);
    m_record.iconLabel = copyOf(iconLabel);
    m_record.iconIndex = iconIndex;
    return S_OK;
  }

  const InsertObjectRecord& record() const { return m_record; }

 private:
  ~InsertObjectData() override { freeStrings(); }
  void freeStrings() {
    for (BSTR* text : {&m_record.fileName, &m_record.classType, &m_record.iconFileName, &m_record.iconLabel}) {
      SysFreeString(*text);
      *text = nullptr;
    }
  }
  InsertObjectRecord m_record{};
};

}  // namespace

IWordArtEditText* CreateWordArtEditText() { return new (std::nothrow) WordArtEditText(); }
IInsertObject* CreateInsertObjectData() { return new (std::nothrow) InsertObjectData(); }

IUnknown* CreateWordArtEffectData(IUnknown* effect, IUnknown* format) {
  // The effect part answers the text-effect holder's interface.
  static constexpr IID kEffect = {0x56D5F89E, 0xB9FE, 0x4D0D, {0xB9, 0x4B, 0xBB, 0x55, 0xEE, 0x2D, 0xAC, 0x6A}};
  return new (std::nothrow) WordArtComposite(kEffect, effect, format);
}

IUnknown* CreateWordArtEditData(IUnknown* editText, IUnknown* format) {
  return new (std::nothrow) WordArtComposite(IID_IWordArtEditText, editText, format);
}

HRESULT SetWordArtEditDataFirst(IUnknown* editData, IUnknown* editText) {
  auto* composite = dynamic_cast<WordArtComposite*>(editData);
  if (!composite || !composite->isEditData()) return E_INVALIDARG;
  composite->setFirst(editText);
  return S_OK;
}

HRESULT GetInsertObjectRecord(IInsertObject* object, InsertObjectRecord* record) {
  auto* data = dynamic_cast<InsertObjectData*>(object);
  if (!data || !record) return E_INVALIDARG;
  *record = data->record();
  return S_OK;
}

HRESULT InitWordArtEditTextDefaults(IWordArtEditText* editText, LONG preset) {
  auto* holder = dynamic_cast<WordArtEditText*>(editText);
  if (!holder) return E_INVALIDARG;
  holder->setDefaults(_Xmb_allocBSTR(kDefaultText, -1), _Xmb_allocBSTR(kDefaultFont, -1), preset == 6 || preset == 11);
  return S_OK;
}

HRESULT AddWordArtShape(IDispatch* inlineShapes, LONG preset, IWordArtEditText* editText, IDispatch** object) {
  if (object) *object = nullptr;
  if (!inlineShapes || !editText) return E_INVALIDARG;
  BSTR text = nullptr;
  BSTR fontName = nullptr;
  LONG size = 0;
  VARIANT_BOOL bold = 0, italic = 0;
  editText->GetValues(&text, &fontName, &size, &bold, &italic);
  VARIANT args[6];
  args[0] = AutomationLong(preset);
  VariantInit(&args[1]);
  args[1].vt = VT_BSTR;
  args[1].bstrVal = text;
  VariantInit(&args[2]);
  args[2].vt = VT_BSTR;
  args[2].bstrVal = fontName;
  args[3] = AutomationFloat(static_cast<float>(size));
  args[4] = AutomationLong(bold == VARIANT_TRUE ? -1 : 0);
  args[5] = AutomationLong(italic == VARIANT_TRUE ? -1 : 0);
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr = CallAutomationMethod(inlineShapes, u"AddTextEffect", args, 6, nullptr, nullptr, 0, &result);
  if (SUCCEEDED(hr) && object && result.vt == VT_DISPATCH && result.pdispVal) {
    *object = result.pdispVal;
    (*object)->AddRef();
  }
  VariantClear(&result);
  SysFreeString(text);
  SysFreeString(fontName);
  return hr;
}

int StripTextForWordArt(WCHAR* text) {
  if (!text) return 0;
  std::u16string kept;
  const std::size_t length = std::char_traits<char16_t>::length(text);
  for (std::size_t i = 0; i < length; ++i) {
    const char16_t c = text[i];
    if (c > 21) {
      kept.push_back(c);
      continue;
    }
    switch (c) {
      case 3:
      case 4:
      case 6:
      case 7:
      case 10:
      case 16:
      case 17:
      case 18:
        kept.push_back(c);
        break;
      case 19:
        // A field's code, up to its separator or end mark, goes with it.
        if (i + 1 < length && text[i + 1] != 20 && text[i + 1] != 21) text[i + 1] = 19;
        break;
      default:
        break;
    }
  }
  std::memcpy(text, kept.c_str(), (kept.size() + 1) * sizeof(char16_t));
  return kept.empty() ? 0 : 1;
}
