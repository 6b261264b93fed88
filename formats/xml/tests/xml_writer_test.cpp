#include "formats/xml/xml_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "formats/xml/element_handlers.h"
#include "formats/xml/tests/test_vocabulary.h"
#include "formats/xml/value_writers.h"
#include "platform/base/codepage.h"
#include "platform/com/bstr.h"
#include "writer/transfer/frame/attr_list.h"

namespace {

using namespace xmltest;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::string rootStart() { return "<office:document" + std::string(XmlNamespaceDeclarations()) + ">"; }

// A list that releases itself.
struct List {
  List() : list(QPlainAttrList::create()) {}
  ~List() { list->Release(); }
  List& add(DWORD id, LONG value) {
    list->addLong(id, value);
    return *this;
  }
  List& add(DWORD id, const WCHAR* text) {
    list->addString(id, text);
    return *this;
  }
  List& add(DWORD id, List& nested) {
    list->addList(id, nested.list);
    return *this;
  }
  QPlainAttrList* list;
};

struct Text {
  explicit Text(const WCHAR* text) {
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text);
  }
  ~Text() { VariantClear(&value); }
  VARIANT value;
};

struct WriterTest : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(QXmlOutWriter::create(TestRoot(), &writer), S_OK);
    stream = RecordingStream::create();
    IQOutputStream* output = nullptr;
    ASSERT_EQ(writer->QueryInterface(IID_IQOutputStream, reinterpret_cast<void**>(&output)), S_OK);
    EXPECT_EQ(output->SetStream(stream), S_OK);
    output->Release();
    ASSERT_EQ(writer->BeginDocument(0), S_OK);
    ASSERT_EQ(writer->BeginElement(QELEMENT_DOCUMENT), S_OK);
  }
  void TearDown() override {
    if (writer != nullptr) writer->Release();
    stream->Release();
    EXPECT_EQ(XmlOutLiveObjects(), 0);
  }

  // Ends the root and the document; the document's body between the root's
  // tags.
  std::string finish() {
    EXPECT_EQ(writer->EndElement(QELEMENT_DOCUMENT), S_OK);
    EXPECT_EQ(writer->EndDocument(0), S_OK);
    std::string messages;
    EXPECT_TRUE(ParsesCleanly(stream->bytes, &messages)) << messages << stream->bytes;
    if (stream->bytes == kDeclaration + "<office:document" + std::string(XmlNamespaceDeclarations()) + "/>") return "";
    const std::string head = kDeclaration + rootStart();
    EXPECT_EQ(stream->bytes.substr(0, head.size()), head);
    const std::string tail = "</office:document>";
    if (stream->bytes.size() < head.size() + tail.size()) return stream->bytes;
    return stream->bytes.substr(head.size(), stream->bytes.size() - head.size() - tail.size());
  }

  void element(DWORD id, List* attributes = nullptr) {
    ASSERT_EQ(writer->BeginElement(id), S_OK);
    if (attributes != nullptr) writer->SetAttributes(attributes->list);
  }

  IQAcceptor* writer = nullptr;
  RecordingStream* stream = nullptr;
};

TEST_F(WriterTest, AnEmptyDocumentIsTheDeclarationAndAnEmptyRoot) {
  List ignored;
  ignored.add(kName, u"not written");
  writer->SetAttributes(ignored.list);
  EXPECT_TRUE(stream->bytes.empty());
  EXPECT_EQ(writer->EndElement(QELEMENT_DOCUMENT), S_OK);
  EXPECT_TRUE(stream->bytes.empty());  // nothing before the document ends
  EXPECT_EQ(writer->EndDocument(0), S_OK);
  EXPECT_EQ(stream->bytes, kDeclaration + "<office:document" + std::string(XmlNamespaceDeclarations()) + "/>");
  EXPECT_TRUE(ParsesCleanly(stream->bytes));
  EXPECT_NE(stream->bytes.find(" xmlns:pres=\"http://schemas.velmarin.com/schema/2004/pres\""), std::string::npos);
  EXPECT_NE(stream->bytes.find(" xmlns:ss=\"http://schemas.velmarin.com/schema/2004/table\""), std::string::npos);
}

