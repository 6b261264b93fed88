#include "shell/dialogs/common_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "include/shell/ro_strings.h"
#include "platform/user/message_box.h"
#include "shell/app/message_box.h"
#include "shell/app/string_list.h"
#include "shell/controls/format_util.h"
#include "shell/controls/qt/qt_controls.h"
#include "shell/forms/form_registry.h"

namespace shell::commondlg {
namespace {

using qt::fromQString;
using qt::toQString;

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool sameText(const std::u16string& a, const char16_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return i == a.size() && !b[i];
}

std::u16string trimmed(const std::u16string& text) {
  size_t first = 0, last = text.size();
  while (first < last && text[first] <= u' ') ++first;
  while (last > first && text[last - 1] <= u' ') --last;
  return text.substr(first, last - first);
}

std::u16string decimalText(int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// The component library's colour identifiers.
struct NamedColor {
  const char16_t* name;
  TColor color;
};
constexpr NamedColor kColorNames[] = {
    {u"clBlack", 0x000000},      {u"clMaroon", 0x000080},     {u"clGreen", 0x008000},
    {u"clOlive", 0x008080},      {u"clNavy", 0x800000},       {u"clPurple", 0x800080},
    {u"clTeal", 0x808000},       {u"clGray", 0x808080},       {u"clSilver", 0xC0C0C0},
    {u"clRed", 0x0000FF},        {u"clLime", 0x00FF00},       {u"clYellow", 0x00FFFF},
    {u"clBlue", 0xFF0000},       {u"clFuchsia", 0xFF00FF},    {u"clAqua", 0xFFFF00},
    {u"clLtGray", 0xC0C0C0},     {u"clDkGray", 0x808080},     {u"clWhite", 0xFFFFFF},
    {u"clMoneyGreen", 0xC0DCC0}, {u"clSkyBlue", 0xF0CAA6},    {u"clCream", 0xF0FBFF},
    {u"clMedGray", 0xA4A0A0},    {u"clNone", 0x1FFFFFFF},     {u"clDefault", 0x20000000},
    {u"clScrollBar", 0xFF000000}, {u"clBackground", 0xFF000001}, {u"clActiveCaption", 0xFF000002},
    {u"clInactiveCaption", 0xFF000003}, {u"clMenu", 0xFF000004}, {u"clWindow", 0xFF000005},
    {u"clWindowFrame", 0xFF000006}, {u"clMenuText", 0xFF000007}, {u"clWindowText", 0xFF000008},
    {u"clCaptionText", 0xFF000009}, {u"clActiveBorder", 0xFF00000A}, {u"clInactiveBorder", 0xFF00000B},
    {u"clAppWorkSpace", 0xFF00000C}, {u"clHighlight", 0xFF00000D}, {u"clHighlightText", 0xFF00000E},
    {u"clBtnFace", 0xFF00000F},  {u"clBtnShadow", 0xFF000010}, {u"clGrayText", 0xFF000011},
    {u"clBtnText", 0xFF000012},  {u"clInactiveCaptionText", 0xFF000013}, {u"clBtnHighlight", 0xFF000014},
    {u"cl3DDkShadow", 0xFF000015}, {u"cl3DLight", 0xFF000016}, {u"clInfoText", 0xFF000017},
    {u"clInfoBk", 0xFF000018},   {u"clHotLight", 0xFF00001A}, {u"clGradientActiveCaption", 0xFF00001B},
    {u"clGradientInactiveCaption", 0xFF00001C}, {u"clMenuHighlight", 0xFF00001D}, {u"clMenuBar", 0xFF00001E},
};

// An integer as the component library reads it: decimal, or hexadecimal
// after '$' or "0x", with an optional sign; 32 bits.
bool readInteger32(const std::u16string& text, uint32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == u'0' && lower(text[i + 1]) == u'x') {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return false;
  uint64_t v = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = lower(text[i]);
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f') d = c - u'a' + 10;
    if (d < 0) return false;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    if (v > (base == 16 ? 0xFFFFFFFFull : 0x80000000ull)) return false;
  }
  if (base == 10 && !negative && v > 0x7FFFFFFFull) return false;
  value = static_cast<uint32_t>(negative ? (0 - v) : v);
  return true;
}

std::u16string hex8(uint32_t value) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string text;
  for (int shift = 28; shift >= 0; shift -= 4) text += kHex[(value >> shift) & 0xF];
  return text;
}

std::u16string valueOf(IROStringsMap* map, const char16_t* name) {
  if (!map) return {};
  BSTR key = SysAllocString(name);
  BSTR value = nullptr;
  map->GetValue(key, &value);
  std::u16string text = value ? std::u16string(value, SysStringLen(value)) : std::u16string();
  SysFreeString(value);
  SysFreeString(key);
  return text;
}

// The entry's parameter as a strings map (null when it is none).
struct InputMap {
  explicit InputMap(IUnknown* parameter) {
    if (parameter) parameter->QueryInterface(IID_IROStringsMap, reinterpret_cast<void**>(&map));
  }
  ~InputMap() {
    if (map) map->Release();
  }
  InputMap(const InputMap&) = delete;
  InputMap& operator=(const InputMap&) = delete;
  std::u16string operator[](const char16_t* name) const { return valueOf(map, name); }
  IROStringsMap* map = nullptr;
};

FileChooser& fileChooser() {
  static FileChooser chooser;
  return chooser;
}
ColorChooser& colorChooser() {
  static ColorChooser chooser;
  return chooser;
}
std::function<void(TBrowseFolderDlg&)>& folderHook() {
  static std::function<void(TBrowseFolderDlg&)> hook;
  return hook;
}
std::function<void(TInputPasswordDlg&)>& passwordHook() {
  static std::function<void(TInputPasswordDlg&)> hook;
  return hook;
}

// ---- the Qt choosers ----

bool runQtFileDialog(FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow());
  if (!request.title.empty()) dialog.setWindowTitle(toQString(request.title));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (request.save) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.options & ofOverwritePrompt));
  } else if (request.options & ofAllowMultiSelect) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
  } else {
    dialog.setFileMode(request.options & ofFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(toQString(request.defaultExt));
  const QString filter = QtFilterText(request.filter);
  QStringList filters;
  if (!filter.isEmpty()) {
    filters = filter.split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    const int index = request.filterIndex - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  }
  if (!request.initialDir.empty()) dialog.setDirectory(toQString(request.initialDir));
  if (!request.fileName.empty()) dialog.selectFile(toQString(request.fileName));
  if (dialog.exec() != QDialog::Accepted) return false;
  request.files.clear();
  for (const QString& file : dialog.selectedFiles()) request.files.push_back(fromQString(file));
  request.fileName = request.files.empty() ? std::u16string() : request.files.front();
  const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (chosen >= 0) request.filterIndex = chosen + 1;
  return true;
}

QColor toQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

bool runQtColorDialog(ColorDialogRequest& request) {
  for (size_t i = 0; i < request.customColors.size() && i < 16; ++i)
    QColorDialog::setCustomColor(static_cast<int>(i), toQColor(request.customColors[i]));
  QColorDialog dialog(QApplication::activeWindow());
  if (request.hasColor) dialog.setCurrentColor(toQColor(request.color));
  if (dialog.exec() != QDialog::Accepted) return false;
  const QColor chosen = dialog.selectedColor();
  request.color = static_cast<TColor>(chosen.red()) | static_cast<TColor>(chosen.green()) << 8 |
                  static_cast<TColor>(chosen.blue()) << 16;
  request.hasColor = true;
  return true;
}

bool runFileChooser(FileDialogRequest& request) {
  for (;;) {
    FileDialogRequest attempt = request;
    const bool confirmed = fileChooser() ? fileChooser()(attempt) : runQtFileDialog(attempt);
    if (!confirmed) return false;
    const auto withBar = std::find_if(attempt.files.begin(), attempt.files.end(),
                                      [](const std::u16string& f) { return f.find(u'|') != std::u16string::npos; });
    if (withBar == attempt.files.end()) {
      request = std::move(attempt);
      return true;
    }
    ShellMessageBox(u"The file name \"" + *withBar + u"\" holds '|' and cannot be used.", u"", MB_ICONWARNING);
  }
}

// ---- the entries ----

// The values both file dialogs read.
FileDialogRequest fileRequest(const InputMap& input, bool save) {
  FileDialogRequest request;
  request.save = save;
  if (!input.map) return request;
  request.options = FileDialogOptions(input[u"Options"], save);
  request.ctl3d = ReadBoolean(input[u"Ctl3D"], true);
  request.title = input[u"Title"];
  request.fileName = PrepareFileName(input[u"FileName"]);
  request.defaultExt = input[u"DefaultExt"];
  request.filter = input[u"Filter"];
  request.initialDir = input[u"InitialDir"];
  int64_t index = 0;
  request.filterIndex = ReadDecimal(input[u"FilterIndex"], index) && index >= INT32_MIN && index <= INT32_MAX
                            ? static_cast<int>(index)
                            : 1;
  return request;
}

std::u16string joinedNames(const std::vector<std::u16string>& files) {
  std::u16string joined;
  for (const auto& file : files) {
    if (!joined.empty()) joined += u'|';
    joined += file;
  }
  return joined;
}

class QMX_FileDialog : public TInputBox {
 public:
  QMX_FileDialog(IUnknown* parameter, bool save) : TInputBox(parameter), m_save(save) {}
  void Execute() override {
    InputMap input(parameter());
    FileDialogRequest request = fileRequest(input, m_save);
    if (m_save && input.map && request.fileName.empty()) {
      request.fileName = FreeDefaultName(request.initialDir, input[u"DefaultFileName"], request.defaultExt,
                                         [](const std::u16string& path) { return QFileInfo::exists(toQString(path)); });
    }
    const bool confirmed = runFileChooser(request);
    setResultCode(confirmed ? 1 : 0);
    if (!confirmed) return;
    auto* result = new TROStringsAdapter;
    result->list().Add(u"FileName=" + request.fileName);
    result->list().Add(u"FileNames=" + joinedNames(request.files));
    if (m_save) result->list().Add(u"FilterIndex=" + decimalText(request.filterIndex));
    setResult(result);
    result->Release();
  }

 private:
  bool m_save;
};

class QMX_ColorDialog final : public TInputBox {
 public:
  explicit QMX_ColorDialog(IUnknown* parameter) : TInputBox(parameter) {}
  void Execute() override {
    InputMap input(parameter());
    ColorDialogRequest request;
    if (input.map) {
      int64_t options = 0;
      if (ReadDecimal(input[u"Options"], options)) request.options = static_cast<uint32_t>(options) & 0x1F;
      request.ctl3d = ReadBoolean(input[u"Ctl3D"], true);
      request.customColors = ReadCustomColors(input[u"CustomsColor"]);
      request.hasColor = ReadColorValue(input[u"Color"], request.color);
    }
    const bool confirmed = colorChooser() ? colorChooser()(request) : runQtColorDialog(request);
    setResultCode(confirmed ? 1 : 0);
    if (!confirmed) return;
    auto* result = new TROStringsAdapter;
    result->list().Add(u"Color=0x" + hex8(request.color));
    setResult(result);
    result->Release();
  }
};

class QMX_PathDialog final : public TInputBox {
 public:
  explicit QMX_PathDialog(IUnknown* parameter) : TInputBox(parameter) {}
  void Execute() override {
    InputMap input(parameter());
    TPathDialog holder;
    holder.Title = input[u"Title"];
    holder.Description = input[u"Description"];
    holder.PathName = input[u"PathName"];
    holder.Root = input[u"Root"];
    const bool confirmed = holder.ExecutePathDialog(QApplication::activeWindow());
    setResultCode(confirmed ? 1 : 0);
    if (!confirmed) return;
    auto* result = new TROStringsAdapter;
    result->list().Add(u"PathName=" + holder.PathName);
    setResult(result);
    result->Release();
  }
};

class QMX_PasswordDialog final : public TInputBox {
 public:
  explicit QMX_PasswordDialog(IUnknown* parameter) : TInputBox(parameter) {}
  void Execute() override {
    InputMap input(parameter());
    auto form = std::make_unique<TInputPasswordDlg>(QApplication::activeWindow());
    form->SetFilePath(input[u"PathFileName"]);
    if (passwordHook()) passwordHook()(*form);
    const bool confirmed = form->ShowPasswordDialog();
    setResultCode(confirmed ? 1 : 0);
    if (!confirmed) return;
    // The copies made here are wiped once the result list holds its own;
    // the form wipes its edit when it is freed.
    std::u16string password = form->GetPassword();
    std::u16string line = u"Password=" + password;
    WipeString(password);
    auto* result = new TROStringsAdapter;
    result->list().Add(line);
    WipeString(line);
    setResult(result);
    result->Release();
  }
};

TInputBox* makeOpen(IUnknown* parameter) { return new QMX_FileDialog(parameter, false); }
TInputBox* makeSave(IUnknown* parameter) { return new QMX_FileDialog(parameter, true); }
TInputBox* makePath(IUnknown* parameter) { return new QMX_PathDialog(parameter); }
TInputBox* makeColor(IUnknown* parameter) { return new QMX_ColorDialog(parameter); }
TInputBox* makePassword(IUnknown* parameter) { return new QMX_PasswordDialog(parameter); }

QString withTrailingSlash(const QString& path) {
  return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

}  // namespace

// ---- value reading ----

bool ReadDecimal(const std::u16string& text, int64_t& value) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == u'-';
  if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) i = 1;
  if (i == text.size() || text.size() - i > 18) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    v = v * 10 + (text[i] - u'0');
  }
  value = negative ? -v : v;
  return true;
}

