// The XML reader: the vocabulary's names back to ids, values back to
// VARIANTs, runs back to text, and the two installed templates read and
// written again by the XML writer.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/xml/value_writers.h"
#include "formats/xml/vocabulary/enumerations.h"
#include "formats/xml/xml_writer.h"
#include "foundation/module_binding.h"
#include "platform/base/codepage.h"
#include "platform/com/bstr.h"
#include "writer/core/documents/xmlin/xml_reader.h"
#include "writer/core/documents/xmlin/xmlin_entry.h"

namespace {

namespace fs = std::filesystem;

// Records the element stream as lines: "<id", "@id=value" per attribute
// (nested lists indented), "=text" per value, ">id" per end.
class RecordingAcceptor final : public IQAcceptor {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    *o = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQAcceptor) return E_NOINTERFACE;
    *o = static_cast<IQAcceptor*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD id) override {
    lines.push_back("<" + hex(id));
    ++calls;
    if (refuse == id) return E_FAIL;
    return calls == stopAt ? E_ABORT : S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) override {
    dump(list, "@");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override {
    if (value->vt == VT_BSTR)
      lines.push_back("=" + platform::toUtf8(std::u16string(reinterpret_cast<const char16_t*>(value->bstrVal),
                                                            SysStringLen(value->bstrVal))));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndElement(DWORD id) override {
    lines.push_back(">" + hex(id));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override {
    ++documents;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG failed) override {
    endedFailed = failed;
    ++documents;
    return S_OK;
  }

  static std::string hex(DWORD id) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", id);
    return text;
  }
  // The value of the first attribute line with the id, or "".
  std::string attribute(DWORD id) const {
    const std::string key = "@" + hex(id) + "=";
    for (const std::string& line : lines) {
      size_t at = line.find(key);
      if (at != std::string::npos) return line.substr(at + key.size());
    }
    return {};
  }

  std::vector<std::string> lines;
  int documents = 0;
  LONG endedFailed = -1;
  int calls = 0;
  int stopAt = -1;
  DWORD refuse = QELEMENT_NONE;

 private:
  void dump(IQAttrList* list, const std::string& prefix) {
    for (ULONG i = 0; i < list->GetCount(); ++i) {
      LONG id = 0;
      VARIANT* value = nullptr;
      list->GetAt(i, &id, &value);
      std::string text;
      if (value->vt == VT_QATTRLIST) {
        lines.push_back(prefix + hex(static_cast<DWORD>(id)) + "={");
        dump(QAttrListOfValue(value), " " + prefix);
        lines.push_back(prefix + "}");
        continue;
      }
      switch (value->vt) {
        case VT_I4:
          text = "i" + std::to_string(value->lVal);
          break;
        case VT_R8:
          text = "r" + std::to_string(value->dblVal);
          break;
        case VT_BOOL:
          text = value->boolVal ? "btrue" : "bfalse";
          break;
        case VT_DATE:
          text = "d" + std::to_string(value->date);
          break;
        case VT_BSTR:
          text = "s" + platform::toUtf8(std::u16string(reinterpret_cast<const char16_t*>(value->bstrVal),
                                                      SysStringLen(value->bstrVal)));
          break;
        default:
          text = "?" + std::to_string(value->vt);
      }
      lines.push_back(prefix + hex(static_cast<DWORD>(id)) + "=" + text);
    }
  }
};

constexpr char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
    "xmlns:office=\"http://schemas.velmarin.com/schema/2004/office\" "
    "xmlns:text=\"http://schemas.velmarin.com/schema/2004/text\">";
constexpr char kTail[] = "</office:document>";

std::string document(const std::string& inside) { return kHead + inside + kTail; }

HRESULT readInto(const std::string& text, IQAcceptor* acceptor) {
  IQSource* source = nullptr;
  EXPECT_EQ(QXmlInReader::create(DocumentEntry(), &source), S_OK);
  static_cast<QXmlInReader*>(source)->setText(text);
  HRESULT hr = source->Transfer(acceptor);
  source->Release();
  return hr;
}

class XmlInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vyn_xmlin_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::u16string wide(const fs::path& path) { return platform::fromUtf8(path.string()); }

  // Reads the file through the exported reader and writes what it gives
  // with the XML writer; the written text.
  std::string rewrite(const fs::path& from, const char* name) {
    IUnknown* object = nullptr;
    EXPECT_EQ(_qmx_CreateXmlIn(0, &object), S_OK);
    if (object == nullptr) return {};
    IQFilter* filter = nullptr;
    IQSource* source = nullptr;
    EXPECT_EQ(object->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter)), S_OK);
    EXPECT_EQ(object->QueryInterface(IID_IQSource, reinterpret_cast<void**>(&source)), S_OK);
    object->Release();
    std::u16string path = wide(from);
    QFilterMedium medium{QMEDIUM_FILE_NAME, path.data()};
    EXPECT_EQ(filter->Open(&medium), S_OK);

    IQAcceptor* writer = nullptr;
    EXPECT_EQ(QXmlOutWriter::create(DocumentEntry(), &writer), S_OK);
    IQFilter* output = nullptr;
    EXPECT_EQ(writer->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&output)), S_OK);
    const fs::path target = dir / name;
    std::u16string targetPath = wide(target);
    QFilterMedium out{QMEDIUM_FILE_NAME, targetPath.data()};
    EXPECT_EQ(output->Open(&out), S_OK);
    EXPECT_EQ(source->Transfer(writer), S_OK);
    EXPECT_EQ(source->Close(), S_OK);
    output->Release();
    writer->Release();
    filter->Release();
    source->Release();
    return slurp(target);
  }

  fs::path dir;
};

