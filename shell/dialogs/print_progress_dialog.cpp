#include "shell/dialogs/print_progress_dialog.h"

#include "shell/dialogs/dialog_support.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "platform/user/message_box.h"
#include "shell/app/message_box.h"
#include "shell/controls/qt/qt_controls.h"
#include "shell/forms/form_registry.h"

namespace shell::dialogs {
namespace {

using qt::fromQString;
using qt::toQString;

// A BSTR copy for one call.
class CallString {
 public:
  explicit CallString(const std::u16string& text)
      : m_text(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~CallString() { SysFreeString(m_text); }
  CallString(const CallString&) = delete;
  CallString& operator=(const CallString&) = delete;
  operator BSTR() const { return m_text; }

 private:
  BSTR m_text;
};

// A failed call of the helper, carried to the handler's boundary.
class EPrinterCallFailed : public std::runtime_error {
 public:
  explicit EPrinterCallFailed(HRESULT code) : std::runtime_error("printer call failed"), m_code(code) {}
  HRESULT code() const { return m_code; }

 private:
  HRESULT m_code;
};

void check(HRESULT hr) {
  if (FAILED(hr)) throw EPrinterCallFailed(hr);
}

// Runs one slot of the dialog: S_OK, or the failure of what it raised.
template <typename Body>
HRESULT guarded(Body body) {
  try {
    body();
    return S_OK;
  } catch (const EPrinterCallFailed& failure) {
    return failure.code();
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace

// ---- progress bar object ----

TProgressBarObject::TProgressBarObject(QProgressBar* bar) : m_bar(bar) {}

HRESULT TProgressBarObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IProgressBar) {
    *object = static_cast<IProgressBar*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT TProgressBarObject::GetMax(LONG* value) {
  if (!value) return E_POINTER;
  *value = m_bar ? m_bar->maximum() : 0;
  return S_OK;
}

HRESULT TProgressBarObject::GetMin(LONG* value) {
  if (!value) return E_POINTER;
  *value = m_bar ? m_bar->minimum() : 0;
  return S_OK;
}

HRESULT TProgressBarObject::GetStep(LONG* value) {
  if (!value) return E_POINTER;
  *value = m_step;
  return S_OK;
}

HRESULT TProgressBarObject::GetPosition(LONG* value) {
  if (!value) return E_POINTER;
  *value = m_bar ? m_bar->value() : 0;
  return S_OK;
}

HRESULT TProgressBarObject::SetMax(LONG value) {
  if (m_bar) m_bar->setMaximum(value);
  return S_OK;
}

HRESULT TProgressBarObject::SetMin(LONG value) {
  if (m_bar) m_bar->setMinimum(value);
  return S_OK;
}

HRESULT TProgressBarObject::SetStep(LONG value) {
  m_step = value;
  return S_OK;
}

HRESULT TProgressBarObject::SetPosition(LONG value) {
  if (m_bar) m_bar->setValue(std::clamp(value, static_cast<LONG>(m_bar->minimum()), static_cast<LONG>(m_bar->maximum())));
  return S_OK;
}

HRESULT TProgressBarObject::StepIt() {
  if (!m_bar) return S_OK;
  // Stepping past the end starts again from the minimum, as a progress
  // bar's step does.
  LONG next = m_bar->value() + m_step;
  if (next > m_bar->maximum()) next = m_bar->minimum() + (next - m_bar->maximum());
  if (next > m_bar->maximum() || next < m_bar->minimum()) next = m_bar->minimum();
  m_bar->setValue(next);
  return S_OK;
}

// ---- print progress dialog ----

TPrintProgressDlg::~TPrintProgressDlg() = default;

void TPrintProgressDlg::FormCreate() {
  setCaption(u"Print Progress");
  setBounds(200, 200, 380, 170);
  m_view = new QWidget;
  m_view->setWindowTitle(QStringLiteral("Print Progress"));
  auto* grid = new QGridLayout(m_view);
  grid->addWidget(new QLabel(QStringLiteral("Printing file:"), m_view), 0, 0);
  lbFineName = new QLabel(m_view);
  grid->addWidget(lbFineName, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Using printer:"), m_view), 1, 0);
  lbPrinterName = new QLabel(m_view);
  grid->addWidget(lbPrinterName, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Printing progress:"), m_view), 2, 0);
  lbPrintProgress = new QLabel(m_view);
  grid->addWidget(lbPrintProgress, 2, 1);
  ProgressBar1 = new QProgressBar(m_view);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  grid->addWidget(ProgressBar1, 3, 0, 1, 2);
  bnCancel = new QPushButton(QStringLiteral("Cancel"), m_view);
  grid->addWidget(bnCancel, 4, 1, Qt::AlignRight);
  QObject::connect(bnCancel, &QPushButton::clicked, [this] { bnCancelClick(); });
  // One object per progress bar, in control order.
  for (QProgressBar* bar : m_view->findChildren<QProgressBar*>()) m_bars.push_back(new TProgressBarObject(bar));
}

void TPrintProgressDlg::BeforeDestruction() {
  for (TProgressBarObject* bar : m_bars) bar->Release();
  m_bars.clear();
  if (m_abort) m_abort->Release();
  m_abort = nullptr;
  delete m_view;
  m_view = nullptr;
  TShellDialog::BeforeDestruction();
}

HRESULT TPrintProgressDlg::QueryInterface(REFIID iid, void** object) {
  if (object && iid == IID_IShellPrintProgress) {
    *object = static_cast<IShellPrintProgress*>(this);
    AddRef();
    return S_OK;
  }
  return TShellDialog::QueryInterface(iid, object);
}

void TPrintProgressDlg::OnSourceChanged() {
  if (m_abort) m_abort->Release();
  m_abort = nullptr;
  if (IUnknown* from = source()) {
    void* abort = nullptr;
    if (SUCCEEDED(from->QueryInterface(IID_IAbortPrint, &abort))) m_abort = static_cast<IAbortPrint*>(abort);
  }
}

void TPrintProgressDlg::showProgress() {
  lbPrintProgress->setText(QStringLiteral("正在打印第 %1 页，总共 %2 页").arg(m_page).arg(m_count));
}

HRESULT TPrintProgressDlg::SetFileName(const OLECHAR* name) {
  return guarded([&] { lbFineName->setText(toQString(name ? std::u16string(name) : std::u16string())); });
}

HRESULT TPrintProgressDlg::SetPrinterName(const OLECHAR* name) {
  return guarded([&] { lbPrinterName->setText(toQString(name ? std::u16string(name) : std::u16string())); });
}

HRESULT TPrintProgressDlg::SetPageCount(LONG count) {
  return guarded([&] {
    m_count = count;
    showProgress();
  });
}

HRESULT TPrintProgressDlg::SetCurrentPage(LONG page) {
  return guarded([&] {
    m_page = page;
    showProgress();
  });
}

HRESULT TPrintProgressDlg::GetProgressBarCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_bars.size());
  return S_OK;
}

HRESULT TPrintProgressDlg::GetProgressBar(LONG index, IProgressBar** bar) {
  if (!bar) return E_POINTER;
  *bar = nullptr;
  if (index < 0 || index >= static_cast<LONG>(m_bars.size())) return E_INVALIDARG;
  *bar = m_bars[static_cast<size_t>(index)];
  (*bar)->AddRef();
  return S_OK;
}

void TPrintProgressDlg::bnCancelClick() {
  if (m_abort) {
    const HRESULT hr = m_abort->Abort();
    // The failure stops the handler: the dialog stays for another try.
    if (FAILED(hr)) return;
  }
  Close();
}

void RegisterPrintProgressDialog() { RegisterShellDialog(kPrintProgressDialogId, TPrintProgressDlg::newInstance); }

void UnregisterPrintProgressDialog() { UnregisterShellDialog(kPrintProgressDialogId); }

// ---- printer frame ----

std::u16string PrinterStatusText(ULONG status) {
  static constexpr struct {
    ULONG bit;
    const char16_t* text;
  } kStates[] = {{0x400000, u"DoorOpen"}, {128, u"Offline"}, {1, u"Paused"}, {512, u"Busy"}, {1024, u"Printing"}};
  for (const auto& state : kStates) {
    if (status & state.bit) return state.text;
  }
  return u"Ready";
}

TFrPrinter::TFrPrinter(QWidget* parent) : QGroupBox(QStringLiteral("Printer"), parent) {
  cbxPrinterName = new QComboBox(this);
  auto* nameLabel = new QLabel(QStringLiteral("Na&me:"), this);
  nameLabel->setBuddy(cbxPrinterName);
  lbStatus = new QLabel(this);
  lbType = new QLabel(this);
  lbWhere = new QLabel(this);
  lbComment = new QLabel(this);
  bnProperties = new QPushButton(QStringLiteral("&Properties..."), this);
  bnFindPrinter = new QPushButton(QStringLiteral("Fin&d Printer..."), this);
  cbPrintToFile = new QCheckBox(QStringLiteral("Print to fi&le"), this);
  cbManualDuplex = new QCheckBox(QStringLiteral("Manual duple&x"), this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(cbxPrinterName, 0, 1);
  grid->addWidget(bnProperties, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Status:"), this), 1, 0);
  grid->addWidget(lbStatus, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Type:"), this), 2, 0);
  grid->addWidget(lbType, 2, 1);
  grid->addWidget(bnFindPrinter, 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("Where:"), this), 3, 0);
  grid->addWidget(lbWhere, 3, 1);
  grid->addWidget(cbPrintToFile, 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("Comment:"), this), 4, 0);
  grid->addWidget(lbComment, 4, 1);
  grid->addWidget(cbManualDuplex, 4, 2);

  QObject::connect(cbxPrinterName, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_filling) printerChanged();
  });
  QObject::connect(bnProperties, &QPushButton::clicked, this, [this] { bnPropertiesClick(); });
  QObject::connect(cbManualDuplex, &QCheckBox::clicked, this, [this] { cbManualDuplexClick(); });
}

TFrPrinter::~TFrPrinter() {
  if (m_helper) m_helper->Release();
}

void TFrPrinter::SetPrintObject(IPrintHelper* helper) {
  if (helper) helper->AddRef();
  if (m_helper) m_helper->Release();
  m_helper = helper;
  m_filling = true;
  cbxPrinterName->clear();
  std::u16string current;
  if (m_helper) {
    LONG count = 0;
    if (SUCCEEDED(m_helper->GetPrinterCount(&count))) {
      QStringList names;
      for (LONG i = 0; i < count; ++i) {
        BSTR name = nullptr;
        if (SUCCEEDED(m_helper->GetPrinterName(i, &name))) names << toQString(takeBstr(name));
        else SysFreeString(name);
      }
      cbxPrinterName->addItems(names);
    }
    BSTR active = nullptr;
    if (SUCCEEDED(m_helper->GetActivePrinter(&active))) current = takeBstr(active);
    else SysFreeString(active);
  }
  cbxPrinterName->setCurrentIndex(-1);
  m_filling = false;
  SelectPrinter(current);
}

void TFrPrinter::SelectPrinter(const std::u16string& name) {
  int found = -1;
  for (int i = 0; i < cbxPrinterName->count(); ++i) {
    if (sameText(fromQString(cbxPrinterName->itemText(i)), name)) {
      found = i;
      break;
    }
  }
  // The index-changed signal runs the change handler when it moves.
  cbxPrinterName->setCurrentIndex(found);
}

std::u16string TFrPrinter::PrinterName() const { return fromQString(cbxPrinterName->currentText()); }

void TFrPrinter::reportError(const std::u16string& printer) {
  std::u16string text = u"The printer \"" + printer + u"\" returned an error";
  ShellMessageBox(text, u"", MB_OK | MB_ICONWARNING);
  if (m_owner) m_owner->SetControlError(PrinterBoxKey(), text);
}

void TFrPrinter::clearError() {
  if (m_owner) m_owner->ClearControlError(PrinterBoxKey());
}

void TFrPrinter::printerChanged() {
  if (!m_helper) return;
  const std::u16string name = PrinterName();
  CallString printer(name);
  BSTR comment = nullptr, where = nullptr, type = nullptr;
  ULONG status = 0;
  VARIANT_BOOL found = VARIANT_FALSE;
  const HRESULT hr = m_helper->GetPrinterInfo(printer, &comment, &where, &type, &status, &found);
  TPrinterInfoRec info{takeBstr(comment), takeBstr(where), takeBstr(type), status};
  if (FAILED(hr) || found == VARIANT_FALSE) {
    m_info = TPrinterInfoRec();
    lbStatus->clear();
    lbType->clear();
    lbWhere->clear();
    lbComment->clear();
    reportError(name);
    return;
  }
  clearError();
  BSTR active = nullptr;
  std::u16string current;
  if (SUCCEEDED(m_helper->GetActivePrinter(&active))) current = takeBstr(active);
  else SysFreeString(active);
  if (!sameText(current, name)) m_helper->SetActivePrinter(printer);
  m_info = info;
  lbComment->setText(toQString(info.Comment));
  lbWhere->setText(toQString(info.Location));
  lbType->setText(toQString(info.Type));
  lbStatus->setText(toQString(PrinterStatusText(info.Status)));
}

void TFrPrinter::bnPropertiesClick() {
  if (!m_helper) return;
  const std::u16string name = PrinterName();
  CallString printer(name);
  HRESULT answer = E_FAIL;
  try {
    check(m_helper->SetManualDuplex(printer, cbManualDuplex->isChecked() ? 1 : 0));
    LONG first = 0, second = 0;
    if (OnQuerySettings) {
      OnQuerySettings(first, second);
      check(m_helper->SetCopies(printer, first));
      check(m_helper->SetCollate(printer, second));
    }
    answer = m_helper->ShowPrinterProperties(printer, reinterpret_cast<HWND>(winId()));
    if (answer == S_OK) {
      LONG duplex = 0;
      check(m_helper->GetManualDuplex(printer, &duplex));
      cbManualDuplex->setChecked(duplex != 0);
      if (OnSettingsChanged) {
        LONG copies = 0, collate = 0;
        check(m_helper->GetCopies(printer, &copies));
        check(m_helper->GetCollate(printer, &collate));
        OnSettingsChanged(copies, collate);
      }
      clearError();
      return;
    }
    if (answer == S_FALSE) {
      clearError();
      return;
    }
  } catch (const EPrinterCallFailed&) {
  }
  reportError(name);
}

void TFrPrinter::cbManualDuplexClick() {
  if (OnDuplexChanged) OnDuplexChanged(cbManualDuplex->isChecked());
}

// ---- screen tip dialog ----

TScreenTipDlg::TScreenTipDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Set Hyperlink ScreenTip"));
  lbNote = new QLabel(
      QStringLiteral("Note: Custom ScreenTips are supported in Microsoft Internet Explorer version 4.0 or later."),
      this);
  lbNote->setWordWrap(true);
  edScreenTipText = new QLineEdit(this);
  auto* label = new QLabel(QStringLiteral("Screen&Tip text:"), this);
  label->setBuddy(edScreenTipText);
  bnOK = new QPushButton(QStringLiteral("OK"), this);
  bnOK->setDefault(true);
  bnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(edScreenTipText);
  layout->addWidget(lbNote);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnOK);
  buttons->addWidget(bnCancel);
  layout->addLayout(buttons);
  QObject::connect(bnOK, &QPushButton::clicked, this, &QDialog::accept);
  QObject::connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
  edScreenTipText->setFocus();
}

void TScreenTipDlg::SetText(const std::u16string& text) { edScreenTipText->setText(toQString(text)); }

std::u16string TScreenTipDlg::Text() const { return fromQString(edScreenTipText->text()); }

}  // namespace shell::dialogs
