#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/base/com_ptr.h"
#include "platform/com/error_info.h"

TEST(ErrorInfoTest, TakenBackOnce) {
  platform::ComPtr<ICreateErrorInfo> create;
  ASSERT_EQ(CreateErrorInfo(create.put()), S_OK);
  create->SetDescription(const_cast<LPOLESTR>(u"集合要求对象不存在"));
  create->SetHelpContext(1000);
  platform::ComPtr<IErrorInfo> info;
  ASSERT_EQ(create.queryInterface(IID_IErrorInfo, info), S_OK);
  ASSERT_EQ(SetErrorInfo(0, info.get()), S_OK);

  platform::ComPtr<IErrorInfo> first;
  ASSERT_EQ(GetErrorInfo(0, first.put()), S_OK);
  ASSERT_TRUE(first);
  BSTR description = nullptr;
  first->GetDescription(&description);
  EXPECT_EQ(std::u16string(description), u"集合要求对象不存在");
  SysFreeString(description);
  DWORD context = 0;
  first->GetHelpContext(&context);
  EXPECT_EQ(context, 1000u);

  IErrorInfo* second = reinterpret_cast<IErrorInfo*>(1);
  EXPECT_EQ(GetErrorInfo(0, &second), S_FALSE);
  EXPECT_EQ(second, nullptr);
}

TEST(ErrorInfoTest, PerThreadAndRaise) {
  EXPECT_EQ(platform::raiseError(static_cast<HRESULT>(0x800A03E9u), u"对象已被删除", u"Source", 1001),
            static_cast<HRESULT>(0x800A03E9u));
  std::thread other([] {
    IErrorInfo* none = nullptr;
    EXPECT_EQ(GetErrorInfo(0, &none), S_FALSE);
  });
  other.join();
  platform::ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
  BSTR source = nullptr;
  info->GetSource(&source);
  EXPECT_EQ(std::u16string(source), u"Source");
  SysFreeString(source);
}
