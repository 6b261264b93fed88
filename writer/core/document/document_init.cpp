#include "writer/core/document/document_init.h"

#include <cstring>
#include <map>
#include <vector>

#include "office/attr_bag.h"
#include "office/data_layer.h"
#include "office/user_info.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "writer/core/macro_link.h"
#include "writer/core/server/attribute_set_store.h"
#include "writer/core/vyn_application.h"
#include "writer/lists.h"

namespace vyn::document {

const char16_t kNoLineBreakBefore[] =
    u"!),.:;?]}\u00A8\u00B7\u02C7\u02C9\u2015\u2016\u2019\u201D\u2026\u2236\u3001\u3002\u3003\u3005\u3009\u300B"
    u"\u300D\u300F\u3011\u3015\u3017\uFF01\uFF02\uFF07\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF40\uFF5C\uFF5D"
    u"\uFF5E\uFFE0";
const char16_t kNoLineBreakAfter[] =
    u"([{\u00B7\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\uFF08\uFF0E\uFF3B\uFF5B\uFFE1\uFFE5";

namespace {

using comserver::AttrDefault;
using comserver::AttrDefEntry;

// The document's 29 attributes: id, flag word and default.
constexpr AttrDefEntry kEntries[] = {
    {0xA0020000, nullptr, 0}, {0xE0020001, nullptr, 0}, {0xE0020002, nullptr, 0}, {0xE0020003, nullptr, 2},
    {0xE0020004, nullptr, 2}, {0xE0020005, nullptr, 2}, {0xE0020006, nullptr, 2}, {0xE0020007, nullptr, 2},
    {0xE0020008, nullptr, 2}, {0xE0020009, nullptr, 2}, {0xE002000A, nullptr, 2}, {0xE002000B, nullptr, 2},
    {0xE002000C, nullptr, 0}, {0xE002000D, nullptr, 0}, {0xE002000E, nullptr, 0}, {0xE002000F, nullptr, 0},
    {0xE0020010, nullptr, 0}, {0xE0020011, nullptr, 0}, {0xE0020012, nullptr, 0}, {0xE0020013, nullptr, 0},
    {0xE0020014, nullptr, 0}, {0xE0020015, nullptr, 0}, {0xE0020016, nullptr, 2}, {0xE0020017, nullptr, 2},
    {0xE0020018, nullptr, 2}, {0xE0020019, nullptr, 2}, {0xF002001A, nullptr, 2}, {0xF002001B, nullptr, 2},
    {0xE002001C, nullptr, 2},
};
constexpr AttrDefault kDefaults[] = {
    {0xA, 0},    {0xE, 500},  {0xE, 0},    {0xE, 0},    {0xE, 0}, {0xE, 0}, {0xE, 0}, {0xE, 0},
    {0xE, 1},    {0xE, 1},    {0xE, 1},    {0xE, 0},    {0xE, 180}, {0xE, 156}, {0xE, 1800}, {0xE, 1440},
    {0xE, 0},    {0xE, 2},    {0xE, 1},    {0xE, 1},    {0xE, 0}, {0xE, 0}, {0xE, 1}, {0xE, 1},
    {0xE, 2052}, {0xE, 0},    {0xF, 0},    {0xF, 0},    {0xE, 0},
};
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == 29);
static_assert(sizeof(kDefaults) / sizeof(kDefaults[0]) == 29);
constexpr comserver::AttrDefinition kDefinition = {2, 29, kEntries, kDefaults};

void addFont(IQFontTable* table, const char16_t* family, const char16_t* alternate, BYTE charSet) {
  FontDescription d{};
  d.charSet = charSet;
  size_t n = std::char_traits<char16_t>::length(family);
  std::memcpy(d.name, family, n * sizeof(char16_t));
  d.alternateIndex = static_cast<WORD>(n + 1);
  size_t m = std::char_traits<char16_t>::length(alternate);
  std::memcpy(d.name + n + 1, alternate, m * sizeof(char16_t));
  LONG index = 0;
  table->FindFont(&d, &index);
}

HRESULT getProperty(IDispatch* object, const char16_t* name, VARIANT* value) {
  VariantInit(value);
  DISPID id = 0;
  auto* text = const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(name));
  HRESULT hr = object->GetIDsOfNames(IID_NULL, &text, 1, 0, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS none{};
  return object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value, nullptr, nullptr);
}

}  // namespace

