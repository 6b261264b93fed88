#include "shell/dialogs/insert_object_dialog.h"

#include "shell/dialogs/dialog_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/base/codepage.h"
#include "platform/base/guid.h"
#include "platform/com/error_info.h"
#include "platform/registry/registry.h"
#include "platform/user/message_box.h"
#include "shell/app/message_box.h"
#include "shell/forms/form_registry.h"

namespace shell::dialogs {
namespace {

constexpr const char16_t* kFromFileTexts[4] = {
    u"将文件内容作为对象插入到演示文稿中，可以用创建它的应用程序激活它。",
    u"将文件内容作为对象插入到演示文稿中，可以用创建它的应用程序激活它。它将显示为图标。",
    u"将图形文件插入到演示文稿中。 该图片是一个指向文件的快捷方式，因此文件的更改将反映在您的演示文稿中。",
    u"将代表该文件的图标插入到演示文稿中。该图标是一个指向文件的快捷方式，因此文件的更改将反映在您的演示文稿中。"};
constexpr char16_t kDefaultIcon[] = u"%windir%\\system32\\ole32.dll";

std::mutex g_lock;
std::unique_ptr<std::vector<TOLEObjectInfo>> g_types;
ChangeIconRunner g_changeIcon;
InsertFileChooser g_browse;

bool readDefault(HKEY root, const std::u16string& path, std::u16string& value) {
  return platform::registryReadString(root, path, u"", &value);
}

bool keyExists(HKEY root, const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::vector<TOLEObjectInfo> readTypes() {
  std::vector<TOLEObjectInfo> types;
  for (DWORD i = 0;; ++i) {
    OLECHAR name[256];
    DWORD length = 256;
    if (RegEnumKeyExW(HKEY_CLASSES_ROOT, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const std::u16string key(name, length);
    if (keyExists(HKEY_CLASSES_ROOT, key + u"\\NotInsertable")) continue;
    if (!keyExists(HKEY_CLASSES_ROOT, key + u"\\Insertable") &&
        !keyExists(HKEY_CLASSES_ROOT, key + u"\\Protocol\\StdFileEditing\\Server"))
      continue;
    TOLEObjectInfo info;
    info.ProgId = key;
    readDefault(HKEY_CLASSES_ROOT, key, info.DisplayName);
    std::u16string clsid, icon;
    readDefault(HKEY_CLASSES_ROOT, key + u"\\CLSID", clsid);
    if (!clsid.empty() && keyExists(HKEY_CLASSES_ROOT, u"CLSID\\" + clsid)) {
      readDefault(HKEY_CLASSES_ROOT, u"CLSID\\" + clsid, info.ClassName);
      readDefault(HKEY_CLASSES_ROOT, u"CLSID\\" + clsid + u"\\DefaultIcon", icon);
    }
    if (icon.empty()) {
      info.IconFile = kDefaultIcon;
      info.IconIndex = 0;
    } else {
      SplitIconString(icon, info.IconFile, info.IconIndex);
    }
    info.IconFile = ExpandEnvironment(info.IconFile);
    types.push_back(std::move(info));
  }
  std::stable_sort(types.begin(), types.end(),
                   [](const TOLEObjectInfo& a, const TOLEObjectInfo& b) { return a.DisplayName < b.DisplayName; });
  return types;
}

bool fileExistsAt(const std::u16string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(platform::toUtf8(path)), error);
}

std::u16string extensionOf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"/\\");
  const size_t dot = path.find_last_of(u'.');
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return u"";
  return path.substr(dot);
}

// An icon the platform can load: an ".ico" file that exists. Other files
// carry no icons here.
bool iconLoadable(const std::u16string& file) {
  return asciiLower(extensionOf(file)) == u".ico" && fileExistsAt(file);
}

std::u16string replaceFirst(std::u16string text, const std::u16string& value) {
  const size_t at = text.find(u"%s");
  if (at != std::u16string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace

void SplitIconString(const std::u16string& text, std::u16string& file, int& index) {
  const size_t comma = text.find(u',');
  index = 0;
  if (comma == std::u16string::npos) {
    file = text;
  } else {
    file = text.substr(0, comma);
    std::u16string number = text.substr(comma + 1);
    while (!number.empty() && number.front() == u' ') number.erase(0, 1);
    bool ok = !number.empty();
    long value = 0;
    for (size_t i = 0; i < number.size() && ok; ++i) {
      if (i == 0 && number[i] == u'-' && number.size() > 1) continue;
      if (number[i] < u'0' || number[i] > u'9' || value > 100000000) ok = false;
      else value = value * 10 + (number[i] - u'0');
    }
    if (ok) index = static_cast<int>(number[0] == u'-' ? -value : value);
  }
  if (file.size() >= 2 && file.front() == u'"' && file.back() == u'"') file = file.substr(1, file.size() - 2);
}

std::u16string ExpandEnvironment(const std::u16string& text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = text[i] == u'%' ? text.find(u'%', i + 1) : std::u16string::npos;
    if (end != std::u16string::npos && end > i + 1) {
      const std::string name = platform::toUtf8(text.substr(i + 1, end - i - 1));
      if (const char* value = std::getenv(name.c_str())) {
        out += platform::fromUtf8(value);
        i = end + 1;
        continue;
      }
    }
    out += text[i++];
  }
  if (out.size() > 260) out.resize(260);
  return out;
}

const std::vector<TOLEObjectInfo>& ObjectTypes() {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_types) g_types = std::make_unique<std::vector<TOLEObjectInfo>>(readTypes());
  return *g_types;
}

void ResetObjectTypes() {
  std::lock_guard<std::mutex> guard(g_lock);
  g_types.reset();
}

void SetInsertObjectRunners(ChangeIconRunner changeIcon, InsertFileChooser browse) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_changeIcon = std::move(changeIcon);
  g_browse = std::move(browse);
}

// ---- change icon dialog ----

bool TChangeIconDlg::LoadIcons(const std::u16string& file) {
  if (file == m_file && lbIconList.Count() > 0) return true;
  lbIconList.Clear();
  m_file = file;
  lblIconFileName.Text = file;
  if (!iconLoadable(file)) return false;
  lbIconList.Add(file, 0);
  return true;
}

void TChangeIconDlg::SelectIcon(int index) {
  if (index >= 0 && index < lbIconList.Count()) lbIconList.ItemIndex = index;
}

void TChangeIconDlg::Browse(const std::u16string& chosen) {
  if (asciiLower(extensionOf(chosen)) != u".ico" || !iconLoadable(chosen)) {
    ShellMessageBox(u"“" + chosen + u"”中没有图标。", u"", MB_OK | MB_ICONINFORMATION);
    return;
  }
  LoadIcons(chosen);
  SelectIcon(0);
}

int TChangeIconDlg::FilterIndex() const {
  const std::u16string extension = extensionOf(m_file);
  if (extension == u".ico") return 2;
  if (extension == u".exe") return 3;
  if (extension == u".dll") return 4;
  return 1;
}

// ---- insert object dialog ----

TInsertOLEObjectDlg::~TInsertOLEObjectDlg() = default;

void TInsertOLEObjectDlg::FormCreate() {
  setCaption(u"插入对象");
  setBounds(180, 180, 460, 330);
  rbNewObject.Caption = u"新建(&N)";
  rbNewObject.Checked = true;
  rbCreateFromFile.Caption = u"由文件创建(&F)";
  cbLink.Caption = u"链接(&L)";
  cbDisplayAsIcon.Caption = u"显示为图标(&D)";
  btnOK.Caption = u"确定";
  for (const TOLEObjectInfo& info : ObjectTypes()) lbObjectType.Add(info.DisplayName);
  if (lbObjectType.Count() > 0) TypeSelected(0);
  else UpdateDescription();
}

void TInsertOLEObjectDlg::BeforeDestruction() {
  if (m_insert) m_insert->Release();
  m_insert = nullptr;
  TShellDialog::BeforeDestruction();
}

void TInsertOLEObjectDlg::OnSourceChanged() {
  if (m_insert) m_insert->Release();
  m_insert = nullptr;
  void* out = nullptr;
  if (source() && SUCCEEDED(source()->QueryInterface(IID_IInsertObject, &out))) m_insert = static_cast<IInsertObject*>(out);
}

bool TInsertOLEObjectDlg::LoadIcon(const std::u16string& file, int index) {
  m_iconLoaded = iconLoadable(file);
  if (m_iconLoaded) {
    m_iconFile = file;
    m_iconIndex = index;
  }
  return m_iconLoaded;
}

void TInsertOLEObjectDlg::TypeSelected(int index) {
  const auto& types = ObjectTypes();
  if (index < 0 || index >= static_cast<int>(types.size())) return;
  lbObjectType.ItemIndex = index;
  const TOLEObjectInfo& info = types[static_cast<size_t>(index)];
  memDisplayName.Text = info.ClassName;
  m_iconFile = info.IconFile;
  m_iconIndex = info.IconIndex;
  if (!LoadIcon(info.IconFile, info.IconIndex)) {
    // The type shows the default icon from now on.
    m_iconFile = ExpandEnvironment(kDefaultIcon);
    m_iconIndex = 0;
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_types && index < static_cast<int>(g_types->size())) {
      (*g_types)[static_cast<size_t>(index)].IconFile = m_iconFile;
      (*g_types)[static_cast<size_t>(index)].IconIndex = 0;
    }
  }
  m_progId = info.ProgId;
  m_typeName = info.DisplayName;
  edtFileName.Text.clear();
  UpdateDescription();
}

