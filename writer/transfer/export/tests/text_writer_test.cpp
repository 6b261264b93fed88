#include "writer/transfer/export/text_writer.h"

#include <gtest/gtest.h>

#include "writer/transfer/export/live_objects.h"

namespace {

constexpr DWORD kBody = 0x0101000B, kParagraph = 0x02000009, kSpan = 0x0200000E;
constexpr DWORD kTable = 0x00000012, kRow = 0x00000020, kCell = 0x00000036, kStyles = 0x01010009;

// One step of a document pushed into the writer.
struct Step {
  enum Kind { Begin, Text, End } kind;
  DWORD id;
  const char16_t* text;
};

std::vector<Step> paragraph(std::initializer_list<const char16_t*> spans) {
  std::vector<Step> steps{{Step::Begin, kParagraph, nullptr}};
  for (const char16_t* text : spans) {
    steps.push_back({Step::Begin, kSpan, nullptr});
    steps.push_back({Step::Text, 0, text});
    steps.push_back({Step::End, kSpan, nullptr});
  }
  steps.push_back({Step::End, kParagraph, nullptr});
  return steps;
}

// Pushes the steps (inside document and body) and answers the stream's bytes.
std::vector<BYTE> run(DWORD flag, const std::vector<Step>& body, HRESULT* endResult = nullptr,
                      const std::vector<Step>& beforeBody = {}) {
  IStream* stream = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  IQAcceptor* acceptor = nullptr;
  EXPECT_EQ(_TxCreateTextWriter(&acceptor, flag), S_OK);
  IQFilter* filter = nullptr;
  EXPECT_EQ(acceptor->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter)), S_OK);
  QFilterMedium medium{QMEDIUM_STREAM, stream};
  EXPECT_EQ(filter->Open(&medium), S_OK);
  filter->Release();
  EXPECT_EQ(acceptor->BeginDocument(0), S_OK);
  EXPECT_EQ(acceptor->BeginElement(QELEMENT_DOCUMENT), S_OK);
  // A refused element is skipped whole, as a source does.
  auto push = [&](const std::vector<Step>& steps) {
    int skipping = 0;
    for (const Step& step : steps) {
      if (skipping > 0) {
        skipping += step.kind == Step::Begin ? 1 : step.kind == Step::End ? -1 : 0;
        continue;
      }
      if (step.kind == Step::Begin) {
        if (FAILED(acceptor->BeginElement(step.id))) skipping = 1;
      } else if (step.kind == Step::End) {
        acceptor->EndElement(step.id);
      } else {
        platform::Variant value;
        value.get()->vt = VT_BSTR;
        value.get()->bstrVal = SysAllocString(step.text);
        acceptor->AddValue(value.get());
      }
    }
  };
  push(beforeBody);
  EXPECT_EQ(acceptor->BeginElement(kBody), S_OK);
  push(body);
  acceptor->EndElement(kBody);
  acceptor->EndElement(QELEMENT_DOCUMENT);
  HRESULT hr = acceptor->EndDocument(0);
  if (endResult != nullptr) *endResult = hr;
  acceptor->Release();
  ULARGE_INTEGER size{};
  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_CUR, &size);
  std::vector<BYTE> bytes(static_cast<size_t>(size.QuadPart));
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  stream->Release();
  return bytes;
}

std::vector<BYTE> utf16(const std::u16string& text) {
  std::vector<BYTE> bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<BYTE>(unit));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
  }
  return bytes;
}

