#include "writer/core/document/windows.h"

#include <strings.h>

#include <algorithm>
#include <new>

#include "foundation/module_binding.h"
#include "platform/base/com_ptr.h"
#include "shell/shell_application.h"
#include "writer/core/document/vyn_document.h"

namespace vyn::document {

namespace {

HMODULE g_windowModule = nullptr;

struct WindowModuleUnloader {
  ~WindowModuleUnloader() { releaseWindowModule(); }
} g_windowModuleUnloader;

using ConnectWindowEvent = HRESULT (*)(IUnknown* window, IUnknown* shellWindow);

// The hook of the user-interface logic: CO_E_DLLNOTFOUND without the
// module, E_FAIL without the entry.
HRESULT connectWindowEvent(IUnknown* window, IUnknown* shellWindow) {
  if (g_windowModule == nullptr) g_windowModule = _XloadlibraryA("vynui", 0);
  if (g_windowModule == nullptr) return CO_E_DLLNOTFOUND;
  auto connect = reinterpret_cast<ConnectWindowEvent>(_XgetprocaddrA(g_windowModule, "_TxConnectWindowEvent", nullptr));
  if (connect == nullptr) return E_FAIL;
  return connect(window, shellWindow);
}

platform::ComPtr<IShellApplication> shellOf(IQVynApp* application) {
  platform::ComPtr<IShellApplication> shell;
  if (application == nullptr) return shell;
  platform::ComPtr<IUnknown> object;
  if (SUCCEEDED(application->GetShell(object.put())) && object)
    object->QueryInterface(IID_IShellApplication, shell.putVoid());
  return shell;
}

}  // namespace

void releaseWindowModule() {
  if (HMODULE module = g_windowModule) {
    g_windowModule = nullptr;
    _Xfreelibrary(module);
  }
}

// ---- WindowObject -------------------------------------------------------------------

WindowObject::WindowObject(const char* className) : m_className(className) { m_lookup.owner = this; }

WindowObject::~WindowObject() = default;

HRESULT WindowObject::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown)
    *object = static_cast<IUnknown*>(this);
  else if (iid == IID_IQClassNameLookup)
    *object = static_cast<IQClassNameLookup*>(&m_lookup);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG WindowObject::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

void* WindowObject::Lookup::LookupClass(const char* className) {
  if (className == nullptr || strcasecmp(className, owner->m_className) != 0) return nullptr;
  return owner;
}

// ---- QPane ----------------------------------------------------------------------------

QPane* QPane::create() { return new (std::nothrow) QPane(); }

QPane::~QPane() {
  Detach();
  if (m_document != nullptr) m_document->release();
}

void QPane::setSelection(IUnknown* selection) {
  if (selection != nullptr) selection->AddRef();
  if (IUnknown* old = m_selection) old->Release();
  m_selection = selection;
}

HRESULT QPane::Bind(IUnknown*, Panes* panes, IQVynApp* application) {
  m_parent = panes;
  m_application = application;
  QWindow* window = panes != nullptr ? panes->window() : nullptr;
  if (window != nullptr && window->document() != nullptr && m_document == nullptr) {
    m_document = window->document();
    m_document->addRef();
  }
  // The view and its set-up come with the views; until then no pane can
  // show anything.
  return E_NOTIMPL;
}

void QPane::Detach() { setSelection(nullptr); }

// ---- Panes -------------------------------------------------------------------------------

Panes* Panes::create() { return new (std::nothrow) Panes(); }

