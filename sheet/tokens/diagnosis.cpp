// The self-check report: a nestable count of errors and warnings that the
// engine's checks feed, with ready-made checks for tokens and token lists.
// Only the outermost _diagnose_begin resets the counts, so a check inside a
// larger check adds to the same totals.

#include <cmath>

#include "nyxalgo.h"
#include "sheet/tokens/token_layout.h"

namespace nyxalgo {
namespace {

struct Report {
  int level = 0;
  LONG errors = 0;
  LONG warnings = 0;
};
Report g_report;

constexpr LONG kMaxRowOffset = 65535;
constexpr LONG kMaxColumnOffset = 255;

// Counts one error when the rule is broken.
void require(bool rule) {
  if (!rule) ++g_report.errors;
}

bool inRange(LONG value, LONG limit) { return value >= -limit && value <= limit; }

// (-1, -1) or 0 <= first <= last.
bool plainPair(LONG first, LONG last) { return (first == -1 && last == -1) || (first >= 0 && first <= last); }

// One axis (rows or columns) of an area reference.
void checkAreaAxis(DWORD flags, LONG first, LONG last, DWORD wholeFlag, DWORD firstAbsolute, DWORD lastAbsolute) {
  bool whole = (flags & wholeFlag) != 0;
  if ((flags & kRefRelative) == 0) {
    if (whole)
      require((first == 0 && last == -1) || (first == -1 && last == -1));
    else
      require(plainPair(first, last));
    return;
  }
  if (whole) {
    require(first == -1 && last == -1);
    require((flags & firstAbsolute) != 0 && (flags & lastAbsolute) != 0);
    return;
  }
  bool firstAbs = (flags & firstAbsolute) != 0, lastAbs = (flags & lastAbsolute) != 0;
  require(!firstAbs || first >= 0);
  require(!lastAbs || last >= 0);
  require(firstAbs != lastAbs || last >= first);
}

void checkStRef(const ExecToken* token, const NYXTokenCheckOptions& options) {
  DWORD flags = token->header & kTokenPayloadMask;
  bool relative = (flags & kRefRelative) != 0;
  LONG book = readField<LONG>(token, kStRefBook);
  LONG firstSheet = readField<LONG>(token, kStRefFirstSheet), lastSheet = readField<LONG>(token, kStRefLastSheet);
  LONG firstRow = readField<LONG>(token, kStRefFirstRow), lastRow = readField<LONG>(token, kStRefLastRow);
  LONG firstColumn = readField<LONG>(token, kStRefFirstColumn), lastColumn = readField<LONG>(token, kStRefLastColumn);

  require((token->header & kTokenSizeMask) == (kTokenHeaderStRef & kTokenSizeMask));
  if (options.stRefMustBeRelative) require(relative);
  if (options.stRefMustBeAbsolute) require(!relative);
  require(book >= 0 && ((flags & kRefOtherBook) != 0) == (book != 0));
  require((flags & kRefMustBeClear) == 0);

  switch (flags & kRefKindMask) {
    case kRefKindCell:
      require(firstSheet >= -1);
      require((flags & (kRefSingleCell | kRefWholeColumns | kRefWholeRows)) == 0);
      require(firstRow >= 0 || (relative && (flags & kRefFirstRowAbsolute) == 0));
      require(firstColumn >= 0 || (relative && (flags & kRefFirstColumnAbsolute) == 0));
      require(inRange(firstRow, kMaxRowOffset) && inRange(firstColumn, kMaxColumnOffset));
      break;
    case kRefKindArea:
      require(plainPair(firstSheet, lastSheet));
      require(firstSheet == lastSheet || (flags & kRefHasSheet) != 0);
      require((flags & kRefWholeColumns) == 0 || (flags & kRefWholeRows) == 0);
      checkAreaAxis(flags, firstRow, lastRow, kRefWholeColumns, kRefFirstRowAbsolute, kRefLastRowAbsolute);
      checkAreaAxis(flags, firstColumn, lastColumn, kRefWholeRows, kRefFirstColumnAbsolute, kRefLastColumnAbsolute);
      if ((flags & kRefSingleCell) != 0) {
        require(((flags & kRefFirstColumnAbsolute) != 0) == ((flags & kRefLastColumnAbsolute) != 0));
        require(((flags & kRefFirstRowAbsolute) != 0) == ((flags & kRefLastRowAbsolute) != 0));
        require(firstSheet == lastSheet && firstRow == lastRow && firstColumn == lastColumn);
      }
      require(inRange(firstRow, kMaxRowOffset) && inRange(lastRow, kMaxRowOffset) &&
              inRange(firstColumn, kMaxColumnOffset) && inRange(lastColumn, kMaxColumnOffset));
      break;
    case kRefKindName:
      require(firstSheet >= -2);
      require(firstSheet == -1 || ((flags & kRefHasSheet) != 0) == (firstSheet != -2));
      require(lastSheet >= -1);  // the name index
      require((flags & kRefWholeRows) == 0 || (flags & 0xFF) < 32);
      break;
    default:
      require(false);
      break;
  }
}

void checkToken(const ExecToken* token, const NYXTokenCheckOptions& options) {
  if (token == nullptr || majorType(token) == kTokenTypeEmpty) {
    require(!options.nullIsError);
    return;
  }
  switch (majorType(token)) {
    case kTokenTypeInt: {
      require(!options.intIsError);
      require(token->header == kTokenHeaderInt);
      LONG value = readField<LONG>(token, kTokenBody);
      if (value < -536870912 || value > 536870912) ++g_report.warnings;
      break;
    }
    case kTokenTypeDbl:
      require(token->header == kTokenHeaderDbl);
      require(std::isfinite(readField<double>(token, kTokenBody)));
      break;
    case kTokenTypeBool:
      require(token->header == kTokenHeaderBool || token->header == (kTokenHeaderBool | 1));
      break;
    case kTokenTypeStr:
      require(token->header == kTokenHeaderStr);
      require(readField<BSTR>(token, kTokenBody) != nullptr);
      break;
    case kTokenTypeOpt: require(!options.optIsError); break;
    case kTokenTypeRtRef: require(!options.rtRefIsError); break;
    case kTokenTypeFxRef: require(!options.fxRefIsError); break;
    case kTokenTypeFunction: require(!options.functionIsError); break;
    case kTokenTypeVector: require(!options.vectorIsError); break;
    case kTokenTypeMatrix: require(!options.matrixIsError); break;
    case kTokenTypeProp: require(!options.propIsError); break;
    case kTokenTypeReserved: require(!options.reservedIsError); break;
    case kTokenTypeError: break;
    case kTokenTypeStRef:
      require(!options.stRefIsError);
      checkStRef(token, options);
      break;
    default:  // major type 0xF
      require(false);
      break;
  }
}

const NYXTokenCheckOptions kNoOptions{};

}  // namespace
}  // namespace nyxalgo