HRESULT CreateDocumentStore(QVynDocument* d) {
  HRESULT hr = _qmx_CreateDataLayer(&d->layer);
  if (FAILED(hr)) return hr;
  hr = _TxCreateTextStream(d->layer, d->editListener(), &d->stream);
  if (FAILED(hr)) return hr;
  IQTextEditListener* classListener = nullptr;
  hr = _TxCreateRangeClassMgr(d->layer, &d->classes, &classListener);
  if (FAILED(hr)) return hr;
  // The hub keeps the listener's pointer; the range-class manager keeps the
  // listener alive.
  d->eventHub.AddListener(0x3, nullptr, classListener);
  hr = CreateDocumentTransactionTool(d->document(), d->layer, &d->tool);
  if (SUCCEEDED(hr)) d->tool->SetUndoLimit(kUndoLimit);
  if (classListener != nullptr) classListener->Release();
  return hr;
}

HRESULT AddDefaultFonts(QVynDocument* d) {
  HRESULT hr = d->application->QueryService(IID_IQFontTable, reinterpret_cast<void**>(&d->fonts));
  if (FAILED(hr) || d->fonts == nullptr) return FAILED(hr) ? hr : E_NOINTERFACE;
  addFont(d->fonts, u"Times New Roman", u"Times New Roman", 0);
  addFont(d->fonts, u"宋体", u"SimSun", 134);
  return hr;
}

HRESULT InitDocumentProperties(QVynDocument* d) {
  platform::ComPtr<IQVynApplication> app;
  d->application->QueryInterface(IID_IQVynApplication, app.putVoid());
  _qmx_CreateDocumentproperties(nullptr, app.get(), FALSE, &d->customProperties);
  _qmx_CreateDocumentproperties(nullptr, app.get(), TRUE, &d->builtinProperties);
  platform::ComPtr<IUserInformation> user;
  if (FAILED(_qmx_GetUserInformation(user.put())) || !user || d->builtinProperties == nullptr) return S_OK;
  const struct {
    DWORD id;
    HRESULT (STDMETHODCALLTYPE IUserInformation::*get)(BSTR*);
  } kCopies[] = {{0x01020013, &IUserInformation::GetUserName}, {0x0102001B, &IUserInformation::GetCompany}};
  for (const auto& copy : kCopies) {
    const WCHAR* name = _qmx_GetBuildinDocumentpropertyName(copy.id);
    if (name == nullptr) continue;
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_BSTR;
    index.bstrVal = SysAllocString(name);
    platform::ComPtr<IDispatch> item;
    HRESULT hr = d->builtinProperties->get_Item(index, item.put());
    VariantClear(&index);
    if (FAILED(hr) || !item) continue;
    platform::ComPtr<qmxlib::DocumentProperty> property;
    if (FAILED(item->QueryInterface(qmxlib::IID_DocumentProperty, property.putVoid())) || !property) continue;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = nullptr;
    (user.get()->*copy.get)(&value.bstrVal);
    property->put_Value(value);
    VariantClear(&value);
  }
  return S_OK;
}

