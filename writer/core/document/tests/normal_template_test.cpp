// The end of every load: the normal template's style sheet becomes the
// document's base sheet and its numbered styles lend their list templates.

#include <gtest/gtest.h>

#include <string>

#include "office/attr_bag.h"
#include "office/data_layer.h"
#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "writer/common/attr_sets.h"
#include "writer/core/document/document_init.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/lists.h"

using namespace vyn::document;

namespace doctest {
namespace {

// The automation face of a template: answers IQDocument with the
// template document's face.
class TemplateObject final : public IDispatch {
 public:
  explicit TemplateObject(QVynDocument* document) : m_document(document) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    *o = nullptr;
    if (iid == IID_IQDocument) return m_document->document()->QueryInterface(iid, o);
    if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
    *o = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  ULONG refs = 1;

 private:
  QVynDocument* m_document;
};

// A style with an empty paragraph bag, kept by the sheet.
IQStyle* addStyle(IQStyleSheet* sheet, DWORD id, const char16_t* name, DWORD type) {
  IQStyle* style = nullptr;
  EXPECT_EQ(sheet->AddStyle(id, name, type, 0, &style), S_OK);
  if (style == nullptr) return nullptr;
  QAttrBag* bag = nullptr;
  EXPECT_EQ(AttrBagCreate(vyn::GetParaAttrDefs(), &bag), S_OK);
  EXPECT_GE(_qmx_BeforeModifyAtom(style), 0);
  QSheetStyleLayoutOf(style)->bag = bag;
  style->Release();
  return style;
}

IQVynListTemplate* listOf(IQStyleSheet* sheet, const char16_t* name) {
  platform::ComPtr<IQStyle> style;
  if (FAILED(sheet->GetStyleByName(name, style.put())) || !style) return nullptr;
  QAttrBag* bag = QSheetStyleLayoutOf(style.get())->bag;
  const AttrValue* slot = bag != nullptr ? AttrBagLookup(bag, VYN_PAP_LIST_TEMPLATE) : nullptr;
  return slot != nullptr ? reinterpret_cast<IQVynListTemplate*>(*slot) : nullptr;
}

class NormalTemplateTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(init(), S_OK);
    normal = QVynDocument::create();
    ASSERT_EQ(InitDocument(normal, nullptr, &app, nullptr), S_OK);
    templateObject = std::make_unique<TemplateObject>(normal);
    app.automation.objects[u"NormalTemplate"] = templateObject.get();
  }
  void TearDown() override {
    app.automation.objects.erase(u"NormalTemplate");
    normal->terminate();
    normal->release();
    DocumentTest::TearDown();
  }
  // A template of one level in the normal template's list templates.
  IQVynListTemplate* makeList(const char16_t* name, LONG startAt) {
    ListLevelRecord record{};
    record.startAt = startAt;
    record.text = SysAllocString(u"\x01.");
    record.placeholders[0] = 1;
    IQVynListTemplate* list = nullptr;
    EXPECT_EQ(normal->lists->CreateTemplate(&record, 1, 0, name, &list), S_OK);
    SysFreeString(record.text);
    return list;
  }
  static void number(IQStyleSheet* sheet, const char16_t* styleName, IQVynListTemplate* list) {
    platform::ComPtr<IQStyle> style;
    ASSERT_EQ(sheet->GetStyleByName(styleName, style.put()), S_OK);
    ASSERT_EQ(AttrBagSet(QSheetStyleLayoutOf(style.get())->bag, VYN_PAP_LIST_TEMPLATE,
                         reinterpret_cast<AttrValue>(list)),
              S_OK);
  }

  vyntest::ScopedHome home;
  QVynDocument* normal = nullptr;
  std::unique_ptr<TemplateObject> templateObject;
};

TEST_F(NormalTemplateTest, TheTemplatesSheetBecomesTheBaseAndNumberedStylesGetCopies) {
  IQStyleSheet* source = normal->styleSheet;
  addStyle(source, 0, u"Normal", 1);
  addStyle(source, 1, u"Heading 1", 1);
  addStyle(source, 2, u"Heading 2", 1);
  addStyle(source, 4094, u"Outline", 4);
  addStyle(source, 4094, u"Emphasis", 2);
  platform::ComPtr<IQVynListTemplate> headings(makeList(u"Headings", 1));
  platform::ComPtr<IQVynListTemplate> outline(makeList(u"", 5));
  headings->Release();  // the service keeps them
  outline->Release();
  number(source, u"Heading 1", headings.get());
  number(source, u"Heading 2", headings.get());
  number(source, u"Outline", outline.get());
  number(source, u"Emphasis", outline.get());  // a character style: not copied

  const LONG before = doc->lists->GetTemplateCount();
  ASSERT_EQ(BindNormalTemplateStyles(doc), S_OK);
  // The document now knows the template's styles.
  platform::ComPtr<IQStyle> normalStyle;
  EXPECT_EQ(doc->styleSheet->GetStyleByName(u"Normal", normalStyle.put()), S_OK);
  // One copy per template, shared by the styles that shared the original.
  EXPECT_EQ(doc->lists->GetTemplateCount(), before + 2);
  IQVynListTemplate* first = listOf(doc->styleSheet, u"Heading 1");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, headings.get()) << "the document's own copy";
  EXPECT_EQ(listOf(doc->styleSheet, u"Heading 2"), first);
  IQVynListTemplate* second = listOf(doc->styleSheet, u"Outline");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(listOf(doc->styleSheet, u"Emphasis"), outline.get()) << "left as the shared bag has it";
  // The copies carry the levels and the name.
  ListLevelRecord level{};
  ASSERT_EQ(second->GetLevels(0, 1, &level), S_OK);
  EXPECT_EQ(level.startAt, 5);
  VynFreeListLevelRecords(&level, 1);
  BSTR name = nullptr;
  ASSERT_EQ(doc->lists->GetTemplateName(first, &name), S_OK);
  EXPECT_EQ(std::u16string(name), u"Headings");
  SysFreeString(name);
}

TEST_F(NormalTemplateTest, WithoutANormalTemplateNothingIsBound) {
  app.automation.objects.erase(u"NormalTemplate");
  EXPECT_EQ(BindNormalTemplateStyles(doc), E_FAIL);
  EXPECT_EQ(doc->styleSheet->GetCount(), 0u);
  // The load still finishes.
  EXPECT_EQ(FinishDocumentLoad(doc), S_OK);
}

TEST_F(NormalTemplateTest, TheLoadsEndBindsTheStyles) {
  addStyle(normal->styleSheet, 0, u"Normal", 1);
  ASSERT_EQ(FinishDocumentLoad(doc), S_OK);
  platform::ComPtr<IQStyle> style;
  EXPECT_EQ(doc->styleSheet->GetStyleByName(u"Normal", style.put()), S_OK);
}

}  // namespace
}  // namespace doctest
