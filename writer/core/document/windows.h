#pragma once

// A document's windows: the windows collection (QWindows) owns the
// windows (QWindow) in creation order; each window owns its panes
// collection (Panes), which holds at most one pane (QPane); a pane will own
// the view once views can be set up. Ownership runs one way; every back
// pointer (document, window, panes, application) is held without a
// reference.
//
// Each object is found from any of its interfaces through its class lookup
// ("QWindows", "QWindow", "QPane", compared without regard to case).
//
// Invariants:
//  1. A window's display caption is its base caption (its own caption, or
//     the document's name when it has none), followed by ":n" (n its
//     1-based position) while the collection holds more than one window.
//  2. Closing the last shown window closes the document; closing another
//     detaches and releases it and refreshes the remaining captions.

#include <atomic>
#include <string>
#include <vector>

#include "shell/shell_forms.h"
#include "writer/application.h"
#include "writer/formatting.h"

namespace vyn::document {

class QVynDocument;
class QWindows;
class Panes;

// The document-window form of the shell.
inline constexpr INT kDocumentWindowForm = 4096;

// Shared by the objects here: a reference count and a class-lookup face.
class WindowObject : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;

 protected:
  explicit WindowObject(const char* className);
  virtual ~WindowObject();

 private:
  struct Lookup final : IQClassNameLookup {
    WindowObject* owner = nullptr;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return owner->QueryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner->Release(); }
    void* STDMETHODCALLTYPE LookupClass(const char* className) override;
  };
  std::atomic<ULONG> m_refs{1};
  const char* m_className;
  Lookup m_lookup;
};

class QPane final : public WindowObject {
 public:
  static QPane* create();
  // Records the panes and the application and takes the window's
  // document; the view set-up follows once views exist, until then the
  // binding fails with E_NOTIMPL.
  HRESULT Bind(IUnknown* shellView, Panes* panes, IQVynApp* application);
  void Detach();
  // The selection of the pane's view (it answers the class name
  // "QSelection"), held with a reference; null while the pane has no view.
  // The view hands it in when it is set up.
  void setSelection(IUnknown* selection);
  IUnknown* selection() const { return m_selection; }

 private:
  QPane() : WindowObject("QPane") {}
  ~QPane() override;
  Panes* m_parent = nullptr;
  IQVynApp* m_application = nullptr;
  QVynDocument* m_document = nullptr;  // counted
  IUnknown* m_selection = nullptr;
};

class Panes final : public WindowObject {
 public:
  static Panes* create();
  HRESULT Bind(class QWindow* window, IQVynApp* application);
  void Detach();
  class QWindow* window() const { return m_parent; }
  QPane* pane() const { return m_pane; }
  // Takes a bound pane (with its reference) in place of the one held.
  void attach(QPane* pane);
  LONG count() const { return m_pane ? 1 : 0; }

 private:
  Panes() : WindowObject("Panes") {}
  ~Panes() override { Detach(); }
  class QWindow* m_parent = nullptr;
  IQVynApp* m_application = nullptr;
  QPane* m_pane = nullptr;
};

class QWindow final : public WindowObject {
 public:
  static QWindow* create();

  HRESULT Bind(QVynDocument* document, IQVynApp* application);
  void Detach();

  // Window.Caption: the base caption.
  std::u16string caption() const;
  // Stores the window's own caption and hands the display caption to the
  // shell window; the answer is the shell's (S_OK without a shell window).
  HRESULT putCaption(const std::u16string& caption);
  std::u16string displayCaption() const;

  QVynDocument* document() const { return m_document; }
  IShellWindow* shellWindow() const { return m_shellWindow; }
  Panes* panes() const { return m_panes; }

 private:
  QWindow();
  ~QWindow() override;

  IQVynApp* m_application = nullptr;
  QVynDocument* m_document = nullptr;  // not counted
  QWindows* m_windows = nullptr;       // not counted
  IShellWindow* m_shellWindow = nullptr;
  Panes* m_panes = nullptr;
  std::u16string m_caption;
};

class QWindows final : public WindowObject {
 public:
  static QWindows* create();

  // Records the document and the application and adds the first window.
  HRESULT Init(QVynDocument* parent, IQVynApp* application);
  // Without a template a new window of this document, handed out with a
  // reference; with one, a new window of the template's document.
  HRESULT Add(QWindow* templateWindow, QWindow** window);
  HRESULT IndexOf(QWindow* window, LONG* index) const;
  // Neighbours in list order, wrapping round; no reference is given.
  HRESULT Next(QWindow* window, QWindow** next) const;
  HRESULT Previous(QWindow* window, QWindow** previous) const;
  HRESULT CloseWindow(QWindow* window, const VARIANT& saveChanges);
  // The document's caption on every window.
  void Refresh();
  // Detaches and releases every window (the document's shutdown).
  void CloseAll();

  LONG count() const { return static_cast<LONG>(m_windows.size()); }
  // 1-based; null outside 1 to count.
  QWindow* item(LONG index) const;
  // The window last made active, or the first while none was (null without
  // windows).
  QWindow* activeWindow() const;
  void setActiveWindow(QWindow* window) { m_active = window; }
  QVynDocument* parent() const { return m_parent; }

 private:
  QWindows() : WindowObject("QWindows") {}
  ~QWindows() override { CloseAll(); }

  QVynDocument* m_parent = nullptr;  // not counted
  IQVynApp* m_application = nullptr;
  std::vector<QWindow*> m_windows;  // one reference each
  QWindow* m_active = nullptr;      // one of m_windows, not counted
};

// The process-wide binding of the user-interface logic's window hook
// (module "vynui", entry "_TxConnectWindowEvent").
void releaseWindowModule();

}  // namespace vyn::document
