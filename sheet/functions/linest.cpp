// LINEST: the least-squares fit of y on k x variables, with or without a
// constant, and the regression statistics.

#include <cmath>
#include <vector>

#include "sheet/functions/coercion.h"
#include "sheet/functions/element_rules.h"
#include "sheet/functions/function_entries.h"

namespace nyxfuncs {
namespace {

// Values read row by row; status 0 or an error code.
struct Grid {
  LONG rows = 0, columns = 0;
  std::vector<double> values;
  double at(LONG r, LONG c) const { return values[static_cast<std::size_t>(r * columns + c)]; }
};

int NumberOf(const ExecToken* value, double* number) {
  switch (KindOf(value)) {
    case kTokenTypeInt: *number = IntOf(value); return 0;
    case kTokenTypeDbl: *number = DblOf(value); return std::isfinite(*number) ? 0 : kTokenErrorNum;
    default: return kTokenErrorValue;
  }
}

HRESULT ReadGrid(const ExecToken* token, INYX_BookCalcContext* context, Grid* grid, int* status) {
  *status = 0;
  switch (KindOf(token)) {
    case kTokenTypeError: *status = static_cast<int>(ErrorOf(token)); return S_OK;
    case kTokenTypeVector: *status = kTokenErrorRef; return S_OK;
    case kTokenTypeInt:
    case kTokenTypeDbl: {
      grid->rows = grid->columns = 1;
      grid->values.assign(1, 0.0);
      *status = NumberOf(token, &grid->values[0]);
      return S_OK;
    }
    case kTokenTypeMatrix: {
      GetMatrixTokenBound(token, &grid->columns, &grid->rows);
      grid->values.assign(static_cast<std::size_t>(grid->rows * grid->columns), 0.0);
      for (LONG r = 0; r < grid->rows && *status == 0; ++r)
        for (LONG c = 0; c < grid->columns && *status == 0; ++c) {
          ExecToken* element = nullptr;
          GetMatrixTokenElement(token, c, r, &element);
          *status = NumberOf(element, &grid->values[static_cast<std::size_t>(r * grid->columns + c)]);
        }
      return S_OK;
    }
    case kTokenTypeStRef: {
      if (context == nullptr) return E_INVALIDARG;
      if (SpansSheets(token)) {
        *status = kTokenErrorValue;
        return S_OK;
      }
      RefBox box = ReadRef(token);
      ReferenceExtent(token, context, &grid->rows, &grid->columns);
      grid->values.assign(static_cast<std::size_t>(grid->rows) * static_cast<std::size_t>(grid->columns), 0.0);
      for (LONG r = 0; r < grid->rows && *status == 0; ++r)
        for (LONG c = 0; c < grid->columns && *status == 0; ++c) {
          ExecToken* value = nullptr;
          HRESULT hr = context->GetCellValue(box.book, box.firstSheet, box.firstRow + r, box.firstColumn + c, &value, 0);
          if (FAILED(hr)) return hr;
          *status = NumberOf(value, &grid->values[static_cast<std::size_t>(r * grid->columns + c)]);
        }
      return S_OK;
    }
    default: *status = kTokenErrorValue; return S_OK;
  }
}

// A flag argument: the default for an omitted one or an area.
HRESULT ReadFlag(IExecTokenVector* arguments, LONG index, INYX_BookCalcContext* context, bool* flag, int* status) {
  *status = 0;
  if (index >= ArgumentCount(arguments)) return S_OK;
  ExecToken* token = nullptr;
  HRESULT hr = ArgumentAt(arguments, index, &token);
  if (FAILED(hr) || IsMissingArgument(token)) return hr;
  if (KindOf(token) == kTokenTypeStRef) {
    if (AreaKindOf(token) != kRefKindCell) {
      if (SpansSheets(token) || AreaKindOf(token) != kRefKindArea) *status = kTokenErrorValue;
      return S_OK;
    }
    ExecToken* cell = nullptr;
    hr = context->ReferenceValue(token, &cell, 0);
    if (FAILED(hr)) return hr;
    token = cell;
  }
  DWORD kind = KindOf(token);
  if (kind != kTokenTypeInt && kind != kTokenTypeDbl && kind != kTokenTypeBool && kind != kTokenTypeStr &&
      kind != kTokenTypeError && kind != kTokenTypeEmpty) {
    *status = kTokenErrorValue;
    return S_OK;
  }
  return TokenToBoolean(token, flag, status);
}

// Solves a·x = b in place for a symmetric k × k system and leaves the
// inverse of a in inverse; a variable whose pivot vanishes gets 0.
void Solve(std::vector<double> a, std::vector<double>* b, std::vector<double>* inverse, std::size_t k) {
  inverse->assign(k * k, 0.0);
  for (std::size_t i = 0; i < k; ++i) (*inverse)[i * k + i] = 1.0;
  std::vector<bool> dropped(k, false);
  double scale = 0.0;
  for (std::size_t i = 0; i < k; ++i) scale = std::fmax(scale, std::fabs(a[i * k + i]));
  for (std::size_t p = 0; p < k; ++p) {
    double pivot = a[p * k + p];
    if (std::fabs(pivot) <= scale * 1e-13 || pivot == 0) {
      dropped[p] = true;
      continue;
    }
    for (std::size_t j = 0; j < k; ++j) {
      a[p * k + j] /= pivot;
      (*inverse)[p * k + j] /= pivot;
    }
    (*b)[p] /= pivot;
    for (std::size_t i = 0; i < k; ++i) {
      if (i == p) continue;
      double f = a[i * k + p];
      if (f == 0) continue;
      for (std::size_t j = 0; j < k; ++j) {
        a[i * k + j] -= f * a[p * k + j];
        (*inverse)[i * k + j] -= f * (*inverse)[p * k + j];
      }
      (*b)[i] -= f * (*b)[p];
    }
  }
  for (std::size_t p = 0; p < k; ++p)
    if (dropped[p]) {
      (*b)[p] = 0.0;
      for (std::size_t j = 0; j < k; ++j) (*inverse)[p * k + j] = (*inverse)[j * k + p] = 0.0;
    }
}

HRESULT SetNumber(ExecToken* matrix, LONG column, LONG row, double value) {
  ExecToken* cell = nullptr;
  HRESULT hr = std::isfinite(value) ? CreateDblToken(value, &cell) : CreateErrorToken(kTokenErrorNum, &cell);
  if (FAILED(hr)) return hr;
  return SetMatrixTokenElement(matrix, column, row, cell);
}
HRESULT SetError(ExecToken* matrix, LONG column, LONG row, DWORD code) {
  ExecToken* cell = nullptr;
  HRESULT hr = CreateErrorToken(code, &cell);
  if (FAILED(hr)) return hr;
  return SetMatrixTokenElement(matrix, column, row, cell);
}

HRESULT LinEst(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  const LONG argumentCount = ArgumentCount(arguments);
  ExecToken* yToken = nullptr;
  ExecToken* xToken = nullptr;
  HRESULT hr = argumentCount > 0 ? ArgumentAt(arguments, 0, &yToken) : S_OK;
  if (SUCCEEDED(hr) && argumentCount > 1) hr = ArgumentAt(arguments, 1, &xToken);
  if (FAILED(hr)) return hr;
  if (yToken == nullptr) return CreateErrorToken(kTokenErrorValue, result);
  const bool xOmitted = xToken == nullptr || IsMissingArgument(xToken);
  Grid y, x;
  int status = 0;
  hr = ReadGrid(yToken, context, &y, &status);
  if (SUCCEEDED(hr) && status == 0 && !xOmitted) hr = ReadGrid(xToken, context, &x, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  bool constant = true, stats = false;
  hr = ReadFlag(arguments, 2, context, &constant, &status);
  if (SUCCEEDED(hr) && status == 0) hr = ReadFlag(arguments, 3, context, &stats, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);

  // Observations (ys) and their x variables (xs, n × k, row by row).
  std::vector<double> ys, xs;
  std::size_t k = 1;
  const LONG R = y.rows, C = y.columns;
  int orientation = (R == 1 && C == 1) ? 0 : ((C == 1 || (R > 1 && C > 1 && R > C)) ? 1 : 2);
  if (orientation == 0) {
    ys = {y.at(0, 0), 0.0};
    xs = {xOmitted ? 1.0 : x.values[0], 0.0};
    if (!xOmitted && x.rows >= 2 && x.columns >= 2) return CreateErrorToken(kTokenErrorRef, result);
  } else {
    const bool flat = R == 1 || C == 1;
    const LONG n = orientation == 1 ? R : C;
    for (LONG i = 0; i < n; ++i) ys.push_back(orientation == 1 ? y.at(i, 0) : y.at(0, i));
    if (xOmitted) {
      for (LONG i = 0; i < n; ++i) xs.push_back(i + 1.0);
    } else if (flat) {
      if (orientation == 1 ? x.rows != R : x.columns != C) return CreateErrorToken(kTokenErrorRef, result);
      k = static_cast<std::size_t>(orientation == 1 ? x.columns : x.rows);
      for (LONG i = 0; i < n; ++i)
        for (std::size_t j = 0; j < k; ++j)
          xs.push_back(orientation == 1 ? x.at(i, static_cast<LONG>(j)) : x.at(static_cast<LONG>(j), i));
    } else {
      if (x.rows != R || x.columns != C) return CreateErrorToken(kTokenErrorRef, result);
      for (LONG i = 0; i < n; ++i) xs.push_back(orientation == 1 ? x.at(i, 0) : x.at(0, i));
    }
  }
  const std::size_t n = ys.size();
  // Centred sums with a constant, plain ones through the origin.
  std::vector<double> xMean(k, 0.0);
  double yMean = 0.0;
  if (constant) {
    for (std::size_t i = 0; i < n; ++i) {
      yMean += ys[i];
      for (std::size_t j = 0; j < k; ++j) xMean[j] += xs[i * k + j];
    }
    yMean /= static_cast<double>(n);
    for (double& m : xMean) m /= static_cast<double>(n);
  }
  std::vector<double> a(k * k, 0.0), b(k, 0.0), inverse;
  for (std::size_t i = 0; i < n; ++i) {
    const double dy = ys[i] - yMean;
    for (std::size_t j = 0; j < k; ++j) {
      const double dj = xs[i * k + j] - xMean[j];
      b[j] += dj * dy;
      for (std::size_t l = 0; l < k; ++l) a[j * k + l] += dj * (xs[i * k + l] - xMean[l]);
    }
  }
  Solve(a, &b, &inverse, k);
  double intercept = yMean;
  for (std::size_t j = 0; j < k; ++j) intercept -= b[j] * xMean[j];
  if (!constant) intercept = 0.0;

  const LONG columns = static_cast<LONG>(k) + 1;
  OwnedToken matrix;
  hr = CreateMatrixToken(columns, stats ? 5 : 1, matrix.out());
  if (FAILED(hr)) return hr;
  ExecToken* out = matrix.get();
  for (std::size_t j = 0; j < k; ++j) {
    hr = SetNumber(out, static_cast<LONG>(k - 1 - j), 0, b[j]);
    if (FAILED(hr)) return hr;
  }
  hr = SetNumber(out, static_cast<LONG>(k), 0, intercept);
  if (FAILED(hr)) return hr;
  if (stats) {
    double ssResid = 0.0, ssReg = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      double fitted = intercept;
      for (std::size_t j = 0; j < k; ++j) fitted += b[j] * xs[i * k + j];
      ssResid += (ys[i] - fitted) * (ys[i] - fitted);
      ssReg += (fitted - yMean) * (fitted - yMean);
    }
    const double df = static_cast<double>(n) - static_cast<double>(k) - (constant ? 1.0 : 0.0);
    const double variance = df > 0 ? ssResid / df : std::nan("");
    for (std::size_t j = 0; j < k; ++j) {
      hr = SetNumber(out, static_cast<LONG>(k - 1 - j), 1, std::sqrt(inverse[j * k + j] * variance));
      if (FAILED(hr)) return hr;
    }
    if (constant) {
      double q = 1.0 / static_cast<double>(n);
      for (std::size_t j = 0; j < k; ++j)
        for (std::size_t l = 0; l < k; ++l) q += xMean[j] * inverse[j * k + l] * xMean[l];
      hr = SetNumber(out, static_cast<LONG>(k), 1, std::sqrt(q * variance));
    } else {
      hr = SetError(out, static_cast<LONG>(k), 1, kTokenErrorNA);
    }
    if (FAILED(hr)) return hr;
    const double total = ssReg + ssResid;
    const double rows[3][2] = {{total != 0 ? ssReg / total : std::nan(""), std::sqrt(variance)},
                               {(ssReg / static_cast<double>(k)) / variance, df},
                               {ssReg, ssResid}};
    for (LONG r = 0; r < 3; ++r)
      for (LONG c = 0; c < columns; ++c) {
        hr = c < 2 ? SetNumber(out, c, r + 2, rows[r][c]) : SetError(out, c, r + 2, kTokenErrorNA);
        if (FAILED(hr)) return hr;
      }
  }
  *result = matrix.release();
  return S_OK;
}

}  // namespace

NYXFUNCS_ENTRY(FunctionLinEst) {
  (void)position;
  return LinEst(arguments, result, context);
}

}  // namespace nyxfuncs
