#include <gtest/gtest.h>

#include <string>

#include "office/style_sheet.h"
#include "writer/formatting.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

using testing::Counted;
using testing::Ref;
using testing::StubDispatch;
using testing::TestApplication;

constexpr DWORD kParagraph = 1, kCharacter = 2, kTable = 3;

class Sink final : public Counted<IQDocChangeSink> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Changed(DWORD) override {
    ++changes;
    return S_OK;
  }
  int changes = 0;
};

// A document whose services are its data layer's style sheet and a change sink.
class SheetDocument final : public Counted<IQVynDocument> {
 public:
  SheetDocument() {
    _qmx_CreateDataLayer(layer.put());
    _qmx_CreateTransactionTool(tool.put(), layer.get(), nullptr);
    EXPECT_EQ(_qmx_CreateStyleSheet(layer.get(), &sheet), S_OK);
  }
  ~SheetDocument() {
    sheet->Release();
    layer->CommitStep(QMX_COMMIT_FORGET);
  }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** document) override {
    *document = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    *service = nullptr;
    if (iid == IID_IQDocStyleSheet && withSheet) {
      sheet->AddRef();
      *service = sheet;
      return S_OK;
    }
    if (iid == IID_IQDocChangeSink) {
      sink.AddRef();
      *service = static_cast<IQDocChangeSink*>(&sink);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** out) override {
    tool->AddRef();
    *out = tool.get();
    return S_OK;
  }

  platform::ComPtr<IQDataLayer> layer;
  platform::ComPtr<IQTransactionTool> tool;
  IQStyleSheet* sheet = nullptr;
  Sink sink;
  bool withSheet = true;
};

struct StyleFixture : ::testing::Test {
  TestApplication app;
  SheetDocument doc;
  StubDispatch parent;

  IQStyle* add(DWORD id, const char16_t* name, DWORD type) {
    IQStyle* style = nullptr;
    EXPECT_EQ(doc.sheet->AddStyle(id, name, type, 0, &style), S_OK);
    style->Release();  // the sheet keeps it
    return style;
  }
  Style* make(IQStyle* style) {
    IDispatch* object = nullptr;
    EXPECT_EQ(CreateApiStyle(&parent, &app, &doc, style, &object), S_OK);
    return static_cast<Style*>(object);
  }
  IQStyle* find(const char16_t* name) {
    IQStyle* style = nullptr;
    if (FAILED(doc.sheet->GetStyleByName(name, &style)) || style == nullptr) return nullptr;
    style->Release();
    return style;
  }
  static std::u16string name(Style* style) {
    BSTR text = nullptr;
    EXPECT_EQ(style->get_NameLocal(&text), S_OK);
    std::u16string result = text != nullptr ? text : u"";
    SysFreeString(text);
    return result;
  }
};

