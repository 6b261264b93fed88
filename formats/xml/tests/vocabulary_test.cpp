// The document vocabulary as the writer uses it: golden texts sent as
// element streams, the order and spelling of names, the enumeration
// bindings, the structure of the child tables, and a walk over everything
// reachable from "office:document".

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "formats/xml/tests/test_vocabulary.h"
#include "formats/xml/value_writers.h"
#include "formats/xml/xml_writer.h"
#include "platform/com/bstr.h"
#include "transfer/shared_array.h"
#include "writer/transfer/frame/attr_list.h"

namespace {

using namespace xmltest;

// Element ids of the stream.
constexpr DWORD kMeta = 0x01010003;
constexpr DWORD kCustomMetas = 0x01020019;
constexpr DWORD kBookmarks = 0x01010005;
constexpr DWORD kBookmark = 0x01040000;
constexpr DWORD kStyles = 0x01010009;
constexpr DWORD kBody = 0x0101000B;
constexpr DWORD kSect = 0x0200000B;
constexpr DWORD kChapter = 0x0200000C;
constexpr DWORD kPara = 0x02000009;
constexpr DWORD kTable = 0x00000012;
constexpr DWORD kFrame = 0x0200000F;
constexpr DWORD kSsColors = 0x04000006;
constexpr DWORD kSsColor = 0x04000007;
constexpr DWORD kSsStyle = 0x04000001;
constexpr DWORD kSsFont = 0x05000021;
constexpr DWORD kSsSettings = 0x04000002;
constexpr DWORD kSsWindow = 0x05010010;
constexpr DWORD kSsWorksheet = 0x04000003;
constexpr DWORD kSsTable = 0x0500004F;
constexpr DWORD kSsRow = 0x05000051;
constexpr DWORD kSsCell = 0x05000052;
constexpr DWORD kSsAutoFilter = 0x05040030;
constexpr DWORD kSsAutoFilterColumn = 0x05040031;
constexpr DWORD kSsAutoFilterOr = 0x05040033;
constexpr DWORD kSsAutoFilterCondition = 0x05040032;
constexpr DWORD kCanvas = 0x090D0001;
constexpr DWORD kRootShape = 0x090D0003;
constexpr DWORD kShape = 0x09010001;
constexpr DWORD kGroup = 0x09010002;
constexpr DWORD kTextFrame = 0x09010016;
constexpr DWORD kRules = 0x090C0001;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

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
  List& add(DWORD id, const VARIANT& value) {
    list->add(id, &value);
    return *this;
  }
  QPlainAttrList* list;
};

VARIANT dateValue(double serial) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_DATE;
  value.date = serial;
  return value;
}

// A writer over the real vocabulary with the root begun.
class Document {
 public:
  Document() {
    EXPECT_EQ(QXmlOutWriter::create(DocumentEntry(), &m_writer), S_OK);
    m_stream = RecordingStream::create();
    IQOutputStream* output = nullptr;
    EXPECT_EQ(m_writer->QueryInterface(IID_IQOutputStream, reinterpret_cast<void**>(&output)), S_OK);
    output->SetStream(m_stream);
    output->Release();
    EXPECT_EQ(m_writer->BeginDocument(0), S_OK);
    EXPECT_EQ(m_writer->BeginElement(QELEMENT_DOCUMENT), S_OK);
  }
  ~Document() {
    m_writer->Release();
    m_stream->Release();
  }

