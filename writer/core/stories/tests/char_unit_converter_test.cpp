#include "writer/core/stories/tests/story_host.h"

namespace storytest {
namespace {

constexpr DWORD kSize = 11, kScaling = 26, kSpacing = 27;

TEST(CharUnits, UnitIsSizeTimesScalingPlusTwiceTheSpacing) {
  struct Case {
    AttrValue size, scaling, spacing;
    float characters;
    LONG twips;
  };
  for (Case c : {Case{210, 100, 0, 2.0f, 420}, Case{210, 50, 0, 2.0f, 210}, Case{210, 100, 20, 1.0f, 250},
                 Case{210, 100, 20, 2.0f, 500}, Case{210, 100, 0, 1.5f, 315}, Case{210, 100, 0, -2.0f, -420},
                 Case{210, 33, 0, 1.0f, 69}, Case{210, 100, 0, 0.0f, 0}}) {
    StoryHost host;
    setBaseCharacter(host, kSize, c.size);
    setBaseCharacter(host, kScaling, c.scaling);
    setBaseCharacter(host, kSpacing, c.spacing);
    IQCharUnitConverter* units = nullptr;
    ASSERT_EQ(CreateStyleWatch(&host.hub, host.sheet, &units), S_OK);
    EXPECT_EQ(units->CharsToTwips(c.characters), c.twips) << c.size << " " << c.scaling << " " << c.spacing;
    units->Release();
  }
}

TEST(CharUnits, ANewBaseSizeCountsFromTheDocumentWideNotification) {
  StoryHost host;
  setBaseCharacter(host, kSize, 210);
  IQCharUnitConverter* units = nullptr;
  ASSERT_EQ(CreateStyleWatch(&host.hub, host.sheet, &units), S_OK);
  ASSERT_EQ(host.hub.listeners.size(), 1u);
  EXPECT_EQ(host.hub.listeners[0].mask, 8u);
  setBaseCharacter(host, kSize, 240);
  EXPECT_EQ(units->CharsToTwips(2.0f), 420);  // not told yet
  EXPECT_EQ(host.hub.FireInserted(0, 1, 0), S_OK);
  EXPECT_EQ(units->CharsToTwips(2.0f), 420);
  EXPECT_EQ(host.hub.FireState(1), S_OK);
  EXPECT_EQ(units->CharsToTwips(2.0f), 480);
  units->Release();
  EXPECT_TRUE(host.hub.listeners.empty()) << "the converter leaves the hub when it goes";
}

TEST(CharUnits, WithoutABaseStyleTheCharacterDefaultsApply) {
  StoryHost host;
  ASSERT_GE(_qmx_BeforeModifyAtom(host.baseStyle), 0);
  ASSERT_EQ(host.sheet->DeleteStyle(u"Normal"), S_OK);
  IQCharUnitConverter* units = nullptr;
  ASSERT_EQ(CreateStyleWatch(&host.hub, host.sheet, &units), S_OK);
  EXPECT_EQ(units->CharsToTwips(1.0f), 200);
  IUnknown* listener = nullptr;
  EXPECT_EQ(units->QueryInterface(IID_IQTextEditListener, reinterpret_cast<void**>(&listener)), S_OK);
  ASSERT_NE(listener, nullptr);
  auto* sink = static_cast<IQTextEditListener*>(listener);
  EXPECT_EQ(sink->OnTextInserted(0, 1, 0), E_NOTIMPL);
  EXPECT_EQ(sink->OnTextDeleted(0, 1, 0), E_NOTIMPL);
  EXPECT_EQ(sink->OnTextEdited(0, 1, 0), E_NOTIMPL);
  EXPECT_EQ(sink->OnEditState(0), S_OK);
  listener->Release();
  units->Release();
  EXPECT_EQ(CreateStyleWatch(nullptr, host.sheet, &units), E_INVALIDARG);
  EXPECT_EQ(units, nullptr);
}

}  // namespace
}  // namespace storytest
