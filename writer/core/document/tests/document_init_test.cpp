// InitDocument: the services it makes, the attribute set, the stories,
// sections, undo limit, properties and grid options.

#include <string>

#include "office/user_info.h"
#include "platform/com/variant.h"
#include "writer/components.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/tests/core_test_support.h"

using namespace vyn::document;

namespace doctest {
namespace {

struct Service {
  const char* name;
  IID iid;
  bool afterInit;
};

const Service kServices[] = {
    {"text stream", IID_IQTextStream, true},
    {"range classes", IID_IQRangeClassMgr, true},
    {"style sheet", IID_IQDocStyleSheet, true},
    {"data layer", IID_IQDataLayer, true},
    {"sections", IID_IQVynSections, true},
    {"stories", IID_IQVynSubDocuments, true},
    {"font table", IID_IQFontTable, true},
    {"edit listener", IID_IQTextEditListener, true},
    {"edit sink", IID_IQVynTextEditSink, true},
    {"event hub", IID_IQEventHub, true},
    {"list templates", IID_IQVynListTemplates, true},
    {"attribute set", IID_IQAttributeSet, true},
    {"import register", IID_IQImportRegister, true},
    {"export register", IID_IQExportRegister, true},
    {"style watch", IID_IQVynStyleWatch, false},
    {"document event hub", IID_IQVynDocEventHub, true},
    {"component notifier", IID_IQVynComponentNotifier, true},
    {"encryption", IID_IQCryptDocument, true},
    {"custom properties", IID_IQDocumentPropertiesInner, true},
    {"built-in properties", IID_IQDocumentPropertiesInner2, true},
    {"unknown", IID_IDispatch, false},
};

class InitTest : public DocumentTest {
 protected:
  vyntest::ScopedHome home;
};

TEST_F(InitTest, ServicesAnswerOnlyOnceTheirPartExists) {
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(doc->queryDocumentService(IID_IQTextStream, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(init(), S_OK);
  for (const Service& s : kServices) {
    out = reinterpret_cast<void*>(1);
    HRESULT hr = doc->queryDocumentService(s.iid, &out);
    EXPECT_EQ(SUCCEEDED(hr), s.afterInit) << s.name;
    if (out != nullptr) {
      static_cast<IUnknown*>(out)->Release();
    } else {
      EXPECT_EQ(hr, E_NOINTERFACE) << s.name;
    }
  }
  void* fonts = nullptr;
  ASSERT_EQ(doc->queryDocumentService(IID_IQFontTable, &fonts), S_OK);
  EXPECT_EQ(fonts, app.fonts) << "the application's own font table";
  static_cast<IUnknown*>(fonts)->Release();
  EXPECT_EQ(app.events, (std::vector<std::string>{"created"}));
  doc->terminate();
  EXPECT_EQ(app.events, (std::vector<std::string>{"created", "closing"}));
  EXPECT_EQ(doc->queryDocumentService(IID_IQTextStream, &out), E_NOINTERFACE);
}

TEST_F(InitTest, ANewDocumentHasItsAttributesStoriesSectionAndFonts) {
  ASSERT_EQ(init(), S_OK);
  struct Case {
    DWORD id;
    ULONG_PTR value;
  };
  const Case cases[] = {{kAttrLanguage, 2052},
                        {kAttrDefaultTab, 500},
                        {0xE0020011, 2},
                        {kAttrGridDistanceHorizontal, 210},  // 10.5 pt
                        {kAttrGridDistanceVertical, 156},    // 7.8 pt
                        {kAttrGridOriginHorizontal, 1800},
                        {kAttrGridOriginVertical, 1440},
                        {kOptionSnapToGrid, 1}};
  for (const Case& c : cases) EXPECT_EQ(doc->attributes->GetValue(c.id), c.value) << std::hex << c.id;
  std::u16string before(reinterpret_cast<const char16_t*>(doc->attributes->GetValue(kAttrNoLineBreakBefore)));
  std::u16string after(reinterpret_cast<const char16_t*>(doc->attributes->GetValue(kAttrNoLineBreakAfter)));
  EXPECT_EQ(before.size(), 45u);
  EXPECT_EQ(after.size(), 19u);
  EXPECT_EQ(before.front(), u'!');
  EXPECT_EQ(before.back(), u'\uFFE0');
  EXPECT_EQ(after, u"([{\u00B7\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\uFF08\uFF0E\uFF3B\uFF5B\uFFE1\uFFE5");
  // Eight consecutive stories, one section.
  GCP next = 0;
  for (LONG i = 0; i < VYN_STORY_COUNT; ++i) {
    TxSpan span{};
    ASSERT_EQ(doc->stories->GetSubDocInfo(i, &span), S_OK) << i;
    EXPECT_EQ(span.gcp, next) << i;
    next = span.gcp + span.ccp + 1;
  }
  EXPECT_EQ(doc->sections->GetCount(), 1);
  // The two default fonts are in the application's table.
  struct Font {
    const char16_t* name;
  };
  for (const char16_t* name : {u"Times New Roman", u"宋体"}) {
    FontDescription d{};
    std::char_traits<char16_t>::copy(reinterpret_cast<char16_t*>(d.name), name,
                                     std::char_traits<char16_t>::length(name));
    LONG count = 0, index = -1;
    app.fonts->GetFontCount(&count);
    ASSERT_EQ(app.fonts->FindFont(&d, &index), S_OK);
    LONG countAfter = 0;
    app.fonts->GetFontCount(&countAfter);
    EXPECT_EQ(count, countAfter) << "already there";
  }
}

TEST_F(InitTest, AfterTheLoadsFinishTheUndoLimitIsThirty) {
  ASSERT_EQ(init(), S_OK);
  ASSERT_EQ(FinishDocumentLoad(doc), S_OK);
  EXPECT_FALSE(doc->modified());
  void* watch = nullptr;
  ASSERT_EQ(doc->queryDocumentService(IID_IQVynStyleWatch, &watch), S_OK);
  static_cast<IUnknown*>(watch)->Release();
  for (int i = 0; i < 35; ++i) {
    ASSERT_EQ(doc->tool->BeginTransaction(), S_OK);
    ASSERT_EQ(doc->stream->ReplaceText(0, 0, u"a", 1, nullptr), S_OK);
    ASSERT_EQ(doc->tool->EndTransaction(u"Typing", QMX_END_NEW_STEP), S_OK);
  }
  EXPECT_EQ(doc->tool->GetUndoCount(), 30u);
  EXPECT_TRUE(doc->modified()) << "the stream's insertions reached the sink";
}

TEST_F(InitTest, TheAuthorAndTheTextPropertyHoldTheUserName) {
  platform::ComPtr<IUserInformation> user;
  ASSERT_EQ(_qmx_GetUserInformation(user.put()), S_OK);
  BSTR name = SysAllocString(u"Ada Lovelace");
  user->SetUserName(name);
  SysFreeString(name);
  ASSERT_EQ(app.options->SetValue(kOptionUserName, reinterpret_cast<ULONG_PTR>(u"Ada Lovelace")), S_OK);
  ASSERT_EQ(init(), S_OK);
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_BSTR;
  index.bstrVal = SysAllocString(u"Author");
  platform::ComPtr<IDispatch> item;
  ASSERT_EQ(doc->builtinProperties->get_Item(index, item.put()), S_OK);
  VariantClear(&index);
  platform::ComPtr<qmxlib::DocumentProperty> author;
  ASSERT_EQ(item->QueryInterface(qmxlib::IID_DocumentProperty, author.putVoid()), S_OK);
  VARIANT value;
  ASSERT_EQ(author->get_Value(&value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(value.bstrVal)), u"Ada Lovelace");
  VariantClear(&value);
  platform::ComPtr<IQVynDocProperty> property;
  ASSERT_EQ(doc->identity()->QueryInterface(IID_IQVynDocProperty, property.putVoid()), S_OK);
  ASSERT_EQ(property->GetValue(1, &value), S_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(value.bstrVal)), u"Ada Lovelace");
  VariantClear(&value);
}

TEST_F(InitTest, AFailingGridOptionFailsInitialisationBeforeSnapToGrid) {
  app.optionsObject.failing = {u"GridOriginVertical"};
  EXPECT_EQ(init(), E_FAIL);
  EXPECT_EQ(app.optionsObject.asked,
            (std::vector<std::u16string>{u"GridDistanceHorizontal", u"GridDistanceVertical", u"GridOriginHorizontal",
                                         u"GridOriginVertical"}));
  // The parts made so far stay until Terminate.
  void* sections = nullptr;
  EXPECT_EQ(doc->queryDocumentService(IID_IQVynSections, &sections), S_OK);
  static_cast<IUnknown*>(sections)->Release();
}

TEST_F(InitTest, TheSelectionRecordIsReachedThroughTheClassName) {
  ASSERT_EQ(init(), S_OK);
  platform::ComPtr<IQClassNameLookup> lookup;
  ASSERT_EQ(doc->identity()->QueryInterface(IID_IQClassNameLookup, lookup.putVoid()), S_OK);
  auto* state = static_cast<VynDocumentSelectionState*>(lookup->LookupClass("qvyndocument"));
  ASSERT_EQ(state, static_cast<VynDocumentSelectionState*>(doc));
  EXPECT_EQ(lookup->LookupClass("QWindow"), nullptr);
  DWORD size = 7;
  EXPECT_EQ(state->SaveSelectionState(nullptr, &size), S_FALSE) << "no active view yet";
  doc->setModified(false);
  state->MarkModified();
  EXPECT_TRUE(doc->modified());
}

// A part that frees itself at its last release.
class CountedPart final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --refs;
    if (left == 0) delete this;
    return left;
  }
  ULONG refs = 1;
};

// The drawing service in component slot 3: makes the document's extra
// colours and drawing utilities and counts what it made.
class FakeDrawing final : public IQVynDrawingDocumentParts {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    *o = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQVynShapesService && iid != IID_IQVynDrawingDocumentParts)
      return E_NOINTERFACE;
    *o = static_cast<IQVynDrawingDocumentParts*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE CreateDocumentPart(REFIID iid, IQVynDocument* document, IUnknown** part) override {
    made.push_back(iid == IID_ExtraColors ? "colors" : iid == IID_IQMX_DrawUtils ? "utils" : "other");
    documents.push_back(document);
    *part = new CountedPart();
    return S_OK;
  }
  ULONG refs = 1;
  std::vector<std::string> made;
  std::vector<IQVynDocument*> documents;
};