  HRESULT begin(DWORD id, List* attributes = nullptr) {
    const HRESULT hr = m_writer->BeginElement(id);
    if (hr == S_OK && attributes != nullptr) m_writer->SetAttributes(attributes->list);
    return hr;
  }
  HRESULT begin(DWORD id, List& attributes) { return begin(id, &attributes); }
  void text(const WCHAR* text) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text);
    m_writer->AddValue(&value);
    VariantClear(&value);
  }
  HRESULT end(DWORD id) { return m_writer->EndElement(id); }
  void attributes(List& list) { m_writer->SetAttributes(list.list); }
  // Begins and ends an element with one text value.
  void setting(DWORD id, const WCHAR* value) {
    EXPECT_EQ(begin(id), S_OK);
    text(value);
    end(id);
  }

  // Ends the root and the document; what stands between the root's tags.
  std::string finish() {
    EXPECT_EQ(m_writer->EndElement(QELEMENT_DOCUMENT), S_OK);
    EXPECT_EQ(m_writer->EndDocument(0), S_OK);
    std::string messages;
    EXPECT_TRUE(ParsesCleanly(m_stream->bytes, &messages)) << messages << m_stream->bytes;
    const std::string head = kDeclaration + "<office:document" + std::string(XmlNamespaceDeclarations()) + ">";
    const std::string tail = "</office:document>";
    const std::string& bytes = m_stream->bytes;
    if (bytes.size() < head.size() + tail.size() || bytes.compare(0, head.size(), head) != 0) return bytes;
    return bytes.substr(head.size(), bytes.size() - head.size() - tail.size());
  }
  const std::string& bytes() const { return m_stream->bytes; }

 private:
  IQAcceptor* m_writer = nullptr;
  RecordingStream* m_stream = nullptr;
};

struct Golden {
  const char* name;
  std::function<void(Document&)> send;
  std::string expected;
};

TEST(DocumentVocabulary, GoldenTexts) {
  const double created = 38321.0 + (18 * 3600 + 22 * 60 + 29) / 86400.0;
  const Golden goldens[] = {
      {"meta",
       [&](Document& d) {
         List meta;
         meta.add(0x0102001D, dateValue(created)).add(0x0102000C, u"Report");
         d.begin(kMeta, meta);
         d.end(kMeta);
       },
       "<office:meta><office:title>Report</office:title><office:created>2004-11-30T18:22:29</office:created>"
       "</office:meta>"},
      {"custom meta",
       [](Document& d) {
         List meta;
         meta.add(3, u"Pages").add(5, 42);
         d.begin(kMeta);
         d.begin(kCustomMetas);
         d.begin(0x0102001A, meta);
         d.end(0x0102001A);
         d.end(kCustomMetas);
         d.end(kMeta);
       },
       "<office:meta><office:custom-metas><office:custom-meta><office:name>Pages</office:name>"
       "<office:type>int</office:type><office:value>42</office:value></office:custom-meta>"
       "</office:custom-metas></office:meta>"},
      {"bookmark",
       [](Document& d) {
         List bookmark;
         bookmark.add(0x01040001, 3).add(3, u"Intro");
         d.begin(kBookmarks);
         d.begin(kBookmark, bookmark);
         d.end(kBookmark);
         d.end(kBookmarks);
       },
       "<office:bookmarks><office:bookmark office:name=\"Intro\"><text:range-ref text:range=\"RG3\"/>"
       "</office:bookmark></office:bookmarks>"},
      {"borders",
       [](Document& d) {
         List left;
         left.add(0x01FF0001, 4).add(0x0100004C, 0x00FF0000).add(4, 1);
         List borders;
         borders.add(0x01000049, left).add(4, 3);
         List sect;
         sect.add(0x01000046, borders);
         d.begin(kBody);
         d.begin(kSect, sect);
         d.end(kSect);
         d.end(kBody);
       },
       "<office:body><text:sect><office:borders office:type=\"all\"><office:border-left office:type=\"single\" "
       "office:color=\"#00ff0000\" office:width=\"4\"/></office:borders></text:sect></office:body>"},
      {"paragraph",
       [](Document& d) {
         d.begin(kBody);
         d.begin(kPara);
         d.begin(0x0200000E);
         d.text(u"Hello\tWorld");
         d.end(0x0200000E);
         d.end(kPara);
         d.end(kBody);
       },
       "<office:body><text:p><text:p-prop/><text:span><text:span-prop/><text:text>Hello</text:text><text:tab/>"
       "<text:text>World</text:text></text:span></text:p></office:body>"},
      {"row",
       [](Document& d) {
         List row;
         row.add(2, 0);
         List cell;
         cell.add(0x05FF0019, u"42").add(0x05FF0018, 1).add(2, 1);
         d.begin(kBody);
         d.begin(kSsWorksheet);
         d.begin(kSsTable);
         d.begin(kSsRow, row);
         d.begin(kSsCell, cell);
         d.end(kSsCell);
         d.end(kSsRow);
         d.end(kSsTable);
         d.end(kSsWorksheet);
         d.end(kBody);
       },
       "<office:body><ss:worksheet><ss:table><ss:row ss:id=\"0\"><ss:cell ss:id=\"1\" ss:type=\"Number\" "
       "ss:value=\"42\"/></ss:row></ss:table></ss:worksheet></office:body>"},
      {"window",
       [](Document& d) {
         d.begin(kBody);
         d.begin(kSsSettings);
         d.begin(kSsWindow);
         d.setting(0x05010011, u"120");
         d.setting(0x05010012, u"90");
         d.end(kSsWindow);
         d.end(kSsSettings);
         d.end(kBody);
       },
       "<office:body><ss:settings><ss:ss_window><ss:wnd_top_x>120</ss:wnd_top_x><ss:wnd_top_y>90</ss:wnd_top_y>"
       "</ss:ss_window></ss:settings></office:body>"},
      {"shape",
       [](Document& d) {
         List rect;
         rect.add(0x09FF000C, 720).add(0x09FF000B, 1440).add(0x09FF000E, 0).add(0x09FF000D, 0);
         List solid;
         solid.add(0x09FF0005, 0x00FF0000);
         List fill;
         fill.add(0x09030005, solid).add(0x09FF0001, 1);
         List shape;
         shape.add(0x0901000B, fill).add(0x09010009, rect).add(0x09FF0002, 1).add(2, 1);
         d.begin(kBody);
         d.begin(kCanvas);
         d.begin(kRootShape);
         d.begin(kShape, shape);
         d.end(kShape);
         d.end(kRootShape);
         d.end(kCanvas);
         d.end(kBody);
       },
       "<office:body><draw:canvas><draw:root-shape><draw:shape office:id=\"SP1\" draw:type=\"1\"><draw:rect "
       "draw:x=\"0\" draw:y=\"0\" draw:width=\"1440\" draw:height=\"720\"/><draw:fill draw:on=\"true\"><draw:solid "
       "draw:color=\"#00ff0000\"/></draw:fill></draw:shape></draw:root-shape></draw:canvas></office:body>"},
  };
  for (const Golden& golden : goldens) {
    Document document;
    golden.send(document);
    EXPECT_EQ(document.finish(), golden.expected) << golden.name;
  }
}

