#include <string>
#include <vector>

#include "sheet/core/tests/book_ops_fixture.h"

namespace nyxcore {
namespace {

class BookConditionsTest : public BookOpsTest {
 protected:
  using BookOpsTest::BookOpsTest;
  void SetUp() override {
    const auto saved = calcHalfMakers().makeAreaGroups;
    calcHalfMakers().makeAreaGroups = [](IQDataLayer*) -> AreaGroupList* { return s_list = new ConditionsDouble; };
    BookOpsTest::SetUp();
    calcHalfMakers().makeAreaGroups = saved;
    list = s_list;
    setNormalStyle();
    INYX_BookStyles* styles = nullptr;
    ASSERT_EQ(book->GetStyles(&styles), S_OK);
    CellFormat wrap{};
    wrap.textControl = 1;
    ASSERT_EQ(styles->SetStyle(u"Warning", kAttrWrap, 0, &wrap), S_OK);
    DWORD masks[2];
    ASSERT_EQ(styles->GetStyle(u"Warning", masks, &warning), S_OK);
    styles->Release();
  }
  FormulaServiceDouble& converterDouble() {
    if (auto* converter = dynamic_cast<FormulaServiceDouble*>(book->formulaService())) return *converter;
    ADD_FAILURE() << "the book has its real formula service";
    static FormulaServiceDouble none;
    return none;
  }

  ConditionsDouble* list = nullptr;
  StyleRecord* warning = nullptr;
  static inline ConditionsDouble* s_list = nullptr;
};

// The same over the calculation doubles, for what the book asks of them.
class BookConditionsCalcTest : public BookConditionsTest {
 protected:
  BookConditionsCalcTest() : BookConditionsTest(Calc::kDoubles) {}
};

TEST_F(BookConditionsCalcTest, BadConditionsChangeNothing) {
  const CellArea area = rect(0, 1, 1, 2, 2);
  const NYX_Condition good{1, 3, u"Warning", u"10", nullptr};
  const NYX_Condition four[] = {good, good, good, good};
  struct Case {
    const char* what;
    INT count;
    NYX_Condition condition;
  };
  EXPECT_EQ(ops->SetConditions(&area, 4, four), NYX_E_CONDITION);
  for (const Case& c : {Case{"type 3", 1, {3, 1, nullptr, u"1", nullptr}},
                        Case{"operator 9", 1, {1, 9, nullptr, u"1", nullptr}},
                        Case{"operator 0", 1, {1, 0, nullptr, u"1", nullptr}},
                        Case{"no formula", 1, {2, 0, nullptr, nullptr, nullptr}},
                        Case{"empty formula", 1, {2, 0, nullptr, u"", nullptr}},
                        Case{"negative count", -1, good}})
    EXPECT_EQ(ops->SetConditions(&area, c.count, &c.condition), NYX_E_CONDITION) << c.what;
  EXPECT_TRUE(list->entries.empty());
  EXPECT_TRUE(converterDouble().compiledContexts.empty());
  const NYX_Condition failing{2, 0, nullptr, u"#fail", nullptr};
  EXPECT_EQ(ops->SetConditions(&area, 1, &failing), static_cast<HRESULT>(0x8FE31401));
  EXPECT_TRUE(list->entries.empty());
}

TEST_F(BookConditionsCalcTest, ConditionsAreCompiledFromTheTopLeftCell) {
  const CellArea area = rect(1, 4, 2, 6, 3);
  const NYX_Condition conditions[] = {{1, 3, u"Warning", u"10", u"20"},  // no range: one formula
                                      {1, 1, nullptr, u"1", u"5"},        // between: two
                                      {2, 7, u"Nowhere", u"A1>0", nullptr}};
  ASSERT_EQ(ops->SetConditions(&area, 3, conditions), S_OK);
  ASSERT_EQ(list->entries.size(), 1u);
  const auto& kept = list->entries[0].conditions;
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].second, nullptr);
  EXPECT_EQ(kept[0].style, warning);
  EXPECT_NE(kept[1].second, nullptr);
  EXPECT_EQ(kept[2].op, 0);
  EXPECT_EQ(kept[2].style, nullptr);  // an unknown style name gives none
  ASSERT_EQ(converterDouble().compiledContexts.size(), 4u);
  EXPECT_EQ(converterDouble().compiledContexts[0], (std::vector<INT>{0x40000000, 1, 4, 2}));
  // The list holds the only references left.
  EXPECT_EQ(converterDouble().formulas[u"10"]->refs, 1);
}

