#include <gtest/gtest.h>

#include "platform/com/error_info.h"
#include "writer/model/pages/page_setup.h"
#include "writer/model/pages/tests/pages_fixture.h"
#include "writer/model/pages/text_columns.h"

namespace vyn::testing {
namespace {

using PageSetupTest = PagesFixture;

float readFloat(PageSetup* setup, HRESULT (STDMETHODCALLTYPE PageSetup::*getter)(FLOAT*)) {
  float value = -1;
  EXPECT_EQ((setup->*getter)(&value), S_OK);
  return value;
}

LONG readLong(PageSetup* setup, HRESULT (STDMETHODCALLTYPE PageSetup::*getter)(LONG*)) {
  LONG value = -1;
  EXPECT_EQ((setup->*getter)(&value), S_OK);
  return value;
}

TEST_F(PageSetupTest, PaperSizeFollowsThePageWithinTwelvePoints) {
  auto setup = makeSetup();
  ASSERT_NE(setup.get(), nullptr);
  struct Case {
    float width, height;
    LONG paper;
  } cases[] = {
      {595.35f, 841.95f, vynPaperA4}, {600, 850, vynPaperA4}, {608, 850, vynPaperCustom},
      {612, 792, vynPaperLetter},     {792, 1224, 1},         {841.95f, 595.35f, vynPaperCustom},
  };
  for (const Case& c : cases) {
    setup->put_PageWidth(c.width);
    setup->put_PageHeight(c.height);
    EXPECT_EQ(readLong(setup.get(), &PageSetup::get_PaperSize), c.paper) << c.width << " x " << c.height;
  }
}

TEST_F(PageSetupTest, LandscapeA4ReadsCustom) {
  auto setup = makeSetup();
  setup->put_PageWidth(595.35f);
  setup->put_PageHeight(841.95f);
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_PaperSize), vynPaperA4);
  EXPECT_EQ(setup->put_Orientation(vynOrientLandscape), S_OK);
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_PaperSize), vynPaperCustom);
  EXPECT_EQ(sectValue(0, 11), 16839);
  EXPECT_EQ(sectValue(0, 12), 11907);
}

TEST_F(PageSetupTest, PaperSizeSetRecordsOneNamedStep) {
  auto setup = makeSetup();
  size_t before = undoCount();
  EXPECT_EQ(setup->put_PaperSize(vynPaperCustom), S_OK);
  EXPECT_EQ(undoCount(), before);
  EXPECT_EQ(sectValue(0, 11), 12240);

  EXPECT_EQ(setup->put_PaperSize(vynPaperA5), S_OK);
  auto names = document.undoNames();
  ASSERT_EQ(names.size(), before + 1);
  EXPECT_EQ(names.front(), u"VBA-PageSetup.put_PaperSize");
  EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_PageWidth), 419.55f);
  EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_PageHeight), 595.35f);

  for (LONG bad : {39L, -1L}) {
    EXPECT_EQ(setup->put_PaperSize(bad), kRaised1002) << bad;
    EXPECT_EQ(readLong(setup.get(), &PageSetup::get_PaperSize), vynPaperA5);
  }
  EXPECT_EQ(undoCount(), before + 1);
}

TEST_F(PageSetupTest, OrientationTurnsPageAndMarginsAndBack) {
  auto setup = makeSetup();
  setup->put_PageWidth(612);
  setup->put_PageHeight(792);
  setup->put_LeftMargin(90);
  setup->put_TopMargin(72);
  setup->put_RightMargin(90);
  setup->put_BottomMargin(72);
  struct Expect {
    LONG orientation;
    float width, height, left, top, right, bottom;
  } steps[] = {{1, 792, 612, 72, 90, 72, 90}, {0, 612, 792, 90, 72, 90, 72}};
  for (const Expect& e : steps) {
    size_t before = undoCount();
    EXPECT_EQ(setup->put_Orientation(e.orientation), S_OK);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(readLong(setup.get(), &PageSetup::get_Orientation), e.orientation);
    EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_PageWidth), e.width);
    EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_PageHeight), e.height);
    EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_LeftMargin), e.left);
    EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_TopMargin), e.top);
    EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_RightMargin), e.right);
    EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_BottomMargin), e.bottom);
    // The same orientation again changes and records nothing.
    EXPECT_EQ(setup->put_Orientation(e.orientation), S_OK);
    EXPECT_EQ(undoCount(), before + 1);
  }
  EXPECT_EQ(setup->TogglePortrait(), S_OK);
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_Orientation), 1);
  EXPECT_EQ(document.undoNames().front(), u"VBA-PageSetup.TogglePortrait");
}

