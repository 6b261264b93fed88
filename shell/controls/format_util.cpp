#include "shell/controls/format_util.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace shell {

namespace {

constexpr std::u16string_view kSecondsUnit = u"秒";

std::u16string_view trim(std::u16string_view s) {
  while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
  return s;
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads a plain decimal number ("-1.5", "2e3") with '.' as separator; the
// whole text must be the number.
bool readFixed(std::u16string_view text, double& value) {
  text = trim(text);
  if (text.empty() || text.size() > 64) return false;
  std::string ascii;
  bool digits = false;
  for (char16_t c : text) {
    if (isDigit(c)) digits = true;
    else if (c != u'.' && c != u'-' && c != u'+' && c != u'e' && c != u'E') return false;
    ascii.push_back(static_cast<char>(c));
  }
  if (!digits) return false;
  char* end = nullptr;
  double v = std::strtod(ascii.c_str(), &end);
  if (end != ascii.c_str() + ascii.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string printf1(const char* format, int digits, double value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, digits, value);
  return buffer;
}

}  // namespace

TQMXFormatUtil& FormatUtil() {
  static TQMXFormatUtil instance;
  return instance;
}

bool TQMXFormatUtil::IsNumberKey(char16_t key) const {
  return key == 8 || key == 13 || key == u'.' || isDigit(key) || key == LocalDecimal;
}

bool TQMXFormatUtil::IsTimeKey(char16_t key) const {
  return IsNumberKey(key) || key == u':' || key == LocalTime;
}

bool TQMXFormatUtil::TryTextToFloat(std::u16string_view text, double& value) const {
  if (readFixed(text, value)) return true;
  if (LocalDecimal == u'.') return false;
  std::u16string replaced(text);
  for (char16_t& c : replaced)
    if (c == LocalDecimal) c = u'.';
  return readFixed(replaced, value);
}

bool TQMXFormatUtil::TryTextToFloat(std::u16string_view text, float& value) const {
  double v = 0;
  if (!TryTextToFloat(text, v) || std::fabs(v) > 3.4e38) return false;
  value = static_cast<float>(v);
  return true;
}

bool TQMXFormatUtil::TryTextToInt(std::u16string_view text, int& value) const {
  text = trim(text);
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == u'-' || text[0] == u'+') {
    negative = text[0] == u'-';
    i = 1;
  }
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) return false;
    v = v * 10 + (text[i] - u'0');
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  value = static_cast<int>(v);
  return true;
}

double TQMXFormatUtil::StrToFloatDef(std::u16string_view text, double def) const {
  double v;
  return TryTextToFloat(text, v) ? v : def;
}

int TQMXFormatUtil::StrToIntDef(std::u16string_view text, int def) const {
  int v;
  return TryTextToInt(text, v) ? v : def;
}

bool TQMXFormatUtil::ParseAngle(std::u16string_view text, double& value) const {
  text = trim(text);
  if (!text.empty() && text.back() == u'°') text = trim(text.substr(0, text.size() - 1));
  return TryTextToFloat(text, value);
}

bool TQMXFormatUtil::ParsePercent(std::u16string_view text, double& value) const {
  text = trim(text);
  if (!text.empty() && text.back() == u'%') text = trim(text.substr(0, text.size() - 1));
  return TryTextToFloat(text, value);
}

bool TQMXFormatUtil::ParseFixedDecimal(std::u16string_view text, double& value, int digits) const {
  double v = 0;
  size_t i = 0;
  while (i < text.size() && isDigit(text[i])) v = v * 10 + (text[i++] - u'0');
  if (i == text.size()) {
    if (text.empty()) return false;
    value = v;
    return true;
  }
  if (text[i] != u'.' && text[i] != LocalDecimal) return false;
  ++i;
  double scale = 1;
  for (int d = 0; d < digits && i < text.size(); ++d, ++i) {
    if (!isDigit(text[i])) return false;
    scale /= 10;
    v += (text[i] - u'0') * scale;
  }
  if (i < text.size()) {
    if (!isDigit(text[i])) return false;
    if (text[i] > u'4') v += std::pow(10.0, -digits);
  }
  // The digits were added as binary fractions; settle on the nearest value
  // of the asked precision.
  double factor = std::pow(10.0, digits);
  value = std::round(v * factor) / factor;
  return true;
}

std::u16string TQMXFormatUtil::toLocal(std::string ascii) const {
  std::u16string out;
  out.reserve(ascii.size());
  for (char c : ascii) out.push_back(c == '.' ? LocalDecimal : static_cast<char16_t>(static_cast<unsigned char>(c)));
  return out;
}

