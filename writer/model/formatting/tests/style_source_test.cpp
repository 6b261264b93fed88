#include <gtest/gtest.h>

#include <string>

#include "office/style_sheet.h"
#include "platform/base/com_ptr.h"
#include "writer/formatting.h"
#include "writer/model/formatting/tests/formatting_fixture.h"

namespace vyn {
namespace {

using testing::Counted;
using testing::Ref;
using testing::StubDispatch;
using testing::TestApplication;
using testing::TestDocument;

constexpr DWORD kParagraph = 1, kCharacter = 2, kTable = 3, kList = 4;

class TestSink final : public Counted<IQDocChangeSink> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Changed(DWORD flags) override {
    ++changes;
    lastFlags = flags;
    return S_OK;
  }
  int changes = 0;
  DWORD lastFlags = 99;
};

// A document's style sheet in the document's own data layer: a built-in
// "Default Paragraph Font" (65), paragraph styles with their linked
// character styles, a table and a list style.
struct StyleSheetFixture {
  TestApplication app;
  TestDocument doc;
  StubDispatch parent;
  TestSink sink;
  IQStyleSheet* sheet = nullptr;
  IQStyle* defaultFont = nullptr;

  StyleSheetFixture() {
    EXPECT_EQ(_qmx_CreateStyleSheet(doc.layer.get(), &sheet), S_OK);
    defaultFont = add(kDefaultLinkedStyleId, u"Default Paragraph Font", kCharacter, nullptr);
    doc.layer->CommitStep(QMX_COMMIT);
  }
  ~StyleSheetFixture() {
    sheet->Release();
    doc.layer->CommitStep(QMX_COMMIT_FORGET);
  }

  // A style of the sheet (the sheet keeps it) with an empty bag of its
  // type's set, based on base when given; table and list styles get no bag.
  IQStyle* add(DWORD id, const char16_t* name, DWORD type, IQStyle* base) {
    IQStyle* style = nullptr;
    EXPECT_EQ(sheet->AddStyle(id, name, type, 0, &style), S_OK);
    style->Release();
    if (type == kParagraph || type == kCharacter) {
      QAttrBag* bag = nullptr;
      EXPECT_EQ(AttrBagCreate(type == kParagraph ? GetParaAttrDefs() : GetCharAttrDefs(), &bag), S_OK);
      if (base != nullptr) {
        EXPECT_EQ(AttrBagSetBase(bag, style, base), S_OK);
      }
      install(style, bag);
    }
    return style;
  }
  // A paragraph style and its linked character style.
  IQStyle* addLinked(DWORD id, const char16_t* name, IQStyle* base, IQStyle** linked) {
    IQStyle* style = add(id, name, kParagraph, base);
    std::u16string charName = std::u16string(name) + u" Char";
    *linked = add(QMX_STYLE_USER_ID, charName.c_str(), kCharacter, defaultFont);
    EXPECT_EQ(style->SetLink(*linked), S_OK);
    return style;
  }
  void install(IQStyle* style, QAttrBag* bag) {
    EXPECT_GE(_qmx_BeforeModifyAtom(style), 0);
    QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
    if (layout->bag != nullptr) layout->bag->Release();
    layout->bag = bag;
  }
  void set(IQStyle* style, DWORD id, AttrValue value) {
    QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
    EXPECT_EQ(AttrBagMakeUnique(&layout->bag), S_OK);
    EXPECT_EQ(AttrBagSet(layout->bag, id, value), S_OK);
  }
  static QAttrBag* own(IQStyle* style) { return QSheetStyleLayoutOf(style)->bag; }
  static AttrValue* ownValue(IQStyle* style, DWORD id) { return AttrBagLookup(own(style), id); }