TEST(DocumentVocabulary, OrderAndForms) {
  const Golden cases[] = {
      {"cell in table order",
       [](Document& d) {
         List cell;
         cell.add(0x05FF0019, u"7").add(0x05FF0018, 1).add(0x05FF0012, u"=3+4").add(2, 5);
         d.begin(kBody);
         d.begin(kSsWorksheet);
         d.begin(kSsTable);
         d.begin(kSsRow);
         d.begin(kSsCell, cell);
         d.end(kSsCell);
         d.end(kSsRow);
         d.end(kSsTable);
         d.end(kSsWorksheet);
         d.end(kBody);
       },
       "<office:body><ss:worksheet><ss:table><ss:row><ss:cell ss:id=\"5\" ss:formula=\"=3+4\" ss:type=\"Number\" "
       "ss:value=\"7\"/></ss:row></ss:table></ss:worksheet></office:body>"},
      {"colour as number and as colour",
       [](Document& d) {
         List font;
         font.add(0x05FF0011, 0x00FF0000);
         List entry;
         entry.add(0x05FF0011, 0x00FF0000).add(2, 8);
         d.begin(kSsColors);
         d.begin(kSsColor, entry);
         d.end(kSsColor);
         d.end(kSsColors);
         d.begin(kStyles);
         d.begin(kSsStyle);
         d.begin(kSsFont, font);
         d.end(kSsFont);
         d.end(kSsStyle);
         d.end(kStyles);
       },
       "<ss:colors><ss:color ss:id=\"8\" ss:color=\"#00ff0000\"/></ss:colors><office:styles><ss:style>"
       "<ss:font ss:color=\"16711680\"/></ss:style></office:styles>"},
      {"span with only a style",
       [](Document& d) {
         List span;
         span.add(6, 3);
         d.begin(kBody);
         d.begin(kPara);
         d.begin(0x0200000E, span);
         d.end(0x0200000E);
         d.end(kPara);
         d.end(kBody);
       },
       "<office:body><text:p><text:p-prop/><text:span text:style=\"S3\"><text:span-prop/></text:span></text:p>"
       "</office:body>"},
      {"empty and type-only border sets",
       [](Document& d) {
         List empty;
         List withEmpty;
         withEmpty.add(0x01000046, empty);
         List typeOnly;
         typeOnly.add(4, 3);
         List withType;
         withType.add(0x01000046, typeOnly);
         d.begin(kBody);
         d.begin(kSect, withEmpty);
         d.end(kSect);
         d.begin(kSect, withType);
         d.end(kSect);
         d.end(kBody);
       },
       "<office:body><text:sect/><text:sect><office:borders office:type=\"all\"/></text:sect></office:body>"},
      {"fill that is off",
       [](Document& d) {
         List solid;
         solid.add(0x09FF0005, 0x00FF0000);
         List fill;
         fill.add(0x09FF0001, 0).add(0x09030005, solid);
         List shape;
         shape.add(0x0901000B, fill);
         d.begin(kBody);
         d.begin(kCanvas);
         d.begin(kRootShape);
         d.begin(kShape, shape);
         d.end(kShape);
         d.end(kRootShape);
         d.end(kCanvas);
         d.end(kBody);
       },
       "<office:body><draw:canvas><draw:root-shape><draw:shape><draw:fill draw:on=\"false\"><draw:solid "
       "draw:color=\"#00ff0000\"/></draw:fill></draw:shape></draw:root-shape></draw:canvas></office:body>"},
      {"root attributes are not written",
       [](Document& d) {
         List root;
         root.add(0x01010002, 2);
         d.attributes(root);
         d.begin(kBody);
         d.end(kBody);
       },
       "<office:body/>"},
  };
  for (const Golden& c : cases) {
    Document document;
    c.send(document);
    EXPECT_EQ(document.finish(), c.expected) << c.name;
  }
}

