#include "writer/core/server/automation_error.h"

#include "platform/base/com_ptr.h"
#include "platform/com/error_info.h"

namespace comserver {
namespace {

struct ErrorText {
  LONG code;
  const OLECHAR* text;
};

constexpr ErrorText kGeneralErrors[] = {
    {1000, u"集合要求对象不存在"},
    {1001, u"对象已被删除"},
    {1002, u"数值超出范围"},
    {1003, u"参数无效"},
};

}  // namespace

const OLECHAR* generalErrorText(LONG code) {
  for (const ErrorText& e : kGeneralErrors)
    if (e.code == code) return e.text;
  return nullptr;
}

HRESULT raiseAutomationError(const OLECHAR* description, DWORD helpContext, LONG code, const OLECHAR* source,
                             const OLECHAR* helpFile) {
  platform::ComPtr<ICreateErrorInfo> create;
  if (FAILED(CreateErrorInfo(create.put())) || !create) return E_FAIL;
  create->SetDescription(const_cast<LPOLESTR>(description != nullptr ? description : u""));
  create->SetSource(const_cast<LPOLESTR>(source != nullptr ? source : u""));
  create->SetHelpContext(helpContext);
  create->SetHelpFile(const_cast<LPOLESTR>(helpFile != nullptr ? helpFile : u""));
  platform::ComPtr<IErrorInfo> info;
  if (FAILED(create->QueryInterface(IID_IErrorInfo, info.putVoid()))) return E_FAIL;
  SetErrorInfo(0, info.get());
  // Outside the automation range a failure must still read as one: the
  // client never sees success for a raised error.
  if (code >= 1000 && code <= 9000) return static_cast<HRESULT>(0x800A0000u | static_cast<DWORD>(code));
  return E_FAIL;
}

}  // namespace comserver
