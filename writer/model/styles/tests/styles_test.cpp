#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/qgdi.h"
#include "platform/gdi/gdi.h"
#include "writer/model/styles/tests/style_fixture.h"

namespace vyn {
namespace styletest {
namespace {

struct StylesFixture : StyleFixture {
  Ref<Styles> styles;
  IQStyle* normal = nullptr;
  IQStyle* font = nullptr;

  StylesFixture() {
    normal = withBag(add(0, u"Normal", kParagraph));
    font = withBag(add(65, u"Default Paragraph Font", kCharacter));
    EXPECT_EQ(CreateApiStyles(&parent, &app, &doc, &styles), S_OK);
  }
  Style* item(VARIANT* index, HRESULT expected = S_OK) {
    Style* style = reinterpret_cast<Style*>(&parent);
    EXPECT_EQ(styles->Item(index, &style), expected);
    return style;
  }
  Style* itemAt(LONG number) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = number;
    return item(&v);
  }
  static IQStyle* atom(Style* style) { return StyleOfObject(style); }
};

TEST_F(StylesFixture, ItemByConstantPositionAndName) {
  add(QMX_STYLE_USER_ID, u"Mine", kParagraph);
  struct Row {
    LONG index;
    IQStyle* expected;
  } rows[] = {{-1, normal}, {vynStyleDefaultParagraphFont, font}, {1, normal}, {2, font}};
  for (const Row& row : rows) {
    Style* style = itemAt(row.index);
    ASSERT_NE(style, nullptr) << row.index;
    EXPECT_EQ(atom(style), row.expected) << row.index;
    style->Release();
  }
  // Nothing, with S_OK: 0, past the end, an unknown name, a VT_R8.
  EXPECT_EQ(itemAt(0), nullptr);
  EXPECT_EQ(itemAt(4), nullptr);
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(u"Unknown");
  EXPECT_EQ(item(&v), nullptr);
  VariantClear(&v);
  v.vt = VT_R8;
  v.dblVal = 1.0;
  EXPECT_EQ(item(&v), nullptr);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(u"Mine");
  Style* mine = item(&v);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(name(mine), u"Mine");
  mine->Release();
  VariantClear(&v);
  // A built-in constant whose style the sheet lacks.
  v.vt = VT_I4;
  v.lVal = vynStyleHeading1;
  EXPECT_EQ(item(&v, E_OUTOFMEMORY), nullptr);
  EXPECT_EQ(styles->Item(nullptr, &mine), E_FAIL);
  LONG count = 0;
  EXPECT_EQ(styles->get_Count(&count), S_OK);
  EXPECT_EQ(count, 3);
  BSTR dump = nullptr;
  ASSERT_EQ(styles->get_Description(&dump), S_OK);
  EXPECT_EQ(std::u16string(dump), u"Styles(type:COLLECT)\nCount(3) ");
  SysFreeString(dump);
}

TEST_F(StylesFixture, AddParagraphStyleMakesItsHiddenLinkedCharacterStyle) {
  Style* p = nullptr;
  VARIANT type;
  VariantInit(&type);
  type.vt = VT_I4;
  type.lVal = kParagraph;
  ASSERT_EQ(styles->Add(const_cast<BSTR>(u"P"), &type, &p), S_OK);
  ASSERT_NE(p, nullptr);
  IQStyle* made = find(u"P");
  IQStyle* made2 = find(u"P Char");
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made2, nullptr);
  EXPECT_EQ(atom(p), made);
  EXPECT_EQ(AttrBagGetBase(QSheetStyleLayoutOf(made)->bag), normal);
  EXPECT_EQ(QSheetStyleLayoutOf(made)->id, QMX_STYLE_USER_ID);
  EXPECT_NE(QSheetStyleLayoutOf(made)->flags & kStyleInUse, 0u);
  EXPECT_NE(QSheetStyleLayoutOf(made2)->flags & kStyleHidden, 0u);
  EXPECT_EQ(AttrBagGetBase(QSheetStyleLayoutOf(made2)->bag), nullptr);
  IQStyle* link = nullptr;
  ASSERT_EQ(made->GetLink(&link), S_OK);
  EXPECT_EQ(link, made2);
  link->Release();
  ASSERT_EQ(made2->GetLink(&link), S_OK);
  EXPECT_EQ(link, made);
  link->Release();
  p->Release();

