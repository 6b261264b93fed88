#include "writer/transfer/export/text_reader.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/global_memory.h"
#include "writer/transfer/export/text_writer.h"

namespace {

// Records paragraphs: each entry is the text of one span.
class RecordingAcceptor final : public IQAcceptor {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD id) override {
    log += "B" + std::to_string(id) + " ";
    return id == refuse ? E_ABORT : S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) override {
    ++attributeCalls;
    log += "A ";
    return list != nullptr && list->GetCount() == 0 ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override {
    texts.emplace_back(value->bstrVal);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndElement(DWORD id) override {
    log += "E" + std::to_string(id) + " ";
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override {
    log += "D ";
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG failed) override {
    log += "Z" + std::to_string(failed);
    return S_OK;
  }
  std::vector<std::u16string> texts;
  std::string log;
  int attributeCalls = 0;
  DWORD refuse = 0;
};

HGLOBAL blockOf(const void* bytes, size_t count) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, count);
  if (count > 0) {
    std::memcpy(GlobalLock(block), bytes, count);
    GlobalUnlock(block);
  }
  return block;
}

IQSource* openOn(DWORD flag, const void* bytes, size_t count) {
  IQSource* source = nullptr;
  EXPECT_EQ(_TxCreateTextReader(&source, flag), S_OK);
  IQFilter* filter = nullptr;
  EXPECT_EQ(source->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter)), S_OK);
  HGLOBAL block = blockOf(bytes, count);
  QFilterMedium medium{QMEDIUM_GLOBAL_TEXT, block};
  EXPECT_EQ(filter->Open(&medium), S_OK);
  GlobalFree(block);  // the reader copied it
  filter->Release();
  return source;
}

TEST(TextReader, Utf16Lines) {
  struct Case {
    std::u16string input;
    std::vector<std::u16string> paragraphs;
  } cases[] = {
      {u"a\r\nb", {u"a\r", u"b"}},
      {u"a\nb", {u"ab"}},
      {u"", {u""}},
      {u"x\r\n", {u"x\r", u""}},
      {u"\r\r", {u"\r", u"\r", u""}},
      {std::u16string(u"ab") + u'\0' + u"cd\ref", {u"ab", u"ef"}},
  };
  for (const Case& c : cases) {
    IQSource* source = openOn(1, c.input.data(), c.input.size() * 2);
    RecordingAcceptor acceptor;
    EXPECT_EQ(source->Transfer(&acceptor), S_OK);
    EXPECT_EQ(acceptor.texts, c.paragraphs);
    EXPECT_EQ(acceptor.attributeCalls, 1);
    source->Release();
  }
}

TEST(TextReader, ElementOrderOfOneLine) {
  const std::u16string input = u"q";
  IQSource* source = openOn(1, input.data(), 2);
  RecordingAcceptor acceptor;
  ASSERT_EQ(source->Transfer(&acceptor), S_OK);
  EXPECT_EQ(acceptor.log, "D B16777216 B16842763 B33554441 A B33554446 E33554446 E33554441 E16842763 E16777216 Z0");
  source->Release();
}

TEST(TextReader, AnsiInputIsConverted) {
  const BYTE input[] = {0xD6, 0xD0, 0xCE, 0xC4, 0x00, 0x41};
  IQSource* source = openOn(0, input, sizeof input);
  RecordingAcceptor acceptor;
  ASSERT_EQ(source->Transfer(&acceptor), S_OK);
  EXPECT_EQ(acceptor.texts, std::vector<std::u16string>{u"\u4E2D\u6587"});
  source->Release();
}

TEST(TextReader, MediaTransfersAndFailures) {
  IQSource* source = nullptr;
  ASSERT_EQ(_TxCreateTextReader(&source, 1), S_OK);
  IQFilter* filter = nullptr;
  ASSERT_EQ(source->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter)), S_OK);
  for (DWORD kind : {QMEDIUM_FILE_NAME, QMEDIUM_STORAGE}) {
    QFilterMedium medium{kind, nullptr};
    EXPECT_EQ(filter->Open(&medium), static_cast<HRESULT>(0x80004005)) << kind;
  }
  RecordingAcceptor acceptor;
  EXPECT_EQ(source->Transfer(&acceptor), E_ACCESSDENIED);
  EXPECT_TRUE(acceptor.log.empty());

  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  const std::u16string text = u"s1\r\ns2";
  stream->Write(text.data(), static_cast<ULONG>(text.size() * 2), nullptr);
  QFilterMedium medium{QMEDIUM_STREAM, stream};
  ASSERT_EQ(filter->Open(&medium), S_OK);
  stream->Release();
  for (int run = 0; run < 2; ++run) {  // every transfer starts at the beginning
    RecordingAcceptor again;
    EXPECT_EQ(source->Transfer(&again), S_OK);
    EXPECT_EQ(again.texts, (std::vector<std::u16string>{u"s1\r", u"s2"}));
  }
  RecordingAcceptor refusing;
  refusing.refuse = 0x0200000E;
  EXPECT_EQ(source->Transfer(&refusing), E_ABORT);
  EXPECT_EQ(refusing.log.find('Z'), std::string::npos);
  EXPECT_EQ(source->Close(), S_OK);
  EXPECT_EQ(source->Transfer(&acceptor), E_ACCESSDENIED);
  filter->Release();
  source->Release();
}

TEST(TextReader, LongInputCrossesReadBlocks) {
  std::u16string input;
  for (int i = 0; i < 3000; ++i) input += u"line\r\n";
  IQSource* source = openOn(1, input.data(), input.size() * 2);
  RecordingAcceptor acceptor;
  ASSERT_EQ(source->Transfer(&acceptor), S_OK);
  ASSERT_EQ(acceptor.texts.size(), 3001u);
  EXPECT_EQ(acceptor.texts[2999], u"line\r");
  EXPECT_EQ(acceptor.texts[3000], u"");
  source->Release();
}

TEST(TextReader, ReaderIntoWriterKeepsTheText) {
  const std::u16string input = u"\u7B2C\u4E00\u884C\r\n\u7B2C\u4E8C\u884C\r\n";
  IQSource* source = openOn(1, input.data(), input.size() * 2);
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  IQAcceptor* writer = nullptr;
  ASSERT_EQ(_TxCreateTextWriter(&writer, 1), S_OK);
  IQFilter* filter = nullptr;
  ASSERT_EQ(writer->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter)), S_OK);
  QFilterMedium medium{QMEDIUM_STREAM, stream};
  ASSERT_EQ(filter->Open(&medium), S_OK);
  filter->Release();
  EXPECT_EQ(source->Transfer(writer), S_OK);
  writer->Release();
  source->Release();
  ULARGE_INTEGER size{};
  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_CUR, &size);
  std::u16string out(static_cast<size_t>(size.QuadPart / 2), u'?');
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  stream->Read(out.data(), static_cast<ULONG>(size.QuadPart), nullptr);
  stream->Release();
  EXPECT_EQ(out, input + u'\0');
}

}  // namespace
