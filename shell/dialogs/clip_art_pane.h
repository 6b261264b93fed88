// The clip-art task pane (8193): the folders under the program's clip-art
// directory in a folder combo, the ".wmf" clips of the chosen folder in a
// grid, and a double click that inserts a clip into the current slide.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/controls/virtual_grid.h"
#include "shell/dialogs/shell_folder_combo.h"
#include "shell/forms/task_panes.h"

namespace shell::dialogs {

inline constexpr INT kClipArtPaneId = 8193;

// The core's application object the pane inserts through (not referenced;
// null: no insertion). The host hands the shell application's one.
void SetClipArtApplication(std::function<IUnknown*()> application);

struct TPanelLayout {
  bool Visible = true;
  enum Align { alTop, alLeft, alClient } Align = alTop;
  int Width = 0, Height = 0, MinWidth = 0, MaxWidth = 0;
};

class TClipArtTp final : public TShellTaskPane {
 public:
  static ShellForm* newInstance() { return new TClipArtTp; }
  INT paneId() const override { return kClipArtPaneId; }
  std::u16string paneTitle() const override { return u"Clip Art"; }

  // Showing: the combo's root becomes the clip-art directory and its first
  // category is chosen.
  void PaneShowing();
  void FolderChanged();
  void ItemDoubleClicked(int index);
  void LayOut(bool horizontal) { OnFlagChanged(horizontal); }

  const std::u16string& CurrentFolder() const { return m_folder; }
  const std::vector<std::u16string>& Clips() const { return m_clips; }
  int MinHeight() const { return m_minHeight; }

  TQShellComboBox ShellComboBox;
  TVirtualGrid vgdClipArts;
  TPanelLayout pn1, pn2, pn3;

 protected:
  void FormCreate() override;
  void OnFlagChanged(bool horizontal) override;

 private:
  ~TClipArtTp() override = default;
  std::u16string m_folder;
  std::vector<std::u16string> m_clips;
  int m_minHeight = 0;
};

void RegisterClipArtPane(TROShellTaskPanes& panes);
void UnregisterClipArtPane(TROShellTaskPanes& panes);

}  // namespace shell::dialogs