// Positions whose attribute names and enumerations point different ways, and
// the pairs of ids that share one attribute name: the first record in table
// order (the measure) is written, the second left out.
TEST(DocumentVocabulary, PositionBindingsAndSharedNames) {
  const Golden cases[] = {
      {"table position",
       [](Document& d) {
         List position;
         position.add(0x0000001E, -8).add(0x0000001C, -8).add(0x00000019, 3).add(0x00000018, 3);
         List table;
         table.add(0x00000013, position);
         d.begin(kBody);
         d.begin(kTable, table);
         d.end(kTable);
         d.end(kBody);
       },
       "<office:body><text:table><text:position text:vertRel=\"char\" text:horzRel=\"line\" "
       "text:xPosSpec=\"center\" text:yPosSpec=\"right\"/></text:table></office:body>"},
      {"frame position by name",
       [](Document& d) {
         List position;
         position.add(0x03080006, -8).add(0x03080005, -8);
         List frame;
         frame.add(0x03080004, position);
         d.begin(kBody);
         d.begin(kFrame, frame);
         d.end(kFrame);
         d.end(kBody);
       },
       "<office:body><text:frame><text:frame-prop><text:position text:horizontal-position=\"center\" "
       "text:vertical-position=\"right\"/></text:frame-prop></text:frame></office:body>"},
      {"frame position by measure and name",
       [](Document& d) {
         List position;
         position.add(0x03080005, -8).add(0x03FF0029, 720).add(0x03080006, -4).add(0x03FF002C, 360);
         List frame;
         frame.add(0x03080004, position);
         d.begin(kBody);
         d.begin(kFrame, frame);
         d.end(kFrame);
         d.end(kBody);
       },
       "<office:body><text:frame><text:frame-prop><text:position text:horizontal-position=\"720\" "
       "text:vertical-position=\"360\"/></text:frame-prop></text:frame></office:body>"},
      {"shape anchor position by measure and name",
       [](Document& d) {
         List position;
         position.add(0x03060015, 5).add(0x03FF0029, 100).add(0x03060016, 2).add(0x03FF002C, 200);
         List anchor;
         anchor.add(0x03060008, position);
         List shape;
         shape.add(0x02000010, anchor);
         d.begin(kBody);
         d.begin(kCanvas);
         d.begin(kRootShape);
         d.begin(kShape, shape);
         d.end(kShape);
         d.end(kRootShape);
         d.end(kCanvas);
         d.end(kBody);
       },
       "<office:body><draw:canvas><draw:root-shape><draw:shape><text:shape-anchor><text:position "
       "text:horizontal-position=\"100\" text:vertical-position=\"200\"/></text:shape-anchor></draw:shape>"
       "</draw:root-shape></draw:canvas></office:body>"},
      {"shape anchor position by name only",
       [](Document& d) {
         List position;
         position.add(0x03060015, 5).add(0x03060016, 2);
         List anchor;
         anchor.add(0x03060008, position);
         List shape;
         shape.add(0x02000010, anchor);
         d.begin(kBody);
         d.begin(kCanvas);
         d.begin(kRootShape);
         d.begin(kShape, shape);
         d.end(kShape);
         d.end(kRootShape);
         d.end(kCanvas);
         d.end(kBody);
       },
       "<office:body><draw:canvas><draw:root-shape><draw:shape><text:shape-anchor><text:position "
       "text:horizontal-position=\"outter\" text:vertical-position=\"bottom\"/></text:shape-anchor></draw:shape>"
       "</draw:root-shape></draw:canvas></office:body>"},
  };
  for (const Golden& c : cases) {
    Document document;
    c.send(document);
    EXPECT_EQ(document.finish(), c.expected) << c.name;
  }
}

