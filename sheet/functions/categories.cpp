// The categories of the insert-function dialog.

#include "sheet/functions/function_library.h"
#include "sheet/functions/function_table.h"

namespace nyxfuncs {
namespace {

constexpr LONG kPiId = 101;
constexpr LONG kPowerId = 7;

struct FixedCategory {
  const char16_t* name;
  std::initializer_list<const char16_t*> functions;
};

}  // namespace

std::vector<Category> BuildCategories() {
  const FixedCategory fixed[] = {
      {u"常用函数", {u"IF", u"MAX", u"SUM", u"AVERAGE", u"COUNT", u"SIN", u"SUMIF"}},
      {u"全部", {}},
      {u"日期与时间",
       {u"DATE", u"DATEVALUE", u"DAY", u"HOUR", u"MINUTE", u"MONTH", u"NETWORKDAYS", u"NOW", u"SECOND", u"TIME",
        u"TIMEVALUE", u"TODAY", u"WEEKDAY", u"WEEKNUM", u"YEAR"}},
      {u"数学与三角函数",
       {u"ABS",   u"ACOS",  u"ASIN",    u"ATAN",    u"ATAN2", u"CEILING", u"COS",         u"COSH",  u"DEGREES", u"DIV",
        u"EVEN",  u"EXP",   u"FACT",    u"FLOOR",   u"INT",   u"LN",      u"LOG",         u"LOG10", u"MOD",     u"ODD",
        u"PI",    u"POWER", u"PRODUCT", u"RADIANS", u"RAND",  u"RANDBETWEEN", u"ROUND",   u"SIGN",  u"SIN",     u"SINH",
        u"SQRT",  u"SQRTPI", u"SUBTOTAL", u"SUM",   u"SUMIF", u"SUMPRODUCT", u"TAN",      u"TANH",  u"TRUNC"}},
      {u"统计",
       {u"AVERAGE", u"AVERAGEA", u"COUNT", u"COUNTA", u"COUNTBLANK", u"COUNTIF", u"LARGE", u"LINEST", u"MAX", u"MAXA",
        u"MIN", u"MINA", u"MODE", u"RANK", u"SMALL", u"STDEV", u"STDEVP", u"VAR", u"VARP"}},
      {u"查找与引用",
       {u"ADDRESS", u"AREAS", u"CHOOSE", u"COLUMN", u"COLUMNS", u"HLOOKUP", u"INDEX", u"INDIRECT", u"LOOKUP", u"MATCH",
        u"OFFSET", u"ROW", u"ROWS", u"VLOOKUP"}},
      {u"文本",
       {u"ASC", u"CHAR", u"CODE", u"CONCATENATE", u"EXACT", u"FIND", u"LEFT", u"LEN", u"LOWER", u"LTRIM", u"MID",
        u"REPLACE", u"REPT", u"RIGHT", u"RTRIM", u"SEARCH", u"SUBSTITUTE", u"TEXT", u"TRIM", u"UPPER", u"VALUE"}},
      {u"逻辑", {u"AND", u"FALSE", u"IF", u"NOT", u"OR", u"TRUE"}},
      {u"信息",
       {u"ERROR.TYPE", u"FORMULA", u"ISBLANK", u"ISERR", u"ISERROR", u"ISEVEN", u"ISLOGICAL", u"ISNA", u"ISNONTEXT",
        u"ISNUMBER", u"ISODD", u"ISREF", u"ISTEXT", u"NA", u"TYPE"}},
  };
  std::vector<Category> categories;
  categories.reserve(std::size(fixed));
  for (const FixedCategory& entry : fixed) {
    Category category{entry.name, {}};
    for (const char16_t* name : entry.functions) category.functions.emplace_back(name);
    categories.push_back(std::move(category));
  }
  // "All": ids 18 to 146 in id order, POWER right after PI.
  std::vector<std::u16string>& all = categories[1].functions;
  for (LONG id = 18; id <= 146; ++id) {
    const NYXFunctionDescriptor* slot = FunctionSlot(id);
    if (slot == nullptr || slot->name == nullptr) continue;
    all.emplace_back(slot->name);
    if (id == kPiId && FunctionSlot(kPowerId) != nullptr) all.emplace_back(FunctionSlot(kPowerId)->name);
  }
  return categories;
}

}  // namespace nyxfuncs