uint32_t FileDialogOptions(const std::u16string& text, bool forSave) {
  int64_t value = 0;
  if (ReadDecimal(text, value)) return static_cast<uint32_t>(value) & kOpenOptionMask;
  return forSave ? kDefaultOpenOptions : kDefaultOpenOptions | ofFileMustExist;
}

bool ReadBoolean(const std::u16string& text, bool fallback) {
  if (sameText(text, u"true")) return true;
  if (sameText(text, u"false")) return false;
  int64_t value = 0;
  if (ReadDecimal(text, value)) return value != 0;
  return fallback;
}

std::u16string PrepareFileName(std::u16string name) {
  if (name.size() >= 260) name.resize(259);
  for (char16_t& c : name) {
    if (std::u16string_view(u"\"*/:<>?\\|").find(c) != std::u16string_view::npos) c = u'_';
  }
  return name;
}

std::u16string FreeDefaultName(const std::u16string& folder, const std::u16string& base, const std::u16string& ext,
                               const std::function<bool(const std::u16string&)>& exists) {
  std::u16string prefix = folder;
  if (!prefix.empty() && prefix.back() != u'/') prefix += u'/';
  for (int64_t n = 1;; ++n) {
    const std::u16string candidate = prefix + base + decimalText(n);
    if (!exists(candidate + u"." + ext)) return candidate;
  }
}

