// The Style object: one style of the document's style sheet (or a
// free-standing copy) seen through automation. It holds the style, the sheet
// and the document's change sink; Delete and DetachApiStyle drop the style,
// after which only the flag members and the dump still answer.

#include <string>

#include "office/style_sheet.h"
#include "writer/model/formatting/api_object.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

constexpr DWORD kLastBuiltinId = 4093;

TypeInfoHolder g_styleType{&IID_Style};

std::u16string styleName(IQStyle* style) {
  BSTR name = nullptr;
  std::u16string text;
  if (style != nullptr && SUCCEEDED(style->GetName(&name)) && name != nullptr) text = name;
  SysFreeString(name);
  return text;
}

// The linked style of style, or null (no reference taken).
IQStyle* linkOf(IQStyle* style) {
  IQStyle* link = nullptr;
  if (FAILED(style->GetLink(&link)) || link == nullptr) return nullptr;
  link->Release();
  return link;
}

bool isParaOrChar(DWORD type) { return type == vynStyleTypeParagraph || type == vynStyleTypeCharacter; }

// A paragraph or character user style linked to a user style.
bool isLinkedUserStyle(IQStyle* style) {
  if (!isParaOrChar(style->GetType()) || style->GetId() <= kLastBuiltinId) return false;
  IQStyle* link = linkOf(style);
  return link != nullptr && link->GetId() > kLastBuiltinId;
}

class QApiStyle final : public ApiObject<Style> {
 public:
  QApiStyle(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IQStyle* style,
            IQStyleSheet* sheet, IQDocChangeSink* sink)
      : ApiObject(g_styleType, parent, application, document, nullptr), m_style(style), m_sheet(sheet), m_sink(sink) {
    m_style->AddRef();
    m_sheet->AddRef();
    if (m_sink != nullptr) m_sink->AddRef();
  }
  ~QApiStyle() override {
    detach();
    if (m_sink != nullptr) m_sink->Release();
  }

  HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) override {
    if (description == nullptr) return E_INVALIDARG;
    std::u16string text = u"Style(type:CLASS)\nNameLocal";
    BSTR name = nullptr;
    if (SUCCEEDED(get_NameLocal(&name))) {
      text += u"(" + std::u16string(name != nullptr ? name : u"") + u") ";
    } else {
      text += u"(error) ";
    }
    SysFreeString(name);
    text += u"Type";
    LONG type = 0;
    if (SUCCEEDED(get_Type(&type))) {
      std::string digits = std::to_string(type);
      text += u"(" + std::u16string(digits.begin(), digits.end()) + u") ";
    } else {
      text += u"(error) ";
    }
    *description = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *description != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT STDMETHODCALLTYPE get_NameLocal(BSTR* name) override {
    if (name == nullptr) return E_INVALIDARG;
    *name = nullptr;
    if (m_style == nullptr) return E_ACCESSDENIED;
    return m_style->GetName(name);
  }
  // A refused rename cancels the step and is answered as it came.
  HRESULT STDMETHODCALLTYPE put_NameLocal(BSTR name) override {
    if (name == nullptr || name[0] == 0) return S_OK;
    if (m_style == nullptr) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-Style.put_NameLocal");
    try {
      if (isLinkedUserStyle(m_style)) {
        IQStyle* paragraph = m_style->GetType() == vynStyleTypeParagraph ? m_style : linkOf(m_style);
        IQStyle* character = paragraph == m_style ? linkOf(m_style) : m_style;
        std::u16string charName = std::u16string(name) + u" Char";
        std::u16string oldParagraph = styleName(paragraph), oldCharacter = styleName(character);
        hr = m_sheet->RenameStyle(oldParagraph.c_str(), name);
        if (SUCCEEDED(hr)) hr = m_sheet->RenameStyle(oldCharacter.c_str(), charName.c_str());
      } else {
        hr = m_sheet->RenameStyle(styleName(m_style).c_str(), name);
      }
    } catch (const QmxAccessDenied& denied) {
      hr = denied.code;
    }
    if (SUCCEEDED(hr)) notifyStyleChanged();
    return hr;
  }

  HRESULT STDMETHODCALLTYPE get_BaseStyle(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BaseStyle(VARIANT*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE get_Type(LONG* type) override {
    if (type == nullptr) return E_INVALIDARG;
    if (m_style == nullptr) return E_ACCESSDENIED;
    *type = static_cast<LONG>(m_style->GetType());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BuiltIn(VARIANT_BOOL* builtIn) override {
    if (builtIn == nullptr) return E_INVALIDARG;
    if (m_style == nullptr) return E_ACCESSDENIED;
    *builtIn = m_style->GetId() <= kLastBuiltinId ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_NextParagraphStyle(VARIANT* next) override {
    if (next == nullptr) return E_INVALIDARG;
    if (m_style == nullptr) return E_ACCESSDENIED;
    IQStyle* style = nullptr;
    HRESULT hr = m_style->GetNext(&style);
    if (FAILED(hr)) return hr;
    hr = styleVariant(style, next);
    if (style != nullptr) style->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_NextParagraphStyle(VARIANT*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE get_InUse(VARIANT_BOOL* inUse) override {
    if (inUse == nullptr) return E_INVALIDARG;
    *inUse = m_style != nullptr && (flags() & kStyleInUse) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Borders(Borders** borders) override {
    if (borders != nullptr) *borders = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE put_Borders(Borders*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ParagraphFormat(IDispatch** format) override { return notYet(format); }
  HRESULT STDMETHODCALLTYPE put_ParagraphFormat(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) override { return notYet(font); }
  HRESULT STDMETHODCALLTYPE put_Font(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Frame(IDispatch** frame) override {
    if (frame == nullptr) return E_INVALIDARG;
    *frame = nullptr;
    return m_style == nullptr ? E_ACCESSDENIED : E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE get_AutomaticallyUpdate(VARIANT_BOOL* update) override {
    return readFlag(kStyleAutoUpdate, update);
  }
  // A forwarding style refuses the change: the step is cancelled and the
  // refusal answered.
  HRESULT STDMETHODCALLTYPE put_AutomaticallyUpdate(VARIANT_BOOL update) override {
    if (m_style == nullptr) return S_OK;
    return writeFlag(u"VBA-Style.put_AutomaticallyUpdate", kStyleAutoUpdate, update == VARIANT_TRUE, true);
  }
  HRESULT STDMETHODCALLTYPE get_ListTemplate(IDispatch** list) override { return notYet(list); }
  HRESULT STDMETHODCALLTYPE get_ListLevelNumber(LONG* level) override {
    if (level == nullptr) return E_INVALIDARG;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Hidden(VARIANT_BOOL* hidden) override { return readFlag(kStyleHidden, hidden); }
  HRESULT STDMETHODCALLTYPE put_Hidden(VARIANT_BOOL hidden) override {
    if (m_style == nullptr) return S_OK;
    return writeFlag(u"VBA-Style.put_Hidden", kStyleHidden, (static_cast<USHORT>(hidden) & 0xFFFF) != 0, false);
  }

  // Removes the style from the sheet (and its linked user style), then
  // detaches; the first removal's result is answered.
  HRESULT STDMETHODCALLTYPE Delete() override {
    if (m_style == nullptr) return E_ACCESSDENIED;
    std::u16string name = styleName(m_style);
    IQStyle* link = linkOf(m_style);
    std::u16string linkName;
    bool removeLink = link != nullptr && link->GetId() > kLastBuiltinId;
    if (removeLink) linkName = styleName(link);
    bool freeStanding = (flags() & QMX_STYLE_FREE_STANDING) != 0;
    HRESULT hr = S_OK;
    UndoStepGuard guard(undo(), &hr, u"VBA-Style.Delete");
    try {
      if (!freeStanding) hr = m_sheet->DeleteStyle(name.c_str());
      detachStyle();
      if (!freeStanding && removeLink) m_sheet->DeleteStyle(linkName.c_str());
    } catch (const QmxAccessDenied& denied) {
      hr = denied.code;
      detachStyle();
    }
    if (SUCCEEDED(hr)) notifyStyleChanged();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LinkToListTemplate(IDispatch*, VARIANT*) override { return E_NOTIMPL; }

  // An unlinked paragraph style answers the built-in style 65, any other
  // unlinked style the style with id 0; S_OK with null when none is found.
  HRESULT STDMETHODCALLTYPE get_LinkStyle(VARIANT* link) override {
    if (link == nullptr) return E_INVALIDARG;
    if (m_style == nullptr) return E_ACCESSDENIED;
    IQStyle* style = nullptr;
    if (FAILED(m_style->GetLink(&style)) || style == nullptr) {
      if (style != nullptr) style->Release();
      style = nullptr;
      DWORD id = m_style->GetType() == vynStyleTypeParagraph ? kDefaultLinkedStyleId : 0;
      try {
        if (FAILED(m_sheet->GetStyleById(id, &style))) style = nullptr;
      } catch (const QmxAccessDenied&) {
        style = nullptr;
      }
    }
    HRESULT hr = styleVariant(style, link);
    if (style != nullptr) style->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_LinkStyle(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_NoSpaceBetweenParagraphsOfSameStyle(VARIANT_BOOL* value) override {
    if (value == nullptr) return E_INVALIDARG;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE put_NoSpaceBetweenParagraphsOfSameStyle(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Duplicate(Style** copy) override {
    if (copy == nullptr) return E_INVALIDARG;
    *copy = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DetachApiStyle() override {
    detach();
    return S_OK;
  }

 private:
  template <class T>
  HRESULT notYet(T** out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    return m_style == nullptr ? E_ACCESSDENIED : E_NOTIMPL;
  }

  DWORD flags() const { return QSheetStyleLayoutOf(m_style)->flags; }

  // Detached: S_OK with the out value left as it was.
  HRESULT readFlag(DWORD flag, VARIANT_BOOL* value) {
    if (value == nullptr) return E_INVALIDARG;
    if (m_style == nullptr) return S_OK;
    *value = (flags() & flag) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT writeFlag(const OLECHAR* step, DWORD flag, bool set, bool refuseForwarding) {
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, step);
    if (refuseForwarding && (flags() & QMX_STYLE_FORWARDING) != 0) {
      hr = E_ACCESSDENIED;
      return hr;
    }
    hr = _qmx_BeforeModifyAtom(m_style);
    if (FAILED(hr)) return hr;
    QSheetStyleLayout* layout = QSheetStyleLayoutOf(m_style);
    layout->flags = set ? (layout->flags | flag) : (layout->flags & ~flag);
    hr = S_OK;
    notifyStyleChanged();
    return hr;
  }

  // A VT_DISPATCH variant with a Style object over style (null stays null).
  HRESULT styleVariant(IQStyle* style, VARIANT* out) {
    VariantInit(out);
    out->vt = VT_DISPATCH;
    out->pdispVal = nullptr;
    if (style == nullptr) return S_OK;
    return CreateApiStyle(parent(), application(), document(), style, &out->pdispVal);
  }

  HRESULT notifyStyleChanged() { return m_sink != nullptr ? m_sink->Changed(1) : E_FAIL; }

  void detachStyle() {
    if (m_style != nullptr) m_style->Release();
    m_style = nullptr;
  }
  void detach() {
    detachStyle();
    if (m_sheet != nullptr) m_sheet->Release();
    m_sheet = nullptr;
  }

  IQStyle* m_style;
  IQStyleSheet* m_sheet;
  IQDocChangeSink* m_sink;
};

}  // namespace

HRESULT CreateApiStyle(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IUnknown* style,
                       IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr || document == nullptr || style == nullptr) return E_INVALIDARG;
  IQStyleSheet* sheet = nullptr;
  HRESULT hr = document->QueryDocumentService(IID_IQDocStyleSheet, reinterpret_cast<void**>(&sheet));
  if (FAILED(hr)) return hr;
  if (sheet == nullptr) return E_FAIL;
  IQDocChangeSink* sink = nullptr;
  if (FAILED(document->QueryDocumentService(IID_IQDocChangeSink, reinterpret_cast<void**>(&sink)))) sink = nullptr;
  // A style atom's IUnknown is its IQStyle: the style continues the atom's table.
  auto* object = new QApiStyle(parent, application, document, reinterpret_cast<IQStyle*>(style), sheet, sink);
  sheet->Release();
  if (sink != nullptr) sink->Release();
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = static_cast<Style*>(object);
  return S_OK;
}

}  // namespace vyn
