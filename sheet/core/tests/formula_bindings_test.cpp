#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/loader.h"
#include "sheet/core/formula_bindings.h"
#include "sheet/core/formula_service.h"

namespace fs = std::filesystem;

namespace {

// A search folder in which the fake modules appear when a test installs them.
class BindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("OFFICE_TEST_TMP");
    m_folder = fs::path(tmp != nullptr ? tmp : "/tmp") / "nyxcore_bindings";
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    // The built libraries lie beside the test; the bindings must see only
    // what a test installs here.
    for (const char* name : {"nyxformula", "nyxfuncs"})
      platform::overrideModule(name, (m_folder / (std::string("lib") + name + ".so")).string());
  }
  void TearDown() override {
    platform::clearModuleOverrides();
    fs::remove_all(m_folder);
  }
  void install(const char* name) {
    std::string file = std::string("lib") + name + ".so";
    fs::copy_file(fs::path(FAKE_MODULE_DIR) / file, m_folder / file, fs::copy_options::overwrite_existing);
  }

  fs::path m_folder;
};

// The bindings keep their state for the process, so each binding's whole
// story is told by one test.
TEST_F(BindingsTest, CompilerBindingsFailUntilTheModuleAppearsThenBind) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(nyxcore::CompileFormula(u"=1", 0, nullptr), E_FAIL);
    EXPECT_EQ(nyxcore::ConstRecognize(u"1", nullptr), E_FAIL);
    EXPECT_EQ(nyxcore::DecompileFormula(nullptr, 0, nullptr), E_FAIL);
    EXPECT_EQ(nyxcore::WordAnaylsis2(u"=1", 0, nullptr), E_FAIL);
    EXPECT_EQ(nyxcore::CompileRange(u"A1", 0, nullptr), E_FAIL);
    EXPECT_EQ(nyxcore::PartCompileFormula(u"A1", 0, nullptr), E_FAIL);
    EXPECT_EQ(nyxcore::DeCompileRange(nullptr, 0, nullptr), E_FAIL);
    EXPECT_FALSE(nyxcore::IsValidSheetNameBinding(u"Sheet1"));
    EXPECT_EQ(nyxcore::BookFormulaService::IsValidSheetName(u"Sheet1"), 0);
  }
  install("nyxformula");
  int stackMark = 0;  // an address the stand-in only compares with null
  struct Case {
    HRESULT got;
    HRESULT expected;
  };
  const Case cases[] = {
      {nyxcore::CompileFormula(u"=1", 7, nullptr), 0x107},
      {nyxcore::ConstRecognize(u"1", nullptr), 0x200},
      {nyxcore::DecompileFormula(nullptr, 3, nullptr), 0x303},
      {nyxcore::WordAnaylsis2(u"=1", 2, nullptr), 0x402},
      {nyxcore::WordAnaylsis2(u"=1", 1, reinterpret_cast<INYX_TokenStack*>(&stackMark)), 0x411},
      {nyxcore::CompileRange(u"A1", 0x10, nullptr), 0x510},
      {nyxcore::PartCompileFormula(u"A1", 1, nullptr), 0x601},
      {nyxcore::DeCompileRange(nullptr, 1, nullptr), 0x701},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
  EXPECT_TRUE(nyxcore::IsValidSheetNameBinding(u"Sheet1"));
  EXPECT_FALSE(nyxcore::IsValidSheetNameBinding(u""));
  EXPECT_EQ(nyxcore::BookFormulaService::IsValidSheetName(u"Sheet1"), 1);
  EXPECT_EQ(nyxcore::BookFormulaService::IsValidSheetName(u""), 0);
}

TEST_F(BindingsTest, FunctionLibraryMakesOneAttemptPerProcess) {
  void* library = nullptr;
  EXPECT_EQ(nyxcore::CreateFunctionLibrary(&library), E_FAIL);
  EXPECT_EQ(nyxcore::CreateFunctionLibrary(&library), E_ACCESSDENIED);
  install("nyxfuncs");
  EXPECT_EQ(nyxcore::CreateFunctionLibrary(&library), E_ACCESSDENIED);
  EXPECT_EQ(library, nullptr);
}

}  // namespace
