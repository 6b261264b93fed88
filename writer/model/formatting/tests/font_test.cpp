#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/variant.h"
#include "writer/formatting.h"
#include "writer/model/formatting/font_sizes.h"
#include "writer/model/formatting/undo_step.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

using testing::ParagraphSource;
using testing::Ref;
using testing::StubDispatch;
using testing::TestApplication;
using testing::TestDocument;

constexpr DWORD kUnderlineStyle = 0xE0000010, kVertical = 0xE0000016, kEmphasis = 0xE0000013,
                kEmphasisKind = 0xE0000014, kStrike = 0xE0000012, kStrikeKind = 0xE000002B;

// A font over two runs of text of a document.
struct FontFixture {
  TestApplication app;
  TestDocument doc;
  StubDispatch parent;
  ParagraphSource runs{2, GetCharAttrDefs()};
  Ref<_Font> font;

  explicit FontFixture(bool owner = true) {
    EXPECT_EQ(CreateQApiFont(&font, &parent, &app, owner ? &doc : nullptr, &runs), S_OK);
  }
  void setBoth(DWORD id, AttrValue value) {
    runs.set(0, id, value);
    runs.set(1, id, value);
  }
  DWORD steps() { return doc.tool->GetUndoCount(); }
};

std::u16string errorText() {
  platform::ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) != S_OK) return u"";
  BSTR description = nullptr;
  info->GetDescription(&description);
  std::u16string text = description != nullptr ? description : u"";
  SysFreeString(description);
  return text;
}

TEST(FontObject, MixedBoldAndUndefinedArgument) {
  FontFixture f;
  f.runs.set(0, chr::kBold, 1);
  LONG bold = 0;
  EXPECT_EQ(f.font->get_Bold(&bold), S_OK);
  EXPECT_EQ(bold, VYN_UNDEFINED);
  DWORD steps = f.steps();
  int applies = f.runs.applies;
  EXPECT_EQ(f.font->put_Bold(VYN_UNDEFINED), S_OK);
  EXPECT_EQ(f.font->put_Size(static_cast<float>(VYN_UNDEFINED) + 0.25f), S_OK);
  EXPECT_EQ(f.runs.applies, applies);
  EXPECT_EQ(f.steps(), steps);
  EXPECT_EQ(f.font->put_Bold(-1), S_OK);
  EXPECT_EQ(f.font->get_Bold(&bold), S_OK);
  EXPECT_EQ(bold, -1);
  EXPECT_EQ(f.steps(), steps + 1);
  EXPECT_EQ(f.doc.undoNames().front(), u"VBA-Font.put_Bold");
}

