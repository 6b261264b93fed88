#include "writer/ui/named_command_bar.h"

#include <gtest/gtest.h>

#include "office/qmx_library.h"
#include "writer/ui/tests/automation_fakes.h"

namespace {

TEST(NamedCommandBar, EachRoutineFetchesItsBarByName) {
  FakeAutomation application, bars, preview, headerFooter, textBox, wordArt;
  application.objects[u"CommandBars"] = &bars;
  bars.answersTo = {qmxlib::IID_ICommandBars};
  bars.namedItems = {{u"Print Preview", &preview},
                     {u"Header and Footer", &headerFooter},
                     {u"Text Box", &textBox},
                     {u"Word Art", &wordArt}};
  struct Case {
    HRESULT (*routine)(IDispatch*, IDispatch**);
    FakeAutomation* bar;
  };
  const Case cases[] = {{GetPrintPreviewCommandBar, &preview},
                        {GetHeaderFooterCommandBar, &headerFooter},
                        {GetTextBoxCommandBar, &textBox},
                        {GetWordArtCommandBar, &wordArt}};
  for (const Case& c : cases) {
    IDispatch* bar = nullptr;
    ASSERT_EQ(S_OK, c.routine(&application, &bar));
    EXPECT_EQ(static_cast<IDispatch*>(c.bar), bar);
    bar->Release();
    EXPECT_EQ(1u, c.bar->refs);
  }
  EXPECT_EQ((std::vector<std::u16string>{u"Print Preview", u"Header and Footer", u"Text Box", u"Word Art"}),
            bars.itemNames);
  EXPECT_EQ(1u, bars.refs);
}

TEST(NamedCommandBar, FailuresHandOutNothing) {
  FakeAutomation application, bars, plain;
  bars.answersTo = {qmxlib::IID_ICommandBars};
  struct Case {
    const char* what;
    IDispatch* application;
    IDispatch* collection;
    HRESULT expected;
  };
  const Case cases[] = {
      {"no application", nullptr, &bars, E_FAIL},
      {"no command bars", &application, nullptr, E_FAIL},
      {"not a command-bar collection", &application, &plain, E_FAIL},
      {"unknown bar", &application, &bars, DISP_E_BADINDEX},
  };
  for (const Case& c : cases) {
    application.objects[u"CommandBars"] = c.collection;
    IDispatch* bar = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(c.expected, GetWordArtCommandBar(c.application, &bar)) << c.what;
    EXPECT_EQ(nullptr, bar) << c.what;
  }
  EXPECT_EQ(1u, bars.refs);
  EXPECT_EQ(1u, plain.refs);
}

}  // namespace
