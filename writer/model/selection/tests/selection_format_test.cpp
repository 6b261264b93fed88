// The Selection's paragraph formatting and borders.
#include <gtest/gtest.h>

#include "writer/common/attr_sets.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/model/ranges/api_range.h"
#include "writer/model/selection/tests/selection_fixture.h"

namespace vyn::testing {
namespace {

struct SelectionFormat : SelectionObject {
  LONG storedPara(LONG pos, DWORD id) {
    Range* range = nullptr;
    EXPECT_EQ(CreateApiRange(&parent, &app, &doc, pos, pos, &range), S_OK);
    platform::ComPtr<QAttrBag> bag;
    TxSpan span{0, 0};
    static_cast<QApiRange*>(range)->text().paragraphAt(pos, &span, bag.put());
    range->Release();
    return bag.get() != nullptr ? plainAttrValue(bag.get(), id) : -1;
  }
};

TEST_F(SelectionFormat, ParagraphFormatReachesTheSelectedParagraphInOneStep) {
  // The format of the first paragraph, indented.
  TxSpan span{0, 6};
  platform::ComPtr<QAttrBag> bag;
  AttrBagCreate(GetParaAttrDefs(), bag.put());
  AttrBagSet(bag.get(), para::kLeftIndent, 360);
  ASSERT_EQ(doc.stream->ApplyParaProps(&span, 1, bag.get(), TX_PROPS_MERGE), S_OK);
  Range* source = nullptr;
  ASSERT_EQ(CreateApiRange(&parent, &app, &doc, 0, 1, &source), S_OK);
  IDispatch* format = nullptr;
  ASSERT_EQ(source->get_ParagraphFormat(&format), S_OK);

  ASSERT_EQ(sel()->SetRange(7, 8), S_OK);
  const DWORD before = undoCount();
  EXPECT_EQ(sel()->put_ParagraphFormat(format), S_OK);
  EXPECT_EQ(storedPara(8, para::kLeftIndent), 360);
  EXPECT_EQ(undoCount(), before + 1);

  EXPECT_EQ(sel()->put_ParagraphFormat(&parent), E_INVALIDARG) << "not one of the system's objects";
  EXPECT_EQ(undoCount(), before + 1) << "a refused object leaves no step";
  selection->selectionSet()->RemoveAt(0);
  EXPECT_EQ(sel()->put_ParagraphFormat(format), E_FAIL) << "no lists";
  EXPECT_EQ(sel()->put_Borders(nullptr), E_FAIL) << "no lists";
  format->Release();
  source->Release();
}

TEST_F(SelectionFormat, BordersPutRefusesWhatIsNotBorders) {
  ASSERT_EQ(sel()->SetRange(1, 3), S_OK);
  EXPECT_EQ(sel()->put_Borders(&parent), E_INVALIDARG);
}

TEST_F(SelectionFormat, PageSetupGoesToTheFirstPiece) {
  ASSERT_EQ(sel()->SetRange(1, 3), S_OK);
  EXPECT_EQ(sel()->put_PageSetup(&parent), E_INVALIDARG) << "the main text checks the object";
  ASSERT_EQ(sel()->SetRange(15, 16), S_OK);
  EXPECT_EQ(sel()->put_PageSetup(&parent), E_ACCESSDENIED) << "a header has no page setup of its own";
  selection->selectionSet()->RemoveAt(0);
  EXPECT_EQ(sel()->put_PageSetup(&parent), E_NOTIMPL) << "no piece";
}

}  // namespace
}  // namespace vyn::testing
