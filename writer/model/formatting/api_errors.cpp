#include "writer/model/formatting/api_errors.h"

#include "writer/core/error_tables.h"
#include "writer/core/server/automation_error.h"

namespace vyn {

const OLECHAR* apiErrorText(LONG code) {
  if (const OLECHAR* text = comserver::generalErrorText(code)) return text;
  return writerErrorText(code);
}

HRESULT raiseApiErrorFromTables(QApiErrorRecord* record) {
  if (record == nullptr) return E_INVALIDARG;
  return reportApiError(*record, kErrorSource, u"");
}

HRESULT raiseApiError(IQVynApplication* application, LONG code) {
  QApiErrorRecord record{nullptr, 0, code};
  if (application != nullptr) return application->RaiseApiError(&record);
  return raiseApiErrorFromTables(&record);
}

}  // namespace vyn
