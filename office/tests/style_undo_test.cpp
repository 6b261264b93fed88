// Sheets and styles are atoms: every change through them is undone and
// redone with the document's transactions.

#include <gtest/gtest.h>

#include <functional>

#include "office/tests/style_fixture.h"

namespace qmx_test {
namespace {

class StyleUndoTest : public StyleFixture {
 protected:
  void SetUp() override {
    StyleFixture::SetUp();
    ASSERT_EQ(_qmx_CreateTransactionTool(&tool, layer, nullptr), S_OK);
  }
  void TearDown() override {
    if (tool) tool->Release();
    StyleFixture::TearDown();
  }
  // Runs change as one named step.
  void step(const std::function<void()>& change) {
    ASSERT_EQ(tool->BeginTransaction(), S_OK);
    change();
    ASSERT_EQ(tool->EndTransaction(u"step", QMX_END_NEW_STEP), S_OK);
  }

  IQTransactionTool* tool = nullptr;
};

TEST_F(StyleUndoTest, AddingAStyleIsUndoneAndRedone) {
  IQStyleSheet* sheet = newSheet();
  add(sheet, 1, u"One");
  commit();
  step([&] { add(sheet, 2, u"Two"); });
  EXPECT_EQ(sheet->GetCount(), 2u);
  ASSERT_EQ(tool->Undo(1), S_OK);
  EXPECT_EQ(sheet->GetCount(), 1u);
  EXPECT_EQ(sheet->GetStyleById(2, nullptr), E_FAIL);
  EXPECT_EQ(sheet->GetStyleByName(u"Two", nullptr), E_FAIL);
  ASSERT_EQ(tool->Redo(1), S_OK);
  EXPECT_EQ(sheet->GetCount(), 2u);
  IQStyle* two = nullptr;
  ASSERT_EQ(sheet->GetStyleById(2, &two), S_OK);
  EXPECT_EQ(nameOf(two), u"Two");
  two->Release();
}

TEST_F(StyleUndoTest, EveryWritingOperationIsUndone) {
  struct Case {
    const char* what;
    std::function<void(IQStyleSheet*, IQStyleSheet*)> change;
  };
  const Case cases[] = {
      {"set link", [&](IQStyleSheet* s, IQStyleSheet*) { ASSERT_EQ(byName(s, u"A")->SetLink(byName(s, u"B")), S_OK); }},
      {"clear link", [&](IQStyleSheet* s, IQStyleSheet*) { ASSERT_EQ(byName(s, u"C")->SetLink(nullptr), S_OK); }},
      {"set next", [&](IQStyleSheet* s, IQStyleSheet*) { ASSERT_EQ(byName(s, u"A")->SetNext(byName(s, u"C")), S_OK); }},
      {"clear", [&](IQStyleSheet* s, IQStyleSheet*) { ASSERT_EQ(s->Clear(), S_OK); }},
      {"copy null", [&](IQStyleSheet* s, IQStyleSheet*) { ASSERT_EQ(s->CopyFrom(nullptr), S_OK); }},
      {"copy", [&](IQStyleSheet* s, IQStyleSheet* other) { ASSERT_EQ(s->CopyFrom(other), S_OK); }},
      {"rename", [&](IQStyleSheet* s, IQStyleSheet*) { ASSERT_EQ(s->RenameStyle(u"User", u"Renamed"), S_OK); }},
      {"delete user", [&](IQStyleSheet* s, IQStyleSheet*) { ASSERT_EQ(s->DeleteStyle(u"User"), S_OK); }},
      {"delete built-in", [&](IQStyleSheet* s, IQStyleSheet*) { ASSERT_EQ(s->DeleteStyle(u"B"), S_OK); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IQStyleSheet* base = newSheet();
    add(base, 1, u"A");
    add(base, 2, u"B");
    IQStyleSheet* other = newSheet();
    add(other, 7, u"Other");
    IQStyleSheet* sheet = newSheet();
    ASSERT_EQ(sheet->CopyFrom(base), S_OK);
    IQStyle* c3 = add(sheet, 3, u"C");
    add(sheet, 4094, u"User");
    ASSERT_EQ(c3->SetLink(byName(sheet, u"B")), S_OK);
    commit();

    // A picture of everything the operations touch.
    auto picture = [&] {
      std::u16string text;
      auto* fields = reinterpret_cast<QStyleSheetLayout*>(sheet);
      text += fields->base ? u"base;" : u"nobase;";
      for (DWORD i = 0; i < fields->styleCount; ++i) {
        IQStyle* style = fields->styles[i];
        QSheetStyleLayout* f = QSheetStyleLayoutOf(style);
        text += nameOf(style) + u"#" + char16_t(u'0' + f->id % 10) + u">" + nameOf(f->next) + u"~" +
                (f->link ? nameOf(f->link) : u"") + u";";
      }
      for (DWORD i = 0; i < fields->idCount; ++i) text += char16_t(u'0' + fields->ids[i].id % 10);
      return text;
    };
    std::u16string before = picture();
    step([&] { c.change(sheet, other); });
    std::u16string after = picture();
    EXPECT_NE(after, before);
    ASSERT_EQ(tool->Undo(1), S_OK);
    EXPECT_EQ(picture(), before) << narrow(before);
    ASSERT_EQ(tool->Redo(1), S_OK);
    EXPECT_EQ(picture(), after) << narrow(after);
    ASSERT_EQ(tool->Undo(1), S_OK);
    EXPECT_EQ(picture(), before);
  }
}

TEST_F(StyleUndoTest, WithoutUndoADeletedStyleLeavesNoDanglingNextOrLink) {
  ASSERT_EQ(tool->SetUndoLimit(0), S_OK);
  IQStyleSheet* sheet = newSheet();
  IQStyle* a = add(sheet, 1, u"A");
  IQStyle* b = add(sheet, 2, u"B");
  IQStyle* c = add(sheet, 4094, u"C");
  IQStyle* d = add(sheet, 4094, u"D");
  ASSERT_EQ(a->SetNext(b), S_OK);
  ASSERT_EQ(c->SetNext(b), S_OK);
  ASSERT_EQ(a->SetLink(b), S_OK);
  // A one-way link, as a second SetLink leaves it.
  ASSERT_EQ(d->SetLink(b), S_OK);
  ASSERT_EQ(a->SetLink(b), S_OK);
  commit();
  step([&] { ASSERT_EQ(sheet->DeleteStyle(u"B"), S_OK); });
  step([&] { ASSERT_EQ(sheet->DeleteStyle(u"Nothing"), S_FALSE); });
  // B is gone for good; nothing may point at it any more.
  ASSERT_EQ(sheet->GetCount(), 3u);
  for (IQStyle* style : {a, c, d}) {
    QSheetStyleLayout* fields = QSheetStyleLayoutOf(style);
    EXPECT_EQ(fields->next, style) << narrow(nameOf(style));
    EXPECT_EQ(fields->link, nullptr) << narrow(nameOf(style));
    IQStyle* next = nullptr;
    ASSERT_EQ(style->GetNext(&next), S_OK);
    EXPECT_EQ(nameOf(next), nameOf(style));
    next->Release();
  }
}

TEST_F(StyleUndoTest, WithoutUndoAClearLeavesNoDanglingNextOrLink) {
  ASSERT_EQ(tool->SetUndoLimit(0), S_OK);
  IQStyleSheet* sheet = newSheet();
  IQStyle* kept = add(sheet, 1, u"Kept");
  IQStyle* alsoKept = add(sheet, 2, u"Also kept");
  IQStyle* gone = add(sheet, 3, u"Gone");
  ASSERT_EQ(kept->SetNext(gone), S_OK);
  ASSERT_EQ(kept->SetLink(gone), S_OK);
  ASSERT_EQ(alsoKept->SetNext(kept), S_OK);
  kept->AddRef();
  alsoKept->AddRef();
  hold(kept);
  hold(alsoKept);
  commit();
  step([&] { ASSERT_EQ(sheet->Clear(), S_OK); });
  EXPECT_EQ(sheet->GetCount(), 0u);
  struct Case {
    IQStyle* style;
    IQStyle* next;
    IQStyle* link;
  };
  const Case cases[] = {{kept, kept, nullptr}, {alsoKept, kept, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(nameOf(c.style)));
    EXPECT_EQ(QSheetStyleLayoutOf(c.style)->next, c.next);
    EXPECT_EQ(QSheetStyleLayoutOf(c.style)->link, c.link);
  }
}

}  // namespace
}  // namespace qmx_test
