// Styles and Style objects over the style sheet of a real document.

#include <gtest/gtest.h>

#include <string>

#include "writer/core/document/tests/document_host.h"
#include "writer/core/document/vyn_document.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/common/attr_sets.h"
#include "writer/formatting.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/model/styles/style_internal.h"

namespace doctest {
namespace {

class DocumentStyles : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(init(), S_OK);
    // What the normal template brings: Normal and Default Paragraph Font.
    IQStyleSheet* sheet = nullptr;
    ASSERT_EQ(doc->document()->QueryDocumentService(IID_IQDocStyleSheet, reinterpret_cast<void**>(&sheet)), S_OK);
    addBuiltIn(sheet, 0, u"Normal", vynStyleTypeParagraph, vyn::GetParaAttrDefs());
    addBuiltIn(sheet, 65, u"Default Paragraph Font", vynStyleTypeCharacter, vyn::GetCharAttrDefs());
    sheet->Release();
    ASSERT_EQ(vyn::CreateApiStyles(&parent, &automationApp, doc->document(), &styles), S_OK);
  }
  void TearDown() override {
    if (styles) styles->Release();
    styles = nullptr;
    DocumentTest::TearDown();
  }
  static void addBuiltIn(IQStyleSheet* sheet, DWORD id, const char16_t* name, LONG type, const AttrDefTable* set) {
    IQStyle* style = nullptr;
    if (FAILED(sheet->GetStyleById(id, &style)) || style == nullptr) {
      ASSERT_EQ(sheet->AddStyle(id, name, static_cast<DWORD>(type), 0, &style), S_OK);
    }
    QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
    if (layout->bag == nullptr) {
      ASSERT_GE(_qmx_BeforeModifyAtom(style), 0);
      ASSERT_EQ(AttrBagCreate(set, &layout->bag), S_OK);
    }
    style->Release();
  }
  Style* item(LONG index) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = index;
    Style* style = nullptr;
    EXPECT_EQ(styles->Item(&v, &style), S_OK);
    return style;
  }

  vyntest::ScopedHome home;
  vyn::testing::StubDispatch parent;
  vyn::testing::TestApplication automationApp;
  Styles* styles = nullptr;
};

TEST_F(DocumentStyles, BuiltInStylesAndANewParagraphStyle) {
  Style* normal = item(vynStyleNormal);
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(QSheetStyleLayoutOf(vyn::StyleOfObject(normal))->id, 0u);
  LONG type = 0;
  EXPECT_EQ(normal->get_Type(&type), S_OK);
  EXPECT_EQ(type, vynStyleTypeParagraph);
  Style* font = item(vynStyleDefaultParagraphFont);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(QSheetStyleLayoutOf(vyn::StyleOfObject(font))->id, 65u);
  font->Release();

  LONG before = 0;
  EXPECT_EQ(styles->get_Count(&before), S_OK);
  VARIANT paragraph;
  VariantInit(&paragraph);
  paragraph.vt = VT_I4;
  paragraph.lVal = vynStyleTypeParagraph;
  Style* p = nullptr;
  ASSERT_EQ(styles->Add(const_cast<BSTR>(u"P"), &paragraph, &p), S_OK);
  ASSERT_NE(p, nullptr);
  LONG after = 0;
  EXPECT_EQ(styles->get_Count(&after), S_OK);
  EXPECT_EQ(after, before + 2);
  VARIANT base;
  ASSERT_EQ(p->get_BaseStyle(&base), S_OK);
  ASSERT_NE(base.pdispVal, nullptr);
  EXPECT_EQ(vyn::StyleOfObject(base.pdispVal), vyn::StyleOfObject(normal));
  VariantClear(&base);
  VARIANT link;
  ASSERT_EQ(p->get_LinkStyle(&link), S_OK);
  ASSERT_NE(link.pdispVal, nullptr);
  BSTR name = nullptr;
  ASSERT_EQ(static_cast<Style*>(link.pdispVal)->get_NameLocal(&name), S_OK);
  EXPECT_EQ(std::u16string(name), u"P Char");
  SysFreeString(name);
  VariantClear(&link);
  // The paragraph style's Font is its linked character style's.
  IDispatch* object = nullptr;
  ASSERT_EQ(p->get_Font(&object), S_OK);
  ASSERT_NE(object, nullptr);
  LONG bold = 7;
  EXPECT_EQ(static_cast<_Font*>(object)->get_Bold(&bold), S_OK);
  EXPECT_EQ(bold, 0);
  object->Release();
  p->Release();
  normal->Release();
}

}  // namespace
}  // namespace doctest
