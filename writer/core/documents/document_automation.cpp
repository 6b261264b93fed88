#include "writer/core/documents/document_automation.h"

#include <cmath>
#include <new>
#include <string>

#include "office/user_info.h"
#include "platform/com/bstr.h"
#include "platform/com/invoker.h"
#include "platform/com/variant.h"
#include "shell/shell_application.h"
#include "writer/components.h"
#include "writer/core/documents/documents.h"
#include "writer/core/documents/section_set.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/model/ranges/api_range.h"
#include "writer/model/ranges/word_stat.h"
#include "writer/pages.h"
#include "writer/list_levels.h"
#include "writer/ranges.h"

namespace vyn::documents {

using document::QVynDocument;

namespace {

HRESULT textOut(const std::u16string& text, BSTR* out) {
  *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

bool isMissing(const VARIANT& v) { return v.vt == VT_EMPTY || v.vt == VT_ERROR || v.vt == VT_NULL; }

// A VARIANT argument as text; false when it is missing or not text.
bool textArgument(const VARIANT& v, std::u16string* text) {
  if (isMissing(v)) return false;
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, &v, 0, VT_BSTR)) || converted.bstrVal == nullptr) {
    VariantClear(&converted);
    return false;
  }
  text->assign(reinterpret_cast<const char16_t*>(converted.bstrVal), SysStringLen(converted.bstrVal));
  VariantClear(&converted);
  return true;
}

// A VARIANT argument as a number; fallback when it is missing.
LONG longArgument(const VARIANT& v, LONG fallback) {
  if (isMissing(v)) return fallback;
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, &v, 0, VT_I4))) return fallback;
  return converted.lVal;
}

// The folder part of a full name, without the last separator; empty for a
// bare name.
std::u16string folderOf(const std::u16string& fullName) {
  size_t cut = fullName.find_last_of(u"/\\");
  if (cut == std::u16string::npos) return {};
  if (cut == 0) return fullName.substr(0, 1);
  return fullName.substr(0, cut);
}

platform::ComPtr<IShellApplication> shellOf(QVynDocument* d) {
  platform::ComPtr<IShellApplication> shell;
  platform::ComPtr<IUnknown> unknown;
  if (d->application == nullptr || FAILED(d->application->GetShell(unknown.put())) || !unknown) return shell;
  unknown->QueryInterface(IID_IShellApplication, shell.putVoid());
  return shell;
}

// Invokes a member by name on an automation object.
HRESULT invokeNamed(IDispatch* object, const char16_t* name, WORD flags, VARIANT* args, UINT count, VARIANT* result) {
  if (object == nullptr) return E_POINTER;
  LPOLESTR names[] = {const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(name))};
  DISPID id = 0;
  HRESULT hr = object->GetIDsOfNames(GUID_NULL, names, 1, 0, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS params{args, nullptr, count, 0};
  return object->Invoke(id, GUID_NULL, 0, flags, &params, result, nullptr, nullptr);
}

}  // namespace

TypeInfoHolder& documentTypeInfo() {
  static TypeInfoHolder holder{&IID__Document};
  return holder;
}

// ---- Life ------------------------------------------------------------------------

DocumentAutomation::DocumentAutomation(QVynDocument* d, QDocuments* collection)
    : AutomationBase(documentTypeInfo()), m_doc(d), m_collection(collection) {}

DocumentAutomation::~DocumentAutomation() = default;

HRESULT DocumentAutomation::attach(QVynDocument* d, QDocuments* collection) {
  if (d == nullptr) return E_INVALIDARG;
  if (d->automation) return S_FALSE;
  auto* face = new (std::nothrow) DocumentAutomation(d, collection);
  if (face == nullptr) return E_OUTOFMEMORY;
  d->automation.reset(face);
  return S_OK;
}

DocumentAutomation* DocumentAutomation::of(QVynDocument* d) {
  return d != nullptr ? dynamic_cast<DocumentAutomation*>(d->automation.get()) : nullptr;
}

HRESULT DocumentAutomation::QueryInterface(REFIID iid, void** object) { return m_doc->queryInterface(iid, object); }
ULONG DocumentAutomation::AddRef() { return m_doc->addRef(); }
ULONG DocumentAutomation::Release() { return m_doc->release(); }

HRESULT DocumentAutomation::get_Application(IDispatch** application) {
  if (application == nullptr) return E_INVALIDARG;
  *application = nullptr;
  return m_doc->queryAppAutomation(application);
}

HRESULT DocumentAutomation::get_Parent(IDispatch** parent) { return get_Application(parent); }

HRESULT DocumentAutomation::Terminate() { return m_doc->terminate(); }

// ---- Helpers ---------------------------------------------------------------------

IQVynApplication* DocumentAutomation::objectModelApplication() {
  if (m_doc->application == nullptr) return nullptr;
  platform::ComPtr<IQVynApplication> app;
  if (FAILED(m_doc->application->QueryInterface(IID_IQVynApplication, app.putVoid())) || !app) return nullptr;
  return app.get();  // the document's application outlives the call
}

bool DocumentAutomation::mainStory(LONG* position, LONG* length) const {
  *position = 0;
  *length = 0;
  if (m_doc->stories == nullptr) return false;
  TxSpan span{};
  if (m_doc->stories->GetSubDocInfo(0, &span) != S_OK) return false;
  *position = static_cast<LONG>(span.gcp);
  *length = static_cast<LONG>(span.ccp);
  return true;
}

HRESULT DocumentAutomation::componentService(LONG slot, REFIID iid, void** service) {
  *service = nullptr;
  if (m_doc->application == nullptr) return E_FAIL;
  platform::ComPtr<IQVynServiceTable> table;
  HRESULT hr = m_doc->application->GetServiceSlots(table.put());
  if (FAILED(hr)) return hr;
  return table->GetComponent(slot, iid, service);
}

