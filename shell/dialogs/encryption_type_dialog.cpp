#include "shell/dialogs/encryption_type_dialog.h"

#include "shell/dialogs/dialog_support.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <string>

#include "platform/user/message_box.h"
#include "shell/app/message_box.h"

namespace shell::dialogs {
namespace {

using qt::fromQString;
using qt::toQString;

std::u16string decimal(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

bool blank(const std::u16string& text) {
  for (char16_t c : text) {
    if (c > u' ') return false;
  }
  return true;
}

// A whole decimal number with an optional sign, nothing else.
bool readWhole(const std::u16string& text, long long& value) {
  size_t i = !text.empty() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
  if (i == text.size() || text.size() - i > 12) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    v = v * 10 + (text[i] - u'0');
  }
  value = text[0] == u'-' ? -v : v;
  return true;
}

}  // namespace

TEncryptionTypeDlg::TEncryptionTypeDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Encryption Type"));
  kdlbxEncryptionType = new QListWidget(this);
  Label1 = new QLabel(QStringLiteral("&Choose an encryption type:"), this);
  Label1->setBuddy(kdlbxEncryptionType);
  iceKeyLength = new qt::QComboEditWidget(&m_keyEdit, this);
  m_keyEdit.SetIncrement(8);
  m_keyEdit.SetTextSilently(u"0");
  iceKeyLength->syncText();
  Label2 = new QLabel(QStringLiteral("Choose a &key length:"), this);
  Label2->setBuddy(&iceKeyLength->lineEdit());
  cbEncryptDocAttr = new QCheckBox(QStringLiteral("&Encrypt document properties"), this);
  cbEncryptDocAttr->setEnabled(false);
  bnOK = new QPushButton(QStringLiteral("OK"), this);
  bnOK->setDefault(true);
  bnCancel = new QPushButton(QStringLiteral("Cancel"), this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label1, 0, 0, 1, 2);
  layout->addWidget(kdlbxEncryptionType, 1, 0, 1, 2);
  layout->addWidget(Label2, 2, 0);
  layout->addWidget(iceKeyLength, 2, 1);
  layout->addWidget(cbEncryptDocAttr, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnOK);
  buttons->addWidget(bnCancel);
  layout->addLayout(buttons, 4, 0, 1, 2);

  connect(kdlbxEncryptionType, &QListWidget::currentRowChanged, this, [this](int row) { listRowChanged(row); });
  m_keyEdit.OnChange = [this] { keyLengthChanged(); };
  connect(cbEncryptDocAttr, &QCheckBox::clicked, this,
          [this](bool checked) { m_encryptProperties = checked ? -1 : 0; });
  connect(bnOK, &QPushButton::clicked, this, [this] { bnOKClick(); });
  connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TEncryptionTypeDlg::~TEncryptionTypeDlg() {
  m_keyEdit.OnChange = nullptr;
  if (m_providers) m_providers->Release();
}

void TEncryptionTypeDlg::SetProviders(IQCryptDocument* providers) {
  if (providers) providers->AddRef();
  if (m_providers) m_providers->Release();
  m_providers = providers;
  m_filling = true;
  kdlbxEncryptionType->clear();
  m_names.clear();
  m_labels.clear();
  const DWORD count = providers ? providers->GetProviderCount() : 0;
  for (DWORD i = 0; i < count; ++i) {
    IQCryptProvider* provider = nullptr;
    if (FAILED(providers->GetProvider(i, &provider)) || !provider) continue;
    BSTR name = nullptr;
    BSTR label = nullptr;
    provider->GetName(&name);
    provider->GetCipherName(&label);
    provider->Release();
    m_names.push_back(takeBstr(name));
    m_labels.push_back(takeBstr(label));
    std::u16string line = m_labels.back();
    if (!blank(line)) line += u", ";
    line += m_names.back();
    kdlbxEncryptionType->addItem(toQString(line));
  }
  kdlbxEncryptionType->setCurrentRow(-1);
  m_filling = false;
}

void TEncryptionTypeDlg::SelectProvider(const std::u16string& name) {
  ProviderName = name;
  int row = -1;
  for (size_t i = 0; i < m_names.size(); ++i) {
    if (sameText(m_names[i], name)) {
      row = static_cast<int>(i);
      break;
    }
  }
  m_filling = true;
  kdlbxEncryptionType->setCurrentRow(row);
  m_filling = false;
  if (row < 0 || !m_providers) return;
  IQCryptProvider* provider = nullptr;
  if (FAILED(m_providers->GetProvider(static_cast<DWORD>(row), &provider)) || !provider) return;
  m_keyEdit.MinValue = static_cast<int>(provider->GetMinKeyLength());
  m_keyEdit.MaxValue = static_cast<int>(provider->GetMaxKeyLength());
  const int proposed = static_cast<int>(provider->GetKeyLength());
  const bool encrypted = provider->IsPropertiesEncrypted() != 0;
  provider->Release();
  m_keyEdit.SetValue(proposed);
  iceKeyLength->syncText();
  SetEncryptProperties(encrypted ? -1 : 0);
}

void TEncryptionTypeDlg::SetKeyLength(int length) {
  m_keyLength = length;
  if (m_editChanging) return;
  m_keyEdit.SetTextSilently(decimal(length));
  iceKeyLength->syncText();
}

void TEncryptionTypeDlg::SetEncryptProperties(int16_t flag) {
  m_encryptProperties = flag;
  cbEncryptDocAttr->setChecked(flag != 0);
}

void TEncryptionTypeDlg::listRowChanged(int row) {
  if (m_filling || row < 0 || static_cast<size_t>(row) >= m_names.size()) return;
  const std::u16string name = m_names[static_cast<size_t>(row)];
  SelectProvider(name);
  ProviderLabel = m_labels[static_cast<size_t>(row)];
}

void TEncryptionTypeDlg::keyLengthChanged() {
  m_editChanging = true;
  SetKeyLength(m_keyEdit.Value());
  m_editChanging = false;
}

void TEncryptionTypeDlg::bnOKClick() {
  long long value = 0;
  const bool valid = readWhole(m_keyEdit.Text(), value) && value >= m_keyEdit.MinValue &&
                     value <= m_keyEdit.MaxValue && value % 8 == 0;
  if (valid) {
    accept();
    return;
  }
  ShellMessageBox(u"The key length must be a multiple of 8 between " + decimal(m_keyEdit.MinValue) + u" and " +
                      decimal(m_keyEdit.MaxValue),
                  u"", MB_ICONWARNING);
}

}  // namespace shell::dialogs
