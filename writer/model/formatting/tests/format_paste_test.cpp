#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/wide_printf.h"
#include "platform/base/com_ptr.h"
#include "text/store.h"
#include "writer/model/formatting/format_paste.h"
#include "writer/model/formatting/tests/formatting_fixture.h"

namespace vyn {
namespace {

using testing::ParagraphSource;

// Keeps every trace line, formatted.
class RecordingStrategy final : public IQDiagStrategy {
 public:
  RecordingStrategy() { SetPasteTraceStrategy(this); }
  ~RecordingStrategy() { SetPasteTraceStrategy(nullptr); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  LONG STDMETHODCALLTYPE Trace(LONG level, const WCHAR* format, va_list args) override {
    WCHAR buffer[256] = {};
    _Xu2_vsprintf(buffer, 255, format, args);
    std::string line;
    for (const WCHAR* c = buffer; *c != 0; ++c) line.push_back(static_cast<char>(*c));
    lines.push_back(line);
    levels.push_back(level);
    return 0;
  }
  LONG STDMETHODCALLTYPE Reserved4(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved5(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved6(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved7(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override {
    return 0;
  }
  LONG STDMETHODCALLTYPE Reserved8(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved9(LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved10() override { return 0; }
  LONG STDMETHODCALLTYPE Reserved11(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved12(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }

  std::vector<std::string> lines;
  std::vector<LONG> levels;
};

void expectTimingLine(const std::string& line, const char* name) {
  std::smatch match;
  std::regex pattern(std::string("---> End ") + name + R"(, Ellapse (\d+)\(0x([0-9a-f]{4,})\) ticks\.\n)");
  ASSERT_TRUE(std::regex_match(line, match, pattern)) << line;
  EXPECT_EQ(std::stoul(match[1].str()), std::stoul(match[2].str(), nullptr, 16));
}

// An object holding a bag after its method table, as a style does: what
// attribute 0 of a text's bag points at.
class StyleHolder final : public IUnknown {
 public:
  explicit StyleHolder(const AttrDefTable* table) { AttrBagCreate(table, &bag); }
  ~StyleHolder() { bag->Release(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  void set(DWORD id, AttrValue value) {
    AttrBagMakeUnique(&bag);
    AttrBagSet(bag, id, value);
  }
  QAttrBag* bag = nullptr;  // the word after the method table
  ULONG refs = 1;
};

class QuietListener final : public IQTextEditListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }
};

// The character source of a range over the text store: the merged bag of
// the runs of its span, and the store's property modes for applying.
class StoreRunSource final : public testing::Counted<IQAttrSource> {
 public:
  StoreRunSource() {
    _qmx_CreateDataLayer(layer.put());
    _TxCreateTextStream(layer.get(), &listener, stream.put());
    BagRef chp, pap;
    AttrBagCreate(GetCharAttrDefs(), chp.put());
    AttrBagCreate(GetParaAttrDefs(), pap.put());
    stream->InsertParagraphEnd(0, 13, chp.get(), pap.get(), FALSE);
  }
  // Appends text in front of the paragraph mark with the given direct
  // formatting; the span grows to cover it.
  void type(const std::u16string& text, std::initializer_list<std::pair<DWORD, AttrValue>> chp,
            IUnknown* style = nullptr) {
    BagRef bag;
    AttrBagCreate(GetCharAttrDefs(), bag.put());
    if (style != nullptr) AttrBagSet(bag.get(), kAttrBaseId, reinterpret_cast<AttrValue>(style));
    for (const auto& [id, value] : chp) AttrBagSet(bag.get(), id, value);
    ASSERT_EQ(stream->ReplaceText(span.ccp, 0, text.data(), static_cast<LONG>(text.size()), bag.get()), S_OK);
    span.ccp += static_cast<LONG>(text.size());
  }
  // The effective value at a position (own, style, default).
  AttrValue at(GCP position, DWORD id) {
    platform::ComPtr<IQTextReader> reader;
    TxSpan one{position, 1};
    EXPECT_EQ(stream->CreateReader(&one, reader.put()), S_OK);
    BagRef bag;
    EXPECT_EQ(reader->GetProps(bag.put(), TX_READ_RUN, FALSE), S_OK);
    return inheritedAttr(bag.get(), id);
  }
  bool direct(GCP position, DWORD id) {
    platform::ComPtr<IQTextReader> reader;
    TxSpan one{position, 1};
    stream->CreateReader(&one, reader.put());
    BagRef bag;
    reader->GetProps(bag.put(), TX_READ_RUN, FALSE);
    return AttrBagLookup(bag.get(), id) != nullptr;
  }

  HRESULT STDMETHODCALLTYPE GetAttrs(QAttrBag** bag, LONG* pair, LONG, LONG) override {
    platform::ComPtr<IQTextReader> reader;
    HRESULT hr = stream->CreateReader(&span, reader.put());
    if (FAILED(hr)) return hr;
    QAttrBag* merged = nullptr;
    hr = reader->GetProps(&merged, TX_READ_RUN, FALSE);
    while (SUCCEEDED(hr) && reader->Next(TX_READ_RUN) == S_OK) {
      TxSpan run;
      reader->GetCurrentSpan(&run, TX_READ_RUN, TRUE);
      if (run.ccp == 0) break;
      BagRef next;
      hr = reader->GetProps(next.put(), TX_READ_RUN, FALSE);
      if (SUCCEEDED(hr)) hr = mergeAttrBag(&merged, next.get());
    }
    if (FAILED(hr)) {
      if (merged != nullptr) merged->Release();
      return hr;
    }
    if (*bag != nullptr) (*bag)->Release();
    *bag = merged;
    if (pair != nullptr) pair[0] = 0, pair[1] = VYN_UNDEFINED;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ApplyAttrs(QAttrBag* bag, LONG mode) override {
    ++applies;
    return stream->ApplyCharProps(&span, 1, bag, static_cast<DWORD>(mode));
  }
  HRESULT STDMETHODCALLTYPE CopyAttrs(const LONG*, const DWORD*, IQAttrSource*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TransformAttrs(DWORD, LONG, IUnknown*, LONG) override { return E_NOTIMPL; }

  QuietListener listener;
  platform::ComPtr<IQDataLayer> layer;
  platform::ComPtr<IQTextStream> stream;
  TxSpan span{0, 0};
  int applies = 0;
};

BagRef charBag(std::initializer_list<std::pair<DWORD, AttrValue>> values) {
  BagRef bag;
  AttrBagCreate(GetCharAttrDefs(), bag.put());
  for (const auto& [id, value] : values) AttrBagSet(bag.get(), id, value);
  return bag;
}

TEST(FormatPaste, NullCharacterBagDoesNothing) {
  RecordingStrategy trace;
  StoreRunSource text;
  text.type(u"Hello", {{chr::kBold, 1}});
  EXPECT_EQ(PasteCharFormat(&text, nullptr), S_FALSE);
  EXPECT_EQ(text.applies, 0);
  EXPECT_TRUE(trace.lines.empty());
  BagRef bag = charBag({});
  EXPECT_EQ(PasteCharFormat(nullptr, bag.get()), E_INVALIDARG);
  EXPECT_TRUE(trace.lines.empty());
}

TEST(FormatPaste, TextBoldByItsStyleEndsNotBold) {
  RecordingStrategy trace;
  StyleHolder strong(GetCharAttrDefs());
  strong.set(chr::kBold, 1);
  StoreRunSource text;
  text.type(u"Hello", {}, &strong);
  ASSERT_EQ(text.at(2, chr::kBold), 1u);
  BagRef copied = charBag({{chr::kItalic, 1}, {chr::kSize, 280}});
  EXPECT_EQ(PasteCharFormat(&text, copied.get()), S_OK);
  for (GCP position : {0, 4}) {
    EXPECT_EQ(text.at(position, chr::kBold), 0u);
    EXPECT_EQ(text.at(position, chr::kItalic), 1u);
    EXPECT_EQ(text.at(position, chr::kSize), 280u);
  }
  ASSERT_EQ(trace.lines.size(), 1u);
  EXPECT_EQ(trace.levels[0], 0);
  expectTimingLine(trace.lines[0], "paste_chpx");
}

TEST(FormatPaste, DifferingRunsTakeTheCopiedFormatting) {
  RecordingStrategy trace;
  StoreRunSource text;
  text.type(u"Hello", {{chr::kBold, 1}, {chr::kSize, 240}});
  text.type(u" world", {{chr::kColor, 0xFFFF0000}, {chr::kSize, 300}});
  BagRef copied = charBag({{chr::kSize, 320}, {chr::kUnderline, 1}});
  EXPECT_EQ(PasteCharFormat(&text, copied.get()), S_OK);
  struct Case {
    DWORD id;
    AttrValue expected;
  } cases[] = {{chr::kBold, 0}, {chr::kColor, 8}, {chr::kSize, 320}, {chr::kUnderline, 1}, {chr::kItalic, 0}};
  for (GCP position : {1, 7}) {
    for (const Case& c : cases) EXPECT_EQ(text.at(position, c.id), c.expected) << position << " " << (c.id & 0xFF);
  }
  EXPECT_FALSE(text.direct(1, chr::kBold));  // removed, not pinned: no style gives it
  ASSERT_EQ(trace.lines.size(), 1u);
}

TEST(FormatPaste, IdenticalFormattingChangesNothing) {
  RecordingStrategy trace;
  StoreRunSource text;
  text.type(u"Same", {{chr::kSize, 240}, {chr::kColor, 0xFF00FF00}});
  BagRef copied = charBag({{chr::kSize, 240}, {chr::kColor, 0xFF00FF00}});
  EXPECT_EQ(PasteCharFormat(&text, copied.get()), S_OK);
  EXPECT_EQ(text.at(0, chr::kSize), 240u);
  EXPECT_EQ(text.at(3, chr::kColor), 0xFF00FF00u);
  for (DWORD id : {chr::kBold, chr::kItalic, chr::kUnderline, chr::kScaling}) EXPECT_FALSE(text.direct(2, id));
  EXPECT_EQ(trace.lines.size(), 1u);
}

TEST(FormatPaste, ParagraphsTakeTheCopiedFormatting) {
  RecordingStrategy trace;
  StyleHolder heading(GetParaAttrDefs());
  heading.set(para::kAlignment, 2);
  heading.set(para::kSpaceBefore, 0x80000000 | 240);
  ParagraphSource paragraphs(2);
  for (size_t p = 0; p < 2; ++p) paragraphs.set(p, kAttrBaseId, reinterpret_cast<AttrValue>(&heading));
  paragraphs.set(0, para::kRightIndent, 0x80000000 | 360);
  BagRef copied;
  AttrBagCreate(GetParaAttrDefs(), copied.put());
  AttrBagSet(copied.get(), para::kSpaceAfter, 0x80000000 | 120);
  AttrBagSet(copied.get(), para::kSpaceBefore, 0x80000000 | 240);
  EXPECT_EQ(PasteParaFormat(&paragraphs, copied.get()), S_OK);
  struct Case {
    DWORD id;
    AttrValue expected;
  } cases[] = {
      {para::kAlignment, 1},                  // the style's centring pinned to the default
      {para::kSpaceBefore, 0x80000000 | 240},  // the copy's own value
      {para::kSpaceAfter, 0x80000000 | 120},
      {para::kRightIndent, 0x80000000},        // differed from the copy: removed
  };
  for (size_t p = 0; p < 2; ++p) {
    for (const Case& c : cases) EXPECT_EQ(paragraphs.read(p, c.id), c.expected) << p << " " << (c.id & 0xFF);
  }
  ASSERT_EQ(trace.lines.size(), 1u);
  expectTimingLine(trace.lines[0], "paste_papx");
  EXPECT_EQ(PasteParaFormat(&paragraphs, nullptr), E_INVALIDARG);
  EXPECT_EQ(trace.lines.size(), 1u);
}

TEST(FormatPaste, EachPasteWritesOneLine) {
  RecordingStrategy trace;
  StoreRunSource text;
  text.type(u"Text", {{chr::kBold, 1}});
  ParagraphSource paragraphs(1);
  BagRef chars = charBag({{chr::kItalic, 1}});
  BagRef paras;
  AttrBagCreate(GetParaAttrDefs(), paras.put());
  for (int i = 0; i < 3; ++i) {
    PasteCharFormat(&text, chars.get());
    PasteParaFormat(&paragraphs, paras.get());
  }
  ASSERT_EQ(trace.lines.size(), 6u);
  for (size_t i = 0; i < trace.lines.size(); ++i)
    expectTimingLine(trace.lines[i], i % 2 == 0 ? "paste_chpx" : "paste_papx");
}

}  // namespace
}  // namespace vyn
