// The Documents and _Document faces: the collection's members through
// IDispatch, and a document's members over a real document.

#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "writer/components.h"
#include "writer/core/documents/document_automation.h"
#include "writer/core/documents/tests/documents_fixture.h"
#include "writer/list_levels.h"
#include "writer/ranges.h"

using vyn::documents::DocumentAutomation;
using vyn::documents::kPromptToSave;

namespace doctest {
namespace {

// Calls a member by name through IDispatch.
HRESULT call(IDispatch* object, const char16_t* name, WORD flags, std::vector<VARIANT> args = {},
             VARIANT* result = nullptr) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(name))};
  DISPID id = 0;
  HRESULT hr = object->GetIDsOfNames(GUID_NULL, names, 1, 0, &id);
  if (FAILED(hr)) return hr;
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  if (flags == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  VARIANT ignored;
  VariantInit(&ignored);
  hr = object->Invoke(id, GUID_NULL, 0, flags, &params, result != nullptr ? result : &ignored, nullptr, nullptr);
  VariantClear(&ignored);
  return hr;
}

VARIANT text(const char16_t* value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(reinterpret_cast<const OLECHAR*>(value));
  return v;
}

class DocumentFaces : public DocumentsTest {
 protected:
  platform::ComPtr<IDispatch> documents() {
    platform::ComPtr<IDispatch> face;
    EXPECT_EQ(docs->queryInterface(IID_Documents, face.putVoid()), S_OK);
    return face;
  }
};

TEST_F(DocumentFaces, TheCollectionAnswersItsFacesAndItsClass) {
  platform::ComPtr<IUnknown> unknown, dispatch, own, lookup;
  EXPECT_EQ(docs->queryInterface(IID_IUnknown, unknown.putVoid()), S_OK);
  EXPECT_EQ(docs->queryInterface(IID_IDispatch, dispatch.putVoid()), S_OK);
  EXPECT_EQ(docs->queryInterface(IID_Documents, own.putVoid()), S_OK);
  EXPECT_EQ(unknown.get(), own.get());
  EXPECT_EQ(dispatch.get(), own.get());
  EXPECT_EQ(QDocuments::of(own.get()), docs);
  platform::ComPtr<IUnknown> none;
  EXPECT_EQ(docs->queryInterface(IID_Templates, none.putVoid()), E_NOINTERFACE);
  EXPECT_EQ(none.get(), nullptr);
}

TEST_F(DocumentFaces, CollectionMembersAnswerTheirCodes) {
  auto* all = static_cast<::Documents*>(documents().get());
  EXPECT_EQ(all->Save(VARIANT{}, VARIANT{}), E_FAIL) << "saving no documents";
  EXPECT_EQ(all->Close(VARIANT{}, VARIANT{}, VARIANT{}), S_FALSE) << "closing no documents";
  platform::ComPtr<IDispatch> made;
  ASSERT_EQ(all->Add(nullptr, VARIANT_FALSE, VARIANT{}, VARIANT{}, made.put()), S_OK);
  LONG count = 0;
  ASSERT_EQ(all->get_Count(&count), S_OK);
  EXPECT_EQ(count, 1);
  VARIANT asDouble;
  VariantInit(&asDouble);
  asDouble.vt = VT_R8;
  asDouble.dblVal = 1.0;
  VARIANT name = text(u"x");
  struct Case {
    VARIANT index;
    HRESULT expected;
  };
  const Case cases[] = {
      {longValue(0), VYN_E_BADINDEX}, {longValue(2), VYN_E_BADINDEX}, {name, E_FAIL},
      {longValue(1), S_OK},           {asDouble, S_OK},
  };
  for (const Case& c : cases) {
    platform::ComPtr<IDispatch> item;
    EXPECT_EQ(all->Item(c.index, item.put()), c.expected) << c.index.vt;
    EXPECT_EQ(item.get() == made.get(), c.expected == S_OK);
  }
  VariantClear(&name);
}