using namespace nyxalgo;

int _diagnose_begin() {
  if (g_report.level == 0) g_report.errors = g_report.warnings = 0;
  ++g_report.level;
  return 0;
}

void _diagnose_end() {
  if (g_report.level > 0) --g_report.level;
}

int _diagnose_report(int passed, const char* /*sourceFile*/, int /*line*/, int severity, const char* /*text*/) {
  if ((passed & 0xFF) == 0) {
    if (severity == kDiagnoseSeverityError)
      ++g_report.errors;
    else
      ++g_report.warnings;
  }
  return passed;
}

void _diagnose_result(LONG* errors, LONG* warnings) {
  if (errors != nullptr) *errors = g_report.errors;
  if (warnings != nullptr) *warnings = g_report.warnings;
}

HRESULT _diagnose_token(const ExecToken* token, const NYXTokenCheckOptions* options) {
  checkToken(token, options != nullptr ? *options : kNoOptions);
  return S_OK;
}

HRESULT _diagnose_token_vector(IExecTokenVector* list, const NYXTokenCheckOptions* options) {
  if (list == nullptr) return E_INVALIDARG;
  list->AddRef();
  LONG count = 0;
  HRESULT hr = list->GetCount(&count);
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    UINT_PTR element = 0;
    hr = list->GetValue(i, &element);
    if (SUCCEEDED(hr)) _diagnose_token(reinterpret_cast<const ExecToken*>(element), options);
  }
  list->Release();
  return FAILED(hr) ? hr : S_OK;
}

void _diagnose_exec(void* /*argument*/) {}

// Counters, profiling and logging keep only their interface in this build.
int _IC_RegisterCounter(const char* /*name*/) { return -1; }
int _IC_FindCounter(const char* /*name*/) { return -1; }
void _IC_InstanceCreated(int /*counter*/) {}
void _IC_InstanceDestroyed(int /*counter*/) {}
LONG _IC_GetCounter(int /*counter*/) { return 0; }
int _PC_RegisterCounter(const char* /*name*/) { return -1; }
void _PC_EnterFrame(int /*counter*/) {}
void _PC_LeaveFrame(int /*counter*/) {}
void _log_write(const char* /*format*/, ...) {}
void _log_writew(const OLECHAR* /*format*/, ...) {}
void _log_begin_sec(INT_PTR /*first*/, INT_PTR /*second*/) {}
void _log_end_sec(INT_PTR /*first*/, INT_PTR /*second*/) {}
void _log_enable(INT_PTR /*first*/, INT_PTR /*second*/, INT_PTR /*third*/) {}
HRESULT _DBG_VerifyThis(const void* /*object*/, DWORD /*flags*/) { return E_NOTIMPL; }