TEST_F(BookConditionsCalcTest, EqualConditionsExtendTheirEntryAndNullConditionsRemove) {
  const NYX_Condition condition{2, 0, u"Warning", u"A1>0", nullptr};
  const CellArea first = rect(0, 1, 1, 2, 2);
  const CellArea second = rect(0, 8, 8, 9, 9);
  ASSERT_EQ(ops->SetConditions(&first, 1, &condition), S_OK);
  ASSERT_EQ(ops->SetConditions(&second, 1, &condition), S_OK);
  INT count = 0;
  EXPECT_EQ(ops->GetConditionalFormatCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list->entries[0].areas.size(), 2u);

  INYX_AreaEnumerator* areas = nullptr;
  ASSERT_EQ(ops->GetConditionalFormatAreas(0, &areas), S_OK);
  CellArea current{};
  EXPECT_EQ(areas->Current(&current), S_OK);
  EXPECT_EQ(current.firstRow, 1);
  areas->Release();
  EXPECT_EQ(ops->GetConditionalFormatAreas(1, &areas), E_INVALIDARG);
  EXPECT_EQ(areas, nullptr);

  void* result = nullptr;
  EXPECT_EQ(ops->EvaluateAt(0, 9, 9, &result), S_OK);
  EXPECT_EQ(result, &warning->format);
  ASSERT_EQ(ops->SetConditions(&second, 0, nullptr), S_OK);
  EXPECT_EQ(list->entries.size(), 1u);
  EXPECT_EQ(list->entries[0].areas.size(), 1u);
  result = reinterpret_cast<void*>(1);
  EXPECT_EQ(ops->EvaluateAt(0, 9, 9, &result), S_FALSE);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(ops->EvaluateAt(0, 9, 9, nullptr), E_INVALIDARG);

  // Different conditions make a second entry.
  const NYX_Condition other{2, 0, u"Warning", u"A1<0", nullptr};
  ASSERT_EQ(ops->SetConditions(&second, 1, &other), S_OK);
  EXPECT_EQ(list->entries.size(), 2u);
}

TEST_F(BookConditionsTest, DeletingAConditionsStyleSwitchesItToTheDefaultStyle) {
  const NYX_Condition condition{2, 0, u"Warning", u"A1>0", nullptr};
  const CellArea area = rect(0, 1, 1, 2, 2);
  ASSERT_EQ(ops->SetConditions(&area, 1, &condition), S_OK);
  INYX_BookStyles* styles = nullptr;
  ASSERT_EQ(book->GetStyles(&styles), S_OK);
  EXPECT_EQ(styles->DeleteStyle(u"Warning"), S_OK);
  styles->Release();
  EXPECT_EQ(list->entries[0].conditions[0].style, book->tables()->styles.normal());
}

TEST_F(BookConditionsTest, EffectiveFormatMergesTheConditionsFormat) {
  const NYX_Condition condition{2, 0, u"Warning", u"A1>0", nullptr};
  const CellArea area = rect(0, 1, 1, 2, 2);
  ASSERT_EQ(ops->SetConditions(&area, 1, &condition), S_OK);
  CellFormat* patterned = pooled(6);
  grid->SetFormat(1, 1, patterned);
  CellFormat* shown = nullptr;
  ASSERT_EQ(ops->GetEffectiveFormat(0, 1, 1, &shown), S_OK);
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, patterned);
  EXPECT_EQ(shown->pattern, 6);           // the cell's own look stays
  EXPECT_EQ(shown->textControl & 1, 1);   // the condition's style wraps
  ASSERT_EQ(ops->GetEffectiveFormat(0, 5, 5, &shown), S_OK);
  EXPECT_EQ(shown, &book->tables()->formats.defaultFormat());
}

TEST_F(BookConditionsCalcTest, FormulaObjectsComeFromTheConverter) {
  const INT context[4] = {0, 1, 2, 3};
  IUnknown* formula = nullptr;
  ASSERT_EQ(ops->CompileFormula(u"A1+1", context, &formula), S_OK);
  EXPECT_EQ(formula, converterDouble().formulas[u"A1+1"].get());
  EXPECT_EQ(converterDouble().compiledContexts.back(), (std::vector<INT>{0, 1, 2, 3}));
  formula->Release();
  EXPECT_EQ(ops->CompileFormula(u"#fail", context, &formula), static_cast<HRESULT>(0x8FE31401));
  EXPECT_EQ(formula, nullptr);
  EXPECT_EQ(ops->CompileFormula(nullptr, context, &formula), E_INVALIDARG);
  ASSERT_EQ(ops->NewFormulaObject(&formula), S_OK);
  EXPECT_NE(formula, nullptr);
  formula->Release();
}

}  // namespace
}  // namespace nyxcore