TEST_F(DocumentFaces, CollectionMembersAnswerThroughDispatch) {
  platform::ComPtr<IDispatch> all = documents();
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(call(all.get(), u"Add", DISPATCH_METHOD, {}, &result), S_OK);
  ASSERT_EQ(result.vt, VT_DISPATCH);
  IDispatch* made = result.pdispVal;
  VariantInit(&result);
  ASSERT_EQ(call(all.get(), u"Count", DISPATCH_PROPERTYGET, {}, &result), S_OK);
  EXPECT_EQ(result.lVal, 1);
  ASSERT_EQ(call(all.get(), u"Item", DISPATCH_METHOD, {longValue(1)}, &result), S_OK);
  ASSERT_EQ(result.vt, VT_DISPATCH);
  EXPECT_EQ(result.pdispVal, made);
  VariantClear(&result);
  EXPECT_TRUE(FAILED(call(all.get(), u"Item", DISPATCH_METHOD, {longValue(2)}, &result)));
  made->Release();
}

TEST_F(DocumentFaces, TheDocumentAnswersItsAutomationFaceAsItself) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  platform::ComPtr<IUnknown> identity, dispatch;
  ASSERT_EQ(face->QueryInterface(IID_IUnknown, identity.putVoid()), S_OK);
  ASSERT_EQ(face->QueryInterface(IID_IDispatch, dispatch.putVoid()), S_OK);
  EXPECT_EQ(dispatch.get(), static_cast<IUnknown*>(face.get()));
  EXPECT_EQ(vyn::document::documentOf(face.get()), implOf(face.get()));
  BSTR name = nullptr;
  ASSERT_EQ(face->get_Name(&name), S_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)), u"文档1");
  SysFreeString(name);
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(call(face.get(), u"FullName", DISPATCH_PROPERTYGET, {}, &result), S_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(result.bstrVal)), u"文档1");
  VariantClear(&result);
}

TEST_F(DocumentFaces, ListsAndListTemplatesAnswerTheDocumentsCollections) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  platform::ComPtr<IDispatch> lists, templates;
  ASSERT_EQ(face->get_Lists(lists.put()), S_OK);
  ASSERT_EQ(face->get_ListTemplates(templates.put()), S_OK);
  platform::ComPtr<Lists> typedLists;
  platform::ComPtr<ListTemplates> typedTemplates;
  ASSERT_EQ(lists->QueryInterface(IID_Lists, typedLists.putVoid()), S_OK);
  ASSERT_EQ(templates->QueryInterface(IID_ListTemplates, typedTemplates.putVoid()), S_OK);
  LONG count = -1;
  EXPECT_EQ(typedLists->get_Count(&count), S_OK);
  EXPECT_EQ(count, 0);  // no paragraph of an empty document is in a list
  count = -1;
  EXPECT_EQ(typedTemplates->get_Count(&count), S_OK);
  EXPECT_GE(count, 0);
  EXPECT_EQ(face->get_Lists(nullptr), E_INVALIDARG);
}

TEST_F(DocumentFaces, SendMailAnswersAFailedSaveWithoutMailing) {
  QVynDocument* d = nullptr;
  ASSERT_EQ(open(name("a.vyn"), &d), S_OK);
  platform::ComPtr<_Document> face;
  ASSERT_EQ(d->queryInterface(IID__Document, face.putVoid()), S_OK);
  d->release();
  transfer.saves = 0;
  transfer.saveAnswer = E_FAIL;
  EXPECT_TRUE(FAILED(face->SendMail()));
  EXPECT_EQ(transfer.saves, 1);
}

