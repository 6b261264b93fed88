#include "sheet/core/formula_refs.h"

#include <gtest/gtest.h>

#include <array>

namespace nyxcore {
namespace {

struct TokenDeleter {
  void operator()(ExecToken* token) const { DestroyExecToken(token); }
};
using TokenPtr = std::unique_ptr<ExecToken, TokenDeleter>;

// A static reference: flags, then book, sheets, rows and columns.
TokenPtr staticRef(DWORD flags, std::array<INT, 7> words) {
  ExecToken* token = nullptr;
  EXPECT_EQ(CreateStRefToken(flags, &token), S_OK);
  const size_t offsets[7] = {kStRefBook, kStRefFirstSheet, kStRefLastSheet, kStRefFirstRow,
                             kStRefLastRow, kStRefFirstColumn, kStRefLastColumn};
  for (int i = 0; i < 7; ++i) setTokenWord(token, offsets[i], words[static_cast<size_t>(i)]);
  return TokenPtr(token);
}

struct Words {
  INT firstRow, lastRow, firstColumn, lastColumn;
};
Words areaWords(const ExecToken* token) {
  return {tokenWord(token, kStRefFirstRow), tokenWord(token, kStRefLastRow), tokenWord(token, kStRefFirstColumn),
          tokenWord(token, kStRefLastColumn)};
}

constexpr DWORD kCellFlags = kRefKindCell;
constexpr DWORD kAreaFlags = kRefKindArea;

struct ConversionCase {
  const char* what;
  DWORD tokenFlags;
  std::array<INT, 7> words;  // book, sheets, rows, columns
  DWORD options;             // context options
  INT hostRow, hostColumn;
  DWORD wantFlags;           // the low 24 bits after conversion
  Words want;
};

TEST(ReferenceConverterTest, ConvertsByMode) {
  const ConversionCase cases[] = {
      {"row offset -1 at row 0 wraps", kCellFlags | kRefRelative, {0, 1, 1, -1, -1, 0, -1}, kModeToPositions, 0, 3,
       kCellFlags, {65535, -1, 3, -1}},
      {"column offset -1 at column 0 wraps", kCellFlags | kRefRelative, {0, 1, 1, 2, -1, -1, -1}, kModeToPositions,
       4, 0, kCellFlags, {6, -1, 255, -1}},
      {"by style, A1: to positions", kCellFlags | kRefRelative, {0, 1, 1, 1, -1, 1, -1}, kModeByStyle, 4, 5,
       kCellFlags, {5, -1, 6, -1}},
      {"by style, R1C1: to offsets", kCellFlags, {0, 1, 1, 1, -1, 1, -1}, kModeByStyle | kCtxR1C1, 4, 5,
       kCellFlags | kRefRelative, {-3, -1, -4, -1}},
      {"absolute positions", kCellFlags | kRefRelative, {0, 1, 1, 1, -1, 1, -1}, kModeToAbsolutePositions, 4, 5,
       kCellFlags | 0xF, {5, -1, 6, -1}},
      {"every part relative", kAreaFlags | 0xF, {0, 1, 1, 1, 2, 1, 2}, kModeToRelativeOffsets, 4, 5,
       kAreaFlags | kRefRelative, {-3, -2, -4, -3}},
      {"relative offsets of whole rows", kAreaFlags | kRefWholeRows | 0x5, {0, 1, 1, 1, 2, 0, -1},
       kModeToRelativeOffsets, 4, 5, kAreaFlags | kRefWholeRows | kRefRelative | 0x5, {-3, -2, 0, -1}},
      {"absolute parts stay in offsets", kAreaFlags | 0x3, {0, 1, 1, 1, 2, 1, 2}, kModeToOffsets, 4, 5,
       kAreaFlags | kRefRelative | 0x3, {1, -2, 1, -3}},
      {"first sheet -1 is left alone", kCellFlags | kRefRelative, {0, -1, -1, -1, -1, -1, -1}, kModeToPositions, 4,
       5, kCellFlags | kRefRelative, {-1, -1, -1, -1}},
      {"a name is never converted", kRefKindName, {0, -1, 7, -1, -1, -1, -1}, kModeToOffsets, 4, 5, kRefKindName,
       {-1, -1, -1, -1}},
      {"mode 0 does nothing", kCellFlags, {0, 1, 1, 1, -1, 1, -1}, kModeNone, 4, 5, kCellFlags, {1, -1, 1, -1}},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.what);
    TokenPtr token = staticRef(c.tokenFlags, c.words);
    ReferenceConverter converter(FormulaContext{c.options, 1, c.hostRow, c.hostColumn});
    converter.ApplyToStatic(token.get());
    EXPECT_EQ(token->header & kTokenPayloadMask, c.wantFlags);
    Words got = areaWords(token.get());
    EXPECT_EQ(got.firstRow, c.want.firstRow);
    EXPECT_EQ(got.lastRow, c.want.lastRow);
    EXPECT_EQ(got.firstColumn, c.want.firstColumn);
    EXPECT_EQ(got.lastColumn, c.want.lastColumn);
  }
}

TEST(ReferenceConverterTest, RejectedModesAndOtherKinds) {
  for (DWORD mode : {0x60000000u, 0x70000000u}) {
    TokenPtr token = staticRef(kCellFlags, {0, 1, 1, 1, -1, 1, -1});
    ReferenceConverter converter(FormulaContext{mode, 1, 0, 0});
    try {
      converter.ApplyToStatic(token.get());
      ADD_FAILURE() << "mode " << std::hex << mode << " was accepted";
    } catch (const nyx_exception& e) {
      EXPECT_EQ(e.code, E_INVALIDARG);
    }
  }
  // A static converter leaves an external reference as it is.
  ExecToken* external = nullptr;
  ASSERT_EQ(CreateFxRefToken(kCellFlags | kRefRelative, &external), S_OK);
  TokenPtr owned(external);
  setTokenWord(external, kFxRefFirstRow, -1);
  setTokenWord(external, kFxRefFirstColumn, 0);
  ReferenceConverter converter(FormulaContext{kModeToPositions, 1, 0, 0});
  converter.ApplyToStatic(external);
  EXPECT_EQ(external->header & kRefRelative, kRefRelative);
  converter.ApplyToExternal(external);
  EXPECT_EQ(external->header & kRefRelative, 0u);
  EXPECT_EQ(tokenWord(external, kFxRefFirstRow), 65535);
}

TEST(FormulaContextTest, DefaultsAndFlags) {
  FormulaContext context{kCtxBookDefaults | kCtxR1C1 | kCtxNamesInRanges, 2, 3, 4};
  FormulaContext normal = NormaliseContext(context, kCtxQualifySheets);
  EXPECT_EQ(normal.options, kCtxQualifySheets | kCtxNamesInRanges);
  EXPECT_EQ(CompilerFlags(normal), 0x10u);
  EXPECT_EQ(NormaliseContext(context, kCtxR1C1).options, kCtxR1C1 | kCtxNamesInRanges);
  EXPECT_EQ(CompilerFlags(FormulaContext{kCtxR1C1, 0, 0, 0}), 0x01u);
  // Without bit 31 the options stay.
  EXPECT_EQ(NormaliseContext(FormulaContext{kCtxR1C1, 0, 0, 0}, 0).options, kCtxR1C1);
  EXPECT_EQ(ContextFromFlags(0x11).options, kModeToPositions | kCtxR1C1 | kCtxNamesInRanges);
  EXPECT_EQ(ContextFromFlags(0).options, 0u);
}

struct VectorRelease {
  void operator()(IExecTokenVector* v) const { v->Release(); }
};

TEST(ShiftReferencesTest, MovesRelativeParts) {
  struct Case {
    const char* what;
    DWORD flags;
    std::array<INT, 7> words;
    INT rows, columns;
    Words want;
  } cases[] = {
      {"A1:B2 up one row", kAreaFlags, {0, 1, 1, 0, 1, 0, 1}, -1, 0, {-1, -1, -1, -1}},
      {"$A$1 never moves", kCellFlags | 0x3, {0, 1, 1, 0, -1, 0, -1}, 7, 9, {0, -1, 0, -1}},
      {"cell stays on the sheet", kCellFlags, {0, 1, 1, 2, -1, 3, -1}, 1, 1, {3, -1, 4, -1}},
      {"cell leaves the sheet", kCellFlags, {0, 1, 1, 65535, -1, 3, -1}, 1, 0, {-1, -1, -1, -1}},
      {"1:1 down one", kAreaFlags | kRefWholeRows | 0x5, {0, 1, 1, 0, 0, 0, -1}, 1, 0, {1, 1, 0, -1}},
      {"A:A right one", kAreaFlags | kRefWholeColumns | 0xA, {0, 1, 1, 0, -1, 0, 0}, 0, 1, {0, -1, 1, 1}},
      {"offset form stays", kCellFlags | kRefRelative, {0, 1, 1, -2, -1, -3, -1}, 5, 5, {-2, -1, -3, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IExecTokenVector* raw = nullptr;
    ASSERT_EQ(CreateExecTokenVector(kTokenListOwning, &raw), S_OK);
    std::unique_ptr<IExecTokenVector, VectorRelease> vector(raw);
    ASSERT_EQ(vector->AppendToken(staticRef(c.flags, c.words).release()), S_OK);
    ASSERT_EQ(ShiftReferences(vector.get(), c.rows, c.columns), S_OK);
    ExecToken* token = nullptr;
    ASSERT_EQ(vector->GetToken(0, &token), S_OK);
    Words got = areaWords(token);
    EXPECT_EQ(got.firstRow, c.want.firstRow);
    EXPECT_EQ(got.lastRow, c.want.lastRow);
    EXPECT_EQ(got.firstColumn, c.want.firstColumn);
    EXPECT_EQ(got.lastColumn, c.want.lastColumn);
  }
  EXPECT_EQ(ShiftReferences(nullptr, 1, 1), E_INVALIDARG);
}

}  // namespace
}  // namespace nyxcore
