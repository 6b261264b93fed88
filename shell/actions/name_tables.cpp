#include "shell/actions/name_tables.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qmx {
namespace {

struct FontSizeName {
  int value;
  const char16_t* name;
};

constexpr FontSizeName kFontSizeNames[] = {
    {840, u"初号"}, {720, u"小初"}, {520, u"一号"}, {480, u"小一"}, {440, u"二号"}, {360, u"小二"},
    {320, u"三号"}, {300, u"小三"}, {280, u"四号"}, {240, u"小四"}, {210, u"五号"}, {180, u"小五"},
    {150, u"六号"}, {130, u"小六"}, {110, u"七号"}, {100, u"八号"},
};

bool g_fontSizeNames = true;

// Every value is a TColor (0x00BBGGRR); the system colours carry 0xFF in the
// top byte and their index in the low byte.
constexpr TColorName kColorNames[] = {
    {0x00C1B6FF, u"浅粉红"},
    {0x00CBC0FF, u"粉红"},
    {0x003C14DC, u"猩红 (深红)"},
    {0x00F5F0FF, u"淡紫红"},
    {0x009370DB, u"弱紫罗兰红"},
    {0x00B469FF, u"热情的粉红"},
    {0x009314FF, u"深粉红"},
    {0x008515C7, u"中紫罗兰红"},
    {0x00D670DA, u"兰花紫"},
    {0x00D8BFD8, u"蓟"},
    {0x00DDA0DD, u"李子紫"},
    {0x00EE82EE, u"紫罗兰"},
    {0x00FF00FF, u"洋红 (品红 玫瑰红)"},
    {0x008B008B, u"深洋红"},
    {0x00D355BA, u"中兰花紫"},
    {0x00D30094, u"暗紫罗兰"},
    {0x00CC3299, u"暗兰花紫"},
    {0x0082004B, u"靛青 (紫兰色)"},
    {0x00FF00FF, u"洋红 (品红 玫瑰红)"},
    {0x00E22B8A, u"蓝紫罗兰"},
    {0x00DB7093, u"中紫色"},
    {0x00EE687B, u"中板岩蓝"},
    {0x00CD5A6A, u"板岩蓝"},
    {0x008B3D48, u"暗板岩蓝"},
    {0x00FAE6E6, u"熏衣草淡紫"},
    {0x00FFF8F8, u"幽灵白"},
    {0x00CD0000, u"中蓝色"},
    {0x00701919, u"午夜蓝"},
    {0x008B0000, u"暗蓝色"},
    {0x00E16941, u"皇家蓝 (宝蓝)"},
    {0x00ED9564, u"矢车菊蓝"},
    {0x00DEC4B0, u"亮钢蓝"},
    {0x00998877, u"亮石板灰"},
    {0x00908070, u"石板灰"},
    {0x00FF901E, u"道奇蓝"},
    {0x00FFF8F0, u"爱丽丝蓝"},
    {0x00B48246, u"钢蓝 (铁青)"},
    {0x00FACE87, u"亮天蓝色"},
    {0x00EBCE87, u"天蓝色"},
    {0x00FFBF00, u"深天蓝"},
    {0x00E6D8AD, u"亮蓝"},
    {0x00E6E0B0, u"火药青"},
    {0x00A09E5F, u"军服蓝"},
    {0x00FFFFF0, u"蔚蓝色"},
    {0x00FFFFE0, u"淡青色"},
    {0x00EEEEAF, u"弱绿宝石"},
    {0x00FFFF00, u"青色"},
    {0x00FFFF00, u"水色"},
    {0x00D1CE00, u"暗绿宝石"},
    {0x004F4F2F, u"暗石板灰"},
    {0x008B8B00, u"暗青色"},
    {0x00808000, u"水鸭色"},
    {0x00CCD148, u"中绿宝石"},
    {0x00AAB220, u"浅海洋绿"},
    {0x00D0E040, u"绿宝石"},
    {0x00D4FF7F, u"宝石碧绿"},
    {0x00AACD66, u"中宝石碧绿"},
    {0x009AFA00, u"中春绿色"},
    {0x00FAFFF5, u"薄荷奶油"},
    {0x007FFF00, u"春绿色"},
    {0x0071B33C, u"中海洋绿"},
    {0x00578B2E, u"海洋绿"},
    {0x00F0FFF0, u"蜜瓜色"},
    {0x0090EE90, u"淡绿色"},
    {0x0098FB98, u"弱绿色"},
    {0x008FBC8F, u"暗海洋绿"},
    {0x0032CD32, u"闪光深绿"},
    {0x0000FF00, u"闪光绿"},
    {0x00228B22, u"森林绿"},
    {0x00008000, u"纯绿"},
    {0x00006400, u"暗绿色"},
    {0x0000FF7F, u"查特酒绿 (黄绿色)"},
    {0x0000FC7C, u"草坪绿"},
    {0x002FFFAD, u"绿黄色"},
    {0x002F6B55, u"暗橄榄绿"},
    {0x0032CD9A, u"黄绿色"},
    {0x00238E6B, u"橄榄褐色"},
    {0x00DCF5F5, u"米色(灰棕色)"},
    {0x00D2FAFA, u"亮菊黄"},
    {0x00F0FFFF, u"象牙"},
    {0x00E0FFFF, u"浅黄色"},
    {0x0000FFFF, u"纯黄"},
    {0x00008080, u"橄榄"},
    {0x006BB7BD, u"深卡叽布"},
    {0x00CDFAFF, u"柠檬绸"},
    {0x00AAE8EE, u"灰菊黄"},
    {0x008CE6F0, u"卡叽布"},
    {0x0000D7FF, u"金色"},
    {0x00DCF8FF, u"玉米丝色"},
    {0x0020A5DA, u"金菊黄"},
    {0x000B86B8, u"暗金菊黄"},
    {0x00F0FAFF, u"花的白色"},
    {0x00E6F5FD, u"旧蕾丝"},
    {0x00B3DEF5, u"小麦色"},
    {0x00B5E4FF, u"鹿皮靴"},
    {0x0000A5FF, u"橙色"},
    {0x00D5EFFF, u"番木瓜"},
    {0x00CDEBFF, u"发白的杏仁色"},
    {0x00ADDEFF, u"土著白"},
    {0x00D7EBFA, u"古董白"},
    {0x008CB4D2, u"茶色"},
    {0x0087B8DE, u"硬木色"},
    {0x00C4E4FF, u"陶坯黄"},
    {0x00008CFF, u"深橙色"},
    {0x00E6F0FA, u"亚麻布"},
    {0x003F85CD, u"秘鲁"},
    {0x00B9DAFF, u"桃肉色"},
    {0x0060A4F4, u"沙棕色"},
    {0x001E69D2, u"巧克力"},
    {0x0013458B, u"马鞍棕色"},
    {0x00EEF5FF, u"海贝壳"},
    {0x002D52A0, u"黄土赭色"},
    {0x007AA0FF, u"浅鲑鱼肉色"},
    {0x00507FFF, u"珊瑚"},
    {0x000045FF, u"橙红色"},
    {0x007A96E9, u"深鲜肉(鲑鱼)色"},
    {0x004763FF, u"番茄红"},
    {0x00E1E4FF, u"薄雾玫瑰"},
    {0x007280FA, u"鲜肉(鲑鱼)色"},
    {0x00FAFAFF, u"雪"},
    {0x008080F0, u"淡珊瑚色"},
    {0x008F8FBC, u"玫瑰棕色"},
    {0x005C5CCD, u"印度红"},
    {0x000000FF, u"纯红"},
    {0x002A2AA5, u"棕色"},
    {0x002222B2, u"耐火砖"},
    {0x0000008B, u"深红色"},
    {0x00FFFFFF, u"纯白"},
    {0x00F5F5F5, u"白烟"},
    {0x00DCDCDC, u"庚斯博罗灰色"},
    {0x00D3D3D3, u"浅灰色"},
    {0x00A9A9A9, u"深灰色"},
    {0x00696969, u"暗淡的灰色"},
    {0x00000000, u"纯黑"},
    {0x00000000, u"黑色"},
    {0x00000080, u"栗色"},
    {0x00008000, u"绿色"},
    {0x00008080, u"橄榄色"},
    {0x00800000, u"海军蓝"},
    {0x00800080, u"紫色"},
    {0x00808000, u"深青色"},
    {0x00808080, u"灰色"},
    {0x00C0C0C0, u"银灰色"},
    {0x000000FF, u"红色"},
    {0x0000FF00, u"浅绿色"},
    {0x0000FFFF, u"黄色"},
    {0x00FF0000, u"蓝色"},
    {0x00FF00FF, u"紫红色"},
    {0x00FFFF00, u"水绿色"},
    {0x00FFFFFF, u"白色"},
    {0x00404040, u"暗灰色"},
    {0x00FF8080, u"亮蓝色"},
    {0x0080FF80, u"亮绿色"},
    {0x0080FFFF, u"亮黄色"},
    {0x00FF80FF, u"亮紫色"},
    {0x00FFFF80, u"亮水蓝"},
    {0x00FF9999, u"长春花"},
    {0x00663399, u"暗紫色"},
    {0x00CCFFFF, u"乳白色"},
    {0x00FFFFCC, u"亮青色"},
    {0x00660066, u"暗紫色"},
    {0x008080FF, u"珊瑚色"},
    {0x00CC6600, u"海蓝色"},
    {0x00FFCCCC, u"冰蓝色"},
    {0x1FFFFFFF, u"(无)"},
    {0x20000000, u"(默认)"},
    {0xFF000001, u"背景"},
    {0xFF00000D, u"加亮"},
    {0xFF00000E, u"加亮文字"},
    {0xFF000000, u"滚动条"},
    {0xFF000002, u"激活标题"},
    {0xFF000003, u"非激活标题"},
    {0xFF000004, u"菜单"},
    {0xFF000005, u"窗口"},
    {0xFF000006, u"窗口外框"},
    {0xFF000007, u"菜单文字"},
    {0xFF000008, u"窗口文字"},
    {0xFF000009, u"标题文字"},
    {0xFF00000A, u"激活边界"},
    {0xFF00000B, u"非激活边界"},
    {0xFF00000C, u"工作区"},
    {0xFF00000F, u"按钮表面"},
    {0xFF000010, u"按钮阴影"},
    {0xFF000011, u"反差文字"},
    {0xFF000012, u"按钮文字"},
    {0xFF000013, u"非激活标题文字"},
    {0xFF000014, u"按钮加亮"},
    {0xFF000015, u"3D阴影"},
    {0xFF000016, u"3D明亮"},
    {0xFF000017, u"信息文字"},
    {0xFF000018, u"信息背景"},
};

constexpr CustomCursor kCustomCursors[] = {
    {1, "CURSOR_PressObject"},
    {2, "CURSOR_MoveObject"},
    {3, "CURSOR_SelectObject"},
    {4, "CURSOR_CopyObject"},
    {5, "CURSOR_EditPointMoveToNotPoint"},
    {6, "CURSOR_EditPointMoveObject"},
    {7, "CURSOR_EditPointMoveToPoint"},
    {8, "CURSOR_EditPointCtrlClick"},
    {9, "CURSOR_MoveObjectToRefuse"},
    {10, "CURSOR_MoveToControlPoint"},
    {11, "CURSOR_MoveToRotatePoint"},
    {12, "CURSOR_MoveToRotatePointandOption"},
    {13, "CURSOR_MoveHeightScale"},
    {14, "CURSOR_MoveWidthScale"},
    {15, "CURSOR_MoveRightBottomScale"},
    {16, "CURSOR_MoveLeftBottomScale"},
    {17, "CURSOR_DrawAutoShape"},
    {18, "CURSOR_CreateConnector"},
    {19, "CURSOR_DrawCurve"},
    {20, "CURSOR_PichupObjectFormat"},
    {21, "CURSOR_PichupHorizontalTextFormat"},
    {28, "CURSOR_PichupVerticalTextFormat"},
    {22, "CURSOR_PrintPreviewZoomIn"},
    {23, "CURSOR_PrintPreviewZoomOut"},
    {24, "CURSOR_EnterHorizontalText"},
    {25, "CURSOR_EnterVerticalText"},
    {26, "CURSOR_MoveTextBlock"},
    {27, "CURSOR_CopyTextBlock"},
    {29, "CURSOR_RotateShape"},
    {30, "CURSOR_TableDrawLine"},
    {31, "CURSOR_TableEraser"},
    {32, "CURSOR_TableDrawTable"},
    {51, "CURSOR_MoveRuler"},
    {52, "CURSOR_MoveHorizontalRuler"},
    {53, "CURSOR_MoveVerticalRuler"},
    {54, "CURSOR_MoveHorizontalScrollBar"},
    {55, "CURSOR_MoveTableControlPoint"},
    {56, "CURSOR_ScaleTableControlPoint"},
    {57, "CURSOR_PressMoveTableControlPoint"},
    {58, "CURSOR_PressScaleTableControlPoint"},
    {59, "CURSOR_MoveCellBorder"},
    {60, "CURSOR_MoveTableTop"},
    {61, "CURSOR_MoveTableColArea"},
    {62, "CURSOR_MoveTableRowArea"},
    {63, "CURSOR_CreateTextboxLink"},
    {64, "CURSOR_MoveLinkedTextbox"},
    {65, "CURSOR_SelectObjectAnchor"},
    {66, "CURSOR_ClickAndDrag"},
    {67, "CURSOR_MoveToAnchor"},
    {68, "CURSOR_LockedAnchor"},
    {69, "CURSOR_MoveToLinkedArea"},
    {70, "CURSOR_MoveToReferMark"},
    {71, "CURSOR_DropcapSelectCornerScaleAnchor"},
    {72, "CURSOR_PopoutDisplay"},
    {73, "CURSOR_MoveObjectToRefusePosition"},
    {74, "CURSOR_MoveDocumentLeft"},
    {101, "CURSOR_MoveSplitAcross"},
    {102, "CURSOR_SelectCell"},
    {103, "CURSOR_SelectTableCol"},
    {104, "CURSOR_SelectTableRow"},
    {105, "CURSOR_FillCell"},
    {106, "CURSOR_CopyFillCell"},
    {107, "CURSOR_DragDropHideCol"},
    {108, "CURSOR_DragDropHideRow"},
    {109, "CURSOR_MoveTableCellBorder"},
    {110, "CURSOR_MoveCtrlTableCellBorder"},
    {111, "CURSOR_MoveColSpitLine"},
    {112, "CURSOR_MoveRowSpitLine"},
    {113, "CURSOR_PickupCellFormat"},
    {151, "CURSOR_SelectOrMove"},
    {152, "CURSOR_ViewThumbnails"},
    {153, "CURSOR_CopyViewThumbnails"},
    {154, "CURSOR_RightHeaderSelectText"},
    {155, "CURSOR_LeftHeaderSelectText"},
    {163, "CURSOR_Zydcross"},
    {156, "CURSOR_MoveLinkObject"},
    {157, "CURSOR_CreateHorizontalTextbox"},
    {158, "CURSOR_CreateVerticalTextbox"},
    {159, "CURSOR_AdjustWindowWidth"},
    {160, "CURSOR_AdjustWindowHeight"},
    {161, "CURSOR_MoveHorizontalReferLine"},
    {162, "CURSOR_MoveVerticalReferLine"},
};

}  // namespace