TEST(DocumentVocabulary, ChildTables) {
  Document d;
  ASSERT_EQ(d.begin(kBody), S_OK);
  // Chapters and groups nest.
  for (int depth = 0; depth < 3; ++depth) EXPECT_EQ(d.begin(kChapter), S_OK) << depth;
  EXPECT_EQ(d.begin(kRules), E_FAIL);
  for (int depth = 0; depth < 3; ++depth) d.end(kChapter);
  const DWORD bodyChildren[] = {kPara, kCanvas, kSsSettings, kSsWorksheet};
  for (DWORD id : bodyChildren) {
    EXPECT_EQ(d.begin(id), S_OK) << std::hex << id;
    EXPECT_EQ(d.begin(kRules), E_FAIL) << std::hex << id;
    d.end(id);
  }
  EXPECT_EQ(d.begin(kRules), E_FAIL);
  ASSERT_EQ(d.begin(kCanvas), S_OK);
  ASSERT_EQ(d.begin(kRootShape), S_OK);
  for (int depth = 0; depth < 3; ++depth) EXPECT_EQ(d.begin(kGroup), S_OK) << depth;
  EXPECT_EQ(d.begin(kRules), E_FAIL);
  ASSERT_EQ(d.begin(kShape), S_OK);
  const DWORD notInShape[] = {kShape, kGroup, kPara, kTable, kRules};
  for (DWORD id : notInShape) EXPECT_EQ(d.begin(id), E_FAIL) << std::hex << id;
  EXPECT_EQ(d.begin(kTextFrame), S_OK);
  d.end(kTextFrame);
  d.end(kShape);
  for (int depth = 0; depth < 3; ++depth) d.end(kGroup);
  d.end(kRootShape);
  d.end(kCanvas);
  // Filter conditions: any number of them inside an "or".
  ASSERT_EQ(d.begin(kSsWorksheet), S_OK);
  ASSERT_EQ(d.begin(kSsAutoFilter), S_OK);
  ASSERT_EQ(d.begin(kSsAutoFilterColumn), S_OK);
  ASSERT_EQ(d.begin(kSsAutoFilterOr), S_OK);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(d.begin(kSsAutoFilterCondition), S_OK) << i;
    d.end(kSsAutoFilterCondition);
  }
  d.end(kSsAutoFilterOr);
  d.end(kSsAutoFilterColumn);
  d.end(kSsAutoFilter);
  d.end(kSsWorksheet);
  d.end(kBody);
  const std::string body = d.finish();
  EXPECT_NE(body.find("<text:chapter><text:chapter><text:chapter/></text:chapter></text:chapter>"), std::string::npos);
  EXPECT_NE(body.find("<draw:group><draw:group><draw:group><draw:shape><draw:text-frame><draw:text-frame-prop/>"
                      "</draw:text-frame></draw:shape></draw:group></draw:group></draw:group>"),
            std::string::npos)
      << body;
}