// The elements of an XML text as lines: the name, then its attributes
// sorted, then its non-blank text, depth first.
void canonical(const xmlNode* node, int depth, std::vector<std::string>& out) {
  for (; node != nullptr; node = node->next) {
    if (node->type == XML_TEXT_NODE) {
      std::string text = reinterpret_cast<const char*>(node->content);
      if (text.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(std::string(depth, ' ') + "'" + text);
      continue;
    }
    if (node->type != XML_ELEMENT_NODE) continue;
    std::string line = std::string(depth, ' ');
    if (node->ns != nullptr && node->ns->prefix != nullptr) line += std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":";
    line += reinterpret_cast<const char*>(node->name);
    std::vector<std::string> attributes;
    for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
      xmlChar* value = xmlNodeListGetString(node->doc, a->children, 1);
      std::string name = a->ns != nullptr && a->ns->prefix != nullptr
                             ? std::string(reinterpret_cast<const char*>(a->ns->prefix)) + ":"
                             : "";
      attributes.push_back(name + reinterpret_cast<const char*>(a->name) + "=" +
                           reinterpret_cast<const char*>(value));
      xmlFree(value);
    }
    std::sort(attributes.begin(), attributes.end());
    for (const std::string& a : attributes) line += " " + a;
    out.push_back(line);
    canonical(node->children, depth + 1, out);
  }
}

std::vector<std::string> canonical(const std::string& text) {
  std::vector<std::string> out;
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
  if (doc == nullptr) return {"<damaged>"};
  canonical(xmlDocGetRootElement(doc), 0, out);
  xmlFreeDoc(doc);
  return out;
}

TEST_F(XmlInTest, TheInstalledTemplatesReadBackTheSameThroughTheWriter) {
  const fs::path installed = fs::path(OFFICE_BIN_DIR) / "Norvale6" / "2052";
  for (const char* name : {"normal.xmt", "builtin.xmt"}) {
    SCOPED_TRACE(name);
    const fs::path original = installed / name;
    ASSERT_TRUE(fs::exists(original)) << "the build installs the template";
    const std::string first = rewrite(original, "first.xml");
    const std::string second = rewrite(dir / "first.xml", "second.xml");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second) << "writing what was read gives the same text";
    EXPECT_EQ(canonical(first), canonical(slurp(original))) << "nothing of the template is lost or changed";
    // The default paragraph style, the header and footer styles, the two
    // fonts and the one empty paragraph.
    for (const char* part : {"office:id=\"P0\"", "office:id=\"P31\"", "office:id=\"P32\"", "text:sti=\"Header\"",
                             "text:sti=\"Footer\"", "office:id=\"F0\"", "office:id=\"F1\"",
                             "<office:body><text:p text:style=\"P0\"><text:p-prop/></text:p></office:body>"})
      EXPECT_NE(first.find(part), std::string::npos) << part;
  }
}