  IQAttrSource* source(IQStyle* style, LONG kind) {
    IQAttrSource* made = nullptr;
    EXPECT_EQ(CreateStyleAttrSource(&doc, sheet, &sink, style, kind, &made), S_OK);
    return made;
  }
};

LONG plain(IQAttrSource* source, DWORD id) {
  LONG value = -7;
  EXPECT_EQ(readPlainAttr(source, id, &value), S_OK);
  return value;
}

TEST(StyleSource, ParagraphStyleReportsItsBaseChainThenDefaults) {
  StyleSheetFixture f;
  IQStyle* normal = f.add(0, u"Normal", kParagraph, nullptr);
  IQStyle* body = f.add(1, u"Body", kParagraph, normal);
  IQStyle* heading = f.add(2, u"Heading", kParagraph, body);
  f.set(normal, para::kAlignment, 3);
  f.set(normal, para::kSpaceBefore, 0x80000000 | 120);
  f.set(body, para::kSpaceBefore, 0x80000000 | 240);
  Ref<IQAttrSource> source;
  source.p = f.source(heading, kStyleAttrsParagraph);
  struct Case {
    DWORD id;
    LONG expected;
  } cases[] = {
      {para::kAlignment, 3},
      {para::kSpaceBefore, static_cast<LONG>(0x80000000 | 240)},  // the nearer base wins
      {para::kLineSpacing, 801},                                  // the set's default
      {para::kRightIndent, static_cast<LONG>(0x80000000)},
  };
  for (const Case& c : cases) EXPECT_EQ(plain(source.p, c.id), c.expected) << (c.id & 0xFF);
  // The flattened bag is a private copy: the style's own bag still sets nothing.
  EXPECT_EQ(f.ownValue(heading, para::kAlignment), nullptr);
  // Made for a paragraph style without a link, the source linked it to 65.
  IQStyle* link = nullptr;
  ASSERT_EQ(heading->GetLink(&link), S_OK);
  EXPECT_EQ(link, f.defaultFont);
  link->Release();
}

TEST(StyleSource, TogglesOfTheLinkedStyleResolveAgainstTheBase) {
  struct Case {
    AttrValue toggle;
    AttrValue baseBold;
    LONG expected;
  } cases[] = {{129, 1, 0}, {128, 1, -1}, {129, 0, -1}, {128, 0, 0}, {1, 0, -1}, {0, 1, 0}};
  for (const Case& c : cases) {
    StyleSheetFixture f;
    IQStyle *normalChar = nullptr, *titleChar = nullptr;
    IQStyle* normal = f.addLinked(0, u"Normal", nullptr, &normalChar);
    IQStyle* title = f.addLinked(QMX_STYLE_USER_ID, u"Title", normal, &titleChar);
    f.set(normalChar, chr::kBold, c.baseBold);
    f.set(normalChar, chr::kSize, 240);
    f.set(titleChar, chr::kBold, c.toggle);
    Ref<IQAttrSource> source;
    source.p = f.source(title, kStyleAttrsCharacter);
    Ref<_Font> font;
    ASSERT_EQ(CreateQApiFont(&font, &f.parent, &f.app, &f.doc, source.p), S_OK);
    LONG bold = 99;
    float size = 0;
    EXPECT_EQ(font->get_Bold(&bold), S_OK);
    EXPECT_EQ(bold, c.expected) << c.toggle << " over " << c.baseBold;
    EXPECT_EQ(font->get_Size(&size), S_OK);
    EXPECT_FLOAT_EQ(size, 12.0f);  // what the base's linked style sets
    // The same through the creator's partner: the user character style
    // serves its paragraph style.
    Ref<IQAttrSource> partner;
    partner.p = f.source(titleChar, kStyleAttrsCharacter);
    EXPECT_EQ(plain(partner.p, chr::kBold), c.expected == -1 ? 1 : 0);
  }
}

TEST(StyleSource, ChangesGoToTheLinkedStyleAndAreUndone) {
  StyleSheetFixture f;
  IQStyle* normalChar = nullptr;
  IQStyle* normal = f.addLinked(0, u"Normal", nullptr, &normalChar);
  f.doc.layer->CommitStep(QMX_COMMIT);  // the sheet as loaded
  Ref<IQAttrSource> source;
  source.p = f.source(normal, kStyleAttrsCharacter);
  Ref<_Font> font;
  ASSERT_EQ(CreateQApiFont(&font, &f.parent, &f.app, &f.doc, source.p), S_OK);
  EXPECT_EQ(font->put_Bold(-1), S_OK);
  ASSERT_NE(f.ownValue(normalChar, chr::kBold), nullptr);
  EXPECT_EQ(*f.ownValue(normalChar, chr::kBold), 1u);
  EXPECT_EQ(f.ownValue(normal, chr::kBold), nullptr);
  EXPECT_EQ(f.sink.changes, 1);
  EXPECT_EQ(f.sink.lastFlags, 0u);
  EXPECT_EQ(f.doc.undoNames().front(), u"VBA-Font.put_Bold");
  EXPECT_EQ(f.doc.tool->Undo(1), S_OK);
  EXPECT_EQ(f.ownValue(normalChar, chr::kBold), nullptr);
}

TEST(StyleSource, EqualValuesMergeNothingButStillNotify) {
  StyleSheetFixture f;
  IQStyle* normal = f.add(0, u"Normal", kParagraph, nullptr);
  IQStyle* body = f.add(1, u"Body", kParagraph, normal);
  f.set(normal, para::kAlignment, 2);
  Ref<IQAttrSource> source;
  source.p = f.source(body, kStyleAttrsParagraph);
  QAttrBag* before = f.own(body);
  BagRef bag;
  ASSERT_EQ(AttrBagCreate(GetParaAttrDefs(), bag.put()), S_OK);
  AttrBagSet(bag.get(), para::kAlignment, 2);          // the base's value
  AttrBagSet(bag.get(), para::kLineSpacing, 801);      // the default
  AttrBagSet(bag.get(), para::kSpaceAfter, VYN_UNDEFINED);
  EXPECT_EQ(source->ApplyAttrs(bag.get(), QATTR_APPLY_SET), S_OK);
  EXPECT_EQ(f.own(body), before);
  EXPECT_EQ(f.ownValue(body, para::kAlignment), nullptr);
  EXPECT_EQ(f.sink.changes, 1);
  // A different value is merged into a new own bag.
  AttrBagSet(bag.get(), para::kAlignment, 1);
  EXPECT_EQ(source->ApplyAttrs(bag.get(), QATTR_APPLY_SET), S_OK);
  ASSERT_NE(f.ownValue(body, para::kAlignment), nullptr);
  EXPECT_EQ(*f.ownValue(body, para::kAlignment), 1u);
  EXPECT_EQ(f.ownValue(body, para::kLineSpacing), nullptr);
  EXPECT_EQ(f.ownValue(body, para::kSpaceAfter), nullptr);
  EXPECT_EQ(f.sink.changes, 2);
  // Another mode than 0 merges nothing and tells nobody.
  AttrBagSet(bag.get(), para::kAlignment, 3);
  EXPECT_EQ(source->ApplyAttrs(bag.get(), QATTR_APPLY_RESET), S_OK);
  EXPECT_EQ(*f.ownValue(body, para::kAlignment), 1u);
  EXPECT_EQ(f.sink.changes, 2);
  EXPECT_EQ(source->ApplyAttrs(nullptr, 0), E_INVALIDARG);
}

TEST(StyleSource, RefusedKindsAndStylesWithoutFormatting) {
  StyleSheetFixture f;
  IQStyle* strong = f.add(87, u"Strong", kCharacter, f.defaultFont);
  IQStyle* grid = f.add(150, u"Table Grid", kTable, nullptr);
  IQStyle* bullets = f.add(160, u"Bullets", kList, nullptr);
  f.set(strong, chr::kBold, 1);

  // Paragraph attributes of a character style: refused, answered S_OK.
  Ref<IQAttrSource> paragraphs;
  paragraphs.p = f.source(strong, kStyleAttrsParagraph);
  BagRef bag;
  EXPECT_EQ(paragraphs->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0), E_ACCESSDENIED);
  EXPECT_EQ(bag.get(), nullptr);
  ASSERT_EQ(AttrBagCreate(GetParaAttrDefs(), bag.put()), S_OK);
  AttrBagSet(bag.get(), para::kAlignment, 1);
  QAttrBag* before = f.own(strong);
  EXPECT_EQ(paragraphs->ApplyAttrs(bag.get(), QATTR_APPLY_SET), S_OK);
  EXPECT_EQ(f.own(strong), before);
  EXPECT_EQ(f.sink.changes, 0);
  EXPECT_EQ(paragraphs->CopyAttrs(nullptr, nullptr, nullptr), E_ACCESSDENIED);

