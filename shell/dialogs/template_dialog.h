// The templates dialog (20486): one tab per template folder of the core,
// the folder's templates and subfolders, the thumbnail kept in a
// template's summary information, and the chosen template handed back.
#pragma once

#include <string>
#include <vector>

#include "include/shell/template_source.h"
#include "platform/gdi/gdi.h"
#include "shell/dialogs/dialog_models.h"
#include "shell/forms/shell_dialog.h"

namespace shell::dialogs {

inline constexpr INT kTemplatesDialogId = 20486;
inline constexpr char16_t kBlankEntry[] = u"GeneralBlank Presentation";

// "1023 Byte", "1.0000 KB", "100.000 KB", "1.0000 MB", ...
std::u16string FormatFileSize(unsigned long long size);

// Plays the thumbnail of a template's summary information into the
// rectangle of `dc`: only the checked metafile player draws, clipped to the
// rectangle. False when the file has no thumbnail the player accepts.
bool DrawTemplateThumbnail(const std::u16string& path, HDC dc, const RECT& box);

struct TTemplateItem {
  std::u16string Caption;
  std::u16string Path;  // the blank entry: kBlankEntry
  std::u16string Size;
  bool Folder = false;
  int Image = 2;  // 1 folder, 2 template
};

struct TTemplateTab {
  std::u16string Text;
  std::u16string Root;     // ends with '/'
  std::u16string Current;  // ends with '/'
};

class TNewTemplateDlg final : public TShellDialog {
 public:
  static ShellForm* newInstance() { return new TNewTemplateDlg; }
  INT dialogId() const override { return kTemplatesDialogId; }

  void SelectItem(int index);
  void OpenItem(int index);  // double click or Enter
  void UpPath();             // Backspace
  void TabChanged(int index);
  void CtrlTab();
  void btnOKClick();
  void btnCancelClick();

  const std::vector<TTemplateTab>& Tabs() const { return m_tabs; }
  int ActiveTab() const { return m_tab; }
  const std::vector<TTemplateItem>& Items() const { return m_items; }
  int Selected() const { return m_selected; }
  // The preview box: its bitmap, and whether "Not Preview" shows.
  HDC PreviewDC() const { return m_previewDC; }
  bool PreviewShown() const { return m_previewShown; }
  static constexpr int kPreviewWidth = 120, kPreviewHeight = 120;

  TButtonModel sbnUpPath, btnOK, lbNotPreview;

 protected:
  void FormCreate() override;
  void OnSourceChanged() override;
  HRESULT DoRefresh() override;
  void BeforeDestruction() override;

 private:
  ~TNewTemplateDlg() override;
  void FillList(const std::u16string& folder, bool blank);
  void RepaintPreview();
  static std::u16string folderName(const std::u16string& folder);

  INewTemplate* m_source = nullptr;
  std::vector<TTemplateTab> m_tabs;
  int m_tab = 0;
  std::vector<TTemplateItem> m_items;
  int m_selected = -1;
  HDC m_previewDC = nullptr;
  HBITMAP m_previewBitmap = nullptr;
  HGDIOBJ m_oldBitmap = nullptr;
  bool m_previewShown = false;
};

void RegisterTemplatesDialog();
void UnregisterTemplatesDialog();

}  // namespace shell::dialogs
