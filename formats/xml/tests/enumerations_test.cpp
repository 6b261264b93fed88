#include "formats/xml/vocabulary/enumerations.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/xml/value_text.h"

namespace {

using namespace xmlenum;

struct Case {
  const char* table;
  ValueWriter writer;
  LONG value;
  const char* text;
  HRESULT result;
};

TEST(Enumerations, WriteTheNameOrTheTablesFallback) {
  const Case cases[] = {
      {"BorderLineStyle", SearchTableValue<BorderLineStyle>, 2, "single", S_FALSE},
      {"BorderLineStyle", SearchTableValue<BorderLineStyle>, 43, "wavy-double", S_OK},
      {"BorderLineStyle", SearchTableValue<BorderLineStyle>, 0, "none", S_OK},
      {"FieldKind", SearchTableValue<FieldKind>, 92, "unknown", S_FALSE},
      {"FieldKind", SearchTableValue<FieldKind>, 1, "unknown", S_OK},
      {"FieldKind", SearchTableValue<FieldKind>, 91, "html-ctro", S_OK},
      {"FieldKind", SearchTableValue<FieldKind>, 94, "gceeting-line", S_OK},
      {"FieldKind", SearchTableValue<FieldKind>, 95, "shape", S_OK},
      {"FollowChar", NameArrayValue<FollowChar>, -1, "hyphen", S_FALSE},
      {"FollowChar", NameArrayValue<FollowChar>, 3, "hyphen", S_FALSE},
      {"FollowChar", NameArrayValue<FollowChar>, 2, "none", S_OK},
      {"LayoutGridMode", NameArrayValue<LayoutGridMode>, 4, "auto", S_FALSE},
      {"GutterPosition", NameArrayValue<GutterPosition>, 2, "left", S_FALSE},
      {"GutterPosition", NameArrayValue<GutterPosition>, 1, "top", S_OK},
      {"SsFilterKind", NameArrayValue<SsFilterKind>, 5, "Custom", S_OK},
      {"SsFilterKind", NameArrayValue<SsFilterKind>, 6, "Custom", S_OK},
      {"SsFilterKind", NameArrayValue<SsFilterKind>, 7, "Custom", S_OK},
      {"SsFilterKind", NameArrayValue<SsFilterKind>, 8, "None", S_FALSE},
      {"AnchorHorizontalPosition", NameArrayValue<AnchorHorizontalPosition>, 0, "left", S_OK},
      {"AnchorHorizontalPosition", NameArrayValue<AnchorHorizontalPosition>, 1, "left", S_OK},
      {"AnchorHorizontalPosition", NameArrayValue<AnchorHorizontalPosition>, 5, "outter", S_OK},
      {"LineCapKind", SearchTableValue<LineCapKind>, 2, "spuare", S_OK},
      {"HorizontalMerge", SearchTableValue<HorizontalMerge>, 2, "continue", S_OK},
      {"VerticalMerge", SearchTableValue<VerticalMerge>, 2, "none", S_FALSE},
      {"VerticalMerge", SearchTableValue<VerticalMerge>, 1, "continue", S_OK},
      {"NumberFormatKind", SearchTableValue<NumberFormatKind>, 59, "russian-upper", S_OK},
      {"NumberFormatKind", SearchTableValue<NumberFormatKind>, 60, "decimal", S_FALSE},
      {"VerticalPositionSpec", SearchTableValue<VerticalPositionSpec>, -8, "center", S_OK},
      {"HorizontalPositionSpec", SearchTableValue<HorizontalPositionSpec>, -8, "right", S_OK},
      {"DocumentClass", SearchTableValue<DocumentClass>, 3, "pres", S_OK},
      {"DocumentClass", SearchTableValue<DocumentClass>, 0, "text", S_FALSE},
      {"CustomMetaType", SearchTableValue<CustomMetaType>, 11, "boolean", S_OK},
      {"CustomMetaType", SearchTableValue<CustomMetaType>, 2, "int", S_FALSE},
      {"PageVerticalAlign", SearchTableValue<PageVerticalAlign>, 9, "bottom", S_FALSE},
      {"CellVerticalAlign", SearchTableValue<CellVerticalAlign>, -1, "justify", S_FALSE},
      {"EmphasisMarkKind", SearchTableValue<EmphasisMarkKind>, 7, "dot", S_FALSE},
      {"LineStyleKind", SearchTableValue<LineStyleKind>, 4352, "account2", S_OK},
      {"TextureKind", SearchTableValue<TextureKind>, 24, "medium-wood", S_OK},
      {"GradientColorKind", SearchTableValue<GradientColorKind>, -2, "one-color", S_OK},
      {"SsPattern", NameArrayValue<SsPattern>, 18, "Gray0625", S_OK},
      {"SsLineStyle", NameArrayValue<SsLineStyle>, 14, "None", S_FALSE},
  };
  ValueText text;
  for (const Case& c : cases) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = c.value;
    text.assign("stale");
    EXPECT_EQ(c.writer(nullptr, &value, &text), c.result) << c.table << " " << c.value;
    EXPECT_EQ(std::string(text.view()), c.text) << c.table << " " << c.value;
  }
}

TEST(Enumerations, ReadTheValueWordWhateverTheTypeTag) {
  const VARTYPE tags[] = {VT_EMPTY, VT_I2, VT_BOOL, VT_R8, VT_UI4};
  ValueText text;
  for (VARTYPE tag : tags) {
    VARIANT value;
    VariantInit(&value);
    value.vt = tag;
    value.lVal = 3;
    EXPECT_EQ(SearchTableValue<DocumentClass>(nullptr, &value, &text), S_OK) << tag;
    EXPECT_EQ(std::string(text.view()), "pres") << tag;
    EXPECT_EQ(NameArrayValue<WrapMode>(nullptr, &value, &text), S_OK) << tag;
    EXPECT_EQ(std::string(text.view()), "through") << tag;
  }
}

TEST(Enumerations, TablesHoldTheirFullLength) {
  struct Length {
    const char* table;
    size_t size;
    size_t expected;
  };
  const Length lengths[] = {
      {"BorderLineStyle", BorderLineStyle.pairs.size(), 19}, {"FieldKind", FieldKind.pairs.size(), 94},
      {"NumberFormatKind", NumberFormatKind.pairs.size(), 60}, {"TextureKind", TextureKind.pairs.size(), 25},
      {"LineStyleKind", LineStyleKind.pairs.size(), 23},       {"SsPattern", SsPattern.names.size(), 19},
      {"SsLineStyle", SsLineStyle.names.size(), 14},           {"CustomMetaType", CustomMetaType.pairs.size(), 5},
  };
  for (const Length& l : lengths) EXPECT_EQ(l.size, l.expected) << l.table;
}

}  // namespace