TEST_F(PageSetupTest, MarginsAndDistancesKeepTheirRanges) {
  auto setup = makeSetup();
  setup->put_PageWidth(612);
  setup->put_LeftMargin(90);
  struct Case {
    HRESULT (STDMETHODCALLTYPE PageSetup::*setter)(FLOAT);
    float value;
    HRESULT expected;
  } cases[] = {
      {&PageSetup::put_RightMargin, 486, S_OK},           {&PageSetup::put_RightMargin, 486.5f, kRaised1002},
      {&PageSetup::put_HeaderDistance, 1584, S_OK},       {&PageSetup::put_HeaderDistance, 1584.5f, kRaised3000},
      {&PageSetup::put_HeaderDistance, -0.5f, kRaised3000}, {&PageSetup::put_FooterDistance, 0, S_OK},
      {&PageSetup::put_FooterDistance, 2000, kRaised3000},
  };
  for (const Case& c : cases) {
    size_t before = undoCount();
    EXPECT_EQ((setup.get()->*c.setter)(c.value), c.expected) << c.value;
    EXPECT_EQ(undoCount(), before + (c.expected == S_OK ? 1 : 0)) << c.value;
  }
  EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_RightMargin), 486);
  EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_HeaderDistance), 1584);
}

TEST_F(PageSetupTest, GutterOnTopLimitsTheVerticalMargins) {
  auto setup = makeSetup();
  setup->put_PageHeight(200);
  setup->put_BottomMargin(50);
  EXPECT_EQ(setup->put_GutterPos(vynGutterPosTop), S_OK);
  EXPECT_EQ(setup->put_Gutter(36), S_OK);
  EXPECT_EQ(setup->put_TopMargin(114), S_OK);
  EXPECT_EQ(setup->put_TopMargin(115), kRaised1002);
  EXPECT_EQ(setup->put_Gutter(100), kRaised1002);
}

TEST_F(PageSetupTest, CodesMapBetweenStoredAndAutomationValues) {
  auto setup = makeSetup();
  EXPECT_EQ(setup->put_GutterPos(vynGutterPosTop), S_OK);
  EXPECT_EQ(sectValue(0, 18), 0);
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_GutterPos), vynGutterPosTop);
  setSect(0, 18, 3);
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_GutterPos), vynGutterPosTop);
  VARIANT_BOOL onTop = 0;
  EXPECT_EQ(setup->get_GutterOnTop(&onTop), S_OK);
  EXPECT_EQ(onTop, VARIANT_TRUE);

  EXPECT_EQ(setup->put_LayoutMode(vynLayoutModeGenko), S_OK);
  EXPECT_EQ(sectValue(0, 28), 7);
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_LayoutMode), vynLayoutModeGenko);
  size_t before = undoCount();
  EXPECT_EQ(setup->put_LayoutMode(9), S_OK);
  EXPECT_EQ(setup->put_GutterPos(5), S_OK);
  EXPECT_EQ(undoCount(), before);
  EXPECT_EQ(sectValue(0, 28), 7);

  EXPECT_EQ(setup->put_DifferentFirstPageHeaderFooter(5), S_OK);
  EXPECT_EQ(sectValue(0, 48), 1);
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_DifferentFirstPageHeaderFooter), -1);
}

SelectionFacts plainTextSelection(IQVynDocument*) { return {true, 0x30200, false}; }
SelectionFacts frameSelection(IQVynDocument*) { return {true, 0x30200, true}; }

TEST_F(PageSetupTest, TextOrientationFollowsTheSelection) {
  auto setup = makeSetup();
  setSelectionFactsProvider(&frameSelection);
  EXPECT_EQ(setup->put_TextOrientation(vynTextOrientationUpward), S_OK);
  EXPECT_EQ(sectValue(0, 9), 3);
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_TextOrientation), vynTextOrientationUpward);

  setSelectionFactsProvider(&plainTextSelection);
  EXPECT_EQ(setup->put_TextOrientation(vynTextOrientationDownward), kRaised1003);
  EXPECT_EQ(sectValue(0, 9), 3);
  struct Case {
    LONG orientation, stored;
  } accepted[] = {{vynTextOrientationVerticalFarEast, 13}, {vynTextOrientationHorizontalRotatedFarEast, 8}};
  for (const Case& c : accepted) {
    EXPECT_EQ(setup->put_TextOrientation(c.orientation), S_OK);
    EXPECT_EQ(sectValue(0, 9), c.stored);
  }
  setSelectionFactsProvider(nullptr);
}