  for (IQStyle* style : {grid, bullets}) {
    Ref<IQAttrSource> chars;
    chars.p = f.source(style, kStyleAttrsCharacter);
    BagRef none;
    LONG pair[2] = {5, 5};
    EXPECT_EQ(chars->GetAttrs(none.put(), pair, QATTR_GET_MERGED, 0), S_OK);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], VYN_UNDEFINED);
    EXPECT_EQ(chars->ApplyAttrs(bag.get(), QATTR_APPLY_SET), S_OK);
  }
  EXPECT_EQ(f.sink.changes, 0);

  // The pair is (0, undefined) for every style: a style's Font has no Name.
  testing::TestFontTable fonts;
  f.app.fonts = &fonts;
  Ref<IQAttrSource> chars;
  chars.p = f.source(strong, kStyleAttrsCharacter);
  Ref<_Font> font;
  ASSERT_EQ(CreateQApiFont(&font, &f.parent, &f.app, &f.doc, chars.p), S_OK);
  BSTR face = SysAllocString(u"Style Test Face");
  EXPECT_EQ(font->put_NameAscii(face), S_OK);
  SysFreeString(face);
  BSTR name = nullptr, ascii = nullptr;
  EXPECT_EQ(font->get_Name(&name), S_OK);
  EXPECT_EQ(font->get_NameAscii(&ascii), S_OK);
  EXPECT_EQ(std::u16string(name), u"");
  EXPECT_EQ(std::u16string(ascii), u"Style Test Face");
  SysFreeString(name);
  SysFreeString(ascii);
}