bool FontSizeNamesEnabled() { return g_fontSizeNames; }
void SetFontSizeNamesEnabled(bool enabled) { g_fontSizeNames = enabled; }

bool FontSizeToText(int value, std::u16string& text) {
  if (g_fontSizeNames) {
    for (const FontSizeName& entry : kFontSizeNames) {
      if (entry.value == value) {
        text = entry.name;
        return true;
      }
    }
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value / 20.0);
  text.assign(buffer, buffer + std::char_traits<char>::length(buffer));
  return true;
}

bool TextToFontSize(const std::u16string& text, int& value) {
  if (text.empty()) return false;
  for (const FontSizeName& entry : kFontSizeNames) {
    if (text == entry.name) {
      value = entry.value;
      return true;
    }
  }
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7F) return false;
    ascii += static_cast<char>(c);
  }
  const size_t first = ascii.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  ascii = ascii.substr(first, ascii.find_last_not_of(' ') - first + 1);
  char* end = nullptr;
  const double number = std::strtod(ascii.c_str(), &end);
  if (end != ascii.c_str() + ascii.size() || !std::isfinite(number) || std::abs(number) > 1e8) return false;
  value = static_cast<int>(std::lround(number * 20));
  return true;
}

std::span<const TColorName> ColorNames() { return kColorNames; }

const char16_t* ColorNameOf(uint32_t color) {
  for (const TColorName& entry : kColorNames)
    if (entry.color == color) return entry.name;
  return nullptr;
}

std::span<const CustomCursor> CustomCursors() { return kCustomCursors; }

void RegisterCustomCursors(std::map<int, HCURSOR>& table, const std::function<HCURSOR(const char* name)>& load) {
  for (const CustomCursor& cursor : kCustomCursors) table[cursor.number] = load(cursor.resource);
  for (const CustomCursor& cursor : kCustomCursors)
    if (std::string_view(cursor.resource) == "CURSOR_MoveToLinkedArea") table[-21] = table[cursor.number];
}

}  // namespace qmx