  // A character style: based on style 65, no second style.
  DWORD before = doc.sheet->GetCount();
  type.lVal = kCharacter;
  Style* c = nullptr;
  ASSERT_EQ(styles->Add(const_cast<BSTR>(u"C"), &type, &c), S_OK);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(doc.sheet->GetCount(), before + 1);
  EXPECT_EQ(AttrBagGetBase(QSheetStyleLayoutOf(find(u"C"))->bag), font);
  c->Release();
}

TEST_F(StylesFixture, AddWithAUsedNameAnswersTheRaisedCode) {
  DWORD before = doc.sheet->GetCount();
  VARIANT type;
  VariantInit(&type);
  type.vt = VT_I4;
  type.lVal = kParagraph;
  for (const char16_t* used : {u"Normal", u"Default Paragraph Font"}) {
    app.raised.clear();
    Style* style = reinterpret_cast<Style*>(&parent);
    EXPECT_EQ(styles->Add(const_cast<BSTR>(used), &type, &style), static_cast<HRESULT>(0x800A0BBC));
    EXPECT_EQ(style, nullptr);
    ASSERT_EQ(app.raised.size(), 1u);
    EXPECT_EQ(app.raised[0], 3004);
  }
  // The paragraph style made before its linked style failed is taken back.
  add(QMX_STYLE_USER_ID, u"Q Char", kCharacter);
  doc.layer->CommitStep(QMX_COMMIT);  // what the test set up stays
  before = doc.sheet->GetCount();
  Style* style = reinterpret_cast<Style*>(&parent);
  EXPECT_EQ(styles->Add(const_cast<BSTR>(u"Q"), &type, &style), static_cast<HRESULT>(0x800A0BBC));
  EXPECT_EQ(style, nullptr);
  EXPECT_EQ(doc.sheet->GetCount(), before);
  EXPECT_EQ(find(u"Q"), nullptr);
}

TEST_F(StylesFixture, InUseCountIsAlsoTheResult) {
  LONG count = -1;
  EXPECT_EQ(styles->get_InUseCount(&count), 0);
  EXPECT_EQ(count, 0);
  for (const char16_t* text : {u"X", u"Y", u"Z"}) {
    IQStyle* style = add(QMX_STYLE_USER_ID, text, kParagraph);
    QSheetStyleLayoutOf(style)->flags |= kStyleInUse;
  }
  EXPECT_EQ(styles->get_InUseCount(&count), 3);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(styles->get_InUseCount(nullptr), E_INVALIDARG);
}

std::vector<Style*> enumerate(Styles* styles) {
  std::vector<Style*> items;
  IUnknown* unknown = nullptr;
  EXPECT_EQ(styles->get__NewEnum(&unknown), S_OK);
  auto* walk = static_cast<IEnumVARIANT*>(unknown);
  VARIANT v;
  ULONG fetched = 0;
  while (walk->Next(1, &v, &fetched) == S_OK && fetched == 1) {
    items.push_back(static_cast<Style*>(v.pdispVal));  // keeps the reference
  }
  walk->Release();
  return items;
}

TEST_F(StylesFixture, ASecondEnumerationDetachesTheFirst) {
  std::vector<Style*> first = enumerate(styles.p);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(name(first[0]), u"Normal");
  std::vector<Style*> second = enumerate(styles.p);
  ASSERT_EQ(second.size(), 2u);
  BSTR text = nullptr;
  EXPECT_EQ(first[0]->get_NameLocal(&text), E_ACCESSDENIED);
  EXPECT_EQ(name(second[1]), u"Default Paragraph Font");
  for (Style* style : first) style->Release();
  for (Style* style : second) style->Release();
}

TEST_F(StylesFixture, CallsThroughIDispatch) {
  OLECHAR* names[] = {const_cast<OLECHAR*>(u"Count")};
  DISPID id = 0;
  ASSERT_EQ(styles->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(styles->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 2);
}

// ---- Samples ----

// A memory device over a white bitmap.
class Canvas {
 public:
  Canvas(int width, int height) : m_width(width), m_height(height) {
    m_hdc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    m_bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    m_old = SelectObject(m_hdc, m_bitmap);
    withGraphics([&](QGpGraphics* graphics) {
      QGpBrush* white = nullptr;
      QGpCreateSolidFill(0xFFFFFFFF, &white);
      QGpFillRectangleI(graphics, white, 0, 0, width, height);
      QGpDeleteBrush(white);
    });
  }
  ~Canvas() {
    SelectObject(m_hdc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_hdc);
  }
  template <typename F>
  void withGraphics(F draw) {
    PaintDevice* device = nullptr;
    QGpCreatePaintDevice(m_hdc, &device);
    QGpGraphics* graphics = nullptr;
    QGpCreateFromDevice(device, &graphics);
    QGpSetSmoothingMode(graphics, SmoothingModeAntiAlias);
    draw(graphics);
    QGpDeleteGraphics(graphics);
    device->Release();
  }
  // What the sample should look like, drawn directly.
  void reference(const char16_t* text, const char16_t* face, float points, INT style, GpStringAlignment align) {
    withGraphics([&](QGpGraphics* graphics) {
      QGpFont* font = nullptr;
      QGpCreateFontFromFamilyName(reinterpret_cast<const WCHAR*>(face), points, style, UnitPoint, nullptr, &font);
      QGpStringFormat* format = nullptr;
      QGpCreateStringFormat(StringFormatFlagsNoWrap, 0, &format);
      QGpSetStringFormatLineAlign(format, StringAlignmentCenter);
      QGpSetStringFormatAlign(format, align);
      QGpBrush* brush = nullptr;
      QGpCreateSolidFill(0xFF000000, &brush);
      GpRectF rect{0, 0, static_cast<REAL>(m_width), static_cast<REAL>(m_height)};
      QGpDrawString(graphics, reinterpret_cast<const WCHAR*>(text), -1, font, &rect, format, brush);
      QGpDeleteBrush(brush);
      QGpDeleteStringFormat(format);
      QGpDeleteFont(font);
    });
  }
  std::vector<COLORREF> pixels() const {
    std::vector<COLORREF> all;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) all.push_back(GetPixel(m_hdc, x, y));
    return all;
  }
  // The first and last column that differs from the blank picture.
  std::pair<int, int> inkColumns(const std::vector<COLORREF>& blank) const {
    int first = m_width, last = -1;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x)
        if (GetPixel(m_hdc, x, y) != blank[static_cast<size_t>(y * m_width + x)]) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return {first, last};
  }
  HDC hdc() const { return m_hdc; }

