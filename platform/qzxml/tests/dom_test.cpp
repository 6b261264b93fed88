#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/qzxml/qzxml.h"
#include "platform/registry/tests/temp_home.h"

namespace {

using platform::ComPtr;

std::u16string text(BSTR s) {
  std::u16string out = s != nullptr ? std::u16string(s, SysStringLen(s)) : u"<null>";
  SysFreeString(s);
  return out;
}

// A compact outline of an element tree: name[attr=value,...](children) "text".
std::u16string outline(IXDOMElement* element) {
  BSTR name = nullptr;
  element->GetName(&name);
  std::u16string out = text(name);
  LONG attributes = 0;
  element->GetAttributeCount(&attributes);
  for (LONG i = 0; i < attributes; ++i) {
    BSTR n = nullptr, v = nullptr;
    element->GetAttributeAt(i, &n, &v);
    out += u"[" + text(n) + u"=" + text(v) + u"]";
  }
  LONG count = 0;
  element->GetChildCount(&count);
  if (count == 0) {
    BSTR t = nullptr;
    element->GetText(&t);
    std::u16string content = text(t);
    if (!content.empty()) out += u"\"" + content + u"\"";
  }
  out += u"(";
  for (LONG i = 0; i < count; ++i) {
    ComPtr<IXDOMElement> child;
    element->GetChild(i, child.put());
    out += outline(child.get());
  }
  return out + u")";
}

}  // namespace

TEST(DomTest, ParseAndReadBack) {
  TempHome home;
  std::string path = home.path() + "/sldlayout.xml";
  std::ofstream(path) << "<root><a/><!-- note --><b x=\"1\">text &amp; more</b></root>";
  ComPtr<IXDOMDocument> document;
  ASSERT_EQ(_XDOMParseURL(platform::fromUtf8(path).c_str(), document.put()), S_OK);
  ComPtr<IXDOMElement> root;
  ASSERT_EQ(document->GetDocumentElement(root.put()), S_OK);
  EXPECT_EQ(outline(root.get()), u"root(a()b[x=1]\"text & more\"())");
  ComPtr<IXDOMElement> b;
  ASSERT_EQ(root->GetChild(1, b.put()), S_OK);
  BSTR value = nullptr;
  EXPECT_EQ(b->GetAttribute(u"x", &value), S_OK);
  EXPECT_EQ(text(value), u"1");
  EXPECT_EQ(b->GetAttribute(u"y", &value), S_FALSE);
  EXPECT_EQ(value, nullptr);
  ComPtr<IXDOMElement> none;
  EXPECT_EQ(root->GetChild(2, none.put()), E_INVALIDARG);
  root.reset();
  document.reset();
  // The element keeps its document alive.
  EXPECT_EQ(outline(b.get()), u"b[x=1]\"text & more\"()");
}

TEST(DomTest, BadInputGivesClearErrors) {
  TempHome home;
  struct Case {
    std::string content;
    std::string url;
    HRESULT expected;
  };
  std::string bad = home.path() + "/bad.xml";
  std::string good = home.path() + "/a b.xml";
  std::ofstream(bad) << "<root><a></root>";
  std::ofstream(good) << "<root/>";
  const Case cases[] = {
      {"", home.path() + "/missing.xml", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
      {"", bad, HRESULT_FROM_WIN32(13)},
      {"", "file://" + home.path() + "/a%20b.xml", S_OK},
      {"", home.path(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
  };
  for (const Case& c : cases) {
    ComPtr<IXDOMDocument> document;
    EXPECT_EQ(_XDOMParseURL(platform::fromUtf8(c.url).c_str(), document.put()), c.expected) << c.url;
    EXPECT_EQ(static_cast<bool>(document), c.expected == S_OK);
  }
}

TEST(DomTest, SavedDocumentParsesBackEqual) {
  TempHome home;
  ComPtr<IXDOMDocument> document;
  ASSERT_EQ(_XDOMCreateDocument(document.put()), S_OK);
  ComPtr<IXDOMElement> root, group, layout;
  ASSERT_EQ(document->CreateDocumentElement(u"root", root.put()), S_OK);
  ASSERT_EQ(root->AppendChild(u"groups", group.put()), S_OK);
  ComPtr<IXDOMElement> item;
  group->AppendChild(u"group", item.put());
  item->SetAttribute(u"grptype", u"1");
  item->SetAttribute(u"name", u"标题 <&>");
  root->AppendChild(u"note", layout.put());
  layout->SetText(u"a < b & c");
  std::string path = home.path() + "/saved.xml";
  ASSERT_EQ(_XDOMSaveDocumentLocalFile(document.get(), platform::fromUtf8(path).c_str()), S_OK);
  ComPtr<IXDOMDocument> again;
  ASSERT_EQ(_XDOMParseURL(platform::fromUtf8(path).c_str(), again.put()), S_OK);
  ComPtr<IXDOMElement> reread;
  ASSERT_EQ(again->GetDocumentElement(reread.put()), S_OK);
  EXPECT_EQ(outline(reread.get()), outline(root.get()));
  EXPECT_EQ(outline(reread.get()), u"root(groups(group[grptype=1][name=标题 <&>]())note\"a < b & c\"())");
  EXPECT_EQ(_XDOMSaveDocumentLocalFile(document.get(), platform::fromUtf8(home.path() + "/no/such/x.xml").c_str()),
            E_ACCESSDENIED);
}

TEST(DomTest, ElementsOutliveReplacedContent) {
  ComPtr<IXDOMDocument> document;
  ASSERT_EQ(_XDOMCreateDocument(document.put()), S_OK);
  ComPtr<IXDOMElement> root, child;
  ASSERT_EQ(document->CreateDocumentElement(u"root", root.put()), S_OK);
  ASSERT_EQ(root->AppendChild(u"child", child.put()), S_OK);
  child->SetAttribute(u"kept", u"yes");
  ASSERT_EQ(root->SetText(u"plain"), S_OK);
  EXPECT_EQ(outline(root.get()), u"root\"plain\"()");
  EXPECT_EQ(outline(child.get()), u"child[kept=yes]()");  // still readable, no longer in the tree
  ComPtr<IXDOMElement> newRoot;
  ASSERT_EQ(document->CreateDocumentElement(u"other", newRoot.put()), S_OK);
  EXPECT_EQ(outline(root.get()), u"root\"plain\"()");
}
