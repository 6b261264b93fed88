#include "office/hyperlink_navigation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/module_binding.h"
#include "office/folders.h"
#include "platform/base/codepage.h"
#include "platform/shell/hlink.h"
#include "platform/shell/shell_services.h"
#include "platform/user/message_box.h"

// What the recording hyperlink module keeps of its last call.
struct TestHlinkCall {
  const WCHAR* target;
  const WCHAR* location;
  IUnknown* site;
  DWORD siteData;
  IUnknown* frame;
  DWORD flags;
  IUnknown* bindContext;
  IUnknown* bindStatusCallback;
  IUnknown* browseContext;
  int calls;
};

namespace {

std::vector<std::string> captionsShown() {
  std::vector<std::string> captions;
  for (const platform::MessageBoxCall& call : platform::takeMessageBoxCalls())
    captions.push_back(platform::toUtf8(call.caption));
  return captions;
}

void* messageBoxSlot(HMODULE module) {
  auto* table = reinterpret_cast<QzImportEntry*>(_XgetprocaddrA(module, "QzImportTable", nullptr));
  for (QzImportEntry* entry = table; entry != nullptr && entry->procName != nullptr; ++entry)
    if (std::string(entry->procName) == "MessageBoxA") return entry->address;
  return nullptr;
}

// A site that shows a message box of its own (from this module, not the
// hyperlink module) whenever the hyperlink module touches it.
struct BoxingSite : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    MessageBoxA(nullptr, "site", "Microsoft Site", 0);
    return 2;
  }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

struct Plain : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

class HyperlinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("OFFICE_HEADLESS", "1", 1);
    platform::takeMessageBoxCalls();
    platform::clearShellActions();
  }
};

TEST(OfficeCaptionTest, ReplacesCaptionsNamingMicrosoft) {
  struct Case {
    const char* caption;
    const char* expected;
  } cases[] = {
      {"Microsoft Office Hyperlinks", "Velmarin Office"},
      {"About Microsoft", "Velmarin Office"},
      {"microsoft office", "microsoft office"},
      {"Hyperlinks", "Hyperlinks"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(qmx::officeCaption(c.caption), c.expected) << c.caption;
  EXPECT_EQ(qmx::officeCaption(nullptr), nullptr);
}

TEST_F(HyperlinkTest, SystemModuleBoxesCarryTheSuitesCaption) {
  const std::string missing =
      (std::filesystem::temp_directory_path() / "qmx-no-such-folder" / "missing.vyn").string();
  const std::u16string target = platform::fromUtf8(missing);
  EXPECT_EQ(_qmx_HlinkNavigateToStringReference(target.c_str(), u"part", nullptr, 0, nullptr, 0, nullptr, nullptr,
                                                nullptr),
            INET_E_RESOURCE_NOT_FOUND);
  const std::vector<platform::ShellAction> actions = platform::shellActions();
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions[0].action, "open");
  EXPECT_EQ(actions[0].values, (std::vector<std::string>{missing, "part"}));
  EXPECT_EQ(captionsShown(), std::vector<std::string>{"Velmarin Office"});

  // The hook is gone: the module's slot holds the real message box again, and
  // a box shown elsewhere keeps its caption.
  HMODULE hlink = _Xloadlibrary(u"hlink", 0);
  ASSERT_NE(hlink, nullptr);
  EXPECT_EQ(messageBoxSlot(hlink), reinterpret_cast<void*>(&MessageBoxA));
  MessageBoxA(nullptr, "text", "Microsoft Office Hyperlinks", 0);
  EXPECT_EQ(captionsShown(), std::vector<std::string>{"Microsoft Office Hyperlinks"});
  EXPECT_EQ(_qmx_HlinkNavigateToStringReference(u"", nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr),
            E_INVALIDARG);
}

TEST_F(HyperlinkTest, PassesTheNineArgumentsAndHooksOnlyThatModule) {
  HMODULE module = _Xloadlibrary(u"qmxtesthlink", 0);
  ASSERT_NE(module, nullptr);
  auto lastCall = reinterpret_cast<const TestHlinkCall* (*)()>(_XgetprocaddrA(module, "qmxTestHlinkLastCall", nullptr));
  ASSERT_NE(lastCall, nullptr);

  qmx::HyperlinkNavigator navigator(u"qmxtesthlink");
  BoxingSite site;
  Plain frame, bindContext, callback, browseContext;
  struct Case {
    const char16_t* location;
    std::vector<std::string> captions;  // the site's box first, then the module's
  } cases[] = {
      {u"Microsoft Word", {"Microsoft Site", "Velmarin Office"}},
      {u"Other caption", {"Microsoft Site", "Other caption"}},
      {nullptr, {"Microsoft Site"}},
  };
  int calls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location != nullptr ? platform::toUtf8(c.location) : "(no location)");
    const char16_t* target = u"http://example.org/a";
    EXPECT_EQ(navigator.navigate(target, c.location, &site, 7, &frame, HLNF_OPENINNEWWINDOW, &bindContext,
                                 &callback, &browseContext),
              0x00040001);
    const TestHlinkCall* call = lastCall();
    EXPECT_EQ(call->calls, ++calls);
    EXPECT_EQ(call->target, target);
    EXPECT_EQ(call->location, c.location);
    EXPECT_EQ(call->site, &site);
    EXPECT_EQ(call->siteData, 7u);
    EXPECT_EQ(call->frame, &frame);
    EXPECT_EQ(call->flags, HLNF_OPENINNEWWINDOW);
    EXPECT_EQ(call->bindContext, &bindContext);
    EXPECT_EQ(call->bindStatusCallback, &callback);
    EXPECT_EQ(call->browseContext, &browseContext);
    EXPECT_EQ(captionsShown(), c.captions);
    EXPECT_EQ(messageBoxSlot(module), reinterpret_cast<void*>(&MessageBoxA));
  }
}

TEST_F(HyperlinkTest, MissingModuleOrEntryIsNotImplemented) {
  for (const char16_t* library : {u"qmxnosuchhlink", u"qmxtestfilter"}) {
    qmx::HyperlinkNavigator navigator(library);
    for (int round = 0; round < 2; ++round)
      EXPECT_EQ(navigator.navigate(u"http://example.org", nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr),
                E_NOTIMPL);
  }
}

}  // namespace