 private:
  HDC m_hdc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  int m_width, m_height;
};

struct SampleFixture : StylesFixture {
  testing::TestFontTable fonts;
  static constexpr int kWidth = 240, kHeight = 40;
  SampleFixture() {
    fonts.fonts = {u"DejaVu Sans", u"DejaVu Serif"};
    app.fonts = &fonts;
  }
  void draw(IQStyle* style, Canvas& canvas) {
    Ref<Style> object;
    object.p = make(style);
    IQVynStyle* sample = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IQVynStyle, reinterpret_cast<void**>(&sample)), S_OK);
    EXPECT_EQ(sample->DrawStyleSample(canvas.hdc(), 0, 0, kWidth, kHeight), S_OK);
    sample->Release();
  }
};

TEST_F(SampleFixture, PlainParagraphStyleUsesFontOneAtTenPoints) {
  IQStyle* plain = withBag(add(QMX_STYLE_USER_ID, u"Plain", kParagraph), normal);
  Canvas drawn(kWidth, kHeight), expected(kWidth, kHeight), other(kWidth, kHeight);
  draw(plain, drawn);
  expected.reference(u"Plain", u"DejaVu Serif", 10.0f, 0, StringAlignmentNear);
  other.reference(u"Plain", u"DejaVu Sans", 10.0f, 0, StringAlignmentNear);
  EXPECT_NE(drawn.pixels(), Canvas(kWidth, kHeight).pixels());
  EXPECT_EQ(drawn.pixels(), expected.pixels());
  EXPECT_NE(drawn.pixels(), other.pixels());  // the face matters
}