std::u16string TQMXFormatUtil::FloatToText(double value) const { return toLocal(printf1("%.*g", 15, value)); }

std::u16string TQMXFormatUtil::FormatAngle(double value) const { return FloatToText(value) + u"°"; }

std::u16string TQMXFormatUtil::FormatPercent(double value) const { return FloatToText(value) + u"%"; }

std::u16string TQMXFormatUtil::FormatFloatDigits(int digits, double value) const {
  if (digits < 1) digits = 1;
  std::string s = printf1("%.*f", digits, value);
  for (int dropped = 0; dropped < digits - 1 && !s.empty() && s.back() == '0'; ++dropped) s.pop_back();
  if (!s.empty() && s.back() == '0' && s.size() >= 2 && s[s.size() - 2] == '.') s.resize(s.size() - 2);
  return toLocal(s);
}

void TQMXFormatUtil::FormatDuration(int decimals, int minFields, std::u16string& text, bool appendUnit,
                                    double seconds) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 3) decimals = 3;
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  if (seconds > 1e12) seconds = 1e12;
  // Half up at the last shown decimal; the small allowance keeps values such
  // as 0.05 (stored a little below) on the side they were typed on.
  long long units = static_cast<long long>(std::floor(seconds * scale + 0.5 + 1e-9));
  long long fraction = units % scale;
  long long whole = units / scale;
  long long hours = whole / 3600, minutes = whole / 60 % 60, secs = whole % 60;

  std::string out;
  char buffer[64];
  bool written = false;
  if (minFields >= 3 || hours != 0) {
    std::snprintf(buffer, sizeof buffer, "%lld", hours);
    out += buffer;
    out += '\x01';
    written = true;
  }
  if (minFields >= 2 || minutes != 0 || written) {
    std::snprintf(buffer, sizeof buffer, "%02lld", minutes);
    out += buffer;
    out += '\x01';
    written = true;
  }
  std::snprintf(buffer, sizeof buffer, written ? "%02lld" : "%lld", secs);
  out += buffer;
  if (decimals > 0) {
    std::snprintf(buffer, sizeof buffer, "%0*lld", decimals, fraction);
    std::string digits = buffer;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    out += '.';
    out += digits;
  }
  text.clear();
  for (char c : out) text.push_back(c == '\x01' ? LocalTime : c == '.' ? LocalDecimal : static_cast<char16_t>(c));
  if (appendUnit) {
    text += u' ';
    text += kSecondsUnit;
  }
}

bool TQMXFormatUtil::readClock(std::u16string_view text, char16_t timeSep, char16_t decimalSep,
                               double& seconds) const {
  double fraction = 0;
  size_t dot = text.find(decimalSep);
  if (dot != std::u16string_view::npos) {
    double scale = 1;
    for (size_t i = dot + 1; i < text.size(); ++i) {
      if (!isDigit(text[i])) return false;
      scale /= 10;
      fraction += (text[i] - u'0') * scale;
    }
    text = text.substr(0, dot);
  }
  // Fields from the end: seconds, then minutes, each exactly two digits
  // behind a separator, the first 0 to 5.
  int fields[2] = {0, 0};
  int separators = 0;
  while (true) {
    size_t sep = text.rfind(timeSep);
    if (sep == std::u16string_view::npos) break;
    if (separators == 2) return false;
    std::u16string_view field = text.substr(sep + 1);
    if (field.size() != 2 || field[0] < u'0' || field[0] > u'5' || !isDigit(field[1])) return false;
    fields[separators++] = (field[0] - u'0') * 10 + (field[1] - u'0');
    text = text.substr(0, sep);
  }
  long long hours = 0, minutes = 0, secs = 0;
  if (separators == 2) {
    if (text.size() > 3) return false;
    for (char16_t c : text) {
      if (!isDigit(c)) return false;
      hours = hours * 10 + (c - u'0');
    }
    minutes = fields[1];
    secs = fields[0];
  } else {
    // One digit, or two digits 00 to 59.
    bool ok = (text.size() == 1 && isDigit(text[0])) ||
              (text.size() == 2 && text[0] >= u'0' && text[0] <= u'5' && isDigit(text[1]));
    if (!ok) return false;
    int head = text.size() == 1 ? text[0] - u'0' : (text[0] - u'0') * 10 + (text[1] - u'0');
    if (separators == 1) {
      minutes = head;
      secs = fields[0];
    } else {
      secs = head;
    }
  }
  seconds = static_cast<double>((hours * 60 + minutes) * 60 + secs) + fraction;
  return true;
}

