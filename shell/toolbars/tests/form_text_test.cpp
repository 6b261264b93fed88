#include "shell/toolbars/form_text.h"

#include <gtest/gtest.h>

namespace shell::toolbars {
namespace {

TEST(FormText, QuotesStringsAsTheFormatWritesThem) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", "''"},
      {"abc", "'abc'"},
      {"it's", "'it''s'"},
      {"a\r\nb", "'a'#13#10'b'"},
      {"\t", "#9"},
      {"\xE4\xB8\xAD\xE6\x96\x87x", "#20013#25991'x'"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteFormString(c.in), c.out) << c.in;
}

TEST(FormText, ReadsEveryValueKind) {
  const std::string text =
      "object Box: TBox\n"
      "  Count = -42\n"
      "  Caption = 'Tom''s'#13#10'list' +\n"
      "    ' more'\n"
      "  Enabled = True\n"
      "  Names = (\n"
      "    'one'\n"
      "    'two')\n"
      "  Items = <\n"
      "    item\n"
      "      Name = 'A'\n"
      "    end\n"
      "    item\n"
      "    end>\n"
      "  object Child: TChild\n"
      "    Width = 7\n"
      "  end\n"
      "end\n";
  FormObject o;
  ASSERT_EQ(ReadFormText(text, o).error, FormTextError::None);
  EXPECT_EQ(o.name, "Box");
  EXPECT_EQ(o.className, "TBox");
  ASSERT_NE(o.Find("Count"), nullptr);
  EXPECT_EQ(o.Find("Count")->integer, -42);
  EXPECT_EQ(o.Find("Caption")->text, "Tom's\r\nlist more");
  EXPECT_EQ(o.Find("Enabled")->kind, FormValue::Kind::Ident);
  EXPECT_EQ(o.Find("Enabled")->text, "True");
  ASSERT_EQ(o.Find("Names")->list.size(), 2u);
  EXPECT_EQ(o.Find("Names")->list[1].text, "two");
  const FormValue* items = o.Find("Items");
  ASSERT_EQ(items->items.size(), 2u);
  EXPECT_EQ(items->items[0].Find("Name")->text, "A");
  EXPECT_TRUE(items->items[1].properties.empty());
  ASSERT_EQ(o.children.size(), 1u);
  EXPECT_EQ(o.children[0].Find("Width")->integer, 7);
}

TEST(FormText, WrittenTextReadsBackTheSame) {
  FormObject o;
  o.name = "Root";
  o.className = "TRoot";
  o.properties.push_back({"Number", FormValue::Int(123456789012)});
  std::string longText(200, 'x');
  longText.append("'\xC3\xA9");
  FormProperty longProperty;
  longProperty.name = "Long";
  longProperty.value = FormValue::Str(longText);
  o.properties.push_back(longProperty);
  o.properties.push_back({"Empty", FormValue::Str("")});
  FormValue list;
  list.kind = FormValue::Kind::List;
  list.list = {FormValue::Str("a"), FormValue::Int(2), FormValue::Id("False")};
  o.properties.push_back({"List", list});
  FormValue coll;
  coll.kind = FormValue::Kind::Collection;
  coll.items.resize(2);
  coll.items[0].properties.push_back({"Name", FormValue::Str("Main")});
  coll.items[1].properties.push_back({"Shared", FormValue::Id("True")});
  o.properties.push_back({"Sets", coll});
  FormObject child;
  child.className = "TNameless";
  o.children.push_back(child);

  const std::string text = WriteFormText(o);
  FormObject back;
  ASSERT_EQ(ReadFormText(text, back).error, FormTextError::None) << text;
  EXPECT_EQ(WriteFormText(back), text);
  EXPECT_EQ(back.Find("Long")->text, o.properties[1].value.text);
  EXPECT_EQ(back.Find("Number")->integer, 123456789012);
  EXPECT_EQ(back.Find("Empty")->text, "");
  EXPECT_EQ(back.Find("Sets")->items[1].Find("Shared")->text, "True");
  EXPECT_EQ(back.children[0].className, "TNameless");
  // Long strings are split over lines.
  EXPECT_NE(text.find("' +\n"), std::string::npos);
}

TEST(FormText, DamagedTextFailsWithTheLine) {
  struct Case {
    const char* text;
    FormTextError error;
    int line;
  } cases[] = {
      {"", FormTextError::UnexpectedEnd, 1},
      {"object A: TA\n  X = 1\n", FormTextError::UnexpectedEnd, 3},
      {"object A: TA\n  X = 'open\nend\n", FormTextError::BadString, 2},
      {"object A: TA\n  X = 12abc\nend\n", FormTextError::BadNumber, 2},
      {"object A: TA\n  X = 99999999999999999999\nend\n", FormTextError::BadNumber, 2},
      {"object A: TA\n  X = #99999999\nend\n", FormTextError::BadString, 2},
      {"object A: TA\n  X = <\n  Y = 1>\nend\n", FormTextError::Syntax, 3},
      {"thing A: TA\nend\n", FormTextError::Syntax, 1},
      {"object A: TA\nend\nextra", FormTextError::Syntax, 3},
      {"object A: TA\n  X = (1\n", FormTextError::UnexpectedEnd, 3},
  };
  for (const auto& c : cases) {
    FormObject o;
    o.name = "stale";
    FormTextResult r = ReadFormText(c.text, o);
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_EQ(r.line, c.line) << c.text;
    EXPECT_TRUE(o.name.empty());
  }
}

}  // namespace
}  // namespace shell::toolbars