TEST_F(DocumentFaces, RangeEndsAreCutToTheMainStory) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  QVynDocument* d = implOf(face.get());
  ASSERT_EQ(d->stream->ReplaceText(0, 0, u"Hello, world", 12, nullptr), S_OK);
  LONG position = 0, length = 0;
  ASSERT_TRUE(static_cast<DocumentAutomation*>(face.get())->mainStory(&position, &length));
  const LONG storyEnd = position + length;
  ASSERT_GT(storyEnd, 5);
  struct Case {
    LONG start, end;
    LONG wantStart, wantEnd;
  };
  const Case cases[] = {
      {5, -1, 5, storyEnd},
      {-3, 2, 0, 2},
      {1, storyEnd + 40, 1, storyEnd},
  };
  for (const Case& c : cases) {
    platform::ComPtr<IDispatch> made;
    ASSERT_EQ(face->Range(longValue(c.start), longValue(c.end), made.put()), S_OK);
    auto* range = static_cast<::Range*>(made.get());
    LONG start = -9, end = -9;
    EXPECT_EQ(range->get_Start(&start), S_OK);
    EXPECT_EQ(range->get_End(&end), S_OK);
    EXPECT_EQ(start, c.wantStart) << c.start << "," << c.end;
    EXPECT_EQ(end, c.wantEnd) << c.start << "," << c.end;
  }
  EXPECT_EQ(face->Range(longValue(0), longValue(1), nullptr), E_INVALIDARG);
}

TEST_F(DocumentFaces, SavedFollowsTheModifiedFlag) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  QVynDocument* d = implOf(face.get());
  struct Case {
    VARIANT_BOOL put;
    bool modified;
  };
  for (const Case& c : {Case{VARIANT_FALSE, true}, Case{VARIANT_TRUE, false}, Case{1, true}}) {
    EXPECT_EQ(face->put_Saved(c.put), S_OK);
    EXPECT_EQ(d->modified(), c.modified) << c.put;
    VARIANT_BOOL saved = 7;
    EXPECT_EQ(face->get_Saved(&saved), S_OK);
    EXPECT_EQ(saved, c.modified ? VARIANT_FALSE : VARIANT_TRUE);
  }
}

TEST_F(DocumentFaces, LengthsCrossInPointsAndAreKeptInTwips) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  IQAttributeSet* set = implOf(face.get())->attributes;
  ASSERT_NE(set, nullptr);
  float points = 0;
  ASSERT_EQ(face->get_DefaultTabStop(&points), S_OK);
  EXPECT_FLOAT_EQ(points, 25.0f);
  EXPECT_EQ(face->put_DefaultTabStop(36.0f), S_OK);
  EXPECT_EQ(static_cast<LONG>(set->GetValue(vyn::documents::kAttrDefaultTabStop)), 720);

  const LONG horizontal = static_cast<LONG>(set->GetValue(vyn::documents::kAttrGridDistanceHorizontal));
  EXPECT_EQ(face->put_GridDistanceHorizontal(9999999.0f), S_OK);
  EXPECT_EQ(static_cast<LONG>(set->GetValue(vyn::documents::kAttrGridDistanceHorizontal)), horizontal)
      << "the horizontal distance ignores the 'leave it' value";
  EXPECT_EQ(face->put_GridDistanceHorizontal(9.0f), S_OK);
  EXPECT_EQ(static_cast<LONG>(set->GetValue(vyn::documents::kAttrGridDistanceHorizontal)), 180);
  EXPECT_EQ(face->put_GridDistanceVertical(9999999.0f), S_OK);
  EXPECT_EQ(static_cast<LONG>(set->GetValue(vyn::documents::kAttrGridDistanceVertical)),
            199999980);
}

TEST_F(DocumentFaces, LineBreakTextsAreReplacedOnlyWhenTheyDiffer) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  BSTR before = nullptr;
  ASSERT_EQ(face->get_NoLineBreakBefore(&before), S_OK);
  EXPECT_GT(SysStringLen(before), 0u);
  SysFreeString(before);
  BSTR wanted = SysAllocString(u"!?");
  EXPECT_EQ(face->put_NoLineBreakBefore(wanted), S_OK);
  SysFreeString(wanted);
  BSTR after = nullptr;
  ASSERT_EQ(face->get_NoLineBreakBefore(&after), S_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(after)), u"!?");
  SysFreeString(after);
  EXPECT_EQ(face->put_NoLineBreakBefore(nullptr), S_OK);
  ASSERT_EQ(face->get_NoLineBreakBefore(&after), S_OK);
  EXPECT_EQ(SysStringLen(after), 0u) << "a null text stores the empty text";
  SysFreeString(after);
}