bool TQMXFormatUtil::ParseDuration(std::u16string_view text, double& seconds) const {
  text = trim(text);
  if (text.size() >= kSecondsUnit.size() && text.substr(text.size() - kSecondsUnit.size()) == kSecondsUnit)
    text = trim(text.substr(0, text.size() - kSecondsUnit.size()));
  if (TryTextToFloat(text, seconds)) return true;
  if (readClock(text, u':', u'.', seconds)) return true;
  return (LocalTime != u':' || LocalDecimal != u'.') && readClock(text, LocalTime, LocalDecimal, seconds);
}

uint32_t MakeSmallPoint(int x, int y) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x);
}

void UnpackSmallPoint(uint32_t packed, int& x, int& y) {
  x = static_cast<int16_t>(packed & 0xFFFF);
  y = static_cast<int16_t>(packed >> 16);
}

std::u16string MinimizePathToWidth(std::u16string_view path, const std::function<int(std::u16string_view)>& width,
                                   int maxWidth) {
  std::u16string drive, folder, name;
  if (path.size() >= 2 && path[1] == u':') {
    drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  size_t slash = path.rfind(u'\\');
  if (slash != std::u16string_view::npos) {
    folder = path.substr(0, slash + 1);
    name = path.substr(slash + 1);
  } else {
    name = path;
  }
  const std::u16string originalDrive = drive;
  std::u16string text = drive + folder + name;
  while (width(text) > maxWidth && (!folder.empty() || !drive.empty())) {
    if (folder == u"\\...\\") {
      folder = u"...\\";
      drive.clear();
    } else if (!folder.empty()) {
      bool lead = folder[0] == u'\\';
      std::vector<std::u16string> segments;
      std::u16string_view rest(folder);
      while (!rest.empty()) {
        size_t end = rest.find(u'\\');
        if (end == std::u16string_view::npos) end = rest.size();
        if (end > 0) segments.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(rest.size(), end + 1));
      }
      if (segments.size() <= 1 && (segments.empty() || segments[0] != u"...")) {
        folder.clear();
      } else if (segments[0] == u"...") {
        segments.erase(segments.begin() + 1);
      } else {
        segments[0] = u"...";
      }
      if (!folder.empty()) {
        folder = lead ? u"\\" : u"";
        for (const auto& segment : segments) folder += segment + u"\\";
      }
    } else {
      drive.clear();
    }
    text = drive + folder + name;
  }
  if (text.rfind(u"...\\", 0) == 0) text.erase(0, 4);
  if (!originalDrive.empty() && text.find(u'\\') == std::u16string::npos) {
    text = originalDrive + u"\\..." + text;
    while (width(text) > maxWidth && text.size() > 6) text.erase(6, 1);
  }
  return text;
}

bool IsGB2312Pair(unsigned char lead, unsigned char trail) {
  return lead >= 161 && lead <= 247 && trail >= 161 && trail <= 254;
}