TEST(StyleSource, TransformStepsTheStyleSize) {
  StyleSheetFixture f;
  IQStyle* strong = f.add(87, u"Strong", kCharacter, nullptr);
  f.set(strong, chr::kSize, 240);
  Ref<IQAttrSource> chars;
  chars.p = f.source(strong, kStyleAttrsCharacter);
  Ref<_Font> font;
  ASSERT_EQ(CreateQApiFont(&font, &f.parent, &f.app, &f.doc, chars.p), S_OK);
  EXPECT_EQ(font->Grow(), S_OK);
  EXPECT_EQ(*f.ownValue(strong, chr::kSize), 280u);
  EXPECT_EQ(font->Shrink(), S_OK);
  EXPECT_EQ(font->Shrink(), S_OK);
  EXPECT_EQ(*f.ownValue(strong, chr::kSize), 220u);
}

TEST(StyleSource, RebaseKeepsOnlyWhatDiffersFromTheNewBase) {
  StyleSheetFixture f;
  IQStyle *normalChar = nullptr, *quoteChar = nullptr, *noteChar = nullptr;
  IQStyle* normal = f.addLinked(0, u"Normal", nullptr, &normalChar);
  IQStyle* quote = f.addLinked(QMX_STYLE_USER_ID, u"Quote", normal, &quoteChar);
  IQStyle* note = f.addLinked(QMX_STYLE_USER_ID, u"Note", nullptr, &noteChar);
  f.set(quote, para::kAlignment, 2);
  f.set(quote, para::kRightIndent, 0x80000000 | 360);
  f.set(quoteChar, chr::kBold, 1);
  f.set(quoteChar, chr::kItalic, 1);
  f.set(normal, para::kAlignment, 2);
  f.set(normalChar, chr::kBold, 1);
  // Quote moves from nothing to Normal; Note is the new base of Quote Char.
  ASSERT_EQ(RebaseStyleAttrs(quote, normal), S_OK);
  EXPECT_EQ(f.ownValue(quote, para::kAlignment), nullptr);
  EXPECT_NE(f.ownValue(quote, para::kRightIndent), nullptr);
  EXPECT_EQ(f.ownValue(quoteChar, chr::kBold), nullptr);
  EXPECT_NE(f.ownValue(quoteChar, chr::kItalic), nullptr);

  f.set(noteChar, chr::kItalic, 1);
  ASSERT_EQ(RebaseStyleAttrs(quoteChar, noteChar), S_OK);
  EXPECT_EQ(f.ownValue(quoteChar, chr::kItalic), nullptr);

  // SetStyleBase stores the base and refuses a loop.
  ASSERT_EQ(SetStyleBase(note, quote), S_OK);
  EXPECT_EQ(AttrBagGetBase(f.own(note)), static_cast<IUnknown*>(quote));
  EXPECT_EQ(SetStyleBase(normal, quote), E_INVALIDARG);
  ASSERT_EQ(SetStyleBase(note, nullptr), S_OK);
  EXPECT_EQ(AttrBagGetBase(f.own(note)), nullptr);
  IQStyle* grid = f.add(150, u"Table Grid", kTable, nullptr);
  EXPECT_EQ(SetStyleBase(grid, nullptr), E_FAIL);
  EXPECT_EQ(RebaseStyleAttrs(grid, normal), S_OK);
}

