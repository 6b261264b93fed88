// The fill effects dialog (20488): gradient, texture, pattern or picture
// fill of a drawing object or background, or the pattern of a line. It
// reads the choice from the source's format objects when it refreshes and
// writes it back on OK.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "include/shell/fill_source.h"
#include "shell/controls/colour_model.h"
#include "shell/dialogs/dialog_models.h"
#include "shell/forms/shell_dialog.h"

namespace shell::dialogs {

inline constexpr INT kFillEffectsDialogId = 20488;
inline constexpr int kPresetTextureCount = 29;
inline constexpr int kPatternCount = 48;
inline constexpr int kPresetGradientCount = 24;

// Fill types as the format objects number them.
enum : LONG { kFillMixed = -2, kFillSolid = 1, kFillPatterned = 2, kFillGradient = 3, kFillTextured = 4, kFillPicture = 6 };

struct TFillColor {
  LONG Type = 1;         // 1 RGB, 2 scheme
  LONG SchemeIndex = 0;  // 1..8
  TColor Color = 0;      // 0x00BBGGRR
};

// One colour drop-down: its scheme palette, its extra-colours palette (shown
// only when the document has extra colours) and "&More Colors...".
struct TColourPopupState {
  bool ExtraVisible = false;
  int SchemeCell = -1;
  int ExtraCell = -1;
};

struct TGradientStop {
  TColor Color;
  int Position;  // percent
  bool operator==(const TGradientStop& o) const { return Color == o.Color && Position == o.Position; }
};

// A variant preview: the stops painted with the style and corner, or the
// button face for a variant the style does not have.
struct TVariantPreview {
  bool ButtonFace = false;
  int PainterStyle = 0;
  int Corner = 0;
  std::vector<TGradientStop> Stops;
};

// The colour a dark-light position gives from `color`: above 255 towards
// white by (p - 255)/256, below towards black by (255 - p)/256.
TColor DarkLightColor(TColor color, int position);
// Variant 1 unchanged; 2 reversed; 3 forward then reversed; 4 reversed then
// forward (halves truncated).
std::vector<TGradientStop> MakeGradientStops(const std::vector<TGradientStop>& stops, int variant);
const std::vector<TGradientStop>& PresetGradientStops(int preset);
const char16_t* PresetGradientName(int preset);
const char16_t* PatternName(int item);
LONG PatternCode(int item);
const char16_t* TextureName(int cell);
LONG PresetTextureCode(int cell);

// The choosers the dialog opens; tests replace them. A null chooser uses
// the platform's colour and file dialogs.
using FillColourChooser = std::function<bool(TColor& colour)>;
using FillFileChooser = std::function<bool(const std::u16string& title, std::u16string& path)>;
void SetFillEffectChoosers(FillColourChooser colour, FillFileChooser file);

class TFillEffectDlg final : public TShellDialog {
 public:
  static ShellForm* newInstance() { return new TFillEffectDlg; }
  INT dialogId() const override { return kFillEffectsDialogId; }

  enum Page { pgGradient = 0, pgTexture = 1, pgPattern = 2, pgPicture = 3 };
  enum Popup { ppFore = 0, ppBack = 1, ppPatternFore = 2, ppPatternBack = 3 };

  // ---- user actions ----
  void SetActivePage(int page);
  void ColorTypeClicked(LONG type);         // the three radio buttons
  void ShadingStyleClicked(int item);       // 0..5
  void VariantCellSelected(int cell);
  void DarkLightMoved(int position, bool released);
  void PresetChosen(int item);
  void TransparencyFromMoved(int position);
  void TextureCellSelected(int cell);
  void PatternCellSelected(int item);
  void SchemeColourChosen(int popup, int column);
  void ExtraColourChosen(int popup, int column);
  void MoreColoursClicked(int popup);
  void btnOtherTextureClick();
  void btnSelectPictureClick();
  void btnOKClick();
  void btnCancelClick();

