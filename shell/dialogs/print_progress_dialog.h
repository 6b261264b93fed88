// The print progress dialog (20485) that a core fills while it prints, the
// printer frame of the print dialogs and the screen-tip dialog of the
// hyperlink dialog.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "include/shell/print_helper.h"
#include "include/shell/print_progress.h"
#include "platform/com/ref_counted.h"
#include "shell/forms/shell_dialog.h"

namespace shell::dialogs {

inline constexpr INT kPrintProgressDialogId = 20485;

// IProgressBar over one bar of the dialog; it holds the bar weakly and does
// nothing once the bar is gone.
class TProgressBarObject final : public IProgressBar {
 public:
  explicit TProgressBarObject(QProgressBar* bar);
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  QZ_IMPLEMENT_REFCOUNT;
  HRESULT STDMETHODCALLTYPE GetMax(LONG* value) override;
  HRESULT STDMETHODCALLTYPE GetMin(LONG* value) override;
  HRESULT STDMETHODCALLTYPE GetStep(LONG* value) override;
  HRESULT STDMETHODCALLTYPE GetPosition(LONG* value) override;
  HRESULT STDMETHODCALLTYPE SetMax(LONG value) override;
  HRESULT STDMETHODCALLTYPE SetMin(LONG value) override;
  HRESULT STDMETHODCALLTYPE SetStep(LONG value) override;
  HRESULT STDMETHODCALLTYPE SetPosition(LONG value) override;
  HRESULT STDMETHODCALLTYPE StepIt() override;
  LONG step() const { return m_step; }

 private:
  ~TProgressBarObject() = default;
  QPointer<QProgressBar> m_bar;
  LONG m_step = 10;
};

class TPrintProgressDlg final : public TShellDialog, public IShellPrintProgress {
 public:
  static ShellForm* newInstance() { return new TPrintProgressDlg; }
  INT dialogId() const override { return kPrintProgressDialogId; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ShellAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ShellRelease(); }

  // IShellPrintProgress
  HRESULT STDMETHODCALLTYPE SetFileName(const OLECHAR* name) override;
  HRESULT STDMETHODCALLTYPE SetPrinterName(const OLECHAR* name) override;
  HRESULT STDMETHODCALLTYPE SetPageCount(LONG count) override;
  HRESULT STDMETHODCALLTYPE SetCurrentPage(LONG page) override;
  HRESULT STDMETHODCALLTYPE GetProgressBarCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE GetProgressBar(LONG index, IProgressBar** bar) override;
  HRESULT STDMETHODCALLTYPE Reserved9(LONG) override { return S_OK; }

  // Cancel: asks the source's IAbortPrint to abort (when there is one),
  // then closes the dialog.
  void bnCancelClick();

  QWidget* view() const { return m_view; }
  QLabel* lbFineName = nullptr;
  QLabel* lbPrinterName = nullptr;
  QLabel* lbPrintProgress = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* bnCancel = nullptr;

 protected:
  void FormCreate() override;
  void OnSourceChanged() override;
  void BeforeDestruction() override;

 private:
  ~TPrintProgressDlg() override;
  void showProgress();

  QWidget* m_view = nullptr;
  std::vector<TProgressBarObject*> m_bars;
  IAbortPrint* m_abort = nullptr;
  LONG m_page = 0;
  LONG m_count = 0;
};

// Registers the print progress dialog under 20485 / removes it.
void RegisterPrintProgressDialog();
void UnregisterPrintProgressDialog();

// What the spooler's status bits read as, tested one at a time:
// door open, offline, paused, busy, printing; no bit reads "Ready".
std::u16string PrinterStatusText(ULONG status);

struct TPrinterInfoRec {
  std::u16string Comment;
  std::u16string Location;
  std::u16string Type;
  ULONG Status = 0;
};

// The "Printer" group of the print dialogs over a core's IPrintHelper. The
// owning shell dialog keeps the printer box's validation message, so that
// it refuses OK while the chosen printer does not answer.
class TFrPrinter final : public QGroupBox {
 public:
  explicit TFrPrinter(QWidget* parent = nullptr);
  ~TFrPrinter() override;

  // The owning dialog (for the validation message); may be null.
  void SetOwnerDialog(TShellDialog* owner) { m_owner = owner; }
  // Fills the printer box and selects the helper's current printer. The
  // helper is kept with one reference.
  void SetPrintObject(IPrintHelper* helper);
  // Selects the printer; the change handler runs when the selection moves.
  void SelectPrinter(const std::u16string& name);
  std::u16string PrinterName() const;
  // The printer box as the owning dialog's validation lists know it.
  HWND PrinterBoxKey() const { return reinterpret_cast<HWND>(cbxPrinterName); }

  // Properties...: stores manual duplex and the owner's two settings, runs
  // the printer's own dialog and reads the settings back when it changed.
  void bnPropertiesClick();
  void cbManualDuplexClick();

  // Owner events: the two settings asked before the printer's dialog, the
  // two settings after it changed, the duplex box's new state.
  std::function<void(LONG& first, LONG& second)> OnQuerySettings;
  std::function<void(LONG first, LONG second)> OnSettingsChanged;
  std::function<void(bool checked)> OnDuplexChanged;

  const TPrinterInfoRec& info() const { return m_info; }

  QComboBox* cbxPrinterName;
  QLabel* lbStatus;
  QLabel* lbType;
  QLabel* lbWhere;
  QLabel* lbComment;
  QPushButton* bnProperties;
  QPushButton* bnFindPrinter;
  QCheckBox* cbPrintToFile;
  QCheckBox* cbManualDuplex;

 private:
  void printerChanged();
  void reportError(const std::u16string& printer);
  void clearError();

  IPrintHelper* m_helper = nullptr;
  TShellDialog* m_owner = nullptr;
  TPrinterInfoRec m_info;
  bool m_filling = false;
};

// "Set Hyperlink ScreenTip": one edit for the screen tip text.
class TScreenTipDlg final : public QDialog {
 public:
  explicit TScreenTipDlg(QWidget* parent = nullptr);
  void SetText(const std::u16string& text);
  std::u16string Text() const;

  QLabel* lbNote;
  QLineEdit* edScreenTipText;
  QPushButton* bnOK;
  QPushButton* bnCancel;
};

}  // namespace shell::dialogs
