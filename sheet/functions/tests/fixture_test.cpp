// The function fixture: every row of testdata/functions/functions-cases.csv
// (LibreOffice's values for the same formulas, or an override where this
// library differs) compiled, evaluated at its own cell and compared.

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sheet/core/core_classes.h"
#include "sheet/functions/tests/library_book.h"

namespace nyxcore {
namespace {

std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      char c = line[i];
      if (quoted) {
        if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
        else if (c == '"') quoted = false;
        else fields.back() += c;
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    rows.push_back(fields);
  }
  return rows;
}

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

DWORD ErrorCodeOfName(const std::string& name) {
  const char* names[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
  for (DWORD i = 0; i < 7; ++i)
    if (name == names[i]) return i + 1;
  return 0;
}

bool ParseNumber(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

class FunctionFixtureTest : public LibraryBookTest {
 protected:
  void SetUp() override { StartBook({{u"data", 0}, {u"cases", 1}}); }

  void putText(INT sheet, INT row, INT column, const std::u16string& text) {
    CalcBatch batch(book->ctrl());
    CoreWordHolder* holder = createCounted<CoreWordHolder>();
    ExecToken* token = nullptr;
    CreateStrToken(text.c_str(), &token);
    holder->SetToken(token);
    book->grids[static_cast<std::size_t>(sheet)]->SetCellValue(row, column, holder);
    holder->Release();
    book->ctrl().CellChanged(sheet, row, column);
  }
};

TEST_F(FunctionFixtureTest, EveryCaseMatches) {
  auto data = ReadCsv(std::string(FIXTURE_DIR) + "/functions-data.csv");
  auto cases = ReadCsv(std::string(FIXTURE_DIR) + "/functions-cases.csv");
  ASSERT_GT(cases.size(), 30u);
  for (std::size_t r = 0; r < data.size(); ++r) {
    const std::string& text = data[r][0];
    double number = 0;
    if (text.empty()) continue;
    if (ParseNumber(text, &number)) book->enterNumber(0, static_cast<INT>(r), 0, number);
    else putText(0, static_cast<INT>(r), 0, Wide(text));
  }
  for (std::size_t r = 1; r < cases.size(); ++r) {
    std::vector<std::string> row = cases[r];
    row.resize(6);
    SCOPED_TRACE("row " + std::to_string(r + 1) + ": " + row[0]);
    std::u16string formula = Wide(row[0]);
    ExecToken* value = evaluate(formula.c_str(), 1, static_cast<INT>(r), 1);
    ASSERT_NE(value, nullptr);
    const DWORD kind = value->header & kTokenTypeMask;
    const std::string expected = row[4].empty() ? row[1] : row[4];
    ASSERT_EQ(expected.rfind("Err:", 0), std::string::npos) << "a LibreOffice error without an override";
    double number = 0;
    if (expected[0] == '#') {
      DWORD code = 0;
      ASSERT_EQ(kind, kTokenTypeError);
      GetErrorTokenCode(value, &code);
      EXPECT_EQ(code, ErrorCodeOfName(expected));
    } else if (row[3] == "bool") {
      ASSERT_EQ(kind, kTokenTypeBool);
      BYTE flag = 0;
      GetBoolTokenValue(value, &flag);
      bool want = expected == "TRUE" || (ParseNumber(expected, &number) && number != 0);
      EXPECT_EQ(flag != 0, want);
    } else if ((row[4].empty() && row[3] == "number") || (!row[4].empty() && ParseNumber(row[4], &number))) {
      // LibreOffice's value with its residual, or a numeric override.
      double residual = 0;
      if (row[4].empty()) {
        ASSERT_TRUE(ParseNumber(row[1], &number));
        ParseNumber(row[2], &residual);
      }
      double want = number + residual;
      double got = 0;
      ASSERT_TRUE(kind == kTokenTypeDbl || kind == kTokenTypeInt);
      CaseNYXDouble(value, &got);
      // The dispersion functions and LINEST use other stable algorithms.
      const bool dispersion = row[0].find("VAR") != std::string::npos || row[0].find("STDEV") != std::string::npos ||
                              row[0].find("LINEST") != std::string::npos;
      const double tolerance = dispersion ? 1e-13 : 1e-15;
      EXPECT_NEAR(got, want, want == 0 ? tolerance : std::fabs(want) * tolerance);
    } else {
      ASSERT_EQ(kind, kTokenTypeStr);
      BSTR text = nullptr;
      GetStrTokenValue(value, &text);
      EXPECT_EQ(std::u16string(text == nullptr ? u"" : text), Wide(expected));
    }
    DestroyExecToken(value);
  }
}

}  // namespace
}  // namespace nyxcore