TEST_F(XmlInTest, NamesBecomeIdsAndTextsBecomeValues) {
  RecordingAcceptor acceptor;
  const std::string text = document(
      "<office:styles><text:fonts><text:font office:id=\"F3\" office:name=\"Arial\" text:family=\"swiss\"/>"
      "</text:fonts><text:p-style office:id=\"P31\" text:base-style=\"none\" text:type=\"system\" "
      "text:sti=\"Header\"><text:keep-next>true</text:keep-next><text:line-spacing text:value=\"1.50\" "
      "text:type=\"multi-line\"/><text:span-prop><text:font text:font-size=\"10.5\" text:font-color=\"#00ff0000\"/>"
      "</text:span-prop></text:p-style></office:styles>");
  ASSERT_EQ(readInto(text, &acceptor), S_OK);
  EXPECT_EQ(acceptor.documents, 2);
  EXPECT_EQ(acceptor.endedFailed, 0);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"<01000000", ""},       {"<01010009", ""},         {"<02000007", ""},         {"<010C0000", ""},
      {"@00000002=i3", ""},    {"@00000003=sArial", ""},  {"@010C0032=i2", ""},      {">010C0000", ""},
      {">02000007", ""},       {"<02000006", ""},         {"@01090039=i-1", ""},     {"@00000002=i31", ""},
      {"@00000004=i2", ""},    {"@0109003B=i31", ""},     {"@0303005E=i1", ""},      {"@03030045={", ""},
      {" @03FF0014=i2", ""},   {" @03FF003D=i150", ""},   {"@}", ""},                {"@03040099={", ""},
      {" @0304007B={", ""},    {"  @0304007F=i210", ""},  {"  @03040080=i16711680", ""}, {" @}", ""},
      {"@}", ""},              {">02000006", ""},         {">01010009", ""},         {">01000000", ""},
  };
  std::vector<std::string> want;
  for (const auto& line : expected) want.push_back(line.first);
  EXPECT_EQ(acceptor.lines, want);
}

TEST_F(XmlInTest, RunsBecomeTheSpansText) {
  struct Case {
    const char* inside;
    const char16_t* text;
  };
  const Case cases[] = {
      {"<text:text>a</text:text><text:tab/><text:space text:count=\"2\"/><text:text>b</text:text>", u"a\t\u00A0\u00A0b"},
      {"<text:line-break/><text:para-break/><text:page-break/>", u"\u000B\u000D\u000C"},
      {"<text:text>  spaced  </text:text>", u"  spaced  "},
  };
  for (const Case& c : cases) {
    RecordingAcceptor acceptor;
    const std::string text =
        document(std::string("<office:body><text:p><text:span>") + c.inside + "</text:span></text:p></office:body>");
    ASSERT_EQ(readInto(text, &acceptor), S_OK) << c.inside;
    const std::string want = "=" + platform::toUtf8(c.text);
    EXPECT_EQ(std::count(acceptor.lines.begin(), acceptor.lines.end(), want), 1) << c.inside;
    EXPECT_EQ(std::count_if(acceptor.lines.begin(), acceptor.lines.end(),
                            [](const std::string& l) { return l[0] == '='; }),
              1)
        << "one value for the whole run";
  }
}

