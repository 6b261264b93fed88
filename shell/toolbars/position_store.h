// Where the toolbars are between sessions, and named toolbar groups of
// which one at a time is shown. The layout file is written in the textual
// form format.
#pragma once

#include "shell/toolbars/form_text.h"
#include "shell/toolbars/toolbar_manager.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <stdexcept>
#include <vector>

namespace shell::toolbars {

// The stored state of one toolbar.
struct TTBXToolbarData {
  QString Name;
  int Tag = 0;
  QString CurrentDockName;
  int DockRow = 0;
  int DockPos = 0;
  QString LastDockName;
  int Left = 0;
  int Top = 0;
  bool Visible = false;
  bool Floating = false;

  // "Name=tbStandard;Tag=0;...;Floating=False"
  QString ToText() const;
  // Pairs that are missing leave their property unchanged; integers that do
  // not parse become 0.
  void FromText(const QString& text);
};

struct TTBXToolbarGroup {
  QString Name;
  bool Shared = false;
  std::vector<QPointer<TTBXToolbar>> Toolbars;
  // Parallel to Toolbars in a group that is not shared.
  std::vector<TTBXToolbarData> Datas;
  bool DatasRead = false;
  // Component names read from a file, bound to toolbars afterwards.
  std::vector<QString> PendingNames;
};

// A group index outside the list while a group is active.
class ToolbarGroupIndexError : public std::out_of_range {
 public:
  ToolbarGroupIndexError() : std::out_of_range("ToolbarGroupIndex out of bound.") {}
};

class TTBPositionStore final : public QObject {
  Q_OBJECT
 public:
  explicit TTBPositionStore(TTBManager* manager, QObject* parent = nullptr);

  TTBManager* Manager() const { return manager_; }

  // An empty name clears the path; a name holding a folder separator is the
  // path itself; any other name is put after the executable's folder.
  void SetFileName(const QString& name);
  QString FileName() const { return fileName_; }
  QString EffectivePath() const { return path_; }

  int ActiveToolbarGroupIndex() const { return active_; }
  // Throws ToolbarGroupIndexError for an index outside -1 .. count-1 while
  // a group is active; nothing changes then. Before Load only the value is
  // kept.
  void SetActiveToolbarGroupIndex(int value);

  int DefaultGroupIndex() const { return defaultGroup_; }
  void SetDefaultGroupIndex(int value) { defaultGroup_ = value; }

  std::vector<TTBXToolbarGroup>& Groups() { return groups_; }
  const std::vector<TTBXToolbarGroup>& Groups() const { return groups_; }
  // Adds a group of the form's design. A name used by another group is
  // refused (answers -1).
  int AddGroup(const QString& name, bool shared, const std::vector<TTBXToolbar*>& toolbars);
  // Ends the form's design: every non-shared group takes its toolbars'
  // present state.
  void BindDesign();

  // After the form is created: read the file, hide the toolbars only the
  // default group lists, show the active group. Never fails; a file that
  // cannot be read is kept beside with ".bad" appended.
  void Load();
  // Before the form goes: capture and write the file. Never fails.
  void Save();

  // The layout file's object over the present groups, and its reading.
  FormObject ToForm() const;
  // Fills `out` from a file's object; false when it does not fit the form.
  bool FromForm(const FormObject& form, std::vector<TTBXToolbarGroup>& out) const;

 private:
  bool ValidIndex(int i) const { return i >= 0 && i < static_cast<int>(groups_.size()); }
  bool ExclusiveToDefault(const TTBXToolbar* toolbar) const;
  void Capture(TTBXToolbarGroup& group);
  void Apply(TTBXToolbarGroup& group);
  void Switch(int from, int to);
  TTBXToolbarData* DefaultEntryFor(const QString& name);
  void TakeState(TTBXToolbarData& data, const TTBXToolbar* toolbar) const;
  void ApplyState(const TTBXToolbarData& data, TTBXToolbar* toolbar);

  QPointer<TTBManager> manager_;
  QString fileName_;
  QString path_;
  int active_ = -1;
  bool loaded_ = false;
  int defaultGroup_ = 0;
  std::vector<TTBXToolbarGroup> groups_;
};

}  // namespace shell::toolbars