const ElementEntry* childOf(const ElementEntry* entry, DWORD id) { return entry->findChild(id); }

TEST(DocumentVocabulary, SharedEntries) {
  const ElementEntry* root = DocumentEntry();
  const ElementEntry* body = childOf(root, kBody);
  ASSERT_NE(body, nullptr);
  const ElementEntry* worksheet = childOf(body, kSsWorksheet);
  ASSERT_NE(worksheet, nullptr);
  const ElementEntry* options = childOf(worksheet, 0x05030009);
  ASSERT_NE(options, nullptr);
  EXPECT_NE(childOf(root, 0x04000004), nullptr);
  EXPECT_EQ(childOf(root, 0x04000004), childOf(options, 0x04000004));
  // The shape admits the text frame alone.
  const ElementEntry* shape = childOf(childOf(childOf(body, kCanvas), kRootShape), kShape);
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->children.size(), 1u);
  EXPECT_EQ(shape->children[0]->id, kTextFrame);
  // The filter "or" lists its condition twice; the first listing is found.
  const ElementEntry* either =
      childOf(childOf(childOf(worksheet, kSsAutoFilter), kSsAutoFilterColumn), kSsAutoFilterOr);
  ASSERT_NE(either, nullptr);
  ASSERT_EQ(either->children.size(), 2u);
  EXPECT_EQ(either->findChild(kSsAutoFilterCondition), either->children[0]);
  // One fill group serves sections, paragraphs, spans, rows, cells and shapes.
  auto fillOf = [](const ElementEntry* entry) -> const PropertyGroup* {
    for (const PropertyRecord& record : entry->properties)
      if (record.id == 0x0901000B) return record.group;
    return nullptr;
  };
  const ElementEntry* table = childOf(body, kTable);
  ASSERT_NE(table, nullptr);
  const ElementEntry* row = childOf(table, 0x00000020);
  ASSERT_NE(row, nullptr);
  const PropertyGroup* fill = fillOf(shape);
  ASSERT_NE(fill, nullptr);
  const ElementEntry* users[] = {childOf(body, kSect), childOf(body, kPara), childOf(childOf(body, kPara), 0x0200000E),
                                 row, childOf(row, 0x00000036)};
  for (const ElementEntry* user : users) {
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(fillOf(user), fill) << user->name;
  }
}

// Everything reachable from the root: entries by their child tables and
// groups by their property records, each with the name of the element or
// property that owns it.
struct Reachable {
  std::vector<const ElementEntry*> entries;
  std::vector<std::pair<const char*, const PropertyGroup*>> groups;

  Reachable() {
    std::set<const void*> seen;
    std::vector<const ElementEntry*> pending{DocumentEntry()};
    seen.insert(DocumentEntry());
    while (!pending.empty()) {
      const ElementEntry* entry = pending.back();
      pending.pop_back();
      entries.push_back(entry);
      addGroups(entry->properties, seen);
      for (const ElementEntry* child : entry->children)
        if (seen.insert(child).second) pending.push_back(child);
    }
  }

  void addGroups(std::span<const PropertyRecord> properties, std::set<const void*>& seen) {
    for (const PropertyRecord& record : properties) {
      if (record.group == nullptr || !seen.insert(record.group).second) continue;
      groups.emplace_back(record.name, record.group);
      addGroups(record.group->properties, seen);
    }
  }
};

std::string prefixOf(const char* name) {
  const char* colon = std::strchr(name, ':');
  return colon == nullptr ? std::string() : std::string(name, colon - name);
}

