#include "shell/dialogs/shell_folder_combo.h"

#include "shell/dialogs/dialog_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/base/codepage.h"

namespace shell::dialogs {
namespace {

namespace fs = std::filesystem;

std::u16string withSlash(std::u16string path) {
  if (path.empty() || path.back() != u'/') path += u'/';
  return path;
}

std::u16string home() {
  const char* value = std::getenv("HOME");
  return withSlash(platform::fromUtf8(value && *value ? value : "/"));
}

// An XDG user folder: its variable, else the folder under home.
std::u16string userFolder(const char* variable, const char16_t* fallback) {
  if (const char* value = std::getenv(variable); value && *value) return withSlash(platform::fromUtf8(value));
  return home() + fallback + u"/";
}

bool isFolder(const std::u16string& path) {
  std::error_code error;
  return fs::is_directory(fs::path(platform::toUtf8(path)), error);
}

std::u16string nameOf(const std::u16string& path) {
  std::u16string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == u'/') trimmed.pop_back();
  const size_t slash = trimmed.find_last_of(u'/');
  return slash == std::u16string::npos || trimmed.size() == 1 ? trimmed : trimmed.substr(slash + 1);
}

std::string narrow(const std::u16string& text) { return platform::toUtf8(text); }

}  // namespace

std::u16string RootFolderPath(const std::u16string& name) {
  const std::u16string key = asciiLower(name);
  if (key == u"rfdesktop" || key == u"rfdesktopdirectory" || key == u"rfcommondesktopdirectory")
    return userFolder("XDG_DESKTOP_DIR", u"Desktop");
  if (key == u"rfpersonal") return userFolder("XDG_DOCUMENTS_DIR", u"Documents");
  if (key == u"rftemplates") return userFolder("XDG_TEMPLATES_DIR", u"Templates");
  if (key == u"rfmycomputer") return u"/";
  static const char16_t* const kHomeNames[] = {
      u"rfnetwork",   u"rfrecyclebin",     u"rfappdata",   u"rfcommonprograms", u"rfcommonstartmenu",
      u"rfcommonstartup", u"rfcontrolpanel", u"rffavorites", u"rffonts",          u"rfinternet",
      u"rfprinters",  u"rfprinthood",      u"rfprograms",  u"rfrecent",         u"rfsendto",
      u"rfstartmenu", u"rfstartup"};
  for (const char16_t* known : kHomeNames)
    if (key == known) return home();
  return u"";
}

void TQShellComboBox::SetRoot(const std::u16string& root) {
  if (asciiLower(root) == asciiLower(m_root) && !m_items.empty()) return;
  const std::u16string previous = m_root;
  m_root = root;
  try {
    BuildRoot();
  } catch (const EInvalidPath&) {
    m_root = previous;
    throw;
  }
}

void TQShellComboBox::SetRootDisplayName(const std::u16string& name) {
  if (asciiLower(name) == asciiLower(m_rootDisplayName) && !m_items.empty()) return;
  m_rootDisplayName = name;
  if (!m_items.empty()) BuildRoot();
}

void TQShellComboBox::BuildRoot() {
  ++m_updating;
  std::u16string path = RootFolderPath(m_root);
  if (path.empty() && !m_root.empty()) path = withSlash(m_root);
  if (path.empty() || !isFolder(path)) {
    --m_updating;
    throw EInvalidPath("Error setting path: \"" + narrow(m_root) + "\"");
  }
  m_rootPath = path;
  m_items.clear();
  m_items.push_back(TQShellFolderItem{m_rootDisplayName, m_rootPath, 0});
  AddChildren(0);
  m_index = 0;
  --m_updating;
}

void TQShellComboBox::AddChildren(int position) {
  const TQShellFolderItem parent = m_items[static_cast<size_t>(position)];
  std::vector<TQShellFolderItem> children;
  std::error_code error;
  for (fs::directory_iterator it(fs::path(narrow(parent.Path)), error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (!it->is_directory(kind)) continue;
    const std::u16string name = platform::fromUtf8(it->path().filename().string());
    children.push_back(TQShellFolderItem{name, parent.Path + name + u"/", parent.Level + 1});
  }
  std::sort(children.begin(), children.end(),
            [](const TQShellFolderItem& a, const TQShellFolderItem& b) { return asciiLower(a.Caption) < asciiLower(b.Caption); });
  m_items.insert(m_items.begin() + position + 1, children.begin(), children.end());
}

void TQShellComboBox::SetPath(const std::u16string& path) {
  if (!isFolder(path)) throw EInvalidPath("Error setting path: \"" + narrow(path) + "\"");
  SelectFolder(path);
}

std::u16string TQShellComboBox::GetPath() const {
  return m_index >= 0 && m_index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(m_index)].Path
                                                                    : std::u16string();
}

void TQShellComboBox::SelectFolder(const std::u16string& folder) {
  ++m_updating;
  const std::u16string target = withSlash(folder);
  if (m_items.empty() || m_rootPath.empty()) {
    --m_updating;
    return;
  }
  BuildRoot();
  ++m_updating;
  m_index = -1;
  // The chain of folders from the root down to the target.
  if (target.compare(0, m_rootPath.size(), m_rootPath) != 0) {
    --m_updating;
    --m_updating;
    changed();
    return;
  }
  std::vector<std::u16string> chain;
  for (size_t at = target.find(u'/', m_rootPath.size()); at != std::u16string::npos; at = target.find(u'/', at + 1))
    chain.push_back(target.substr(0, at + 1));
  // The deepest link the list already holds, searched from the end.
  int position = 0;
  size_t link = 0;
  for (; link < chain.size(); ++link) {
    int found = -1;
    for (int i = static_cast<int>(m_items.size()) - 1; i >= 0; --i) {
      if (m_items[static_cast<size_t>(i)].Path == chain[link]) {
        found = i;
        break;
      }
    }
    if (found < 0) break;
    position = found;
  }
  for (; link < chain.size(); ++link) {
    const int level = m_items[static_cast<size_t>(position)].Level + 1;
    m_items.insert(m_items.begin() + position + 1, TQShellFolderItem{nameOf(chain[link]), chain[link], level});
    ++position;
  }
  m_index = position;
  m_updating -= 2;
  changed();
}

void TQShellComboBox::ItemPicked(int index) {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  SelectFolder(m_items[static_cast<size_t>(index)].Path);
}

void TQShellComboBox::changed() {
  if (m_updating == 0 && OnChange) OnChange();
}

}  // namespace shell::dialogs
