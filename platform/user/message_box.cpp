#include "platform/user/message_box.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/base/error.h"

namespace {

struct MessageBoxState {
  std::mutex mutex;
  platform::MessageBoxPresenter presenter;
  std::deque<int> script;
  std::vector<platform::MessageBoxCall> calls;
};

MessageBoxState& boxes() {
  static MessageBoxState* s = new MessageBoxState;
  return *s;
}

}  // namespace

namespace platform {

bool describeMessageBox(UINT type, MessageBoxLayout* layout) {
  static const std::vector<int> kButtons[] = {
      {IDOK}, {IDOK, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
      {IDYES, IDNO}, {IDRETRY, IDCANCEL}, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
  UINT set = type & MB_TYPEMASK;
  if (set >= std::size(kButtons) || layout == nullptr) return false;
  layout->buttons = kButtons[set];
  size_t index = (type & MB_DEFMASK) >> 8;
  layout->defaultButton = layout->buttons[index < layout->buttons.size() ? index : 0];
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: layout->icon = MessageBoxIcon::Error; break;
    case MB_ICONQUESTION: layout->icon = MessageBoxIcon::Question; break;
    case MB_ICONWARNING: layout->icon = MessageBoxIcon::Warning; break;
    case MB_ICONINFORMATION: layout->icon = MessageBoxIcon::Information; break;
    default: layout->icon = MessageBoxIcon::None; break;
  }
  return true;
}

void setMessageBoxPresenter(MessageBoxPresenter presenter) {
  std::lock_guard<std::mutex> lock(boxes().mutex);
  boxes().presenter = std::move(presenter);
}

void scriptMessageBoxAnswers(std::vector<int> answers) {
  std::lock_guard<std::mutex> lock(boxes().mutex);
  boxes().script.assign(answers.begin(), answers.end());
}

std::vector<MessageBoxCall> takeMessageBoxCalls() {
  std::lock_guard<std::mutex> lock(boxes().mutex);
  return std::exchange(boxes().calls, {});
}

}  // namespace platform

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  platform::MessageBoxLayout layout;
  if (!platform::describeMessageBox(type, &layout)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  platform::MessageBoxCall call;
  call.owner = owner;
  call.text = text ? text : u"";
  call.caption = caption ? caption : u"Error";  // the system's caption when none is given
  call.type = type;
  platform::MessageBoxPresenter presenter;
  {
    MessageBoxState& s = boxes();
    std::lock_guard<std::mutex> lock(s.mutex);
    presenter = s.presenter;
    if (!presenter) {
      int answer = layout.defaultButton;
      if (!s.script.empty()) {
        int scripted = s.script.front();
        s.script.pop_front();
        if (std::find(layout.buttons.begin(), layout.buttons.end(), scripted) != layout.buttons.end())
          answer = scripted;
      }
      call.answer = answer;
      s.calls.push_back(call);
      return answer;
    }
  }
  call.answer = presenter(call, layout);
  std::lock_guard<std::mutex> lock(boxes().mutex);
  boxes().calls.push_back(call);
  return call.answer;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  std::u16string wideText = text ? platform::acpToWide(text) : std::u16string();
  std::u16string wideCaption = caption ? platform::acpToWide(caption) : std::u16string();
  return MessageBoxW(owner, wideText.c_str(), caption ? wideCaption.c_str() : nullptr, type);
}