bool ReadColorValue(const std::u16string& text, TColor& color) {
  const std::u16string value = trimmed(text);
  if (value.empty()) return false;
  for (const NamedColor& named : kColorNames) {
    if (sameText(value, named.name)) {
      color = named.color;
      return true;
    }
  }
  uint32_t number = 0;
  if (!readInteger32(value, number)) return false;
  color = number;
  return true;
}

std::vector<TColor> ReadCustomColors(const std::u16string& text) {
  std::vector<TColor> colors;
  size_t start = 0;
  while (start <= text.size() && colors.size() < 16) {
    size_t comma = text.find(u',', start);
    if (comma == std::u16string::npos) comma = text.size();
    TColor color = 0;
    if (ReadColorValue(text.substr(start, comma - start), color)) colors.push_back(color);
    start = comma + 1;
  }
  return colors;
}

std::vector<std::u16string> CustomColorLines(const std::vector<TColor>& colors) {
  std::vector<std::u16string> lines;
  for (size_t i = 0; i < colors.size() && i < 16; ++i) {
    lines.push_back(u"Color" + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u"=" + hex8(colors[i]));
  }
  return lines;
}

// ---- choosers ----

void SetFileChooser(FileChooser chooser) { fileChooser() = std::move(chooser); }
void SetColorChooser(ColorChooser chooser) { colorChooser() = std::move(chooser); }

