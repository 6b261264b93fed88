// TQShellComboBox: a drop-down list of folders shown as an indented tree:
// the root folder, its subfolders, and the chain of folders down to the
// chosen one. Roots are the named places of the desktop (mapped to the XDG
// folders) or a folder path; paths use '/' and end in '/'.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace shell::dialogs {

class EInvalidPath : public std::runtime_error {
 public:
  explicit EInvalidPath(const std::string& message) : std::runtime_error(message) {}
};

struct TQShellFolderItem {
  std::u16string Caption;
  std::u16string Path;  // ends with '/'
  int Level = 0;        // the indent
};

// The folder a root name stands for ("rfDesktop", "rfPersonal",
// "rfTemplates", "rfMyComputer", ...), ending in '/'; empty for a name that
// is not a root name.
std::u16string RootFolderPath(const std::u16string& name);

class TQShellComboBox {
 public:
  // Setting the root (or its display name) to another value, compared
  // without case, rebuilds the list; a root that does not resolve keeps
  // the previous one and raises EInvalidPath.
  void SetRoot(const std::u16string& root);
  void SetRootDisplayName(const std::u16string& name);
  const std::u16string& Root() const { return m_root; }

  // Selects the folder of the path (raises EInvalidPath when it is not a
  // folder); empty when nothing is selected.
  void SetPath(const std::u16string& path);
  std::u16string GetPath() const;
  // Shows the chain from the root down to the folder and selects it; a
  // folder outside the root selects nothing.
  void SelectFolder(const std::u16string& path);
  // The user picks an item.
  void ItemPicked(int index);

  const std::vector<TQShellFolderItem>& Items() const { return m_items; }
  int ItemIndex() const { return m_index; }
  std::function<void()> OnChange;

 private:
  void BuildRoot();
  void AddChildren(int position);
  void changed();

  std::u16string m_root = u"rfDesktop";
  std::u16string m_rootDisplayName;
  std::u16string m_rootPath;
  std::vector<TQShellFolderItem> m_items;
  int m_index = -1;
  int m_updating = 0;
};

}  // namespace shell::dialogs
