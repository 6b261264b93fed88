#include "office/tests/filter_fixture.h"

namespace qmx_test {
namespace {

// A service with the test plug-in (as libA.so) behind the word host.
class FilterTransferTest : public FilterFixture {
 protected:
  void SetUp() override {
    FilterFixture::SetUp();
    placePlugin("libA.so");
    writeList("[VYNV6-TEXT]\nlibA.so\n");
    IQModule* host = createWordHost();
    ASSERT_EQ(_qmx_CreateFilterService(host, u"VYNV6-TEXT", &m_service), S_OK);
    host->Release();
  }
  void TearDown() override {
    if (m_service != nullptr) m_service->Release();
    FilterFixture::TearDown();
  }

  IQFilterEntry* find(const char16_t* name, DWORD flags) {
    IQFilterEntry* entry = nullptr;
    EXPECT_EQ(m_service->FindFilter(name, QMEDIUM_FILE, flags, &entry), S_OK);
    return entry;
  }

  // The plug-in's log lines after its load and registration, without the
  // plug-in name.
  std::vector<std::string> transferLog() const {
    std::vector<std::string> lines;
    for (const std::string& line : logLines()) {
      std::string what = line.substr(line.find(' ') + 1);
      if (what != "init 0" && what != "register") lines.push_back(what);
    }
    return lines;
  }

