// The shared about box (20480): the product name and build version of the
// office module's user information, and the help folder's support page.
#pragma once

#include <functional>
#include <string>

#include "include/office/user_info.h"
#include "shell/dialogs/dialog_models.h"
#include "shell/forms/shell_dialog.h"

namespace shell::dialogs {

inline constexpr INT kAboutDialogId = 20480;

// The program whose help the box opens ("zyd", "vyn", "nyx"), and how a
// help page is opened (null: the desktop's opener through ShellExecuteW).
void SetAboutProgram(const std::u16string& program);
void SetHelpOpener(std::function<void(const std::u16string& page)> opener);

class TAboutDlg final : public TShellDialog {
 public:
  static ShellForm* newInstance() { return new TAboutDlg; }
  INT dialogId() const override { return kAboutDialogId; }

  // Opens "<help folder>/<program>/<program>_support.htm", or tells that the
  // help is missing.
  void bnTechSupportClick();
  void bnOKClick();

  const std::u16string& Caption() const { return m_caption; }
  HRESULT InitResult() const { return m_initResult; }

  TEditModel Label1, lbVersion, Label2, Label3, Label4, Label6, Label7;
  TButtonModel bnOK, bnTechSupport;

 protected:
  void FormCreate() override;
  void OnDataChanged() override;
  HRESULT DoRefresh() override;
  void BeforeDestruction() override;

 private:
  ~TAboutDlg() override;
  HRESULT FillAboutTexts();

  IUserInformation* m_information = nullptr;
  std::u16string m_caption;
  HRESULT m_initResult = S_OK;
};

void RegisterAboutDialog();
void UnregisterAboutDialog();

}  // namespace shell::dialogs
