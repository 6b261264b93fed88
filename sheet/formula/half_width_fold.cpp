#include "sheet/formula/half_width_fold.h"

#include <array>

namespace nyxformula {
namespace {

// Half-width katakana for U+30A1 to U+30FC: the base form and the sound mark
// that follows it (0 for none). Katakana without a half-width form keep their
// own code (base 0).
struct KanaFold {
  char16_t base;
  char16_t mark;
};

constexpr char16_t kVoiced = 0xFF9E;
constexpr char16_t kSemiVoiced = 0xFF9F;

constexpr std::array<KanaFold, 0x30FC - 0x30A1 + 1> makeKanaTable() {
  std::array<KanaFold, 0x30FC - 0x30A1 + 1> table{};
  auto set = [&table](char16_t full, char16_t base, char16_t mark = 0) { table[full - 0x30A1] = {base, mark}; };
  // Small vowels and the plain vowels.
  set(0x30A1, 0xFF67), set(0x30A2, 0xFF71), set(0x30A3, 0xFF68), set(0x30A4, 0xFF72), set(0x30A5, 0xFF69);
  set(0x30A6, 0xFF73), set(0x30A7, 0xFF6A), set(0x30A8, 0xFF74), set(0x30A9, 0xFF6B), set(0x30AA, 0xFF75);
  // Ka to to: each plain kana is followed by its voiced form.
  const char16_t kaToTo[] = {0xFF76, 0xFF77, 0xFF78, 0xFF79, 0xFF7A, 0xFF7B, 0xFF7C, 0xFF7D,
                             0xFF7E, 0xFF7F, 0xFF80, 0xFF81};
  char16_t full = 0x30AB;
  for (char16_t base : kaToTo) {
    set(full, base);
    set(static_cast<char16_t>(full + 1), base, kVoiced);
    full = static_cast<char16_t>(full + 2);
  }
  // full is now U+30C3 (small tsu).
  set(0x30C3, 0xFF6F), set(0x30C4, 0xFF82), set(0x30C5, 0xFF82, kVoiced);
  set(0x30C6, 0xFF83), set(0x30C7, 0xFF83, kVoiced), set(0x30C8, 0xFF84), set(0x30C9, 0xFF84, kVoiced);
  set(0x30CA, 0xFF85), set(0x30CB, 0xFF86), set(0x30CC, 0xFF87), set(0x30CD, 0xFF88), set(0x30CE, 0xFF89);
  // Ha to ho: plain, voiced, semi-voiced.
  const char16_t haToHo[] = {0xFF8A, 0xFF8B, 0xFF8C, 0xFF8D, 0xFF8E};
  full = 0x30CF;
  for (char16_t base : haToHo) {
    set(full, base);
    set(static_cast<char16_t>(full + 1), base, kVoiced);
    set(static_cast<char16_t>(full + 2), base, kSemiVoiced);
    full = static_cast<char16_t>(full + 3);
  }
  set(0x30DE, 0xFF8F), set(0x30DF, 0xFF90), set(0x30E0, 0xFF91), set(0x30E1, 0xFF92), set(0x30E2, 0xFF93);
  set(0x30E3, 0xFF6C), set(0x30E4, 0xFF94), set(0x30E5, 0xFF6D), set(0x30E6, 0xFF95), set(0x30E7, 0xFF6E);
  set(0x30E8, 0xFF96), set(0x30E9, 0xFF97), set(0x30EA, 0xFF98), set(0x30EB, 0xFF99), set(0x30EC, 0xFF9A);
  set(0x30ED, 0xFF9B), set(0x30EF, 0xFF9C), set(0x30F2, 0xFF66), set(0x30F3, 0xFF9D);
  set(0x30F4, 0xFF73, kVoiced), set(0x30FB, 0xFF65), set(0x30FC, 0xFF70);
  return table;
}

constexpr auto kKana = makeKanaTable();

// The part of the fold from U+3001 to U+30FC.
KanaFold foldIdeographic(char16_t c) {
  switch (c) {
    case 0x3001: return {0xFF64, 0};
    case 0x3002: return {0xFF61, 0};
    case 0x300C: return {0xFF62, 0};
    case 0x300D: return {0xFF63, 0};
    case 0x309B: return {0xFF9E, 0};
    case 0x309C: return {0xFF9F, 0};
    default: break;
  }
  if (c >= 0x30A1 && c <= 0x30FC && kKana[c - 0x30A1].base != 0) return kKana[c - 0x30A1];
  return {c, 0};
}

char16_t foldSingle(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
  if (c == 0x3000) return u' ';
  if (c >= 0x3131 && c <= 0x314E) return static_cast<char16_t>(c + 0xCE70);
  if (c >= 0x314F && c <= 0x3154) return static_cast<char16_t>(c + 0xCE73);
  if (c >= 0x3155 && c <= 0x315A) return static_cast<char16_t>(c + 0xCE75);
  if (c >= 0x315B && c <= 0x3160) return static_cast<char16_t>(c + 0xCE77);
  if (c >= 0x3161 && c <= 0x3163) return static_cast<char16_t>(c + 0xCE79);
  if (c == 0x3164) return 0xFFA0;
  static constexpr char16_t kSigns[] = {0x00A2, 0x00A3, 0x00AC, 0x00AF, 0x00A6, 0x00A5, 0x20A9};
  if (c >= 0xFFE0 && c <= 0xFFE6) return kSigns[c - 0xFFE0];
  return c;
}

}  // namespace

std::u16string FoldToHalfWidth(std::u16string_view text) {
  std::u16string folded;
  folded.reserve(text.size());
  for (char16_t c : text) {
    if (c >= 0x3001 && c <= 0x30FC) {
      KanaFold kana = foldIdeographic(c);
      folded.push_back(kana.base);
      if (kana.mark != 0) folded.push_back(kana.mark);
    } else {
      folded.push_back(foldSingle(c));
    }
  }
  return folded;
}

}  // namespace nyxformula