std::vector<Step> join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> steps;
  for (const auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

TEST(TextWriter, Utf16Lines) {
  struct Case {
    const char* name;
    std::vector<Step> body;
    std::u16string expected;
  } cases[] = {
      {"two paragraphs", join({paragraph({u"x\r"}), paragraph({u"y\r"})}), std::u16string(u"x\r\ny\r\n") + u'\0'},
      {"page break alone", paragraph({u"\x0C"}), std::u16string(u"\r\n") + u'\0'},
      {"lone tab kept", paragraph({u"a", u"\t", u"b\r"}), std::u16string(u"a\tb\r\n") + u'\0'},
      {"lone space kept", paragraph({u"a", u" ", u"b"}), std::u16string(u"a b") + u'\0'},
      {"placeholders dropped", paragraph({u"\x01", u"\x13", u"\x28", u"z"}), std::u16string(u"z") + u'\0'},
      {"chinese", join({paragraph({u"\u7B2C\u4E00\u884C\r"}), paragraph({u"\u7B2C\u4E8C\u884C\r"})}),
       std::u16string(u"\u7B2C\u4E00\u884C\r\n\u7B2C\u4E8C\u884C\r\n") + u'\0'},
      {"two table cells",
       join({{{Step::Begin, kTable, nullptr}, {Step::Begin, kRow, nullptr}, {Step::Begin, kCell, nullptr}},
             paragraph({u"c1\r"}),
             {{Step::End, kCell, nullptr}, {Step::Begin, kCell, nullptr}},
             paragraph({u"c2\r"}),
             {{Step::End, kCell, nullptr}, {Step::End, kRow, nullptr}, {Step::End, kTable, nullptr}}}),
       std::u16string(u"c1\r\nc2\r\n") + u'\0'},
  };
  for (const Case& c : cases) {
    HRESULT hr = E_FAIL;
    EXPECT_EQ(run(1, c.body, &hr), utf16(c.expected)) << c.name;
    EXPECT_EQ(hr, S_OK) << c.name;
  }
}

TEST(TextWriter, StylesAndPropertiesLeaveNothing) {
  std::vector<Step> styles = {{Step::Begin, kStyles, nullptr}, {Step::Begin, kParagraph, nullptr},
                              {Step::Begin, kSpan, nullptr},   {Step::Text, 0, u"hidden"},
                              {Step::End, kSpan, nullptr},     {Step::End, kParagraph, nullptr},
                              {Step::End, kStyles, nullptr}};
  EXPECT_EQ(run(1, paragraph({u"v\r"}), nullptr, styles), utf16(std::u16string(u"v\r\n") + u'\0'));
}

TEST(TextWriter, AnsiOutput) {
  struct Case {
    std::vector<Step> body;
    std::vector<BYTE> expected;
  } cases[] = {
      {paragraph({u"abc\r"}), {0x61, 0x62, 0x63, 0x0D, 0x0A, 0x00, 0x00}},
      {paragraph({u"\u4E2D\u6587"}), {0xD6, 0xD0, 0xCE, 0xC4, 0x00, 0x00}},
      {{}, {0x00, 0x00}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(0, c.body), c.expected);
}

TEST(TextWriter, OpenAcceptsOnlyStreams) {
  const LONG before = VynioLiveObjects();
  IQAcceptor* acceptor = nullptr;
  ASSERT_EQ(_TxCreateTextWriter(&acceptor, 1), S_OK);
  IQFilter* filter = nullptr;
  ASSERT_EQ(acceptor->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter)), S_OK);
  for (DWORD kind : {QMEDIUM_GLOBAL_TEXT, QMEDIUM_FILE_NAME, QMEDIUM_STORAGE}) {
    QFilterMedium medium{kind, nullptr};
    EXPECT_EQ(filter->Open(&medium), E_FAIL) << kind;
  }
  EXPECT_EQ(filter->Open(nullptr), E_FAIL);
  filter->Release();
  acceptor->Release();
  EXPECT_EQ(VynioLiveObjects(), before);
  EXPECT_EQ(_TxCreateTextWriter(nullptr, 1), E_POINTER);
}

// A stream that refuses every write.
class FullStream final : public IStream {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG* written) override {
    if (written) *written = 0;
    return STG_E_MEDIUMFULL;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }
  LONG refs = 1;
};

TEST(TextWriter, EndDocumentReportsTheFirstStreamFailure) {
  FullStream stream;
  IQAcceptor* acceptor = nullptr;
  ASSERT_EQ(_TxCreateTextWriter(&acceptor, 1), S_OK);
  IQFilter* filter = nullptr;
  ASSERT_EQ(acceptor->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter)), S_OK);
  QFilterMedium medium{QMEDIUM_STREAM, &stream};
  ASSERT_EQ(filter->Open(&medium), S_OK);
  filter->Release();
  ASSERT_EQ(acceptor->BeginDocument(0), S_OK);
  EXPECT_EQ(acceptor->EndDocument(0), STG_E_MEDIUMFULL);
  acceptor->Release();
  EXPECT_EQ(stream.refs, 1);
}

}  // namespace