HRESULT DocumentAutomation::wholeRange(IDispatch** range) {
  VARIANT all = platform::makeI4(-1);
  return Range(all, all, range);
}

HRESULT DocumentAutomation::mainRange(IDispatch** range) {
  VARIANT start = platform::makeI4(0), end = platform::makeI4(-1);
  return Range(start, end, range);
}

HRESULT DocumentAutomation::getLength(DWORD id, float* points) {
  if (points == nullptr) return E_INVALIDARG;
  *points = kUnchangedLength;
  if (attributes() == nullptr) return E_FAIL;
  *points = static_cast<float>(static_cast<LONG>(attributes()->GetValue(id)) * 0.05);
  return S_OK;
}

HRESULT DocumentAutomation::putLength(DWORD id, float points) {
  if (attributes() == nullptr) return E_FAIL;
  // Invariant 3.
  LONG twips = static_cast<LONG>(points * 20.0 + 0.01);
  return attributes()->SetValue(id, static_cast<ULONG_PTR>(static_cast<ULONG>(twips)));
}

HRESULT DocumentAutomation::getLong(DWORD id, LONG* value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = 0;
  if (attributes() == nullptr) return E_FAIL;
  *value = static_cast<LONG>(attributes()->GetValue(id));
  return S_OK;
}

HRESULT DocumentAutomation::putLong(DWORD id, LONG value) {
  if (attributes() == nullptr) return E_FAIL;
  return attributes()->SetValue(id, static_cast<ULONG_PTR>(static_cast<ULONG>(value)));
}