TEST(FontObject, SingleAttributeSetters) {
  struct Case {
    const char* what;
    std::function<HRESULT(_Font*)> set;
    DWORD id;
    AttrValue stored;
    const char16_t* step;
  } cases[] = {
      {"size 10.7", [](_Font* f) { return f->put_Size(10.7f); }, chr::kSize, 210, u"VBA-Font.put_Size"},
      {"size 10.2", [](_Font* f) { return f->put_Size(10.2f); }, chr::kSize, 200, u"VBA-Font.put_Size"},
      {"size 1638", [](_Font* f) { return f->put_Size(1638.0f); }, chr::kSize, 32760, u"VBA-Font.put_Size"},
      {"italic", [](_Font* f) { return f->put_Italic(0x10000); }, chr::kItalic, 0, u"VBA-Font.put_Italic"},
      {"hidden", [](_Font* f) { return f->put_Hidden(1); }, 0xE0000017, 1, u"VBA-Font.put_Hidden"},
      {"small caps", [](_Font* f) { return f->put_SmallCaps(-1); }, 0xE0000018, 1, u"VBA-Font.put_SmallCaps"},
      {"all caps", [](_Font* f) { return f->put_AllCaps(-1); }, 0xE0000018, 2, u"VBA-Font.put_AllCaps"},
      {"colour", [](_Font* f) { return f->put_Color(0x000000FF); }, chr::kColor, 0xFFFF0000, u"VBA-Font.put_Color"},
      {"auto colour", [](_Font* f) { return f->put_Color(vynColorAutomatic); }, chr::kColor, 8, u"VBA-Font.put_Color"},
      {"highlight", [](_Font* f) { return f->put_HighlightColor(vynColorAutomatic); }, chr::kHighlight, 0x00FFFFFF,
       u"VBA-Font.put_HighlightColor"},
      {"underline colour", [](_Font* f) { return f->put_UnderlineColor(vynColorAutomatic); }, 0xE0000011, 0,
       u"VBA-Font.put_UnderlineColor"},
      {"position", [](_Font* f) { return f->put_Position(-1.5f); }, chr::kPosition, static_cast<DWORD>(-30),
       u"VBA-Font.put_Position"},
      {"spacing", [](_Font* f) { return f->put_Spacing(2.0f); }, chr::kSpacing, 40, u"VBA-Font.put_Spacing"},
      {"scaling 600", [](_Font* f) { return f->put_Scaling(600); }, chr::kScaling, 600, u"VBA-Font.put_Scaling"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FontFixture f;
    EXPECT_EQ(c.set(f.font.p), S_OK);
    EXPECT_EQ(f.runs.read(0, c.id), c.stored);
    EXPECT_EQ(f.runs.read(1, c.id), c.stored);
    ASSERT_EQ(f.steps(), 1u);
    EXPECT_EQ(f.doc.undoNames().front(), c.step);
  }
}

TEST(FontObject, ReadsBack) {
  FontFixture f;
  float size = 0, position = 0;
  LONG colour = 0, highlight = 0;
  EXPECT_EQ(f.font->put_Size(10.7f), S_OK);
  EXPECT_EQ(f.font->get_Size(&size), S_OK);
  EXPECT_FLOAT_EQ(size, 10.5f);
  EXPECT_EQ(f.font->put_Position(-1.5f), S_OK);
  EXPECT_EQ(f.font->get_Position(&position), S_OK);
  EXPECT_FLOAT_EQ(position, -1.5f);
  EXPECT_EQ(f.font->put_HighlightColor(vynColorAutomatic), S_OK);
  EXPECT_EQ(f.font->get_HighlightColor(&highlight), S_OK);
  EXPECT_EQ(highlight, vynColorAutomatic);
  f.runs.set(0, chr::kColor, 0xFF0000FF);
  EXPECT_EQ(f.font->get_Color(&colour), S_OK);
  EXPECT_EQ(colour, VYN_UNDEFINED);
  f.runs.set(1, chr::kSize, 300);
  EXPECT_EQ(f.font->get_Size(&size), S_OK);
  EXPECT_EQ(size, static_cast<float>(VYN_UNDEFINED));
}

TEST(FontObject, SizesAndScalingOutOfRangeRaiseAndChangeNothing) {
  struct Case {
    std::function<HRESULT(_Font*)> set;
    HRESULT expected;
    LONG code;
  } cases[] = {
      {[](_Font* f) { return f->put_Scaling(0); }, static_cast<HRESULT>(0x800A0BBF), 3007},
      {[](_Font* f) { return f->put_Scaling(601); }, static_cast<HRESULT>(0x800A0BBF), 3007},
      {[](_Font* f) { return f->put_Size(0.0f); }, static_cast<HRESULT>(0x800A03EA), 1002},
      {[](_Font* f) { return f->put_Size(-3.0f); }, static_cast<HRESULT>(0x800A03EA), 1002},
      {[](_Font* f) { return f->put_Size(0.9f); }, static_cast<HRESULT>(0x800A03EA), 1002},
      {[](_Font* f) { return f->put_Size(1638.5f); }, static_cast<HRESULT>(0x800A03EA), 1002},
  };
  for (const Case& c : cases) {
    FontFixture f;
    EXPECT_EQ(c.set(f.font.p), c.expected) << c.code;
    EXPECT_EQ(f.app.raised.back(), c.code);
    EXPECT_EQ(f.runs.applies, 0);
    EXPECT_EQ(f.steps(), 0u);
  }
  EXPECT_EQ(errorText(), u"数值超出范围");
  FontFixture f;
  f.font->put_Scaling(601);
  EXPECT_EQ(errorText(), u"度量值必须介于0.5和600之间。");
}

TEST(FontObject, RefusedApplyIsReturnedAndCancelsTheStep) {
  FontFixture f;
  f.runs.failApply = true;
  for (auto set : std::initializer_list<std::function<HRESULT(_Font*)>>{
           [](_Font* x) { return x->put_Bold(1); }, [](_Font* x) { return x->put_Size(12.0f); },
           [](_Font* x) { return x->put_Underline(3); }, [](_Font* x) { return x->put_StrikeThrough(1); },
           [](_Font* x) { return x->put_Color(0); }, [](_Font* x) { return x->Reset(); },
           [](_Font* x) { return x->put_Kerning(1.0f); }}) {
    EXPECT_EQ(set(f.font.p), E_ACCESSDENIED);
  }
  EXPECT_EQ(f.steps(), 0u);
}

TEST(FontObject, UnderlineEmphasisAndStrikeCodes) {
  struct Case {
    std::function<HRESULT(_Font*)> set;
    DWORD firstId;
    AttrValue first;
    DWORD secondId;
    AttrValue second;
    std::function<HRESULT(_Font*, LONG*)> get;
    LONG read;
  } cases[] = {
      {[](_Font* f) { return f->put_Underline(2); }, chr::kUnderline, 2, kUnderlineStyle, 1,
       [](_Font* f, LONG* v) { return f->get_Underline(v); }, 2},
      {[](_Font* f) { return f->put_Underline(5); }, chr::kUnderline, 1, kUnderlineStyle, 0,
       [](_Font* f, LONG* v) { return f->get_Underline(v); }, 0},
      {[](_Font* f) { return f->put_Underline(43); }, chr::kUnderline, 1, kUnderlineStyle, 19,
       [](_Font* f, LONG* v) { return f->get_Underline(v); }, 43},
      {[](_Font* f) { return f->put_Underline(20); }, chr::kUnderline, 1, kUnderlineStyle, 12,
       [](_Font* f, LONG* v) { return f->get_Underline(v); }, 20},
      {[](_Font* f) { return f->put_EmphasisMark(2); }, kEmphasis, 1, kEmphasisKind, 1,
       [](_Font* f, LONG* v) { return f->get_EmphasisMark(v); }, 4},
      {[](_Font* f) { return f->put_EmphasisMark(0); }, kEmphasis, 0, kEmphasisKind, 0,
       [](_Font* f, LONG* v) { return f->get_EmphasisMark(v); }, 0},
      {[](_Font* f) { return f->put_DoubleStrikeThrough(-1); }, kStrike, 1, kStrikeKind, 3,
       [](_Font* f, LONG* v) { return f->get_DoubleStrikeThrough(v); }, -1},
      {[](_Font* f) { return f->put_StrikeThrough(-1); }, kStrike, 1, kStrikeKind, 1,
       [](_Font* f, LONG* v) { return f->get_DoubleStrikeThrough(v); }, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    FontFixture f;
    EXPECT_EQ(c.set(f.font.p), S_OK) << i;
    EXPECT_EQ(f.runs.read(1, c.firstId), c.first) << i;
    EXPECT_EQ(f.runs.read(1, c.secondId), c.second) << i;
    LONG value = -7;
    EXPECT_EQ(c.get(f.font.p, &value), S_OK) << i;
    EXPECT_EQ(value, c.read) << i;
  }
  // An underline style the table does not know reads undefined.
  FontFixture f;
  f.setBoth(chr::kUnderline, 1);
  f.setBoth(kUnderlineStyle, 5);
  LONG value = 0;
  EXPECT_EQ(f.font->get_Underline(&value), S_OK);
  EXPECT_EQ(value, VYN_UNDEFINED);
}

TEST(FontObject, SubscriptAndSuperscript) {
  struct Case {
    LONG start;
    bool subscript;
    LONG argument;
    LONG result;
  } cases[] = {
      {100, true, 0, 0},     // Subscript false ends a superscript
      {-1, false, 0, -1},    // Superscript false leaves a subscript
      {0, true, -1, -1},     {0, false, -1, 100}, {100, true, -1, -1},
      {-1, false, -1, 100},  {100, false, 0, 0},  {-1, true, -1, -1},
  };
  for (const Case& c : cases) {
    FontFixture f;
    f.setBoth(kVertical, static_cast<DWORD>(c.start));
    EXPECT_EQ(c.subscript ? f.font->put_Subscript(c.argument) : f.font->put_Superscript(c.argument), S_OK);
    EXPECT_EQ(static_cast<LONG>(f.runs.read(0, kVertical)), c.result) << c.start << " " << c.subscript;
  }
}

TEST(FontObject, GrowAndShrinkStepEachRun) {
  struct Case {
    LONG first, second;
    bool grow;
    LONG firstAfter, secondAfter;
  } cases[] = {
      {210, 240, true, 220, 280},    {1600, 1700, true, 1800, 1800}, {20, 200, false, 20, 180},
      {1800, 1700, false, 1600, 1400}, {10, 1440, true, 20, 1600},     {110, 2000, false, 100, 1800},
  };
  for (const Case& c : cases) {
    FontFixture f;
    f.runs.set(0, chr::kSize, static_cast<DWORD>(c.first));
    f.runs.set(1, chr::kSize, static_cast<DWORD>(c.second));
    EXPECT_EQ(c.grow ? f.font->Grow() : f.font->Shrink(), S_OK);
    EXPECT_EQ(f.runs.read(0, chr::kSize), static_cast<AttrValue>(c.firstAfter)) << c.first;
    EXPECT_EQ(f.runs.read(1, chr::kSize), static_cast<AttrValue>(c.secondAfter)) << c.second;
    EXPECT_EQ(f.doc.undoNames().front(), u"VBA-Font.Grow");
  }
  struct Step {
    float size, grown, shrunk;
  } steps[] = {{0.5f, 1, 1}, {1, 2, 1}, {5.2f, 5.5f, 5}, {80, 90, 72}, {85, 90, 70}, {95, 100, 80}, {90, 100, 80}};
  for (const Step& s : steps) {
    EXPECT_FLOAT_EQ(GrowFontSize(s.size), s.grown) << s.size;
    EXPECT_FLOAT_EQ(ShrinkFontSize(s.size), s.shrunk) << s.size;
  }
}

TEST(FontObject, ResetRemovesTheDirectFormatting) {
  FontFixture f;
  f.setBoth(chr::kBold, 1);
  f.runs.set(1, chr::kSize, 400);
  EXPECT_EQ(f.font->Reset(), S_OK);
  EXPECT_EQ(AttrBagLookup(f.runs.bags[0], chr::kBold), nullptr);
  EXPECT_EQ(AttrBagLookup(f.runs.bags[1], chr::kSize), nullptr);
  EXPECT_EQ(f.doc.undoNames().front(), u"VBA-Font.Reset");
}

TEST(FontObject, NamesThroughTheFontTable) {
  testing::TestFontTable table;
  IQFontTable* fonts = &table;
  FontFixture f;
  f.app.fonts = fonts;
  Ref<_Font> font;
  ASSERT_EQ(CreateQApiFont(&font, &f.parent, &f.app, &f.doc, &f.runs), S_OK);
  LONG before = 0;
  fonts->GetFontCount(&before);

  BSTR empty = SysAllocString(u"");
  EXPECT_EQ(font->put_Name(empty), S_OK);
  EXPECT_EQ(font->put_Name(nullptr), S_OK);
  SysFreeString(empty);
  EXPECT_EQ(f.runs.applies, 0);

  BSTR name = SysAllocString(u"Fresh Test Face");
  EXPECT_EQ(font->put_Name(name), S_OK);
  LONG after = 0;
  fonts->GetFontCount(&after);
  EXPECT_EQ(after, before + 1);
  for (DWORD id : {chr::kFontAscii, chr::kFontFarEast, chr::kFontOther})
    EXPECT_EQ(f.runs.read(1, id), static_cast<AttrValue>(before));
  DWORD steps = f.steps();
  EXPECT_EQ(f.doc.undoNames().front(), u"VBA-Font.put_Name");
  for (auto get : {&_Font::get_Name, &_Font::get_NameAscii, &_Font::get_NameFarEast, &_Font::get_NameOther}) {
    BSTR read = nullptr;
    EXPECT_EQ((font.p->*get)(&read), S_OK);
    EXPECT_EQ(std::u16string(read), u"Fresh Test Face");
    SysFreeString(read);
  }
  // The same name again finds the font it added.
  EXPECT_EQ(font->put_NameAscii(name), S_OK);
  EXPECT_EQ(table.fonts.size(), static_cast<size_t>(after));
  EXPECT_EQ(f.runs.read(0, chr::kFontAscii), static_cast<AttrValue>(before));
  EXPECT_EQ(f.steps(), steps + 1);
  SysFreeString(name);

  // Runs in different fonts have no single name.
  f.runs.set(0, chr::kFontAscii, static_cast<AttrValue>(after));
  BSTR read = nullptr;
  EXPECT_EQ(font->get_Name(&read), S_OK);
  EXPECT_EQ(std::u16string(read), u"");
  SysFreeString(read);
  // A name longer than the record holds is cut to 255 units.
  std::u16string longName(300, u'x');
  BSTR tooLong = SysAllocString(longName.c_str());
  EXPECT_EQ(font->put_NameOther(tooLong), S_OK);
  SysFreeString(tooLong);
  EXPECT_EQ(table.fonts.back(), std::u16string(255, u'x'));
  // Without a font table the setters change nothing.
  BSTR other = SysAllocString(u"Other");
  EXPECT_EQ(f.font->put_NameFarEast(other), S_FALSE);
  SysFreeString(other);
}

TEST(FontObject, DuplicateIsDetached) {
  FontFixture f;
  f.setBoth(chr::kBold, 1);
  Ref<_Font> copy;
  ASSERT_EQ(f.font->get_Duplicate(&copy), S_OK);
  f.font.p->Release();
  f.font.p = nullptr;
  EXPECT_EQ(copy->put_Bold(0), S_OK);
  EXPECT_EQ(copy->put_Size(30.0f), S_OK);
  LONG bold = -7;
  float size = 0;
  EXPECT_EQ(copy->get_Bold(&bold), S_OK);
  EXPECT_EQ(copy->get_Size(&size), S_OK);
  EXPECT_EQ(bold, 0);
  EXPECT_FLOAT_EQ(size, 30.0f);
  EXPECT_EQ(f.runs.read(0, chr::kBold), 1u);
  EXPECT_EQ(f.runs.read(1, chr::kSize), 200u);
}

TEST(FontObject, WithoutOwnerMakesNoSteps) {
  FontFixture f(false);
  EXPECT_EQ(f.font->put_Bold(1), S_OK);
  EXPECT_EQ(f.font->put_Underline(3), S_OK);
  EXPECT_EQ(f.font->Grow(), S_OK);
  EXPECT_EQ(f.runs.read(0, chr::kBold), 1u);
  EXPECT_EQ(f.runs.read(0, chr::kSize), 210u);
  EXPECT_EQ(f.steps(), 0u);
}

TEST(FontObject, BordersShadingAndFaces) {
  FontFixture f;
  Ref<Borders> borders;
  ASSERT_EQ(f.font->get_Borders(&borders), S_OK);
  LONG count = 0, distance = 0;
  EXPECT_EQ(borders->get_Count(&count), S_OK);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(borders->get_DistanceFromTop(&distance), E_FAIL);
  // Runs with different border lines: every item reads the mixed line.
  f.runs.set(0, 0xE0000022, 0xFF0000FF);
  f.runs.set(0, 0xE0000020, 1);
  for (LONG key = -1; key >= -4; --key) {
    Ref<Border> item;
    ASSERT_EQ(borders->Item(key, &item), S_OK);
    LONG colour = 0, style = 0;
    EXPECT_EQ(item->get_Color(&colour), S_OK);
    EXPECT_EQ(item->get_LineStyle(&style), S_OK);
    EXPECT_EQ(colour, vynColorAutomatic);
    EXPECT_EQ(style, VYN_UNDEFINED);
  }
  Ref<Border> left;
  ASSERT_EQ(borders->Item(vynBorderLeft, &left), S_OK);
  EXPECT_EQ(left->put_LineWidth(12), S_OK);
  EXPECT_EQ(f.runs.read(0, 0xE0000021), 30u);

  // Copying a collection stores its top border's line.
  FontFixture other;
  other.setBoth(0xE0000020, 3);
  other.setBoth(0xE0000022, 0xFF0000FF);
  other.setBoth(0xE000001F, 1);
  Ref<Borders> theirs;
  ASSERT_EQ(other.font->get_Borders(&theirs), S_OK);
  EXPECT_EQ(f.font->put_Borders(theirs.p), S_OK);
  EXPECT_EQ(f.runs.read(1, 0xE000001F), 1u);
  EXPECT_EQ(f.runs.read(1, 0xE0000020), 3u);
  EXPECT_EQ(f.runs.read(1, 0xE0000021), 10u);  // the default 10 twips, read as width 4
  EXPECT_EQ(f.runs.read(1, 0xE0000022), 0xFF0000FFu);
  EXPECT_EQ(f.doc.undoNames().front(), u"VBA-Font.put_Borders");

  Ref<Shading> shading;
  ASSERT_EQ(f.font->get_Shading(&shading), S_OK);
  EXPECT_EQ(shading->put_Texture(1000), S_OK);
  EXPECT_EQ(f.runs.read(0, 0xE0000027), 1u);

  Ref<IQClassNameLookup> lookup;
  ASSERT_EQ(f.font->QueryInterface(IID_IQClassNameLookup, reinterpret_cast<void**>(&lookup)), S_OK);
  EXPECT_NE(lookup->LookupClass("qapifont"), nullptr);
  EXPECT_EQ(lookup->LookupClass("QVynRange"), nullptr);
  Ref<IQPreviewDrawer> preview;
  ASSERT_EQ(f.font->QueryInterface(IID_IQPreviewDrawer, reinterpret_cast<void**>(&preview)), S_OK);
  RECT rect{0, 0, 100, 40};
  EXPECT_EQ(preview->PreparePreview(), S_OK);
  EXPECT_EQ(preview->DrawPreview(nullptr, &rect), S_OK);
  EXPECT_EQ(preview->EndPreview(), S_OK);
  Ref<IUnknown> none;
  EXPECT_EQ(f.font->QueryInterface(IID_TabStops, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
}

// Members reached by name through the type library land on the object's own
// slots.
TEST(FontObject, ThroughDispatch) {
  FontFixture f;
  struct Case {
    const char16_t* name;
    DISPID id;
  } cases[] = {{u"Bold", 0x82}, {u"Size", 0x8D}, {u"Borders", 0x44C}, {u"Kerning", 0x95}, {u"Grow", 0x64}};
  for (const Case& c : cases) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
    DISPID id = 0;
    EXPECT_EQ(f.font->GetIDsOfNames(IID_NULL, names, 1, 0x409, &id), S_OK);
    EXPECT_EQ(id, c.id);
  }
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_R4;
  value.fltVal = 14.0f;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &named, 1, 1};
  ASSERT_EQ(f.font->Invoke(0x8D, IID_NULL, 0x409, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(f.runs.read(0, chr::kSize), 280u);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  platform::Variant result;
  ASSERT_EQ(f.font->Invoke(0x64, IID_NULL, 0x409, DISPATCH_METHOD, &none, result.get(), nullptr, nullptr), S_OK);
  EXPECT_EQ(f.runs.read(1, chr::kSize), 320u);
  platform::Variant borders;
  ASSERT_EQ(f.font->Invoke(0x44C, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &none, borders.get(), nullptr, nullptr),
            S_OK);
  ASSERT_EQ(borders->vt, VT_DISPATCH);
  Ref<Borders> collection;
  ASSERT_EQ(borders->pdispVal->QueryInterface(IID_Borders, reinterpret_cast<void**>(&collection)), S_OK);
  LONG count = 0;
  EXPECT_EQ(collection->get_Count(&count), S_OK);
  EXPECT_EQ(count, 4);
}

TEST(FontObject, CreatorReportsASourceWithoutBag) {
  FontFixture f;
  f.runs.failGet = true;
  Ref<_Font> font;
  LONG live = moduleLockCount();
  EXPECT_EQ(CreateQApiFont(&font, &f.parent, &f.app, &f.doc, &f.runs), E_ACCESSDENIED);
  EXPECT_EQ(font.p, nullptr);
  EXPECT_EQ(moduleLockCount(), live);
  EXPECT_EQ(CreateQApiFont(nullptr, &f.parent, &f.app, &f.doc, &f.runs), E_INVALIDARG);
}

// The creator a Range's Font calls hands out the same object as a dispatch.
TEST(FontObject, RangeCreatorMakesTheFontObject) {
  FontFixture f;
  f.runs.set(0, chr::kBold, 1);
  f.runs.set(1, chr::kBold, 1);
  platform::ComPtr<IDispatch> font;
  ASSERT_EQ(CreateApiFont(font.put(), &f.parent, &f.app, &f.doc, &f.runs), S_OK);
  Ref<_Font> face;
  ASSERT_EQ(font->QueryInterface(IID__Font, reinterpret_cast<void**>(&face)), S_OK);
  LONG bold = 0;
  EXPECT_EQ(face->get_Bold(&bold), S_OK);
  EXPECT_EQ(bold, -1);
  f.runs.failGet = true;
  IDispatch* none = reinterpret_cast<IDispatch*>(&f.parent);
  EXPECT_EQ(CreateApiFont(&none, &f.parent, &f.app, &f.doc, &f.runs), E_ACCESSDENIED);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(CreateApiFont(nullptr, &f.parent, &f.app, &f.doc, &f.runs), E_INVALIDARG);
}

}  // namespace
}  // namespace vyn
