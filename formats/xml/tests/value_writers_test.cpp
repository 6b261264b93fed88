#include "formats/xml/value_writers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "formats/xml/value_text.h"
#include "platform/com/bstr.h"
#include "transfer/shared_array.h"
#include "writer/transfer/frame/attr_list.h"

namespace {

VARIANT longValue(LONG value, VARTYPE type = VT_I4) {
  VARIANT v;
  VariantInit(&v);
  v.vt = type;
  v.lVal = value;
  return v;
}

VARIANT doubleValue(double value, VARTYPE type = VT_R8) {
  VARIANT v;
  VariantInit(&v);
  v.vt = type;
  v.dblVal = value;
  return v;
}

VARIANT pointerValue(const void* pointer) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I8;
  v.llVal = reinterpret_cast<intptr_t>(pointer);
  return v;
}

SharedArray* arrayOf(const void* bytes, ULONG length) {
  SharedArray* array = SharedArray::create(length);
  std::memcpy(array->data(), bytes, length);
  return array;
}

struct ValueWriterTest : ::testing::Test {
  void SetUp() override {
    _XMakeNewTranscoderA("UTF-8", 0x4000, &text.transcoder);
    context.contentTranscoder = text.transcoder;
  }
  void TearDown() override { _XDeleteTranscoder(text.transcoder); }

  // The writer's result and text.
  std::pair<HRESULT, std::string> run(ValueWriter writer, const VARIANT& value) {
    text.assign("stale");
    HRESULT hr = writer(&context, &value, &text);
    return {hr, std::string(text.view())};
  }

  ValueText text;
  WriterContext context;
};