namespace {

struct PaletteEntry {
  const char16_t* name;
  uint32_t color;
};

constexpr PaletteEntry kPalette[5][8] = {
    {{u"Black", 0x000000}, {u"Brown", 0x003399}, {u"Olive Green", 0x003333}, {u"Dark Green", 0x003300},
     {u"Dark Teal", 0x663300}, {u"Dark blue", 0x800000}, {u"Indigo", 0x993333}, {u"Gray-80%", 0x333333}},
    {{u"Dark Red", 0x000080}, {u"Orange", 0x0066FF}, {u"Dark Yellow", 0x008080}, {u"Green", 0x008000},
     {u"Teal", 0x808000}, {u"Blue", 0xFF0000}, {u"Blue-Gray", 0x996666}, {u"Gray-50%", 0x808080}},
    {{u"Red", 0x0000FF}, {u"Light Orange", 0x0099FF}, {u"Lime", 0x00CC99}, {u"Sea Green", 0x669933},
     {u"Aqua", 0xCCCC33}, {u"Light Blue", 0xFF6633}, {u"Violet", 0x800080}, {u"Gray-40%", 0x969696}},
    {{u"Pink", 0xFF00FF}, {u"Gold", 0x00CCFF}, {u"Yellow", 0x00FFFF}, {u"Bright Green", 0x00FF00},
     {u"Turquoise", 0xFFFF00}, {u"Sky Blue", 0xFFCC00}, {u"Plum", 0x663399}, {u"Gray-25%", 0xC0C0C0}},
    {{u"Rose", 0xCC99FF}, {u"Tan", 0x99CCFF}, {u"Light Yellow", 0x99FFFF}, {u"Light Green", 0xCCFFCC},
     {u"Light Turquoise", 0xFFFFCC}, {u"Pale Blue", 0xFFCC99}, {u"Lavender", 0xFF99CC}, {u"White", 0xFFFFFF}},
};

constexpr const char16_t* kShapeHints[8] = {
    u"直线,箭头,双箭头,曲线,任意多边形,自由曲线",
    u"直接连接符,直接箭头连接符,直接双箭头连接符,肘衬连接符,肘衬箭头连接符,肘衬双箭头连接符,曲线连接符,"
    u"曲线箭头连接符,曲线双箭头连接符",
    u"矩形,平行四边形,梯形,菱形,圆角矩形,八边型,等腰三角形,直角三角形,椭圆,六边形,十字形,正五边形,圆柱形,"
    u"立方体,棱台,折角形,笑脸,同心圆,禁止形,空心弧,心形,闪电形,太阳形,新月形,弧形,双括号,双大括号,缺角矩形,"
    u"左小括号,右小括号,左大括号,右大括号",
    u"右箭头,左箭头,上箭头,下箭头,左右箭头,上下箭头,十字箭头,丁字箭头,圆角右箭头,手杖形箭头,直角双向箭头,"
    u"直角上箭头,左弧形箭头,右弧形箭头,下弧线箭头,上弧形箭头,虚尾箭头,燕尾箭头,五边形,燕尾形,右箭头标注,"
    u"左箭头标注,上箭头标注,下箭头标注,左右箭头标注,上下箭头标注,十字箭头标注,环形箭头",
    u"流程图: 过程,流程图: 可选过程,流程图: 决策,流程图: 数据,流程图: 预定义过程,流程图: 内部存储,"
    u"流程图: 文档,流程图: 多文档,流程图: 中止,流程图: 准备,流程图: 手动输入,流程图: 手动操作,流程图: 联系,"
    u"流程图: 离页连接符,流程图: 卡片,流程图: 资料带,流程图: 汇总连接,流程图: 或者,流程图: 总结,流程图: 排序,"
    u"流程图: 摘录,流程图: 合并,流程图: 库存数据,流程图: 延期,流程图: 顺序访问存储器,流程图: 磁盘,"
    u"流程图: 直接访问存储器,流程图: 显示",
    u"爆炸形 1,爆炸形 2,十字形,五角星,八角星,十六角星,二十四角星,三十二角星,上凸带行,前凸带行,上凸弯带行,"
    u"前凸弯带行,竖卷形,横卷形,波形,双波形",
    u"矩形标注,圆角矩形标注,椭圆形标注,云形标注,线形标注 1,线形标注 2,线形标注 3,线形标注 4,"
    u"线形标注 1(带强调线),线形标注 2(带强调线),线形标注 3(带强调线),线形标注 4(带强调线),"
    u"线形标注 1(无边框),线形标注 2(无边框),线形标注 3(无边框),线形标注 4(无边框),"
    u"线形标注 1(带边框和强调线),线形标注 2(带边框和强调线),线形标注 3(带边框和强调线),"
    u"线形标注 4(带边框和强调线)",
    u"动作按钮: 自定义,动作按钮: 第一张,动作按钮: 帮助,动作按钮: 信息,动作按钮: 后退或前一项,"
    u"动作按钮: 前进或下一项,动作按钮: 开始,动作按钮: 结束,动作按钮: 上一张,动作按钮: 文档,动作按钮: 声音,"
    u"动作按钮: 影片",
};

}  // namespace

void PaletteColorName(int column, int row, uint32_t& color, std::u16string& name) {
  if (column < 0 || column >= 8 || row < 0 || row >= 5) {
    color = kPaletteColorNone;
    name.clear();
    return;
  }
  color = kPalette[row][column].color;
  name = kPalette[row][column].name;
}

TAutoShapesHints::TAutoShapesHints() {
  for (int list = 0; list < 8; ++list) {
    std::u16string_view all = kShapeHints[list];
    while (true) {
      size_t comma = all.find(u',');
      m_lists[list].emplace_back(all.substr(0, comma));
      if (comma == std::u16string_view::npos) break;
      all.remove_prefix(comma + 1);
    }
  }
}

std::u16string TAutoShapesHints::Hint(TAutoShapeCategory category, int index) const {
  const auto& list = m_lists[static_cast<int>(category)];
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : std::u16string();
}

int TAutoShapesHints::Count(TAutoShapeCategory category) const {
  return static_cast<int>(m_lists[static_cast<int>(category)].size());
}

TAutoShapesHints& GetAutoShapesHints() {
  static TAutoShapesHints hints;
  return hints;
}

}  // namespace shell
