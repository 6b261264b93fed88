#include "writer/model/formatting/api_errors.h"

#include "platform/base/com_ptr.h"
#include "platform/com/error_info.h"

namespace vyn {
namespace {

struct ErrorText {
  LONG code;
  const OLECHAR* text;
};

constexpr ErrorText kCollectionErrors[] = {
    {1000, u"集合要求对象不存在"},
    {1001, u"对象已被删除"},
    {1002, u"数值超出范围"},
    {1003, u"参数无效"},
};

constexpr ErrorText kMeasureErrors[] = {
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

const ErrorText* find(const ErrorText* begin, const ErrorText* end, LONG code) {
  for (const ErrorText* e = begin; e != end; ++e)
    if (e->code == code) return e;
  return nullptr;
}

}  // namespace

const OLECHAR* apiErrorText(LONG code) {
  if (const ErrorText* e = find(std::begin(kCollectionErrors), std::end(kCollectionErrors), code)) return e->text;
  if (const ErrorText* e = find(std::begin(kMeasureErrors), std::end(kMeasureErrors), code)) return e->text;
  return nullptr;
}

HRESULT raiseApiErrorFromTables(QApiErrorRecord* record) {
  if (record == nullptr) return E_INVALIDARG;
  const OLECHAR* description = record->description;
  DWORD helpContext = record->helpContext;
  if (const ErrorText* e = find(std::begin(kCollectionErrors), std::end(kCollectionErrors), record->code)) {
    description = e->text;
  } else if (const ErrorText* m = find(std::begin(kMeasureErrors), std::end(kMeasureErrors), record->code)) {
    description = m->text;
    helpContext = static_cast<DWORD>(record->code);
  }
  platform::ComPtr<ICreateErrorInfo> create;
  if (SUCCEEDED(CreateErrorInfo(create.put()))) {
    create->SetDescription(const_cast<LPOLESTR>(description != nullptr ? description : u""));
    create->SetSource(const_cast<LPOLESTR>(u"VYN"));
    create->SetHelpContext(helpContext);
    platform::ComPtr<IErrorInfo> info;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, info.putVoid()))) SetErrorInfo(0, info.get());
  }
  if (record->code >= 1000 && record->code <= 9000) return static_cast<HRESULT>(0x800A0000u + record->code);
  return 1;
}

HRESULT raiseApiError(IQVynApplication* application, LONG code) {
  QApiErrorRecord record{nullptr, 0, code};
  if (application != nullptr) return application->RaiseApiError(&record);
  return raiseApiErrorFromTables(&record);
}

}  // namespace vyn