  IQFilterService* m_service = nullptr;
};

// The source and destination of the plug-in's conversion ("transfer A -> B").
std::pair<std::string, std::string> conversionIn(const std::vector<std::string>& log) {
  for (const std::string& line : log) {
    if (line.rfind("transfer ", 0) != 0) continue;
    const size_t arrow = line.find(" -> ");
    return {line.substr(9, arrow - 9), line.substr(arrow + 4)};
  }
  return {};
}

bool exists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0;
}

TEST_F(FilterTransferTest, PluginImportRunsTheElementStream) {
  writeFile(file("in.qtd"), "QMXTESThello");
  IQFilterEntry* entry = find(u"QmxTest.Document", 1);
  ASSERT_NE(entry, nullptr);
  FileMedium medium(file("in.qtd"));
  RecordingAcceptor acceptor;
  EXPECT_EQ(entry->Transfer(&medium.medium, nullptr, &acceptor), S_OK);
  EXPECT_EQ(acceptor.events,
            (std::vector<std::string>{"begin 01000000", "attributes hello", "end 01000000"}));
  EXPECT_EQ(transferLog(), (std::vector<std::string>{"import-create", "open " + file("in.qtd"), "close"}));
  EXPECT_EQ(acceptor.refs, 1u);
  entry->Release();
}

TEST_F(FilterTransferTest, ImportFailures) {
  writeFile(file("in.qtd"), "QMXTESThello");
  writeFile(file("bad.qtd"), "not a test document");
  struct Case {
    const char16_t* format;
    std::string file;
    bool acceptorTarget;
    HRESULT expected;
  } cases[] = {
      {u"QmxTest.NoSource", "in.qtd", true, E_NOINTERFACE},
      {u"QmxTest.Document", "in.qtd", false, E_FAIL},      // target without IQAcceptor
      {u"QmxTest.Converted", "in.qtd", false, E_FAIL},
      {u"QmxTest.Document", "bad.qtd", true, E_FAIL},      // the filter cannot open it
      {u"QmxTest.Empty", "in.qtd", true, S_FALSE},         // created no filter
      {u"Velmarin.XML.v6", "in.qtd", true, E_NOTIMPL},     // the host's own answer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::toUtf8(c.format) + " " + c.file);
    IQFilterEntry* entry = find(c.format, 1);
    ASSERT_NE(entry, nullptr);
    FileMedium medium(file(c.file));
    RecordingAcceptor acceptor;
    PlainObject plain;
    IUnknown* target = c.acceptorTarget ? static_cast<IUnknown*>(&acceptor) : &plain;
    EXPECT_EQ(entry->Transfer(&medium.medium, nullptr, target), c.expected);
    EXPECT_TRUE(acceptor.events.empty());
    EXPECT_EQ(acceptor.refs, 1u);
    EXPECT_EQ(plain.refs, 1u);
    entry->Release();
  }
}

TEST_F(FilterTransferTest, ConversionImportGoesThroughATemporaryFile) {
  writeFile(file("in.qtc"), "QMXCONVconverted text");
  IQFilterEntry* entry = find(u"QmxTest.Converted", 1);
  ASSERT_NE(entry, nullptr);
  FileMedium medium(file("in.qtc"));
  RecordingAcceptor acceptor;
  EXPECT_EQ(entry->Transfer(&medium.medium, nullptr, &acceptor), S_OK);
  EXPECT_EQ(acceptor.events,
            (std::vector<std::string>{"begin 01000000", "attributes converted text", "end 01000000"}));
  const std::vector<std::string> log = transferLog();
  const std::string temp = conversionIn(log).second;
  ASSERT_FALSE(temp.empty());
  EXPECT_NE(temp.substr(temp.rfind('/') + 1).find("qmx"), std::string::npos);
  EXPECT_EQ(log, (std::vector<std::string>{"transfer " + file("in.qtc") + " -> " + temp, "import-create",
                                           "open " + temp, "close"}));
  EXPECT_FALSE(exists(temp));
  entry->Release();
}

TEST_F(FilterTransferTest, ExportsMirrorTheImports) {
  struct Case {
    const char16_t* format;
    std::string file;
    std::string content;
  } cases[] = {
      {u"QmxTest.Document", "out.qtd", "QMXTESTworld"},
      {u"QmxTest.Converted", "out.qtc", "QMXCONVworld"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    IQFilterEntry* entry = find(c.format, 2);
    ASSERT_NE(entry, nullptr);
    FileMedium medium(file(c.file), 0x1012);
    TextSource source(u"world");
    EXPECT_EQ(entry->Transfer(&medium.medium, nullptr, &source), S_OK);
    EXPECT_EQ(readFile(file(c.file)), c.content);
    EXPECT_EQ(source.closes, 1);
    EXPECT_EQ(source.refs, 1u);
    entry->Release();
  }
  const std::vector<std::string> log = transferLog();
  const std::string temp = conversionIn(log).first;
  ASSERT_FALSE(temp.empty());  // the conversion went through a temporary file
  EXPECT_NE(temp, file("out.qtd"));
  EXPECT_FALSE(exists(temp));
  EXPECT_EQ(log, (std::vector<std::string>{"export-create", "export-create",
                                           "transfer " + temp + " -> " + file("out.qtc")}));
}

TEST_F(FilterTransferTest, ExportFailures) {
  struct Case {
    const char16_t* format;
    bool withSource;
    HRESULT expected;
  } cases[] = {
      {u"QmxTest.NoAcceptor", true, E_NOINTERFACE},
      {u"QmxTest.Document", false, E_NOINTERFACE},
      {u"QmxTest.Converted", false, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::toUtf8(c.format));
    IQFilterEntry* entry = find(c.format, 2);
    ASSERT_NE(entry, nullptr);
    FileMedium medium(file("out.qtd"), 0x1012);
    TextSource source(u"world");
    PlainObject plain;
    IUnknown* document = c.withSource ? static_cast<IUnknown*>(&source) : &plain;
    EXPECT_EQ(entry->Transfer(&medium.medium, nullptr, document), c.expected);
    EXPECT_EQ(source.closes, 0);
    EXPECT_FALSE(exists(file("out.qtd")));
    entry->Release();
  }
}

TEST_F(FilterTransferTest, BuiltinFormatsGoToTheModulesEntries) {
  writeFile(file("in.qtb"), "anything");
  FileMedium medium(file("in.qtb"));
  PlainObject document;
  for (DWORD flags : {1u, 2u}) {
    IQFilterEntry* entry = find(u"QmxTest.Builtin", flags);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Transfer(&medium.medium, nullptr, &document), S_OK);
    entry->Release();
  }
  EXPECT_EQ(transferLog(), (std::vector<std::string>{"builtin-import", "builtin-export"}));
}

}  // namespace
}  // namespace qmx_test