TEST_F(DocumentFaces, EncryptionOptionsNeedTheProvidersOwnAlgorithmName) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  IQCryptDocument* crypt = implOf(face.get())->crypt;
  ASSERT_NE(crypt, nullptr);
  if (crypt->GetProviderCount() == 0) GTEST_SKIP() << "no encryption provider installed";
  platform::ComPtr<IQCryptProvider> provider;
  ASSERT_EQ(crypt->GetProvider(0, provider.put()), S_OK);
  BSTR name = nullptr, cipher = nullptr;
  provider->GetName(&name);
  provider->GetCipherName(&cipher);
  ASSERT_NE(cipher, nullptr);
  std::u16string changed(reinterpret_cast<const char16_t*>(cipher));
  for (char16_t& c : changed) c = (c >= u'a' && c <= u'z') ? c - 32 : (c >= u'A' && c <= u'Z') ? c + 32 : c;
  ASSERT_NE(changed, std::u16string(reinterpret_cast<const char16_t*>(cipher)));
  BSTR other = SysAllocString(reinterpret_cast<const OLECHAR*>(changed.c_str()));
  const LONG keyLength = static_cast<LONG>(provider->GetKeyLength());
  VARIANT yes;
  VariantInit(&yes);
  yes.vt = VT_BOOL;
  yes.boolVal = VARIANT_TRUE;
  EXPECT_EQ(face->SetPasswordEncryptionOptions(name, other, keyLength, yes), E_ACCESSDENIED);
  EXPECT_FALSE(implOf(face.get())->modified());
  EXPECT_EQ(face->SetPasswordEncryptionOptions(name, cipher, keyLength, yes), S_OK);
  EXPECT_TRUE(implOf(face.get())->modified());
  VARIANT_BOOL encrypts = VARIANT_FALSE;
  EXPECT_EQ(face->get_PasswordEncryptionFileProperties(&encrypts), S_OK);
  EXPECT_EQ(encrypts, VARIANT_TRUE);
  SysFreeString(name);
  SysFreeString(cipher);
  SysFreeString(other);
}

TEST_F(DocumentFaces, CloseThroughTheFaceAsksAndLeavesTheCollection) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  implOf(face.get())->setModified(true);
  app.shell.answers = {2};  // Cancel
  EXPECT_EQ(face->Close(longValue(kPromptToSave), VARIANT{}, VARIANT{}), S_FALSE);
  EXPECT_EQ(docs->count(), 1);
  face->put_Saved(VARIANT_TRUE);
  app.shell.messages.clear();
  EXPECT_EQ(face->Close(longValue(kPromptToSave), VARIANT{}, VARIANT{}), S_OK);
  EXPECT_TRUE(app.shell.messages.empty()) << "an unmodified document closes without a question";
  EXPECT_EQ(docs->count(), 0);
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

using vyn::documents::QApiTemplate;
using vyn::documents::QApiTemplates;

class TemplateFaces : public DocumentsTest {
 protected:
  ::Template* normal() {
    QApiTemplates* all = docs->templates();
    if (all == nullptr || all->item(1) == nullptr) return nullptr;
    return all->item(1)->automation();
  }
};

TEST_F(TemplateFaces, StartUpLoadsTheNormalTemplate) {
  ASSERT_NE(docs->templates(), nullptr);
  LONG count = 0;
  ASSERT_EQ(docs->templates()->get_Count(&count), S_OK);
  EXPECT_EQ(count, 1);
  ::Template* t = normal();
  ASSERT_NE(t, nullptr);
  LONG type = -1;
  EXPECT_EQ(t->get_Type(&type), S_OK);
  EXPECT_EQ(type, vyn::documents::kNormalTemplateType);
  EXPECT_EQ(t->get_Type(nullptr), E_POINTER);
  BSTR full = nullptr;
  ASSERT_EQ(t->get_FullName(&full), S_OK);
  std::u16string fullName(reinterpret_cast<const char16_t*>(full));
  SysFreeString(full);
  EXPECT_EQ(fullName, name("normal.xmt"));
  VARIANT_BOOL saved = 0;
  EXPECT_EQ(t->get_Saved(&saved), S_OK);
  EXPECT_EQ(saved, VARIANT_TRUE);
  struct Case {
    VARIANT_BOOL put;
    VARIANT_BOOL read;
  };
  for (const Case& c : {Case{0, VARIANT_FALSE}, Case{1, VARIANT_TRUE}, Case{VARIANT_TRUE, VARIANT_TRUE}}) {
    EXPECT_EQ(t->put_Saved(c.put), S_OK);
    EXPECT_EQ(t->get_Saved(&saved), S_OK);
    EXPECT_EQ(saved, c.read) << c.put;
  }
  platform::ComPtr<IDispatch> none;
  EXPECT_EQ(t->OpenAsDocument(none.put()), E_NOTIMPL);
}