TEST_F(ValueWriterTest, ScalarKinds) {
  const struct {
    const char* label;
    ValueWriter writer;
    VARIANT value;
    const char* expected;
  } cases[] = {
      {"integer", IntegerValue, longValue(-120), "-120"},
      {"number", NumberValue, doubleValue(2.5), "2.500000"},
      {"whole word is tested", BooleanValue, longValue(static_cast<LONG>(0xFFFF0000)), "true"},
      {"false", BooleanValue, longValue(0), "false"},
      {"toggle 0", ToggleValue, longValue(0), "false"},
      {"toggle 0x80", ToggleValue, longValue(0x80), "false"},
      {"toggle 0x81", ToggleValue, longValue(0x81), "true"},
      {"toggle 0x82", ToggleValue, longValue(0x82), "true"},
      {"colour", ColourValue, longValue(0x00FF8000), "#00ff8000"},
      {"colour -1", ColourValue, longValue(-1), "#ffffffff"},
      {"fixed 16.16", Fixed16Value, longValue(98304), "1.500000"},
      {"hundredths", HundredthsValue, longValue(150), "1.50000"},
      {"hundredths read back exactly", HundredthsValue, longValue(1000000), "10000.00000"},
      {"font size", FontSizeValue, longValue(210), "10.5"},
      {"user style", StyleIdValue, longValue(4094), "user"},
      {"built-in style 0", StyleIdValue, longValue(0), "Normal"},
      {"built-in style 90", StyleIdValue, longValue(90), "Plain Text"},
      {"style 91", StyleIdValue, longValue(91), "sti91"},
      {"style -1", StyleIdValue, longValue(-1), "sti-1"},
      {"identifier", IdentifierValue<kPrefixU>, longValue(12), "U12"},
      {"identifier none", IdentifierValue<kPrefixSP>, longValue(-1), "none"},
      {"identifier -2", IdentifierValue<kPrefixSP>, longValue(-2), "SP-2"},
      {"variant integer", VariantValue, longValue(7), "7"},
      {"variant number", VariantValue, doubleValue(0.25), "0.250000"},
      {"variant boolean", VariantValue, longValue(VARIANT_TRUE, VT_BOOL), "true"},
      {"large number is written whole", NumberValue, doubleValue(1e25), "10000000000000000905969664.000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.writer, c.value), std::make_pair(S_OK, std::string(c.expected))) << c.label;
}

TEST_F(ValueWriterTest, FormatIdentifierAndHexEncode) {
  FormatIdentifier(-1, "U", &text);
  EXPECT_EQ(text.view(), "none");
  FormatIdentifier(12, "U", &text);
  EXPECT_EQ(text.view(), "U12");
  FormatIdentifier(-3, "SP", &text);
  EXPECT_EQ(text.view(), "SP-3");
  const BYTE bytes[] = {0x00, 0xAB, 0xFF, 0x10};
  char hex[8];
  HexEncode(bytes, 4, hex);
  EXPECT_EQ(std::string(hex, 8), "00ABFF10");
}

TEST_F(ValueWriterTest, EnumerationLookups) {
  static const char* const names[] = {"first", "second"};
  EXPECT_EQ(GetEnumName(names, 2, 1, nullptr, &text), S_OK);
  EXPECT_EQ(text.view(), "second");
  EXPECT_EQ(GetEnumName(names, 2, 2, nullptr, &text), S_FALSE);
  EXPECT_EQ(text.view(), "first");
  EXPECT_EQ(GetEnumName(names, 2, -1, "other", &text), S_FALSE);
  EXPECT_EQ(text.view(), "other");
  EXPECT_EQ(FindEnumName(kCustomMetaTypes, 5, VT_BSTR, nullptr, &text), S_OK);
  EXPECT_EQ(text.view(), "string");
  EXPECT_EQ(FindEnumName(kCustomMetaTypes, 5, 99, nullptr, &text), S_FALSE);
  EXPECT_EQ(text.view(), "int");
}

TEST_F(ValueWriterTest, TextIsConvertedAndUnpairedSurrogatesReplaced) {
  const struct {
    const WCHAR* text;
    const char* utf8;
  } cases[] = {
      {u"plain", "plain"},
      {u"中文", "\xE4\xB8\xAD\xE6\x96\x87"},
      {u"a\xD83D\xDE00z", "a\xF0\x9F\x98\x80z"},
      {u"a\xD800z", "a\xEF\xBF\xBDz"},
      {u"\xDC00", "\xEF\xBF\xBD"},
      {u"end\xD83D", "end\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(c.text);
    EXPECT_EQ(run(TextValue, v), std::make_pair(S_OK, std::string(c.utf8)));
    VariantClear(&v);
  }
  // Longer than one conversion step.
  std::u16string longText(1000, u'中');
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(longText.c_str());
  auto [hr, utf8] = run(TextValue, v);
  EXPECT_EQ(utf8.size(), 3000u);
  VariantClear(&v);

  VARIANT null;
  VariantInit(&null);
  null.vt = VT_BSTR;
  EXPECT_EQ(run(TextValue, null), std::make_pair(S_OK, std::string()));
  EXPECT_EQ(run(TextValue, longValue(5)).first, E_FAIL);
}

TEST_F(ValueWriterTest, DatesAcceptOnlyDatesAndNumbers) {
  // 2004-11-30 18:22:29
  const double serial = 38321.0 + (18 * 3600 + 22 * 60 + 29) / 86400.0;
  EXPECT_EQ(run(DateTimeValue, doubleValue(serial, VT_DATE)), std::make_pair(S_OK, std::string("2004-11-30T18:22:29")));
  EXPECT_EQ(run(DateTimeValue, doubleValue(serial, VT_R8)).second, "2004-11-30T18:22:29");
  EXPECT_EQ(run(VariantValue, doubleValue(serial, VT_DATE)).second, "2004-11-30T18:22:29");
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"2004");
  EXPECT_EQ(run(DateTimeValue, text).first, E_FAIL);
  VariantClear(&text);
}

TEST_F(ValueWriterTest, VariantValueRefusesOtherTypes) {
  VARIANT empty;
  VariantInit(&empty);
  LONG target = 5;
  VARIANT byRef;
  VariantInit(&byRef);
  byRef.vt = VT_I4 | VT_BYREF;
  byRef.plVal = &target;
  for (const VARIANT& v : {doubleValue(1.5, VT_R4), empty, byRef, longValue(1, VT_CY)})
    EXPECT_EQ(run(VariantValue, v).first, E_FAIL);
}

TEST_F(ValueWriterTest, PointLists) {
  const int32_t points[] = {0, 0, 21600, 0, 21600, 21600};
  SharedArray* array = arrayOf(points, sizeof points);
  EXPECT_EQ(run(PointListValue, pointerValue(array)),
            std::make_pair(S_OK, std::string("(0,0),(21600,0),(21600,21600)")));
  EXPECT_EQ(array->refs, 1);  // not released
  array->release();

  VARIANT packed;
  VariantInit(&packed);
  packed.vt = VT_BSTR;
  packed.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(points), 8);  // two points
  EXPECT_EQ(run(PointListValue, packed).second, "(0,0),(21600,0)");
  VariantClear(&packed);

  SharedArray* none = SharedArray::create(0);
  EXPECT_EQ(run(PointListValue, pointerValue(none)), std::make_pair(S_FALSE, std::string()));
  none->release();
  EXPECT_EQ(run(PointListValue, pointerValue(nullptr)), std::make_pair(S_FALSE, std::string()));
  EXPECT_EQ(run(PointListValue, longValue(1)).first, E_FAIL);
}

TEST_F(ValueWriterTest, SegmentListsReleaseTheReferenceTheyWereHanded) {
  const BYTE segments[] = {0, 1, 1, 128};
  SharedArray* array = arrayOf(segments, sizeof segments);
  array->refs = 2;  // the producer keeps one, the writer gets one
  EXPECT_EQ(run(SegmentListValue, pointerValue(array)), std::make_pair(S_OK, std::string("0,1,1,128")));
  EXPECT_EQ(array->refs, 1);
  array->release();

  SharedArray* empty = SharedArray::create(0);
  EXPECT_EQ(run(SegmentListValue, pointerValue(empty)), std::make_pair(S_FALSE, std::string()));
  EXPECT_EQ(run(SegmentListValue, longValue(0)).first, E_UNEXPECTED);
}

TEST_F(ValueWriterTest, GradientStops) {
  const DWORD twoStops[] = {0x00FF0000, 0, 0x000000FF, 65536};
  SharedArray* array = arrayOf(twoStops, sizeof twoStops);
  EXPECT_EQ(run(GradientStopListValue, pointerValue(array)),
            std::make_pair(S_OK, std::string("0 #00ff0000;65536 #000000ff;")));
  array->length = 8;
  EXPECT_EQ(run(GradientStopListValue, pointerValue(array)).second, "0 #00ff0000;");
  array->length = 16;
  array->release();
  EXPECT_EQ(run(GradientStopListValue, longValue(0)).first, E_UNEXPECTED);
}

TEST_F(ValueWriterTest, FontSignatureAndPanose) {
  const DWORD signature[] = {0x00000001, 0x80000000, 0x12345678, 0, 0xFFFFFFFF, 0xA};
  EXPECT_EQ(run(FontSignatureValue, pointerValue(signature)).second,
            "00000001800000001234567800000000ffffffff0000000a");
  const BYTE panose[] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 0xAB};
  EXPECT_EQ(run(PanoseValue, pointerValue(panose)).second, "020b06040202020202ab");
  EXPECT_EQ(run(FontSignatureValue, pointerValue(nullptr)).first, E_FAIL);
  EXPECT_EQ(run(PanoseValue, longValue(0)).first, E_FAIL);
}

