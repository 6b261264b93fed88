#pragma once

// A core application with books made, initialised and (by default)
// registered through it, each with one worksheet grid. The books calculate
// through their real half (the function library bound from its build
// folder); a fixture that reads what a book asked of its calculation makes
// them over the recording doubles instead (Calc::kDoubles).

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/loader.h"
#include "sheet/core/core_application.h"
#include "sheet/core/core_book.h"
#include "sheet/core/tests/calc_double.h"
#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {

// A counted object that only counts: identities, descriptions, hosts.
struct Counted final : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  LONG refs = 1;
};

enum class Registration { kRegistered, kUnregistered };

enum class Calc { kReal, kDoubles };

class BookFixture : public ::testing::Test {
 protected:
  explicit BookFixture(Calc half = Calc::kReal) : calc(half == Calc::kDoubles), m_half(half) {}

  void SetUp() override {
    m_liveAtStart = g_liveObjects;
    ASSERT_EQ(CreateNYXObject(CLSID_NyxCoreApplication, IID_INYX_CoreApplication, reinterpret_cast<void**>(&app)),
              S_OK);
    core = static_cast<CoreApplication*>(app);
    if (m_half == Calc::kReal) {
      platform::overrideModule("nyxfuncs", FUNCTIONS_MODULE);
      ASSERT_EQ(app->Initialize(), S_OK);
      ASSERT_NE(core->functionLibrary(), nullptr);
    }
  }
  void TearDown() override {
    for (CoreBook* book : books) {
      EXPECT_EQ(book->Close(), S_OK);
      book->Release();
    }
    app->Shutdown();
    app->Release();
    if (m_half == Calc::kReal) platform::clearModuleOverrides();
    EXPECT_EQ(g_liveObjects, m_liveAtStart);
  }

  // A new initialised book with one worksheet grid (grids[i]).
  CoreBook* addBook(const char16_t* name = nullptr, Registration registration = Registration::kRegistered) {
    INYX_CoreBook* made = nullptr;
    EXPECT_EQ(app->CreateBook(&made), S_OK);
    auto* book = static_cast<CoreBook*>(made);
    EXPECT_EQ(book->Initialize(&host), S_OK);
    CellGrid* grid = CellGrid::CreateCellGrid(book->dataLayer(), 0);
    book->tables()->InsertSheet(grid, -3);
    if (name != nullptr) EXPECT_EQ(book->SetName(name), S_OK);
    if (registration == Registration::kRegistered) EXPECT_EQ(book->Register(), S_OK);
    books.push_back(book);
    grids.push_back(grid);
    return book;
  }

  // The controller double of a book made over the doubles.
  CalcDouble* controllerOf(CoreBook* book) {
    if (m_half != Calc::kDoubles) {
      ADD_FAILURE() << "the books calculate through their real half";
      return &m_noDouble;
    }
    return static_cast<CalcDouble*>(book->varMgr());
  }
  bool realHalf() const { return m_half == Calc::kReal; }

  BookCalcScope calc;
  INYX_CoreApplication* app = nullptr;
  CoreApplication* core = nullptr;
  Counted host;
  // Identities and descriptions outlive the history that holds them.
  Counted marks[8];
  std::vector<CoreBook*> books;
  std::vector<CellGrid*> grids;
  CountedContent contents[4];

 private:
  Calc m_half;
  CalcDouble m_noDouble;
  long m_liveAtStart = 0;
};

}  // namespace nyxcore