TEST_F(TemplateFaces, ATemplateIsNoEditableDocument) {
  ::Template* t = normal();
  ASSERT_NE(t, nullptr);
  platform::ComPtr<IUnknown> vynDocument;
  EXPECT_EQ(t->QueryInterface(IID_IQVynDocument, vynDocument.putVoid()), E_NOINTERFACE);
  EXPECT_EQ(vynDocument.get(), nullptr);
  platform::ComPtr<IQVynDocument> main;
  ASSERT_EQ(t->QueryInterface(IID_IQDocument, main.putVoid()), S_OK);
  platform::ComPtr<IQTransactionTool> tool;
  EXPECT_EQ(main->GetTransactionTool(tool.put()), E_NOTIMPL);
  EXPECT_EQ(tool.get(), nullptr);
  platform::ComPtr<IQTextStream> stream;
  EXPECT_EQ(main->QueryDocumentService(IID_IQTextStream, stream.putVoid()), S_OK);
  platform::ComPtr<IQClassNameLookup> lookup;
  ASSERT_EQ(t->QueryInterface(IID_IQClassNameLookup, lookup.putVoid()), S_OK);
  EXPECT_EQ(lookup->LookupClass("qapitemplate"), docs->templates()->item(1));
}

TEST_F(TemplateFaces, TheCollectionIndexesFromOne) {
  QApiTemplates* all = docs->templates();
  ASSERT_NE(all, nullptr);
  VARIANT name = text(u"x");
  struct Case {
    VARIANT index;
    HRESULT expected;
  };
  const Case cases[] = {{longValue(0), VYN_E_BADINDEX}, {longValue(2), VYN_E_BADINDEX}, {name, E_FAIL},
                        {longValue(1), S_OK}};
  for (const Case& c : cases) {
    platform::ComPtr<IDispatch> item;
    EXPECT_EQ(all->Item(c.index, item.put()), c.expected);
    EXPECT_EQ(item.get() == static_cast<IDispatch*>(normal()), c.expected == S_OK);
  }
  VariantClear(&name);
  platform::ComPtr<IUnknown> enumerator;
  ASSERT_EQ(all->get__NewEnum(enumerator.put()), S_OK);
  platform::ComPtr<IEnumVARIANT> items;
  ASSERT_EQ(enumerator->QueryInterface(IID_IEnumVARIANT, items.putVoid()), S_OK);
  VARIANT first;
  VariantInit(&first);
  ULONG fetched = 0;
  EXPECT_EQ(items->Next(1, &first, &fetched), S_OK);
  EXPECT_EQ(first.vt, VT_DISPATCH);
  VariantClear(&first);
  EXPECT_EQ(items->Next(1, &first, &fetched), S_FALSE);
}