void TInsertOLEObjectDlg::UpdateDescription() {
  const bool asIcon = cbDisplayAsIcon.Checked;
  if (rbNewObject.Checked) {
    memDetail.Text = replaceFirst(asIcon ? u"在演示文稿中插入一个新的 %s 对象。对象将显示为图标。"
                                         : u"在演示文稿中插入一个新的 %s 对象。",
                                  m_typeName);
    m_picture = asIcon ? u"imgShowAsIcon" : u"imgInsertObject";
  } else {
    memDetail.Text = kFromFileTexts[(cbLink.Checked ? 2 : 0) + (asIcon ? 1 : 0)];
    m_picture = cbLink.Checked ? (asIcon ? u"imgLinkIcon" : u"imgLinkObject")
                               : (asIcon ? u"imgShowAsIcon" : u"imgInsertObject");
  }
}

void TInsertOLEObjectDlg::CreateFromFileClicked() {
  rbCreateFromFile.Checked = true;
  rbNewObject.Checked = false;
  FilePanelVisible = true;
  NewObjectPanelVisible = false;
  edtFileName.Text.clear();
  btnOK.Enabled = cbLink.Enabled = cbDisplayAsIcon.Enabled = false;
  cbDisplayAsIcon.Checked = false;
  IconPanelVisible = false;
  m_progId.clear();
  UpdateDescription();
}

