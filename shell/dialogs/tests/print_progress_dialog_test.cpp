#include "shell/dialogs/print_progress_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/message_box.h"
#include "shell/app/application.h"
#include "shell/controls/qt/qt_controls.h"
#include "shell/controls/qt/tests/qt_test_support.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell::dialogs {
namespace {

using qt::fromQString;
using shell::qt::testing::app;

class FakeAbort final : public IAbortPrint {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IAbortPrint) {
      *object = static_cast<IAbortPrint*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Abort() override {
    ++aborts;
    return answer;
  }
  ULONG refs = 1;
  int aborts = 0;
  HRESULT answer = S_OK;
};

class PrintProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    setShellMainThread();
    RegisterPrintProgressDialog();
  }
  void TearDown() override {
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterPrintProgressDialog();
  }
  void create(IUnknown* source) {
    ASSERT_EQ(ShowShellDialog(kPrintProgressDialogId, source, nullptr, &sink, 0, &dialog), S_OK);
    form = dynamic_cast<TPrintProgressDlg*>(dialog);
    ASSERT_NE(form, nullptr);
    void* progress = nullptr;
    ASSERT_EQ(dialog->QueryInterface(IID_IShellPrintProgress, &progress), S_OK);
    this->progress = static_cast<IShellPrintProgress*>(progress);
    this->progress->Release();
  }
  // The sources outlive the dialog, which frees itself in TearDown.
  FakeAbort abort;
  forms_fakes::PlainObject plain;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  TPrintProgressDlg* form = nullptr;
  IShellPrintProgress* progress = nullptr;
};

TEST_F(PrintProgressTest, PageCounterReadsBothNumbersAndKeepsThePrinter) {
  create(nullptr);
  INT id = 0;
  dialog->GetId(&id);
  EXPECT_EQ(id, kPrintProgressDialogId);
  EXPECT_EQ(progress->SetFileName(u"/tmp/report.vyn"), S_OK);
  EXPECT_EQ(progress->SetPrinterName(u"Laser 5"), S_OK);
  EXPECT_EQ(progress->SetPageCount(10), S_OK);
  EXPECT_EQ(fromQString(form->lbPrintProgress->text()), u"正在打印第 0 页，总共 10 页");
  EXPECT_EQ(progress->SetCurrentPage(3), S_OK);
  EXPECT_EQ(fromQString(form->lbPrintProgress->text()), u"正在打印第 3 页，总共 10 页");
  EXPECT_EQ(fromQString(form->lbPrinterName->text()), u"Laser 5");
  EXPECT_EQ(fromQString(form->lbFineName->text()), u"/tmp/report.vyn");
  EXPECT_EQ(progress->Reserved9(5), S_OK);
}

TEST_F(PrintProgressTest, TheProgressBarObjectDrivesTheBar) {
  create(nullptr);
  LONG count = 0;
  ASSERT_EQ(progress->GetProgressBarCount(&count), S_OK);
  ASSERT_EQ(count, 1);
  IProgressBar* bar = nullptr;
  EXPECT_EQ(progress->GetProgressBar(1, &bar), E_INVALIDARG);
  EXPECT_EQ(bar, nullptr);
  ASSERT_EQ(progress->GetProgressBar(0, &bar), S_OK);
  bar->SetMax(20);
  bar->SetPosition(4);
  bar->SetStep(3);
  bar->StepIt();
  LONG value = 0;
  bar->GetPosition(&value);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(form->ProgressBar1->value(), 7);
  bar->GetMax(&value);
  EXPECT_EQ(value, 20);
  bar->GetStep(&value);
  EXPECT_EQ(value, 3);
  bar->Release();
}

TEST_F(PrintProgressTest, CancelAbortsThroughTheSourceThenCloses) {
  create(&abort);
  form->bnCancelClick();
  EXPECT_EQ(abort.aborts, 1);
  EXPECT_NE(sink.last(784), nullptr);  // the close reached the core
}

TEST_F(PrintProgressTest, WithoutAbortCancelOnlyCloses) {
  create(&plain);
  form->bnCancelClick();
  EXPECT_NE(sink.last(784), nullptr);
}

TEST_F(PrintProgressTest, AFailedAbortKeepsTheDialog) {
  abort.answer = E_FAIL;
  create(&abort);
  form->bnCancelClick();
  EXPECT_EQ(abort.aborts, 1);
  EXPECT_EQ(sink.last(784), nullptr);
}

