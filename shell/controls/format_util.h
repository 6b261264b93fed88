#pragma once

// TQMXFormatUtil: reads and writes numbers, percentages, angles and
// durations in the user's notation. Readers never raise: they answer false
// (or a default) for text they cannot read. The fixed notation uses '.' and
// ':'; the locale separators are tried second, so text typed in either
// notation reads.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class TQMXFormatUtil {
 public:
  // The thread locale's first decimal and time separator characters.
  char16_t LocalDecimal = u'.';
  char16_t LocalTime = u':';

  bool IsNumberKey(char16_t key) const;
  bool IsTimeKey(char16_t key) const;

  bool TryTextToFloat(std::u16string_view text, double& value) const;
  bool TryTextToFloat(std::u16string_view text, float& value) const;
  bool TryTextToInt(std::u16string_view text, int& value) const;
  double StrToFloatDef(std::u16string_view text, double def) const;
  int StrToIntDef(std::u16string_view text, int def) const;

  bool ParseAngle(std::u16string_view text, double& value) const;
  bool ParsePercent(std::u16string_view text, double& value) const;
  bool ParseDuration(std::u16string_view text, double& seconds) const;
  bool ParseFixedDecimal(std::u16string_view text, double& value, int digits) const;

  std::u16string FloatToText(double value) const;
  std::u16string FormatAngle(double value) const;
  std::u16string FormatPercent(double value) const;
  std::u16string FormatFloatDigits(int digits, double value) const;
  // Decimals 0..3, MinFields 1..3.
  void FormatDuration(int decimals, int minFields, std::u16string& text, bool appendUnit, double seconds) const;

 private:
  bool readClock(std::u16string_view text, char16_t timeSep, char16_t decimalSep, double& seconds) const;
  std::u16string toLocal(std::string ascii) const;
};

// The program-wide instance.
TQMXFormatUtil& FormatUtil();

// X in the low and Y in the high 16 bits; unpacking sign-extends them.
uint32_t MakeSmallPoint(int x, int y);
void UnpackSmallPoint(uint32_t packed, int& x, int& y);

// Shortens a path to a width: folders below the top give way to "...\",
// then the drive; a bare file name keeps its drive as "C:\...\" and loses
// characters after it. width measures a text on the canvas.
std::u16string MinimizePathToWidth(std::u16string_view path, const std::function<int(std::u16string_view)>& width,
                                   int maxWidth);

// True for the lead and trail bytes of a GB2312 character.
bool IsGB2312Pair(unsigned char lead, unsigned char trail);

// ---- The 40-colour palette (8 columns by 5 rows) ----
// Colours are 0x00BBGGRR. Outside the table: clNone and an empty name.
constexpr uint32_t kPaletteColorNone = 0x1FFFFFFF;
void PaletteColorName(int column, int row, uint32_t& color, std::u16string& name);

// ---- Shape names for the shape palettes' hints ----
enum class TAutoShapeCategory { Lines, Connectors, BasicShapes, BlockArrows, Flowchart, StarsAndBanners, Callouts, ActionButtons };
class TAutoShapesHints {
 public:
  TAutoShapesHints();
  // Empty for an index outside the category.
  std::u16string Hint(TAutoShapeCategory category, int index) const;
  int Count(TAutoShapeCategory category) const;

 private:
  std::vector<std::u16string> m_lists[8];
};
TAutoShapesHints& GetAutoShapesHints();

}  // namespace shell