TEST(TextFlowRestriction, KindsDecide) {
  struct Case {
    SelectionFacts facts;
    bool restricted;
  } cases[] = {
      {{false, 0x30100, false}, true}, {{true, 0x20100, false}, true}, {{true, 0x30100, false}, false},
      {{true, 0x31104, false}, false}, {{true, 0x30400, false}, false}, {{true, 0x30200, false}, true},
      {{true, 0x31200, true}, false},  {{true, 0x30300, true}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(textFlowRestricted(c.facts), c.restricted) << std::hex << c.facts.kind;
}

class TwoSectionTest : public PagesFixture {
 protected:
  TwoSectionTest() : PagesFixture(2) {}
};

TEST_F(TwoSectionTest, DifferingSectionsReadUndefined) {
  setSect(1, 15, 1000);
  setSect(1, 11, 11000);
  auto setup = makeSetup();
  EXPECT_EQ(readFloat(setup.get(), &PageSetup::get_LeftMargin), static_cast<float>(VYN_UNDEFINED));
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_PaperSize), vynPaperCustom);
  EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_TopMargin), 72);
  // A margin set over both sections joins them again.
  EXPECT_EQ(setup->put_LeftMargin(60), S_OK);
  EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_LeftMargin), 60);
  EXPECT_EQ(sectValue(1, 15), 1200);
}

TEST_F(PageSetupTest, DuplicateLeavesTheDocumentAlone) {
  auto setup = makeSetup();
  PageSetup* copy = nullptr;
  ASSERT_EQ(setup->get_Duplicate(&copy), S_OK);
  EXPECT_EQ(copy->put_LeftMargin(100), S_OK);
  EXPECT_FLOAT_EQ(readFloat(copy, &PageSetup::get_LeftMargin), 100);
  EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_LeftMargin), 90);
  EXPECT_EQ(sectValue(0, 15), 1800);

  // Columns go onto a duplicate only: the document's source refuses the copy.
  IDispatch* columns = nullptr;
  ASSERT_EQ(copy->get_TextColumns(&columns), S_OK);
  TextColumns* typed = nullptr;
  ASSERT_EQ(columns->QueryInterface(IID_TextColumns, reinterpret_cast<void**>(&typed)), S_OK);
  EXPECT_EQ(typed->SetCount(3), S_OK);
  EXPECT_EQ(setup->put_TextColumns(columns), E_NOTIMPL);

  PageSetup* second = nullptr;
  ASSERT_EQ(setup->get_Duplicate(&second), S_OK);
  EXPECT_EQ(second->put_TextColumns(columns), S_OK);
  IDispatch* secondColumns = nullptr;
  ASSERT_EQ(second->get_TextColumns(&secondColumns), S_OK);
  TextColumns* secondTyped = nullptr;
  secondColumns->QueryInterface(IID_TextColumns, reinterpret_cast<void**>(&secondTyped));
  LONG count = 0;
  EXPECT_EQ(secondTyped->get_Count(&count), S_OK);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(setup->put_TextColumns(&parent), E_INVALIDARG);
  EXPECT_EQ(setup->put_TextColumns(nullptr), E_INVALIDARG);
  EXPECT_EQ(sections.read(0, kSectColumns), 0u);

  secondTyped->Release();
  secondColumns->Release();
  second->Release();
  typed->Release();
  columns->Release();
  copy->Release();
}