TEST(PrinterStatusText, BitsAreTestedOneAtATime) {
  const struct {
    ULONG status;
    const char16_t* text;
  } cases[] = {{0x400000, u"DoorOpen"}, {0, u"Ready"},       {0x400000 | 0x400, u"DoorOpen"},
               {128, u"Offline"},       {1, u"Paused"},      {512, u"Busy"},
               {1024, u"Printing"},     {1 | 1024, u"Paused"}, {2, u"Ready"}};
  for (const auto& c : cases) EXPECT_EQ(PrinterStatusText(c.status), c.text) << c.status;
}

// A printer helper that records its calls.
class RecordingHelper final : public IPrintHelper {
 public:
  struct Printer {
    std::u16string name, comment, where, type;
    ULONG status = 0;
    bool answers = true;
  };
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IPrintHelper) {
      *object = static_cast<IPrintHelper*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE ShowPrinterProperties(BSTR printer, HWND) override {
    log.push_back(u"properties " + text(printer));
    if (propertiesChange) {
      duplex = 1;
      copies = 4;
      collate = 0;
    }
    return propertiesAnswer;
  }
  HRESULT STDMETHODCALLTYPE GetPrinterInfo(BSTR printer, BSTR* comment, BSTR* where, BSTR* type, ULONG* status,
                                           VARIANT_BOOL* found) override {
    *found = VARIANT_FALSE;
    for (const Printer& p : printers) {
      if (p.name == text(printer) && p.answers) {
        *comment = SysAllocString(p.comment.c_str());
        *where = SysAllocString(p.where.c_str());
        *type = SysAllocString(p.type.c_str());
        *status = p.status;
        *found = VARIANT_TRUE;
      }
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActivePrinter(BSTR* name) override {
    *name = SysAllocString(active.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetActivePrinter(BSTR name) override {
    log.push_back(u"make current " + text(name));
    active = text(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPrinterCount(LONG* count) override {
    *count = static_cast<LONG>(printers.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPrinterName(LONG index, BSTR* name) override {
    *name = SysAllocString(printers[static_cast<size_t>(index)].name.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetManualDuplex(BSTR, LONG* value) override {
    *value = duplex;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCopies(BSTR, LONG* value) override {
    *value = copies;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCollate(BSTR, LONG* value) override {
    *value = collate;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetManualDuplex(BSTR, LONG value) override {
    log.push_back(u"duplex " + number(value));
    duplex = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCopies(BSTR, LONG value) override {
    log.push_back(u"copies " + number(value));
    copies = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCollate(BSTR, LONG value) override {
    log.push_back(u"collate " + number(value));
    collate = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CheckPageRanges(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Attach(IDispatch*) override { return S_OK; }

  static std::u16string text(BSTR value) { return value ? std::u16string(value, SysStringLen(value)) : u""; }
  static std::u16string number(LONG value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
  }
  std::vector<Printer> printers;
  std::u16string active;
  std::vector<std::u16string> log;
  HRESULT propertiesAnswer = S_OK;
  bool propertiesChange = true;
  LONG duplex = 0, copies = 1, collate = 1;
  ULONG refs = 1;
};

class PrinterDialog final : public TShellDialog {
 public:
  INT dialogId() const override { return 16390; }
};

class PrinterFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    platform::takeMessageBoxCalls();
    helper.printers = {{u"Laser 5", u"second floor laser", u"room 204", u"PCL 6", 0x400000, true},
                       {u"Ink Jet", u"", u"desk", u"ESC/P", 0, true},
                       {u"Broken", u"", u"", u"", 0, false}};
    helper.active = u"LASER 5";
    frame = std::make_unique<TFrPrinter>();
    frame->SetOwnerDialog(owner);
  }
  void TearDown() override {
    frame.reset();
    // The owner was never constructed: it goes as a raw instance.
    owner->prepareDiscard();
    owner->FreeInstance();
    forms_fakes::pumpMessages();
    platform::takeMessageBoxCalls();
  }
  RecordingHelper helper;
  PrinterDialog* owner = new PrinterDialog;
  std::unique_ptr<TFrPrinter> frame;
};

TEST_F(PrinterFrameTest, AttachListsThePrintersAndShowsTheCurrentOne) {
  frame->SetPrintObject(&helper);
  ASSERT_EQ(frame->cbxPrinterName->count(), 3);
  EXPECT_EQ(frame->PrinterName(), u"Laser 5");
  EXPECT_EQ(fromQString(frame->lbStatus->text()), u"DoorOpen");
  EXPECT_EQ(fromQString(frame->lbComment->text()), u"second floor laser");
  EXPECT_EQ(fromQString(frame->lbWhere->text()), u"room 204");
  EXPECT_EQ(fromQString(frame->lbType->text()), u"PCL 6");
  // The current printer (in other case) is not made current again.
  EXPECT_TRUE(helper.log.empty());
  EXPECT_EQ(helper.refs, 2u);
}

TEST_F(PrinterFrameTest, ChoosingTheCurrentPrinterAgainDoesNotMakeItCurrent) {
  frame->SetPrintObject(&helper);
  frame->SelectPrinter(u"Ink Jet");
  EXPECT_EQ(fromQString(frame->lbStatus->text()), u"Ready");
  ASSERT_EQ(helper.log.size(), 1u);
  EXPECT_EQ(helper.log[0], u"make current Ink Jet");
  frame->SelectPrinter(u"ink jet");
  EXPECT_EQ(helper.log.size(), 1u);
}

TEST_F(PrinterFrameTest, APrinterWithoutInformationWarnsAndBlocksTheOwner) {
  frame->SetPrintObject(&helper);
  frame->SelectPrinter(u"Broken");
  const auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"The printer \"Broken\" returned an error");
  EXPECT_TRUE(frame->lbStatus->text().isEmpty());
  EXPECT_TRUE(frame->lbType->text().isEmpty());
  ASSERT_EQ(owner->controlErrors().size(), 1u);
  EXPECT_EQ(owner->controlErrors()[0].first, frame->PrinterBoxKey());
  frame->SelectPrinter(u"Ink Jet");
  EXPECT_TRUE(owner->controlErrors().empty());
}

TEST_F(PrinterFrameTest, PropertiesStoresTheSettingsAndReadsThemBack) {
  frame->SetPrintObject(&helper);
  LONG changedCopies = -1, changedCollate = -1;
  frame->OnQuerySettings = [](LONG& first, LONG& second) {
    first = 2;
    second = 1;
  };
  frame->OnSettingsChanged = [&](LONG first, LONG second) {
    changedCopies = first;
    changedCollate = second;
  };
  frame->bnPropertiesClick();
  const std::vector<std::u16string> expected = {u"duplex 0", u"copies 2", u"collate 1", u"properties Laser 5"};
  EXPECT_EQ(helper.log, expected);
  EXPECT_TRUE(frame->cbManualDuplex->isChecked());
  EXPECT_EQ(changedCopies, 4);
  EXPECT_EQ(changedCollate, 0);
  EXPECT_TRUE(platform::takeMessageBoxCalls().empty());
}

TEST_F(PrinterFrameTest, PropertiesAnswersOtherThanChangedOrCancelled) {
  const struct {
    HRESULT answer;
    bool warns;
  } cases[] = {{S_FALSE, false}, {E_FAIL, true}, {2, true}};
  for (const auto& c : cases) {
    frame->SetPrintObject(&helper);
    helper.propertiesAnswer = c.answer;
    helper.propertiesChange = false;
    frame->cbManualDuplex->setChecked(false);
    frame->bnPropertiesClick();
    EXPECT_FALSE(frame->cbManualDuplex->isChecked());
    EXPECT_EQ(platform::takeMessageBoxCalls().size(), c.warns ? 1u : 0u) << c.answer;
    EXPECT_EQ(owner->controlErrors().size(), c.warns ? 1u : 0u) << c.answer;
  }
}

TEST_F(PrinterFrameTest, ManualDuplexClickTellsTheOwner) {
  std::vector<bool> states;
  frame->OnDuplexChanged = [&](bool checked) { states.push_back(checked); };
  frame->cbManualDuplex->click();
  frame->cbManualDuplex->click();
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST(ScreenTipDialog, KeepsItsText) {
  app();
  TScreenTipDlg dialog;
  EXPECT_EQ(fromQString(dialog.windowTitle()), u"Set Hyperlink ScreenTip");
  dialog.SetText(u"Open the report");
  EXPECT_EQ(dialog.Text(), u"Open the report");
  dialog.bnCancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  dialog.bnOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace shell::dialogs