TEST_F(TemplateFaces, NewDocumentsAttachTheNormalTemplate) {
  QVynDocument* d = nullptr;
  ASSERT_EQ(docs->add(nullptr, VARIANT_FALSE, &d), S_OK);
  platform::ComPtr<_Document> face;
  ASSERT_EQ(d->queryInterface(IID__Document, face.putVoid()), S_OK);
  d->release();
  VARIANT attached;
  VariantInit(&attached);
  ASSERT_EQ(face->get_AttachedTemplate(&attached), S_OK);
  EXPECT_EQ(attached.vt, VT_DISPATCH);
  EXPECT_EQ(attached.pdispVal, static_cast<IDispatch*>(normal()));
  VariantClear(&attached);
  EXPECT_EQ(face->put_AttachedTemplate(longValue(3)), E_INVALIDARG);
  EXPECT_EQ(face->get_AttachedTemplate(nullptr), E_POINTER);
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

// A comments collection as a component hands it out: 1-based, closing up
// behind a deleted comment. Answers Count, Item and (on items) Delete by
// name.
class FakeComments final : public IDispatch {
 public:
  class Comment final : public IDispatch {
   public:
    Comment(FakeComments* owner, int id) : m_owner(owner), m_id(id) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
      *o = (iid == IID_IUnknown || iid == IID_IDispatch) ? this : nullptr;
      if (*o == nullptr) return E_NOINTERFACE;
      AddRef();
      return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override {
      ULONG left = --m_refs;
      if (left == 0) delete this;
      return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
      if (std::u16string(reinterpret_cast<const char16_t*>(names[0])) != u"Delete") return DISP_E_UNKNOWNNAME;
      *ids = 3;
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
      return m_owner->erase(m_id);
    }

   private:
    FakeComments* m_owner;
    int m_id;
    ULONG m_refs = 1;
  };

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    *o = (iid == IID_IUnknown || iid == IID_IDispatch) ? this : nullptr;
    if (*o == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    std::u16string name(reinterpret_cast<const char16_t*>(names[0]));
    if (name == u"Count") *ids = 1;
    else if (name == u"Item") *ids = 2;
    else return DISP_E_UNKNOWNNAME;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    if (id == 1) {
      *result = longValue(static_cast<LONG>(ids.size()));
      return S_OK;
    }
    LONG index = params->cArgs == 1 && params->rgvarg[0].vt == VT_I4 ? params->rgvarg[0].lVal : 0;
    if (index < 1 || index > static_cast<LONG>(ids.size())) return DISP_E_BADINDEX;
    VariantInit(result);
    result->vt = VT_DISPATCH;
    result->pdispVal = new Comment(this, ids[static_cast<size_t>(index - 1)]);
    return S_OK;
  }
  HRESULT erase(int id) {
    for (auto it = ids.begin(); it != ids.end(); ++it) {
      if (*it != id) continue;
      ids.erase(it);
      deleted.push_back(id);
      return S_OK;
    }
    return E_FAIL;
  }
  std::vector<int> ids;
  std::vector<int> deleted;
  ULONG refs = 1;
};

class CommentsService final : public IQVynComments, public IQVynComponentList {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    *o = nullptr;
    if (iid == IID_IQVynComments) *o = static_cast<IQVynComments*>(this);
    if (*o == nullptr) return E_NOINTERFACE;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateComments(IQVynDocument*, IDispatch*, IDispatch** out) override {
    *out = &comments;
    comments.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetComponent(LONG, REFIID, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetComponent(LONG index, REFIID iid, void** out) override {
    *out = nullptr;
    if (index != 1) return E_NOINTERFACE;
    if (iid != IID_IQVynComments) return E_ACCESSDENIED;
    *out = static_cast<IQVynComments*>(this);
    return S_OK;
  }
  FakeComments comments;
};

TEST_F(DocumentFaces, DeleteAllCommentsDeletesEveryComment) {
  struct Case {
    std::vector<int> ids;
  };
  for (const Case& c : {Case{{7, 8, 9}}, Case{{}}, Case{{4}}}) {
    CommentsService service;
    service.comments.ids = c.ids;
    app.serviceSlots = &service;
    platform::ComPtr<_Document> face = added();
    ASSERT_TRUE(face);
    EXPECT_EQ(face->DeleteAllComments(), S_OK);
    EXPECT_TRUE(service.comments.ids.empty());
    EXPECT_EQ(service.comments.deleted, c.ids) << "each comment once, in order";
    VARIANT no = longValue(0);
    face->Close(no, VARIANT{}, VARIANT{});
    app.serviceSlots = nullptr;
  }
}

TEST_F(DocumentFaces, WithoutACommentsComponentNothingIsDeleted) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  EXPECT_TRUE(FAILED(face->DeleteAllComments()));
}

}  // namespace
}  // namespace doctest
