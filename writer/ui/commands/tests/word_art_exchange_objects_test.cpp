#include "writer/ui/commands/word_art_exchange_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/tests/automation_fakes.h"

namespace {

struct Values {
  std::u16string text, font;
  bool textNull = false, fontNull = false;
  LONG size = 0;
  VARIANT_BOOL bold = 5, italic = 5;
};

Values read(IWordArtEditText* editText) {
  BSTR text = nullptr, font = nullptr;
  Values values;
  EXPECT_EQ(editText->GetValues(&text, &font, &values.size, &values.bold, &values.italic), S_OK);
  values.textNull = text == nullptr;
  values.fontNull = font == nullptr;
  if (text) values.text = text;
  if (font) values.font = font;
  SysFreeString(text);
  SysFreeString(font);
  return values;
}

TEST(WordArtExchangeTest, EditTextStartsEmptyAndStoresFlagsAsMinusOne) {
  const std::size_t before = vynuiLiveObjects();
  IWordArtEditText* editText = CreateWordArtEditText();
  Values fresh = read(editText);
  EXPECT_TRUE(fresh.textNull);
  EXPECT_TRUE(fresh.fontNull);
  EXPECT_EQ(fresh.size, 36);
  EXPECT_EQ(fresh.bold, 0);
  EXPECT_EQ(fresh.italic, 0);
  EXPECT_EQ(editText->SetValues(u"Hello", u"黑体", 48, 1, 0), S_OK);
  Values set = read(editText);
  EXPECT_EQ(set.text, u"Hello");
  EXPECT_EQ(set.font, u"黑体");
  EXPECT_EQ(set.size, 48);
  EXPECT_EQ(set.bold, VARIANT_TRUE);
  EXPECT_EQ(set.italic, 0);
  EXPECT_EQ(editText->Release(), 0u);
  EXPECT_EQ(vynuiLiveObjects(), before);
}

TEST(WordArtExchangeTest, DefaultsMakeSomePresetsItalic) {
  struct Case {
    LONG preset;
    VARIANT_BOOL italic;
  };
  for (const Case& c : {Case{6, VARIANT_TRUE}, Case{11, VARIANT_TRUE}, Case{5, 0}, Case{0, 0}}) {
    IWordArtEditText* editText = CreateWordArtEditText();
    EXPECT_EQ(InitWordArtEditTextDefaults(editText, c.preset), S_OK);
    Values values = read(editText);
    EXPECT_EQ(values.text, u"请在此键入您自己的内容");
    EXPECT_EQ(values.font, u"宋体");
    EXPECT_EQ(values.size, 36);
    EXPECT_EQ(values.bold, 0);
    EXPECT_EQ(values.italic, c.italic) << c.preset;
    editText->Release();
  }
}

TEST(WordArtExchangeTest, CompositesForwardToTheirParts) {
  IWordArtEditText* editText = CreateWordArtEditText();
  IWordArtTextEffect* effect = CreateWordArtTextEffect();
  FakeAutomation format;
  format.answersTo = {IID_TextEffectFormat};

  IUnknown* edit = CreateWordArtEditData(nullptr, nullptr);
  void* out = nullptr;
  EXPECT_EQ(edit->QueryInterface(IID_TextEffectFormat, &out), E_FAIL);
  EXPECT_EQ(edit->QueryInterface(IID_IWordArtEditText, &out), E_FAIL);
  EXPECT_EQ(edit->QueryInterface(IID_IWordArtTextEffect, &out), E_NOINTERFACE);
  EXPECT_EQ(SetWordArtEditDataFirst(edit, editText), S_OK);
  ASSERT_EQ(edit->QueryInterface(IID_IWordArtEditText, &out), S_OK);
  EXPECT_EQ(out, static_cast<void*>(editText));
  static_cast<IUnknown*>(out)->Release();
  EXPECT_EQ(edit->Release(), 0u);

  IUnknown* effectData = CreateWordArtEffectData(effect, &format);
  EXPECT_EQ(format.refs, 2u);
  ASSERT_EQ(effectData->QueryInterface(IID_TextEffectFormat, &out), S_OK);
  EXPECT_EQ(out, static_cast<void*>(static_cast<IDispatch*>(&format)));
  static_cast<IUnknown*>(out)->Release();
  ASSERT_EQ(effectData->QueryInterface(IID_IWordArtTextEffect, &out), S_OK);
  static_cast<IUnknown*>(out)->Release();
  EXPECT_EQ(SetWordArtEditDataFirst(effectData, editText), E_INVALIDARG);
  EXPECT_EQ(effectData->Release(), 0u);
  EXPECT_EQ(format.refs, 1u);
  EXPECT_EQ(effect->Release(), 0u);
  EXPECT_EQ(editText->Release(), 0u);
}

TEST(WordArtExchangeTest, InsertObjectKeepsTheClassIdWithoutANewOne) {
  IInsertObject* data = CreateInsertObjectData();
  InsertObjectRecord record{};
  ASSERT_EQ(GetInsertObjectRecord(data, &record), S_OK);
  EXPECT_EQ(record.fileName, nullptr);
  EXPECT_EQ(record.fromFile, 0);
  const CLSID first = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(data->SetValues(7, 1, 1, -1, u"/tmp/a.nyx", u"Nyx.Sheet", &first, u"icon.png", u"Sheet", 3), S_OK);
  EXPECT_EQ(data->SetValues(7, 1, 0, 0, u"/tmp/b.nyx", u"Nyx.Sheet", nullptr, nullptr, nullptr, 0), S_OK);
  ASSERT_EQ(GetInsertObjectRecord(data, &record), S_OK);
  EXPECT_EQ(record.classId, first);
  EXPECT_EQ(std::u16string(record.fileName), u"/tmp/b.nyx");
  EXPECT_EQ(record.link, 0);
  EXPECT_EQ(record.iconLabel, nullptr);
  EXPECT_EQ(record.reserved, 7);
  EXPECT_EQ(data->Release(), 0u);
}

TEST(WordArtExchangeTest, StripTextForWordArt) {
  struct Case {
    std::u16string input, expected;
    int answer;
  };
  const Case cases[] = {
      {u"\r", u"", 0},
      {u"Word\tArt\r", u"WordArt", 1},
      {u"\x13 PAGE \x14" u"7\x15x", u"7x", 1},
      {u"\x13 DATE \x15", u"", 0},
      {u"a\x07" u"b\n", u"a\x07" u"b\n", 1},
      {u"\x13", u"", 0},
  };
  for (const Case& c : cases) {
    std::u16string buffer = c.input;
    EXPECT_EQ(StripTextForWordArt(buffer.data()), c.answer);
    EXPECT_EQ(std::u16string(buffer.c_str()), c.expected);
  }
  EXPECT_EQ(StripTextForWordArt(nullptr), 0);
}

TEST(WordArtExchangeTest, AddWordArtShapePassesTheValues) {
  FakeAutomation inlineShapes, shape;
  inlineShapes.results[u"AddTextEffect"] = &shape;
  IWordArtEditText* editText = CreateWordArtEditText();
  editText->SetValues(u"Hi", u"宋体", 40, 1, 1);
  IDispatch* added = nullptr;
  EXPECT_EQ(AddWordArtShape(nullptr, 3, editText, &added), E_INVALIDARG);
  EXPECT_EQ(AddWordArtShape(&inlineShapes, 3, nullptr, &added), E_INVALIDARG);
  inlineShapes.methods = {u"AddTextEffect"};
  EXPECT_EQ(AddWordArtShape(&inlineShapes, 3, editText, &added), S_OK);
  EXPECT_EQ(added, static_cast<IDispatch*>(&shape));
  added->Release();
  const auto calls = inlineShapes.callsOf(u"AddTextEffect");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].numbers, (std::vector<LONG>{3, -1, -1}));
  EXPECT_EQ(calls[0].texts, (std::vector<std::u16string>{u"Hi", u"宋体"}));
  EXPECT_EQ(calls[0].reals, (std::vector<float>{40.0f}));
  EXPECT_EQ(editText->Release(), 0u);
}

}  // namespace
