#include "sheet/formula/stand_in_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "sheet/formula/formula_scanner.h"

namespace nyxformula {
namespace {

std::string narrow(const OLECHAR* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
  return out;
}

std::string stringAt(const ExecToken* token, size_t offset) {
  BSTR text = nullptr;
  std::memcpy(&text, reinterpret_cast<const char*>(token) + offset, sizeof(text));
  return narrow(text);
}

LONG wordAt(const ExecToken* token, size_t offset) {
  LONG value = 0;
  std::memcpy(&value, reinterpret_cast<const char*>(token) + offset, sizeof(value));
  return value;
}

// A short text for a token, enough to compare scans in a table.
std::string describe(const ExecToken* token) {
  if (token == nullptr) return "null";
  std::ostringstream out;
  const DWORD payload = token->header & kTokenPayloadMask;
  switch (token->header & kTokenTypeMask) {
    case kTokenTypeDbl: {
      double value = 0;
      GetDblTokenValue(token, &value);
      out << "Dbl " << value;
      break;
    }
    case kTokenTypeBool: out << "Bool " << (payload & 1); break;
    case kTokenTypeStr: out << "Str " << stringAt(token, kTokenBody); break;
    case kTokenTypeOpt: out << "Opt " << std::hex << (payload & 0xFFFF); break;
    case kTokenTypeError: out << "Error " << (payload & 0xFFFF); break;
    case kTokenTypeProp: out << "Prop " << (payload & 0xFF); break;
    case kTokenTypeReserved:
      out << "Call " << stringAt(token, kReservedString1) << "|" << stringAt(token, kReservedString2) << "|"
          << stringAt(token, kReservedString3);
      break;
    case kTokenTypeFxRef:
      out << "Ref " << std::hex << payload << std::dec << " " << stringAt(token, kFxRefBookName) << "|"
          << stringAt(token, kFxRefBeginSheet) << "|" << stringAt(token, kFxRefEndSheet) << " "
          << wordAt(token, kFxRefFirstRow) << "," << wordAt(token, kFxRefFirstColumn) << ":"
          << wordAt(token, kFxRefLastRow) << "," << wordAt(token, kFxRefLastColumn);
      break;
    case kTokenTypeMatrix: {
      LONG columns = 0, rows = 0;
      GetMatrixTokenBound(token, &columns, &rows);
      out << "Matrix " << columns << "x" << rows;
      for (LONG r = 0; r < rows; ++r)
        for (LONG c = 0; c < columns; ++c) {
          ExecToken* element = nullptr;
          GetMatrixTokenElement(token, c, r, &element);
          out << " [" << describe(element) << "]";
        }
      break;
    }
    default: out << "kind " << std::hex << (token->header >> 28);
  }
  return out.str();
}

struct Scanned {
  LONG status;
  std::vector<std::string> tokens;
  std::vector<NYXTokenSpan> spans;
};

Scanned scan(std::u16string_view text, DWORD flags = 0) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  Machine machine;
  ScanMachineByIndex(compiler.Machines(), 0, machine);
  int32_t wordKind = 0, subKind = 0;
  Scan(compiler, compiler.Services(), flags, text, machine, wordKind, subKind, &compiler);
  Scanned result{compiler.Status(), {}, compiler.Spans()};
  for (const ExecToken* token : compiler.Tokens()) result.tokens.push_back(describe(token));
  compiler.ClearTokens();
  return result;
}

struct TokenCase {
  std::u16string text;
  std::vector<std::string> tokens;
};

TEST(StandInWords, FormulasBecomeTokensInTextOrder) {
  const TokenCase cases[] = {
      {u"1+2*3", {"Dbl 1", "Opt 1000", "Dbl 2", "Opt 1002", "Dbl 3"}},
      {u"-A1", {"Opt 1", "Ref 400000 || 0,0:-1,-1"}},
      {u"2*-1", {"Dbl 2", "Opt 1002", "Opt 1", "Dbl 1"}},
      {u"A1%-1", {"Ref 400000 || 0,0:-1,-1", "Opt 2", "Opt 1001", "Dbl 1"}},
      {u"$B$3", {"Ref 400003 || 2,1:-1,-1"}},
      {u"SUM(A1:B2)", {"Call ||SUM", "Ref 800000 || 0,0:1,1", "Prop 2"}},
      {u"(1)", {"Prop 1", "Dbl 1", "Prop 2"}},
      {u"f(,x)", {"Call ||f", "Prop 6", "Prop 3", "Ref c00000 ||x -1,-1:-1,-1", "Prop 2"}},
      {u"f(a,)", {"Call ||f", "Ref c00000 ||a -1,-1:-1,-1", "Prop 3", "Prop 6", "Prop 2"}},
      {u"f()", {"Call ||f", "Prop 2"}},
      {u"TRUE()", {"Call ||true", "Prop 2"}},
      {u"Sheet1!A1", {"Ref 440000 |Sheet1|Sheet1 0,0:-1,-1"}},
      {u"Sheet1:Sheet3!B2", {"Ref 842000 |Sheet1|Sheet3 1,1:1,1"}},
      {u"'My Sheet'!A1:B2", {"Ref 840000 |My Sheet|My Sheet 0,0:1,1"}},
      {u"'O''Brien'!A1", {"Ref 440000 |O'Brien|O'Brien 0,0:-1,-1"}},
      {u"[Book1]Sheet1!A1", {"Ref 4c0000 Book1|Sheet1|Sheet1 0,0:-1,-1"}},
      {u"Sheet1!Total", {"Ref c40000 |Sheet1|Total -1,-1:-1,-1"}},
      {u"\"a\"\"b\"&\"\"", {"Str a\"b", "Opt 1005", "Str "}},
      {u"#N/A", {"Error 7"}},
      {u"1.5e+3", {"Dbl 1500"}},
      {u"1.5E-3*2", {"Dbl 0.0015", "Opt 1002", "Dbl 2"}},
      {u"A1<>B1", {"Ref 400000 || 0,0:-1,-1", "Opt 100b", "Ref 400000 || 0,1:-1,-1"}},
      {u"A1 >= B1", {"Ref 400000 || 0,0:-1,-1", "Opt 1009", "Ref 400000 || 0,1:-1,-1"}},
      {u"{1,-2;\"x\",TRUE}", {"Matrix 2x2 [Dbl 1] [Dbl -2] [Str x] [Bool 1]"}},
      {u"{#N/A}", {"Matrix 1x1 [Error 7]"}},
      {u"\uFF11\uFF0B\uFF12", {"Dbl 1", "Opt 1000", "Dbl 2"}},
      {u"IV65536", {"Ref 400000 || 65535,255:-1,-1"}},
      {u"IW1", {"Ref c00000 ||IW1 -1,-1:-1,-1"}},
  };
  for (const TokenCase& c : cases) {
    Scanned scanned = scan(c.text);
    const std::string label(c.text.begin(), c.text.end());
    EXPECT_EQ(scanned.status, 0) << label;
    EXPECT_EQ(scanned.tokens, c.tokens) << label;
  }
}

TEST(StandInWords, RefusedWordsFailTheScan) {
  const std::pair<std::u16string, LONG> cases[] = {
      {u"{1,2;3}", kCompileArrayShape}, {u"{1,;3,4}", kCompileArrayShape}, {u"{A1}", kCompileSyntax},
      {u"#BOGUS!", kCompileSyntax},     {u"1abc", kCompileSyntax},         {u"[Book1]!A1", kCompileSyntax},
  };
  for (const auto& [text, status] : cases) {
    Scanned scanned = scan(text);
    EXPECT_EQ(scanned.status, status) << std::string(text.begin(), text.end());
  }
}

TEST(StandInWords, R1C1FlagLeavesNoA1References) {
  Scanned scanned = scan(u"A1", kFormulaFlagR1C1);
  ASSERT_EQ(scanned.tokens.size(), 1u);
  EXPECT_EQ(scanned.tokens[0], "Ref c00000 ||A1 -1,-1:-1,-1");
}

TEST(StandInWords, R1C1FlagReadsAbsoluteR1C1References) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"R2C3", "Ref 400003 || 1,2:-1,-1"},
      {u"R1C1:R2C2", "Ref 80000f || 0,0:1,1"},
      {u"Rate", "Ref c00000 ||Rate -1,-1:-1,-1"},
  };
  for (const auto& [text, expected] : cases) {
    Scanned scanned = scan(text, kFormulaFlagR1C1);
    ASSERT_EQ(scanned.tokens.size(), 1u) << std::string(text.begin(), text.end());
    EXPECT_EQ(scanned.tokens[0], expected) << std::string(text.begin(), text.end());
  }
  // Relative shapes read as references the stand-in does not build.
  EXPECT_EQ(scan(u"R[1]C", kFormulaFlagR1C1).status, kCompileSyntax);
}

TEST(StandInWords, SpansCoverTheWords) {
  Scanned scanned = scan(u"A1 + 12");
  ASSERT_EQ(scanned.spans.size(), 3u);
  const std::pair<LONG, LONG> expected[] = {{0, 2}, {3, 1}, {5, 2}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(scanned.spans[i].start, expected[i].first);
    EXPECT_EQ(scanned.spans[i].length, expected[i].second);
  }
}

}  // namespace
}  // namespace nyxformula
