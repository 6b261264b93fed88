#include <algorithm>

#include "office/module_memory.h"
#include "office/module_state.h"
#include "office/tests/filter_fixture.h"

namespace qmx_test {
namespace {

using FilterServiceTest = FilterFixture;

// Creates a service for a host made by makeHost (the service keeps its own
// reference) and checks the result.
IQFilterService* createService(IQModule* host, const char16_t* section, HRESULT expected = S_OK) {
  IQFilterService* service = nullptr;
  EXPECT_EQ(_qmx_CreateFilterService(host, section, &service), expected);
  if (host != nullptr) host->Release();
  return service;
}

std::vector<std::string> namesOf(IQFilterService* service) {
  std::vector<std::string> names;
  for (const std::u16string& name : qmx::formatNamesOf(service)) names.push_back(platform::toUtf8(name));
  return names;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Everything an enumerator yields, as "name/kind".
std::vector<std::string> enumerate(IQFilterService* service, DWORD mask, DWORD flags) {
  std::vector<std::string> found;
  IQFilterEnum* filters = nullptr;
  EXPECT_EQ(service->EnumFilters(mask, flags, &filters), S_OK);
  IQFilterEntry* entry = nullptr;
  ULONG fetched = 0;
  while (filters->Next(1, &entry, &fetched) == S_OK) {
    found.push_back(nameOf(entry) + "/" + std::to_string(kindOf(entry)));
    entry->Release();
  }
  filters->Release();
  return found;
}

TEST_F(FilterServiceTest, WordHostRegistersItsNamesFirst) {
  IQFilterService* service = createService(createWordHost(), u"VYNV6-TEXT");  // no list file
  ASSERT_NE(service, nullptr);
  const std::vector<std::string> names = namesOf(service);
  const std::vector<std::string> expected = {"Velmarin.VYN.V6", "Velmarin.VYN.Template.V6", "MSWord8",
                                             "MSWord.Template.V8", "Velmarin.XML.v6", "Velmarin.XML.Template.v6",
                                             "RTF16", "Velmarin.XML.Clipboard.v6", "Text.Clipboard",
                                             "AnsiText.Clipboard"};
  EXPECT_EQ(names, expected);

  IQFilterEntry* entry = nullptr;
  ASSERT_EQ(service->FindFilter(u"Velmarin.XML.V6", 2, 1, &entry), S_OK);
  EXPECT_EQ(nameOf(entry), "Velmarin.XML.v6");
  EXPECT_EQ(formatIdOf(entry), 0x20100001u);
  BSTR pattern = nullptr;
  ASSERT_EQ(entry->GetPattern(&pattern), S_OK);
  EXPECT_EQ(platform::toUtf8(pattern), "*.xml");
  SysFreeString(pattern);
  entry->Release();
  EXPECT_EQ(namesOf(service).size(), expected.size());  // the lookup appended nothing
  service->Release();
}

TEST_F(FilterServiceTest, LookupsMatchKindDirectionAndQualifiers) {
  IQFilterService* service = createService(createWordHost(), u"VYNV6-TEXT");
  ASSERT_NE(service, nullptr);
  struct Case {
    const char16_t* name;
    DWORD kind;
    DWORD flags;
    HRESULT expected;
    DWORD formatId;  // when found
  } cases[] = {
      {u"Velmarin.XML.Clipboard.v6", 4, 5, S_OK, 0x20100001},
      {u"Velmarin.XML.Clipboard.v6", 4, 1, E_FAIL, 0},
      {u"Velmarin.XML.Clipboard.v6", 4, 6, S_OK, 0x20100001},
      {u"Text.Clipboard", 1, 5, S_OK, 0x20100002},
      {u"Text.Clipboard", 4, 1, E_FAIL, 0},
      {u"Text.Clipboard", 4, 6, S_OK, 0x20100002},
      {u"AnsiText.Clipboard", 1, 6, E_FAIL, 0},
      {u"Velmarin.XML.v6", 2, 5, E_FAIL, 0},
      {u"Velmarin.XML.v6", 4, 2, S_OK, 0x20100001},
      {u"Velmarin.XML.v6", 8, 1, E_FAIL, 0},
      {u"Velmarin.XML.v6", 2, 4, E_FAIL, 0},  // neither import nor export
      {u"MSWord8", 0, 1, S_OK, 0x2010FFFE},
      {u"msword8", 0, 2, S_OK, 0x2010FFFE},
      {u"MSWord8", 2, 1, E_FAIL, 0},
      {u"Unknown.Format", 2, 1, E_FAIL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::toUtf8(c.name) + " kind " + std::to_string(c.kind) + " flags " + std::to_string(c.flags));
    IQFilterEntry* entry = reinterpret_cast<IQFilterEntry*>(0x1);
    ASSERT_EQ(service->FindFilter(c.name, c.kind, c.flags, &entry), c.expected);
    if (c.expected == S_OK) {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(formatIdOf(entry), c.formatId);
      EXPECT_EQ(kindOf(entry), c.kind);
      entry->Release();
    } else {
      EXPECT_EQ(entry, nullptr);
    }
  }
  EXPECT_EQ(service->FindFilter(u"Velmarin.XML.v6", 2, 1, nullptr), S_OK);
  // An unknown name was looked up, so it now has an (empty) record at the end.
  EXPECT_EQ(namesOf(service).back(), "Unknown.Format");
  service->Release();
}

TEST_F(FilterServiceTest, MasksAndFlagsOfRegistrations) {
  setScriptedRegistrations({
      {0x30000002, u"Mask.Ten", 3, 10, u"*.ten", u"ten", nullptr},
      {0x30000003, u"Mask.Zero", 1, 0, nullptr, nullptr, nullptr},
      {0x30000004, u"No.Direction", 4, 2, nullptr, nullptr, nullptr},
      {0x00000005, u"Conversion.NoBase", 1, 2, nullptr, nullptr, u"Missing.Base"},
      {0x30000006, u"High.Kind", 1, 0x80000100, nullptr, nullptr, nullptr},
  });
  IQFilterService* service = createService(createScriptedHost(), u"VYNV6-TEXT");
  ASSERT_NE(service, nullptr);
  const std::vector<std::string> expected = {"Mask.Ten", "Mask.Zero", "Missing.Base", "High.Kind"};
  EXPECT_EQ(namesOf(service), expected);

  struct Case {
    const char16_t* name;
    DWORD kind;
    HRESULT expected;
  } cases[] = {
      {u"Mask.Ten", 2, S_OK},         {u"Mask.Ten", 8, S_OK},          {u"Mask.Ten", 4, E_FAIL},
      {u"Mask.Ten", 0, E_FAIL},       {u"Mask.Zero", 0, S_OK},         {u"Mask.Zero", 2, E_FAIL},
      {u"Conversion.NoBase", 2, E_FAIL}, {u"High.Kind", 256, S_OK},    {u"High.Kind", 128, S_OK},
      {u"No.Direction", 2, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::toUtf8(c.name) + " kind " + std::to_string(c.kind));
    EXPECT_EQ(service->FindFilter(c.name, c.kind, 1, nullptr), c.expected);
  }
  EXPECT_EQ(enumerate(service, 0xFFFFFFFF, 1), (std::vector<std::string>{"Mask.Ten/2", "Mask.Ten/8"}));
  EXPECT_EQ(enumerate(service, 0xFFFFFFFF, 2), (std::vector<std::string>{"Mask.Ten/2", "Mask.Ten/8"}));
  EXPECT_EQ(enumerate(service, 4, 1), std::vector<std::string>{});
  EXPECT_EQ(enumerate(service, 0xFFFFFFFF, 4), std::vector<std::string>{});
  // High kinds share the last slot, which detection asks only for its own kind.
  FilterMedium high{256, nullptr, 0, nullptr};
  IQFilterEntry* entry = reinterpret_cast<IQFilterEntry*>(0x1);
  EXPECT_EQ(service->FindImporter(&high, &entry), E_FAIL);
  EXPECT_EQ(entry, nullptr);
  service->Release();
}

TEST_F(FilterServiceTest, EnumeratorNextSkipResetAndClone) {
  IQFilterService* service = createService(createWordHost(), u"VYNV6-TEXT");
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(enumerate(service, 6, 1), (std::vector<std::string>{"Velmarin.XML.v6/2", "Velmarin.XML.v6/4",
                                                                 "Velmarin.XML.Template.v6/2",
                                                                 "Velmarin.XML.Template.v6/4"}));
  EXPECT_EQ(enumerate(service, 5, 5), (std::vector<std::string>{"Velmarin.XML.Clipboard.v6/4", "Text.Clipboard/1",
                                                                 "Text.Clipboard/4", "AnsiText.Clipboard/1",
                                                                 "AnsiText.Clipboard/4"}));

  IQFilterEnum* filters = nullptr;
  ASSERT_EQ(service->EnumFilters(6, 1, &filters), S_OK);
  IQFilterEntry* all[4] = {};
  ULONG fetched = 0;
  ASSERT_EQ(filters->Next(4, all, &fetched), S_OK);
  ASSERT_EQ(fetched, 4u);

  IQFilterEntry* got[3] = {};
  ASSERT_EQ(filters->Reset(), S_OK);
  ASSERT_EQ(filters->Next(2, got, &fetched), S_OK);
  got[0]->Release();
  got[1]->Release();
  got[0] = got[1] = nullptr;
  EXPECT_EQ(filters->Next(3, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(got[0], all[2]);
  EXPECT_EQ(got[1], all[3]);
  EXPECT_EQ(got[2], nullptr);
  got[0]->Release();
  got[1]->Release();
  EXPECT_EQ(filters->Next(1, got, nullptr), S_FALSE);
  EXPECT_EQ(filters->Next(0, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 0u);

  ASSERT_EQ(filters->Reset(), S_OK);
  EXPECT_EQ(filters->Skip(1), S_OK);
  ASSERT_EQ(filters->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(got[0], all[1]);
  got[0]->Release();

  IQFilterEnum* clone = nullptr;
  ASSERT_EQ(filters->Clone(&clone), S_OK);
  ASSERT_EQ(clone->Next(1, got, &fetched), S_OK);
  EXPECT_EQ(got[0], all[0]);
  got[0]->Release();
  EXPECT_EQ(clone->Skip(10), S_FALSE);
  EXPECT_EQ(filters->Clone(nullptr), E_INVALIDARG);
  clone->Release();
  filters->Release();
  for (IQFilterEntry* entry : all) entry->Release();
  EXPECT_EQ(service->EnumFilters(6, 1, nullptr), E_INVALIDARG);
  service->Release();
}

TEST_F(FilterServiceTest, ListSectionsChooseThePlugins) {
  for (const char* name : {"libbefore.so", "libA.so", "libB.so", "libC.so", "libD.so", "libE.so"}) placePlugin(name);
  writeList(
      "libbefore.so\n"
      "[VYNV6-TEXT]\n"
      "libA.so\n"
      "[VYNV6-NYX]\n"
      "libB.so\n"
      "[vynv6-text]\n"
      "libC.so\n"
      "\t[VYNV6-TEXT] trailing words\n"
      "\n"
      "libD.so extra words\n"
      "libmissing.so\n"
      "[\n"
      "libE.so\n");
  IQFilterService* service = createService(createWordHost(), u"VYNV6-TEXT");
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"libA.so init 0", "libA.so register", "libD.so init 0",
                                                  "libD.so register"}));
  service->Release();
  EXPECT_EQ(logLines(), (std::vector<std::string>{"libA.so init 0", "libA.so register", "libD.so init 0",
                                                  "libD.so register", "libA.so term", "libD.so term"}));
}

TEST_F(FilterServiceTest, PluginReplacesTheHostsFilter) {
  setScriptedRegistrations({{0x30000001, u"MSWord8", 1, 2, u"*.doc", u"host reader", nullptr}});
  placePlugin("libA.so");
  writeList("[VYNV6-TEXT]\nlibA.so\n");
  IQFilterService* service = createService(createScriptedHost(), u"VYNV6-TEXT");
  ASSERT_NE(service, nullptr);
  IQFilterEntry* entry = nullptr;
  ASSERT_EQ(service->FindFilter(u"MSWord8", 2, 1, &entry), S_OK);
  EXPECT_EQ(descriptionOf(entry), "Test Word reader");
  entry->Release();
  EXPECT_EQ(namesOf(service).front(), "MSWord8");  // one record for both
  service->Release();
}

TEST_F(FilterServiceTest, FailingPluginsLeaveNoTrace) {
  setScriptedRegistrations({{0x30000001, u"MSWord8", 1, 2, u"*.doc", u"host reader", nullptr}});
  placePlugin("libA.so");
  placePlugin("libF.so", /*failing=*/true);
  struct Case {
    const char* list;
    bool pluginKept;
  } cases[] = {
      {"[VYNV6-TEXT]\nlibF.so\n", false},           // the last plug-in fails
      {"[VYNV6-TEXT]\nlibA.so\nlibF.so\n", true},   // an earlier one stays
      {"[VYNV6-TEXT]\nlibF.so\nlibA.so\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    writeList(c.list);
    IQFilterService* service = createService(createScriptedHost(), u"VYNV6-TEXT");
    ASSERT_NE(service, nullptr);
    IQFilterEntry* entry = nullptr;
    ASSERT_EQ(service->FindFilter(u"MSWord8", 2, 1, &entry), S_OK);
    EXPECT_EQ(descriptionOf(entry), c.pluginKept ? "Test Word reader" : "host reader");
    entry->Release();
    EXPECT_EQ(service->FindFilter(u"QmxTest.Document", 2, 1, nullptr), c.pluginKept ? S_OK : E_FAIL);
    const std::vector<std::string> listed = enumerate(service, 0xFFFFFFFF, 1);
    EXPECT_EQ(contains(listed, "QmxTest.Document/2"), c.pluginKept);
    EXPECT_EQ(contains(namesOf(service), "QmxTest.Builtin"), c.pluginKept);
    service->Release();
  }
  // The failing copy was unloaded right after its registration each time.
  std::vector<std::string> failing;
  for (const std::string& line : logLines())
    if (line.rfind("libF.so", 0) == 0) failing.push_back(line);
  ASSERT_EQ(failing.size(), 9u);
  for (size_t i = 0; i < failing.size(); i += 3) {
    EXPECT_EQ(failing[i], "libF.so init 0");
    EXPECT_EQ(failing[i + 1], "libF.so register");
    EXPECT_EQ(failing[i + 2], "libF.so term");
  }
}

TEST_F(FilterServiceTest, CreationResults) {
  placePlugin("libA.so");
  struct Case {
    const char* list;  // null: no list file
    bool withHost;
    HRESULT hostResult;
    HRESULT expected;
  } cases[] = {
      {nullptr, true, S_OK, S_OK},
      {nullptr, true, S_FALSE, S_FALSE},
      {"[VYNV6-TEXT]\nlibA.so\n", true, E_UNEXPECTED, E_UNEXPECTED},
      {nullptr, false, S_OK, E_FAIL},
      {"[VYNV6-TEXT]\nlibmissing.so\n", false, S_OK, E_FAIL},
      {"[VYNV6-TEXT]\nlibA.so\n", false, S_OK, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list ? c.list : "(no list)") + (c.withHost ? " with host" : " without host"));
    std::filesystem::remove(m_addins + "/plugin.ini");
    if (c.list != nullptr) writeList(c.list);
    setScriptedRegistrations({{0x30000001, u"Host.Format", 1, 2, nullptr, nullptr, nullptr}}, c.hostResult);
    IQFilterService* untouched = reinterpret_cast<IQFilterService*>(0x1);
    IQFilterService* service = untouched;
    IQModule* host = c.withHost ? createScriptedHost() : nullptr;
    EXPECT_EQ(_qmx_CreateFilterService(host, u"VYNV6-TEXT", &service), c.expected);
    if (host != nullptr) host->Release();
    if (FAILED(c.expected)) {
      EXPECT_EQ(service, untouched);
    } else {
      ASSERT_NE(service, untouched);
      EXPECT_EQ(service->FindFilter(u"Host.Format", 2, 1, nullptr), c.withHost ? S_OK : E_FAIL);
      service->Release();
    }
  }
  EXPECT_EQ(_qmx_CreateFilterService(nullptr, u"VYNV6-TEXT", nullptr), E_INVALIDARG);
  // Every plug-in that was loaded was unloaded again.
  const std::vector<std::string> lines = logLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "libA.so init 0"),
            std::count(lines.begin(), lines.end(), "libA.so term"));
}

TEST_F(FilterServiceTest, DetectionAsksPlainImportersInTableOrder) {
  placePlugin("libA.so");
  writeList("[VYNV6-TEXT]\nlibA.so\n");
  writeFile(file("own.qtd"), "QMXTESThello");
  writeFile(file("doc.xml"), "<?xml version=\"1.0\"?><doc/>");
  writeFile(file("other.bin"), "nothing anyone knows");
  IQFilterService* service = createService(createWordHost(), u"VYNV6-TEXT");
  ASSERT_NE(service, nullptr);
  struct Case {
    std::string file;
    HRESULT expected;
    std::string name;
  } cases[] = {
      {"own.qtd", S_OK, "QmxTest.Document"},
      {"doc.xml", S_OK, "Velmarin.XML.v6"},
      {"other.bin", E_FAIL, "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FileMedium medium(file(c.file));
    IQFilterEntry* entry = reinterpret_cast<IQFilterEntry*>(0x1);
    EXPECT_EQ(service->FindImporter(&medium.medium, &entry), c.expected);
    EXPECT_EQ(nameOf(entry), c.name);
    if (entry != nullptr) entry->Release();
  }
  FileMedium medium(file("own.qtd"));
  EXPECT_EQ(service->FindImporter(&medium.medium, nullptr), E_INVALIDARG);
  IQFilterEntry* entry = nullptr;
  EXPECT_EQ(service->FindImporter(nullptr, &entry), E_INVALIDARG);
  service->Release();
}

TEST_F(FilterServiceTest, SheetHostRegistrationsAndDetection) {
  IQModule* host = createSheetHost();
  void* address = nullptr;
  ASSERT_EQ(host->GetProc("filterpluginRegister", &address), S_OK);
  EXPECT_EQ(reinterpret_cast<FilterPluginRegister>(address)(nullptr), E_INVALIDARG);
  EXPECT_EQ(host->GetProc("filterpluginTransfer", &address), E_FAIL);

  IQFilterService* service = createService(host, u"VYNV6-NYX");
  ASSERT_NE(service, nullptr);
  struct Case {
    const char16_t* name;
    DWORD formatId;
    const char* pattern;
  } cases[] = {
      {u"NYX", 0xFFF00001, "*.nyx"},
      {u"NYXT", 0xFFF00002, "*.nyxt"},
      {u"XLS", 0xFFF00003, "*.xls"},
      {u"XLT", 0xFFF00004, "*.xlt"},
  };
  for (const Case& c : cases) {
    for (DWORD kind : {2u, 4u}) {
      for (DWORD flags : {1u, 2u}) {
        IQFilterEntry* entry = nullptr;
        ASSERT_EQ(service->FindFilter(c.name, kind, flags, &entry), S_OK);
        EXPECT_EQ(formatIdOf(entry), c.formatId);
        BSTR pattern = nullptr;
        ASSERT_EQ(entry->GetPattern(&pattern), S_OK);
        EXPECT_EQ(platform::toUtf8(pattern), c.pattern);
        SysFreeString(pattern);
        entry->Release();
      }
    }
  }
  EXPECT_EQ(enumerate(service, 1, 5), (std::vector<std::string>{"Nyx.Clipboard.UnicodeText/1", "Nyx.Clipboard.Text/1"}));

  writeFile(file("book.xls"), "anything");
  FileMedium medium(file("book.xls"));
  IQFilterEntry* entry = nullptr;
  ASSERT_EQ(service->FindImporter(&medium.medium, &entry), S_OK);
  EXPECT_EQ(nameOf(entry), "NYX");
  sheetHostCalls().clear();
  PlainObject target;
  EXPECT_EQ(entry->Transfer(&medium.medium, nullptr, &target), S_OK);
  EXPECT_EQ(sheetHostCalls(), std::vector<std::string>{"import FFF00001"});
  entry->Release();
  service->Release();
}

// The list staged with the build: both hosts' sections are there, and
// whatever they name, the service stands on the host's registration.
TEST(StagedPluginListTest, HostsCreateTheirServices) {
  const LONG before = qmx::liveObjectCount();
  struct Case {
    IQModule* (*makeHost)();
    const char16_t* section;
    const char16_t* format;
  } cases[] = {
      {&createWordHost, u"VYNV6-TEXT", u"Velmarin.XML.v6"},
      {&createSheetHost, u"VYNV6-NYX", u"NYX"},
  };
  for (const Case& c : cases) {
    IQFilterService* service = createService(c.makeHost(), c.section);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->FindFilter(c.format, 2, 1, nullptr), S_OK);
    IQFilterEnum* filters = nullptr;
    ASSERT_EQ(service->EnumFilters(6, 3, &filters), S_OK);
    IQFilterEntry* entry = nullptr;
    ASSERT_EQ(filters->Next(1, &entry, nullptr), S_OK);
    entry->Release();
    filters->Release();
    service->Release();
  }
  EXPECT_EQ(qmx::liveObjectCount(), before);  // entries, enumerators and services are all gone
}

// With the module heap failing after n blocks, creation either works or
// reports E_OUTOFMEMORY, and nothing stays behind either way.
TEST(FilterServiceMemoryTest, CreationSurvivesExhaustion) {
  const LONG before = qmx::liveObjectCount();
  bool succeeded = false;
  for (long blocks = 0; blocks < 100 && !succeeded; ++blocks) {
    SCOPED_TRACE(blocks);
    IQModule* host = createWordHost();
    IQFilterService* service = nullptr;
    qmx::failAllocationsAfter(blocks);
    const HRESULT hr = _qmx_CreateFilterService(host, nullptr, &service);
    qmx::stopFailingAllocations();
    host->Release();
    if (hr == E_OUTOFMEMORY) {
      EXPECT_EQ(service, nullptr);
    } else {
      ASSERT_EQ(hr, S_OK);
      EXPECT_EQ(service->FindFilter(u"Text.Clipboard", 1, 5, nullptr), S_OK);
      service->Release();
      succeeded = true;
    }
    EXPECT_EQ(qmx::liveObjectCount(), before);
  }
  EXPECT_TRUE(succeeded);
}

}  // namespace
}  // namespace qmx_test
