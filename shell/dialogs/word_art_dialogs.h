// The decorative text gallery (20481: one of 30 styles in 6 columns by 5
// rows) and the decorative text dialog (20482: text, font, size, bold and
// italic, live on a TextEffectFormat or on request through
// IWordArtEditText).
#pragma once

#include <memory>
#include <string>

#include "include/office/qmx_library.h"
#include "include/shell/word_art_source.h"
#include "platform/base/types.h"
#include "shell/controls/font_list.h"
#include "shell/dialogs/dialog_models.h"
#include "shell/forms/shell_dialog.h"

namespace shell::dialogs {

inline constexpr INT kWordArtGalleryId = 20481;
inline constexpr INT kWordArtTextId = 20482;

// The gallery cell of column c and row r (1-based) in picture pixels.
RECT WordArtCellRect(int column, int row);
// The cell under (x, y): false in the gaps and outside.
bool WordArtHitTest(int x, int y, int& column, int& row);

class TWordArtDlg final : public TShellDialog {
 public:
  static ShellForm* newInstance() { return new TWordArtDlg; }
  INT dialogId() const override { return kWordArtGalleryId; }

  void MouseDown(int x, int y);
  void DoubleClick(int x, int y);
  void bnOKClick();
  void bnPreviewClick();
  void bnCancelClick();

  int Column() const { return m_column; }
  int Row() const { return m_row; }
  // -1 when nothing is selected.
  int StyleIndex() const { return m_column < 0 ? -1 : (m_row - 1) * 6 + (m_column - 1); }
  // The picture was found and loaded.
  bool PictureLoaded() const { return m_pictureLoaded; }

  TButtonModel bnOK, bnCancel, bnPreview;

 protected:
  void FormCreate() override;
  void OnSourceChanged() override;
  HRESULT DoRefresh() override;
  void BeforeDestruction() override;

 private:
  ~TWordArtDlg() override;
  IWordArtTextEffect* m_effect = nullptr;
  int m_column = -1, m_row = -1;
  bool m_pictureLoaded = false;
};

// Where the text dialog's fonts come from (null: the office module's).
void SetWordArtFontSource(FontSource* source);

class TEditWordArtTextDlg final : public TShellDialog {
 public:
  static ShellForm* newInstance() { return new TEditWordArtTextDlg; }
  INT dialogId() const override { return kWordArtTextId; }

  void FontChosen(const std::u16string& name);
  void SizeTyped(const std::u16string& text);
  void BoldClicked(bool down);
  void ItalicClicked(bool down);
  void TextEdited(const std::u16string& text);
  void bnPreviewClick();
  void bnOKClick();
  void bnCancelClick();

  bool LiveMode() const { return m_format != nullptr; }

  TListModel fcbFontName, cbxFontSize;
  std::u16string FontSizeText = u" 36";  // the size box's edit text
  TButtonModel sbnBold, sbnItalic, bnOK, bnCancel, bnPreview;
  TEditModel rdWordArtText;
  // The formatting applied over the whole text of the edit.
  std::u16string AppliedFont;
  int AppliedSize = 0;
  bool AppliedBold = false, AppliedItalic = false;

 protected:
  void FormCreate() override;
  void OnSourceChanged() override;
  HRESULT DoRefresh() override;
  void BeforeDestruction() override;

 private:
  ~TEditWordArtTextDlg() override;
  void ApplyFormatting();
  void selectSize(const std::u16string& text);

  std::unique_ptr<FontSource> m_ownSource;
  std::unique_ptr<TFontInfos> m_fonts;
  std::unique_ptr<TFontComboBox> m_fontBox;
  qmxlib::TextEffectFormat* m_format = nullptr;
  IWordArtEditText* m_edit = nullptr;
  bool m_fontChanged = false, m_sizeChanged = false, m_boldChanged = false, m_italicChanged = false,
       m_textChanged = false;
};

void RegisterWordArtDialogs();
void UnregisterWordArtDialogs();

}  // namespace shell::dialogs
