#pragma once

// The system message box. Headless by default: the call is recorded and
// answered with a scripted answer or the box's default button. The shell's
// binding installs a presenter that shows a real dialog.

#include <functional>
#include <string>
#include <vector>

#include "platform/user/window.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_CANCELTRYCONTINUE = 0x00000006;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONSTOP = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFBUTTON4 = 0x00000300;
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_HELP = 0x00004000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_DEFAULT_DESKTOP_ONLY = 0x00020000;
constexpr UINT MB_TOPMOST = 0x00040000;
constexpr UINT MB_RIGHT = 0x00080000;
constexpr UINT MB_RTLREADING = 0x00100000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// Answers the id of the pressed button, 0 for flags that name no button set.
QZ_EXPORT int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
QZ_EXPORT int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);

namespace platform {

enum class MessageBoxIcon { None, Error, Question, Warning, Information };

// What the flags ask for: the buttons (ids, left to right), the default one
// and the icon.
struct MessageBoxLayout {
  std::vector<int> buttons;
  int defaultButton = 0;
  MessageBoxIcon icon = MessageBoxIcon::None;
};
// False for flags whose button set is unknown.
PLATFORM_API bool describeMessageBox(UINT type, MessageBoxLayout* layout);

struct MessageBoxCall {
  HWND owner = nullptr;
  std::u16string text;
  std::u16string caption;
  UINT type = 0;
  int answer = 0;
};

// Shows the box and answers the pressed button's id.
using MessageBoxPresenter = std::function<int(const MessageBoxCall&, const MessageBoxLayout&)>;
PLATFORM_API void setMessageBoxPresenter(MessageBoxPresenter presenter);

// Test hooks: answers for the next headless boxes (an answer that is not one
// of a box's buttons gives its default button), and the calls made so far.
PLATFORM_API void scriptMessageBoxAnswers(std::vector<int> answers);
PLATFORM_API std::vector<MessageBoxCall> takeMessageBoxCalls();

}  // namespace platform
