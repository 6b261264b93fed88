// The table of the worksheet functions and operators: one static record per
// id, in id order.
#include "sheet/functions/function_table.h"

#include "sheet/functions/function_entries.h"

namespace nyxfuncs {
namespace {
constexpr DWORD kMasks0[] = {0x1833F};
constexpr DWORD kMasks1[] = {0x1833F};
constexpr DWORD kMasks2[] = {0x1833F};
constexpr DWORD kMasks3[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks4[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks5[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks6[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks7[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks8[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks9[] = {0x1833F};
constexpr DWORD kMasks10[] = {0x1833F};
constexpr DWORD kMasks11[] = {0x1833F};
constexpr DWORD kMasks12[] = {0x1833F};
constexpr DWORD kMasks13[] = {0x1833F};
constexpr DWORD kMasks14[] = {0x1833F};
constexpr DWORD kMasks15[] = {0x30330, 0x30330};
constexpr DWORD kMasks16[] = {0x30330, 0x30330};
constexpr DWORD kMasks17[] = {0x30330, 0x30330};
constexpr DWORD kMasks18[] = {0x1833F};
constexpr DWORD kMasks19[] = {0x1833F};
constexpr DWORD kMasks20[] = {0x1833F, 0x1833F, 0x5833F, 0x5833F, 0x5833F};
constexpr DWORD kMasks21[] = {0x3833F};
constexpr DWORD kMasks22[] = {0x20330};
constexpr DWORD kMasks23[] = {0x1833F};
constexpr DWORD kMasks24[] = {0x1833F};
constexpr DWORD kMasks25[] = {0x1833F};
constexpr DWORD kMasks26[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks27[] = {0x3833F};
constexpr DWORD kMasks28[] = {0x3833F};
constexpr DWORD kMasks29[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks30[] = {0x1833F};
constexpr DWORD kMasks31[] = {0x1833F, 0x3833F};
constexpr DWORD kMasks32[] = {0x1833F};
constexpr DWORD kMasks33[] = {0x60330};
constexpr DWORD kMasks34[] = {0x2833F};
constexpr DWORD kMasks35[] = {0x1833F};
constexpr DWORD kMasks36[] = {0x1833F};
constexpr DWORD kMasks37[] = {0x1833F};
constexpr DWORD kMasks38[] = {0x3833F};
constexpr DWORD kMasks39[] = {0x3833F};
constexpr DWORD kMasks40[] = {0x20330};
constexpr DWORD kMasks41[] = {0x20330, 0x1833F};
constexpr DWORD kMasks42[] = {0x1833F, 0x1833F, 0x1833F};
constexpr DWORD kMasks43[] = {0x1833F};
constexpr DWORD kMasks44[] = {0x1833F};
constexpr DWORD kMasks45[] = {0x1833F};
constexpr DWORD kMasks46[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks47[] = {0x1833F};
constexpr DWORD kMasks48[] = {0x1833F};
constexpr DWORD kMasks49[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks50[] = {0x1833F};
constexpr DWORD kMasks51[] = {0x1833F};
constexpr DWORD kMasks53[] = {0x1833F, 0x1833F, 0x5833F};
constexpr DWORD kMasks54[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks55[] = {0x833F};
constexpr DWORD kMasks56[] = {0x1833F, 0x3833F, 0x1833F, 0x5833F};
constexpr DWORD kMasks57[] = {0x1833F};
constexpr DWORD kMasks58[] = {0x1833F, 0x3833F, 0x7833F};
constexpr DWORD kMasks59[] = {0x3833F, 0x1833F, 0x5833F, 0x5833F};
constexpr DWORD kMasks60[] = {0x1833F, 0x5833F};
constexpr DWORD kMasks61[] = {0x1833F};
constexpr DWORD kMasks62[] = {0x1833F};
constexpr DWORD kMasks63[] = {0x1833F};
constexpr DWORD kMasks64[] = {0x1833F};
constexpr DWORD kMasks65[] = {0x1833F};
constexpr DWORD kMasks66[] = {0x1833F};
constexpr DWORD kMasks67[] = {0x1833F};
constexpr DWORD kMasks68[] = {0x1833F};
constexpr DWORD kMasks69[] = {0x1833F};
constexpr DWORD kMasks70[] = {0x1833F};
constexpr DWORD kMasks71[] = {0x1833F};
constexpr DWORD kMasks72[] = {0x1833F};
constexpr DWORD kMasks73[] = {0x3833F, 0x1833F};
constexpr DWORD kMasks74[] = {0x1833F, 0x5833F};
constexpr DWORD kMasks75[] = {0x1833F};
constexpr DWORD kMasks76[] = {0x3833F, 0x7833F, 0x5833F, 0x5833F};
constexpr DWORD kMasks77[] = {0x1833F};
constexpr DWORD kMasks78[] = {0x1833F};
constexpr DWORD kMasks79[] = {0x1833F, 0x5833F};
constexpr DWORD kMasks80[] = {0x1833F};
constexpr DWORD kMasks81[] = {0x1833F, 0x3833F, 0x7833F};
constexpr DWORD kMasks82[] = {0x1833F};
constexpr DWORD kMasks83[] = {0x1833F, 0x3833F, 0x5833F};
constexpr DWORD kMasks84[] = {0x3833F};
constexpr DWORD kMasks85[] = {0x3833F};
constexpr DWORD kMasks86[] = {0x1833F, 0x1833F, 0x1833F};
constexpr DWORD kMasks87[] = {0x3833F};
constexpr DWORD kMasks88[] = {0x3833F};
constexpr DWORD kMasks89[] = {0x1833F};
constexpr DWORD kMasks90[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks91[] = {0x3833F};
constexpr DWORD kMasks92[] = {0x1833F};
constexpr DWORD kMasks93[] = {0x1833F};
constexpr DWORD kMasks95[] = {0x5833F, 0x5833F, 0x7833F};
constexpr DWORD kMasks96[] = {0x1833F};
constexpr DWORD kMasks98[] = {0x1833F};
constexpr DWORD kMasks99[] = {0x30330, 0x1833F, 0x1833F, 0x5833F, 0x5833F};
constexpr DWORD kMasks100[] = {0x3833F};
constexpr DWORD kMasks102[] = {0x3833F};
constexpr DWORD kMasks104[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks105[] = {0x1833F, 0x20230, 0x5833F};
constexpr DWORD kMasks106[] = {0x1833F};
constexpr DWORD kMasks107[] = {0x1833F, 0x1833F, 0x1833F, 0x1833F};
constexpr DWORD kMasks108[] = {0x1833F, 0x5833F};
constexpr DWORD kMasks109[] = {0x1833F, 0x5833F};
constexpr DWORD kMasks110[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks111[] = {0x60330};
constexpr DWORD kMasks112[] = {0x2833F};
constexpr DWORD kMasks113[] = {0x1833F};
constexpr DWORD kMasks114[] = {0x1833F, 0x1833F, 0x5833F};
constexpr DWORD kMasks115[] = {0x1833F};
constexpr DWORD kMasks116[] = {0x1833F};
constexpr DWORD kMasks117[] = {0x1833F};
constexpr DWORD kMasks118[] = {0x1833F};
constexpr DWORD kMasks119[] = {0x3833F, 0x1833F};
constexpr DWORD kMasks120[] = {0x1833F};
constexpr DWORD kMasks121[] = {0x1833F};
constexpr DWORD kMasks122[] = {0x3833F};
constexpr DWORD kMasks123[] = {0x3833F};
constexpr DWORD kMasks124[] = {0x1833F, 0x20330};
constexpr DWORD kMasks125[] = {0x1833F, 0x1833F, 0x1833F, 0x5833F};
constexpr DWORD kMasks126[] = {0x3833F};
constexpr DWORD kMasks127[] = {0x30330, 0x1833F, 0x70330};
constexpr DWORD kMasks128[] = {0x3833F};
constexpr DWORD kMasks129[] = {0x1833F};
constexpr DWORD kMasks130[] = {0x1833F};
constexpr DWORD kMasks131[] = {0x1833F, 0x1833F};
constexpr DWORD kMasks132[] = {0x1833F, 0x1833F, 0x1833F};
constexpr DWORD kMasks133[] = {0x1833F};
constexpr DWORD kMasks135[] = {0x1833F};
constexpr DWORD kMasks137[] = {0x1833F, 0x5833F};
constexpr DWORD kMasks138[] = {0x3833F};
constexpr DWORD kMasks139[] = {0x1833F};
constexpr DWORD kMasks140[] = {0x1833F};
constexpr DWORD kMasks141[] = {0x3833F};
constexpr DWORD kMasks142[] = {0x3833F};
constexpr DWORD kMasks143[] = {0x1833F, 0x3833F, 0x1833F, 0x5833F};
constexpr DWORD kMasks144[] = {0x1833F, 0x5833F};
constexpr DWORD kMasks145[] = {0x1833F, 0x5833F};
constexpr DWORD kMasks146[] = {0x1833F};
constexpr DWORD kMasks148[] = {0x823F, 0x823F, 0x823F};
constexpr DWORD kMasks149[] = {0x823F, 0x823F, 0x823F};

// Functions of later work answer E_NOTIMPL until they are built.
HRESULT NotBuilt(IExecTokenVector*, ExecToken**, INYX_BookCalcContext*, const NYXHostPosition*) { return E_NOTIMPL; }

constexpr NYXFunctionDescriptor kRecords[] = {
    {0, u"UO_Plus", 1, kMasks0, 2, 0, 0, u"SUM", u"SUM", OperatorPlus},
    {1, u"UO_Minus", 1, kMasks1, 2, 0, 0, u"", u"", OperatorMinus},
    {2, u"UO_Percent", 1, kMasks2, 2, 0, 0, u"SUM", u"SUM", OperatorPercent},
    {3, u"BO_Add", 2, kMasks3, 2, 0, 0, u"", u"", OperatorAdd},
    {4, u"BO_Sub", 2, kMasks4, 2, 0, 0, u"", u"", OperatorSub},
    {5, u"BO_Mul", 2, kMasks5, 2, 0, 0, u"", u"", OperatorMul},
    {6, u"BO_Div", 2, kMasks6, 2, 0, 0, u"", u"", OperatorDiv},
    {7, u"POWER", 2, kMasks7, 2, 0, 0, u"POWER(number,power)", u"返回给定数字的乘幂。", FunctionPower},
    {8, u"Cat", 2, kMasks8, 2, 0, 0, u"", u"", OperatorCat},
    {9, u"OP_Eql", 1, kMasks9, 2, 0, 0, u"", u"", OperatorEqual},
    {10, u"OP_LT", 1, kMasks10, 2, 0, 0, u"", u"", OperatorLess},
    {11, u"OP_GT", 1, kMasks11, 2, 0, 0, u"", u"", OperatorGreater},
    {12, u"OP_NE", 1, kMasks12, 2, 0, 0, u"", u"", OperatorNotEqual},
    {13, u"OP_LE", 1, kMasks13, 2, 0, 0, u"", u"", OperatorLessEqual},
    {14, u"OP_GE", 1, kMasks14, 2, 0, 0, u"", u"", OperatorGreaterEqual},
    {15, u"Range", 2, kMasks15, 4, 0, 0, u"", u"", OperatorRange},
    {16, u"Intersect", 2, kMasks16, 0, 0, 0, u"", u"", OperatorIntersect},
    {17, u"Union", 2, kMasks17, 0, 0, 0, u"", u"", OperatorUnion},
    {18, u"ABS", 1, kMasks18, 2, 0, 0, u"ABS(number)", u"返回给定数字的绝对值（即不带符号的数值）。", FunctionAbs},
    {19, u"ACOS", 1, kMasks19, 2, 0, 0, u"ACOS(number)", u"返回给定弧度的反余弦。弧度值的范围是 0 到 pi。", FunctionAcos},
    {20, u"ADDRESS", 5, kMasks20, 2, 0, 0, u"ADDRESS(row_num,column_num,abs_num,a1,sheet_text)", u"按照给定的行号和列标，返回一个文本类型的单元格地址。", NotBuilt},
    {21, u"AND", 1, kMasks21, 1, 1, 30, u"AND(logical1,logical2, ...)", u"在参数组中，任何一个参数逻辑值为 FALSE，即返回 FALSE；只有当所有参数逻辑值为 TRUE，才返回 TRUE。", FunctionAnd},
    {22, u"AREAS", 1, kMasks22, 0, 1, 1, u"AREAS(reference)", u"返回引用中包含的区域个数。（区域表示连续的单元格区域或某个单元格）", FunctionAreas},
    {23, u"ASC", 1, kMasks23, 2, 0, 0, u"ASC(text)", u"对于双字节字符集 (DBCS) 语言，将全角（双字节）英文字符更改为半角（单字节）字符。", FunctionAsc},
    {24, u"ASIN", 1, kMasks24, 2, 0, 0, u"ASIN(number)", u"返回给定参数的反正弦。弧度值的范围为 -pi/2 到 pi/2。", FunctionAsin},
    {25, u"ATAN", 1, kMasks25, 2, 0, 0, u"ATAN (number)", u"返回反正切值。弧度值的范围为 -pi/2 到 pi/2。", FunctionAtan},
    {26, u"ATAN2", 2, kMasks26, 2, 0, 0, u"ATAN2(x_num,y_num)", u"返回给定的 X 及 Y 坐标值的反正切值。弧度值的范围为 -pi 到 pi 之间（不包括 -pi）。", FunctionAtan2},
    {27, u"AVERAGE", 1, kMasks27, 1, 1, 30, u"AVERAGE(number1,number2,...)", u"返回所有参数的平均值（算术平均值）。参数可以是数值、名称、数组、引用。", FunctionAverage},
    {28, u"AVERAGEA", 1, kMasks28, 1, 1, 30, u"AVERAGEA(number1,number2,...)", u"返回所有参数的平均值（算术平均值）。字符串和 FALSE 相当于 0；TRUE 相当于 1；参数可以是数值、名称、数组、引用。", FunctionAverageA},
    {29, u"CEILING", 2, kMasks29, 2, 0, 0, u"CEILING(number,significance)", u"将参数向上舍入（沿绝对值增大的方向）为最接近的整数，或最接近的指定基数的倍数。", FunctionCeiling},
    {30, u"CHAR", 1, kMasks30, 2, 0, 0, u"CHAR(number)", u"返回数字代码所对应的字符。（指定的代码对应于计算机当前使用的字符集）", FunctionChar},
    {31, u"CHOOSE", 2, kMasks31, 3, 1, 29, u"CHOOSE(index_num,value1,value2,...)", u"根据给定的索引值，返回数值参数列表中对应的数值。", NotBuilt},
    {32, u"CODE", 1, kMasks32, 2, 0, 0, u"CODE(text)", u"返回文本字符串中第一个字符的数字代码。（返回的代码对应于计算机当前使用的字符集）", FunctionCode},
    {33, u"COLUMN", 1, kMasks33, 4, 0, 0, u"COLUMN(reference)", u"返回指定引用的列号。", NotBuilt},
    {34, u"COLUMNS", 1, kMasks34, 0, 0, 0, u"COLUMNS(array)", u"返回引用或数组的列数。", NotBuilt},
    {35, u"CONCATENATE", 1, kMasks35, 3, 1, 30, u"CONCATENATE (text1,text2,...)", u"将多个文本字符串合并成一个文本字符串。", FunctionConcatenate},
    {36, u"COS", 1, kMasks36, 2, 0, 0, u"COS(number)", u"返回给定角度的余弦值。", FunctionCos},
    {37, u"COSH", 1, kMasks37, 2, 0, 0, u"COSH(number)", u"返回数字的双曲余弦值。", FunctionCosh},
    {38, u"COUNT", 1, kMasks38, 1, 1, 30, u"COUNT(value1,value2,...)", u"返回包含数字的单元格以及参数列表中的数字的个数。", FunctionCount},
    {39, u"COUNTA", 1, kMasks39, 1, 1, 30, u"COUNTA(value1,value2,...)", u"返回参数列表中非空单元格的个数。", FunctionCountA},
    {40, u"COUNTBLANK", 1, kMasks40, 0, 0, 0, u"COUNTBLANK(range)", u"计算区域中空白单元格的个数。", FunctionCountBlank},
    {41, u"COUNTIF", 2, kMasks41, 2, 0, 0, u"COUNTIF(range,criteria)", u"计算区域中满足给定条件的单元格的个数。", FunctionCountIf},
    {42, u"DATE", 3, kMasks42, 2, 0, 0, u"DATE(year,month,day)", u"返回代表特定日期的序列号。", FunctionDate},
    {43, u"DATEVALUE", 1, kMasks43, 2, 0, 0, u"DATEVALUE(date_text)", u"返回以字符串所表示的日期值所对应的序列号。", FunctionDateValue},
    {44, u"DAY", 1, kMasks44, 2, 0, 0, u"DAY(serial_number)", u"返回以序列号表示的某日期的天数，介于 1 到 31 之间的整数。", FunctionDay},
    {45, u"DEGREES", 1, kMasks45, 2, 0, 0, u"DEGREES(angle)", u"将弧度转换为度。", FunctionDegrees},
    {46, u"DIV", 2, kMasks46, 2, 0, 0, u"DIV(dividend,divisor)", u"除运算。", FunctionDiv},
    {47, u"ERROR.TYPE", 1, kMasks47, 2, 0, 0, u"ERROR.TYPE(error_val)", u"返回与错误值对应的数字；如果没有错误，则返回 #N/A。", FunctionErrorType},
    {48, u"EVEN", 1, kMasks48, 2, 0, 0, u"EVEN(number)", u"返回沿绝对值增大方向取整后最接近的偶数。", FunctionEven},
    {49, u"EXACT", 2, kMasks49, 2, 0, 0, u"EXACT(text1,text2)", u"比较两个字符串是否完全相同（区分大小写），返回 TRUE 或 FALSE。", FunctionExact},
    {50, u"EXP", 1, kMasks50, 2, 0, 0, u"EXP(number)", u"返回 e 的 n 次幂。（常数 e = 2.71828182845904）", FunctionExp},
    {51, u"FACT", 1, kMasks51, 2, 0, 0, u"FACT(number)", u"返回数的阶乘，一个数的阶乘等于 1*2*3*...* 该数。", FunctionFact},
    {52, u"FALSE", 0, nullptr, 0, 0, 0, u"FALSE()", u"返回逻辑值 FALSE。", FunctionFalse},
    {53, u"FIND", 3, kMasks53, 2, 0, 0, u"FIND(find_text,within_text,start_num)", u"返回一个字符串在另一个字符串中出现的起始位置（区分大小写，且不允许使用通配符）。", FunctionFind},
    {54, u"FLOOR", 2, kMasks54, 2, 0, 0, u"FLOOR(number,significance)", u"按给定基数进行向下舍入计算（沿绝对值减小的方向向下舍入）。", FunctionFloor},
    {55, u"FORMULA", 1, kMasks55, 2, 0, 0, u"FORMULA(Ref)", u"返回单元格内的公式。", FunctionFormula},
    {56, u"HLOOKUP", 4, kMasks56, 2, 0, 0, u"HLOOKUP(lookup_value,table_array,row_index_num,range_lookup)", u"在表格或数值数组的首行查找指定的数值，并由此返回表格或数组当前列中指定行处的数值。（默认情况下，表是升序的）", NotBuilt},
    {57, u"HOUR", 1, kMasks57, 2, 0, 0, u"HOUR(serial_number)", u"返回以序列号表示的某时间的小时数值，介于 0 到 23 之间的整数。", FunctionHour},
    {58, u"IF", 3, kMasks58, 2, 0, 0, u"IF(logical_test,value_if_true,value_if_false)", u"判断一个条件是否满足：如果满足返回一个值，如果不满足则返回另外一个值。", FunctionIf},
    {59, u"INDEX", 4, kMasks59, 2, 0, 0, u"INDEX(array,row_num,column_num)", u"返回数据清单或数组中的元素值，此元素由行序号和列序号的索引值给定。", NotBuilt},
    {60, u"INDIRECT", 2, kMasks60, 6, 0, 0, u"INDIRECT(ref_text,a1)", u"返回由文本字符串所指定的引用。", NotBuilt},
    {61, u"INT", 1, kMasks61, 2, 0, 0, u"INT(number)", u"将数字向下舍入到最接近的整数。", FunctionInt},
    {62, u"ISBLANK", 1, kMasks62, 2, 0, 0, u"ISBLANK(value)", u"检查引用是否为空单元格，返回 TRUE 或 FALSE。", FunctionIsBlank},
    {63, u"ISERR", 1, kMasks63, 2, 0, 0, u"ISERR(value)", u"检测一个值是否为 #N/A 以外的错误值，返回 TRUE 或 FALSE。", FunctionIsErr},
    {64, u"ISERROR", 1, kMasks64, 2, 0, 0, u"ISERROR(value)", u"检测一个值是否为错误值，返回 TRUE 或 FALSE。", FunctionIsError},
    {65, u"ISEVEN", 1, kMasks65, 2, 0, 0, u"ISEVEN(value)", u"检测一个值是否为偶数，返回 TRUE 或 FALSE。", FunctionIsEven},
    {66, u"ISLOGICAL", 1, kMasks66, 2, 0, 0, u"ISLOGICAL(value)", u"检测一个值是否为逻辑值，返回 TRUE 或 FALSE。", FunctionIsLogical},
    {67, u"ISNA", 1, kMasks67, 2, 0, 0, u"ISNA(value)", u"检测一个值是否为 #N/A，返回 TRUE 或 FALSE。", FunctionIsNA},
    {68, u"ISNONTEXT", 1, kMasks68, 2, 0, 0, u"ISNONTEXT(value)", u"检测一个值是否为不是文本，返回 TRUE 或 FALSE；值为空白单元格时，返回 TRUE。", FunctionIsNonText},
    {69, u"ISNUMBER", 1, kMasks69, 2, 0, 0, u"ISNUMBER(value)", u"检测一个值是否为数值，返回 TRUE 或 FALSE。。", FunctionIsNumber},
    {70, u"ISREF", 1, kMasks70, 0, 0, 0, u"ISREF(value)", u"检测一个值是否为引用，返回 TRUE 或 FALSE。", FunctionIsRef},
    {71, u"ISTEXT", 1, kMasks71, 2, 0, 0, u"ISTEXT(value)", u"检测一个值是否为文本，返回 TRUE 或 FALSE。", FunctionIsText},
    {72, u"ISODD", 1, kMasks72, 2, 0, 0, u"ISODD(value)", u"检测一个值是否为奇数，返回 TRUE 或 FALSE。", FunctionIsOdd},
    {73, u"LARGE", 2, kMasks73, 2, 0, 0, u"LARGE(array,k)", u"返回数据集中第 k 个最大值。", FunctionLarge},
    {74, u"LEFT", 2, kMasks74, 2, 0, 0, u"LEFT(text,num_chars)", u"从一个文本字符串的第一个字符开始返回指定个数的字符。", FunctionLeft},
    {75, u"LEN", 1, kMasks75, 2, 0, 0, u"LEN(text)", u"返回文本字符串中的字符个数。", FunctionLen},
    {76, u"LINEST", 4, kMasks76, 2, 0, 0, u"LINEST(known_y's,known_x's,const,stats)", u"使用最小二乘法对已知数据进行最佳直线拟合，并返回描述此直线的数组。（此函数返回数值数组，须以数组公式的形式输入。）", FunctionLinEst},
    {77, u"LN", 1, kMasks77, 2, 0, 0, u"LN(number)", u"返回一个数的自然对数。自然对数以常数项 e (2.71828182845904) 为底。", FunctionLn},
    {78, u"LOWER", 1, kMasks78, 2, 0, 0, u"LOWER(text)", u"将文本字符串转换成字母全部小写形式。", FunctionLower},
    {79, u"LOG", 2, kMasks79, 2, 0, 0, u"LOG(number,base)", u"按所指定的底数，返回一个数的对数。", FunctionLog},
    {80, u"LOG10", 1, kMasks80, 2, 0, 0, u"LOG10(number)", u"返回以 10 为底的对数。", FunctionLog10},
    {81, u"LOOKUP", 3, kMasks81, 2, 0, 0, u"LOOKUP(lookup_value,lookup_vector,result_vector)；LOOKUP(lookup_value,array)", u"从单行或单列或从数组中查找一个值。", NotBuilt},
    {82, u"LTRIM", 1, kMasks82, 2, 0, 0, u"LTRIM(text)", u"清除文本中左边的空格。", FunctionLTrim},
    {83, u"MATCH", 3, kMasks83, 2, 0, 0, u"MATCH(lookup_value,lookup_array,match_type)", u"返回在指定方式下与指定项匹配的数组中元素的相应位置。", NotBuilt},
    {84, u"MAX", 1, kMasks84, 1, 1, 30, u"MAX(number1,number2,...)", u"返回参数列表中的最大值，忽略文本值和逻辑值。", FunctionMax},
    {85, u"MAXA", 1, kMasks85, 1, 1, 30, u"MAXA(number1,number2,...)", u"返回参数列表中的最大值。（不忽略文本值和逻辑值）", FunctionMaxA},
    {86, u"MID", 3, kMasks86, 2, 0, 0, u"MID(text,start_num,num_chars)", u"从文本字符串中指定的位置开始，返回指定长度的字符串。", FunctionMid},
    {87, u"MIN", 1, kMasks87, 1, 1, 30, u"MIN(number1,number2,...)", u"返回参数列表中的最小值，忽略文本值和逻辑值。", FunctionMin},
    {88, u"MINA", 1, kMasks88, 1, 1, 30, u"MINA(number1,number2,...)", u"返回参数列表中的最小值。（不忽略文本值和逻辑值）", FunctionMinA},
    {89, u"MINUTE", 1, kMasks89, 2, 0, 0, u"MINUTE(serial_number)", u"返回以序列号表示的某时间的分钟数值，介于 0 到 59 之间的整数。", FunctionMinute},
    {90, u"MOD", 2, kMasks90, 2, 0, 0, u"MOD(number,divisor)", u"返回两数相除的余数。结果的正负号与除数相同。", FunctionMod},
    {91, u"MODE", 1, kMasks91, 1, 1, 30, u"MODE(number1,number2,...)", u"返回在某一数组或数据区域中在众数（出现频率最多的数）。", FunctionMode},
    {92, u"MONTH", 1, kMasks92, 2, 0, 0, u"MONTH(serial_number)", u"返回以序列号表示的某日期的月份，介于 1 到 12 之间的整数。", FunctionMonth},
    {93, u"N", 1, kMasks93, 0, 0, 0, u"N(value)", u"返回转化为数值后的值。", FunctionN},
    {94, u"NA", 0, nullptr, 0, 0, 0, u"NA()", u"返回错误值 #N/A。错误值 #N/A 表示“无法得到有效值”。", FunctionNA},
    {95, u"NETWORKDAYS", 3, kMasks95, 2, 0, 0, u"NETWORKDAYS(start_date,end_date,holidays)", u"返回两个日期之间的工作日天数。（工作日不包括周末和专门指定的假期）", FunctionNetworkDays},
    {96, u"NOT", 1, kMasks96, 2, 0, 0, u"NOT(logical)", u"对参数逻辑值求反。（当要确保一个值不等于某一特定值时，可以使用 NOT 函数。）", FunctionNot},
    {97, u"NOW", 0, nullptr, 4, 0, 0, u"NOW()", u"返回日期时间格式的当前日期和时间。", FunctionNow},
    {98, u"ODD", 1, kMasks98, 2, 0, 0, u"ODD(number)", u"返回对指定数值沿绝对值增大方向取整后最接近的奇数。", FunctionOdd},
    {99, u"OFFSET", 5, kMasks99, 6, 0, 0, u"OFFSET(reference,rows,cols,height,width)", u"以指定的引用为参照系，通过给定的偏移量、行数及列数返回一个新的引用。", NotBuilt},
    {100, u"OR", 1, kMasks100, 1, 1, 30, u"OR(logical1,logical2,...)", u"在参数组中，任何一个参数逻辑值为 TRUE，即返回 TRUE；只有当所有参数逻辑值为 FALSE，才返回 FALSE。", FunctionOr},
    {101, u"PI", 0, nullptr, 0, 0, 0, u"PI()", u"返回数字 3.14159265358979，即数学常量 pi，精确到小数点后 14 位。", FunctionPi},
    {102, u"PRODUCT", 1, kMasks102, 1, 1, 30, u"PRODUCT(number1,number2,...)", u"将所有以参数形式给出的数字相乘，并返回乘积值。", FunctionProduct},
    {103, u"RAND", 0, nullptr, 4, 0, 0, u"RAND()", u"返回大于等于 0 及小于 1 的均匀分布随机数，每次计算工作表时都将返回一个新的数值。", FunctionRand},
    {104, u"RANDBETWEEN", 2, kMasks104, 6, 0, 0, u"RANDBETWEEN(bottom,top)", u"返回位于两个指定数之间的一个随机数。每次计算工作表时都将返回一个新的数值。", FunctionRandBetween},
    {105, u"RANK", 3, kMasks105, 2, 0, 0, u"RANK(number,ref,order)", u"返回一个数字在数字列表中相对于其他数值的大小排位。", FunctionRank},
    {106, u"RADIANS", 1, kMasks106, 2, 0, 0, u"RADIANS(angle)", u"将角度转换为弧度。", FunctionRadians},
    {107, u"REPLACE", 4, kMasks107, 2, 0, 0, u"REPLACE(old_text,start_num,num_chars,new_text)", u"将一个字符串中的部分字符用另一字符串替换。", FunctionReplace},
    {108, u"REPT", 2, kMasks108, 2, 0, 0, u"REPT(text,number_times)", u"根据指定的次数重复显示文本。可以通过函数 REPT 来不断地重复显示某一文本字符串，对单元格进行填充。", FunctionRept},
    {109, u"RIGHT", 2, kMasks109, 2, 0, 0, u"RIGHT(text,num_chars)", u"从一个文本字符串的最后一个字符开始返回指定个数的字符。", FunctionRight},
    {110, u"ROUND", 2, kMasks110, 2, 0, 0, u"ROUND(number,num_digits)", u"返回某个数字按指定位数取整后的数字。", FunctionRound},
    {111, u"ROW", 1, kMasks111, 4, 0, 0, u"ROW(reference)", u"返回指定引用的行号。", NotBuilt},
    {112, u"ROWS", 1, kMasks112, 0, 0, 0, u"ROWS(array)", u"返回引用或数组的行数。", NotBuilt},
    {113, u"RTRIM", 1, kMasks113, 2, 0, 0, u"RTRIM(text)", u"清除文本中右边的空格。", FunctionRTrim},
    {114, u"SEARCH", 3, kMasks114, 2, 0, 0, u"SEARCH(find_text,within_text,start_num)", u"返回一个指定字符或文本字符串在字符串中第一次出现的位置，从左到右查找（忽略大小写）。", FunctionSearch},
    {115, u"SECOND", 1, kMasks115, 2, 0, 0, u"SECOND(serial_number)", u"返回以序列号表示的某时间的秒数值，介于 0 到 59 之间的整数。", FunctionSecond},
    {116, u"SIGN", 1, kMasks116, 2, 0, 0, u"SIGN(number)", u"返回数字的符号。当数字为正数时返回 1，为零时返回 0，为负数时返回 -1。", FunctionSign},
    {117, u"SIN", 1, kMasks117, 2, 0, 0, u"SIN(number)", u"返回给定角度的正弦值。", FunctionSin},
    {118, u"SINH", 1, kMasks118, 2, 0, 0, u"SINH(number)", u"返回某一数字的双曲正弦值。", FunctionSinh},
    {119, u"SMALL", 2, kMasks119, 2, 0, 0, u"SMALL(array,k)", u"返回数据集中第 k 个最小值。", FunctionSmall},
    {120, u"SQRT", 1, kMasks120, 2, 0, 0, u"SQRT(number)", u"返回正平方根。", FunctionSqrt},
    {121, u"SQRTPI", 1, kMasks121, 2, 0, 0, u"SQRTPI(number)", u"返回某数与 pi 的乘积的平方根。", FunctionSqrtPi},
    {122, u"STDEV", 1, kMasks122, 1, 1, 30, u"STDEV(number1,number2,...)", u"计算基于给定样本的标准偏差。（忽略样本中的逻辑值及文本）", FunctionStDev},
    {123, u"STDEVP", 1, kMasks123, 1, 1, 30, u"STDEVP(number1,number2,...)", u"计算基于给定的样本总体的标准偏差。（忽略样本中的逻辑值及文本）", FunctionStDevP},
    {124, u"SUBTOTAL", 2, kMasks124, 7, 1, 29, u"SUBTOTAL(function_num,ref1,ref2,...)", u"返回数据清单或数据库中的分类汇总。", FunctionSubtotal},
    {125, u"SUBSTITUTE", 4, kMasks125, 2, 0, 0, u"SUBSTITUTE(text,old_text,new_text,instance_num)", u"将字符串中的部分字符替换成新字符串。", FunctionSubstitute},
    {126, u"SUM", 1, kMasks126, 1, 1, 30, u"SUM(number1,number2, ...)", u"返回某一单元格区域中所有数字之和。", FunctionSum},
    {127, u"SUMIF", 3, kMasks127, 6, 0, 0, u"SUMIF(range,criteria,sum_range)", u"对满足条件的单元格求和。", FunctionSumIf},
    {128, u"SUMPRODUCT", 1, kMasks128, 1, 1, 30, u"SUMPRODUCT(array1,array2,array3, ...)", u"在给定的几组数组中，将数组间对应的元素相乘，并返回乘积之和。", FunctionSumProduct},
    {129, u"TAN", 1, kMasks129, 2, 0, 0, u"TAN(number)", u"返回给定角度的正切值。", FunctionTan},
    {130, u"TANH", 1, kMasks130, 2, 0, 0, u"TANH(number)", u"返回某一数字的双曲正切。", FunctionTanh},
    {131, u"TEXT", 2, kMasks131, 2, 0, 0, u"TEXT(value,format_text)", u"将数值转换为按指定数字格式表示的文本。", NotBuilt},
    {132, u"TIME", 3, kMasks132, 2, 0, 0, u"TIME(hour,minute,second)", u"返回某一特定时间的序列值。", FunctionTime},
    {133, u"TIMEVALUE", 1, kMasks133, 2, 0, 0, u"TIMEVALUE(time_text)", u"返回由文本字符串所代表的时间的序列值。", FunctionTimeValue},
    {134, u"TODAY", 0, nullptr, 4, 0, 0, u"TODAY()", u"返回日期格式的当前日期。", FunctionToday},
    {135, u"TRIM", 1, kMasks135, 2, 0, 0, u"TRIM(text)", u"除了单词之间的单个空格外，清除文本中所有的空格。", FunctionTrim},
    {136, u"TRUE", 0, nullptr, 0, 0, 0, u"TRUE()", u"返回逻辑值 TRUE。", FunctionTrue},
    {137, u"TRUNC", 2, kMasks137, 2, 0, 0, u"TRUNC(number,num_digits)", u"将数字的小数部分截去，返回整数。", FunctionTrunc},
    {138, u"TYPE", 1, kMasks138, 0, 0, 0, u"TYPE(value)", u"返回数值的类型。", FunctionType},
    {139, u"UPPER", 1, kMasks139, 2, 0, 0, u"UPPER(text)", u"将文本字符串转换成字母全部大写形式。", FunctionUpper},
    {140, u"VALUE", 1, kMasks140, 2, 0, 0, u"VALUE(text)", u"将代表数字的文本字符串转换成数字。", FunctionValue},
    {141, u"VAR", 1, kMasks141, 1, 1, 30, u"VAR(number1,number2,...)", u"计算基于给定样本的方差。（忽略样本中的逻辑值及文本）", FunctionVar},
    {142, u"VARP", 1, kMasks142, 1, 1, 30, u"VARP(number1,number2,...)", u"计算基于给定的样本总体的方差。（忽略样本中的逻辑值及文本）", FunctionVarP},
    {143, u"VLOOKUP", 4, kMasks143, 2, 0, 0, u"VLOOKUP(lookup_value,table_array,col_index_num,range_lookup)", u"在表格或数值数组的首列查找指定的数值，并由此返回表格或数组当前行中指定列处的数值。（默认情况下，表是升序的）", NotBuilt},
    {144, u"WEEKDAY", 2, kMasks144, 2, 0, 0, u"WEEKDAY(serial_number,return_type)", u"返回某日期为星期几。默认情况下，其值为 1（星期天）到 7（星期六）之间的整数。", FunctionWeekday},
    {145, u"WEEKNUM", 2, kMasks145, 2, 0, 0, u"WEEKNUM(serial_num,return_type)", u"返回一个数字，该数字代表一年中的第几周。", FunctionWeekNum},
    {146, u"YEAR", 1, kMasks146, 2, 0, 0, u"YEAR(serial_number)", u"返回以序列号表示的某日期的年份，介于 1900 到 9999 之间的整数。", FunctionYear},
    {148, u"(BETWEEN)", 3, kMasks148, 2, 0, 0, u"", u"", FunctionBetween},
    {149, u"(OUTSIDE)", 3, kMasks149, 2, 0, 0, u"", u"", FunctionOutside},
};

}  // namespace

const NYXFunctionDescriptor* BuiltinRecords(std::size_t* count) {
  *count = sizeof(kRecords) / sizeof(kRecords[0]);
  return kRecords;
}

}  // namespace nyxfuncs
