#include "platform/user/drag_drop.h"

#include <deque>
#include <map>
#include <mutex>

#include "platform/base/hresult.h"
#include "platform/base/sync.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"

namespace {

struct DragState {
  std::mutex mutex;
  std::map<HWND, IDropTarget*> targets;
  std::map<DWORD, std::deque<platform::DragStep>> scripts;  // by thread
};

DragState& drags() {
  static DragState* s = new DragState;
  return *s;
}

DWORD liveKeyState() {
  DWORD keys = 0;
  if (GetKeyState(VK_LBUTTON) & 0x8000) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) & 0x8000) keys |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) & 0x8000) keys |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) & 0x8000) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) & 0x8000) keys |= MK_CONTROL;
  if (GetKeyState(VK_MENU) & 0x8000) keys |= MK_ALT;
  return keys;
}

// The next change: scripted, or read from the thread's input. False when
// there are no more (a script ran out, or the program is quitting).
bool nextStep(platform::DragStep* step, bool scripted, std::deque<platform::DragStep>& script) {
  if (scripted) {
    if (script.empty()) return false;
    *step = script.front();
    script.pop_front();
    return true;
  }
  MSG msg;
  for (;;) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the loop above us sees it too
      return false;
    }
    bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    if (!mouse && !key) {
      DispatchMessageW(&msg);
      continue;
    }
    step->screen = msg.pt;
    step->keyState = liveKeyState();
    step->escape = msg.message == WM_KEYDOWN && msg.wParam == static_cast<WPARAM>(VK_ESCAPE);
    return true;
  }
}

}  // namespace

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target) {
  if (!IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
  if (target == nullptr) return E_INVALIDARG;
  DragState& s = drags();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.targets.find(hwnd);
  if (it != s.targets.end()) return DRAGDROP_E_ALREADYREGISTERED;
  target->AddRef();
  s.targets[hwnd] = target;
  return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  IDropTarget* target = nullptr;
  {
    DragState& s = drags();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.targets.find(hwnd);
    if (it == s.targets.end()) return IsWindow(hwnd) ? DRAGDROP_E_NOTREGISTERED : DRAGDROP_E_INVALIDHWND;
    target = it->second;
    s.targets.erase(it);
  }
  target->Release();
  return S_OK;
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effectOut) {
  if (data == nullptr || source == nullptr || effectOut == nullptr) return E_INVALIDARG;
  *effectOut = DROPEFFECT_NONE;
  std::deque<platform::DragStep> script;
  bool scripted = false;
  {
    DragState& s = drags();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.scripts.find(GetCurrentThreadId());
    if (it != s.scripts.end()) {
      script = std::move(it->second);
      s.scripts.erase(it);
      scripted = true;
    }
  }
  IDropTarget* target = nullptr;
  HWND targetWindow = nullptr;
  DWORD lastKeys = 0;
  POINTL lastPoint{};
  HRESULT result = DRAGDROP_S_CANCEL;
  platform::DragStep step;
  while (nextStep(&step, scripted, script)) {
    HRESULT go = source->QueryContinueDrag(step.escape ? TRUE : FALSE, step.keyState);
    lastKeys = step.keyState;
    lastPoint = POINTL{step.screen.x, step.screen.y};
    if (go == DRAGDROP_S_DROP) {
      if (target != nullptr) {
        DWORD effect = okEffects;
        if (SUCCEEDED(target->Drop(data, lastKeys, lastPoint, &effect))) *effectOut = effect & okEffects;
        else *effectOut = DROPEFFECT_NONE;
        target->Release();
        target = nullptr;
      }
      return DRAGDROP_S_DROP;
    }
    if (go != S_OK) {
      result = go == DRAGDROP_S_CANCEL ? DRAGDROP_S_CANCEL : go;
      break;
    }
    HWND under = WindowFromPoint(step.screen);
    HWND registered = nullptr;
    IDropTarget* found = nullptr;
    {
      DragState& s = drags();
      std::lock_guard<std::mutex> lock(s.mutex);
      for (HWND w = under; w != nullptr; w = GetAncestor(w, GA_PARENT)) {
        if (w == GetDesktopWindow()) break;
        auto it = s.targets.find(w);
        if (it != s.targets.end()) {
          registered = w;
          found = it->second;
          found->AddRef();
          break;
        }
      }
    }
    DWORD effect = okEffects;
    if (registered != targetWindow) {
      if (target != nullptr) {
        target->DragLeave();
        target->Release();
      }
      target = found;
      targetWindow = registered;
      found = nullptr;
      if (target != nullptr && FAILED(target->DragEnter(data, lastKeys, lastPoint, &effect))) effect = DROPEFFECT_NONE;
    } else if (target != nullptr) {
      if (FAILED(target->DragOver(lastKeys, lastPoint, &effect))) effect = DROPEFFECT_NONE;
    }
    if (found != nullptr) found->Release();
    if (target == nullptr) effect = DROPEFFECT_NONE;
    effect &= okEffects | DROPEFFECT_SCROLL;
    if (source->GiveFeedback(effect) == DRAGDROP_S_USEDEFAULTCURSORS)
      SetCursor(LoadCursorW(nullptr, (effect & ~DROPEFFECT_SCROLL) == DROPEFFECT_NONE ? IDC_NO : IDC_ARROW));
  }
  if (target != nullptr) {
    target->DragLeave();
    target->Release();
  }
  return result;
}

namespace platform {

void scriptDragDrop(std::vector<DragStep> steps) {
  DragState& s = drags();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.scripts[GetCurrentThreadId()].assign(steps.begin(), steps.end());
}

IDropTarget* dropTargetFor(HWND window) {
  DragState& s = drags();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (HWND w = window; w != nullptr && w != GetDesktopWindow(); w = GetAncestor(w, GA_PARENT)) {
    auto it = s.targets.find(w);
    if (it != s.targets.end()) {
      it->second->AddRef();
      return it->second;
    }
  }
  return nullptr;
}

}  // namespace platform