TEST_F(SampleFixture, LargeSizesAreDrawnAtSixteenPointsAndBoldCounts) {
  IQStyle* big = withBag(add(QMX_STYLE_USER_ID, u"Big", kCharacter), font);
  ASSERT_EQ(AttrBagSet(QSheetStyleLayoutOf(big)->bag, chr::kSize, 800), S_OK);
  ASSERT_EQ(AttrBagSet(QSheetStyleLayoutOf(big)->bag, chr::kBold, 1), S_OK);
  Canvas drawn(kWidth, kHeight), expected(kWidth, kHeight);
  draw(big, drawn);
  expected.reference(u"Big", u"DejaVu Serif", 16.0f, 1, StringAlignmentNear);
  EXPECT_EQ(drawn.pixels(), expected.pixels());
}

TEST_F(SampleFixture, CentredParagraphStyleAndNearCharacterStyle) {
  IQStyle* centred = withBag(add(QMX_STYLE_USER_ID, u"Mid", kParagraph), normal);
  ASSERT_EQ(AttrBagSet(QSheetStyleLayoutOf(centred)->bag, para::kAlignment, 2), S_OK);
  IQStyle* chars = withBag(add(QMX_STYLE_USER_ID, u"Near", kCharacter), font);
  Canvas mid(kWidth, kHeight), near(kWidth, kHeight);
  const std::vector<COLORREF> blank = mid.pixels();
  draw(centred, mid);
  draw(chars, near);
  auto [first, last] = mid.inkColumns(blank);
  ASSERT_LT(first, last);
  EXPECT_NEAR((first + last) / 2.0, kWidth / 2.0, 3.0);
  auto [nearFirst, nearLast] = near.inkColumns(blank);
  ASSERT_LT(nearFirst, nearLast);
  EXPECT_LT(nearFirst, 6);
}

TEST_F(SampleFixture, TableStylesAndDetachedObjectsDrawNothing) {
  IQStyle* grid = add(QMX_STYLE_USER_ID, u"Grid", kTable);
  Canvas canvas(kWidth, kHeight);
  const std::vector<COLORREF> blank = canvas.pixels();
  draw(grid, canvas);
  EXPECT_EQ(canvas.pixels(), blank);
  Ref<Style> object;
  object.p = make(normal);
  object->DetachApiStyle();
  IQVynStyle* sample = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IQVynStyle, reinterpret_cast<void**>(&sample)), S_OK);
  EXPECT_EQ(sample->DrawStyleSample(canvas.hdc(), 0, 0, kWidth, kHeight), S_OK);
  sample->Release();
  EXPECT_EQ(canvas.pixels(), blank);
}

TEST_F(SampleFixture, PreviewPaintsTheSampleWhileItRuns) {
  Ref<Style> object;
  object.p = make(normal);
  IQPreviewDrawer* preview = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IQPreviewDrawer, reinterpret_cast<void**>(&preview)), S_OK);
  Canvas canvas(kWidth, kHeight);
  const std::vector<COLORREF> blank = canvas.pixels();
  RECT rect{0, 0, kWidth, kHeight};
  EXPECT_EQ(preview->DrawPreview(canvas.hdc(), &rect), S_OK);
  EXPECT_EQ(canvas.pixels(), blank);  // not begun
  EXPECT_EQ(preview->PreparePreview(), S_OK);
  EXPECT_EQ(preview->DrawPreview(canvas.hdc(), &rect), S_OK);
  EXPECT_NE(canvas.pixels(), blank);
  EXPECT_EQ(preview->EndPreview(), S_OK);
  preview->Release();
}

}  // namespace
}  // namespace styletest
}  // namespace vyn