QString QtFilterText(const std::u16string& filter) {
  const QStringList parts = toQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  return filters.join(QStringLiteral(";;"));
}

// ---- folder browser ----

TBrowseFolderDlg::TBrowseFolderDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Add Folder"));
  setFixedSize(313, 299);
  lbDescription = new QLabel(QStringLiteral("Select new template folder:"), this);
  Model = new QFileSystemModel(this);
  Model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  Model->setReadOnly(false);
  ShellTreeView = new QTreeView(this);
  ShellTreeView->setModel(Model);
  for (int column = 1; column < Model->columnCount(); ++column) ShellTreeView->hideColumn(column);
  ShellTreeView->setHeaderHidden(true);
  ShellTreeView->setRootIsDecorated(false);
  ShellTreeView->setDragDropMode(QAbstractItemView::DragDrop);
  ShellTreeView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  ShellTreeView->setMouseTracking(true);
  SetRootFolder(QDir::rootPath());
  bnOK = new QPushButton(QStringLiteral("OK"), this);
  bnOK->setDefault(true);
  bnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  connect(bnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnOK);
  buttons->addWidget(bnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbDescription);
  layout->addWidget(ShellTreeView, 1);
  layout->addLayout(buttons);
}

bool TBrowseFolderDlg::SetStartFolder(const QString& path) {
  const QFileInfo info(path);
  if (!info.isDir()) return false;
  const QModelIndex index = Model->index(withTrailingSlash(info.absoluteFilePath()));
  if (!index.isValid()) return false;
  ShellTreeView->setCurrentIndex(index);
  ShellTreeView->scrollTo(index);
  ShellTreeView->expand(index);
  return true;
}