void TInsertOLEObjectDlg::NewObjectClicked() {
  rbNewObject.Checked = true;
  rbCreateFromFile.Checked = false;
  FilePanelVisible = false;
  NewObjectPanelVisible = true;
  btnOK.Enabled = cbDisplayAsIcon.Enabled = true;
  cbDisplayAsIcon.Checked = false;
  IconPanelVisible = false;
  TypeSelected(std::max(lbObjectType.ItemIndex, 0));
}

void TInsertOLEObjectDlg::FileNameTyped(const std::u16string& name) {
  edtFileName.Text = name;
  btnOK.Enabled = cbLink.Enabled = cbDisplayAsIcon.Enabled = !name.empty();
}

void TInsertOLEObjectDlg::btnBrowseClick() {
  InsertFileChooser chooser;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    chooser = g_browse;
  }
  std::u16string path;
  if (!chooser || !chooser(path)) return;
  FileNameTyped(path);
  const std::u16string extension = extensionOf(path);
  std::u16string progId, icon, typeName;
  readDefault(HKEY_CLASSES_ROOT, extension, progId);
  if (!progId.empty()) {
    readDefault(HKEY_CLASSES_ROOT, progId + u"\\DefaultIcon", icon);
    readDefault(HKEY_CLASSES_ROOT, progId, typeName);
  }
  if (icon.empty()) {
    icon = u"%windir%\\system32\\SHELL32.dll,0";
    typeName = asciiUpper(extension.empty() ? extension : extension.substr(1)) + u" 文件";
  }
  m_progId.clear();
  memDisplayName.Text = typeName;
  std::u16string file;
  int index = 0;
  SplitIconString(icon, file, index);
  if (!LoadIcon(path, 0)) LoadIcon(ExpandEnvironment(file), index);
  if (!m_iconLoaded) {
    m_iconFile = ExpandEnvironment(file);
    m_iconIndex = index;
  }
  UpdateDescription();
}

