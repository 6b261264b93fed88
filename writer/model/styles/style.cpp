// The Style object: one style of the document's style sheet (or a
// free-standing copy) seen through automation. It holds the style, the sheet
// and the document's change sink; Delete and DetachApiStyle drop the style,
// after which only the flag members and the dump still answer.

#include <strings.h>

#include <new>
#include <string>

#include "office/style_sheet.h"
#include "text/store.h"
#include "platform/com/invoker.h"
#include "writer/model/formatting/dispatch_args.h"
#include "writer/common/attr_sets.h"
#include "writer/list_levels.h"
#include "writer/lists.h"
#include "writer/model/formatting/api_errors.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/model/styles/style_internal.h"
#include "writer/model/styles/style_sample.h"
#include "writer/paragraph_format.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

constexpr DWORD kLastBuiltinId = kLastBuiltinStyleId;
constexpr DWORD kNoSpaceSameStyle = plainId(39);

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
    for (IQAttrSource*& source : m_sources) {
      if (source != nullptr) source->Release();
      source = nullptr;
    }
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

  HRESULT STDMETHODCALLTYPE get_BaseStyle(VARIANT* base) override {
    if (base == nullptr) return E_INVALIDARG;
    if (m_style == nullptr) return E_ACCESSDENIED;
    return styleVariant(StyleBaseOf(m_style), base);
  }
  // A refusal or failure is answered, not only its step cancelled.
  HRESULT STDMETHODCALLTYPE put_BaseStyle(VARIANT* base) override {
    if (base == nullptr) return E_INVALIDARG;
    if (m_style == nullptr) return E_ACCESSDENIED;
    HRESULT step = E_FAIL;
    UndoStepGuard guard(undo(), &step, u"VBA-Style.put_BaseStyle");
    try {
      IQStyle* found = nullptr;
      HRESULT hr = styleFromVariant(base, &found);
      if (FAILED(hr) || found == nullptr) {
        if (!isNoStyle(base)) return step = raiseApiError(application(), kErrStyleBaseWrong);
        step = SetStyleBase(m_style, nullptr);
        if (SUCCEEDED(step)) notifyStyleChanged();
        return step;
      }
      StyleHold hold(found);
      if (found->GetType() != m_style->GetType()) return step = raiseApiError(application(), kErrStyleBaseWrong);
      int depth = 0;
      for (IQStyle* walk = found; walk != nullptr && depth < kAttrMaxChainDepth; walk = StyleBaseOf(walk), ++depth) {
        if (walk == m_style) return step = raiseApiError(application(), kErrStyleBaseLoop);
      }
      if ((QSheetStyleLayoutOf(found)->flags & QMX_STYLE_FREE_STANDING) != 0) {
        step = E_ABORT;  // a free-standing copy serves as no base
        return S_OK;
      }
      hr = RebaseStyleAttrs(m_style, found);
      if (SUCCEEDED(hr)) hr = SetStyleBase(m_style, found);
      if (SUCCEEDED(hr)) notifyStyleChanged();
      return step = hr;
    } catch (const QmxAccessDenied& denied) {
      return step = denied.code;
    }
  }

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
  HRESULT STDMETHODCALLTYPE put_NextParagraphStyle(VARIANT* next) override {
    if (next == nullptr) return E_INVALIDARG;
    if (m_style == nullptr) return E_ACCESSDENIED;
    if (m_style->GetType() != vynStyleTypeParagraph) return S_FALSE;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-Style.put_NextParagraphStyle");
    try {
      IQStyle* found = nullptr;
      hr = styleFromVariant(next, &found);
      if (FAILED(hr) || found == nullptr) return hr;
      StyleHold hold(found);
      if (found->GetType() != vynStyleTypeParagraph) return hr;
      QSheetStyleLayout* layout = QSheetStyleLayoutOf(found);
      if ((layout->flags & QMX_STYLE_FORWARDING) == 0 && (layout->flags & kStyleInUse) == 0) {
        hr = _qmx_BeforeModifyAtom(found);
        if (FAILED(hr)) return hr;
        layout->flags |= kStyleInUse;
      }
      hr = m_style->SetNext(found);
      if (SUCCEEDED(hr)) notifyStyleChanged();
    } catch (const QmxAccessDenied& denied) {
      hr = denied.code;
    }
    return hr;
  }

  HRESULT STDMETHODCALLTYPE get_InUse(VARIANT_BOOL* inUse) override {
    if (inUse == nullptr) return E_INVALIDARG;
    *inUse = m_style != nullptr && (flags() & kStyleInUse) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Borders(Borders** borders) override {
    if (borders == nullptr) return E_INVALIDARG;
    *borders = nullptr;
    if (m_style == nullptr) return E_ACCESSDENIED;
    DWORD type = m_style->GetType();
    if (type == vynStyleTypeParagraph) {
      IDispatch* object = nullptr;
      if (FAILED(get_ParagraphFormat(&object)) || object == nullptr) return E_ACCESSDENIED;
      HRESULT hr = static_cast<_ParagraphFormat*>(object)->get_Borders(borders);
      object->Release();
      return hr;
    }
    if (type == vynStyleTypeCharacter) {
      IDispatch* object = nullptr;
      if (FAILED(get_Font(&object)) || object == nullptr) return E_ACCESSDENIED;
      HRESULT hr = static_cast<_Font*>(object)->get_Borders(borders);
      object->Release();
      return hr;
    }
    return E_ACCESSDENIED;
  }
  // A failure is answered, not only its step cancelled.
  HRESULT STDMETHODCALLTYPE put_Borders(Borders* borders) override {
    if (m_style == nullptr) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-Style.put_Borders");
    DWORD type = m_style->GetType();
    IDispatch* object = nullptr;
    if (type == vynStyleTypeParagraph) {
      hr = get_ParagraphFormat(&object);
      if (SUCCEEDED(hr) && object != nullptr) hr = static_cast<_ParagraphFormat*>(object)->put_Borders(borders);
    } else if (type == vynStyleTypeCharacter) {
      hr = get_Font(&object);
      if (SUCCEEDED(hr) && object != nullptr) hr = static_cast<_Font*>(object)->put_Borders(borders);
    }
    if (SUCCEEDED(hr) && object == nullptr) hr = E_FAIL;
    if (object != nullptr) object->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_ParagraphFormat(IDispatch** format) override {
    if (format == nullptr) return E_INVALIDARG;
    *format = nullptr;
    if (m_style == nullptr) return E_ACCESSDENIED;
    DWORD type = m_style->GetType();
    if (type == vynStyleTypeTable || type == vynStyleTypeList) return E_ACCESSDENIED;
    if (!isParaOrChar(type)) return E_FAIL;
    IQAttrSource* source = attrSource(kStyleAttrsParagraph);
    if (source == nullptr) return E_FAIL;
    return CreateApiParagraphFormat(application(), parent(), application(), document(), 0, source, format);
  }
  HRESULT STDMETHODCALLTYPE put_ParagraphFormat(IDispatch* format) override {
    if (m_style == nullptr) return E_ACCESSDENIED;
    if (m_style->GetType() != vynStyleTypeParagraph) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-Style.put_ParagraphFormat");
    hr = applyFrom(format, "QParagraphFormat", kStyleAttrsParagraph);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) override {
    if (font == nullptr) return E_INVALIDARG;
    *font = nullptr;
    if (m_style == nullptr) return E_ACCESSDENIED;
    DWORD type = m_style->GetType();
    if (type == vynStyleTypeTable || type == vynStyleTypeList) return E_ACCESSDENIED;
    if (type == vynStyleTypeCharacter) {
      IQAttrSource* source = attrSource(kStyleAttrsCharacter);
      if (source == nullptr) return E_FAIL;
      return CreateApiFont(font, parent(), application(), document(), source);
    }
    if (type != vynStyleTypeParagraph) return E_FAIL;
    VARIANT link;
    VariantInit(&link);
    HRESULT hr = get_LinkStyle(&link);
    if (SUCCEEDED(hr) && link.vt == VT_DISPATCH && link.pdispVal != nullptr)
      hr = static_cast<Style*>(link.pdispVal)->get_Font(font);
    VariantClear(&link);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) override {
    if (m_style == nullptr) return E_ACCESSDENIED;
    DWORD type = m_style->GetType();
    if (type == vynStyleTypeTable || type == vynStyleTypeList) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-Style.put_Font");
    if (isParaOrChar(type)) hr = applyFrom(font, "QApiFont", kStyleAttrsCharacter);
    return hr;
  }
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
  HRESULT STDMETHODCALLTYPE get_ListTemplate(IDispatch** list) override {
    if (list == nullptr) return E_INVALIDARG;
    *list = nullptr;
    if (!listCapable()) return E_ACCESSDENIED;
    BagRef attrs;
    HRESULT hr = paragraphAttrs(attrs.put());
    if (FAILED(hr) || attrs.get() == nullptr) return hr;
    auto* found = reinterpret_cast<IQVynListTemplate*>(static_cast<UINT_PTR>(attrOf(attrs.get(), para::kList)));
    if (found == nullptr) return S_OK;
    ListTemplate* made = nullptr;
    hr = CreateTemplateFromList(static_cast<Style*>(this), application(), nullptr, found, &made);
    *list = made;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_ListLevelNumber(LONG* level) override {
    if (level == nullptr) return E_INVALIDARG;
    if (!listCapable()) return E_ACCESSDENIED;
    BagRef attrs;
    HRESULT hr = paragraphAttrs(attrs.put());
    if (FAILED(hr)) return hr;
    LONG stored = attrs.get() != nullptr ? static_cast<LONG>(attrOf(attrs.get(), para::kListLevel)) : -1;
    *level = stored + 1;
    return S_OK;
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
  HRESULT STDMETHODCALLTYPE LinkToListTemplate(IDispatch* list, VARIANT* levelNumber) override {
    if (m_style == nullptr) return E_ACCESSDENIED;
    LONG level = 1;
    VARIANT number;
    VariantInit(&number);
    if (levelNumber != nullptr && levelNumber->vt != VT_ERROR && levelNumber->vt != VT_EMPTY &&
        SUCCEEDED(VariantChangeType(&number, levelNumber, 0, VT_I4)) && number.lVal >= 1 && number.lVal <= 9)
      level = number.lVal;
    HRESULT hr = E_ACCESSDENIED;
    UndoStepGuard guard(undo(), &hr, u"VBA-Style.LinkToListTemplate");
    if (!listCapable()) return hr;
    try {
      hr = linkToList(list, level);
    } catch (const QmxAccessDenied& denied) {
      hr = denied.code;
    }
    return hr;
  }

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
  HRESULT STDMETHODCALLTYPE put_LinkStyle(VARIANT* link) override {
    if (m_style == nullptr) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-Style.put_LinkStyle");
    try {
      IQStyle* relinked = nullptr;
      DWORD type = m_style->GetType();
      if (type == vynStyleTypeParagraph) relinked = m_style;
      if (type == vynStyleTypeCharacter) relinked = linkOf(m_style);
      if (relinked == nullptr || link == nullptr) return hr;
      IQStyle* found = nullptr;
      if (FAILED(styleFromVariant(link, &found)) || found == nullptr) return hr;
      StyleHold hold(found);
      hr = relinked->SetLink(found);
      if (SUCCEEDED(hr)) notifyStyleChanged();
    } catch (const QmxAccessDenied& denied) {
      hr = denied.code;
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_NoSpaceBetweenParagraphsOfSameStyle(VARIANT_BOOL* value) override {
    if (value == nullptr) return E_INVALIDARG;
    if (m_style == nullptr || m_style->GetType() != vynStyleTypeParagraph) return E_ACCESSDENIED;
    BagRef attrs;
    HRESULT hr = paragraphAttrs(attrs.put());
    if (FAILED(hr)) return hr;
    *value = attrs.get() != nullptr && attrOf(attrs.get(), kNoSpaceSameStyle) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_NoSpaceBetweenParagraphsOfSameStyle(VARIANT_BOOL value) override {
    if (m_style == nullptr || m_style->GetType() != vynStyleTypeParagraph) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-Style.put_NoSpaceBetweenParagraphsOfSameStyle");
    BagRef attrs;
    hr = paragraphAttrs(attrs.put());
    if (FAILED(hr) || attrs.get() == nullptr) return hr;
    hr = AttrBagSet(attrs.get(), kNoSpaceSameStyle, value != 0 ? 1 : 0);
    if (SUCCEEDED(hr)) attrSource(kStyleAttrsParagraph)->ApplyAttrs(attrs.get(), QATTR_APPLY_SET);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Duplicate(Style** copy) override {
    if (copy == nullptr) return E_INVALIDARG;
    *copy = nullptr;
    if (m_style == nullptr) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, u"VBA-Style.Duplicate");
    try {
      hr = duplicate(copy);
    } catch (const QmxAccessDenied& denied) {
      hr = denied.code;
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE DetachApiStyle() override {
    detach();
    return S_OK;
  }

 // The style behind the object, or null once detached.
  IQStyle* style() const { return m_style; }
  IQStyleSheet* sheet() const { return m_sheet; }
  // The cached source of that kind, made on first use; null for another kind.
  IQAttrSource* attrSource(LONG kind) {
    if (kind != kStyleAttrsParagraph && kind != kStyleAttrsCharacter) return nullptr;
    IQAttrSource*& cached = m_sources[kind - 1];
    if (cached == nullptr && m_style != nullptr &&
        FAILED(CreateStyleAttrSource(document(), m_sheet, m_sink, m_style, kind, &cached)))
      cached = nullptr;
    return cached;
  }
  // Keeps the free-standing partner of a duplicated paragraph style alive.
  void holdLinkedCopy(IQStyle* link) {
    link->AddRef();
    m_linkedCopy = link;
  }

 protected:
  void* queryFace(REFIID iid) override {
    if (iid == IID_IQClassNameLookup) return static_cast<IQClassNameLookup*>(&m_lookup);
    if (iid == IID_IQVynStyle) return static_cast<IQVynStyle*>(&m_sample);
    if (iid == IID_IQPreviewDrawer) return static_cast<IQPreviewDrawer*>(&m_preview);
    return nullptr;
  }

 private:
  // Owns one style reference.
  struct StyleHold {
    explicit StyleHold(IQStyle* held) : style(held) {}
    ~StyleHold() {
      if (style != nullptr) style->Release();
    }
    StyleHold(const StyleHold&) = delete;
    StyleHold& operator=(const StyleHold&) = delete;
    IQStyle* style;
  };

  class Lookup final : public ObjectFace<IQClassNameLookup> {
   public:
    explicit Lookup(QApiStyle* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    void* STDMETHODCALLTYPE LookupClass(const char* name) override {
      return name != nullptr && strcasecmp(name, "QApiStyle") == 0 ? m_owner : nullptr;
    }

   private:
    QApiStyle* m_owner;
  };
  class Sample final : public ObjectFace<IQVynStyle> {
   public:
    explicit Sample(QApiStyle* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE DrawStyleSample(HDC dc, LONG x, LONG y, LONG width, LONG height) override {
      return m_owner->drawSample(dc, x, y, width, height);
    }

   private:
    QApiStyle* m_owner;
  };
  class Preview final : public ObjectFace<IQPreviewDrawer> {
   public:
    explicit Preview(QApiStyle* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE PreparePreview() override { return m_owner->beginPreview(); }
    HRESULT STDMETHODCALLTYPE DrawPreview(HDC dc, const RECT* rect) override {
      if (m_owner->m_listener == nullptr || rect == nullptr) return S_OK;
      return m_owner->m_listener->draw(dc, *rect);
    }
    HRESULT STDMETHODCALLTYPE EndPreview() override {
      m_owner->endPreview();
      return S_OK;
    }

   private:
    QApiStyle* m_owner;
  };

  HRESULT drawSample(HDC dc, LONG x, LONG y, LONG width, LONG height) {
    if (m_style == nullptr) return S_OK;
    DWORD type = m_style->GetType();
    if (!isParaOrChar(type)) return S_OK;
    BagRef paragraph, character;
    if (type == vynStyleTypeParagraph) {
      if (IQAttrSource* source = attrSource(kStyleAttrsParagraph))
        source->GetAttrs(paragraph.put(), nullptr, QATTR_GET_MERGED, 0);
    }
    if (IQAttrSource* source = attrSource(kStyleAttrsCharacter))
      source->GetAttrs(character.put(), nullptr, QATTR_GET_MERGED, 0);
    StyleSample sample;
    sample.text = styleName(m_style);
    sample.paragraph = type == vynStyleTypeParagraph ? paragraph.get() : nullptr;
    sample.character = character.get();
    sample.sheet = m_sheet;
    IQFontTable* fonts = nullptr;
    if (FAILED(document()->QueryDocumentService(IID_IQFontTable, reinterpret_cast<void**>(&fonts))) &&
        (application() == nullptr ||
         FAILED(application()->QueryAppService(IID_IQFontTable, reinterpret_cast<void**>(&fonts)))))
      fonts = nullptr;
    sample.fonts = fonts;
    HRESULT hr = DrawStyleSampleText(sample, dc, x, y, width, height);
    if (fonts != nullptr) fonts->Release();
    return hr;
  }

  HRESULT beginPreview() {
    if (m_listener != nullptr) return S_OK;
    m_listener = CreatePreviewListener(document(), &m_sample);
    return m_listener != nullptr ? S_OK : S_FALSE;
  }
  void endPreview() {
    if (m_listener == nullptr) return;
    m_listener->stop();
    m_listener->Release();
    m_listener = nullptr;
  }

  // A Style object (VT_UNKNOWN or VT_DISPATCH) or what Styles.Item takes;
  // the style with a reference, or null.
  HRESULT styleFromVariant(VARIANT* value, IQStyle** found) {
    *found = nullptr;
    VARIANT* v = value;
    if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal != nullptr) v = v->pvarVal;
    if (v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) {
      IQStyle* style = StyleOfObject(v->punkVal);
      if (style != nullptr) style->AddRef();
      *found = style;
      return S_OK;
    }
    return FindSheetStyle(m_sheet, v, found);
  }
  // The arguments that remove a base: an empty or null string, a null
  // object, nothing, or the number 0.
  static bool isNoStyle(const VARIANT* v) {
    if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal != nullptr) v = v->pvarVal;
    switch (v->vt) {
      case VT_EMPTY:
      case VT_NULL: return true;
      case VT_BSTR: return v->bstrVal == nullptr || v->bstrVal[0] == 0;
      case VT_UNKNOWN:
      case VT_DISPATCH: return v->punkVal == nullptr;
      case VT_I2: return v->iVal == 0;
      case VT_I4: return v->lVal == 0;
      case VT_R8: return v->dblVal == 0;
      default: return false;
    }
  }

  bool listCapable() const {
    if (m_style == nullptr) return false;
    DWORD type = m_style->GetType();
    return type == vynStyleTypeParagraph || type == vynStyleTypeList;
  }
  // The paragraph-kind attributes (own, along the base chain); S_OK with
  // null for a style without them.
  HRESULT paragraphAttrs(QAttrBag** attrs) {
    *attrs = nullptr;
    IQAttrSource* source = attrSource(kStyleAttrsParagraph);
    if (source == nullptr) return E_FAIL;
    return source->GetAttrs(attrs, nullptr, QATTR_GET_MERGED, 0);
  }
  static AttrValue attrOf(QAttrBag* bag, DWORD id) {
    DWORD inherited = 0;
    return AttrBagGetInherited(bag, id, &inherited);
  }

  // Applies what the object of that class holds through this style's source
  // of that kind; E_FAIL for a null or foreign object.
  HRESULT applyFrom(IDispatch* object, const char* className, LONG kind) {
    if (object == nullptr) return E_FAIL;
    IQClassNameLookup* lookup = nullptr;
    if (FAILED(object->QueryInterface(IID_IQClassNameLookup, reinterpret_cast<void**>(&lookup))) || lookup == nullptr)
      return E_FAIL;
    void* found = lookup->LookupClass(className);
    lookup->Release();
    if (found == nullptr) return E_FAIL;
    IQAttrSource* other = kind == kStyleAttrsParagraph ? static_cast<ApiObject<_ParagraphFormat>*>(found)->source()
                                                      : static_cast<ApiObject<_Font>*>(found)->source();
    IQAttrSource* mine = attrSource(kind);
    if (other == nullptr || mine == nullptr) return E_FAIL;
    BagRef attrs;
    HRESULT hr = other->GetAttrs(attrs.put(), nullptr, QATTR_GET_MERGED, 0);
    if (FAILED(hr)) return hr;
    if (attrs.get() == nullptr) return E_FAIL;
    return mine->ApplyAttrs(attrs.get(), QATTR_APPLY_SET);
  }

  HRESULT linkToList(IDispatch* list, LONG level) {
    IQAttrSource* source = attrSource(kStyleAttrsParagraph);
    if (source == nullptr) return E_FAIL;
    BagRef attrs;
    HRESULT hr = source->GetAttrs(attrs.put(), nullptr, QATTR_GET_MERGED, 0);
    if (FAILED(hr) || attrs.get() == nullptr) return FAILED(hr) ? hr : E_FAIL;
    bool levelChanged = false;
    if (static_cast<LONG>(attrOf(attrs.get(), para::kListLevel)) + 1 != level) {
      hr = AttrBagSet(attrs.get(), para::kListLevel, static_cast<AttrValue>(static_cast<ULONG>(level - 1)));
      if (FAILED(hr)) return hr;
      source->ApplyAttrs(attrs.get(), QATTR_APPLY_SET);
      levelChanged = true;
    }
    ListTemplate* given = nullptr;
    if (list != nullptr &&
        FAILED(list->QueryInterface(IID_ListTemplate, reinterpret_cast<void**>(&given))))
      given = nullptr;
    if (given != nullptr) {
      hr = linkTemplate(given, level);
      given->Release();
      return hr;
    }
    auto* current = reinterpret_cast<IQVynListTemplate*>(attrOf(attrs.get(), para::kList));
    if (current != nullptr) {
      QAttrBag* holder = attrs.get();
      holder->AddRef();
      hr = RemoveParagraphList(&holder, current, TRUE);
      if (SUCCEEDED(hr)) source->ApplyAttrs(holder, QATTR_APPLY_SET);
      holder->Release();
      if (SUCCEEDED(hr)) notifyStyleChanged();
      return hr;
    }
    if (levelChanged) notifyStyleChanged();
    return S_OK;
  }
  HRESULT linkTemplate(ListTemplate* given, LONG level) {
    ListTemplate* chosen = given;
    chosen->AddRef();
    ListLevels* levels = nullptr;
    HRESULT hr = chosen->get_ListLevels(&levels);
    LONG count = 0;
    if (SUCCEEDED(hr) && levels != nullptr) levels->get_Count(&count);
    if (SUCCEEDED(hr) && count < level) {
      ListTemplate* converted = nullptr;
      hr = given->Convert(1, &converted);
      if (SUCCEEDED(hr) && converted != nullptr) {
        chosen->Release();
        chosen = converted;
        if (levels != nullptr) levels->Release();
        levels = nullptr;
        hr = chosen->get_ListLevels(&levels);
      }
    }
    if (SUCCEEDED(hr) && levels != nullptr) {
      ListLevel* item = nullptr;
      hr = levels->Item(level, &item);
      if (SUCCEEDED(hr) && item != nullptr) {
        std::u16string name = styleName(m_style);
        BSTR text = SysAllocString(name.c_str());
        hr = item->put_LinkedStyle(text);
        SysFreeString(text);
        item->Release();
      }
    }
    if (levels != nullptr) levels->Release();
    IQVynListTemplate* made = nullptr;
    if (SUCCEEDED(hr)) hr = CreateListFromTemplate(document(), nullptr, 4, chosen, &made);
    if (SUCCEEDED(hr) && made != nullptr) hr = LinkLevelStyles(document(), made);
    if (SUCCEEDED(hr)) hr = S_OK;
    if (made != nullptr) made->Release();
    chosen->Release();
    if (SUCCEEDED(hr)) notifyStyleChanged();
    return hr;
  }

  // A free-standing copy of the style: a character copy shares the bag and
  // takes the link, a paragraph copy comes with a copy of its linked style.
  HRESULT duplicate(Style** copy) {
    IQDataLayer* layer = nullptr;
    HRESULT hr = document()->QueryDocumentService(IID_IQDataLayer, reinterpret_cast<void**>(&layer));
    if (FAILED(hr)) return hr;
    if (layer == nullptr) return E_FAIL;
    DWORD type = m_style->GetType();
    IQStyle* made = nullptr;
    hr = _qmx_CreateDissociativeStyle(layer, &made, type, FALSE);
    IQStyle* madeLink = nullptr;
    if (SUCCEEDED(hr) && type == vynStyleTypeParagraph) {
      IQStyle* link = linkOf(m_style);
      if (link == nullptr) {
        made->Release();
        layer->Release();
        return S_OK;
      }
      hr = _qmx_CreateDissociativeStyle(layer, &madeLink, vynStyleTypeCharacter, FALSE);
      if (SUCCEEDED(hr)) hr = shareBag(madeLink, QSheetStyleLayoutOf(link)->bag);
      if (SUCCEEDED(hr)) hr = shareBag(made, QSheetStyleLayoutOf(m_style)->bag);
      if (SUCCEEDED(hr)) hr = made->SetLink(madeLink);
    } else if (SUCCEEDED(hr) && type == vynStyleTypeCharacter) {
      hr = shareBag(made, QSheetStyleLayoutOf(m_style)->bag);
      IQStyle* link = linkOf(m_style);
      if (SUCCEEDED(hr) && link != nullptr) hr = made->SetLink(link);
    }
    layer->Release();
    IDispatch* object = nullptr;
    if (SUCCEEDED(hr)) hr = CreateApiDissociativeStyle(parent(), application(), document(), made, &object);
    if (made != nullptr) made->Release();
    if (madeLink != nullptr) madeLink->Release();
    if (SUCCEEDED(hr)) *copy = static_cast<Style*>(object);
    return hr;
  }
  static HRESULT shareBag(IQStyle* style, QAttrBag* bag) {
    if (bag == nullptr) return S_OK;
    HRESULT hr = _qmx_BeforeModifyAtom(style);
    if (FAILED(hr)) return hr;
    QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
    bag->AddRef();
    if (layout->bag != nullptr) layout->bag->Release();
    layout->bag = bag;
    return S_OK;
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
    endPreview();
    detachStyle();
    if (m_linkedCopy != nullptr) m_linkedCopy->Release();
    m_linkedCopy = nullptr;
    if (m_sheet != nullptr) m_sheet->Release();
    m_sheet = nullptr;
  }

  Lookup m_lookup{this};
  Sample m_sample{this};
  Preview m_preview{this};
  PreviewListener* m_listener = nullptr;
  IQStyle* m_style;
  IQStyle* m_linkedCopy = nullptr;
  IQStyleSheet* m_sheet;
  IQDocChangeSink* m_sink;
  IQAttrSource* m_sources[2] = {nullptr, nullptr};
};

platform::TypeDesc styleType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Style;
  type.name = u"Style";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  auto prop = [] { return std::vector<platform::ParamDesc>{platform::param(u"prop")}; };
  type.members = {
      platform::propertyGet<&Style::get_NameLocal>(u"NameLocal", DISPID_VALUE),
      platform::propertyPut<&Style::put_NameLocal>(u"NameLocal", DISPID_VALUE, prop()),
      platform::propertyGet<&Style::get_BaseStyle>(u"BaseStyle", 1),
      platform::propertyPut<&Style::put_BaseStyle>(u"BaseStyle", 1, prop()),
      platform::propertyGet<&Style::get_Type>(u"Type", 3),
      platform::propertyGet<&Style::get_BuiltIn>(u"BuiltIn", 4, {}, VT_BOOL),
      platform::propertyGet<&Style::get_NextParagraphStyle>(u"NextParagraphStyle", 5),
      platform::propertyPut<&Style::put_NextParagraphStyle>(u"NextParagraphStyle", 5, prop()),
      platform::propertyGet<&Style::get_InUse>(u"InUse", 6, {}, VT_BOOL),
      platform::propertyGet<&Style::get_Borders>(u"Borders", 8),
      platform::propertyPut<&Style::put_Borders>(u"Borders", 8, prop()),
      platform::propertyGet<&Style::get_ParagraphFormat>(u"ParagraphFormat", 9),
      platform::propertyPut<&Style::put_ParagraphFormat>(u"ParagraphFormat", 9, prop()),
      platform::propertyGet<&Style::get_Font>(u"Font", 10),
      platform::propertyPut<&Style::put_Font>(u"Font", 10, prop()),
      platform::propertyGet<&Style::get_Frame>(u"Frame", 11),
      platform::propertyGet<&Style::get_AutomaticallyUpdate>(u"AutomaticallyUpdate", 20, {}, VT_BOOL),
      platform::propertyPut<&Style::put_AutomaticallyUpdate>(u"AutomaticallyUpdate", 20, prop()),
      platform::propertyGet<&Style::get_ListTemplate>(u"ListTemplate", 21),
      platform::propertyGet<&Style::get_ListLevelNumber>(u"ListLevelNumber", 22),
      platform::propertyGet<&Style::get_Hidden>(u"Hidden", 24, {}, VT_BOOL),
      platform::propertyPut<&Style::put_Hidden>(u"Hidden", 24, prop()),
      platform::method<&Style::Delete>(u"Delete", 100),
      platform::method<&Style::LinkToListTemplate>(u"LinkToListTemplate", 101,
                                                   {platform::param(u"ListTemplate"), platform::optional(u"ListLevelNumber")}),
      platform::propertyGet<&Style::get_LinkStyle>(u"LinkStyle", 27),
      platform::propertyPut<&Style::put_LinkStyle>(u"LinkStyle", 27, prop()),
      platform::propertyGet<&Style::get_NoSpaceBetweenParagraphsOfSameStyle>(u"NoSpaceBetweenParagraphsOfSameStyle",
                                                                              28, {}, VT_BOOL),
      platform::propertyPut<&Style::put_NoSpaceBetweenParagraphsOfSameStyle>(u"NoSpaceBetweenParagraphsOfSameStyle",
                                                                              28, prop()),
      platform::method<&Style::Duplicate>(u"Duplicate", 102),
  };
  return type;
}

const TypeRegistration g_registerStyle(&styleType);

// The document's edit listener as a change sink: its edit state takes the
// flags as a sink's Changed does (unless flag 2 is set the document is marked
// modified, then the layout and the undo recorder hear of it).
class EditStateSink final : public IQDocChangeSink {
 public:
  explicit EditStateSink(IQTextEditListener* listener) : m_listener(listener) { moduleLock(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQDocChangeSink) return E_NOINTERFACE;
    *object = static_cast<IQDocChangeSink*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_refs);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Changed(DWORD flags) override { return m_listener->OnEditState(flags); }

 private:
  ~EditStateSink() {
    m_listener->Release();
    moduleUnlock();
  }
  LONG m_refs = 1;
  IQTextEditListener* m_listener;
};

// The document's change sink with a reference; a document without one is
// told through its edit listener. Null when it has neither.
IQDocChangeSink* documentChangeSink(IQVynDocument* document) {
  IQDocChangeSink* sink = nullptr;
  if (SUCCEEDED(document->QueryDocumentService(IID_IQDocChangeSink, reinterpret_cast<void**>(&sink))) &&
      sink != nullptr)
    return sink;
  IQTextEditListener* listener = nullptr;
  if (FAILED(document->QueryDocumentService(IID_IQTextEditListener, reinterpret_cast<void**>(&listener))) ||
      listener == nullptr)
    return nullptr;
  auto* made = new (std::nothrow) EditStateSink(listener);
  if (made == nullptr) listener->Release();
  return made;
}

HRESULT makeStyle(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IUnknown* style,
                  IDispatch** out, QApiStyle** made) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr || document == nullptr || style == nullptr) return E_INVALIDARG;
  IQStyleSheet* sheet = nullptr;
  HRESULT hr = document->QueryDocumentService(IID_IQDocStyleSheet, reinterpret_cast<void**>(&sheet));
  if (FAILED(hr)) return hr;
  if (sheet == nullptr) return E_FAIL;
  IQDocChangeSink* sink = documentChangeSink(document);
  // A style atom's IUnknown is its IQStyle: the style continues the atom's table.
  auto* object = new QApiStyle(parent, application, document, reinterpret_cast<IQStyle*>(style), sheet, sink);
  sheet->Release();
  if (sink != nullptr) sink->Release();
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = static_cast<Style*>(object);
  if (made != nullptr) *made = object;
  return S_OK;
}

}  // namespace

HRESULT CreateApiStyle(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IUnknown* style,
                       IDispatch** out) {
  return makeStyle(parent, application, document, style, out, nullptr);
}

HRESULT CreateApiDissociativeStyle(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                                   IUnknown* style, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (style == nullptr) return E_INVALIDARG;
  auto* atom = reinterpret_cast<IQStyle*>(style);
  IQStyle* link = nullptr;
  if (atom->GetType() == vynStyleTypeParagraph) {
    link = linkOf(atom);
    if (link == nullptr) return E_INVALIDARG;
  }
  QApiStyle* made = nullptr;
  HRESULT hr = makeStyle(parent, application, document, style, out, &made);
  if (SUCCEEDED(hr) && link != nullptr) made->holdLinkedCopy(link);
  return hr;
}

IQStyle* StyleOfObject(IUnknown* object) {
  auto* found = static_cast<QApiStyle*>(CastObject(object, u"QApiStyle"));
  return found != nullptr ? found->style() : nullptr;
}

IQAttrSource* StyleObjectAttrSource(IUnknown* object, LONG kind) {
  auto* found = static_cast<QApiStyle*>(CastObject(object, u"QApiStyle"));
  return found != nullptr ? found->attrSource(kind) : nullptr;
}

}  // namespace vyn