TEST(DocumentVocabulary, IdsAreUniqueWithinAnEntryAndEveryPrefixIsDeclared) {
  const Reachable reachable;
  EXPECT_GT(reachable.entries.size(), 200u);
  EXPECT_GT(reachable.groups.size(), 50u);
  const std::string declarations(XmlNamespaceDeclarations());
  std::set<std::string> prefixes;
  auto check = [&](const char* owner, std::span<const AttributeRecord> attributes,
                   std::span<const PropertyRecord> properties) {
    std::set<DWORD> ids;
    for (const AttributeRecord& record : attributes) {
      EXPECT_TRUE(ids.insert(record.id).second) << owner << " " << record.name;
      prefixes.insert(prefixOf(record.name));
    }
    for (const PropertyRecord& record : properties) {
      EXPECT_TRUE(ids.insert(record.id).second) << owner << " " << record.name;
      prefixes.insert(prefixOf(record.name));
      if (record.valueAttribute != nullptr) prefixes.insert(prefixOf(record.valueAttribute));
    }
  };
  for (const ElementEntry* entry : reachable.entries) {
    check(entry->name, entry->attributes, entry->properties);
    prefixes.insert(prefixOf(entry->name));
    if (entry->propertyWrapper != nullptr) prefixes.insert(prefixOf(entry->propertyWrapper));
  }
  for (const auto& [owner, group] : reachable.groups) check(owner, group->attributes, group->properties);
  EXPECT_TRUE(prefixes.count("pres"));
  for (const std::string& prefix : prefixes) {
    if (prefix.empty()) continue;  // "data" and "draw_fill" stand in no namespace
    EXPECT_NE(declarations.find(" xmlns:" + prefix + "=\""), std::string::npos) << prefix;
  }
  for (const ElementEntry* entry : reachable.entries) EXPECT_EQ(entry->findChild(kRules), nullptr) << entry->name;
}

TEST(DocumentVocabulary, NamesAreSpelledAsTheFormatHasThem) {
  const Reachable reachable;
  std::map<std::string, std::set<std::string>> names;  // owner -> names inside it
  auto collect = [&](const char* owner, std::span<const AttributeRecord> attributes,
                     std::span<const PropertyRecord> properties) {
    for (const AttributeRecord& record : attributes) names[owner].insert(record.name);
    for (const PropertyRecord& record : properties) names[owner].insert(record.name);
  };
  for (const ElementEntry* entry : reachable.entries) {
    collect(entry->name, entry->attributes, entry->properties);
    for (const ElementEntry* child : entry->children) names[entry->name].insert(child->name);
  }
  for (const auto& [owner, group] : reachable.groups) collect(owner, group->attributes, group->properties);
  const std::pair<const char*, const char*> spellings[] = {
      {"text:indent", "text:rigth"},
      {"text:columns", "text:sep-with"},
      {"text:row", "draw_fill"},
      {"ss:font", "ss:strik_through"},
      {"ss:drawing_txo_font", "ss:strike_through"},
      {"draw:geotext", "draw:strike-ghrough"},
      {"draw:geotext", "draw:tlight"},
      {"office:hyperlink", "office:visites-style"},
      {"text:p", "text:autospace_de"},
      {"text:p", "text:autospace_dn"},
      {"text:p-style", "text:autospace_de"},
      {"ss:alignment", "ss:warp_text"},
      {"ss:row", "ss:out_level"},
      {"ss:column", "ss:outlevel"},
      {"ss:settings", "ss:dont_calc_befor_save"},
      {"ss:settings", "ss:max_interations"},
      {"ss:settings", "ss:interation"},
      {"ss:page_setup", "ss:darft_quality"},
      {"ss:conditional_formatting", "ss:cf_conditon"},
      {"ss:cf_conditon", "ss:cf_qualifer"},
      {"ss:worksheet_options", "ss:row_summy_above"},
      {"ss:worksheet_options", "ss:col_summy_left"},
      {"ss:drawing-txo-txt", "data"},
  };
  for (const auto& [owner, name] : spellings)
    EXPECT_TRUE(names[owner].count(name)) << owner << " lacks " << name;
  EXPECT_FALSE(names["ss:font"].count("ss:strike_through"));
  EXPECT_FALSE(names["ss:drawing_txo_font"].count("ss:strik_through"));
}

