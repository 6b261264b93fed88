#include "foundation/module_binding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/loader.h"

namespace {

TEST(ModuleBindingTest, LoadsDeliverablesByBaseName) {
  struct Case {
    const char16_t* name;
    bool loads;
  };
  const Case cases[] = {
      {u"qjv12", true},
      {u"qjv12.dll", true},
      {u"QJV12.DLL", true},
      {u"nosuchmodule", false},
      {u"", false},
  };
  for (const Case& c : cases) {
    HMODULE module = _Xloadlibrary(c.name, 0);
    EXPECT_EQ(module != nullptr, c.loads) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    if (module == nullptr) continue;
    EXPECT_TRUE(platform::modulePath(module).ends_with("/libqjv12.so"));
    _Xfreelibrary(module);
  }
  EXPECT_EQ(_Xloadlibrary(nullptr, 0), nullptr);
  HMODULE narrow = _XloadlibraryA("qjv12", 0);
  EXPECT_NE(narrow, nullptr);
  _Xfreelibrary(narrow);
  _Xfreelibrary(nullptr);  // ignored
}

TEST(ModuleBindingTest, LongLibraryNamesAreRefused) {
  const std::u16string wide(300, u'a');
  EXPECT_EQ(_Xloadlibrary(wide.c_str(), 0), nullptr);
  const std::string narrow(300, 'a');
  EXPECT_EQ(_XloadlibraryA(narrow.c_str(), 0), nullptr);
}

TEST(ModuleBindingTest, EntriesByName) {
  HMODULE module = _Xloadlibrary(u"qjv12", 0);
  ASSERT_NE(module, nullptr);
  const FARPROC untouched = reinterpret_cast<FARPROC>(0x1234);
  struct Case {
    std::u16string name;
    bool found;
  };
  const Case cases[] = {
      {u"_XStdPath", true},
      {u"_Xgetprocaddr", true},
      {u"_XNoSuchEntry", false},
      // 64 units or more: refused, not cut to a shorter name.
      {u"_XStdPath" + std::u16string(55, u'x'), false},
      {std::u16string(63, u'y'), false},
  };
  for (const Case& c : cases) {
    FARPROC entry = untouched;
    FARPROC result = _Xgetprocaddr(module, c.name.c_str(), &entry);
    EXPECT_EQ(result != nullptr, c.found);
    EXPECT_EQ(entry, c.found ? result : untouched);
  }
  FARPROC entry = untouched;
  EXPECT_EQ(_XgetprocaddrA(module, "_XCmpPath", &entry), entry);
  EXPECT_NE(entry, untouched);
  EXPECT_EQ(_XgetprocaddrA(module, std::string(64, 'z').c_str(), nullptr), nullptr);
  EXPECT_EQ(_Xgetprocaddr(module, nullptr, nullptr), nullptr);
  EXPECT_EQ(_Xgetprocaddr(nullptr, u"_XStdPath", nullptr), nullptr);
  _Xfreelibrary(module);
}

}  // namespace
