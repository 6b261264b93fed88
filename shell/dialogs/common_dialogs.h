// The common dialogs the cores run by id through RunShellEntry: open file
// (12288), save file (12289), choose folder (12290), the platform colour
// dialog (12291) and password entry (12294). Each entry reads a map of
// name=value strings and answers a result code (1 confirmed, 0 cancelled)
// and, when confirmed, a map of its own.
//
// The file and colour dialogs go through replaceable choosers: by default
// QFileDialog and QColorDialog, in tests a script. The folder browser and
// the password form are our own forms; a showing hook sees each before its
// modal run.
#pragma once

#include <QDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/controls/colour_model.h"

namespace shell::commondlg {

inline constexpr int kOpenDialogId = 12288;
inline constexpr int kSaveDialogId = 12289;
inline constexpr int kPathDialogId = 12290;
inline constexpr int kPlatformColorDialogId = 12291;
inline constexpr int kPasswordDialogId = 12294;

// Open-dialog option bits, in the order the "Options" value numbers them.
enum OpenOption : uint32_t {
  ofReadOnly = 1u << 0,
  ofOverwritePrompt = 1u << 1,
  ofHideReadOnly = 1u << 2,
  ofNoChangeDir = 1u << 3,
  ofShowHelp = 1u << 4,
  ofNoValidate = 1u << 5,
  ofAllowMultiSelect = 1u << 6,
  ofExtensionDifferent = 1u << 7,
  ofPathMustExist = 1u << 8,
  ofFileMustExist = 1u << 9,
  ofCreatePrompt = 1u << 10,
  ofShareAware = 1u << 11,
  ofNoReadOnlyReturn = 1u << 12,
  ofNoTestFileCreate = 1u << 13,
  ofNoNetworkButton = 1u << 14,
  ofNoLongNames = 1u << 15,
  ofOldStyleDialog = 1u << 16,
  ofNoDereferenceLinks = 1u << 17,
  ofEnableIncludeNotify = 1u << 18,
  ofEnableSizing = 1u << 19,
  ofDontAddToRecent = 1u << 20,
  ofForceShowHidden = 1u << 21,
};
inline constexpr uint32_t kDefaultOpenOptions = ofHideReadOnly | ofEnableSizing;
inline constexpr uint32_t kOpenOptionMask = (1u << 22) - 1;

// Colour-dialog option bits of the "Options" value.
enum ColorOption : uint32_t {
  cdFullOpen = 1u << 0,
  cdPreventFullOpen = 1u << 1,
  cdShowHelp = 1u << 2,
  cdSolidColor = 1u << 3,
  cdAnyColor = 1u << 4,
};

// ---- value reading ----

// Decimal text with an optional sign; false for anything else or overflow.
bool ReadDecimal(const std::u16string& text, int64_t& value);
// "Options" of the file dialogs: decimal text gives its low 22 bits; other
// text gives the default set, with file must exist added for opening.
uint32_t FileDialogOptions(const std::u16string& text, bool forSave);
// "True"/"False" in any case, or a number (non-zero is true); other text
// reads as fallback.
bool ReadBoolean(const std::u16string& text, bool fallback);
// Cut to 259 characters when longer, then each of " * / : < > ? \ | becomes
// an underscore.
std::u16string PrepareFileName(std::u16string name);
// The first prefix + base + n (n from 1) whose file prefix + base + n + "."
// + ext does not exist; prefix is the folder with a trailing separator, or
// nothing for an empty folder.
std::u16string FreeDefaultName(const std::u16string& folder, const std::u16string& base, const std::u16string& ext,
                               const std::function<bool(const std::u16string&)>& exists);
// A colour name of the component library (clRed, clBtnFace, ...; any
// case) or an integer, decimal or hexadecimal after '$'. Leading and
// trailing blanks are ignored.
bool ReadColorValue(const std::u16string& text, TColor& color);
// The comma-separated list: entries that read as colours, at most 16.
std::vector<TColor> ReadCustomColors(const std::u16string& text);
// "ColorA=" and eight hexadecimal digits for the first colour, "ColorB=" for
// the second, and so on.
std::vector<std::u16string> CustomColorLines(const std::vector<TColor>& colors);

// ---- choosers ----

// What a file dialog starts with and, after a confirmed run, what it chose.
struct FileDialogRequest {
  bool save = false;
  uint32_t options = kDefaultOpenOptions;
  bool ctl3d = true;
  std::u16string title;
  std::u16string fileName;
  std::u16string defaultExt;
  std::u16string filter;  // "description|pattern|description|pattern"
  std::u16string initialDir;
  int filterIndex = 1;    // 1-based
  // Answer of the dialog.
  std::vector<std::u16string> files;
};
// Runs the dialog; true when confirmed (fileName, files and filterIndex
// then hold the choice).
using FileChooser = std::function<bool(FileDialogRequest&)>;

struct ColorDialogRequest {
  uint32_t options = 0;
  bool ctl3d = true;
  std::vector<TColor> customColors;  // at most 16
  bool hasColor = false;
  TColor color = clBlack;  // in: the initial colour; out: the chosen one
};
using ColorChooser = std::function<bool(ColorDialogRequest&)>;

// Null restores QFileDialog / QColorDialog.
void SetFileChooser(FileChooser chooser);
void SetColorChooser(ColorChooser chooser);
// The Qt filter text of "description|pattern" pairs ("a (*.x);;b (*.y)").
QString QtFilterText(const std::u16string& filter);

// A chosen file name holding '|', which "FileNames" cannot carry, is
// refused with a warning and the dialog runs again.

// ---- folder browser ----

class TBrowseFolderDlg final : public QDialog {
 public:
  explicit TBrowseFolderDlg(QWidget* parent = nullptr);

  // Starts the tree in an existing folder; false (nothing changed) for a
  // folder the model cannot find.
  bool SetStartFolder(const QString& path);
  bool SetRootFolder(const QString& path);
  QString RootFolder() const;
  // The folder the tree shows as current ("" when none).
  QString SelectedFolder() const;

  QLabel* lbDescription;
  QPushButton* bnOK;
  QPushButton* bnCancel;
  QTreeView* ShellTreeView;
  QFileSystemModel* Model;
};

// The settings holder the folder entry fills.
class TPathDialog {
 public:
  std::u16string Title;
  std::u16string Description;
  std::u16string PathName;
  std::u16string Root;
  // True when confirmed; PathName then holds the chosen folder.
  bool ExecutePathDialog(QWidget* owner = nullptr);
};

// ---- password ----

class TInputPasswordDlg final : public QDialog {
 public:
  explicit TInputPasswordDlg(QWidget* parent = nullptr);
  ~TInputPasswordDlg() override;

  bool ShowPasswordDialog();
  std::u16string GetPassword() const;
  void SetFilePath(const std::u16string& path);
  // Overwrites the edit's text before it is cleared.
  void WipePassword();

  QPushButton* bnOK;
  QPushButton* bnCancel;
  QLabel* Label1;
  QLineEdit* medPassword;
  QLabel* lbFileNamePath;
};

// Overwrites a string's characters in place, then empties it.
void WipeString(std::u16string& text);

// ---- registration ----

void RegisterCommonDialogEntries();
void UnregisterCommonDialogEntries();
// Called with the folder and password forms before their modal run.
void SetFolderDialogShowingHook(std::function<void(TBrowseFolderDlg&)> hook);
void SetPasswordDialogShowingHook(std::function<void(TInputPasswordDlg&)> hook);

}  // namespace shell::commondlg
