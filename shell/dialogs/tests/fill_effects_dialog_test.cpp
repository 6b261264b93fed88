#include "shell/dialogs/fill_effects_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "shell/app/application.h"
#include "shell/controls/qt/tests/qt_test_support.h"
#include "shell/dialogs/tests/qmx_stubs.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell::dialogs {
namespace {

using testing::Stub;
using testing::StubColorFormat;
using testing::StubFillFormat;
using testing::StubLineFormat;

// A colour of a format object; writes go to the owner's log.
class FakeColor final : public StubColorFormat {
 public:
  FakeColor(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  HRESULT STDMETHODCALLTYPE get_RGB(LONG* value) override {
    *value = rgb;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_RGB(LONG value) override {
    m_log->push_back(m_name + ".RGB=" + std::to_string(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_SchemeColor(INT* value) override {
    *value = scheme;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_SchemeColor(INT value) override {
    m_log->push_back(m_name + ".SchemeColor=" + std::to_string(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Type(LONG* value) override {
    *value = type;
    return S_OK;
  }
  LONG rgb = 0, type = 1;
  INT scheme = 0;

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

class FakeFill final : public StubFillFormat {
 public:
  HRESULT STDMETHODCALLTYPE get_Type(LONG* value) override {
    *value = type;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ForeColor(IDispatch** value) override {
    *value = &fore;
    fore.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BackColor(IDispatch** value) override {
    *value = &back;
    back.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Transparency(FLOAT* value) override {
    *value = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Transparency(FLOAT value) override {
    log.push_back("Transparency=" + std::to_string(static_cast<int>(value * 100)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_GradientStyle(LONG* value) override {
    *value = style;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_GradientVariant(INT* value) override {
    *value = variant;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_GradientColorType(LONG* value) override {
    *value = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_GradientDegree(FLOAT* value) override {
    *value = 0.5f;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Pattern(LONG* value) override {
    *value = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Patterned(LONG pattern) override {
    log.push_back("Patterned=" + std::to_string(pattern));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OneColorGradient(LONG style, INT variant, FLOAT degree) override {
    log.push_back("OneColorGradient=" + std::to_string(style) + "," + std::to_string(variant) + "," +
                  std::to_string(static_cast<int>(degree * 510 + 0.5f)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE TwoColorGradient(LONG style, INT variant) override {
    log.push_back("TwoColorGradient=" + std::to_string(style) + "," + std::to_string(variant));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PresetTextured(LONG texture) override {
    log.push_back("PresetTextured=" + std::to_string(texture));
    return S_OK;
  }
  HRESULT queryOther(REFIID iid, void** object) override {
    if (textures && iid == IID_IQMX_UserTextureMgr) return textures->QueryInterface(iid, object);
    *object = nullptr;
    return E_NOINTERFACE;
  }
  std::vector<std::string> log;
  FakeColor fore{&log, "ForeColor"}, back{&log, "BackColor"};
  LONG type = kFillSolid, style = 1;
  INT variant = 1;
  IUnknown* textures = nullptr;
};

class FakeLine final : public StubLineFormat {
 public:
  HRESULT STDMETHODCALLTYPE get_ForeColor(IDispatch** value) override {
    *value = &fore;
    fore.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BackColor(IDispatch** value) override {
    *value = &back;
    back.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Pattern(LONG* value) override {
    *value = pattern;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Pattern(LONG value) override {
    log.push_back("Pattern=" + std::to_string(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Visible(LONG value) override {
    log.push_back("Visible=" + std::to_string(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Transparency(FLOAT value) override {
    log.push_back("Transparency=" + std::to_string(static_cast<int>(value)));
    return S_OK;
  }
  std::vector<std::string> log;
  FakeColor fore{&log, "ForeColor"}, back{&log, "BackColor"};
  LONG pattern = 5;
};

class FakeExtraColors final : public Stub<ExtraColors, IID_ExtraColors> {
 public:
  HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* value) override {
    *value = static_cast<LONG>(colours.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, LONG* colour) override {
    if (index < 1 || index > static_cast<LONG>(colours.size())) return E_INVALIDARG;
    *colour = colours[static_cast<size_t>(index - 1)];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Add(LONG colour) override {
    colours.push_back(colour);
    return S_OK;
  }
  std::vector<LONG> colours;
};

class FakeDocument final : public IQDocumentServices {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IQDocumentServices) {
      *object = static_cast<IQDocumentServices*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    *service = nullptr;
    if (iid == IID_ExtraColors) return extra.QueryInterface(iid, service);
    return E_NOINTERFACE;
  }
  FakeExtraColors extra;
  ULONG refs = 1;
};

class FakeTexture final : public IUserTexture {
 public:
  explicit FakeTexture(std::u16string name) : m_name(std::move(name)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IUserTexture) {
      *object = static_cast<IUserTexture*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override {
    *name = SysAllocString(m_name.c_str());
    return S_OK;
  }

 private:
  ~FakeTexture() = default;
  std::u16string m_name;
};

class FakeTextures final : public IQMX_UserTextureMgr {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IQMX_UserTextureMgr) {
      *object = static_cast<IQMX_UserTextureMgr*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE AddTextureFromFile(const OLECHAR* file, const OLECHAR* name,
                                               IUserTexture** texture) override {
    added.emplace_back(file);
    *texture = new FakeTexture(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumTextures(IEnumUserTextures** textures) override {
    *textures = nullptr;
    return E_FAIL;
  }
  std::vector<std::u16string> added;
  ULONG refs = 1;
};

class FillEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::qt::testing::app();
    setShellMainThread();
    RegisterFillEffectsDialog();
  }
  void TearDown() override {
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterFillEffectsDialog();
    SetFillEffectChoosers(nullptr, nullptr);
  }
  void create(IUnknown* source, IUnknown* data) {
    ASSERT_EQ(ShowShellDialog(kFillEffectsDialogId, source, data, &sink, 0, &dialog), S_OK);
    form = dynamic_cast<TFillEffectDlg*>(dialog);
    ASSERT_NE(form, nullptr);
  }
  FakeFill fill;
  FakeLine line;
  FakeDocument document;
  FakeTextures textures;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  TFillEffectDlg* form = nullptr;
};

TEST_F(FillEffectsTest, ExtraPalettesAppearAfterTheFirstMoreColoursChoice) {
  SetFillEffectChoosers(
      [](TColor& colour) {
        colour = 0x00336699;
        return true;
      },
      nullptr);
  create(&fill, &document);
  for (int popup = 0; popup < 4; ++popup) EXPECT_FALSE(form->PopupState(popup).ExtraVisible) << popup;
  form->MoreColoursClicked(TFillEffectDlg::ppBack);
  for (int popup = 0; popup < 4; ++popup) EXPECT_TRUE(form->PopupState(popup).ExtraVisible) << popup;
  EXPECT_EQ(document.extra.colours, std::vector<LONG>{0x00336699});
  EXPECT_EQ(form->Colour(TFillEffectDlg::ppBack).Color, 0x00336699u);
  EXPECT_EQ(form->Colour(TFillEffectDlg::ppBack).Type, 1);
  EXPECT_EQ(form->PopupState(TFillEffectDlg::ppBack).ExtraCell, 0);
}

TEST_F(FillEffectsTest, FromCentreLeavesTwoVariantsAndGreysTheOthers) {
  create(&fill, &document);
  form->ShadingStyleClicked(5);
  EXPECT_EQ(form->GradientStyle(), 7);
  EXPECT_EQ(form->VariantCells(), 2);
  EXPECT_FALSE(form->Previews()[0].ButtonFace);
  EXPECT_FALSE(form->Previews()[1].ButtonFace);
  EXPECT_TRUE(form->Previews()[2].ButtonFace);
  EXPECT_TRUE(form->Previews()[3].ButtonFace);
  form->ShadingStyleClicked(4);  // from a corner: one corner per variant
  EXPECT_EQ(form->VariantCells(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form->Previews()[static_cast<size_t>(i)].Corner, i + 1);
}

TEST(FillEffectsColours, DarkLightBlendsTowardsWhiteOrBlack) {
  const TColor colour = 0x00204080;
  const struct {
    int position;
    TColor expected;
  } cases[] = {
      {255, colour},
      {510, static_cast<TColor>(((0x20 + (255 - 0x20) * 255 / 256) << 16) | ((0x40 + (255 - 0x40) * 255 / 256) << 8) |
                                (0x80 + (255 - 0x80) * 255 / 256))},
      {0, static_cast<TColor>(((0x20 - 0x20 * 255 / 256) << 16) | ((0x40 - 0x40 * 255 / 256) << 8) |
                              (0x80 - 0x80 * 255 / 256))},
      {383, static_cast<TColor>(((0x20 + (255 - 0x20) * 128 / 256) << 16) |
                                ((0x40 + (255 - 0x40) * 128 / 256) << 8) | (0x80 + (255 - 0x80) * 128 / 256))},
  };
  for (const auto& c : cases) EXPECT_EQ(DarkLightColor(colour, c.position), c.expected) << c.position;
  EXPECT_EQ(DarkLightColor(0x00FFFFFF, 0), 0x00010101u);
  EXPECT_EQ(DarkLightColor(0, 510), 0x00FEFEFEu);
}

TEST(FillEffectsColours, VariantsReorderTheStops) {
  const std::vector<TGradientStop> stops = {{1, 0}, {2, 30}, {3, 100}};
  EXPECT_EQ(MakeGradientStops(stops, 1), stops);
  EXPECT_EQ(MakeGradientStops(stops, 2), (std::vector<TGradientStop>{{3, 0}, {2, 70}, {1, 100}}));
  EXPECT_EQ(MakeGradientStops(stops, 3),
            (std::vector<TGradientStop>{{1, 0}, {2, 15}, {3, 50}, {3, 50}, {2, 85}, {1, 100}}));
  EXPECT_EQ(MakeGradientStops(stops, 4),
            (std::vector<TGradientStop>{{3, 0}, {2, 35}, {1, 50}, {1, 50}, {2, 65}, {3, 100}}));
  const auto& preset = PresetGradientStops(1);
  ASSERT_EQ(preset.size(), 5u);
  EXPECT_EQ(preset[0], (TGradientStop{0x00840012, 0}));
  EXPECT_EQ(preset.back().Position, 100);
  for (int p = 1; p <= kPresetGradientCount; ++p) {
    ASSERT_FALSE(PresetGradientStops(p).empty()) << p;
    EXPECT_EQ(PresetGradientStops(p).front().Position, 0) << p;
    EXPECT_EQ(PresetGradientStops(p).back().Position, 100) << p;
    EXPECT_LE(PresetGradientStops(p).size(), 19u) << p;
  }
}

TEST_F(FillEffectsTest, TheOneColourPreviewUsesTheDarkLightPosition) {
  fill.fore.rgb = 0x00204080;
  create(&fill, &document);
  form->DarkLightMoved(255, true);
  ASSERT_EQ(form->Previews()[0].Stops.size(), 2u);
  EXPECT_EQ(form->Previews()[0].Stops[0].Color, 0x00204080u);
  EXPECT_EQ(form->Previews()[0].Stops[1].Color, 0x00204080u);
  form->DarkLightMoved(510, true);
  EXPECT_EQ(form->Previews()[0].Stops[1].Color, DarkLightColor(0x00204080, 510));
  // Variant 2 runs the other way.
  EXPECT_EQ(form->Previews()[1].Stops[0].Color, DarkLightColor(0x00204080, 510));
}

TEST_F(FillEffectsTest, AMixedFillOpensTheGradientPageWithOkDisabled) {
  fill.type = kFillMixed;
  create(&fill, &document);
  EXPECT_EQ(form->ActivePage(), TFillEffectDlg::pgGradient);
  EXPECT_EQ(form->SelectedVariant(), -1);
  EXPECT_FALSE(form->btnOK.Enabled);
  form->btnOKClick();
  EXPECT_TRUE(fill.log.empty());
  form->VariantCellSelected(2);
  EXPECT_TRUE(form->btnOK.Enabled);
  form->btnOKClick();
  EXPECT_EQ(form->modalForm().modalResult, 1);
  ASSERT_GE(fill.log.size(), 2u);
  EXPECT_EQ(fill.log[0], "Transparency=0");
  EXPECT_EQ(fill.log[1], "OneColorGradient=1,3,120");
  // A one-colour gradient writes no back colour.
  for (const auto& entry : fill.log) EXPECT_EQ(entry.find("BackColor"), std::string::npos) << entry;
}

TEST_F(FillEffectsTest, TwoOtherTexturesAddTwoCellsAndSelectTheLast) {
  fill.textures = &textures;
  std::vector<std::u16string> files = {u"/pics/wood.grain.bmp", u"/pics/stone.jpg"};
  size_t next = 0;
  SetFillEffectChoosers(nullptr, [&](const std::u16string& title, std::u16string& path) {
    EXPECT_EQ(title, u"选择纹理");
    path = files[next++];
    return true;
  });
  create(&fill, &document);
  form->btnOtherTextureClick();
  form->btnOtherTextureClick();
  EXPECT_EQ(form->TextureCellCount(), kPresetTextureCount + 2);
  EXPECT_EQ(form->SelectedTexture(), kPresetTextureCount + 1);
  EXPECT_EQ(form->lblTextureName.Text, u"stone");
  EXPECT_EQ(form->TextureType(), 2);
  EXPECT_EQ(form->FillType(), kFillTextured);
  EXPECT_TRUE(form->btnOK.Enabled);
  EXPECT_EQ(textures.added, files);
  form->TextureCellSelected(0);
  EXPECT_EQ(form->lblTextureName.Text, u"Woven_mat");
  form->btnOKClick();
  EXPECT_EQ(fill.log[1], "PresetTextured=29");
}

TEST_F(FillEffectsTest, APatternColourChosenFirstSelectsTheFirstPattern) {
  create(&fill, &document);
  EXPECT_EQ(form->SelectedPattern(), -1);
  form->SchemeColourChosen(TFillEffectDlg::ppPatternFore, 2);
  EXPECT_EQ(form->SelectedPattern(), 0);
  EXPECT_EQ(form->Pattern(), 1);
  EXPECT_EQ(form->lblPatternName.Text, u"5%");
  EXPECT_EQ(form->FillType(), kFillPatterned);
  form->PatternCellSelected(12);
  form->SchemeColourChosen(TFillEffectDlg::ppPatternBack, 0);
  EXPECT_EQ(form->Pattern(), 21);  // a chosen pattern stays
  form->btnOKClick();
  const std::vector<std::string> expected = {"Transparency=0", "Patterned=21", "ForeColor.SchemeColor=3",
                                             "BackColor.SchemeColor=1"};
  EXPECT_EQ(fill.log, expected);
}

TEST_F(FillEffectsTest, LineModeWritesOnlyVisibilityTransparencyPatternAndColours) {
  line.fore.rgb = 0x000000FF;
  line.back.type = 2;
  line.back.scheme = 4;
  create(&line, &document);
  EXPECT_TRUE(form->LineMode());
  EXPECT_EQ(form->Caption(), u"带图案线条");
  EXPECT_EQ(form->ActivePage(), TFillEffectDlg::pgPattern);
  EXPECT_EQ(form->Pattern(), 5);
  EXPECT_TRUE(form->btnOK.Enabled);
  form->btnOKClick();
  const std::vector<std::string> expected = {"Visible=-1", "Transparency=0", "Pattern=5", "ForeColor.RGB=255",
                                             "BackColor.SchemeColor=4"};
  EXPECT_EQ(line.log, expected);
  EXPECT_EQ(form->modalForm().modalResult, 1);
}

TEST_F(FillEffectsTest, CancelWritesNothing) {
  fill.type = kFillGradient;
  fill.style = 2;
  fill.variant = 2;
  create(&fill, &document);
  EXPECT_EQ(form->GradientStyle(), 2);
  EXPECT_EQ(form->SelectedVariant(), 1);
  EXPECT_EQ(form->DarkLight(), 255);
  EXPECT_TRUE(form->btnOK.Enabled);
  form->btnCancelClick();
  EXPECT_EQ(form->modalForm().modalResult, 2);
  EXPECT_TRUE(fill.log.empty());
}

// The format-shape dialog's line wrapper with a page control that allows
// transparency and shows only the pattern page.
class FakeWrapperSource final : public ILineFormatWapper, public IDlgPageControl {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_ILineFormatWapper) {
      *object = static_cast<ILineFormatWapper*>(this);
    } else if (iid == IID_IDlgPageControl) {
      *object = static_cast<IDlgPageControl*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  LONG STDMETHODCALLTYPE GetBackColorType() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetBackColorType(LONG v) override { return note("BackType", v); }
  LONG STDMETHODCALLTYPE GetBackSchemeIndex() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetBackSchemeIndex(LONG v) override { return note("BackScheme", v); }
  LONG STDMETHODCALLTYPE GetBackRGB() override { return 0x00FFFFFF; }
  HRESULT STDMETHODCALLTYPE SetBackRGB(LONG v) override { return note("BackRGB", v); }
  LONG STDMETHODCALLTYPE GetForeColorType() override { return 2; }
  HRESULT STDMETHODCALLTYPE SetForeColorType(LONG v) override { return note("ForeType", v); }
  LONG STDMETHODCALLTYPE GetForeSchemeIndex() override { return 3; }
  HRESULT STDMETHODCALLTYPE SetForeSchemeIndex(LONG v) override { return note("ForeScheme", v); }
  LONG STDMETHODCALLTYPE GetForeRGB() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetForeRGB(LONG v) override { return note("ForeRGB", v); }
  LONG STDMETHODCALLTYPE GetPattern() override { return 21; }
  HRESULT STDMETHODCALLTYPE SetPattern(LONG v) override { return note("Pattern", v); }
  HRESULT STDMETHODCALLTYPE GetVisiblePages(LONG* mask) override {
    *mask = 4;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetVisiblePages(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetEnabledPages(LONG* mask) override {
    *mask = 4;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetEnabledPages(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetFillMode(LONG* mode) override {
    *mode = 2;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetFillMode(LONG) override { return S_OK; }
  HRESULT note(const char* what, LONG value) {
    log.push_back(std::string(what) + "=" + std::to_string(value));
    return S_OK;
  }
  std::vector<std::string> log;
  ULONG refs = 1;
};

TEST_F(FillEffectsTest, TheLineWrapperGetsThePatternPageColours) {
  FakeWrapperSource wrapper;
  create(static_cast<ILineFormatWapper*>(&wrapper), &document);
  EXPECT_EQ(form->Caption(), u"带图案线条");
  EXPECT_EQ(form->SixthStyleCaption, u"Fro&m center");
  EXPECT_TRUE(form->TransparencyEnabled);
  EXPECT_EQ((std::array<bool, 4>{false, false, true, false}), form->PageVisible);
  EXPECT_EQ(form->ActivePage(), TFillEffectDlg::pgPattern);
  EXPECT_EQ(form->Pattern(), 21);
  EXPECT_EQ(form->lblPatternName.Text, u"浅色下对角线");
  form->SetActivePage(TFillEffectDlg::pgGradient);  // not a visible page
  EXPECT_EQ(form->ActivePage(), TFillEffectDlg::pgPattern);
  form->ExtraColourChosen(TFillEffectDlg::ppPatternBack, 0);  // no extra colours: nothing
  form->btnOKClick();
  const std::vector<std::string> expected = {"Pattern=21", "BackType=1", "BackRGB=16777215", "ForeType=2",
                                             "ForeScheme=3"};
  EXPECT_EQ(wrapper.log, expected);
  EXPECT_EQ(form->modalForm().modalResult, 1);
  // The dialog goes before the source it holds.
  dialog->SetEventSink(nullptr);
  dialog->Release();
  dialog = nullptr;
  forms_fakes::pumpMessages();
  EXPECT_EQ(wrapper.refs, 1u);
}

}  // namespace
}  // namespace shell::dialogs