HRESULT Panes::Bind(QWindow* window, IQVynApp* application) {
  m_parent = window;
  m_application = application;
  QPane* pane = QPane::create();
  if (pane == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = pane->Bind(nullptr, this, application);
  if (FAILED(hr)) {
    pane->Release();
    return hr;
  }
  attach(pane);
  return hr;
}

void Panes::attach(QPane* pane) {
  Detach();
  m_pane = pane;
}

void Panes::Detach() {
  if (QPane* pane = m_pane) {
    m_pane = nullptr;
    pane->Detach();
    pane->Release();
  }
}

// ---- QWindow -------------------------------------------------------------------------------

QWindow* QWindow::create() { return new (std::nothrow) QWindow(); }

QWindow::QWindow() : WindowObject("QWindow") { m_panes = Panes::create(); }

QWindow::~QWindow() {
  if (m_panes != nullptr) {
    m_panes->Detach();
    m_panes->Release();
  }
  if (m_shellWindow != nullptr) m_shellWindow->Release();
}

HRESULT QWindow::Bind(QVynDocument* document, IQVynApp* application) {
  if (document == nullptr) return E_INVALIDARG;
  m_document = document;
  m_application = application;
  // The document's parent is the application; without it the window
  // cannot be bound.
  platform::ComPtr<IUnknown> parent;
  HRESULT result = document->queryApplication(parent.put());
  if (FAILED(result)) return result;
  m_windows = document->windows;
  platform::ComPtr<IShellApplication> shell = shellOf(application);
  // Failures from here on leave the window as far as it got (a window
  // without a shell form, without panes or without its hook still exists).
  if (!shell) {
    if (m_panes != nullptr) m_panes->Bind(this, application);
    return S_OK;
  }
  if (FAILED(shell->CreateDocumentWindow(kDocumentWindowForm, nullptr, nullptr, reinterpret_cast<INT_PTR>(this),
                                         &m_shellWindow)))
    return S_OK;
  if (m_panes != nullptr) m_panes->Bind(this, application);
  connectWindowEvent(static_cast<IUnknown*>(this), m_shellWindow);
  return S_OK;
}

void QWindow::Detach() {
  if (m_panes != nullptr) m_panes->Detach();
  if (m_shellWindow != nullptr) m_shellWindow->SetUserData(0);
}

std::u16string QWindow::caption() const {
  if (!m_caption.empty()) return m_caption;
  return m_document != nullptr ? m_document->filters.title() : std::u16string();
}

std::u16string QWindow::displayCaption() const {
  std::u16string display = caption();
  LONG index = 0;
  if (m_windows != nullptr && m_windows->count() > 1 &&
      SUCCEEDED(m_windows->IndexOf(const_cast<QWindow*>(this), &index))) {
    std::string digits = ":" + std::to_string(index);
    display.append(digits.begin(), digits.end());
  }
  return display;
}

HRESULT QWindow::putCaption(const std::u16string& caption) {
  m_caption = caption;
  if (m_shellWindow == nullptr) return S_OK;
  std::u16string display = displayCaption();
  return m_shellWindow->SetCaption(display.c_str());
}

// ---- QWindows --------------------------------------------------------------------------------

QWindows* QWindows::create() { return new (std::nothrow) QWindows(); }

HRESULT QWindows::Init(QVynDocument* parent, IQVynApp* application) {
  m_parent = parent;
  m_application = application;
  QWindow* window = nullptr;
  HRESULT hr = Add(nullptr, &window);
  if (window != nullptr) window->Release();
  return hr;
}

HRESULT QWindows::Add(QWindow* templateWindow, QWindow** out) {
  if (out != nullptr) *out = nullptr;
  if (templateWindow != nullptr) {
    QVynDocument* document = templateWindow->document();
    if (document == nullptr || document->windows == nullptr) return E_FAIL;
    return document->windows->Add(nullptr, out);
  }
  if (m_parent == nullptr) return E_FAIL;
  QWindow* window = QWindow::create();
  if (window == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = window->Bind(m_parent, m_application);
  if (FAILED(hr)) {
    window->Release();
    return hr;
  }
  m_windows.push_back(window);
  if (out != nullptr) {
    window->AddRef();
    *out = window;
  }
  Refresh();
  return hr;
}

QWindow* QWindows::item(LONG index) const {
  if (index < 1 || index > count()) return nullptr;
  return m_windows[static_cast<size_t>(index - 1)];
}

QWindow* QWindows::activeWindow() const {
  if (m_active != nullptr && std::find(m_windows.begin(), m_windows.end(), m_active) != m_windows.end())
    return m_active;
  return m_windows.empty() ? nullptr : m_windows.front();
}

HRESULT QWindows::IndexOf(QWindow* window, LONG* index) const {
  if (index != nullptr) *index = 0;
  auto at = std::find(m_windows.begin(), m_windows.end(), window);
  if (at == m_windows.end()) return E_FAIL;
  if (index != nullptr) *index = static_cast<LONG>(at - m_windows.begin()) + 1;
  return S_OK;
}

HRESULT QWindows::Next(QWindow* window, QWindow** next) const {
  if (next == nullptr) return E_POINTER;
  *next = nullptr;
  LONG index = 0;
  if (FAILED(IndexOf(window, &index))) return E_FAIL;
  *next = item(index == count() ? 1 : index + 1);
  return S_OK;
}

HRESULT QWindows::Previous(QWindow* window, QWindow** previous) const {
  if (previous == nullptr) return E_POINTER;
  *previous = nullptr;
  LONG index = 0;
  if (FAILED(IndexOf(window, &index))) return E_FAIL;
  *previous = item(index == 1 ? count() : index - 1);
  return S_OK;
}

HRESULT QWindows::CloseWindow(QWindow* window, const VARIANT& saveChanges) {
  // Windows in print preview do not count as shown; there are no views yet,
  // so every window counts.
  if (count() <= 1) return m_parent != nullptr ? m_parent->close(saveChanges) : E_FAIL;
  auto at = std::find(m_windows.begin(), m_windows.end(), window);
  if (at != m_windows.end()) {
    m_windows.erase(at);
    if (m_active == window) m_active = nullptr;
    window->Detach();
    window->Release();
  }
  Refresh();
  return S_OK;
}

void QWindows::Refresh() {
  if (m_parent == nullptr) return;
  std::u16string caption = m_parent->filters.caption();
  for (QWindow* window : m_windows) window->putCaption(caption);
}

void QWindows::CloseAll() {
  std::vector<QWindow*> windows;
  windows.swap(m_windows);
  m_active = nullptr;
  for (QWindow* window : windows) {
    window->Detach();
    window->Release();
  }
}

}  // namespace vyn::document
