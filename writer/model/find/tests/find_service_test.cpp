#include <gtest/gtest.h>

#include "platform/base/com_ptr.h"
#include "writer/application.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/find.h"

namespace {

// The application hands out one Find, made on the first request.
TEST(FindService, TheApplicationKeepsOneFind) {
  vyntest::useModules({});
  vyntest::ScopedHome home;
  vyntest::FakeShell shell;
  platform::ComPtr<IQVynApp> app;
  ASSERT_EQ(_TxCreateVynApp(u"/opt/n6/vyn", &shell, app.put()), S_OK);
  platform::ComPtr<Find> first, second;
  ASSERT_EQ(app->QueryService(IID_Find, first.putVoid()), S_OK);
  ASSERT_EQ(app->QueryService(IID_Find, second.putVoid()), S_OK);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.get(), second.get());
  platform::ComPtr<IDispatch> replacement;
  EXPECT_EQ(first->get_Replacement(replacement.put()), S_OK);
  EXPECT_TRUE(replacement);
  first = {};
  second = {};
  replacement = {};
  app->Terminate();
}

}  // namespace
