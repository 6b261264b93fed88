#include "writer/core/error_tables.h"

#include "writer/core/server/automation_error.h"

namespace vyn {
namespace {

struct ErrorText {
  LONG code;
  const OLECHAR* text;
};

constexpr ErrorText kWriterErrors[] = {
    {3000, u"度量值必须介于0磅和1584磅之间。"},
    {3001, u"The mesurement must between -1584 pt and 1584 pt."},
    {3002, u"在某些节中，您为左右边距、栏间距或段落缩进选择的设置相对于页面宽度过大。"},
    {3003, u"无法在末文本后设置或取得间距。"},
    {3004, u"样式名已经使用，或者保留为内置样式。"},
    {3005, u"预览模式正在使用"},
    {3006, u"预览模式正在使用"},
    {3007, u"度量值必须介于0.5和600之间。"},
    {3008, u"此样式有循环的基样式表。"},
    {3009, u"基准样式名不存在，或者其他类型不正确。"},
    {3010, u"文档打开失败。"},
    {3011, u"文档保存失败。"},
};

}  // namespace

const OLECHAR* writerErrorText(LONG code) {
  if (code < 3000 || code > 3011) return nullptr;
  return kWriterErrors[code - 3000].text;
}

HRESULT reportApiError(const QApiErrorRecord& record, const OLECHAR* source, const OLECHAR* helpFile) {
  const OLECHAR* description = record.description;
  DWORD helpContext = record.helpContext;
  if (record.code >= 1000 && record.code <= 2999) {
    description = comserver::generalErrorText(record.code);
    if (description == nullptr) return E_FAIL;
    helpContext = static_cast<DWORD>(record.code);
  } else if (const OLECHAR* text = writerErrorText(record.code)) {
    description = text;
    helpContext = static_cast<DWORD>(record.code);
  }
  return comserver::raiseAutomationError(description, helpContext, record.code, source, helpFile);
}

}  // namespace vyn