bool TBrowseFolderDlg::SetRootFolder(const QString& path) {
  const QFileInfo info(path);
  if (!info.isDir()) return false;
  const QModelIndex index = Model->setRootPath(info.absoluteFilePath());
  if (!index.isValid()) return false;
  ShellTreeView->setRootIndex(index);
  ShellTreeView->expand(index);
  return true;
}

QString TBrowseFolderDlg::RootFolder() const { return Model->filePath(ShellTreeView->rootIndex()); }

QString TBrowseFolderDlg::SelectedFolder() const {
  // The selection, not the current row: a tree taking the focus makes its
  // first row current without selecting it.
  const QModelIndexList rows = ShellTreeView->selectionModel()->selectedRows();
  return rows.isEmpty() ? QString() : Model->filePath(rows.front());
}

bool TPathDialog::ExecutePathDialog(QWidget* owner) {
  auto form = std::make_unique<TBrowseFolderDlg>(owner);
  if (!Title.empty()) form->setWindowTitle(toQString(Title));
  if (!Description.empty()) form->lbDescription->setText(toQString(Description));
  // Folders the tree cannot find are ignored.
  if (!Root.empty()) form->SetRootFolder(toQString(Root));
  if (!PathName.empty()) form->SetStartFolder(toQString(PathName));
  if (folderHook()) folderHook()(*form);
  if (form->exec() != QDialog::Accepted) return false;
  PathName = fromQString(form->SelectedFolder());
  return true;
}

// ---- password ----

void WipeString(std::u16string& text) {
  volatile char16_t* data = text.data();
  for (size_t i = 0; i < text.size(); ++i) data[i] = 0;
  text.clear();
}

TInputPasswordDlg::TInputPasswordDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Password"));
  setFixedSize(260, 119);
  Label1 = new QLabel(QStringLiteral("Enter password to open file"), this);
  lbFileNamePath = new QLabel(this);
  medPassword = new QLineEdit(this);
  medPassword->setEchoMode(QLineEdit::Password);
  medPassword->setContextMenuPolicy(Qt::NoContextMenu);
  bnOK = new QPushButton(QStringLiteral("OK"), this);
  bnOK->setDefault(true);
  bnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  connect(bnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnOK);
  buttons->addWidget(bnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(lbFileNamePath);
  layout->addWidget(medPassword);
  layout->addLayout(buttons);
  medPassword->setFocus();
}

TInputPasswordDlg::~TInputPasswordDlg() { WipePassword(); }

bool TInputPasswordDlg::ShowPasswordDialog() { return exec() == QDialog::Accepted; }

std::u16string TInputPasswordDlg::GetPassword() const { return fromQString(medPassword->text()); }

void TInputPasswordDlg::SetFilePath(const std::u16string& path) {
  const QFontMetrics metrics(lbFileNamePath->font());
  // The edit spans the form between the layout's margins.
  const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
  const int width = std::max(this->width() - margins.left() - margins.right(), 1);
  lbFileNamePath->setText(toQString(MinimizePathToWidth(
      path, [&metrics](std::u16string_view text) { return metrics.horizontalAdvance(toQString(std::u16string(text))); },
      width)));
}

void TInputPasswordDlg::WipePassword() {
  // The copy shares the edit's buffer; writing through it overwrites the
  // characters the edit holds before the edit lets the buffer go.
  // Text set from a literal lives in read-only static data (no header)
  // and is left alone.
  QString shared = medPassword->text();
  if (shared.data_ptr().d_ptr()) {
    auto* data = const_cast<QChar*>(shared.constData());
    for (qsizetype i = 0; i < shared.size(); ++i) data[i] = QChar(u'\0');
  }
  medPassword->clear();
}

// ---- registration ----

void RegisterCommonDialogEntries() {
  RegisterShellEntry(kOpenDialogId, &makeOpen);
  RegisterShellEntry(kSaveDialogId, &makeSave);
  RegisterShellEntry(kPathDialogId, &makePath);
  RegisterShellEntry(kPlatformColorDialogId, &makeColor);
  RegisterShellEntry(kPasswordDialogId, &makePassword);
}

void UnregisterCommonDialogEntries() {
  for (int id : {kOpenDialogId, kSaveDialogId, kPathDialogId, kPlatformColorDialogId, kPasswordDialogId})
    UnregisterShellEntry(id);
}

void SetFolderDialogShowingHook(std::function<void(TBrowseFolderDlg&)> hook) { folderHook() = std::move(hook); }
void SetPasswordDialogShowingHook(std::function<void(TInputPasswordDlg&)> hook) { passwordHook() = std::move(hook); }

}  // namespace shell::commondlg