TEST_F(XmlInTest, WhatTheVocabularyDoesNotAdmitIsSkipped) {
  RecordingAcceptor acceptor;
  const std::string text = document(
      "<office:body><text:unknown><text:p/></text:unknown><text:p text:nothing=\"1\" text:style=\"P7\"/>"
      "</office:body>");
  ASSERT_EQ(readInto(text, &acceptor), S_OK);
  const std::vector<std::string> want = {"<01000000", "<0101000B", "<02000009", "@00000006=i7",
                                         ">02000009", ">0101000B", ">01000000"};
  EXPECT_EQ(acceptor.lines, want);
}

TEST_F(XmlInTest, ARefusedElementIsSkippedAndAbortStops) {
  const std::string text = document("<office:body><text:p text:style=\"P1\"/><text:p text:style=\"P2\"/></office:body>");
  RecordingAcceptor refusing;
  refusing.refuse = 0x02000009;
  ASSERT_EQ(readInto(text, &refusing), S_OK);
  const std::vector<std::string> skipped = {"<01000000", "<0101000B", "<02000009", "<02000009", ">0101000B",
                                            ">01000000"};
  EXPECT_EQ(refusing.lines, skipped) << "nothing of a refused element follows its begin";

  RecordingAcceptor aborting;
  aborting.stopAt = 3;
  EXPECT_EQ(readInto(text, &aborting), E_ABORT);
  EXPECT_EQ(aborting.lines.size(), 3u) << "no call after the abort";
  EXPECT_EQ(aborting.documents, 1) << "the document is not ended";
}

TEST_F(XmlInTest, DamagedTextOrAnotherRootAnswersAFailureBeforeAnyCall) {
  for (const std::string& text :
       {std::string("<office:document><text:p>"), std::string("<other/>"), std::string(""),
        std::string("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>")}) {
    RecordingAcceptor acceptor;
    EXPECT_EQ(readInto(text, &acceptor), E_FAIL) << text;
    EXPECT_TRUE(acceptor.lines.empty());
    EXPECT_EQ(acceptor.documents, 0);
  }
}

TEST_F(XmlInTest, TheFormatCheckLooksAtTheRootElement) {
  struct Case {
    std::string text;
    HRESULT expected;
  };
  const Case cases[] = {
      {document("<office:body/>"), S_OK},
      {"<office:workbook xmlns:office=\"x\"/>", E_FAIL},
      {"not xml at all", E_FAIL},
      {"", E_FAIL},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path file = dir / ("check" + std::to_string(n++) + ".xml");
    std::ofstream(file, std::ios::binary) << c.text;
    std::u16string path = wide(file);
    FilterMedium medium{QMEDIUM_FILE_NAME, path.data(), 0, nullptr};
    EXPECT_EQ(filterpluginFormatCorrect(&medium, 0), c.expected) << c.text;
  }
  std::u16string missing = wide(dir / "missing.xml");
  FilterMedium none{QMEDIUM_FILE_NAME, missing.data(), 0, nullptr};
  EXPECT_EQ(filterpluginFormatCorrect(&none, 0), E_FAIL);
  FilterMedium other{1, missing.data(), 0, nullptr};
  EXPECT_EQ(filterpluginFormatCorrect(&other, 0), E_FAIL) << "only file names and streams are read";
  EXPECT_EQ(filterpluginFormatCorrect(nullptr, 0), E_FAIL);
}

