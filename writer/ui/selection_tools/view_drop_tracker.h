#pragma once

// The view drop tracker: while data is dragged over a document view it
// shows where the data would land (a dashed insertion line), scrolls when
// the pointer rests near an edge, decides between copying and moving, asks
// whether the data can be pasted at all and finally inserts it.
//
// Invariants:
//   1. Points handed to the drag operations are client pixels; the
//      insertion line and the feedback rectangle are document units.
//   2. The tracker holds no references on its view's objects (only on the
//      automation Window it scrolls, which the view may make on request):
//      it lives inside its view.
//   3. The effect a drag operation reports never holds a bit the source
//      did not offer.

#include <atomic>
#include <functional>

#include "platform/user/drag_drop.h"
#include "writer/ui/view_binding.h"

// {0A7BAB5A-DB95-4A27-B778-635575491E40}
inline constexpr IID IID_IQViewDropTracker = {
    0x0A7BAB5A, 0xDB95, 0x4A27, {0xB7, 0x78, 0x63, 0x55, 0x75, 0x49, 0x1E, 0x40}};

struct QGpObject;

struct IQViewDropTracker : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, LONG x, LONG y, DWORD* effect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, LONG x, LONG y, DWORD* effect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DragLeave() = 0;
  virtual HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, LONG x, LONG y, DWORD* effect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawFeedback(QGpObject* graphics) = 0;
  virtual HRESULT STDMETHODCALLTYPE TrackPosition(LONG x, LONG y, ULONG_PTR unused) = 0;
  virtual HRESULT STDMETHODCALLTYPE CanAccept(IDataObject* data) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoDrop(IDataObject* data, BOOL copy, LONG x, LONG y) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearFeedback() = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowDropMenu(LONG x, LONG y, DWORD effect) = 0;

 protected:
  ~IQViewDropTracker() = default;
};

// Edge zone and timing of the auto-scroll.
inline constexpr LONG kAutoScrollZone = 474;
inline constexpr DWORD kAutoScrollHold = 299;
inline constexpr DWORD kAutoScrollInterval = 500;
inline constexpr DWORD kAutoScrollFastest = 100;

// The interval between two auto-scroll checks for a pointer that distance
// document units from the edge: 500 ms × distance / 475, 100 ms outside
// 100..500.
DWORD AutoScrollInterval(LONG distance);

class ViewDropTracker final : public IQViewDropTracker {
 public:
  explicit ViewDropTracker(IQView* view);
  ViewDropTracker(const ViewDropTracker&) = delete;
  ViewDropTracker& operator=(const ViewDropTracker&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, LONG x, LONG y, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, LONG x, LONG y, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, LONG x, LONG y, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DrawFeedback(QGpObject* graphics) override;
  HRESULT STDMETHODCALLTYPE TrackPosition(LONG x, LONG y, ULONG_PTR unused) override;
  HRESULT STDMETHODCALLTYPE CanAccept(IDataObject* data) override;
  HRESULT STDMETHODCALLTYPE DoDrop(IDataObject* data, BOOL copy, LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE ClearFeedback() override;
  HRESULT STDMETHODCALLTYPE ShowDropMenu(LONG x, LONG y, DWORD effect) override;

  // The clock of the auto-scroll (milliseconds); GetTickCount by default.
  void setClock(std::function<DWORD()> clock) { m_clock = std::move(clock); }
  DWORD scrollInterval() const { return m_scrollInterval; }
  bool accepted() const { return m_accepted != 0; }
  bool shown() const { return m_shown != 0; }
  // The insertion line: start and end points.
  POINT lineStart() const { return m_lineStart; }
  POINT lineEnd() const { return m_lineEnd; }
  QViewRect feedbackRect() const { return m_invalid; }

 private:
  ~ViewDropTracker();
  void autoScrollCheck();
  DWORD effectFor(DWORD keys, DWORD effect) const;

  std::atomic<ULONG> m_refs{1};
  std::function<DWORD()> m_clock;
  // Bound on the first tracked position.
  IQViewGeometry* m_callbackGeometry = nullptr;
  IDispatch* m_scrollWindow = nullptr;  // one reference: the view's automation Window
  IShellMouse* m_mouse = nullptr;       // the view's shell control, borrowed
  DWORD m_scrollInterval = kAutoScrollInterval;
  DWORD m_lastCheck = 0;
  DWORD m_hoverStart = 0;
  DWORD m_accepted = 0;
  DWORD m_rightButton = 0;
  IQView* m_view;
  IQView* m_events = nullptr;
  IQViewGeometry* m_geometry = nullptr;
  POINT m_lineStart{};
  POINT m_lineEnd{};
  LONG m_lineLength = 0;
  DWORD m_shown = 0;
  DWORD m_oddOrientation = 0;
  QViewRect m_invalid{};
  float m_pixelWidth = 0;
  float m_pixelHeight = 0;
};

// ---- Paste check ----
// Whether the word processor can paste the data: the application's own
// answer when it gives one (IQVynPasteCheck), else whether the data offers
// Unicode or ANSI text.
HRESULT CanPasteData(IUnknown* application, IDataObject* data);