HRESULT CopyGridOptions(QVynDocument* d) {
  platform::ComPtr<IDispatch> app;
  HRESULT hr = d->application->QueryAppAutomation(app.put());
  if (FAILED(hr)) return hr;
  if (!app) return E_FAIL;
  VARIANT options;
  hr = getProperty(app.get(), u"Options", &options);
  if (FAILED(hr)) return hr;
  if (options.vt != VT_DISPATCH || options.pdispVal == nullptr) {
    VariantClear(&options);
    return E_FAIL;
  }
  platform::ComPtr<IDispatch> source = platform::ComPtr<IDispatch>::adopt(options.pdispVal);
  const struct {
    const char16_t* name;
    DWORD id;
  } kGrid[] = {{u"GridDistanceHorizontal", kAttrGridDistanceHorizontal},
               {u"GridDistanceVertical", kAttrGridDistanceVertical},
               {u"GridOriginHorizontal", kAttrGridOriginHorizontal},
               {u"GridOriginVertical", kAttrGridOriginVertical}};
  for (const auto& grid : kGrid) {
    VARIANT value, points;
    hr = getProperty(source.get(), grid.name, &value);
    if (FAILED(hr)) return hr;
    VariantInit(&points);
    hr = VariantChangeType(&points, &value, 0, VT_R4);
    VariantClear(&value);
    if (FAILED(hr)) return hr;
    // Points to twips, as the automation setters convert.
    auto twips = static_cast<LONG>(points.fltVal * 20.0f + 0.01f);
    hr = d->attributes->SetValue(grid.id, static_cast<ULONG_PTR>(static_cast<DWORD>(twips)));
    if (FAILED(hr)) return hr;
  }
  VARIANT snap, flag;
  hr = getProperty(source.get(), u"SnapToGrid", &snap);
  if (FAILED(hr)) return hr;
  VariantInit(&flag);
  hr = VariantChangeType(&flag, &snap, 0, VT_I4);
  VariantClear(&snap);
  if (FAILED(hr)) return hr;
  return d->attributes->SetValue(kOptionSnapToGrid, flag.lVal != 0 ? 1 : 0);
}

HRESULT OfferUserName(QVynDocument* d) {
  // The user name travels as a text pointer, the form the text property
  // takes.
  const auto* name = reinterpret_cast<const WCHAR*>(d->attributes->GetValue(kOptionUserName));
  if (name == nullptr) return S_OK;
  platform::ComPtr<IQVynDocProperty> property;
  if (FAILED(d->identity()->QueryInterface(IID_IQVynDocProperty, property.putVoid())) || !property) return S_OK;
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BYREF | VT_UI2;
  value.puiVal = const_cast<USHORT*>(reinterpret_cast<const USHORT*>(name));
  property->SetValue(1, &value);
  return S_OK;
}

HRESULT InitDocument(QVynDocument* d, IUnknown* owner, IQVynApp* application, const WCHAR*) {
  if (d == nullptr || application == nullptr) return E_INVALIDARG;
  // 1, 2: the application, the owner and the encryption support.
  d->application = application;
  d->owner = owner;
  qmx_CreateCryptDocument(&d->crypt);
  // 3: data layer, text stream, range classes, undo.
  HRESULT hr = CreateDocumentStore(d);
  if (FAILED(hr)) return hr;
  // 4: the file binding and its transfer module.
  d->filters.setTransfer(&d->filterIo);
  hr = d->filterIo.init(&applicationFiltersService(), application, d);
  if (FAILED(hr)) return hr;
  // 5: the application's font table.
  hr = AddDefaultFonts(d);
  if (FAILED(hr)) return hr;
  // 6, 7: the eight stories, consecutive in the one text stream.
  hr = _TxCreateSubdocMgr(d->document(), &d->stories);
  if (FAILED(hr)) return hr;
  for (LONG i = 0; i < VYN_STORY_COUNT; ++i) {
    TxSpan span{};
    hr = d->stories->EnsureSubDoc(i, &span);
    if (FAILED(hr)) return hr;
  }
  // 8: the style sheet.
  hr = _qmx_CreateStyleSheet(d->layer, &d->styleSheet);
  if (FAILED(hr)) return hr;
  // 9: the list templates.
  hr = CreateListTemplateService(d->classes, d->document(), &d->lists);
  if (FAILED(hr)) return hr;
  // 10, 11: the attribute set under the application's option set.
  platform::ComPtr<IQAttributeSet> appOptions;
  hr = application->QueryService(IID_IQAttributeSet, appOptions.putVoid());
  if (FAILED(hr)) return hr;
  hr = comserver::createAttributeSet(&kDefinition, appOptions.get(), nullptr, &d->attributes);
  if (FAILED(hr)) return hr;
  // 12: the line-breaking sets.
  hr = d->attributes->SetValue(kAttrNoLineBreakBefore, reinterpret_cast<ULONG_PTR>(kNoLineBreakBefore));
  if (FAILED(hr)) return hr;
  hr = d->attributes->SetValue(kAttrNoLineBreakAfter, reinterpret_cast<ULONG_PTR>(kNoLineBreakAfter));
  if (FAILED(hr)) return hr;
  // 13: the sections.
  hr = CreateDocumentSections(d->document(), &d->sections);
  if (FAILED(hr)) return hr;
  // 15: the components hear of the new document; the result is not used.
  platform::ComPtr<IQAppEvents> events;
  if (SUCCEEDED(application->QueryInterface(IID_IQAppEvents, events.putVoid())) && events)
    events->NotifyDocumentCreated(d->identity());
  // 16 to 18.
  InitDocumentProperties(d);
  hr = CopyGridOptions(d);
  if (FAILED(hr)) return hr;
  return OfferUserName(d);
}