  // ---- state ----
  LONG FillType() const { return m_fillType; }
  LONG ColorType() const { return m_colorType; }
  LONG GradientStyle() const { return m_style; }
  int Variant() const { return m_variant; }
  int VariantCells() const { return m_variantCells; }
  int SelectedVariant() const { return m_variantCell; }
  const std::array<TVariantPreview, 4>& Previews() const { return m_previews; }
  int DarkLight() const { return m_darkLight; }
  LONG Preset() const { return m_preset; }
  double Transparency() const { return m_transparency; }
  int TextureCellCount() const { return kPresetTextureCount + static_cast<int>(m_userTextures.size()); }
  int SelectedTexture() const { return m_textureCell; }
  LONG TextureType() const { return m_textureType; }
  int SelectedPattern() const { return m_patternItem; }
  LONG Pattern() const { return m_pattern; }
  const TFillColor& Colour(int popup) const { return m_colours[static_cast<size_t>(popup)]; }
  const TColourPopupState& PopupState(int popup) const { return m_popups[static_cast<size_t>(popup)]; }
  int ActivePage() const { return m_page; }
  bool LineMode() const { return m_line != nullptr; }
  const std::u16string& PicturePath() const { return m_picturePath; }
  const std::u16string& Caption() const { return m_caption; }

  std::array<bool, 4> PageVisible{true, true, true, true};
  std::array<bool, 4> PageEnabled{true, true, true, true};
  TButtonModel btnOK, cbRotateShape, cbLockPicture;
  TEditModel lblTextureName, lblPatternName, lblPictureName, ceFrom;
  std::u16string SixthStyleCaption;
  bool ForeColorVisible = true, BackColorVisible = false, DarkLightVisible = true, PresetsVisible = false;
  bool TransparencyEnabled = false;

 protected:
  void FormCreate() override;
  void OnSourceChanged() override;
  void OnDataChanged() override;
  HRESULT DoRefresh() override;
  void BeforeDestruction() override;

 private:
  ~TFillEffectDlg() override;
  void releaseAll();
  void LoadPageSettings();
  void LoadSchemeColors();
  TFillColor readColour(IDispatch* format) const;
  void LoadColours();
  void LoadFill();
  void LoadGradient();
  void LoadTexture();
  void openPage(int page);
  void SetGradientStyle(LONG style);
  void SetGradientVariant(int variant);
  void SetGradientColorType(LONG type);
  void SetGradientDegree(double degree);
  void SetPresetGradient(LONG preset);
  void SetTransparency(double value);
  void SetPattern(LONG code);
  void SetPopupColour(int popup, const TFillColor& colour);
  void BuildGradientPreviews();
  void SetTexture(int cell);
  void PageChanged();
  void afterPatternColour();
  bool rotateAllowed() const { return m_mode == 2; }
  void writeColour(IDispatch* format, const TFillColor& colour) const;
  void writeFill();
  void writeLine();
  void writeWrapper();

  // Source and document.
  qmxlib::FillFormat* m_fill = nullptr;
  IFillFormat2* m_fill2 = nullptr;
  IDlgPageControl* m_pages = nullptr;
  IQMX_UserTextureMgr* m_textures = nullptr;
  qmxlib::LineFormat* m_line = nullptr;
  ILineFormatWapper* m_wrapper = nullptr;
  ExtraColors* m_extra = nullptr;
  ColorScheme* m_scheme = nullptr;
  std::vector<IUserTexture*> m_userTextures;
  std::vector<std::u16string> m_userTextureNames;
  IUserTexture* m_pictureTexture = nullptr;

  std::u16string m_caption = u"Fill Effects";
  LONG m_mode = 1;
  std::array<TColor, 8> m_schemeColours{};
  LONG m_fillType = kFillGradient;
  LONG m_colorType = 1;
  LONG m_style = 1;
  int m_shadingItem = 0;
  int m_variant = 0;
  int m_variantCells = 4;
  int m_variantCell = -1;
  std::array<TVariantPreview, 4> m_previews;
  int m_darkLight = 120;
  LONG m_preset = 0;
  double m_transparency = 0;
  LONG m_textureType = 1;
  int m_textureCell = -1;
  int m_patternItem = -1;
  LONG m_pattern = 0;
  std::array<TFillColor, 4> m_colours{};
  std::array<TColourPopupState, 4> m_popups{};
  int m_page = pgGradient;
  std::u16string m_picturePath;
  bool m_hasPicture = false;
  bool m_patternHandlerRunning = false;
};

void RegisterFillEffectsDialog();
void UnregisterFillEffectsDialog();

}  // namespace shell::dialogs