TEST(StyleSource, ForwardingStylesStandForTheirTarget) {
  StyleSheetFixture f;
  IQStyle* normal = f.add(0, u"Normal", kParagraph, nullptr);
  IQStyle* removed = f.add(QMX_STYLE_USER_ID, u"Removed", kParagraph, normal);
  IQStyle* child = f.add(QMX_STYLE_USER_ID, u"Child", kParagraph, removed);
  f.set(normal, para::kAlignment, 3);
  f.set(removed, para::kAlignment, 1);  // no longer counts once forwarding
  ASSERT_EQ(f.sheet->DeleteStyle(u"Removed"), S_OK);
  ASSERT_NE(QSheetStyleLayoutOf(removed)->flags & QMX_STYLE_FORWARDING, 0u);
  Ref<IQAttrSource> source;
  source.p = f.source(child, kStyleAttrsParagraph);
  EXPECT_EQ(plain(source.p, para::kAlignment), 3);
}

// An imported sheet may join styles of different sets: nothing is copied
// across sets and nothing crashes.
TEST(StyleSource, StylesOfDifferentSetsAreNotMixed) {
  StyleSheetFixture f;
  IQStyle* strong = f.add(87, u"Strong", kCharacter, nullptr);
  f.set(strong, plainId(15), 1);  // index 15 is a buffer in the paragraph set
  IQStyle* odd = f.add(QMX_STYLE_USER_ID, u"Odd", kParagraph, nullptr);
  f.install(odd, nullptr);
  QAttrBag* bag = nullptr;
  ASSERT_EQ(AttrBagCreate(GetParaAttrDefs(), &bag), S_OK);
  ASSERT_EQ(AttrBagSetBase(bag, odd, strong), S_OK);  // based on a character style
  f.install(odd, bag);
  IQStyle* partner = f.add(QMX_STYLE_USER_ID, u"Partner", kParagraph, nullptr);
  f.set(partner, para::kTabStops, 0);
  ASSERT_EQ(odd->SetLink(partner), S_OK);  // linked to a paragraph style

  Ref<IQAttrSource> paragraphs, characters;
  paragraphs.p = f.source(odd, kStyleAttrsParagraph);
  characters.p = f.source(odd, kStyleAttrsCharacter);
  BagRef read;
  ASSERT_EQ(paragraphs->GetAttrs(read.put(), nullptr, QATTR_GET_MERGED, 0), S_OK);
  EXPECT_EQ(AttrBagLookup(read.get(), para::kTabStops), nullptr);
  ASSERT_EQ(characters->GetAttrs(read.put(), nullptr, QATTR_GET_MERGED, 0), S_OK);
  EXPECT_EQ(AttrBagLookup(read.get(), plainId(15)), nullptr);
  BagRef bold;
  ASSERT_EQ(AttrBagCreate(GetCharAttrDefs(), bold.put()), S_OK);
  AttrBagSet(bold.get(), chr::kBold, 1);
  QAttrBag* before = f.own(partner);
  EXPECT_EQ(characters->ApplyAttrs(bold.get(), QATTR_APPLY_SET), S_OK);
  EXPECT_EQ(f.own(partner), before);
  EXPECT_EQ(f.sink.changes, 0);
}

}  // namespace
}  // namespace vyn