// ---- The normal template's styles ----------------------------------------------------

namespace {

// The normal template's document face (through the application's
// NormalTemplate), or null.
platform::ComPtr<IQVynDocument> normalTemplateOf(QVynDocument* d) {
  platform::ComPtr<IQVynDocument> document;
  platform::ComPtr<IDispatch> app;
  if (d->application == nullptr || FAILED(d->application->QueryAppAutomation(app.put())) || !app) return document;
  VARIANT value;
  if (SUCCEEDED(getProperty(app.get(), u"NormalTemplate", &value)) && value.vt == VT_DISPATCH &&
      value.pdispVal != nullptr)
    value.pdispVal->QueryInterface(IID_IQDocument, document.putVoid());
  VariantClear(&value);
  return document;
}

// The list template named in a style's own attributes (not inherited), or null.
IQVynListTemplate* listTemplateOf(IQStyle* style) {
  QAttrBag* bag = QSheetStyleLayoutOf(style)->bag;
  if (bag == nullptr) return nullptr;
  const AttrValue* slot = AttrBagLookup(bag, VYN_PAP_LIST_TEMPLATE);
  return slot != nullptr ? reinterpret_cast<IQVynListTemplate*>(*slot) : nullptr;
}

// A copy of a template's levels and name among the document's templates.
HRESULT copyListTemplate(IQVynListTemplate* source, IQVynListTemplates* sourceLists, IQVynListTemplates* lists,
                         IQVynListTemplate** copy) {
  *copy = nullptr;
  const ULONG count = source->GetLevelCount();
  std::vector<ListLevelRecord> records(count);
  HRESULT hr = count == 0 ? S_OK : source->GetLevels(0, count, records.data());
  if (FAILED(hr)) return hr;
  const bool filled = count != 0 && hr == S_OK;
  BSTR name = nullptr;
  if (sourceLists != nullptr) sourceLists->GetTemplateName(source, &name);
  hr = lists->CreateTemplate(filled ? records.data() : nullptr, filled ? count : 0, 0,
                             name != nullptr && name[0] != 0 ? name : nullptr, copy);
  SysFreeString(name);
  if (filled) VynFreeListLevelRecords(records.data(), count);
  return hr;
}

// Gives the document's style of the style's name the template, after asking
// for write access.
HRESULT setStyleListTemplate(IQStyleSheet* sheet, IQStyle* sourceStyle, IQVynListTemplate* list) {
  BSTR name = nullptr;
  if (FAILED(sourceStyle->GetName(&name)) || name == nullptr) return S_FALSE;
  platform::ComPtr<IQStyle> style;
  HRESULT hr = sheet->GetStyleByName(name, style.put());
  SysFreeString(name);
  if (FAILED(hr) || !style) return S_FALSE;
  if (QmxAtomNeedsBackup(style.get()) && FAILED(_qmx_ForceModifyAtom(style.get()))) return E_ACCESSDENIED;
  QSheetStyleLayout* layout = QSheetStyleLayoutOf(style.get());
  if (layout->bag == nullptr) return S_FALSE;
  hr = AttrBagMakeUnique(&layout->bag);
  if (FAILED(hr)) return hr;
  return AttrBagSet(layout->bag, VYN_PAP_LIST_TEMPLATE, reinterpret_cast<AttrValue>(list));
}

}  // namespace

