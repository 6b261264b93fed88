#include "writer/ui/view_commands/print_helper.h"

#include <gtest/gtest.h>

#include "platform/base/com_ptr.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/tests/automation_fakes.h"
#include "writer/ui/view_commands/page_ranges.h"
#include "writer/ui/view_commands/tests/printer_fakes.h"

using platform::ComPtr;

namespace {

struct Bstr {
  explicit Bstr(const char16_t* text) : value(SysAllocString(text)) {}
  Bstr(const char16_t* text, UINT length) : value(SysAllocStringLen(text, length)) {}
  ~Bstr() { SysFreeString(value); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR value;
};

TEST(PageRangesTest, ValidAndInvalidLists) {
  struct Case {
    const char16_t* text;
    bool valid;
  };
  const Case cases[] = {
      {u"3", true},        {u"1-5", true},   {u"p2s1", true},  {u"s2p3-s2p9", true}, {u"4 - 7", true},
      {u"-5", true},       {u"7-", true},    {u"s3", true},    {u"1,,3", true},      {u"1,", true},
      {u"\uFF0C", true},   {u"P0", true},    {u"1\uFF0D3", true}, {u"\u30002\u3000", true}, {u"1,3,5-12", true},
      {u"", false},        {u"5 6", false},  {u"a", false},    {u"s0", false},       {u"p", false},
      {u"3--4", false},    {u"1 2", false},  {u"1,x", false},  {u"s", false},        {u"2p", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePageRanges(c.text, nullptr), c.valid) << std::u16string(c.text).size();
}

TEST(PageRangesTest, ItemsKeepTheirParts) {
  std::vector<PageRange> ranges;
  ASSERT_TRUE(ParsePageRanges(u"s2p3-s2p9, -5,7-,s3,,99999999999", &ranges));
  ASSERT_EQ(ranges.size(), 6u);
  const PageRange expected[] = {{1, 1, 3, 9}, {-1, -1, -1, 5}, {-1, -1, 7, -1},
                                {2, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, 2147483647, -1}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(ranges[i].startSection, expected[i].startSection) << i;
    EXPECT_EQ(ranges[i].endSection, expected[i].endSection) << i;
    EXPECT_EQ(ranges[i].startPage, expected[i].startPage) << i;
    EXPECT_EQ(ranges[i].endPage, expected[i].endPage) << i;
  }
}

struct HelperRig {
  HelperRig() {
    live = vynuiLiveObjects();
    set.printers = {&laser, &inkjet};
    FakePrinterSet::current() = &set;
    helper = ComPtr<IPrintHelper>::adopt(CreatePrintHelper(&FakePrinterSet::source));
  }
  ~HelperRig() {
    helper.reset();
    FakePrinterSet::current() = nullptr;
    EXPECT_EQ(set.refs, 1u);
    EXPECT_EQ(application.refs, 1u);
    EXPECT_EQ(vynuiLiveObjects(), live);
  }
  std::size_t live = 0;
  FakePrinter laser{u"Laser"};
  FakePrinter inkjet{u"Inkjet"};
  FakePrinterSet set;
  FakeAutomation application;
  ComPtr<IPrintHelper> helper;
};

TEST(PrintHelperTest, CheckPageRangesAnswersSFalseForInvalidText) {
  HelperRig rig;
  struct Case {
    const char16_t* text;
    HRESULT expected;
  };
  for (const Case& c : {Case{u"1,3,5-12", S_OK}, Case{u"5 6", S_FALSE}, Case{u"", S_FALSE}, Case{u"s0", S_FALSE}}) {
    Bstr text(c.text);
    EXPECT_EQ(rig.helper->CheckPageRanges(text.value), c.expected);
  }
  EXPECT_EQ(rig.helper->CheckPageRanges(nullptr), S_FALSE);
  // A zero inside the text ends it.
  Bstr withZero(u"3\0x", 3);
  EXPECT_EQ(rig.helper->CheckPageRanges(withZero.value), S_OK);
}

TEST(PrintHelperTest, AttachTakesAndRefreshesTheSet) {
  HelperRig rig;
  EXPECT_EQ(rig.helper->Attach(&rig.application), S_OK);
  EXPECT_EQ(rig.set.refreshes, 1);
  EXPECT_EQ(rig.set.refs, 2u);
  EXPECT_EQ(rig.application.refs, 2u);
  LONG count = 0;
  EXPECT_EQ(rig.helper->GetPrinterCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  BSTR name = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(rig.helper->GetPrinterName(1, &name), S_OK);
  EXPECT_EQ(std::u16string(name), u"Inkjet");
  SysFreeString(name);
  EXPECT_EQ(rig.helper->GetPrinterName(2, &name), S_OK);
  EXPECT_EQ(name, nullptr);
}

TEST(PrintHelperTest, PrinterInfoOfAKnownAndAnUnknownPrinter) {
  HelperRig rig;
  rig.helper->Attach(&rig.application);
  rig.laser.info.status = 0x400000;
  BSTR comment = nullptr, where = nullptr, type = nullptr;
  ULONG status = 0;
  VARIANT_BOOL found = VARIANT_FALSE;
  Bstr laser(u"Laser");
  EXPECT_EQ(rig.helper->GetPrinterInfo(laser.value, &comment, &where, &type, &status, &found), S_OK);
  EXPECT_EQ(found, VARIANT_TRUE);
  EXPECT_EQ(std::u16string(comment), u"Second floor");
  EXPECT_EQ(std::u16string(where), u"FILE:");
  EXPECT_EQ(std::u16string(type), u"PDF Writer");
  EXPECT_EQ(status, 0x400000u);
  SysFreeString(comment);
  SysFreeString(where);
  SysFreeString(type);

  // Unknown (or case-different) names leave the other outputs as they were.
  for (const char16_t* unknown : {u"Plotter", u"laser"}) {
    BSTR untouched = reinterpret_cast<BSTR>(0x10);
    comment = where = type = untouched;
    status = 77;
    found = VARIANT_TRUE;
    Bstr name(unknown);
    EXPECT_EQ(rig.helper->GetPrinterInfo(name.value, &comment, &where, &type, &status, &found), S_OK);
    EXPECT_EQ(found, VARIANT_FALSE);
    EXPECT_EQ(comment, untouched);
    EXPECT_EQ(where, untouched);
    EXPECT_EQ(type, untouched);
    EXPECT_EQ(status, 77u);
  }
}

TEST(PrintHelperTest, PropertiesDialogCarriesCopiesAndCollate) {
  struct Case {
    HRESULT dialog;
    LONG copiesAfter;
    LONG collateAfter;
  };
  // Confirmed: the printer's settings come back; cancelled or failed: the
  // values written before stay.
  for (const Case& c : {Case{S_OK, 4, 0}, Case{S_FALSE, 3, 1}, Case{E_FAIL, 3, 1}}) {
    HelperRig rig;
    rig.helper->Attach(&rig.application);
    rig.laser.edit = [&rig] {
      EXPECT_EQ(rig.laser.copies, 3);
      EXPECT_EQ(rig.laser.collate, 1);
      rig.laser.copies = 4;
      rig.laser.collate = 0;
    };
    rig.laser.dialogAnswer = c.dialog;
    Bstr laser(u"Laser");
    EXPECT_EQ(rig.helper->SetCopies(laser.value, 3), S_OK);
    EXPECT_EQ(rig.helper->SetCollate(laser.value, 1), S_OK);
    EXPECT_EQ(rig.helper->ShowPrinterProperties(laser.value, nullptr), c.dialog);
    LONG copies = 0, collate = 0;
    rig.helper->GetCopies(nullptr, &copies);
    rig.helper->GetCollate(nullptr, &collate);
    EXPECT_EQ(copies, c.copiesAfter);
    EXPECT_EQ(collate, c.collateAfter);
  }
}

TEST(PrintHelperTest, PropertiesOfAnUnknownPrinterFail) {
  HelperRig rig;
  rig.helper->Attach(&rig.application);
  rig.helper->SetCopies(nullptr, 2);
  rig.helper->SetCollate(nullptr, 1);
  Bstr name(u"Plotter");
  EXPECT_EQ(rig.helper->ShowPrinterProperties(name.value, nullptr), E_FAIL);
  LONG copies = 0, collate = 0;
  rig.helper->GetCopies(nullptr, &copies);
  rig.helper->GetCollate(nullptr, &collate);
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(collate, 1);
  EXPECT_EQ(rig.laser.dialogs + rig.inkjet.dialogs, 0);
}

TEST(PrintHelperTest, SettingsAreTheHelpersOwn) {
  HelperRig rig;
  LONG value = -1;
  rig.helper->GetCopies(nullptr, &value);
  EXPECT_EQ(value, 1);
  rig.helper->GetCollate(nullptr, &value);
  EXPECT_EQ(value, 0);
  rig.helper->GetManualDuplex(nullptr, &value);
  EXPECT_EQ(value, 0);
  Bstr any(u"Anything");
  EXPECT_EQ(rig.helper->SetManualDuplex(any.value, 1), S_OK);
  rig.helper->GetManualDuplex(nullptr, &value);
  EXPECT_EQ(value, 1);
  // Fewer than one copy is refused and changes nothing.
  EXPECT_EQ(rig.helper->SetCopies(any.value, 5), S_OK);
  EXPECT_EQ(rig.helper->SetCopies(any.value, 0), E_INVALIDARG);
  EXPECT_EQ(rig.helper->SetCopies(any.value, -3), E_INVALIDARG);
  rig.helper->GetCopies(nullptr, &value);
  EXPECT_EQ(value, 5);
}

TEST(PrintHelperTest, ActivePrinterComesFromTheApplicationOrTheFirstPrinter) {
  {
    HelperRig rig;
    rig.application.texts[u"ActivePrinter"] = u"Inkjet";
    rig.helper->Attach(&rig.application);
    BSTR name = nullptr;
    EXPECT_EQ(rig.helper->GetActivePrinter(&name), S_OK);
    EXPECT_EQ(std::u16string(name), u"Inkjet");
    SysFreeString(name);
    Bstr laser(u"Laser");
    EXPECT_EQ(rig.helper->SetActivePrinter(laser.value), S_OK);
    ASSERT_EQ(rig.application.callsOf(u"ActivePrinter").size(), 1u);
    EXPECT_EQ(rig.application.callsOf(u"ActivePrinter")[0].texts, (std::vector<std::u16string>{u"Laser"}));
  }
  {
    HelperRig rig;
    rig.application.texts[u"ActivePrinter"] = u"";
    rig.helper->Attach(&rig.application);
    BSTR name = nullptr;
    EXPECT_EQ(rig.helper->GetActivePrinter(&name), S_OK);
    EXPECT_EQ(std::u16string(name), u"Laser");
    SysFreeString(name);
    rig.set.printers.clear();
    name = reinterpret_cast<BSTR>(0x10);
    EXPECT_EQ(rig.helper->GetActivePrinter(&name), S_OK);
    EXPECT_EQ(name, nullptr);
  }
}

TEST(PrintHelperTest, AnswersOnlyItsInterfaces) {
  HelperRig rig;
  ComPtr<IUnknown> unknown;
  EXPECT_EQ(rig.helper->QueryInterface(IID_IUnknown, unknown.putVoid()), S_OK);
  ComPtr<IPrintHelper> again;
  EXPECT_EQ(rig.helper->QueryInterface(IID_IPrintHelper, again.putVoid()), S_OK);
  ComPtr<IDispatch> dispatch;
  EXPECT_EQ(rig.helper->QueryInterface(IID_IDispatch, dispatch.putVoid()), E_NOINTERFACE);
  EXPECT_EQ(dispatch.get(), nullptr);
}

}  // namespace