TEST_F(ValueWriterTest, LineSpacingAmountReadsItsSiblingRule) {
  QPlainAttrList* list = QPlainAttrList::create();
  context.list = list;
  EXPECT_EQ(run(LineSpacingAmountValue, longValue(150)).first, E_FAIL);
  list->addLong(kAttributeLineSpacingRule, 2);
  EXPECT_EQ(run(LineSpacingAmountValue, longValue(150)), std::make_pair(S_OK, std::string("1.50000")));
  list->Release();

  list = QPlainAttrList::create();
  context.list = list;
  list->addLong(kAttributeLineSpacingRule, 1);
  EXPECT_EQ(run(LineSpacingAmountValue, longValue(150)).second, "150");
  list->Release();

  list = QPlainAttrList::create();
  context.list = list;
  list->addString(kAttributeLineSpacingRule, u"2");
  EXPECT_EQ(run(LineSpacingAmountValue, longValue(150)).first, E_FAIL);
  list->Release();
}

TEST_F(ValueWriterTest, TheBufferNeverShrinks) {
  ValueText fresh;
  fresh.assign(std::string(200, 'a'));
  const size_t grown = fresh.capacity();
  EXPECT_GE(grown, 200u);
  fresh.assign("b");
  EXPECT_EQ(fresh.capacity(), grown);
}

}  // namespace
