// The insert object dialog (20489) and its change icon dialog: a new
// object of an insertable class from the registry, or an object made from
// a file, embedded or linked, optionally shown as an icon. The insertion is
// the core's (IInsertObject).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "include/shell/insert_object_source.h"
#include "shell/dialogs/dialog_models.h"
#include "shell/forms/shell_dialog.h"

namespace shell::dialogs {

inline constexpr INT kInsertObjectDialogId = 20489;

struct TOLEObjectInfo {
  std::u16string DisplayName, ProgId, ClassName, IconFile;
  int IconIndex = 0;
};

// "file,index" with the quotes around the file dropped; an index that is
// not a number reads 0; no comma: the whole text is the file.
void SplitIconString(const std::u16string& text, std::u16string& file, int& index);
// %NAME% replaced from the environment (an unknown name stays); at most
// 260 characters.
std::u16string ExpandEnvironment(const std::u16string& text);
// The insertable classes under HKEY_CLASSES_ROOT, sorted by display name:
// read once per process; ResetObjectTypes drops the list.
const std::vector<TOLEObjectInfo>& ObjectTypes();
void ResetObjectTypes();

// The change icon dialog: a caption, the icons of a file and the chosen one.
class TChangeIconDlg {
 public:
  void SetCaption(const std::u16string& caption) { edtIconLabel.Text = caption; }
  // Loads the icons of another file: an ".ico" gives one icon; other files
  // give none here (no icon extraction), which is told with a message when
  // asked for through Browse.
  bool LoadIcons(const std::u16string& file);
  void SelectIcon(int index);
  void Browse(const std::u16string& chosen);
  // The filter preselected for the current file: ".ico" 2, ".exe" 3, ".dll"
  // 4, else 1 (the extension compared as written).
  int FilterIndex() const;

  std::u16string Caption() const { return edtIconLabel.Text; }
  const std::u16string& IconFile() const { return m_file; }
  int IconIndex() const { return lbIconList.ItemIndex; }

  TEditModel edtIconLabel, lblIconFileName;
  TListModel lbIconList;

 private:
  std::u16string m_file;
};

// The runs the dialog opens; tests replace them. A null runner answers
// "cancelled".
using ChangeIconRunner = std::function<bool(TChangeIconDlg& dialog)>;
using InsertFileChooser = std::function<bool(std::u16string& path)>;
void SetInsertObjectRunners(ChangeIconRunner changeIcon, InsertFileChooser browse);

class TInsertOLEObjectDlg final : public TShellDialog {
 public:
  static ShellForm* newInstance() { return new TInsertOLEObjectDlg; }
  INT dialogId() const override { return kInsertObjectDialogId; }

  void NewObjectClicked();
  void CreateFromFileClicked();
  void TypeSelected(int index);
  void FileNameTyped(const std::u16string& name);
  void btnBrowseClick();
  void DisplayAsIconClicked(bool checked);
  void LinkClicked(bool checked);
  void btnChangeIconClick();
  void btnOKClick();
  void btnCancelClick();

  const std::u16string& ProgId() const { return m_progId; }
  const std::u16string& IconFile() const { return m_iconFile; }
  int IconIndex() const { return m_iconIndex; }
  bool IconLoaded() const { return m_iconLoaded; }
  const std::u16string& Picture() const { return m_picture; }

  TButtonModel rbNewObject, rbCreateFromFile, cbLink, cbDisplayAsIcon, btnOK;
  TListModel lbObjectType;
  TEditModel edtFileName, memDisplayName, memDetail;
  bool NewObjectPanelVisible = true, FilePanelVisible = false, IconPanelVisible = false;

 protected:
  void FormCreate() override;
  void OnSourceChanged() override;
  void BeforeDestruction() override;

 private:
  ~TInsertOLEObjectDlg() override;
  bool LoadIcon(const std::u16string& file, int index);
  void UpdateDescription();
  bool fileExists() const;
  void warnMissingFile();

  IInsertObject* m_insert = nullptr;
  std::u16string m_progId, m_typeName, m_iconFile, m_picture;
  int m_iconIndex = 0;
  bool m_iconLoaded = false;
};

void RegisterInsertObjectDialog();
void UnregisterInsertObjectDialog();

}  // namespace shell::dialogs
