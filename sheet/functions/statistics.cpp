// Dispersion: VAR, VARP, STDEV and STDEVP.

#include <cmath>

#include "sheet/functions/coercion.h"
#include "sheet/functions/element_rules.h"
#include "sheet/functions/function_entries.h"
#include "sheet/functions/statistics.h"

namespace nyxfuncs {

void RunningMoments::Add(double x) {
  // One-pass update of the mean and of the sum of squared deviations, which
  // does not cancel as n·Σx² − (Σx)² does.
  count += 1.0;
  double delta = x - mean;
  mean += delta / count;
  squares += delta * (x - mean);
}

bool RunningMoments::Variance(bool sample, double* value) const {
  double denominator = sample ? count - 1.0 : count;
  if (count == 0 || denominator <= 0) return false;
  *value = squares <= 0 ? 0.0 : squares / denominator;
  return true;
}

namespace {

class DispersionWalk final : public AggregateWalk {
 public:
  DispersionWalk(bool sample, bool root) : m_sample(sample), m_root(root) {}

 protected:
  HRESULT TakeElement(const ExecToken* value, ElementSource source, INYX_BookCalcContext* context,
                      int* status) override {
    double number = 0.0;
    *status = kWalkTaken;
    const bool cell = source == ElementSource::CellReference || source == ElementSource::AreaCell;
    switch (KindOf(value)) {
      case kTokenTypeEmpty: *status = cell ? kWalkSkipped : kTokenErrorValue; break;
      case kTokenTypeInt:
      case kTokenTypeDbl:
      case kTokenTypeError: TokenToNumber(value, &number, status); break;
      case kTokenTypeBool:
        if (source == ElementSource::Direct) number = BoolOf(value) ? 1.0 : 0.0;
        else *status = kWalkSkipped;
        break;
      case kTokenTypeStr:
        if (source == ElementSource::Direct) {
          HRESULT hr = TextToNumber(value, &number, kTextFunctionOptions, context, status);
          if (FAILED(hr)) return hr;
        } else if (cell) {
          int converted = 0;
          TextToNumber(value, &number, kTextPlainNumber, context, &converted);
          if (converted != 0) *status = kWalkSkipped;
        } else {
          *status = kWalkSkipped;
        }
        break;
      case kTokenTypeProp:
        if (!IsMissingArgument(value) || source != ElementSource::Direct) *status = kTokenErrorValue;
        break;
      default: *status = kTokenErrorValue; break;
    }
    if (*status == kWalkTaken) m_moments.Add(number);
    return S_OK;
  }
  HRESULT MakeResult(ExecToken** result) override {
    double variance = 0.0;
    if (!m_moments.Variance(m_sample, &variance)) return CreateErrorToken(kTokenErrorDiv0, result);
    return NumberResult(m_root ? std::sqrt(variance) : variance, result);
  }

 private:
  bool m_sample, m_root;
  RunningMoments m_moments;
};

}  // namespace

NYXFUNCS_ENTRY(FunctionVar) {
  (void)position;
  DispersionWalk walk(true, false);
  return walk.Run(arguments, result, context);
}
NYXFUNCS_ENTRY(FunctionVarP) {
  (void)position;
  DispersionWalk walk(false, false);
  return walk.Run(arguments, result, context);
}
NYXFUNCS_ENTRY(FunctionStDev) {
  (void)position;
  DispersionWalk walk(true, true);
  return walk.Run(arguments, result, context);
}
NYXFUNCS_ENTRY(FunctionStDevP) {
  (void)position;
  DispersionWalk walk(false, true);
  return walk.Run(arguments, result, context);
}

}  // namespace nyxfuncs