TEST_F(StyleFixture, CreationChecksEveryArgument) {
  IQStyle* normal = add(0, u"Normal", kParagraph);
  IDispatch* out = reinterpret_cast<IDispatch*>(&parent);
  EXPECT_EQ(CreateApiStyle(nullptr, &app, &doc, normal, &out), E_INVALIDARG);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CreateApiStyle(&parent, nullptr, &doc, normal, &out), E_INVALIDARG);
  EXPECT_EQ(CreateApiStyle(&parent, &app, nullptr, normal, &out), E_INVALIDARG);
  EXPECT_EQ(CreateApiStyle(&parent, &app, &doc, nullptr, &out), E_INVALIDARG);
  EXPECT_EQ(CreateApiStyle(&parent, &app, &doc, normal, nullptr), E_INVALIDARG);
  doc.withSheet = false;
  EXPECT_EQ(CreateApiStyle(&parent, &app, &doc, normal, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(StyleFixture, FacesAndTheDump) {
  Ref<Style> style;
  style.p = make(add(0, u"Normal", kParagraph));
  void* face = nullptr;
  EXPECT_EQ(style->QueryInterface(IID_Style, &face), S_OK);
  EXPECT_EQ(face, static_cast<void*>(style.p));
  style->Release();
  EXPECT_EQ(style->QueryInterface(IID_IQDocChangeSink, &face), E_NOINTERFACE);
  BSTR dump = nullptr;
  ASSERT_EQ(style->get_Description(&dump), S_OK);
  EXPECT_EQ(std::u16string(dump), u"Style(type:CLASS)\nNameLocal(Normal) Type(1) ");
  SysFreeString(dump);
  EXPECT_EQ(style->DetachApiStyle(), S_OK);
  ASSERT_EQ(style->get_Description(&dump), S_OK);
  EXPECT_EQ(std::u16string(dump), u"Style(type:CLASS)\nNameLocal(error) Type(error) ");
  SysFreeString(dump);
}

TEST_F(StyleFixture, TypeAndBuiltIn) {
  struct Row {
    DWORD id;
    const char16_t* name;
    DWORD type;
    VARIANT_BOOL builtIn;
  } rows[] = {{0, u"Normal", kParagraph, VARIANT_TRUE},
              {65, u"Default Paragraph Font", kCharacter, VARIANT_TRUE},
              {4093, u"Last", kTable, VARIANT_TRUE},
              {QMX_STYLE_USER_ID, u"Mine", kCharacter, VARIANT_FALSE}};
  for (const Row& row : rows) {
    Ref<Style> style;
    style.p = make(add(row.id, row.name, row.type));
    LONG type = 0;
    VARIANT_BOOL builtIn = 7;
    EXPECT_EQ(style->get_Type(&type), S_OK);
    EXPECT_EQ(type, static_cast<LONG>(row.type)) << std::string(row.name, row.name + 2);
    EXPECT_EQ(style->get_BuiltIn(&builtIn), S_OK);
    EXPECT_EQ(builtIn, row.builtIn);
    EXPECT_EQ(style->get_Type(nullptr), E_INVALIDARG);
  }
}

TEST_F(StyleFixture, RenamingALinkedUserPairRenamesBoth) {
  IQStyle* a = add(QMX_STYLE_USER_ID, u"A", kParagraph);
  IQStyle* aChar = add(QMX_STYLE_USER_ID, u"A Char", kCharacter);
  ASSERT_EQ(a->SetLink(aChar), S_OK);
  // From either side of the pair.
  Ref<Style> paragraph, character;
  paragraph.p = make(a);
  character.p = make(aChar);
  EXPECT_EQ(paragraph->put_NameLocal(const_cast<BSTR>(u"B")), S_OK);
  EXPECT_EQ(name(paragraph.p), u"B");
  EXPECT_EQ(name(character.p), u"B Char");
  EXPECT_EQ(character->put_NameLocal(const_cast<BSTR>(u"C")), S_OK);
  EXPECT_EQ(name(paragraph.p), u"C");
  EXPECT_EQ(name(character.p), u"C Char");
  EXPECT_EQ(find(u"C"), a);
  EXPECT_EQ(find(u"C Char"), aChar);
  EXPECT_GT(doc.sink.changes, 0);
}

TEST_F(StyleFixture, RenamingOthers) {
  // Built-in names come from the sheet's base sheet.
  IQStyleSheet* base = nullptr;
  ASSERT_EQ(_qmx_CreateStyleSheet(doc.layer.get(), &base), S_OK);
  IQStyle* model = nullptr;
  ASSERT_EQ(base->AddStyle(0, u"Normal", kParagraph, 0, &model), S_OK);
  model->Release();
  ASSERT_EQ(doc.sheet->CopyFrom(base), S_OK);
  base->Release();
  Ref<Style> normal, user;
  ASSERT_NE(find(u"Normal"), nullptr);
  normal.p = make(find(u"Normal"));
  user.p = make(add(QMX_STYLE_USER_ID, u"Mine", kParagraph));
  add(QMX_STYLE_USER_ID, u"Taken", kParagraph);
  EXPECT_EQ(normal->put_NameLocal(const_cast<BSTR>(u"X")), S_OK);
  EXPECT_EQ(name(normal.p), u"Normal,X");
  // An empty name changes nothing.
  EXPECT_EQ(user->put_NameLocal(const_cast<BSTR>(u"")), S_OK);
  EXPECT_EQ(name(user.p), u"Mine");
  // A used name is refused and the refusal answered.
  HRESULT hr = user->put_NameLocal(const_cast<BSTR>(u"Taken"));
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(name(user.p), u"Mine");
}

TEST_F(StyleFixture, Flags) {
  IQStyle* raw = add(QMX_STYLE_USER_ID, u"Mine", kParagraph);
  Ref<Style> style;
  style.p = make(raw);
  VARIANT_BOOL value = 5;
  EXPECT_EQ(style->get_Hidden(&value), S_OK);
  EXPECT_EQ(value, VARIANT_FALSE);
  EXPECT_EQ(style->put_Hidden(0), S_OK);
  EXPECT_EQ(QSheetStyleLayoutOf(raw)->flags & kStyleHidden, 0u);
  EXPECT_EQ(style->put_Hidden(1), S_OK);
  EXPECT_EQ(QSheetStyleLayoutOf(raw)->flags & kStyleHidden, kStyleHidden);
  EXPECT_EQ(style->get_Hidden(&value), S_OK);
  EXPECT_EQ(value, VARIANT_TRUE);
  EXPECT_EQ(style->put_AutomaticallyUpdate(1), S_OK);  // only -1 sets it
  EXPECT_EQ(style->get_AutomaticallyUpdate(&value), S_OK);
  EXPECT_EQ(value, VARIANT_FALSE);
  EXPECT_EQ(style->put_AutomaticallyUpdate(VARIANT_TRUE), S_OK);
  EXPECT_EQ(style->get_AutomaticallyUpdate(&value), S_OK);
  EXPECT_EQ(value, VARIANT_TRUE);
  EXPECT_EQ(style->get_InUse(&value), S_OK);
  EXPECT_EQ(value, VARIANT_FALSE);
  QSheetStyleLayoutOf(raw)->flags |= kStyleInUse;
  EXPECT_EQ(style->get_InUse(&value), S_OK);
  EXPECT_EQ(value, VARIANT_TRUE);
  // Detached: S_OK, getters leave the value, InUse reads 0.
  EXPECT_EQ(style->DetachApiStyle(), S_OK);
  value = 5;
  EXPECT_EQ(style->get_Hidden(&value), S_OK);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(style->put_Hidden(0), S_OK);
  EXPECT_EQ(QSheetStyleLayoutOf(raw)->flags & kStyleHidden, kStyleHidden);
  EXPECT_EQ(style->get_InUse(&value), S_OK);
  EXPECT_EQ(value, VARIANT_FALSE);
}

TEST_F(StyleFixture, ForwardingStyleRefusesAutomaticUpdate) {
  IQStyle* raw = add(QMX_STYLE_USER_ID, u"Mine", kParagraph);
  QSheetStyleLayoutOf(raw)->flags |= QMX_STYLE_FORWARDING;
  Ref<Style> style;
  style.p = make(raw);
  EXPECT_EQ(style->put_AutomaticallyUpdate(VARIANT_TRUE), E_ACCESSDENIED);
  EXPECT_EQ(QSheetStyleLayoutOf(raw)->flags & kStyleAutoUpdate, 0u);
}

TEST_F(StyleFixture, LinkStyleOfUnlinkedStyles) {
  IQStyle* normal = add(0, u"Normal", kParagraph);
  IQStyle* font = add(65, u"Default Paragraph Font", kCharacter);
  IQStyle* user = add(QMX_STYLE_USER_ID, u"U", kParagraph);
  IQStyle* userChar = add(QMX_STYLE_USER_ID, u"U Char", kCharacter);
  ASSERT_EQ(user->SetLink(userChar), S_OK);
  struct Row {
    IQStyle* style;
    IQStyle* expected;
  } rows[] = {{normal, font}, {font, normal}, {user, userChar}, {userChar, user}};
  for (const Row& row : rows) {
    Ref<Style> style;
    style.p = make(row.style);
    VARIANT link;
    ASSERT_EQ(style->get_LinkStyle(&link), S_OK);
    ASSERT_EQ(link.vt, VT_DISPATCH);
    ASSERT_NE(link.pdispVal, nullptr);
    Ref<Style> expected;
    expected.p = make(row.expected);
    EXPECT_EQ(name(static_cast<Style*>(link.pdispVal)), name(expected.p));
    VariantClear(&link);
  }
}

TEST_F(StyleFixture, DeleteRemovesTheLinkedUserStyle) {
  IQStyle* a = add(QMX_STYLE_USER_ID, u"A", kParagraph);
  IQStyle* aChar = add(QMX_STYLE_USER_ID, u"A Char", kCharacter);
  ASSERT_EQ(a->SetLink(aChar), S_OK);
  DWORD before = doc.sheet->GetCount();
  Ref<Style> style;
  style.p = make(a);
  EXPECT_EQ(style->Delete(), S_OK);
  EXPECT_EQ(doc.sheet->GetCount(), before - 2);
  EXPECT_EQ(find(u"A"), nullptr);
  EXPECT_EQ(find(u"A Char"), nullptr);
  BSTR text = nullptr;
  EXPECT_EQ(style->get_NameLocal(&text), E_ACCESSDENIED);
  EXPECT_EQ(style->Delete(), E_ACCESSDENIED);
  LONG type = 0;
  EXPECT_EQ(style->get_Type(&type), E_ACCESSDENIED);
}

}  // namespace
}  // namespace vyn
