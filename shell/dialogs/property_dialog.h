// The document properties dialog (20497): the active document's file
// information, its built-in summary properties and its custom properties.
// OK writes the summary and applies the custom set by difference.
#pragma once

#include <string>
#include <vector>

#include "include/office/qmx_library.h"
#include "include/shell/document_source.h"
#include "shell/dialogs/dialog_models.h"
#include "shell/forms/shell_dialog.h"

namespace shell::dialogs {

inline constexpr INT kPropertyDialogId = 20497;

// Property type codes of the property collections.
enum : LONG { kPropNumber = 1, kPropBoolean = 2, kPropDate = 3, kPropString = 4, kPropFloat = 5 };

// OLE dates (days since 1899-12-30) between the local time zone and UTC;
// false when the time cannot be converted.
bool LocalDateToUtc(double local, double& utc);
bool UtcDateToLocal(double utc, double& local);
// "yyyy-mm-dd[ hh:mm[:ss]]" (or with '/'): the date as typed.
bool ParseDateText(const std::u16string& text, double& date);
// "yyyy-mm-dd hh:mm[:ss]", the time left out at midnight.
std::u16string FormatDate(double date);
// The 27 built-in custom property names.
const std::vector<std::u16string>& BuiltInCustomNames();

struct TCustomRow {
  std::u16string Name, Value, TypeName;
};

class TPropertyDlg final : public TShellDialog {
 public:
  static ShellForm* newInstance() { return new TPropertyDlg; }
  INT dialogId() const override { return kPropertyDialogId; }

  // ---- custom page ----
  void NameListClick(int index);
  void NameEdited(const std::u16string& text);
  void ValueEdited(const std::u16string& text);
  void TypeChosen(int index);
  void YesNoChosen(bool yes);
  void RowSelected(int row);
  void btnAddClick();
  void btnDeleteClick();
  void btnOKClick();
  void btnCancelClick();

  const std::vector<TCustomRow>& Rows() const { return m_rows; }
  bool HasLocation() const { return m_hasLocation; }
  const std::u16string& Caption() const { return m_caption; }

  // General page: empty for a document without a location.
  TEditModel lbType, lbLocation, lbSize, lbDosName, lbCreated, lbModified, lbAccessed;
  TButtonModel cbReadOnly, cbHidden, cbArchive, cbSystem;
  // Summary page.
  TEditModel edTitle, edSubject, edAuthor, edManager, edCompany, edCategory, edKeyword, edHyperlinkBase, mmComments,
      lbTemplate;
  // Custom page.
  TEditModel edCustomName, edCustomValue;
  TListModel cbxCustomType, lbxNameList;
  TButtonModel rbYes, rbNo, btnAdd, btnDelete;
  int SelectedRow = -1;

 protected:
  void FormCreate() override;
  void OnSourceChanged() override;
  HRESULT DoRefresh() override;
  void BeforeDestruction() override;

 private:
  ~TPropertyDlg() override;
  void LoadFileInformation();
  void LoadSummary();
  void LoadCustom();
  void SaveSummary();
  bool SaveCustom();
  void UpdateButtons();
  std::u16string editedValue() const;
  int rowOf(const std::u16string& name) const;

  qmxlib::DocumentProperties* m_builtIn = nullptr;
  qmxlib::DocumentProperties* m_custom = nullptr;
  IShellCoreApplication* m_application = nullptr;
  std::u16string m_name, m_location, m_caption;
  bool m_hasLocation = false;
  std::vector<TCustomRow> m_rows;
  int m_mute = 0;
};

void RegisterPropertyDialog();
void UnregisterPropertyDialog();

}  // namespace shell::dialogs