class FakeSlots final : public IQVynComponentList {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE SetComponent(LONG, REFIID, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetComponent(LONG index, REFIID iid, void** out) override {
    asked.push_back(index);
    *out = nullptr;
    if (index != VYN_COMPONENT_SHAPES || iid != IID_IQVynShapesService) return E_NOINTERFACE;
    return drawing.QueryInterface(iid, out);
  }
  ULONG refs = 1;
  std::vector<LONG> asked;
  FakeDrawing drawing;
};

TEST_F(InitTest, ExtraColoursAndDrawingUtilitiesAreMadeOnceByTheDrawingService) {
  FakeSlots slots;
  app.serviceSlots = &slots;
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(doc->queryDocumentService(IID_ExtraColors, &out), E_NOINTERFACE) << "no application yet";
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(init(), S_OK);
  for (const IID* iid : {&IID_ExtraColors, &IID_IQMX_DrawUtils}) {
    IUnknown* first = nullptr;
    IUnknown* second = nullptr;
    ASSERT_EQ(doc->queryDocumentService(*iid, reinterpret_cast<void**>(&first)), S_OK);
    ASSERT_EQ(doc->queryDocumentService(*iid, reinterpret_cast<void**>(&second)), S_OK);
    EXPECT_EQ(first, second) << "kept after the first request";
    first->Release();
    second->Release();
  }
  EXPECT_EQ(slots.drawing.made, (std::vector<std::string>{"colors", "utils"}));
  EXPECT_EQ(slots.drawing.documents, (std::vector<IQVynDocument*>{doc->document(), doc->document()}));
  EXPECT_EQ(slots.asked, (std::vector<LONG>{3, 3}));
  doc->terminate();
  EXPECT_EQ(slots.drawing.refs, 1u);
  EXPECT_EQ(slots.refs, 1u);
  app.serviceSlots = nullptr;
}

TEST(DocumentLifetime, EveryDocumentIsFreed) {
  LONG before = liveDocumentCount();
  {
    vyntest::ScopedHome home;
    bindDocumentModules();
    FakeApplication app;
    QVynDocument* doc = QVynDocument::create();
    EXPECT_EQ(liveDocumentCount(), before + 1);
    ASSERT_EQ(InitDocument(doc, nullptr, &app, nullptr), S_OK);
    ASSERT_EQ(FinishDocumentLoad(doc), S_OK);
    // Parts hold the document: Terminate breaks the cycles.
    doc->terminate();
    doc->release();
    EXPECT_EQ(app.fonts->AddRef(), 2u) << "the document let the font table go";
    app.fonts->Release();
  }
  EXPECT_EQ(liveDocumentCount(), before);
}

}  // namespace
}  // namespace doctest