// A value that the record's writer accepts.
class Values {
 public:
  Values() {
    VariantInit(&m_points);
    m_points.vt = VT_BSTR;
    const int32_t point[2] = {21600, -5};
    m_points.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(point), 4);
    const BYTE segments[] = {0, 1, 1, 128};
    m_segments = SharedArray::create(sizeof segments);
    std::memcpy(m_segments->data(), segments, sizeof segments);
    m_segments->refs = 1000;  // every write releases one
    const DWORD stops[] = {0x00FF0000, 0, 0x000000FF, 65536};
    m_stops = SharedArray::create(sizeof stops);
    std::memcpy(m_stops->data(), stops, sizeof stops);
  }
  ~Values() {
    VariantClear(&m_points);
    m_segments->refs = 1;
    m_segments->release();
    m_stops->release();
  }

  void add(List& list, DWORD id, ValueWriter writer) {
    if (writer == TextValue) {
      list.add(id, u"a <text> & more");
    } else if (writer == DateTimeValue) {
      list.add(id, dateValue(38321.5));
    } else if (writer == PointListValue) {
      list.add(id, m_points);
    } else if (writer == SegmentListValue) {
      list.add(id, pointer(m_segments));
    } else if (writer == GradientStopListValue) {
      list.add(id, pointer(m_stops));
    } else if (writer == FontSignatureValue) {
      list.add(id, pointer(m_signature));
    } else if (writer == PanoseValue) {
      list.add(id, pointer(m_panose));
    } else {
      list.add(id, 1);
    }
  }

 private:
  static VARIANT pointer(const void* address) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I8;
    value.llVal = reinterpret_cast<intptr_t>(address);
    return value;
  }

  VARIANT m_points;
  SharedArray* m_segments;
  SharedArray* m_stops;
  const DWORD m_signature[6] = {1, 2, 3, 4, 5, 6};
  const BYTE m_panose[10] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
};

// Fills a list with every attribute and property of the tables, nested lists
// for groups.
void fillList(List& list, std::span<const AttributeRecord> attributes, std::span<const PropertyRecord> properties,
              Values& values, std::vector<std::unique_ptr<List>>& nested) {
  for (const AttributeRecord& record : attributes) values.add(list, record.id, record.writer);
  for (const PropertyRecord& record : properties) {
    if (record.group == nullptr) {
      values.add(list, record.id, record.writer);
      continue;
    }
    nested.push_back(std::make_unique<List>());
    List& inner = *nested.back();
    fillList(inner, record.group->attributes, record.group->properties, values, nested);
    if (inner.list->GetCount() == 0) inner.add(0x7FFFFFFF, 1);  // a group without records still needs an entry
    list.add(record.id, inner);
  }
}

// Begins every entry once, below the first parent that reaches it, with
// every record of its tables set.
void writeEverything(Document& document, const ElementEntry* entry, std::set<const ElementEntry*>& done,
                     Values& values, int& elements) {
  for (const ElementEntry* child : entry->children) {
    if (!done.insert(child).second) continue;
    List list;
    std::vector<std::unique_ptr<List>> nested;
    fillList(list, child->attributes, child->properties, values, nested);
    ASSERT_EQ(document.begin(child->id, list), S_OK) << child->name;
    ++elements;
    writeEverything(document, child, done, values, elements);
    EXPECT_EQ(document.end(child->id), S_OK) << child->name;
  }
}

TEST(DocumentVocabulary, EveryElementWithEveryRecordMakesAWellFormedDocument) {
  std::string bytes;
  int elements = 0;
  {
    Values values;
    Document document;
    std::set<const ElementEntry*> done{DocumentEntry()};
    writeEverything(document, DocumentEntry(), done, values, elements);
    document.finish();
    bytes = document.bytes();
  }
  EXPECT_GT(elements, 200);
  std::string messages;
  EXPECT_TRUE(ParsesCleanly(bytes, &messages)) << messages;
  EXPECT_FALSE(ParsesCleanly("<a:b/>"));  // the parse does check namespaces
  for (const char* needle : {"<pres:mouse-over-action/>", "<pres:mouse-click-action/>", " data=\"a &lt;text&gt;",
                             "<draw_fill ", "text:rigth=\"1\"", "draw:vertices=\"(21600,-5)\"",
                             "draw:segment-info=\"0,1,1,128\"", "draw:colors=\"0 #00ff0000;65536 #000000ff;\""})
    EXPECT_NE(bytes.find(needle), std::string::npos) << needle;
  const std::string path = ::testing::TempDir() + "xmlout_whole_vocabulary.xml";
  {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
  }
  const std::string command = "xmllint --noout '" + path + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::remove(path.c_str());
}

}  // namespace
