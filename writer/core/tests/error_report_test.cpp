#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "writer/core/error_tables.h"
#include "writer/core/tests/core_test_support.h"

namespace {

struct Installed {
  bool present = false;
  std::u16string description, source, helpFile;
  DWORD helpContext = 0;
};

Installed takeErrorInfo() {
  Installed out;
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK || info == nullptr) return out;
  out.present = true;
  BSTR text = nullptr;
  info->GetDescription(&text);
  out.description = text != nullptr ? text : u"";
  SysFreeString(text);
  info->GetSource(&text);
  out.source = text != nullptr ? text : u"";
  SysFreeString(text);
  info->GetHelpFile(&text);
  out.helpFile = text != nullptr ? text : u"";
  SysFreeString(text);
  info->GetHelpContext(&out.helpContext);
  info->Release();
  return out;
}

}  // namespace

TEST(ErrorReportTest, RecordsByCode) {
  struct Case {
    LONG code;
    const OLECHAR* callerText;
    HRESULT expected;
    bool installed;
    std::u16string description;
    DWORD helpContext;
  };
  const Case cases[] = {
      {3010, nullptr, static_cast<HRESULT>(0x800A0BC2), true, u"文档打开失败。", 3010},
      {3011, nullptr, static_cast<HRESULT>(0x800A0BC3), true, u"文档保存失败。", 3011},
      {1003, nullptr, static_cast<HRESULT>(0x800A03EB), true, u"参数无效", 1003},
      {1000, u"ignored", static_cast<HRESULT>(0x800A03E8), true, u"集合要求对象不存在", 1000},
      {1004, u"caller", E_FAIL, false, u"", 0},
      {2999, u"caller", E_FAIL, false, u"", 0},
      {9001, u"caller's own", E_FAIL, true, u"caller's own", 77},
      {500, u"small code", E_FAIL, true, u"small code", 77},
      {4000, u"mid code", static_cast<HRESULT>(0x800A0FA0), true, u"mid code", 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetErrorInfo(0, nullptr);
    BSTR description = c.callerText != nullptr ? SysAllocString(c.callerText) : nullptr;
    QApiErrorRecord record{description, 77, c.code};
    EXPECT_EQ(vyn::reportApiError(record, vyn::kErrorSource, u""), c.expected);
    SysFreeString(description);
    Installed info = takeErrorInfo();
    EXPECT_EQ(info.present, c.installed);
    if (!info.present) continue;
    EXPECT_EQ(info.description, c.description);
    EXPECT_EQ(info.source, u"Velmarin VYN");
    EXPECT_EQ(info.helpFile, u"");
    EXPECT_EQ(info.helpContext, c.helpContext);
  }
}

TEST(ErrorReportTest, TheApplicationRaisesWithItsSource) {
  vyntest::ScopedHome home;
  vyntest::useModules({});
  vyntest::FakeShell shell;
  platform::ComPtr<IQVynApp> app;
  ASSERT_EQ(_TxCreateVynApp(u"/opt/n6/vyn", &shell, app.put()), S_OK);
  SetErrorInfo(0, nullptr);
  QApiErrorRecord record{nullptr, 0, 3010};
  EXPECT_EQ(app->ReportError(&record), static_cast<HRESULT>(0x800A0BC2));
  Installed info = takeErrorInfo();
  EXPECT_TRUE(info.present);
  EXPECT_EQ(info.description, u"文档打开失败。");
  EXPECT_EQ(info.source, u"Velmarin VYN");
  EXPECT_EQ(info.helpContext, 3010u);
  EXPECT_EQ(app->ReportError(nullptr), E_INVALIDARG);
  record.code = 1003;
  EXPECT_EQ(app->ReportError(&record), static_cast<HRESULT>(0x800A03EB));
  app->Terminate();
}