bool TInsertOLEObjectDlg::fileExists() const { return fileExistsAt(edtFileName.Text); }

void TInsertOLEObjectDlg::warnMissingFile() {
  ShellMessageBox(replaceFirst(u"ZYD无法访问 %s，文件名无效。", edtFileName.Text), u"", MB_OK | MB_ICONWARNING);
}

void TInsertOLEObjectDlg::DisplayAsIconClicked(bool checked) {
  if (checked && rbCreateFromFile.Checked && !fileExists()) {
    warnMissingFile();
    cbDisplayAsIcon.Checked = false;
    IconPanelVisible = false;
    UpdateDescription();
    return;
  }
  cbDisplayAsIcon.Checked = checked;
  IconPanelVisible = checked;
  UpdateDescription();
}

void TInsertOLEObjectDlg::LinkClicked(bool checked) {
  cbLink.Checked = checked;
  UpdateDescription();
}

void TInsertOLEObjectDlg::btnChangeIconClick() {
  ChangeIconRunner runner;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    runner = g_changeIcon;
  }
  TChangeIconDlg dialog;
  dialog.SetCaption(memDisplayName.Text);
  dialog.LoadIcons(m_iconFile);
  dialog.SelectIcon(m_iconIndex);
  if (!runner || !runner(dialog)) return;
  memDisplayName.Text = dialog.Caption();
  m_iconFile = dialog.IconFile();
  m_iconIndex = std::max(dialog.IconIndex(), 0);
  LoadIcon(m_iconFile, m_iconIndex);
}

void TInsertOLEObjectDlg::btnOKClick() {
  if (!btnOK.Enabled) return;
  if (rbCreateFromFile.Checked && !fileExists()) {
    warnMissingFile();
    return;
  }
  if (!m_insert) {
    modalForm().modalResult = 1;
    return;
  }
  CLSID clsid{};
  const CLSID* classId = nullptr;
  if (rbNewObject.Checked) {
    std::u16string text;
    if (readDefault(HKEY_CLASSES_ROOT, m_progId + u"\\CLSID", text) && SUCCEEDED(CLSIDFromString(text.c_str(), &clsid)))
      classId = &clsid;
  }
  const bool fromFile = rbCreateFromFile.Checked;
  const HRESULT hr = m_insert->InsertObject(
      rbNewObject.Checked ? -1 : 0, fromFile && !cbLink.Checked ? -1 : 0, fromFile && cbLink.Checked ? -1 : 0,
      cbDisplayAsIcon.Checked ? -1 : 0, edtFileName.Text.c_str(), m_progId.c_str(), classId, m_iconFile.c_str(),
      memDisplayName.Text.c_str(), m_iconIndex);
  if (FAILED(hr)) {
    setVisible(false);
    std::u16string message;
    if (fromFile && cbLink.Checked) {
      message = u"无法创建到此文件的连接“" + edtFileName.Text + u"”。";
    } else {
      IErrorInfo* info = nullptr;
      if (GetErrorInfo(0, &info) == S_OK && info) {
        BSTR description = nullptr;
        if (SUCCEEDED(info->GetDescription(&description)) && description)
          message.assign(description, SysStringLen(description));
        SysFreeString(description);
        info->Release();
      }
      if (message.empty()) message = u"The object could not be inserted.";
    }
    ShellMessageBox(message, u"", MB_OK | MB_ICONWARNING);
    modalForm().modalResult = kModalResultCancel;
    return;
  }
  modalForm().modalResult = 1;
}

void TInsertOLEObjectDlg::btnCancelClick() { modalForm().modalResult = kModalResultCancel; }

void RegisterInsertObjectDialog() { RegisterShellDialog(kInsertObjectDialogId, TInsertOLEObjectDlg::newInstance); }

void UnregisterInsertObjectDialog() {
  UnregisterShellDialog(kInsertObjectDialogId);
  ResetObjectTypes();
}

}  // namespace shell::dialogs