HRESULT BindNormalTemplateStyles(QVynDocument* d) {
  if (d == nullptr || d->styleSheet == nullptr) return E_INVALIDARG;
  platform::ComPtr<IQVynDocument> normal = normalTemplateOf(d);
  if (!normal) return E_FAIL;
  platform::ComPtr<IQStyleSheet> source;
  if (FAILED(normal->QueryDocumentService(IID_IQDocStyleSheet, source.putVoid())) || !source) return E_FAIL;
  // The normal template's sheet is the source of base styles.
  const HRESULT result = d->styleSheet->CopyFrom(source.get());
  if (FAILED(result) || d->lists == nullptr) return result;
  // Numbered styles get copies of their list templates, each template
  // copied once however many styles share it.
  platform::ComPtr<IQVynListTemplates> sourceLists;
  normal->QueryDocumentService(IID_IQVynListTemplates, sourceLists.putVoid());
  platform::ComPtr<IQStyleEnum> styles;
  if (FAILED(source->CreateEnum(styles.put())) || !styles) return result;
  std::map<IQVynListTemplate*, platform::ComPtr<IQVynListTemplate>> copies;
  for (;;) {
    platform::ComPtr<IQStyle> style;
    DWORD fetched = 0;
    if (styles->Next(1, style.put(), &fetched) != S_OK || fetched == 0 || !style) break;
    const DWORD type = style->GetType();
    if (type != 1 && type != 4) continue;
    IQVynListTemplate* list = listTemplateOf(style.get());
    if (list == nullptr) continue;
    auto found = copies.find(list);
    if (found == copies.end()) {
      platform::ComPtr<IQVynListTemplate> copy;
      if (FAILED(copyListTemplate(list, sourceLists.get(), d->lists, copy.put())) || !copy) continue;
      found = copies.emplace(list, std::move(copy)).first;
    }
    if (setStyleListTemplate(d->styleSheet, style.get(), found->second.get()) == E_ACCESSDENIED) break;
  }
  return result;
}

// ---- The macro project -----------------------------------------------------------------

namespace {

// The application's link to the macro environment, or null.
QVynMacroProjectLink* macroLinkOf(IQVynApp* application) {
  platform::ComPtr<IQClassNameLookup> lookup;
  if (application == nullptr || FAILED(application->QueryInterface(IID_IQClassNameLookup, lookup.putVoid())) ||
      !lookup)
    return nullptr;
  auto* app = static_cast<QVynApplication*>(lookup->LookupClass(QVynApplication::kClassName));
  return app != nullptr ? app->macroLink() : nullptr;
}

}  // namespace

HRESULT LinkDocumentMacroProject(QVynDocument* d) {
  if (d == nullptr) return E_INVALIDARG;
  QVynMacroProjectLink* link = macroLinkOf(d->application);
  if (link == nullptr) return S_FALSE;
  return LinkMacroProject(link, d->filters.title().c_str(), d->identity());
}

HRESULT UnlinkDocumentMacroProject(QVynDocument* d) {
  if (d == nullptr) return E_INVALIDARG;
  QVynMacroProjectLink* link = macroLinkOf(d->application);
  if (link == nullptr) return S_FALSE;
  return UnlinkMacroProject(link, d->identity());
}

HRESULT FinishDocumentLoad(QVynDocument* d) {
  if (d == nullptr || d->tool == nullptr) return E_INVALIDARG;
  // 1: the normal template's styles; the answer is not judged.
  BindNormalTemplateStyles(d);
  // 2: the style watcher; its failure ends the load's finish.
  HRESULT result = CreateStyleWatch(&d->eventHub, d->styleSheet, &d->styleWatch);
  if (FAILED(result)) return result;
  // 3: the windows collection with the first window. Its failure is
  // answered (the load does not go on as if the document had a window).
  if (d->windows == nullptr) {
    d->windows = QWindows::create();
    if (d->windows == nullptr) return E_OUTOFMEMORY;
  }
  HRESULT windowsResult = d->windows->Init(d, d->application);
  if (FAILED(windowsResult)) return windowsResult;
  // 4: the document's macro project; the answer is not judged.
  LinkDocumentMacroProject(d);
  // 5: one empty committed transaction, so that loading is no undo step.
  d->tool->BeginTransaction();
  d->tool->EndTransaction(nullptr, QMX_END_FORGET_HISTORY);
  // 6, 7: the change recorder hears the document event hub from now on.
  if (SUCCEEDED(CreateChangeRecorder(d->document(), d->tool, &d->changeRecorder)) &&
      SUCCEEDED(d->docEventHub.AddListener(15, nullptr, d->changeRecorder)))
    d->setModified(false);
  return result;
}

}  // namespace vyn::document