TEST_F(WriterTest, AttributesPropertiesAndWrappers) {
  List border;
  border.add(kBorderColour, 0x00FF0000).add(kBorderWidth, 15).add(kBorderShadow, 1);
  List para;
  para.add(kNote, u"a<b").add(kName, u"a<b & \"c\"\n'\r").add(kStyle, 3).add(kIndent, 720).add(kBorder, border);
  element(kPara, &para);
  EXPECT_EQ(writer->EndElement(kPara), S_OK);
  EXPECT_EQ(finish(),
            "<text:p text:style=\"P3\" text:name=\"a&lt;b &amp; &quot;c&quot;&#10;'\r\">"
            "<text:p-prop><text:indent text:value=\"720\"/><text:note>a&lt;b</text:note>"
            "<text:border text:width=\"15\" text:colour=\"#00ff0000\"><text:shadow text:on=\"true\"/></text:border>"
            "</text:p-prop></text:p>");
}

TEST_F(WriterTest, EmptyAndContentForms) {
  List style;
  style.add(kStyle, 1);
  element(kWrapped, &style);  // a wrapper and no property present
  writer->EndElement(kWrapped);
  element(kPara);  // no attributes, empty text: start and end tag
  Text empty(u"");
  EXPECT_EQ(writer->AddValue(&empty.value), S_OK);
  writer->EndElement(kPara);
  List emptyBorder;
  List withEmptyGroup;
  withEmptyGroup.add(kBorder, emptyBorder);
  element(kPara, &withEmptyGroup);
  writer->EndElement(kPara);
  EXPECT_EQ(finish(),
            "<text:wrapped><text:wrapped-prop/></text:wrapped>"
            "<text:p><text:p-prop/></text:p>"
            "<text:p><text:p-prop/></text:p>");
}

TEST_F(WriterTest, AnAttributeNameIsWrittenOncePerStartTag) {
  List para;
  para.add(kName, u"first").add(kName, u"second").add(kDupSecond, u"third").add(kDupFirst, u"fourth");
  element(kPara, &para);
  writer->EndElement(kPara);
  EXPECT_EQ(finish(), "<text:p text:name=\"first\" text:dup=\"fourth\"><text:p-prop/></text:p>");
}

TEST_F(WriterTest, ProtocolErrors) {
  // A child the entry does not list leaves no trace.
  element(kPara);
  EXPECT_EQ(writer->BeginElement(kUnlisted), E_FAIL);
  EXPECT_EQ(writer->EndElement(kUnlisted), E_UNEXPECTED);
  element(kPara);  // paragraphs admit paragraphs at any depth
  element(kPara);
  EXPECT_EQ(writer->EndElement(kPara), S_OK);
  EXPECT_EQ(writer->EndElement(kPara), S_OK);
  EXPECT_EQ(writer->EndElement(kPara), S_OK);
  const std::string body = finish();
  EXPECT_EQ(body.find("99"), std::string::npos);
  EXPECT_EQ(body, "<text:p><text:p-prop/><text:p><text:p-prop/><text:p><text:p-prop/></text:p></text:p></text:p>");

  // Nothing open, or a top element other than the document.
  EXPECT_EQ(writer->EndElement(QELEMENT_DOCUMENT), E_UNEXPECTED);
  EXPECT_EQ(writer->BeginElement(kPara), E_UNEXPECTED);
}

TEST_F(WriterTest, TextInASpanBecomesRunsAndEmptyElements) {
  List bold;
  bold.add(kBold, 0x81);
  element(kSpan, &bold);
  Text tabbed(u"A\tB");
  EXPECT_EQ(writer->AddValue(&tabbed.value), S_OK);
  Text spaces(u"\xA0\xA0\xA0");
  writer->AddValue(&spaces.value);
  Text breaks(u"\rx\x0B\x0C\x0E\x0F<");
  writer->AddValue(&breaks.value);
  EXPECT_EQ(writer->EndElement(kSpan), S_OK);
  EXPECT_EQ(finish(),
            "<text:span><text:span-prop><text:bold text:value=\"true\"/></text:span-prop>"
            "<text:text>A</text:text><text:tab/><text:text>B</text:text>"
            "<text:space text:count=\"3\"/>"
            "<text:para-break/><text:text>x</text:text><text:line-break/><text:page-break/><text:column-break/>"
            "<text:sect-break/><text:text>&lt;</text:text></text:span>");
}

TEST_F(WriterTest, CustomPropertiesCarryTheirValueType) {
  List meta;
  meta.add(3, u"Pages").add(5, 12);
  element(kCustomMeta, &meta);
  writer->EndElement(kCustomMeta);
  List text;
  text.add(5, u"x").add(3, u"Kind");
  element(kCustomMeta, &text);
  writer->EndElement(kCustomMeta);
  EXPECT_EQ(finish(),
            "<office:custom-meta office:name=\"Pages\"><office:type>int</office:type>"
            "<office:value>12</office:value></office:custom-meta>"
            "<office:custom-meta office:name=\"Kind\"><office:type>string</office:type>"
            "<office:value>x</office:value></office:custom-meta>");
}