TEST_F(XmlInTest, TheLibraryIsBoundByItsBaseName) {
  HMODULE module = _XloadlibraryA("xmlin", 0);
  ASSERT_NE(module, nullptr);
  using Create = HRESULT (*)(DWORD, IUnknown**);
  using Check = HRESULT (*)(FilterMedium*, DWORD);
  auto create = reinterpret_cast<Create>(_XgetprocaddrA(module, "_qmx_CreateXmlIn", nullptr));
  auto check = reinterpret_cast<Check>(_XgetprocaddrA(module, "filterpluginFormatCorrect", nullptr));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(check, nullptr);
  const fs::path normal = fs::path(OFFICE_BIN_DIR) / "Norvale6" / "2052" / "normal.xmt";
  std::u16string path = wide(normal);
  FilterMedium medium{QMEDIUM_FILE_NAME, path.data(), 0, nullptr};
  EXPECT_EQ(check(&medium, 0), S_OK);
  IUnknown* reader = nullptr;
  ASSERT_EQ(create(0, &reader), S_OK);
  IQFilter* filter = nullptr;
  IQSource* source = nullptr;
  ASSERT_EQ(reader->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter)), S_OK);
  ASSERT_EQ(reader->QueryInterface(IID_IQSource, reinterpret_cast<void**>(&source)), S_OK);
  reader->Release();
  QFilterMedium opened{QMEDIUM_FILE_NAME, path.data()};
  EXPECT_EQ(filter->Open(&opened), S_OK);
  RecordingAcceptor acceptor;
  EXPECT_EQ(source->Transfer(&acceptor), S_OK);
  EXPECT_EQ(acceptor.attribute(0x0109003B), "i0") << "the default paragraph style comes first";
  EXPECT_EQ(std::count(acceptor.lines.begin(), acceptor.lines.end(), "<010C0000"), 2) << "two fonts";
  EXPECT_EQ(source->Transfer(nullptr), E_INVALIDARG);
  filter->Release();
  source->Release();
  _Xfreelibrary(module);
}

TEST(XmlInValues, EachWriterIsReversed) {
  struct Case {
    ValueWriter writer;
    const char* text;
    VARTYPE type;
    LONG value;
  };
  const Case cases[] = {
      {IntegerValue, "-42", VT_I4, -42},   {BooleanValue, "true", VT_I4, 1},
      {ToggleValue, "false", VT_I4, 0},    {ColourValue, "#00ff0000", VT_I4, 0x00FF0000},
      {HundredthsValue, "1.50000", VT_I4, 150}, {FontSizeValue, "10.5", VT_I4, 210},
      {Fixed16Value, "0.500000", VT_I4, 32768}, {StyleIdValue, "Footer", VT_I4, 32},
      {StyleIdValue, "user", VT_I4, 4094}, {StyleIdValue, "sti120", VT_I4, 120},
      {IdentifierValue<kPrefixSP>, "SP-3", VT_I4, -3}, {IdentifierValue<kPrefixP>, "none", VT_I4, -1},
      {NameArrayValue<xmlenum::StyleKind>, "system", VT_I4, 2},
      {SearchTableValue<xmlenum::DocumentClass>, "pres", VT_I4, 3},
  };
  for (const Case& c : cases) {
    VARIANT value;
    ASSERT_TRUE(ReadXmlValue(c.writer, c.text, nullptr, &value)) << c.text;
    EXPECT_EQ(value.vt, c.type) << c.text;
    EXPECT_EQ(value.lVal, c.value) << c.text;
  }
  for (const char* bad : {"yes", "#12", "", "12x"}) {
    VARIANT value;
    EXPECT_FALSE(ReadXmlValue(IntegerValue, bad, nullptr, &value) && ReadXmlValue(BooleanValue, bad, nullptr, &value) &&
                 ReadXmlValue(ColourValue, bad, nullptr, &value))
        << bad;
  }
  VARIANT value;
  EXPECT_FALSE(ReadXmlValue(IntegerValue, "99999999999", nullptr, &value)) << "out of range";
  for (int again = 0; again < 2; ++again)
    EXPECT_FALSE(ReadXmlValue(NameArrayValue<xmlenum::StyleKind>, "bogus", nullptr, &value))
        << "a name outside the enumeration, asked twice";
  ASSERT_TRUE(ReadXmlValue(DateTimeValue, "2004-03-01T12:00:00", nullptr, &value));
  EXPECT_EQ(value.vt, VT_DATE);
  EXPECT_DOUBLE_EQ(value.date, 38047.5);
  ASSERT_TRUE(ReadXmlValue(TextValue, "宋体", nullptr, &value));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(value.bstrVal)), u"宋体");
  VariantClear(&value);
}

}  // namespace