TEST_F(PageSetupTest, FacesAndCreation) {
  auto setup = makeSetup();
  IQClassNameLookup* lookup = nullptr;
  ASSERT_EQ(setup->QueryInterface(IID_IQClassNameLookup, reinterpret_cast<void**>(&lookup)), S_OK);
  EXPECT_NE(lookup->LookupClass("qpagesetup"), nullptr);
  EXPECT_EQ(lookup->LookupClass("QTextColumns"), nullptr);
  lookup->Release();
  ISupportErrorInfo* errors = nullptr;
  ASSERT_EQ(setup->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&errors)), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_PageSetup), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_TabStops), S_FALSE);
  errors->Release();

  sections.failGet = true;
  IDispatch* made = reinterpret_cast<IDispatch*>(&parent);
  EXPECT_EQ(CreateApiPageSetup(&parent, &application, &document, &sections, &made), E_ACCESSDENIED);
  EXPECT_EQ(made, nullptr);
  float value = 1;
  EXPECT_EQ(setup->get_LeftMargin(&value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(setup->get_LeftMargin(nullptr), E_INVALIDARG);
}

TEST_F(PageSetupTest, TextAreaOfLetterPage) {
  auto setup = makeSetup();
  IColumnEx* area = nullptr;
  ASSERT_EQ(setup->QueryInterface(IID_IColumnEx, reinterpret_cast<void**>(&area)), S_OK);
  struct Case {
    LONG gutter, gutterPos, flow;
    float width, height;
  } cases[] = {
      {0, 1, 0, 432, 648}, {360, 1, 0, 414, 648}, {0, 1, 13, 648, 432}, {360, 3, 0, 432, 630},
  };
  for (const Case& c : cases) {
    setSect(0, 17, c.gutter);
    setSect(0, 18, c.gutterPos);
    setSect(0, 9, c.flow);
    float width = 0, height = 0;
    EXPECT_EQ(area->GetTextWidth(&width), S_OK);
    EXPECT_EQ(area->GetTextHeight(&height), S_OK);
    EXPECT_FLOAT_EQ(width, c.width);
    EXPECT_FLOAT_EQ(height, c.height);
  }
  sections.failGet = true;
  float width = 0;
  EXPECT_EQ(area->GetTextWidth(&width), E_ACCESSDENIED);
  EXPECT_FLOAT_EQ(width, 415.3f);
  area->Release();
}

class GridTest : public PagesFixture {
 protected:
  // An A4 page: text 415.3 x 697.95 points.
  void SetUp() override {
    setSect(0, 11, 11906);
    setSect(0, 12, 16839);
    setup = makeSetup();
  }
  platform::ComPtr<PageSetup> setup;
};

TEST_F(GridTest, MaximaAndCharactersPerLine) {
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_MaxCharsLine), 43);
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_MaxLinesPage), 48);
  size_t before = undoCount();
  document.automation.values[u"GridSpaceBetweenHorizontalLines"] = 1;
  EXPECT_EQ(setup->put_CharsLine(40), S_OK);
  EXPECT_EQ(sectValue(0, 29), -614);
  EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_CharsLine), 40);
  EXPECT_EQ(undoCount(), before + 1);
  EXPECT_NEAR(document.automation.values[u"GridDistanceHorizontal"], 415.3 / 40 * 0.5, 1e-4);
  EXPECT_EQ(document.automation.values[u"GridSpaceBetweenHorizontalLines"], 2);

  for (float bad : {44.0f, 0.0f, -1.0f}) {
    EXPECT_EQ(setup->put_CharsLine(bad), kRaised1002) << bad;
    EXPECT_EQ(undoCount(), before + 1);
  }
}

TEST_F(GridTest, LinesPerPageSetsPitchAndDocumentGrid) {
  EXPECT_EQ(setup->put_LinesPage(44), S_OK);
  EXPECT_EQ(sectValue(0, 30), 317);
  EXPECT_NEAR(document.automation.values[u"GridDistanceVertical"], 7.93125, 1e-4);
  EXPECT_EQ(document.automation.values[u"GridSpaceBetweenVerticalLines"], 2);
  EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_LinesPage), 44);
  EXPECT_EQ(setup->put_LinesPage(49), kRaised1002);
  // A line pitch above the text height reads 0 lines.
  setSect(0, 30, 20000);
  EXPECT_FLOAT_EQ(readFloat(setup.get(), &PageSetup::get_LinesPage), 0);
}

TEST_F(GridTest, GridFaceChangesWithoutSteps) {
  IPageSetupEx* grid = nullptr;
  ASSERT_EQ(setup->QueryInterface(IID_IPageSetupEx, reinterpret_cast<void**>(&grid)), S_OK);
  size_t before = undoCount();
  int puts = document.automation.puts;
  float current = 0;
  setup->get_CharsLine(&current);
  EXPECT_EQ(grid->SetCharsLine(current), S_OK);
  EXPECT_EQ(document.automation.puts, puts);
  EXPECT_EQ(grid->SetLinesPage(30), S_OK);
  EXPECT_EQ(undoCount(), before);
  float pitch = 0;
  EXPECT_EQ(grid->GetLinePitch(&pitch), S_OK);
  EXPECT_FLOAT_EQ(pitch, 23.25f);  // trunc(697.95 / 30 * 20 + 0.01) = 465 twips
  EXPECT_EQ(grid->GetCharPitch(&pitch), S_OK);
  EXPECT_FLOAT_EQ(pitch, 10.5f);
  grid->Release();
}

TEST_F(GridTest, ZeroBaseSizeAndMissingServices) {
  document.units.base = 0;
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_MaxCharsLine), 8306);
  EXPECT_EQ(readLong(setup.get(), &PageSetup::get_MaxLinesPage), 13959);
  setSect(0, 30, 0);
  float lines = -1;
  EXPECT_EQ(setup->get_LinesPage(&lines), S_OK);
  EXPECT_FLOAT_EQ(lines, 13959);
  document.withUnits = false;
  LONG count = 0;
  EXPECT_EQ(setup->get_MaxCharsLine(&count), E_NOINTERFACE);
  EXPECT_EQ(setup->put_CharsLine(10), E_NOINTERFACE);
}

}  // namespace
}  // namespace vyn::testing