TEST_F(WriterTest, LineSpacingAndValuesThatFail) {
  List multiple;
  multiple.add(0x03FF003D, 150).add(kAttributeLineSpacingRule, 2);
  element(kLineSpacing, &multiple);
  writer->EndElement(kLineSpacing);
  List noRule;
  noRule.add(0x03FF003D, 150);
  element(kLineSpacing, &noRule);
  writer->EndElement(kLineSpacing);
  EXPECT_EQ(finish(),
            "<text:line-spacing text:type=\"2\" text:value=\"1.50000\"/>"
            "<text:line-spacing/>");
}

TEST_F(WriterTest, TargetsAreSetOnce) {
  IQOutputStream* output = nullptr;
  writer->QueryInterface(IID_IQOutputStream, reinterpret_cast<void**>(&output));
  RecordingStream* other = RecordingStream::create();
  EXPECT_EQ(output->SetStream(other), E_ACCESSDENIED);
  EXPECT_EQ(output->SetStream(nullptr), E_INVALIDARG);
  output->Release();
  IQFilter* filter = nullptr;
  writer->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter));
  QFilterMedium storage{8, nullptr};
  EXPECT_EQ(filter->Open(&storage), E_FAIL);
  QFilterMedium file{QMEDIUM_FILE_NAME, const_cast<WCHAR*>(u"/tmp/never.xml")};
  EXPECT_EQ(filter->Open(&file), E_ACCESSDENIED);
  filter->Release();
  finish();
  EXPECT_TRUE(other->bytes.empty());
  other->Release();
}

TEST_F(WriterTest, AFailedWriteFailsTheDocument) {
  stream->failAt = 2;
  List para;
  para.add(kNote, std::u16string(3000, u'x').c_str());
  for (int i = 0; i < 4; ++i) {
    element(kPara, &para);
    writer->EndElement(kPara);
  }
  EXPECT_EQ(writer->EndElement(QELEMENT_DOCUMENT), S_OK);
  EXPECT_EQ(writer->EndDocument(0), STG_E_MEDIUMFULL);
  EXPECT_EQ(stream->writes.size(), 2u);
}

TEST_F(WriterTest, EveryInterfaceAnswersTheOthers) {
  const IID* ids[] = {&IID_IUnknown, &IID_IQAcceptor, &IID_IQOutputFile, &IID_IQOutputStream, &IID_IQFilter};
  for (const IID* from : ids) {
    IUnknown* first = nullptr;
    ASSERT_EQ(writer->QueryInterface(*from, reinterpret_cast<void**>(&first)), S_OK);
    for (const IID* to : ids) {
      IUnknown* second = nullptr;
      EXPECT_EQ(first->QueryInterface(*to, reinterpret_cast<void**>(&second)), S_OK);
      second->Release();
    }
    IUnknown* none = nullptr;
    EXPECT_EQ(first->QueryInterface(IID_IQAttrList, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
    first->Release();
  }
  finish();
}

TEST(WriterFile, WritesAFileThatXmllintAccepts) {
  const std::string path = std::string(std::getenv("OFFICE_TEST_TMP") ? std::getenv("OFFICE_TEST_TMP") : "/tmp") +
                           "/xmlout_file_test.xml";
  std::system(("mkdir -p \"$(dirname '" + path + "')\"").c_str());
  IQAcceptor* writer = nullptr;
  ASSERT_EQ(QXmlOutWriter::create(TestRoot(), &writer), S_OK);
  IQFilter* filter = nullptr;
  writer->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter));
  std::u16string widePath = platform::fromUtf8(path);
  QFilterMedium medium{QMEDIUM_FILE_NAME, widePath.data()};
  ASSERT_EQ(filter->Open(&medium), S_OK);
  filter->Release();
  writer->BeginDocument(0);
  writer->BeginElement(QELEMENT_DOCUMENT);
  writer->BeginElement(kSpan);
  Text text(u"中文 & more\xA0\xA0");
  writer->AddValue(&text.value);
  writer->EndElement(kSpan);
  writer->EndElement(QELEMENT_DOCUMENT);
  EXPECT_EQ(writer->EndDocument(0), S_OK);
  writer->Release();
  std::ifstream in(path, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(content.find("<text:text>中文 &amp; more</text:text><text:space text:count=\"2\"/>"), std::string::npos);
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0)
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
}

}  // namespace
