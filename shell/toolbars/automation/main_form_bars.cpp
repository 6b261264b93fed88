#include "shell/toolbars/automation/main_form_bars.h"

#include <QCloseEvent>
#include <QMessageBox>

#include "platform/com/ref_counted.h"

#include "platform/user/message_box.h"
#include "shell/toolbars/automation/qmx_disp_obj.h"

namespace shell::toolbars {

namespace {

class TMainFormCommandBars final : public IShellMainFormCommandBars {
 public:
  explicit TMainFormCommandBars(TTBManager* manager) : manager_(manager) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IShellMainForm) return E_NOINTERFACE;
    *out = static_cast<IShellMainFormCommandBars*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCommandBars(IDispatch** bars) override {
    if (!bars) return E_POINTER;
    *bars = nullptr;
    if (!manager_) return E_UNEXPECTED;
    *bars = AutomationDispatch(manager_);
    return *bars ? S_OK : E_UNEXPECTED;
  }

 private:
  QPointer<TTBManager> manager_;
  QZ_IMPLEMENT_REFCOUNT;
};

}  // namespace

HRESULT CreateMainFormCommandBars(TTBManager* manager, IShellMainFormCommandBars** out) {
  if (!out) return E_POINTER;
  *out = manager ? new TMainFormCommandBars(manager) : nullptr;
  return *out ? S_OK : E_INVALIDARG;
}

TCloseGuard::TCloseGuard(QWidget* window, AskFunction ask)
    : QObject(window), window_(window), ask_(std::move(ask)) {
  if (!ask_)
    ask_ = [this](const std::u16string& text, const std::u16string& caption, unsigned) {
      return AskWithMessageBox(window_, text, caption);
    };
  if (window) window->installEventFilter(this);
}

int TCloseGuard::AskWithMessageBox(QWidget* parent, const std::u16string& text, const std::u16string& caption) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdU16String(caption), QString::fromStdU16String(text),
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
}

bool TCloseGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Close && !TCommandBarsServer::CanClose(ask_)) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace shell::toolbars