HRESULT DocumentAutomation::getFlag(DWORD id, VARIANT_BOOL* value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = VARIANT_FALSE;
  if (attributes() == nullptr) return E_FAIL;
  *value = attributes()->GetValue(id) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT DocumentAutomation::putFlag(DWORD id, VARIANT_BOOL value) {
  if (attributes() == nullptr) return E_FAIL;
  return attributes()->SetValue(id, value != VARIANT_FALSE ? 1 : 0);
}

HRESULT DocumentAutomation::getText(DWORD id, BSTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  if (attributes() == nullptr) return E_FAIL;
  const auto* stored = reinterpret_cast<const OLECHAR*>(attributes()->GetValue(id));
  *text = SysAllocString(stored != nullptr ? stored : u"");
  return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DocumentAutomation::putText(DWORD id, BSTR text) {
  if (attributes() == nullptr) return E_FAIL;
  const OLECHAR* wanted = text != nullptr ? text : u"";
  const auto* stored = reinterpret_cast<const OLECHAR*>(attributes()->GetValue(id));
  if (stored != nullptr && std::u16string_view(stored) == std::u16string_view(wanted)) return S_OK;
  return attributes()->SetValue(id, reinterpret_cast<ULONG_PTR>(wanted));
}

// ---- Undo and ranges ------------------------------------------------------------------

HRESULT DocumentAutomation::Undo(VARIANT times, VARIANT_BOOL* done) {
  if (done != nullptr) *done = VARIANT_FALSE;
  if (m_doc->tool == nullptr) return E_FAIL;
  HRESULT hr = m_doc->tool->Undo(static_cast<DWORD>(longArgument(times, 1)));
  if (done != nullptr) *done = SUCCEEDED(hr) ? VARIANT_TRUE : VARIANT_FALSE;
  return hr;
}

HRESULT DocumentAutomation::Redo(VARIANT times, VARIANT_BOOL* done) {
  if (done != nullptr) *done = VARIANT_FALSE;
  if (m_doc->tool == nullptr) return E_FAIL;
  HRESULT hr = m_doc->tool->Redo(static_cast<DWORD>(longArgument(times, 1)));
  if (done != nullptr) *done = SUCCEEDED(hr) ? VARIANT_TRUE : VARIANT_FALSE;
  return hr;
}

HRESULT DocumentAutomation::Range(VARIANT startArg, VARIANT endArg, IDispatch** range) {
  if (range == nullptr) return E_INVALIDARG;
  *range = nullptr;
  LONG position = 0, length = 0;
  mainStory(&position, &length);
  const LONG storyEnd = position + length;
  LONG start = longArgument(startArg, 0);
  LONG end = longArgument(endArg, -1);
  if (end == -1) end = storyEnd;
  if (start < 0) start = 0;
  if (end < 0) end = 0;
  if (start > storyEnd) start = storyEnd;
  if (end > storyEnd) end = storyEnd;
  ::Range* made = nullptr;
  HRESULT hr = CreateApiRange(face(), objectModelApplication(), m_doc->document(), start, end, &made);
  if (FAILED(hr)) return hr;
  *range = reinterpret_cast<IDispatch*>(made);
  return S_OK;
}

HRESULT DocumentAutomation::get_Content(IDispatch** range) { return mainRange(range); }

// ---- Names and state ------------------------------------------------------------------

HRESULT DocumentAutomation::get_Name(BSTR* name) {
  if (name == nullptr) return E_INVALIDARG;
  return textOut(m_doc->filters.title(), name);
}

HRESULT DocumentAutomation::get_FullName(BSTR* name) {
  if (name == nullptr) return E_INVALIDARG;
  return textOut(fullNameOf(m_doc), name);
}

HRESULT DocumentAutomation::get_Path(BSTR* path) {
  if (path == nullptr) return E_INVALIDARG;
  return textOut(m_doc->filters.hasFile() ? folderOf(m_doc->filters.fullPath()) : std::u16string(), path);
}

HRESULT DocumentAutomation::get_SaveFormat(BSTR* format) {
  if (format == nullptr) return E_INVALIDARG;
  return textOut(m_doc->filters.formatName(), format);
}

HRESULT DocumentAutomation::get_ReadOnly(VARIANT_BOOL* readOnly) {
  if (readOnly == nullptr) return E_INVALIDARG;
  *readOnly = m_doc->filters.readOnly() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT DocumentAutomation::get_Saved(VARIANT_BOOL* saved) {
  if (saved == nullptr) return E_INVALIDARG;
  *saved = m_doc->modified() ? VARIANT_FALSE : VARIANT_TRUE;
  return S_OK;
}

HRESULT DocumentAutomation::put_Saved(VARIANT_BOOL saved) {
  m_doc->setModified(saved != VARIANT_TRUE);
  return S_OK;
}

HRESULT DocumentAutomation::get_BuiltInDocumentProperties(IDispatch** properties) {
  if (properties == nullptr) return E_INVALIDARG;
  *properties = nullptr;
  if (m_doc->builtinProperties == nullptr) return E_ACCESSDENIED;
  return m_doc->builtinProperties->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(properties));
}

HRESULT DocumentAutomation::get_CustomDocumentProperties(IDispatch** properties) {
  if (properties == nullptr) return E_INVALIDARG;
  *properties = nullptr;
  if (m_doc->customProperties == nullptr) return E_ACCESSDENIED;
  return m_doc->customProperties->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(properties));
}

// ---- Settings ------------------------------------------------------------------------

HRESULT DocumentAutomation::get_DefaultTabStop(float* points) {
  if (points == nullptr) return E_INVALIDARG;
  *points = kUnchangedLength;
  return getLength(kAttrDefaultTabStop, points);
}

HRESULT DocumentAutomation::put_DefaultTabStop(float points) { return putLength(kAttrDefaultTabStop, points); }

HRESULT DocumentAutomation::get_GridDistanceHorizontal(float* points) {
  return getLength(kAttrGridDistanceHorizontal, points);
}

HRESULT DocumentAutomation::put_GridDistanceHorizontal(float points) {
  // The one grid length with a "leave it" value.
  if (points == kUnchangedLength) return S_OK;
  return putLength(kAttrGridDistanceHorizontal, points);
}

HRESULT DocumentAutomation::get_GridDistanceVertical(float* points) {
  return getLength(kAttrGridDistanceVertical, points);
}
HRESULT DocumentAutomation::put_GridDistanceVertical(float points) {
  return putLength(kAttrGridDistanceVertical, points);
}
HRESULT DocumentAutomation::get_GridOriginHorizontal(float* points) {
  return getLength(kAttrGridOriginHorizontal, points);
}
HRESULT DocumentAutomation::put_GridOriginHorizontal(float points) {
  return putLength(kAttrGridOriginHorizontal, points);
}
HRESULT DocumentAutomation::get_GridOriginVertical(float* points) { return getLength(kAttrGridOriginVertical, points); }
HRESULT DocumentAutomation::put_GridOriginVertical(float points) { return putLength(kAttrGridOriginVertical, points); }

HRESULT DocumentAutomation::get_GridOriginFromMargin(VARIANT_BOOL* v) {
  LONG raw = 0;
  HRESULT hr = getLong(kAttrGridOriginFromMargin, &raw);
  if (v != nullptr) *v = raw != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return hr;
}
HRESULT DocumentAutomation::put_GridOriginFromMargin(VARIANT_BOOL v) {
  return putLong(kAttrGridOriginFromMargin, static_cast<LONG>(v));
}
HRESULT DocumentAutomation::get_KerningByAlgorithm(VARIANT_BOOL* v) {
  LONG raw = 0;
  HRESULT hr = getLong(kAttrKerningByAlgorithm, &raw);
  if (v != nullptr) *v = raw != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return hr;
}
HRESULT DocumentAutomation::put_KerningByAlgorithm(VARIANT_BOOL v) {
  return putLong(kAttrKerningByAlgorithm, static_cast<LONG>(v));
}

HRESULT DocumentAutomation::get_FormattingShowFilter(LONG* filter) {
  if (filter == nullptr) return E_INVALIDARG;
  *filter = 0;
  if (attributes() == nullptr) return S_OK;
  return getLong(kAttrFormattingShowFilter, filter);
}

HRESULT DocumentAutomation::put_FormattingShowFilter(LONG filter) {
  if (attributes() == nullptr) return S_OK;
  return putLong(kAttrFormattingShowFilter, filter);
}

HRESULT DocumentAutomation::get_AttachedTemplate(VARIANT* templateObject) {
  if (templateObject == nullptr) return E_POINTER;
  VariantInit(templateObject);
  if (!m_template) return E_ACCESSDENIED;
  templateObject->vt = VT_DISPATCH;
  templateObject->pdispVal = m_template.get();
  m_template->AddRef();
  return S_OK;
}

HRESULT DocumentAutomation::put_AttachedTemplate(VARIANT templateObject) {
  if (templateObject.vt != VT_DISPATCH || templateObject.pdispVal == nullptr) return E_INVALIDARG;
  platform::ComPtr<IDispatch> attached;
  if (FAILED(templateObject.pdispVal->QueryInterface(IID_Template, attached.putVoid())) || !attached)
    return E_INVALIDARG;
  m_template = std::move(attached);  // invariant 2
  return S_OK;
}

// ---- Passwords and encryption -------------------------------------------------------

HRESULT DocumentAutomation::get_Password(BSTR* password) {
  if (password == nullptr) return E_INVALIDARG;
  *password = nullptr;
  if (m_doc->crypt == nullptr) return S_OK;
  const WCHAR* text = m_doc->crypt->GetPassword();
  if (text == nullptr) return S_OK;
  *password = SysAllocString(text);
  return *password != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DocumentAutomation::put_Password(BSTR password) {
  if (m_doc->crypt == nullptr) return E_FAIL;
  if (!m_doc->crypt->SetPassword(password)) return S_FALSE;
  m_doc->setModified(true);
  return S_OK;
}

HRESULT DocumentAutomation::get_HasPassword(VARIANT_BOOL* has) {
  if (has == nullptr) return E_INVALIDARG;
  *has = m_doc->crypt != nullptr && m_doc->crypt->IsProtected() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT DocumentAutomation::get_PasswordEncryptionProvider(BSTR* name) {
  if (name == nullptr) return E_INVALIDARG;
  *name = nullptr;
  platform::ComPtr<IQCryptProvider> provider;
  if (m_doc->crypt == nullptr || FAILED(m_doc->crypt->GetSelectedProvider(provider.put())) || !provider) return S_OK;
  return provider->GetName(name);
}

HRESULT DocumentAutomation::get_PasswordEncryptionAlgorithm(BSTR* name) {
  if (name == nullptr) return E_INVALIDARG;
  *name = nullptr;
  platform::ComPtr<IQCryptProvider> provider;
  if (m_doc->crypt == nullptr || FAILED(m_doc->crypt->GetSelectedProvider(provider.put())) || !provider) return S_OK;
  return provider->GetCipherName(name);
}

HRESULT DocumentAutomation::get_PasswordEncryptionKeyLength(LONG* length) {
  if (length == nullptr) return E_INVALIDARG;
  *length = 0;
  platform::ComPtr<IQCryptProvider> provider;
  if (m_doc->crypt == nullptr || FAILED(m_doc->crypt->GetSelectedProvider(provider.put())) || !provider) return S_OK;
  *length = static_cast<LONG>(provider->GetKeyLength());
  return S_OK;
}

HRESULT DocumentAutomation::get_PasswordEncryptionFileProperties(VARIANT_BOOL* encrypts) {
  if (encrypts == nullptr) return E_INVALIDARG;
  *encrypts = VARIANT_FALSE;
  platform::ComPtr<IQCryptProvider> provider;
  if (m_doc->crypt == nullptr || FAILED(m_doc->crypt->GetSelectedProvider(provider.put())) || !provider) return S_OK;
  *encrypts = provider->IsPropertiesEncrypted() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT DocumentAutomation::SetPasswordEncryptionOptions(BSTR providerName, BSTR algorithm, LONG keyLength,
                                                         VARIANT fileProperties) {
  if (m_doc->crypt == nullptr || providerName == nullptr || algorithm == nullptr) return E_ACCESSDENIED;
  if (FAILED(m_doc->crypt->SelectProvider(providerName))) return E_ACCESSDENIED;
  platform::ComPtr<IQCryptProvider> provider;
  if (FAILED(m_doc->crypt->GetSelectedProvider(provider.put())) || !provider) return E_ACCESSDENIED;
  // The algorithm must be the provider's own, letter case included.
  const WCHAR* cipher = provider->GetCipherNameText();
  if (cipher == nullptr || std::u16string_view(cipher) != std::u16string_view(algorithm)) return E_ACCESSDENIED;
  if (!provider->SetKeyLength(static_cast<DWORD>(keyLength))) return E_ACCESSDENIED;
  provider->SetPropertiesEncrypted(fileProperties.vt == VT_BOOL && fileProperties.boolVal != VARIANT_FALSE);
  m_doc->setModified(true);
  return S_OK;
}

// ---- Collections ----------------------------------------------------------------------

HRESULT DocumentAutomation::get_Bookmarks(IDispatch** bookmarks) {
  if (bookmarks == nullptr) return E_INVALIDARG;
  *bookmarks = nullptr;
  platform::ComPtr<IQVynBookmarks> service;
  HRESULT hr = componentService(0, IID_IQVynBookmarks, service.putVoid());
  if (FAILED(hr)) return hr;
  return service->CreateBookmarks(m_doc->document(), face(), bookmarks);
}

HRESULT DocumentAutomation::get_Comments(IDispatch** comments) {
  if (comments == nullptr) return E_INVALIDARG;
  *comments = nullptr;
  platform::ComPtr<IQVynComments> service;
  HRESULT hr = componentService(1, IID_IQVynComments, service.putVoid());
  if (FAILED(hr)) return hr;
  return service->CreateComments(m_doc->document(), face(), comments);
}

HRESULT DocumentAutomation::noteCollection(bool endnotes, IDispatch** notes) {
  if (notes == nullptr) return E_INVALIDARG;
  *notes = nullptr;
  platform::ComPtr<IQVynNotes> service;
  // Without the notes component there are no notes to list.
  if (FAILED(componentService(2, IID_IQVynNotes, service.putVoid())) || !service) return S_FALSE;
  platform::ComPtr<IDispatch> range;
  HRESULT hr = wholeRange(range.put());
  if (FAILED(hr)) return hr;
  IUnknown* sections = nullptr;
  if (auto* own = static_cast<::Range*>(vyn::CastObject(range.get(), u"QVynRange")))
    sections = &static_cast<vyn::QVynRange*>(own)->sectSource();
  return endnotes ? service->GetEndnotes(m_doc->document(), range.get(), sections, notes)
                  : service->GetFootnotes(m_doc->document(), range.get(), sections, notes);
}

HRESULT DocumentAutomation::get_Footnotes(IDispatch** notes) { return noteCollection(false, notes); }

HRESULT DocumentAutomation::get_Endnotes(IDispatch** notes) { return noteCollection(true, notes); }

HRESULT DocumentAutomation::get_Tables(IDispatch** tables) {
  if (tables == nullptr) return E_INVALIDARG;
  *tables = nullptr;
  platform::ComPtr<IQVynTableModel> service;
  HRESULT hr = componentService(4, IID_IQVynTableModel, service.putVoid());
  if (FAILED(hr)) return hr;
  platform::ComPtr<IDispatch> range;
  hr = mainRange(range.put());
  if (FAILED(hr)) return hr;
  return service->CreateTables(face(), m_doc->document(), range.get(), tables);
}

HRESULT DocumentAutomation::fieldCollection(bool links, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  platform::ComPtr<IQVynFields> service;
  HRESULT hr = componentService(5, IID_IQVynFields, service.putVoid());
  if (FAILED(hr)) return hr;
  platform::ComPtr<IDispatch> range;
  hr = mainRange(range.put());
  if (FAILED(hr)) return hr;
  LONG position = 0, length = 0;
  mainStory(&position, &length);
  TxSpan span{position, length};
  return links ? service->CreateHyperlinks(range.get(), m_doc->document(), &span, out)
               : service->CreateFields(range.get(), m_doc->document(), &span, out);
}

HRESULT DocumentAutomation::get_Fields(IDispatch** fields) { return fieldCollection(false, fields); }

HRESULT DocumentAutomation::get_TablesOfContents(IDispatch** tables) { return fieldCollection(false, tables); }

HRESULT DocumentAutomation::get_Hyperlinks(IDispatch** links) { return fieldCollection(true, links); }

HRESULT DocumentAutomation::get_Shapes(IDispatch** shapes) {
  if (shapes == nullptr) return E_INVALIDARG;
  *shapes = nullptr;
  platform::ComPtr<IQVynShapesService> service;
  HRESULT hr = componentService(3, IID_IQVynShapesService, service.putVoid());
  if (FAILED(hr)) return hr;
  return service->CreateShapeRange(face(), m_doc->document(), nullptr, 0, shapes);
}

HRESULT DocumentAutomation::get_InlineShapes(IDispatch** shapes) {
  if (shapes == nullptr) return E_INVALIDARG;
  *shapes = nullptr;
  platform::ComPtr<IQVynShapesService> service;
  HRESULT hr = componentService(3, IID_IQVynShapesService, service.putVoid());
  if (FAILED(hr)) return hr;
  platform::ComPtr<IDispatch> range;
  hr = mainRange(range.put());
  if (FAILED(hr)) return hr;
  return service->CreateInlineShapes(face(), m_doc->document(), range.get(), shapes);
}

HRESULT DocumentAutomation::get_Paragraphs(IDispatch** paragraphs) {
  if (paragraphs == nullptr) return E_INVALIDARG;
  *paragraphs = nullptr;
  platform::ComPtr<IDispatch> range;
  HRESULT hr = wholeRange(range.put());
  if (FAILED(hr)) return hr;
  VARIANT result;
  VariantInit(&result);
  hr = invokeNamed(range.get(), u"Paragraphs", DISPATCH_PROPERTYGET, nullptr, 0, &result);
  if (FAILED(hr)) return hr;
  if (result.vt != VT_DISPATCH) {
    VariantClear(&result);
    return E_FAIL;
  }
  *paragraphs = result.pdispVal;
  return S_OK;
}

HRESULT DocumentAutomation::get_ListParagraphs(IDispatch** paragraphs) {
  if (paragraphs == nullptr) return E_INVALIDARG;
  *paragraphs = nullptr;
  if (m_doc->stream == nullptr) return E_ACCESSDENIED;
  VARIANT start = platform::makeI4(0), end = platform::makeI4(m_doc->stream->GetLength());
  platform::ComPtr<IDispatch> range;
  HRESULT hr = Range(start, end, range.put());
  if (FAILED(hr)) return hr;
  IDispatch* ranges[] = {range.get()};
  return CreateApiListParagraphs(face(), objectModelApplication(), m_doc->document(), 1, ranges, paragraphs);
}

HRESULT DocumentAutomation::get_Sections(IDispatch** sections) {
  if (sections == nullptr) return E_INVALIDARG;
  *sections = nullptr;
  return E_NOTIMPL;  // TODO: the Sections collection object
}

HRESULT DocumentAutomation::get_Styles(IDispatch** styles) {
  if (styles == nullptr) return E_INVALIDARG;
  *styles = nullptr;
  Styles* collection = nullptr;
  HRESULT hr = CreateApiStyles(face(), objectModelApplication(), m_doc->document(), &collection);
  *styles = collection;
  return hr;
}

HRESULT DocumentAutomation::get_PageSetup(IDispatch** setup) {
  if (setup == nullptr) return E_INVALIDARG;
  *setup = nullptr;
  platform::ComPtr<IQAttrSource> sections;
  HRESULT hr = CreateSectionSet(m_doc->sections, sections.put());
  if (FAILED(hr)) return hr;
  return CreateApiPageSetup(face(), objectModelApplication(), m_doc->document(), sections.get(), setup);
}

HRESULT DocumentAutomation::put_PageSetup(IDispatch* setup) {
  if (setup == nullptr) return E_INVALIDARG;
  if (m_doc->sections == nullptr) return E_ACCESSDENIED;
  IQTransactionToolEx* tool = m_doc->tool;
  if (tool != nullptr) tool->BeginTransaction();
  // The object's own implementation: a PageSetup made by the formatting
  // objects, whose only base is the automation object over its source.
  HRESULT hr = E_FAIL;
  auto* given = static_cast<vyn::ApiObject<::PageSetup>*>(vyn::CastObject(setup, u"QPageSetup"));
  vyn::BagRef bag;
  if (given != nullptr && given->source() != nullptr)
    hr = given->source()->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
  if (SUCCEEDED(hr) && bag.get() == nullptr) hr = E_FAIL;
  const LONG count = m_doc->sections->GetCount();
  for (LONG i = 0; i < count && SUCCEEDED(hr); ++i) hr = m_doc->sections->SetSectionBag(i, bag.get(), 0);
  if (tool != nullptr) {
    if (FAILED(hr)) {
      tool->CancelTransaction();
    } else {
      tool->EndTransaction(u"_Document::put_PageSetup", QMX_END_NEW_STEP);
    }
  }
  return hr;
}

HRESULT DocumentAutomation::get_ListTemplates(IDispatch** templates) {
  if (templates == nullptr) return E_INVALIDARG;
  *templates = nullptr;
  if (m_doc->lists == nullptr) return E_ACCESSDENIED;
  ListTemplates* collection = nullptr;
  HRESULT hr = CreateDocumentListTemplates(face(), objectModelApplication(), m_doc->document(), &collection);
  *templates = collection;
  return hr;
}

HRESULT DocumentAutomation::get_Lists(IDispatch** lists) {
  if (lists == nullptr) return E_INVALIDARG;
  *lists = nullptr;
  if (m_doc->stream == nullptr) return E_ACCESSDENIED;
  Lists* collection = nullptr;
  HRESULT hr = CreateDocumentLists(face(), objectModelApplication(), m_doc->document(), &collection);
  *lists = collection;
  return hr;
}

HRESULT DocumentAutomation::get_ExtraColors(IUnknown** colors) {
  if (colors == nullptr) return E_INVALIDARG;
  *colors = nullptr;
  return E_NOTIMPL;  // TODO: through the drawing service's extra colours
}

// ---- Windows and views ---------------------------------------------------------------

HRESULT DocumentAutomation::get_Windows(IDispatch** windows) {
  if (windows == nullptr) return E_INVALIDARG;
  *windows = nullptr;
  if (m_doc->windows == nullptr) return E_FAIL;
  // The collection answers as its automation face does.
  return m_doc->windows->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(windows));
}

document::QWindow* DocumentAutomation::activeWindow() {
  if (m_doc->windows == nullptr || m_doc->windows->count() == 0) return nullptr;
  if (platform::ComPtr<IShellApplication> shell = shellOf(m_doc)) {
    platform::ComPtr<IShellWindow> active;
    if (SUCCEEDED(shell->GetActiveWindow(active.put())) && active) {
      for (LONG i = 1; i <= m_doc->windows->count(); ++i) {
        document::QWindow* window = m_doc->windows->item(i);
        if (window != nullptr && window->shellWindow() == active.get()) return window;
      }
    }
  }
  return m_doc->windows->item(1);
}

HRESULT DocumentAutomation::get_ActiveWindow(IDispatch** window) {
  if (window == nullptr) return E_INVALIDARG;
  *window = nullptr;
  document::QWindow* active = activeWindow();
  if (active == nullptr) return E_FAIL;
  return active->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(window));
}

HRESULT DocumentAutomation::get_ActiveView(IDispatch** view) {
  if (view == nullptr) return E_INVALIDARG;
  *view = nullptr;
  return S_FALSE;
}

HRESULT DocumentAutomation::get_Selection(IDispatch** selection) {
  if (selection == nullptr) return E_INVALIDARG;
  *selection = nullptr;
  return S_FALSE;
}

HRESULT DocumentAutomation::get_WordStat(IDispatch** statistics) {
  if (statistics == nullptr) return E_INVALIDARG;
  *statistics = nullptr;
  // The counts read the layout of the active view; without one they answer
  // E_ACCESSDENIED.
  ::WordStat* made = nullptr;
  HRESULT hr = vyn::CreateApiWordStat(face(), objectModelApplication(), m_doc->document(), nullptr, &made);
  *statistics = made;
  return hr;
}

HRESULT DocumentAutomation::Activate() {
  if (m_doc->windows == nullptr || m_doc->windows->count() == 0) return S_OK;
  platform::ComPtr<IShellApplication> shell = shellOf(m_doc);
  if (shell) {
    platform::ComPtr<IShellWindow> active;
    if (SUCCEEDED(shell->GetActiveWindow(active.put())) && active) {
      for (LONG i = 1; i <= m_doc->windows->count(); ++i) {
        document::QWindow* window = m_doc->windows->item(i);
        if (window != nullptr && window->shellWindow() == active.get()) return S_FALSE;
      }
    }
  }
  document::QWindow* first = m_doc->windows->item(1);
  if (first == nullptr || first->shellWindow() == nullptr) return S_OK;
  return first->shellWindow()->Activate();
}

HRESULT DocumentAutomation::PrintPreview() { return E_NOTIMPL; }  // TODO: with the views

HRESULT DocumentAutomation::ClosePrintPreview() {
  document::QWindow* active = activeWindow();
  if (active == nullptr) return E_FAIL;
  VARIANT dontSave = platform::makeI4(0);
  return m_doc->windows->CloseWindow(active, dontSave);
}

HRESULT DocumentAutomation::PrintOut(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                                     VARIANT, VARIANT, VARIANT) {
  return E_NOTIMPL;  // TODO: with printing
}

// ---- Saving and closing --------------------------------------------------------------

HRESULT DocumentAutomation::Save() {
  if (m_collection == nullptr) return E_FAIL;
  return m_collection->saveDocument(m_doc);
}

HRESULT DocumentAutomation::SaveAs(VARIANT fileName, VARIANT fileFormat, VARIANT, VARIANT password,
                                   VARIANT addToRecentFiles, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) {
  if (m_collection == nullptr) return E_FAIL;
  std::u16string name, format, secret;
  const bool named = textArgument(fileName, &name) && !name.empty();
  const bool formatted = textArgument(fileFormat, &format) && !format.empty();
  if (textArgument(password, &secret) && m_doc->crypt != nullptr)
    m_doc->crypt->SetPassword(reinterpret_cast<const WCHAR*>(secret.c_str()));
  const bool recent = longArgument(addToRecentFiles, 0) != 0;
  return m_collection->saveDocumentAs(m_doc, named ? reinterpret_cast<const OLECHAR*>(name.c_str()) : nullptr,
                                      formatted ? reinterpret_cast<const OLECHAR*>(format.c_str()) : nullptr, recent);
}

HRESULT DocumentAutomation::SendMail() {
  HRESULT hr = Save();
  // A save that did not happen (a cancelled dialog included) sends nothing.
  if (hr != S_OK) return FAILED(hr) ? hr : E_ABORT;
  HWND window = nullptr;
  if (platform::ComPtr<IShellApplication> shell = shellOf(m_doc)) window = shell->GetHandle();
  std::u16string full = fullNameOf(m_doc);
  return qmx_SendMail(reinterpret_cast<const WCHAR*>(full.c_str()), window);
}

HRESULT DocumentAutomation::Close(VARIANT saveChanges, VARIANT, VARIANT) { return m_doc->close(saveChanges); }

HRESULT DocumentAutomation::DeleteAllComments() {
  platform::ComPtr<IDispatch> comments;
  HRESULT hr = get_Comments(comments.put());
  if (FAILED(hr)) return hr;
  if (!comments) return E_FAIL;
  // The collection closes up behind each deleted comment, so the first item
  // is deleted until none is left; a collection that does not shrink stops
  // the walk instead of looping.
  for (;;) {
    VARIANT count;
    VariantInit(&count);
    hr = invokeNamed(comments.get(), u"Count", DISPATCH_PROPERTYGET, nullptr, 0, &count);
    if (FAILED(hr)) return hr;
    LONG left = longArgument(count, 0);
    VariantClear(&count);
    if (left <= 0) return S_OK;
    VARIANT index = platform::makeI4(1);
    VARIANT item;
    VariantInit(&item);
    hr = invokeNamed(comments.get(), u"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, &index, 1, &item);
    if (FAILED(hr)) return hr;
    if (item.vt != VT_DISPATCH || item.pdispVal == nullptr) {
      VariantClear(&item);
      return E_FAIL;
    }
    hr = invokeNamed(item.pdispVal, u"Delete", DISPATCH_METHOD, nullptr, 0, nullptr);
    VariantClear(&item);
    if (FAILED(hr)) return hr;
    VariantInit(&count);
    if (FAILED(invokeNamed(comments.get(), u"Count", DISPATCH_PROPERTYGET, nullptr, 0, &count))) return E_FAIL;
    LONG after = longArgument(count, 0);
    VariantClear(&count);
    if (after >= left) return E_FAIL;
  }
}

// ---- Type description ------------------------------------------------------------------

namespace {

platform::TypeDesc documentType() {
  using platform::method;
  using platform::optional;
  using platform::param;
  using platform::propertyGet;
  using platform::propertyPut;
  using D = _Document;
  platform::TypeDesc type = automationType(IID__Document, u"_Document");
  type.members = {
      method<&D::Undo>(u"Undo", 1, {optional(u"Times", VT_VARIANT)}, VT_BOOL),
      method<&D::Redo>(u"Redo", 2, {optional(u"Times", VT_VARIANT)}, VT_BOOL),
      propertyGet<&D::get_Content>(u"Content", 3),
      propertyGet<&D::get_BuiltInDocumentProperties>(u"BuiltInDocumentProperties", 4),
      propertyGet<&D::get_CustomDocumentProperties>(u"CustomDocumentProperties", 5),
      propertyGet<&D::get_Name>(u"Name", 0),
      propertyGet<&D::get_Path>(u"Path", 6),
      propertyGet<&D::get_Bookmarks>(u"Bookmarks", 7),
      propertyGet<&D::get_Tables>(u"Tables", 8),
      propertyGet<&D::get_Footnotes>(u"Footnotes", 9),
      propertyGet<&D::get_Endnotes>(u"Endnotes", 10),
      propertyGet<&D::get_Comments>(u"Comments", 11),
      propertyGet<&D::get_Type>(u"Type", 12),
      propertyGet<&D::get_Sections>(u"Sections", 13),
      propertyGet<&D::get_Paragraphs>(u"Paragraphs", 14),
      propertyGet<&D::get_Fields>(u"Fields", 15),
      propertyGet<&D::get_Styles>(u"Styles", 16),
      propertyGet<&D::get_Frames>(u"Frames", 17),
      propertyGet<&D::get_TablesOfFigures>(u"TablesOfFigures", 18),
      propertyGet<&D::get_FullName>(u"FullName", 19),
      propertyGet<&D::get_TablesOfContents>(u"TablesOfContents", 20),
      propertyGet<&D::get_PageSetup>(u"PageSetup", 21),
      propertyPut<&D::put_PageSetup>(u"PageSetup", 21, {param(u"prop")}),
      propertyGet<&D::get_Windows>(u"Windows", 22),
      propertyGet<&D::get_Saved>(u"Saved", 23, {}, VT_BOOL),
      propertyPut<&D::put_Saved>(u"Saved", 23, {param(u"prop", VT_BOOL)}),
      propertyGet<&D::get_ActiveWindow>(u"ActiveWindow", 24),
      propertyGet<&D::get_Kind>(u"Kind", 25),
      propertyPut<&D::put_Kind>(u"Kind", 25, {param(u"prop")}),
      propertyGet<&D::get_ReadOnly>(u"ReadOnly", 26, {}, VT_BOOL),
      propertyGet<&D::get_DefaultTabStop>(u"DefaultTabStop", 27),
      propertyPut<&D::put_DefaultTabStop>(u"DefaultTabStop", 27, {param(u"prop")}),
      propertyGet<&D::get_Hyperlinks>(u"Hyperlinks", 28),
      propertyGet<&D::get_Shapes>(u"Shapes", 29),
      propertyGet<&D::get_ListTemplates>(u"ListTemplates", 30),
      propertyGet<&D::get_Lists>(u"Lists", 31),
      propertyGet<&D::get_AttachedTemplate>(u"AttachedTemplate", 32),
      propertyPut<&D::put_AttachedTemplate>(u"AttachedTemplate", 32, {param(u"prop")}),
      propertyGet<&D::get_InlineShapes>(u"InlineShapes", 33),
      propertyGet<&D::get_ListParagraphs>(u"ListParagraphs", 34),
      propertyGet<&D::get_Password>(u"Password", 35),
      propertyPut<&D::put_Password>(u"Password", 35, {param(u"prop")}),
      propertyGet<&D::get_HasPassword>(u"HasPassword", 36, {}, VT_BOOL),
      propertyGet<&D::get_SnapToGrid>(u"SnapToGrid", 37, {}, VT_BOOL),
      propertyPut<&D::put_SnapToGrid>(u"SnapToGrid", 37, {param(u"prop", VT_BOOL)}),
      propertyGet<&D::get_SnapToShapes>(u"SnapToShapes", 38, {}, VT_BOOL),
      propertyPut<&D::put_SnapToShapes>(u"SnapToShapes", 38, {param(u"prop", VT_BOOL)}),
      propertyGet<&D::get_GridDistanceHorizontal>(u"GridDistanceHorizontal", 39),
      propertyPut<&D::put_GridDistanceHorizontal>(u"GridDistanceHorizontal", 39, {param(u"prop")}),
      propertyGet<&D::get_GridDistanceVertical>(u"GridDistanceVertical", 40),
      propertyPut<&D::put_GridDistanceVertical>(u"GridDistanceVertical", 40, {param(u"prop")}),
      propertyGet<&D::get_GridOriginHorizontal>(u"GridOriginHorizontal", 41),
      propertyPut<&D::put_GridOriginHorizontal>(u"GridOriginHorizontal", 41, {param(u"prop")}),
      propertyGet<&D::get_GridOriginVertical>(u"GridOriginVertical", 42),
      propertyPut<&D::put_GridOriginVertical>(u"GridOriginVertical", 42, {param(u"prop")}),
      propertyGet<&D::get_NoLineBreakBefore>(u"NoLineBreakBefore", 43),
      propertyPut<&D::put_NoLineBreakBefore>(u"NoLineBreakBefore", 43, {param(u"prop")}),
      propertyGet<&D::get_NoLineBreakAfter>(u"NoLineBreakAfter", 44),
      propertyPut<&D::put_NoLineBreakAfter>(u"NoLineBreakAfter", 44, {param(u"prop")}),
      propertyGet<&D::get_PasswordEncryptionProvider>(u"PasswordEncryptionProvider", 45),
      propertyGet<&D::get_PasswordEncryptionAlgorithm>(u"PasswordEncryptionAlgorithm", 46),
      propertyGet<&D::get_PasswordEncryptionKeyLength>(u"PasswordEncryptionKeyLength", 47),
      propertyGet<&D::get_PasswordEncryptionFileProperties>(u"PasswordEncryptionFileProperties", 48, {}, VT_BOOL),
      method<&D::SetPasswordEncryptionOptions>(u"SetPasswordEncryptionOptions", 49,
                                               {param(u"PasswordEncryptionProvider"),
                                                param(u"PasswordEncryptionAlgorithm"),
                                                param(u"PasswordEncryptionKeyLength"),
                                                optional(u"PasswordEncryptionFileProperties", VT_VARIANT)}),
      propertyGet<&D::get_FormattingShowFilter>(u"FormattingShowFilter", 50),
      propertyPut<&D::put_FormattingShowFilter>(u"FormattingShowFilter", 50, {param(u"prop")}),
      method<&D::Close>(u"Close", 51,
                        {optional(u"SaveChanges", VT_VARIANT), optional(u"OriginalFormat", VT_VARIANT),
                         optional(u"RouteDocument", VT_VARIANT)}),
      method<&D::Repaginate>(u"Repaginate", 52),
      method<&D::FitToPages>(u"FitToPages", 53),
      method<&D::Save>(u"Save", 54),
      method<&D::SendMail>(u"SendMail", 55),
      method<&D::Range>(u"Range", 56, {optional(u"Start", VT_VARIANT), optional(u"End", VT_VARIANT)}),
      method<&D::Activate>(u"Activate", 57),
      method<&D::PrintPreview>(u"PrintPreview", 58),
      method<&D::ClosePrintPreview>(u"ClosePrintPreview", 59),
      method<&D::DeleteAllComments>(u"DeleteAllComments", 60),
      method<&D::SaveAs>(u"SaveAs", 61,
                         {optional(u"FileName", VT_VARIANT), optional(u"FileFormat", VT_VARIANT),
                          optional(u"LockComments", VT_VARIANT), optional(u"Password", VT_VARIANT),
                          optional(u"AddToRecentFiles", VT_VARIANT), optional(u"WritePassword", VT_VARIANT),
                          optional(u"ReadOnlyRecommended", VT_VARIANT), optional(u"EmbedTrueTypeFonts", VT_VARIANT),
                          optional(u"SaveNativePictureFormat", VT_VARIANT), optional(u"SaveFormsData", VT_VARIANT),
                          optional(u"SaveAsAOCELetter", VT_VARIANT)}),
      propertyGet<&D::get_SaveFormat>(u"SaveFormat", 62),
      propertyGet<&D::get_ActiveView>(u"ActiveView", 63),
      propertyGet<&D::get_Selection>(u"Selection", 64),
      propertyGet<&D::get_WordStat>(u"WordStat", 65),
  };
  return type;
}

const TypeRegistration g_registerDocument(&documentType);

}  // namespace

}  // namespace vyn::documents
